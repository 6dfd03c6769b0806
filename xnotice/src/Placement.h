#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The narrowest the window may be: 13 pixels per byte of the header, at most
// the screen's width (and never past 32767, the toolkit's limit), and at least
// 200 with an icon or 150 without. Toolkit positions are signed 16-bit: a wider
// window puts its right-hand buttons at a negative x, out of reach.
std::uint32_t minimumWidth(std::size_t headerBytes, bool withIcon, std::uint32_t screenWidth);

// Where a window of the given size starts when centred in an area, as the
// toolkit's 16-bit position.
std::int16_t centredPosition(int areaOrigin, int areaSize, int windowSize);

// How many of a label's lines fit when the window holding it would be taller
// than the screen; empty when it fits as it is. Every line is lineHeight tall.
// The toolkit's heights are 16-bit and wrap round for a label of many lines,
// so the label's true height comes from its line count; what lies around its
// text (margins, the button row) comes from the heights the toolkit gave.
std::optional<std::uint32_t> labelLinesThatFit(std::uint32_t lineCount, std::uint16_t lineHeight,
                                               std::uint16_t labelHeight, std::uint16_t windowHeight,
                                               std::uint32_t screenHeight);
