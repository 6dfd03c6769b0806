/*
 * Checks the width and centring arithmetic with plain numbers, so no window or display is
 * involved.
 */
#include "Placement.h"

#include <gtest/gtest.h>

namespace {

TEST(Placement, MinimumWidth)
{
    struct Case {
        std::size_t headerBytes;
        bool withIcon;
        std::uint32_t width;
    };
    // The width is 13 per header byte, at least 150, or 200 with an icon: 11 bytes give 143,
    // raised to 150, while 12 give 156.
    const Case cases[] = {
        {20, false, 260},     {20, true, 260},     {8, false, 150},  {8, true, 200},
        {0, false, 150},      {16, true, 208},     {11, false, 150}, {12, false, 156},
        {5041, false, 65533}, {5042, false, 65535}, // capped, not wrapped round to 10
        {1u << 20, true, 65535},
    };
    for (const Case &c : cases)
        EXPECT_EQ(minimumWidth(c.headerBytes, c.withIcon), c.width)
            << c.headerBytes << " bytes, icon " << c.withIcon;
}

TEST(Placement, CentredPosition)
{
    EXPECT_EQ(centredPosition(0, 1280, 200), 540);
    // 640 - 100 = 540, whereas halving the difference, 1079 / 2, would give 539.
    EXPECT_EQ(centredPosition(0, 1280, 201), 540); // both halves truncate
    EXPECT_EQ(centredPosition(0, 1025, 100), 462);
    EXPECT_EQ(centredPosition(1280, 800, 300), 1530);
    EXPECT_EQ(centredPosition(0, 100, 300), -100); // larger than the area
}

} // namespace
