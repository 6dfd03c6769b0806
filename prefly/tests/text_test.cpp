#include "commons/Text.h"

#include <gtest/gtest.h>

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
