#include "commons/Text.h"

#include <dlfcn.h>
// Declarations only: the library itself is opened by lowerCaser() on first use.
#include <unicode/uversion.h>
#include <unicode/ustring.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "commons/Logger.h"

namespace prefly::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The next character of a UTF-8 text from at: its code and its length in bytes.
// A sequence that is not strict UTF-8 gives U+FFFD for its longest start that
// could still have been valid (a bad lead byte alone), as ICU reads it.
struct Decoded {
  char32_t code;
  std::size_t length;
  bool valid;
};

Decoded decodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return {kReplacement, i, false};
    const unsigned char next = byte(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {kReplacement, i, false};
    code = (code << 6) | (next & 0x3F);
  }
  return {code, length, true};
}

// Calls unit(c) for each UTF-16 code unit of the UTF-8 text, in order.
template <typename Unit>
void forEachUtf16Unit(std::string_view text, Unit unit) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      unit(static_cast<char16_t>(text[at]));
      ++at;
      continue;
    }
    const Decoded next = decodeAt(text, at);
    if (next.code >= 0x10000) {
      unit(static_cast<char16_t>(0xD7C0 + (next.code >> 10)));
      unit(static_cast<char16_t>(0xDC00 | (next.code & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(next.code));
    }
    at += next.length;
  }
}

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool isAscii(std::string_view text) { return asciiPrefixLength(text) == text.size(); }

#define PREFLY_TEXT_STRING(x) #x
#define PREFLY_EXPANDED_STRING(x) PREFLY_TEXT_STRING(x)

using ToLower = decltype(&u_strToLower);

// ICU's u_strToLower, from the ICU the program was built against. ICU is opened
// here rather than linked, because loading and relocating it costs a run on
// ASCII names, the usual case, more than all its own work. Without it no name
// that is not ASCII can get its hash folder, so the run cannot go on: the
// ERROR record says why, and what is thrown ends the run in its terminate step.
ToLower lowerCaser() {
  static const ToLower function = [] {
    const char* const library = "libicuuc.so." PREFLY_EXPANDED_STRING(U_ICU_VERSION_MAJOR_NUM);
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    // ICU's header renames u_strToLower to u_strToLower_<major> (u_strToLower_72),
    // and only that name is in the library, so the symbol asked for is the
    // macro's expansion, not the plain name.
    void* symbol = handle != nullptr ? ::dlsym(handle, PREFLY_EXPANDED_STRING(u_strToLower)) : nullptr;
    if (symbol == nullptr) {
      const char* const reason = ::dlerror();
      const std::string message = std::string("Unable to open ") + library + " (" +
                                  (reason != nullptr ? reason : "unknown reason") +
                                  "): a name that is not ASCII cannot be lower-cased.";
      Logger::error(ErrorInfo::at("commons.Text", "toLowerEnglish", message));
      throw std::runtime_error(message);
    }
    return reinterpret_cast<ToLower>(symbol);
  }();
  return function;
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  forEachUtf16Unit(utf8, [&out](char16_t unit) { out += unit; });
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    const char16_t unit = utf16[at];
    const bool lead = unit >= 0xD800 && unit <= 0xDBFF;
    if (lead && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 && utf16[at + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[at + 1] - 0xDC00));
      ++at;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, kReplacement);  // a surrogate without its partner
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

std::size_t utf16Length(std::string_view utf8) {
  const std::size_t ascii = asciiPrefixLength(utf8);
  if (ascii == utf8.size()) return ascii;
  std::size_t length = ascii;
  forEachUtf16Unit(utf8.substr(ascii), [&length](char16_t) { ++length; });
  return length;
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
  if (isAscii(text)) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  const ToLower toLower = lowerCaser();
  const std::u16string source = toUtf16(text);
  std::u16string lower(source.size() + 16, u'\0');
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = toLower(reinterpret_cast<UChar*>(lower.data()), static_cast<int32_t>(lower.size()),
                             reinterpret_cast<const UChar*>(source.data()), static_cast<int32_t>(source.size()),
                             "en", &status);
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
  forEachUtf16Unit(text, [&h](char16_t unit) { h = 31u * h + unit; });
  return static_cast<std::int32_t>(h);
}

int compareUtf16(std::string_view a, std::string_view b) {
  const bool plain = (isAscii(a) && isAscii(b)) ||
                     (firstInvalidUtf8(a) == std::string_view::npos && firstInvalidUtf8(b) == std::string_view::npos);
  if (!plain) {
    const int c = toUtf16(a).compare(toUtf16(b));
    return (c > 0) - (c < 0);
  }
  return compareValidUtf16(a, b);
}

int compareValidUtf16(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t at = 0;
  while (at < common && a[at] == b[at]) ++at;
  if (at == common) return (a.size() > b.size()) - (a.size() < b.size());
  // Valid UTF-8: the texts share every character before the one holding the
  // first different byte, so both characters start at the same place.
  std::size_t start = at;
  while (start > 0 && (static_cast<unsigned char>(a[start]) & 0xC0) == 0x80) --start;
  const auto lead = [start](std::string_view text) { return static_cast<unsigned char>(text[start]); };
  // U+E000..U+FFFF lead with EE or EF; in UTF-16 they sort after every surrogate
  // pair (leads F0 to F4), though their bytes sort before.
  const auto bmpHigh = [](unsigned char l) { return l == 0xEE || l == 0xEF; };
  const auto supplementary = [](unsigned char l) { return l >= 0xF0; };
  if (bmpHigh(lead(a)) && supplementary(lead(b))) return 1;
  if (supplementary(lead(a)) && bmpHigh(lead(b))) return -1;
  return static_cast<unsigned char>(a[at]) < static_cast<unsigned char>(b[at]) ? -1 : 1;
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

std::size_t firstInvalidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      at += asciiPrefixLength(text.substr(at));
      continue;
    }
    const Decoded next = decodeAt(text, at);
    if (!next.valid) return at;
    at += next.length;
  }
  return std::string_view::npos;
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

std::size_t plainPrefixLength(std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t at = 0;
#if defined(__SSE2__)
  // Less U+0020, a plain byte lies in 0..0x5F and any other above it: the
  // largest difference over 128 bytes tells whether all of them are plain.
  const __m128i blank = _mm_set1_epi8(0x20);
  const __m128i toHighBit = _mm_set1_epi8(0x20);  // 0x60 and above reach 0x80
  const auto shifted = [&](std::size_t offset) {
    return _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + offset)), blank);
  };
  const auto anyOdd = [&](__m128i largest) { return _mm_movemask_epi8(_mm_adds_epu8(largest, toHighBit)) != 0; };
  for (; at + 128 <= size; at += 128) {
    const __m128i low = _mm_max_epu8(_mm_max_epu8(shifted(at), shifted(at + 16)),
                                     _mm_max_epu8(shifted(at + 32), shifted(at + 48)));
    const __m128i high = _mm_max_epu8(_mm_max_epu8(shifted(at + 64), shifted(at + 80)),
                                      _mm_max_epu8(shifted(at + 96), shifted(at + 112)));
    if (anyOdd(_mm_max_epu8(low, high))) break;
  }
  for (; at + 16 <= size; at += 16) {
    if (anyOdd(shifted(at))) break;
  }
#endif
  while (at < size && static_cast<unsigned char>(data[at]) >= 0x20 && static_cast<unsigned char>(data[at]) < 0x80) {
    ++at;
  }
  return at;
}

}  // namespace prefly::text
