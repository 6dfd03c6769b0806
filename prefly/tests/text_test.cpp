#include "commons/Text.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <random>
#include <vector>

namespace prefly::text {
namespace {

struct LowerCase {
  const char* input;
  const char* lower;
};

TEST(TextTest, LowerCasesByEnglishRulesWithFullMapping) {
  const LowerCase cases[] = {
      {"Desktop.Mouse.Acceleration", "desktop.mouse.acceleration"},
      {"\xC4\xB0stanbul", "i\xCC\x87stanbul"},          // İ becomes i and a combining dot above
      {"\xCE\x9F\xCE\xA3", "\xCE\xBF\xCF\x82"},          // ΟΣ: the final sigma becomes ς
      {"\xCE\xA3\xCE\x9F", "\xCF\x83\xCE\xBF"},          // ΣΟ: a leading sigma stays σ
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},          // Deseret capital long I, outside the BMP
      {"already.lower", "already.lower"},
  };
  for (const auto& c : cases) EXPECT_EQ(toLowerEnglish(c.input), c.lower) << c.input;
}

TEST(TextTest, MeasuresAndHashesInUtf16CodeUnits) {
  EXPECT_EQ(utf16Length(""), 0u);
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("\xC3\xA9"), 1u);          // é: two bytes, one unit
  EXPECT_EQ(utf16Length("\xF0\x9F\x98\x80"), 2u);  // an emoji: a surrogate pair
  EXPECT_EQ(hashCode(""), 0);
  EXPECT_EQ(hashCode("a"), 97);
  EXPECT_EQ(hashCode("abc"), 96354);
  EXPECT_EQ(hashCode("desktop.mouse.acceleration"), -690738629);
  // U+1F600 is D83D DE00: 31 * 0xD83D + 0xDE00.
  EXPECT_EQ(hashCode("\xF0\x9F\x98\x80"), 31 * 0xD83D + 0xDE00);
}

TEST(TextTest, TrimsEveryCodeUpToBlank) {
  EXPECT_EQ(trim(std::string("\x01\t a b \r\n\x1f", 9)), "a b");
  EXPECT_EQ(trim("   "), "");
  EXPECT_EQ(trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // no-break space is above U+0020
}

TEST(TextTest, ComparesInUtf16Order) {
  EXPECT_LT(compareUtf16("10", "2"), 0);
  EXPECT_EQ(compareUtf16("x", "x"), 0);
  // U+FF21 sorts after a supplementary character in UTF-8 byte order but before it in UTF-16.
  EXPECT_GT(compareUtf16("\xEF\xBC\xA1", "\xF0\x9F\x98\x80"), 0);
  EXPECT_LT(std::string("\xEF\xBC\xA1"), std::string("\xF0\x9F\x98\x80"));
}

TEST(TextTest, RoundTripsAndReplacesInvalidBytes) {
  const std::string mixed = "a\xC3\xA9\xF0\x9F\x98\x80z";
  EXPECT_EQ(toUtf8(toUtf16(mixed)), mixed);
  EXPECT_EQ(toUtf16("a\xFFz"), u"a\uFFFDz");
}

TEST(TextTest, SplitsLinesAtLineFeedCarriageReturnOrBoth) {
  const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"\n", {""}},
      {"\r", {""}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},       // LF then CR: two ends, not one
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\r", {"a"}},
      {"\n\nx\r\n\ry\r", {"", "", "x", "", "y"}},
  };
  for (const auto& [input, lines] : cases) {
    EXPECT_EQ(splitLines(input), lines) << testing::PrintToString(std::string(input));
  }
}

// ICU's own reading of UTF-8 and writing of UTF-16, the reference the text
// module's conversions must match unit for unit.
std::u16string icuUtf16(std::string_view utf8) {
  std::u16string out(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length,
                       utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string icuUtf8(std::u16string_view utf16) {
  std::string out(utf16.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                     reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), 0xFFFD,
                     nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// Bytes that exercise every branch of a UTF-8 reader: ASCII, leads of every
// length (with the narrowed second bytes of E0, ED, F0 and F4), continuation
// bytes, and bytes that never occur in UTF-8.
const unsigned char kUtf8Bytes[] = {'a', '.', 0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                    0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};

TEST(TextTest, ReadsAnyBytesAsIcuDoes) {
  const std::string_view fixed[] = {
      "\xC3",              // a lead at the end
      "\xE2\x82",          // two bytes of three
      "\xE2\x82x",         // cut short by ASCII: one U+FFFD for both bytes
      "\xE0\x80\x80",      // overlong: three replacements
      "\xED\xA0\x80",      // a surrogate written as UTF-8
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF0\x9F\x98",      // three bytes of four
      "\xEF\xBF\xBF\xF0\x90\x80\x80",
  };
  for (const std::string_view bytes : fixed) {
    EXPECT_EQ(toUtf16(bytes), icuUtf16(bytes)) << testing::PrintToString(std::string(bytes));
  }
  std::mt19937 random(15);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kUtf8Bytes - 1);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(round % 9, '\0');
    for (char& b : bytes) b = static_cast<char>(kUtf8Bytes[pick(random)]);
    const std::u16string expected = icuUtf16(bytes);
    ASSERT_EQ(toUtf16(bytes), expected) << testing::PrintToString(bytes);
    ASSERT_EQ(utf16Length(bytes), expected.size()) << testing::PrintToString(bytes);
    ASSERT_EQ(firstInvalidUtf8(bytes) == std::string_view::npos, icuUtf8(expected) == bytes)
        << testing::PrintToString(bytes);
  }
}

TEST(TextTest, WritesAnyUnitsAsIcuDoes) {
  // Lone and reversed surrogates become U+FFFD; pairs become one character.
  const char16_t units[] = {u'a', 0x00E9, 0x07FF, 0x0800, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
  std::mt19937 random(14);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(units) - 1);
  for (int round = 0; round < 20000; ++round) {
    std::u16string text(round % 7, u'\0');
    for (char16_t& unit : text) unit = units[pick(random)];
    ASSERT_EQ(toUtf8(text), icuUtf8(text)) << testing::PrintToString(std::string(text.begin(), text.end()));
  }
}

// Names near the edges where UTF-8 byte order and UTF-16 order part: U+E000..
// U+FFFF against characters beyond U+FFFF, and ASCII, Latin and CJK between.
const char* const kOrderNames[] = {
    "Desk.A",           "Desk.a",           "Desk.Ab",          "Desk.\xC3\xA9",        "Desk.\xE4\xB8\xAD",
    "Desk.\xEE\x80\x80", "Desk.\xEF\xBC\xA1", "Desk.\xEF\xBF\xBD", "Desk.\xF0\x90\x80\x80", "Desk.\xF0\x9F\x98\x80",
    "Desk.\xF4\x8F\xBF\xBF", "Desk.\xED\x9F\xBF", "Desk.\xEF\xBC\xA1x", "Desk.\xF0\x9F\x98\x80x", "Desk",
};

TEST(TextTest, OrdersAsUtf16CodeUnitsWhereByteOrderDiffers) {
  for (const std::string a : kOrderNames) {
    for (const std::string b : kOrderNames) {
      const int expected = icuUtf16(a).compare(icuUtf16(b));
      EXPECT_EQ(compareUtf16(a, b), (expected > 0) - (expected < 0)) << a << " against " << b;
    }
  }
  // Invalid bytes compare as the U+FFFD they read as.
  EXPECT_GT(compareUtf16("\xFF", "\xF0\x90\x80\x80"), 0);
  EXPECT_EQ(compareUtf16("\xFF", "\xEF\xBF\xBD"), 0);
  EXPECT_GT(compareUtf16("\xC3", "\xC3\xA9"), 0);  // a cut lead reads as U+FFFD, after é
}

TEST(TextTest, HashesEveryCharacterByItsUtf16Units) {
  for (const std::string name : kOrderNames) {
    std::uint32_t expected = 0;
    for (const char16_t unit : icuUtf16(name)) expected = 31u * expected + unit;
    EXPECT_EQ(hashCode(name), static_cast<std::int32_t>(expected)) << name;
  }
}

TEST(TextTest, PlainPrefixStopsAtTheFirstByteThatMayReadOtherwise) {
  for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 127u, 128u, 129u, 200u, 256u}) {
    const std::string plain(size, '~');
    EXPECT_EQ(plainPrefixLength(plain), size);
    for (const char odd : {'\n', '\r', '\x1F', '\x00', '\x80', '\xFF'}) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string text = plain;
        text[size - 1] = '\n';
        text[at] = odd;
        EXPECT_EQ(plainPrefixLength(text), at) << "size " << size << " byte " << int(odd);
      }
    }
  }
  EXPECT_EQ(plainPrefixLength(" !~\x7F"), 4u);
}

// The search tests 64 bytes at once, then 8, then 1: a high byte is found in
// each of those stretches and at their edges.
TEST(TextTest, AsciiPrefixStopsAtTheFirstHighByte) {
  for (const std::size_t size : {0u, 1u, 7u, 8u, 9u, 63u, 64u, 65u, 71u, 72u, 127u, 128u, 200u}) {
    const std::string ascii(size, 'a');
    EXPECT_EQ(asciiPrefixLength(ascii), size);
    for (std::size_t high = 0; high < size; ++high) {
      std::string text = ascii;
      text[size - 1] = '\xFF';  // a later high byte must not be the one reported
      text[high] = '\x80';
      EXPECT_EQ(asciiPrefixLength(text), high) << "size " << size;
    }
  }
}

}  // namespace
}  // namespace prefly::text
