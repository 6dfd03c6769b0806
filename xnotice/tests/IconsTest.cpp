/*
 * Checks the built-in icons without a display: libXpm parses the rows that iconData returns, and
 * the resulting size, palette and pixels are compared with a table, along with the sound file for
 * the same kind. Two further tests compare the drawings of the round icons and make sure that
 * unknown kinds yield no rows.
 */
#include "Icons.h"
#include "Sound.h"

// Before the X headers, whose None macro clashes with a name inside GoogleTest.
#include <gtest/gtest.h>

#include <X11/xpm.h>

#include <set>
#include <string>

namespace {

// The colours are a set, so their order in the palette does not matter. "None" is XPM's name for
// transparent.
struct IconCase {
    const char *kind;
    unsigned width;
    unsigned height;
    std::set<std::string> colours;
    const char *sound;
};

const char *const critical = "/opt/Velmo/share/Sounds/critical.wav";
const char *const attention = "/opt/Velmo/share/Sounds/attention.wav";

void PrintTo(const IconCase &c, std::ostream *out)
{
    *out << c.kind;
}

class Icon : public testing::TestWithParam<IconCase> {};

// The data must parse as XPM with the kind's size and palette; no display is needed.
TEST_P(Icon, ParsesWithItsSizeAndColours)
{
    std::vector<const char *> data = iconData(GetParam().kind);
    ASSERT_FALSE(data.empty());
    XpmImage image{};
    // The cast is there because libXpm takes a plain char **. The assertion stops the test before
    // an unfilled image is read.
    ASSERT_EQ(XpmCreateXpmImageFromData(const_cast<char **>(data.data()), &image, nullptr), XpmSuccess);
    EXPECT_EQ(image.width, GetParam().width);
    EXPECT_EQ(image.height, GetParam().height);
    std::set<std::string> colours;
    for (unsigned i = 0; i < image.ncolors; ++i)
        colours.insert(image.colorTable[i].c_color);
    EXPECT_EQ(colours, GetParam().colours);
    // Every colour is used somewhere in the picture.
    std::set<unsigned> used(image.data, image.data + image.width * image.height);
    // The image data holds one palette index per pixel, so the number of distinct indexes equals
    // ncolors just when no palette entry is idle.
    EXPECT_EQ(used.size(), image.ncolors);
    XpmFreeXpmImage(&image);
    EXPECT_EQ(soundFileFor(GetParam().kind), GetParam().sound);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, Icon,
    testing::Values(
        IconCase{"info", 30, 30, {"None", "#5555D5", "#000000"}, attention},
        IconCase{"question", 30, 30, {"None", "#55D555", "#000000"}, attention},
        IconCase{"progress", 30, 30, {"None", "#55D5D5", "#000000"}, attention},
        IconCase{"error", 30, 30, {"None", "#D55555", "#000000"}, critical},
        IconCase{"critical", 30, 30, {"None", "#FF0000", "#000000"}, critical},
        IconCase{"warning", 32, 32, {"None", "#D555D5", "#000000"}, critical},
        IconCase{"confirm", 50, 53,
                 {"#000000", "#5A7FA3", "#030303", "#EC12EC", "#ECECEC", "#777777", "#C87F7F",
                  "#1212EC", "#5A5A5A"},
                 attention}),
    [](const testing::TestParamInfo<IconCase> &info) { return std::string(info.param.kind); });

TEST(Icons, RoundKindsShareOneDrawing)
{
    const std::vector<const char *> info = iconData("info");
    for (const char *kind : {"question", "progress", "error", "critical"}) {
        const std::vector<const char *> other = iconData(kind);
        // Equal sizes are asserted first because the loop indexes both lists by the same row.
        ASSERT_EQ(other.size(), info.size());
        // XPM data opens with one row of dimensions and one row per colour. With three colours
        // that makes 1 + 3 = 4 rows, so the drawing starts at index 4, and the differing colours
        // before it are left out.
        for (std::size_t row = 4; row < info.size(); ++row)
            EXPECT_STREQ(other[row], info[row]) << kind << " row " << row;
    }
}

TEST(Icons, UnknownKindsHaveNoPicture)
{
    // Kinds match as whole words with exact case: a capital, a longer word or a trailing blank is
    // enough to get an empty list.
    for (const char *kind : {"", "Info", "information", "info ", "stop"})
        EXPECT_TRUE(iconData(kind).empty()) << kind;
}

} // namespace
