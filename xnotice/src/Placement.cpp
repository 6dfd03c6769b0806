#include "Placement.h"

#include <algorithm>

std::uint32_t minimumWidth(std::size_t headerBytes, bool withIcon, std::uint32_t screenWidth)
{
    const std::uint64_t widest = std::min<std::uint32_t>(screenWidth, 32767);
    const std::uint64_t fromHeader = std::min<std::uint64_t>(13 * static_cast<std::uint64_t>(headerBytes), widest);
    const std::uint32_t floor = withIcon ? 200 : 150;
    return std::max(static_cast<std::uint32_t>(fromHeader), floor);
}

std::int16_t centredPosition(int areaOrigin, int areaSize, int windowSize)
{
    return static_cast<std::int16_t>(areaOrigin + areaSize / 2 - windowSize / 2);
}
