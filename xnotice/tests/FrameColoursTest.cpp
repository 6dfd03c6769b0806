#include "FrameColours.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct FrameCase {
    Rgb16 background;
    Rgb16 light;
    Rgb16 dark;
};

// A case is known by its background colour, as 16-bit red, green and blue.
std::string backgroundName(const FrameCase &c)
{
    char name[16];
    std::snprintf(name, sizeof name, "%04x_%04x_%04x", c.background.red, c.background.green,
                  c.background.blue);
    return name;
}

void PrintTo(const FrameCase &c, std::ostream *out)
{
    *out << "background " << backgroundName(c);
}

class Frame : public testing::TestWithParam<FrameCase> {};

TEST_P(Frame, ColoursFromTheBackground)
{
    const FrameColours colours = frameColours(GetParam().background);
    EXPECT_EQ(colours.light, GetParam().light);
    EXPECT_EQ(colours.dark, GetParam().dark);
}

// Worked by hand from the brightness rule; the two grey rows stand on either
// side of the step where the light factor goes from 55 to 56.
INSTANTIATE_TEST_SUITE_P(
    FrameColours, Frame,
    testing::Values(
        FrameCase{{0xc4c4, 0xc4c4, 0xc4c4}, {0xe71e, 0xe71e, 0xe71e}, {0x83d6, 0x83d6, 0x83d6}},
        FrameCase{{0, 0, 0}, {0x8a3c, 0x8a3c, 0x8a3c}, {0, 0, 0}},
        FrameCase{{0xffff, 0xffff, 0xffff}, {0xffff, 0xffff, 0xffff}, {0xab85, 0xab85, 0xab85}},
        FrameCase{{0x6060, 0x8080, 0xa0a0}, {0xbb5b, 0xc92c, 0xd6fc}, {0x4093, 0x5619, 0x6b9f}},
        FrameCase{{0x1234, 0x5678, 0x9abc}, {0x975e, 0xb567, 0xd370}, {0x0c33, 0x39f0, 0x67ad}},
        FrameCase{{17772, 17772, 17772}, {44041, 44041, 44041}, {11908, 11908, 11908}},
        FrameCase{{17773, 17773, 17773}, {44519, 44519, 44519}, {11908, 11908, 11908}}),
    [](const testing::TestParamInfo<FrameCase> &info) { return backgroundName(info.param); });

} // namespace
