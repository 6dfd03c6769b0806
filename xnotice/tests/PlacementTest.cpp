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
    // 640 - 100 = 540, whereas halving the difference, 1079 / 2, would give 539.
    EXPECT_EQ(centredPosition(0, 1280, 201), 540); // both halves truncate
    EXPECT_EQ(centredPosition(0, 1025, 100), 462);
    EXPECT_EQ(centredPosition(1280, 800, 300), 1530);
    EXPECT_EQ(centredPosition(0, 100, 300), -100); // larger than the area
}

// Heights as the toolkit gives them for 13-pixel lines, 24 pixels of margins
// around the label's text and 51 around the label (its offset and the buttons).
TEST(Placement, LabelLinesThatFit)
{
    struct Case {
        const char *what;
        std::uint32_t lineCount;
        std::uint16_t lineHeight;
        std::uint16_t labelHeight;
        std::uint16_t windowHeight;
        std::uint32_t screenHeight;
        std::optional<std::uint32_t> fit;
    };
    const Case cases[] = {
        {"two lines", 2, 13, 50, 101, 1024, std::nullopt},
        {"exactly as tall as the screen", 73, 13, 973, 1024, 1024, std::nullopt},
        {"one line more", 74, 13, 986, 1037, 1024, 73},
        {"5002 lines", 5002, 13, 65050, 65101, 1024, 73},
        {"heights wrapped round to less than the screen", 5047, 13, 99, 150, 1024, 73},
        {"heights wrapped round past the screen", 10002, 13, 64514, 64565, 1024, 73},
        {"a million lines", 1000000, 13, static_cast<std::uint16_t>(13000000 + 24),
         static_cast<std::uint16_t>(13000000 + 75), 1024, 73},
        {"a screen with no room for a line", 10, 13, 154, 205, 80, 0},
        {"a screen holding the margins alone", 10, 13, 154, 205, 75, 0},
        {"no line height", 10, 0, 24, 75, 50, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(labelLinesThatFit(c.lineCount, c.lineHeight, c.labelHeight, c.windowHeight, c.screenHeight), c.fit)
            << c.what;
}

} // namespace
