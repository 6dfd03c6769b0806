#pragma once

#include <cstddef>
#include <cstdint>

// The narrowest the window may be: 13 pixels per byte of the header, capped
// at 65535, and at least 200 with an icon or 150 without.
std::uint32_t minimumWidth(std::size_t headerBytes, bool withIcon);

// Where a window of the given size starts when centred in an area, as the
// toolkit's 16-bit position.
std::int16_t centredPosition(int areaOrigin, int areaSize, int windowSize);
