#pragma once
// The text rules every part of prefly shares. prefly keeps its texts as UTF-8 in
// std::string, but lengths, positions, hashes and orderings behave as on sequences
// of UTF-16 code units; the conversions and the rules that depend on them live here
// and nowhere else. Invalid UTF-8 reads as U+FFFD, one for each maximal part of an
// ill-formed sequence. Only the lower-casing of a text that is not ASCII needs ICU,
// which is opened then and not before, so that runs on ASCII names never load it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace prefly::text {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// Length in UTF-16 code units.
std::size_t utf16Length(std::string_view utf8);

// Removes every character whose code is at most U+0020 from both ends.
std::string trim(std::string_view text);

// Full Unicode lower-case mapping by English rules (İ becomes i and a combining
// dot, a final capital sigma becomes ς), so the result may differ in length.
// When a text that is not ASCII finds no ICU to open, an ERROR record names the
// library and std::runtime_error is thrown: the run cannot go on.
std::string toLowerEnglish(std::string_view text);

// The 31-multiplier polynomial hash over UTF-16 code units, wrapping at 32 bits.
std::int32_t hashCode(std::string_view text);

// Three-way comparison code unit by code unit (UTF-16 order, not byte order). Valid
// UTF-8 is compared as bytes, which is the same order except for U+E000..U+FFFF
// against characters beyond U+FFFF, mended where the two texts first differ.
int compareUtf16(std::string_view a, std::string_view b);

// compareUtf16 for texts known to be valid UTF-8, as every text read through
// fastRead is, without checking them again. Any other text gives an order
// that is not UTF-16's.
int compareValidUtf16(std::string_view a, std::string_view b);

// True when the text holds a NUL; such a text never reaches a file operation.
bool containsNul(std::string_view text);

// True when the text holds a CR or an LF.
bool containsLineBreak(std::string_view text);

// The lines of a text: each ends at LF, CR or CR LF, and a last line without an
// end still counts ("a\n" is one line, "" none). The views point into text.
std::vector<std::string_view> splitLines(std::string_view text);

// Where the first byte sequence that is not strict UTF-8 starts (overlong forms,
// surrogates and codes above U+10FFFF are not), or npos when there is none.
std::size_t firstInvalidUtf8(std::string_view text);

// How many bytes at the start of the text are ASCII (all of them for a text that
// is ASCII throughout). Whole indexes pass through here, so it is word-at-a-time.
std::size_t asciiPrefixLength(std::string_view text);

// How many bytes at the start are ASCII from U+0020 up: such a text is the same
// as bytes, as UTF-8 and as UTF-16, and holds no line end. Whole indexes pass
// through here, 128 bytes a step.
std::size_t plainPrefixLength(std::string_view text);

}  // namespace prefly::text
