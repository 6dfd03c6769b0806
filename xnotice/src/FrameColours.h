#pragma once

#include <cstdint>

// 16-bit colour components as the X server reports them.
struct Rgb16 {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    bool operator==(const Rgb16 &) const = default;
};

// The two colours of the engraved frame drawn around the icon and the label,
// derived from the widget's background.
struct FrameColours {
    Rgb16 light;
    Rgb16 dark;
};

FrameColours frameColours(Rgb16 background);
