/*
 * Pure arithmetic on sizes the caller has already read from the toolkit; results are narrowed only
 * at the end, to what the toolkit can hold.
 */
#include "Placement.h"

#include <algorithm>

std::uint32_t minimumWidth(std::size_t headerBytes, bool withIcon, std::uint32_t screenWidth)
{
    const std::uint64_t widest = std::min<std::uint32_t>(screenWidth, 32767);
    // Capped in 64 bits before narrowing. A 20-byte header gives 260; 5 bytes give 65, which the
    // floor raises to 200 with an icon. The floor comes last, so it wins even over a narrower
    // screen.
    const std::uint64_t fromHeader = std::min<std::uint64_t>(13 * static_cast<std::uint64_t>(headerBytes), widest);
    const std::uint32_t floor = withIcon ? 200 : 150;
    return std::max(static_cast<std::uint32_t>(fromHeader), floor);
}

std::int16_t centredPosition(int areaOrigin, int areaSize, int windowSize)
{
    return static_cast<std::int16_t>(areaOrigin + areaSize / 2 - windowSize / 2);
}

std::optional<std::uint32_t> labelLinesThatFit(std::uint32_t lineCount, std::uint16_t lineHeight,
                                               std::uint16_t labelHeight, std::uint16_t windowHeight,
                                               std::uint32_t screenHeight)
{
    if (lineHeight == 0)
        return std::nullopt;
    // 5000 lines of 15 make 75000, which wraps to 9464; a reported label height of 9484 still
    // leaves 20 around the text.
    const std::uint64_t textHeight = std::uint64_t{lineCount} * lineHeight;
    // Both differences are taken as the toolkit took the sums: modulo 2^16.
    const std::uint16_t aroundText = static_cast<std::uint16_t>(labelHeight - static_cast<std::uint16_t>(textHeight));
    const std::uint16_t aroundLabel = static_cast<std::uint16_t>(windowHeight - labelHeight);
    const std::uint64_t around = std::uint64_t{aroundText} + aroundLabel;
    if (around + textHeight <= screenHeight)
        return std::nullopt;
    if (around >= screenHeight)
        return 0;
    // The check above keeps this unsigned subtraction from wrapping. With 70 around and a screen
    // of 1080, 1010 / 15 gives 67 whole lines.
    return static_cast<std::uint32_t>((screenHeight - around) / lineHeight);
}
