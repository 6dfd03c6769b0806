#include "Placement.h"

#include <gtest/gtest.h>

namespace {

TEST(Placement, MinimumWidth)
{
    struct Case {
        std::size_t headerBytes;
        bool withIcon;
        std::uint32_t screenWidth;
        std::uint32_t width;
    };
    const Case cases[] = {
        {20, false, 1280, 260},     {20, true, 1280, 260},     {8, false, 1280, 150},
        {8, true, 1280, 200},       {0, false, 1280, 150},     {16, true, 1280, 208},
        {11, false, 1280, 150},     {12, false, 1280, 156},
        // The screen bounds the header's part, not the floor.
        {98, false, 1280, 1274},    {99, false, 1280, 1280},   {3000, false, 1280, 1280},
        {5042, true, 1280, 1280},   {1u << 20, true, 1280, 1280}, {20, false, 100, 150},
        {20, true, 100, 200},
        // Past the toolkit's 16-bit positions whatever the screen says; not
        // wrapped round either.
        {2520, false, 65535, 32760}, {2521, false, 65535, 32767}, {5042, false, 65535, 32767},
        {1u << 20, true, 65535, 32767},
    };
    for (const Case &c : cases)
        EXPECT_EQ(minimumWidth(c.headerBytes, c.withIcon, c.screenWidth), c.width)
            << c.headerBytes << " bytes, icon " << c.withIcon << ", screen " << c.screenWidth;
}

TEST(Placement, CentredPosition)
{
    EXPECT_EQ(centredPosition(0, 1280, 200), 540);
    EXPECT_EQ(centredPosition(0, 1280, 201), 540); // both halves truncate
    EXPECT_EQ(centredPosition(0, 1025, 100), 462);
    EXPECT_EQ(centredPosition(1280, 800, 300), 1530);
    EXPECT_EQ(centredPosition(0, 100, 300), -100); // larger than the area
}

} // namespace
