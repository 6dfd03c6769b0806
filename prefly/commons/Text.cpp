/*
 * Converts between UTF-8 and UTF-16 through ICU and answers questions about length, order, hash,
 * line ends and blanks for UTF-8 input. Functions whose result depends on code units, such as
 * hashCode and compareUtf16, widen their input first, while trim, splitLines and the contains
 * tests work on the bytes. asciiPrefixLength provides the shortcut: when it covers the whole text,
 * utf16Length and toLowerEnglish do without a conversion. Nothing is kept between calls.
 */
#include "commons/Text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstring>

namespace prefly::text {

std::u16string toUtf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  // A UTF-8 text never has more UTF-16 units than bytes.
  std::u16string out(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length,
                       utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  // ASCII input fills the buffer to its last unit and leaves no room for a terminator. ICU reports
  // that as a warning, which U_FAILURE does not count, so the text is kept.
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  // Three bytes per unit is the worst case: a single unit needs at most 3, and a surrogate pair
  // needs 4 for its two units, below the 6 reserved.
  std::string out(utf16.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                     reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                     0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::size_t utf16Length(std::string_view utf8) {
  return asciiPrefixLength(utf8) == utf8.size() ? utf8.size() : toUtf16(utf8).size();
}

std::string trim(std::string_view text) {
  // Every code up to U+0020 is a single byte in UTF-8, and no such byte occurs
  // inside a longer sequence, so trimming bytes is trimming characters.
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string toLowerEnglish(std::string_view text) {
  if (asciiPrefixLength(text) == text.size()) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  const std::u16string source = toUtf16(text);
  // Lower-casing can lengthen a text, hence the spare units. If they do not suffice, ICU gives the
  // needed length and the next pass runs with exactly that.
  std::u16string lower(source.size() + 16, u'\0');
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_strToLower(reinterpret_cast<UChar*>(lower.data()), static_cast<int32_t>(lower.size()),
                                  reinterpret_cast<const UChar*>(source.data()),
                                  static_cast<int32_t>(source.size()), "en", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      lower.assign(static_cast<std::size_t>(length), u'\0');
      continue;
    }
    if (U_FAILURE(status)) return std::string(text);
    lower.resize(static_cast<std::size_t>(length));
    return toUtf8(lower);
  }
}

std::int32_t hashCode(std::string_view text) {
  std::uint32_t h = 0;
  // Unsigned arithmetic keeps the wrap well defined. For "ab" the steps give 97, then 31 * 97 + 98
  // = 3105.
  for (char16_t unit : toUtf16(text)) h = 31u * h + unit;
  return static_cast<std::int32_t>(h);
}

int compareUtf16(std::string_view a, std::string_view b) {
  // Surrogates lie at D800 to DFFF, so U+1F600 sorts before U+FF5E here, although its UTF-8 bytes
  // sort after.
  const int c = toUtf16(a).compare(toUtf16(b));
  return (c > 0) - (c < 0);
}

bool containsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

bool containsLineBreak(std::string_view text) {
  if (text.empty()) return false;
  return std::memchr(text.data(), '\n', text.size()) != nullptr ||
         std::memchr(text.data(), '\r', text.size()) != nullptr;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  const char* const end = text.data() + text.size();
  // The next LF and the next CR at or after the line's start, each searched for
  // again only once the lines have passed it, so the text is scanned once.
  const auto next = [end](const char* from, char c) {
    const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return found != nullptr ? static_cast<const char*>(found) : end;
  };
  const char* start = text.data();
  const char* lf = next(start, '\n');
  const char* cr = next(start, '\r');
  while (start < end) {
    const char* const lineEnd = std::min(lf, cr);
    lines.emplace_back(start, static_cast<std::size_t>(lineEnd - start));
    if (lineEnd == end) break;
    // A CR directly followed by LF counts as one end: in "a\r\nb" the CR at 1 moves start to 3. A
    // text that finishes with a line end leaves start at end, so no empty last line is added.
    start = lineEnd + ((*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n') ? 2 : 1);
    if (lf < start) lf = next(start, '\n');
    if (cr < start) cr = next(start, '\r');
  }
  return lines;
}

std::size_t asciiPrefixLength(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t at = 0;
  const auto word = [data](std::size_t offset) {
    std::uint64_t value = 0;
    // Copying reads a word at an unaligned offset legally, and byte order does not matter because
    // the mask treats all eight bytes alike.
    std::memcpy(&value, data + offset, sizeof value);
    return value;
  };
  // 64 bytes a step, tested once; the step that holds the first high bit is
  // searched again below, word by word and then byte by byte.
  for (; at + 64 <= size; at += 64) {
    const std::uint64_t any = (word(at) | word(at + 8)) | (word(at + 16) | word(at + 24)) |
                              (word(at + 32) | word(at + 40)) | (word(at + 48) | word(at + 56));
    if ((any & kHighBits) != 0) break;
  }
  for (; at + 8 <= size; at += 8) {
    if ((word(at) & kHighBits) != 0) break;
  }
  while (at < size && static_cast<unsigned char>(data[at]) < 0x80) ++at;
  return at;
}

}  // namespace prefly::text
