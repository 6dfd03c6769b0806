#pragma once

#include <cstddef>
#include <cstdint>

// The narrowest the window may be: 13 pixels per byte of the header, at most
// the screen's width (and never past 32767, the toolkit's limit), and at least
// 200 with an icon or 150 without. Toolkit positions are signed 16-bit: a wider
// window puts its right-hand buttons at a negative x, out of reach.
std::uint32_t minimumWidth(std::size_t headerBytes, bool withIcon, std::uint32_t screenWidth);

// Where a window of the given size starts when centred in an area, as the
// toolkit's 16-bit position.
std::int16_t centredPosition(int areaOrigin, int areaSize, int windowSize);
