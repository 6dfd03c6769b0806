#pragma once

#include <cstddef>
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

// The most of a file that is shown: more than a dialog can usefully hold, and
// little enough to read and lay out at once.
constexpr std::size_t maximumFileBytes = 16 * 1024 * 1024;

// Read as cat reads it: a regular file, or a pipe, FIFO or character device
// to its end (a FIFO waits for its writer). Empty when the file cannot be
// opened, is anything else (a folder, a block device, a socket) or holds more
// than maximumFileBytes; a read error ends the text where it happened.
std::optional<LoadedText> loadText(const std::string &path);

// The text as a text widget takes it in the current locale: every zero byte
// and, in a multibyte locale, every byte that does not convert becomes U+FFFD
// (or "?" where the locale has no such character), as the widget would
// otherwise end the text at the first one. In a single-byte locale every other
// byte is a character: unchanged.
std::string textForTheLocale(std::string_view text);

// The text as a label takes it: every zero byte becomes the same replacement,
// as the label's compound string would end at the first one; the label shows
// every other byte as it is.
std::string labelTextForTheLocale(std::string_view text);
