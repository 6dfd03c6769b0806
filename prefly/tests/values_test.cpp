/*
 * Covers the typed values behind attributes: reading them from text, writing them back and
 * choosing the kind that a stereotype calls for. Readers return a result that holds either a value
 * or a failure message, and the tests compare the message literally because it ends up in the log.
 * The float tests go in both directions, from float to text and from text to float, and are joined
 * by a round trip. The last test puts the readers together through AttributeValueBuilder, where a
 * failure becomes a null pointer and one ERROR record.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "LogFile.h"
#include "Types.h"
#include "attributes/values/AttributeValueBuilder.h"
#include "attributes/values/BooleanValue.h"
#include "attributes/values/FloatValue.h"
#include "attributes/values/IntegerValue.h"
#include "attributes/values/NullValue.h"
#include "attributes/values/StringValue.h"
#include "attributes/values/UUIDValue.h"
#include "attributes/values/Uuid.h"
#include "commons/Logger.h"
#include "stereotype/Stereotypes.h"

namespace prefly {
namespace {

class ValuesTest : public testing::LogFixture {};

// Plain == will not do for these tables: it calls two NaNs different and 0.0 and -0.0 the same.
// Here NaN matches NaN, and the sign of zero counts.
bool sameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

TEST_F(ValuesTest, EnumerationsKeepTheirOrderAndNames) {
  // The position in this list is the expected ordinal, so inserting a stereotype anywhere but at
  // the end shifts the later ones and fails here.
  const char* stereotypes[] = {"Chars",    "Number", "Decimal",  "Logical", "Choice",  "Dimension",
                               "Location", "Geometry", "Gauge",  "Color",   "Image",   "Typeface",
                               "Command",  "Application", "Catalog", "Undefined"};
  int ordinal = 0;
  for (const auto value : Stereotypes::values()) {
    EXPECT_EQ(Stereotypes(value).ordinal(), ordinal);
    EXPECT_EQ(Stereotypes(value).name(), stereotypes[ordinal]);
    ++ordinal;
  }
  // Without the count, a list that stops early would pass.
  EXPECT_EQ(ordinal, 16);
  // The last type is named in capitals, unlike the others.
  const char* types[] = {"UUID", "String", "Integer", "Float", "Boolean", "NULL"};
  const Types::Value typeValues[] = {Types::UUID, Types::String, Types::Integer,
                                     Types::Float, Types::Boolean, Types::Null};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Types(typeValues[i]).ordinal(), i);
    EXPECT_EQ(Types(typeValues[i]).name(), types[i]);
  }
}

TEST_F(ValuesTest, StereotypeFromTextIsTrimmedAndCaseSensitive) {
  // Text that matches nothing becomes Undefined, so the result cannot tell a wrong name from the
  // word itself. The no-break space literal is split in two because the C of Chars would otherwise
  // be read as another hex digit of the escape.
  const std::pair<const char*, Stereotypes::Value> cases[] = {
      {"Decimal", Stereotypes::Decimal},   {" \tDecimal \n", Stereotypes::Decimal},
      {"Catalog", Stereotypes::Catalog},   {"decimal", Stereotypes::Undefined},
      {"DECIMAL", Stereotypes::Undefined}, {"Undefined", Stereotypes::Undefined},
      {"", Stereotypes::Undefined},        {"Deci mal", Stereotypes::Undefined},
      {"\xC2\xA0" "Chars", Stereotypes::Undefined},  // no-break space is not trimmed
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Stereotypes::getStereotypeFromString(text), expected) << '"' << text << '"';
  }
  EXPECT_EQ(Stereotypes::valueOf("Gauge"), Stereotypes(Stereotypes::Gauge));
  // valueOf keeps the two cases apart: the name Undefined is found, while an unknown one gives no
  // value. It does not trim either.
  EXPECT_EQ(Stereotypes::valueOf("Undefined"), Stereotypes(Stereotypes::Undefined));
  EXPECT_FALSE(Stereotypes::valueOf(" Gauge").has_value());
  EXPECT_FALSE(Stereotypes::valueOf("gauge").has_value());
}

TEST_F(ValuesTest, FloatTextIsShortestRoundTripWithTheExponentLayout) {
  // Sizes from 0.001 up to but not including 10000000 are written plainly, others with one digit
  // before the point and an exponent: 9999999.0 stays plain and the next row becomes 1.0E7. At
  // least one digit follows the point. Three times the smallest subnormal is about 4.2E-45, but
  // 4.0E-45 already reads back as the same float, so the shorter text is chosen.
  const std::pair<float, const char*> cases[] = {
      {5.0f, "5.0"},
      {0.1f, "0.1"},
      {2.5f, "2.5"},
      {-1.5f, "-1.5"},
      {100.0f, "100.0"},
      {0.001f, "0.001"},
      {0.0015f, "0.0015"},
      {123456.7f, "123456.7"},
      {9999999.0f, "9999999.0"},
      {1e7f, "1.0E7"},
      {16777216.0f, "1.6777216E7"},
      {1e-4f, "1.0E-4"},
      {2.5e-4f, "2.5E-4"},
      {-2.5e-4f, "-2.5E-4"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {FLT_MAX, "3.4028235E38"},
      {FLT_MIN, "1.1754944E-38"},
      // The fewest digits that read back, even where a second digit would be
      // nearer: 1E-45 already reads as the smallest subnormal.
      {std::numeric_limits<float>::denorm_min(), "1.0E-45"},
      {3 * std::numeric_limits<float>::denorm_min(), "4.0E-45"},
      {10 * std::numeric_limits<float>::denorm_min(), "1.4E-44"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FloatValue::toText(value), text);
    EXPECT_EQ(FloatValue(value).getValueAsString(), std::optional<std::string>(text));
    // Every text reads back as the same float.
    const auto back = FloatValue::getValueFromString(text);
    ASSERT_TRUE(back) << text;
    EXPECT_TRUE(sameFloat(*back.value, value)) << text;
  }
}

TEST_F(ValuesTest, FloatTextOfEveryHundredthFloatReadsBackExactly) {
  // A sweep over the whole range, subnormals included.
  for (std::uint64_t bits = 0; bits < 0x7f800000u; bits += 99991u) {
    float value;
    const auto pattern = static_cast<std::uint32_t>(bits);
    // Copying the bytes is the defined way to view a bit pattern as a float; a pointer cast would
    // break the aliasing rules.
    std::memcpy(&value, &pattern, sizeof value);
    const std::string text = FloatValue::toText(value);
    const auto back = FloatValue::getValueFromString(text);
    // Assertions and not expectations, so that a general fault stops at the first sample instead
    // of filling the output.
    ASSERT_TRUE(back) << text;
    ASSERT_TRUE(sameFloat(*back.value, value)) << text;
    // A finite value has a decimal point in its text in either layout.
    ASSERT_NE(text.find('.'), std::string::npos) << text;
  }
}

TEST_F(ValuesTest, FloatReadingFollowsItsOwnGrammar) {
  const float infinity = std::numeric_limits<float>::infinity();
  // Blanks around the number are dropped and one trailing f or d of either case is allowed. Hex
  // digits are scaled by a power of two: 0x1.8p1 is 1.5 times 2, so 3. Results out of range are
  // not failures: too large gives infinity and too small gives zero, both with the sign kept. The
  // smallest subnormal is about 1.4e-45 and half of it about 7.006e-46, so 7.1e-46 rounds up to it
  // and 7e-46 down to zero.
  const std::pair<const char*, float> cases[] = {
      {"5", 5.0f},
      {" 5 ", 5.0f},
      {"\t+1.5\n", 1.5f},
      {"-2.5e-3", -2.5e-3f},
      {"1.", 1.0f},
      {".5", 0.5f},
      {"1E3", 1000.0f},
      {"1e+3", 1000.0f},
      {"007.50", 7.5f},
      {"1e10f", 1e10f},
      {"2D", 2.0f},
      {"2.5F", 2.5f},
      {"0x1.8p1", 3.0f},
      {"-0X1P-2", -0.25f},
      {"0x.8p0d", 0.5f},
      {"0x1p-149", std::numeric_limits<float>::denorm_min()},
      {"0x1p-2000", 0.0f},
      {"-0x1p-2000", -0.0f},
      {"0x0.00000000000000000000000000000000000000001p0", 0.0f},
      {"0x1p-99999999999", 0.0f},
      {"0x1p200", infinity},
      {"-0x1p128", -infinity},
      {"0x100000000000000000000000000000000000p-1", infinity},
      {"Infinity", infinity},
      {"-Infinity", -infinity},
      {"+Infinity", infinity},
      {"1e39", infinity},
      {"-1e39", -infinity},
      {"3.4028236e38", infinity},
      {"3.4028235e38", FLT_MAX},
      {"1e99999999999", infinity},
      {"1e-50", 0.0f},
      {"-1e-50", -0.0f},
      {"0.0000001e-99999999999", 0.0f},
      {"0e99999999999", 0.0f},
      {"-0", -0.0f},
      {"1.4e-45", std::numeric_limits<float>::denorm_min()},
      {"7.1e-46", std::numeric_limits<float>::denorm_min()},
      {"7e-46", 0.0f},
      // Just above the midpoint of 1 and the next float: rounding through a
      // double first would land on the midpoint and round down to 1.
      {"1.0000000596046447753906251", 1.00000012f},
      {"1.0000000596046447753906249", 1.0f},
      {"0.000000000000000000000000000000000000000000000000000000001e57", 1.0f},
  };
  for (const auto& [text, expected] : cases) {
    const auto read = FloatValue::getValueFromString(text);
    // The result is dereferenced next, so a refusal has to end the test here, with its message
    // printed.
    ASSERT_TRUE(read) << text << ": " << read.failure;
    EXPECT_TRUE(sameFloat(*read.value, expected)) << text << " read as " << *read.value;
  }
  // A sign before NaN is accepted and makes no difference to the check.
  for (const char* nan : {"NaN", "-NaN", "+NaN", " NaN "}) {
    const auto read = FloatValue::getValueFromString(nan);
    ASSERT_TRUE(read) << nan;
    EXPECT_TRUE(std::isnan(*read.value)) << nan;
  }
}

TEST_F(ValuesTest, FloatReadingRefusesWithItsMessages) {
  // Blank text and a second point have their own messages; other refusals quote the text after
  // trimming, so "  x1 " is reported as "x1". The words Infinity and NaN must be spelled exactly
  // and take no suffix, and a hex number without its p exponent is incomplete.
  const std::pair<const char*, const char*> cases[] = {
      {"", "empty String"},
      {" \t\n", "empty String"},
      {"1.2.3", "multiple points"},
      {"..5", "multiple points"},
      {"abc", "For input string: \"abc\""},
      {"  x1 ", "For input string: \"x1\""},
      {"1,5", "For input string: \"1,5\""},
      {"1e", "For input string: \"1e\""},
      {"1e+", "For input string: \"1e+\""},
      {".", "For input string: \".\""},
      {"e5", "For input string: \"e5\""},
      {"--1", "For input string: \"--1\""},
      {"1f5", "For input string: \"1f5\""},
      {"1ff", "For input string: \"1ff\""},
      {"inf", "For input string: \"inf\""},
      {"infinity", "For input string: \"infinity\""},
      {"nan", "For input string: \"nan\""},
      {"NaNf", "For input string: \"NaNf\""},
      {"0x1.8", "For input string: \"0x1.8\""},
      {"0xp1", "For input string: \"0xp1\""},
      {"0x1p", "For input string: \"0x1p\""},
      {"1 000", "For input string: \"1 000\""},
  };
  for (const auto& [text, message] : cases) {
    const auto read = FloatValue::getValueFromString(text);
    EXPECT_FALSE(read) << text;
    EXPECT_EQ(read.failure, message) << text;
  }
}

// The decimal point stays "." in both directions when the process runs in a
// locale whose decimal separator is a comma.
TEST_F(ValuesTest, FloatTextIgnoresADecimalCommaLocale) {
  // A writable array is required, because mkdtemp puts the generated name in place of the six X
  // characters.
  char folder[] = "/tmp/prefly-locale-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string command = std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 2>/dev/null";
  // Building the locale needs a tool and source data that a machine may lack; the test is then
  // skipped before it has changed the environment.
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef could not build de_DE.UTF-8";
  ::setenv("LOCPATH", folder, 1);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  // Makes sure the comma is really in force, since the checks below would prove nothing under a
  // point locale.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  // The results are collected here and judged further down. A failed ASSERT leaves the function at
  // once, and if that happened now, the comma locale would stay active for the tests that follow.
  const auto read = FloatValue::getValueFromString("2.5");
  const auto comma = FloatValue::getValueFromString("2,5");
  const std::string text = FloatValue::toText(1234.5f);

  // The locale belongs to the whole process, so it is put back before the first assertion on the
  // results.
  std::setlocale(LC_ALL, "C");
  ::unsetenv("LOCPATH");
  std::system((std::string("rm -rf ") + folder).c_str());
  ASSERT_TRUE(read);
  EXPECT_EQ(*read.value, 2.5f);
  // The comma is refused even where the locale would accept it.
  EXPECT_FALSE(comma);
  EXPECT_EQ(text, "1234.5");
}

TEST_F(ValuesTest, WholeNumbersAreStrict) {
  // A plus sign and leading zeros are accepted, and both ends of the 32-bit range are reachable.
  const std::pair<const char*, std::int32_t> accepted[] = {
      {"5", 5}, {"+5", 5}, {"-0", 0}, {"007", 7}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX},
  };
  for (const auto& [text, expected] : accepted) {
    const auto read = IntegerValue::getValueFromString(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read.value, expected) << text;
  }
  // Unlike floats, whole numbers are not trimmed, so a blank on either side is a failure.
  // 2147483648 and -2147483649 lie one step outside the range and must be refused, not wrapped
  // around. The last text is a digit outside ASCII.
  for (const char* text : {"", "+", "-", " 5", "5 ", "5.5", "1e3", "0x10", "2147483648", "-2147483649",
                           "99999999999999999999", "1_000", "\xD9\xA3"}) {
    const auto read = IntegerValue::getValueFromString(text);
    EXPECT_FALSE(read) << text;
    // The message quotes the text exactly as it was passed, blanks included.
    EXPECT_EQ(read.failure, "For input string: \"" + std::string(text) + "\"");
  }
}

TEST_F(ValuesTest, BooleansAreTrueOnlyForTrueInAnyCase) {
  // Reading a boolean has no failure case: whatever is not the word true, an absent text included,
  // is false. Blanks are not trimmed.
  const std::pair<std::optional<std::string_view>, bool> cases[] = {
      {"true", true}, {"TRUE", true},  {"tRuE", true},   {"yes", false}, {"1", false},
      {" true", false}, {"truee", false}, {"", false}, {std::nullopt, false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(BooleanValue::getValueFromString(text), expected);
  EXPECT_EQ(BooleanValue(true).getValueAsString(), "true");
  EXPECT_EQ(BooleanValue(false).getValueAsString(), "false");
  EXPECT_EQ(BooleanValue(true).getValueAsFloat(), 1.0f);
  EXPECT_EQ(BooleanValue(false).getValueAsFloat(), 0.0f);
}

TEST_F(ValuesTest, EachKindReadsAsTextAndAsFloat) {
  // 16777217 is 2 to the power of 24 plus 1, the first whole number a float cannot hold. It lies
  // midway between two floats and rounds to the even one, 16777216.
  EXPECT_EQ(IntegerValue(16777217).getValueAsFloat(), 16777216.0f);
  EXPECT_EQ(IntegerValue(-42).getValueAsString(), "-42");
  EXPECT_EQ(IntegerValue(INT32_MIN).getValueAsString(), "-2147483648");
  // A string value reads as zero even when its text looks like a number.
  EXPECT_EQ(StringValue("5").getValueAsFloat(), 0.0f);
  // An absent string becomes an empty text, while the null value below has no text at all; callers
  // can tell the two apart.
  EXPECT_EQ(StringValue(std::nullopt).getValueAsString(), "");
  EXPECT_EQ(NullValue().getValueAsString(), std::nullopt);
  EXPECT_EQ(NullValue().toString(), std::nullopt);
  EXPECT_EQ(NullValue().getValueAsFloat(), 0.0f);
  EXPECT_EQ(NullValue().getType(), Types::Null);
  EXPECT_EQ(FloatValue(2.5f).getValueAsFloat(), 2.5f);
  EXPECT_EQ(FloatValue(2.5f).toString(), "2.5");
}

TEST_F(ValuesTest, RandomUuidsAreFreshVersionFourLowerCaseTexts) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    // Built without an argument, the value draws a new random identifier.
    const UUIDValue value;
    const std::string text = value.getValueAsString().value();
    ASSERT_EQ(text.size(), 36u);
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (at == 8 || at == 13 || at == 18 || at == 23) {
        ASSERT_EQ(text[at], '-') << text;
      } else {
        ASSERT_TRUE((text[at] >= '0' && text[at] <= '9') || (text[at] >= 'a' && text[at] <= 'f')) << text;
      }
    }
    // Position 14 holds the version digit. Position 19 holds the variant, whose two fixed top bits
    // leave 8, 9, a or b.
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    EXPECT_EQ(value.getValueAsFloat(), 0.0f);
    seen.insert(text);
  }
  // The set drops duplicates, so 50 entries mean that no identifier came twice.
  EXPECT_EQ(seen.size(), 50u);
}

TEST_F(ValuesTest, UuidTextsAcceptedAndRefused) {
  // Groups may be shorter than their full width and are filled with zeros on the left, so
  // 1-2-3-4-5 becomes a full text of 36 characters. Capitals are accepted and written back in
  // lower case.
  const std::pair<const char*, const char*> accepted[] = {
      {"123e4567-e89b-42d3-a456-426614174000", "123e4567-e89b-42d3-a456-426614174000"},
      {"123E4567-E89B-42D3-A456-426614174ABC", "123e4567-e89b-42d3-a456-426614174abc"},
      {"1-2-3-4-5", "00000001-0002-0003-0004-000000000005"},
      {"ffffffff-ffff-ffff-ffff-ffffffffffff", "ffffffff-ffff-ffff-ffff-ffffffffffff"},
  };
  for (const auto& [text, canonical] : accepted) {
    const auto read = Uuid::fromString(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(read.value->toString(), canonical);
  }
  // There must be five groups, none of them empty, with at most 8, 4, 4, 4 and 12 hex digits;
  // 123e45670 has nine and is refused. Signs and surrounding blanks are refused too, although
  // number parsers in the standard library would often let them through.
  for (const char* text : {"", "123e4567-e89b-42d3-a456", "123e4567-e89b-42d3-a456-426614174000-1",
                           "123e45670-e89b-42d3-a456-426614174000", "123e4567-e89b-42d3-a456-4266141740001",
                           "123e4567-e89b0-42d3-a456-426614174000", "+23e4567-e89b-42d3-a456-426614174000",
                           "123e4567-+89b-42d3-a456-426614174000", " 123e4567-e89b-42d3-a456-426614174000",
                           "123e4567-e89b-42d3-a456-426614174000 ", "123e4567--42d3-a456-426614174000",
                           "123e4567-e89b-42d3-a456-", "g23e4567-e89b-42d3-a456-426614174000", "----"}) {
    const auto read = Uuid::fromString(text);
    EXPECT_FALSE(read) << text;
    EXPECT_EQ(read.failure, "Invalid UUID string: " + std::string(text));
  }
}

// One row serves both outcomes. With a type, valueText is the text of the built value; without
// one, it is the message expected in the log, and valueFloat is not looked at.
struct BuildCase {
  const char* text;
  Stereotypes::Value stereotype;
  std::optional<Types::Value> type;  // none: no value, one ERROR record
  const char* valueText;
  float valueFloat;
};

TEST_F(ValuesTest, ValueBuilderMakesTheKindTheStereotypeExpects) {
  // The same text gives different kinds: "5" is the float 5.0 for Decimal, the integer 5 for
  // Number and a string that reads as 0.0 for Chars. Each reader's own rules show through, so " 5"
  // works for Decimal but fails for Number, and "yes" for Logical is false and not an error.
  // Image, Catalog and Undefined have no value kind and refuse whatever text they get.
  const BuildCase cases[] = {
      {"5", Stereotypes::Decimal, Types::Float, "5.0", 5.0f},
      {" 5", Stereotypes::Decimal, Types::Float, "5.0", 5.0f},
      {"2.5", Stereotypes::Gauge, Types::Float, "2.5", 2.5f},
      {"5", Stereotypes::Number, Types::Integer, "5", 5.0f},
      {"3", Stereotypes::Choice, Types::Integer, "3", 3.0f},
      {"5", Stereotypes::Chars, Types::String, "5", 0.0f},
      {"http://x.org", Stereotypes::Command, Types::String, "http://x.org", 0.0f},
      {"red", Stereotypes::Color, Types::String, "red", 0.0f},
      {"Sans", Stereotypes::Typeface, Types::String, "Sans", 0.0f},
      {"10x20", Stereotypes::Dimension, Types::String, "10x20", 0.0f},
      {"yes", Stereotypes::Logical, Types::Boolean, "false", 0.0f},
      {"TRUE", Stereotypes::Logical, Types::Boolean, "true", 1.0f},
      {"5.5", Stereotypes::Number, std::nullopt, "For input string: \"5.5\"", 0},
      {" 5", Stereotypes::Number, std::nullopt, "For input string: \" 5\"", 0},
      {"", Stereotypes::Decimal, std::nullopt, "empty String", 0},
      {"1.2.3", Stereotypes::Gauge, std::nullopt, "multiple points", 0},
      {"5", Stereotypes::Image, std::nullopt, "No Match AttributeValue with Stereotytpe Image for value=5", 0},
      {"x", Stereotypes::Catalog, std::nullopt, "No Match AttributeValue with Stereotytpe Catalog for value=x", 0},
      {"x", Stereotypes::Undefined, std::nullopt, "No Match AttributeValue with Stereotytpe Undefined for value=x",
       0},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so the record count below belongs to that row alone.
    testing::clearLog();
    const IAttributeValuePtr value = AttributeValueBuilder::builtWithStringValue(c.text, c.stereotype);
    const std::string log = testing::readLog();
    if (c.type) {
      ASSERT_NE(value, nullptr) << c.text;
      EXPECT_EQ(value->getType(), *c.type) << c.text;
      EXPECT_EQ(value->getValueAsString(), c.valueText) << c.text;
      EXPECT_EQ(value->getValueAsFloat(), c.valueFloat) << c.text;
      // Success must leave no error behind, even where the text was adjusted on the way.
      EXPECT_EQ(testing::countRecords(log, "ERROR"), 0) << log;
    } else {
      EXPECT_EQ(value, nullptr) << c.text;
      EXPECT_EQ(testing::countRecords(log, "ERROR"), 1) << log;
      // The message is followed by a blank and the line end, and is matched up to there, so extra
      // words after it would fail.
      EXPECT_NE(log.find("->com.velmosoft.prefly.attributes.values.AttributeValueBuilder.builtWithStringValue(): " +
                         std::string(c.valueText) + " \n"),
                std::string::npos)
          << log;
    }
  }
  testing::clearLog();
  // An absent text is still reported for a stereotype without a value kind, and appears in the
  // record as null.
  EXPECT_EQ(AttributeValueBuilder::builtWithStringValue(std::nullopt, Stereotypes::Image), nullptr);
  EXPECT_NE(testing::readLog().find("Stereotytpe Image for value=null"), std::string::npos);
  // For Chars an absent text is no error: it gives a real string value with empty text, not a null
  // pointer.
  const auto absent = AttributeValueBuilder::builtWithStringValue(std::nullopt, Stereotypes::Chars);
  ASSERT_NE(absent, nullptr);
  EXPECT_EQ(absent->getValueAsString(), "");
}

}  // namespace
}  // namespace prefly
