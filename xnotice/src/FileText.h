#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A text file as the notifier shows it: every line followed by "\n", so a
// file that ends with a line end gains one more, empty line.
struct LoadedText {
    std::string text;
    std::uint32_t lineCount = 0;
    std::uint32_t longestLinePlusOne = 0; // the largest line length + 1
};

LoadedText splitIntoLines(std::string_view content);

// Empty when the file cannot be opened or is a folder; a read error ends the
// text where it happened.
std::optional<LoadedText> loadText(const std::string &path);
