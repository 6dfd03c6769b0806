/*
 * Derives both edge colours from the background with integer arithmetic: the light edge moves each
 * component part of the way to white, a little further on bright backgrounds, and the dark edge
 * takes a third off.
 */
#include "FrameColours.h"

namespace {

std::uint16_t lighten(std::uint32_t component, std::uint32_t factor)
{
    return static_cast<std::uint16_t>(component + ((65535 - component) * factor) / 100);
}

std::uint16_t darken(std::uint32_t component)
{
    return static_cast<std::uint16_t>(component - (component * 33) / 100);
}

} // namespace

FrameColours frameColours(Rgb16 background)
{
    const std::uint32_t red = background.red;
    const std::uint32_t green = background.green;
    const std::uint32_t blue = background.blue;
    const auto luminance = static_cast<std::uint32_t>(red * 0.3 + green * 0.59 + blue * 0.11);
    const std::uint32_t brightness = (luminance * 25 + ((red + green + blue) / 3) * 75) / 100;
    // The constant is 4.719999999999999 on purpose: it decides a few edge
    // backgrounds, and the frame colours must not shift.
    const auto factor = static_cast<std::uint32_t>(brightness * 4.719999999999999 / 65535.0 + 54.72);

    FrameColours colours;
    colours.light = {lighten(red, factor), lighten(green, factor), lighten(blue, factor)};
    colours.dark = {darken(red), darken(green), darken(blue)};
    return colours;
}
