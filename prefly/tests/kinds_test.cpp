/*
 * Runs every instrument kind listed in its tables through construction, serialization and
 * getValue, then looks closely at the kinds with rules of their own. Command and Typeface compose
 * their value from parts, Dimension and Location split a literal in two, and Gauge clamps a new
 * value into its range. Many maps stop after convert, because validation would ask for keys that a
 * case leaves out on purpose. The log is shared within a test, so loops clear it at the start of a
 * case before they count records.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Definitions.h"
#include "attributes/values/BooleanValue.h"
#include "attributes/values/FloatValue.h"
#include "attributes/values/IntegerValue.h"
#include "attributes/values/StringValue.h"
#include "instruments/Chars.h"
#include "instruments/Decimal.h"
#include "instruments/Logical.h"
#include "instruments/Number.h"
#include "instruments/complex/Color.h"
#include "instruments/complex/Command.h"
#include "instruments/complex/Dimension.h"
#include "instruments/complex/Gauge.h"
#include "instruments/complex/Geometry.h"
#include "instruments/complex/Location.h"
#include "instruments/complex/Typeface.h"

namespace prefly {
namespace {

using testing::countRecords;
using testing::crlf;
using testing::hasRecord;
using testing::readLog;
using testing::validatedOf;

const std::string kUuid = "uuid=0f8fad5b-d9cb-469f-a165-70867728950e";

class KindsTest : public testing::LogFixture {};

// Gives each concrete kind a function of one common type, so a table row can hold the constructor
// to use as a plain function pointer.
template <typename Kind>
std::unique_ptr<Instrument> make(const AttributeMap& map) {
  return std::make_unique<Kind>(map);
}

// One row holds the input lines and both outputs of a kind; the identity lines are the same for
// all rows and are added in the loop.
struct KindCase {
  const char* label;
  std::unique_ptr<Instrument> (*make)(const AttributeMap&);
  std::vector<std::string> definition;  // after the stereotype, name and uuid lines
  std::vector<std::string> written;     // the lines after the four identity lines
  const char* value;                    // getValue's text form
};

// Each kind keeps its own keys, drops the others, and writes them in its order.
TEST_F(KindsTest, EachKindTakesAndWritesItsOwnKeys) {
  // Inputs are out of order and carry keys the kind does not know, such as "scale" for Chars.
  // maxLength=3 does not shorten the longer Chars text. Color, Dimension and the other kinds
  // without a value of their own show "notPresent=null" even when a value line is given. The Gauge
  // value 150 lies above its maximum of 100 and is still written as 150.0, since construction does
  // not clamp.
  const KindCase cases[] = {
      {"Chars", make<Chars>, {"maxLength=3", "value=longer than three", "scale=2"},
       {"default=null", "value=longer than three", "encoding=UTF-8", "maxLength=3"}, "value=longer than three"},
      {"Number", make<Number>, {"default=7", "value=-2", "maxLength=4"}, {"default=7", "value=-2"}, "value=-2"},
      {"Decimal", make<Decimal>, {"default=1", "value=5"}, {"default=1.0", "value=5.0"}, "value=5.0"},
      {"Logical", make<Logical>, {"value=TRUE"}, {"default=false", "value=true"}, "value=true"},
      {"Color", make<Color>, {"alpha=0.5", "default=#ff0000", "colorSpace=RGB255", "value=blue"},
       {"default=#ff0000", "colorSpace=RGB255", "alpha=0.5"}, "notPresent=null"},
      {"Command", make<Command>,
       {"geometry=80x24", "envLibraryPath=/lib", "envBinaryPath=/bin", "execParams=-e top", "execPath=/usr/bin",
        "execName=xterm", "default=xterm", "value=ignored"},
       {"default=xterm", "execName=xterm", "execPath=/usr/bin", "execParams=-e top", "envBinaryPath=/bin",
        "envLibraryPath=/lib", "geometry=80x24"},
       "value=/usr/bin/xterm -e top"},
      {"Typeface", make<Typeface>, {"slant=italic", "size=12", "font=Sans", "default=Sans 12", "style=Bold", "value=x"},
       {"default=Sans 12", "font=Sans", "size=12.0", "style=Bold", "slant=italic"},
       "value=Sans:size=12.0:style=Bold:slant=italic"},
      {"Gauge", make<Gauge>, {"scale=1", "maximum=100", "minimum=0", "default=50", "value=150"},
       {"default=50.0", "value=150.0", "minimum=0.0", "maximum=100.0", "scale=1.0"}, "value=150.0"},
      {"Dimension", make<Dimension>, {"default=640x480", "value=1x1"}, {"default=640x480"}, "notPresent=null"},
      {"Location", make<Location>, {"default=+10-20"}, {"default=+10-20"}, "notPresent=null"},
      {"Geometry", make<Geometry>, {"default=a word"}, {"default=a word"}, "notPresent=null"},
  };
  for (const auto& c : cases) {
    testing::clearLog();
    std::vector<std::string> lines = {std::string("stereotype=") + c.label, "name=Desktop.Kind.Test", kUuid};
    lines.insert(lines.end(), c.definition.begin(), c.definition.end());
    // Conversion is followed by normalizing but not by validation. Both must succeed before the
    // map is used, and the log is printed if either fails.
    auto map = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(lines));
    ASSERT_TRUE(map && AttributeMapUtils::normalizeAttributes(*map)) << c.label << readLog();
    const auto instrument = c.make(*map);
    std::string expected = crlf({"version=1.0", kUuid, std::string("stereotype=") + c.label, "name=Desktop.Kind.Test"});
    // The line break goes before each added line, because the identity block has none at its end
    // and serialize must not end with one either.
    for (const auto& line : c.written) expected += "\r\n" + line;
    EXPECT_EQ(instrument->serialize(), expected) << c.label;
    EXPECT_EQ(instrument->getValue()->toString(), c.value) << c.label;
    EXPECT_EQ(instrument->getStereotype().name(), c.label);
    // Read after serialize and getValue, so a missing extension or a warning from either of them
    // would show up here.
    EXPECT_EQ(readLog(), "") << c.label;
  }
}

// Shared by Command and Typeface: the parts given to the instrument and the text that getValue
// should build from them.
struct ComposeCase {
  std::vector<std::string> parts;
  const char* composed;  // null: notPresent
};

TEST_F(KindsTest, CommandComposesItsLine) {
  // The parts are joined by fixed rules, whatever else is present. A path is followed by "/", so
  // "/usr/bin/" gives a double slash and a path alone ends in one. Parameters are preceded by a
  // space, so alone they give " -e top". With no part at all there is no value.
  const ComposeCase cases[] = {
      {{"execPath=/usr/bin", "execName=xterm", "execParams=-e top"}, "/usr/bin/xterm -e top"},
      {{"execName=xterm"}, "xterm"},
      {{"execParams=-e top"}, " -e top"},
      {{"execPath=/usr/bin/", "execName=xterm"}, "/usr/bin//xterm"},
      {{"execPath=/usr/bin"}, "/usr/bin/"},
      {{}, nullptr},
  };
  for (const auto& c : cases) {
    // Built from the conversion only: validation would ask for execName and execPath.
    std::vector<std::string> lines = {"stereotype=Command", "name=A.B"};
    lines.insert(lines.end(), c.parts.begin(), c.parts.end());
    // A file would collapse "//"; the comma list keeps it.
    std::string items;
    // The comma after the last item leaves an empty item at the end, which the list reader skips.
    // A part containing a comma would be split, so the cases have none.
    for (const auto& line : lines) items += line + ",";
    const auto map = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(items));
    ASSERT_TRUE(map);
    Command command(*map);
    const auto value = command.getValue();
    EXPECT_EQ(value->toString(), c.composed ? std::string("value=") + c.composed : "notPresent=null") << items;
    // A stored value never changes what is composed.
    EXPECT_TRUE(command.setValue(std::make_shared<StringValue>("other")));
    EXPECT_EQ(command.getValue()->toString(), value->toString());
  }
}

TEST_F(KindsTest, TypefaceComposesItsFontText) {
  // The font brings a ":" after it, and style, weight and slant each bring one before them, while
  // size brings none. So "Sans:" + "size=12.0" + ":style=Bold" reads well, but without a size two
  // colons meet in "Sans::weight=bold". A slant alone starts with a colon and a font alone ends
  // with one.
  const ComposeCase cases[] = {
      {{"font=Sans", "size=12", "style=Bold"}, "Sans:size=12.0:style=Bold"},
      {{"font=Sans", "weight=bold", "slant=italic"}, "Sans::weight=bold:slant=italic"},
      {{"size=12"}, "size=12.0"},
      {{"slant=roman"}, ":slant=roman"},
      {{"font=Sans"}, "Sans:"},
      {{}, nullptr},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = {"stereotype=Typeface", "name=A.B"};
    lines.insert(lines.end(), c.parts.begin(), c.parts.end());
    const auto map = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(lines));
    ASSERT_TRUE(map);
    const Typeface typeface(*map);
    EXPECT_EQ(typeface.getValue()->toString(), c.composed ? std::string("value=") + c.composed : "notPresent=null");
  }
}

// Used for Dimension and Location literals; first and second are compared only when accepted is
// true.
struct LiteralCase {
  const char* literal;
  bool accepted;
  const char* first;
  const char* second;
};

TEST_F(KindsTest, DimensionLiteralSplitsAtTheFirstLowerCaseXBeforeTheEnd) {
  // An empty first half is allowed, as in "x5", but an empty second half is not: "5x" and "x" are
  // refused because their only "x" is the last character. "xx" splits at its first "x" into "" and
  // "x". The halves are not checked for being numbers, and bytes outside ASCII pass through
  // unchanged.
  const LiteralCase cases[] = {
      {"640x480", true, "640", "480"}, {"x5", true, "", "5"},        {"1x2x3", true, "1", "2x3"},
      {"abcxdef", true, "abc", "def"}, {"xx", true, "", "x"},        {"\xC3\xA9x\xC3\xA9", true, "\xC3\xA9", "\xC3\xA9"},
      {"640X480", false, "", ""},      {"x", false, "", ""},         {"5x", false, "", ""},
      {"", false, "", ""},             {"640*480", false, "", ""},
  };
  for (const auto& c : cases) {
    testing::clearLog();
    const auto pair = Dimension::getPairFromLiteral(c.literal);
    ASSERT_EQ(pair.has_value(), c.accepted) << c.literal;
    if (c.accepted) {
      EXPECT_EQ(pair->first, c.first);
      EXPECT_EQ(pair->second, c.second);
      EXPECT_EQ(readLog(), "");
    } else {
      // A refused literal is repeated in the warning as given, even when it is empty.
      EXPECT_TRUE(hasRecord(readLog(), "WARN", std::string("Unable to find delimiter from input-string=") + c.literal));
    }
  }
}

TEST_F(KindsTest, LocationLiteralSplitsBeforeTheLastSign) {
  // The sign stays with the second half, so "+10-20" gives "+10" and "-20", and "1+2+3" gives
  // "1+2" and "+3". A sign at the very start leaves the first half empty, as in "-5". Without a
  // sign there is nothing to split at.
  const LiteralCase cases[] = {
      {"+10-20", true, "+10", "-20"}, {"10+20", true, "10", "+20"}, {"-5", true, "", "-5"},
      {"+", true, "", "+"},           {"1+2+3", true, "1+2", "+3"}, {"10", false, "", ""},
      {"", false, "", ""},
  };
  for (const auto& c : cases) {
    testing::clearLog();
    const auto pair = Location::getPairFromLiteral(c.literal);
    ASSERT_EQ(pair.has_value(), c.accepted) << c.literal;
    if (c.accepted) {
      EXPECT_EQ(pair->first, c.first);
      EXPECT_EQ(pair->second, c.second);
    } else {
      EXPECT_TRUE(hasRecord(readLog(), "WARN", std::string("Unable to find delimiter from input-string=") + c.literal));
    }
  }
}

struct DefaultCase {
  const char* stereotype;
  const char* line;        // the default line, or null for none
  const char* stored;      // the default that the instrument holds, or null
  const char* invalidTag;  // Dimension or Location for the second WARN record
};

TEST_F(KindsTest, SplitLiteralDefaultsAreStoredWholeOrRefusedWithTwoWarnings) {
  // A missing default takes the kind's own one, such as "1.0x1.0" or "+0+0". A default that is
  // given but cannot be split is not replaced by it: the instrument then holds none. An accepted
  // literal is kept as written, so "640x480" does not become "640.0x480.0".
  const DefaultCase cases[] = {
      {"Dimension", "default=640x480", "640x480", nullptr},
      {"Dimension", nullptr, "1.0x1.0", nullptr},
      {"Dimension", "default=640X480", nullptr, "Dimension"},
      {"Dimension", "default=5x", nullptr, "Dimension"},
      {"Location", "default=10+20", "10+20", nullptr},
      {"Location", nullptr, "+0+0", nullptr},
      {"Location", "default=10", nullptr, "Location"},
      {"Location", "default=", nullptr, "Location"},
      {"Geometry", "default=0x0", "0x0", nullptr},
      {"Geometry", nullptr, "1x1+0+0", nullptr},
  };
  for (const auto& c : cases) {
    testing::clearLog();
    std::vector<std::string> lines = {std::string("stereotype=") + c.stereotype, "name=A.B"};
    if (c.line) lines.emplace_back(c.line);
    const auto map = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(lines));
    ASSERT_TRUE(map);
    std::unique_ptr<Instrument> instrument;
    // A row must name one of these three kinds; with another name the pointer stays null and is
    // dereferenced below.
    if (std::string(c.stereotype) == "Dimension") instrument = std::make_unique<Dimension>(*map);
    if (std::string(c.stereotype) == "Location") instrument = std::make_unique<Location>(*map);
    if (std::string(c.stereotype) == "Geometry") instrument = std::make_unique<Geometry>(*map);
    const std::string label = std::string(c.stereotype) + " " + (c.line ? c.line : "-");
    EXPECT_EQ(instrument->getAttributeStringValue("default"), c.stored ? std::optional<std::string>(c.stored) : std::nullopt)
        << label;
    const std::string log = readLog();
    if (!c.invalidTag) {
      EXPECT_EQ(log, "") << label;
      continue;
    }
    // "default=" has 8 characters, so "default=5x" leaves "5x". This needs a row with a line,
    // which holds for each row that has an invalidTag.
    const std::string literal = std::string(c.line).substr(8);
    const std::size_t first = log.find("WARN [main] Unable to find delimiter from input-string=" + literal + "\n");
    const std::size_t second =
        log.find(std::string("WARN [main] Default Attribute, Invalid ") + c.invalidTag + " Literal :" + literal + "\n");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_NE(second, std::string::npos) << log;
    // The splitter warns before the constructor reports the unusable default, so the order of the
    // two records is fixed.
    EXPECT_LT(first, second);
    EXPECT_EQ(countRecords(log, "WARN"), 2);
  }
}

TEST_F(KindsTest, FloatsPrintWithTwoDecimalsAndAPointWhateverTheLocale) {
  // Rounding works on the exact float, not on the decimal text: 2.675f is slightly below 2.675 and
  // gives 2.67, 99.995f is slightly above and gives 100.00. A true tie such as 0.125 goes up to
  // 0.13. The sign survives even when the digits round to zero, so -0.004 prints as "-0.00".
  const std::pair<float, const char*> cases[] = {
      {150.0f, "150.00"},     {100.0f, "100.00"}, {-1.0f, "-1.00"},   {0.0f, "0.00"},     {-0.0f, "-0.00"},
      {0.125f, "0.13"},       {2.675f, "2.67"},   {0.005f, "0.00"}, {0.5f, "0.50"},   {0.001f, "0.00"},   {9.999f, "10.00"},
      {1e10f, "10000000000.00"}, {-0.004f, "-0.00"}, {99.995f, "100.00"}, {1.5e-7f, "0.00"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Gauge::formatTwoDecimals(value), text) << value;
}

// The WARN text keeps its "." when the process runs in a decimal-comma locale.
TEST_F(KindsTest, GaugeWarningKeepsThePointInADecimalCommaLocale) {
  // setlocale returns null when the system lacks the locale, and then there is nothing to test.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  // The locale belongs to the whole process. The destructor puts "C" back also when an assertion
  // leaves the test early, so later tests do not print with a comma.
  struct RestoreLocale {
    ~RestoreLocale() { std::setlocale(LC_ALL, "C"); }
  } restore;
  // Makes sure the comma is really in force; otherwise the checks below would pass without proving
  // anything.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  const auto map = validatedOf({"stereotype=Gauge", "name=A.B", "minimum=0.5", "maximum=100", "scale=1", "default=50"});
  ASSERT_TRUE(map);
  Gauge gauge(*map);
  EXPECT_TRUE(gauge.setValue(std::make_shared<FloatValue>(150.25f)));
  EXPECT_TRUE(hasRecord(readLog(), "WARN",
                        "A.B 'value' Attribute with values '150.25' was out of range, value is set to '100.00'"))
      << readLog();
  // Drops the first warning, so the next check can match only the record for the lower bound.
  testing::clearLog();
  EXPECT_TRUE(gauge.setValue(std::make_shared<FloatValue>(0.0f)));
  EXPECT_TRUE(hasRecord(readLog(), "WARN",
                        "A.B 'value' Attribute with values '0.00' was out of range, value is set to '0.50'"))
      << readLog();
}

// One value to set, what the gauge should hold afterwards and the warning that goes with the
// change.
struct ClampCase {
  float asked;
  float stored;
  const char* warning;  // the text after "A.B 'value' ", or null for none
};

TEST_F(KindsTest, GaugeClampsANewValueIntoItsRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Both bounds belong to the range, so 0 and 100 are stored without a warning. The warning shows
  // the value asked for and then the value stored, both with two decimals.
  const ClampCase cases[] = {
      {0.0f, 0.0f, nullptr},
      {100.0f, 100.0f, nullptr},
      {42.5f, 42.5f, nullptr},
      {150.0f, 100.0f, "Attribute with values '150.00' was out of range, value is set to '100.00'"},
      {-1.0f, 0.0f, "Attribute with values '-1.00' was out of range, value is set to '0.00'"},
      {inf, 100.0f, "Attribute with values 'Infinity' was out of range, value is set to '100.00'"},
      {-inf, 0.0f, "Attribute with values '-Infinity' was out of range, value is set to '0.00'"},
      // A NaN has no place in the range; the lower bound is stored instead.
      {nan, 0.0f, "Attribute with values 'NaN' was out of range, value is set to '0.00'"},
  };
  const auto map = validatedOf({"stereotype=Gauge", "name=A.B", "minimum=0", "maximum=100", "scale=1", "default=50"});
  ASSERT_TRUE(map);
  for (const auto& c : cases) {
    // A new gauge for each case keeps one stored value from hiding a failure in the next. It is
    // built before the log is cleared, so only records from setValue onwards are counted.
    Gauge gauge(*map);
    testing::clearLog();
    // Clamping is not a refusal: setValue returns true even when it stores another value than the
    // one asked for.
    EXPECT_TRUE(gauge.setValue(std::make_shared<FloatValue>(c.asked)));
    EXPECT_EQ(gauge.getAttributeFloatValue("value", std::nullopt), c.stored) << c.asked;
    const std::string log = readLog();
    if (c.warning) {
      EXPECT_EQ(countRecords(log, "WARN"), 1) << log;
      EXPECT_TRUE(hasRecord(log, "WARN", std::string("A.B 'value' ") + c.warning)) << log;
    } else {
      EXPECT_EQ(log, "") << c.asked;
    }
    // The range test must agree with the clamping: a value is out of range exactly when a warning
    // is expected, which includes NaN and both infinities.
    EXPECT_EQ(gauge.isValueInRange(c.asked), c.warning == nullptr);
  }
}

TEST_F(KindsTest, GaugeRangeFallsBackToOneToTenAndReadsAnyValueAsFloat) {
  // Without bounds (a hand-made map): 1.0 to 10.0.
  const auto map = testing::convertedOf({"stereotype=Gauge", "name=A.B"});
  Gauge gauge(*map);
  EXPECT_EQ(gauge.normalizeValueWithInRange(0.5f), 1.0f);
  EXPECT_EQ(gauge.normalizeValueWithInRange(11.0f), 10.0f);
  // NaN is neither below nor above a bound, so it needs its own rule; it ends at the lower bound,
  // here 1.0.
  EXPECT_EQ(gauge.normalizeValueWithInRange(std::nanf("")), 1.0f);
  // Gauge takes value types that Decimal and Number would refuse and stores them as floats: 7
  // becomes 7.0, and true becomes 1.0, which is just inside the range.
  EXPECT_TRUE(gauge.setValue(std::make_shared<IntegerValue>(7)));
  EXPECT_EQ(gauge.getValue()->toString(), "value=7.0");
  EXPECT_TRUE(gauge.setValue(std::make_shared<BooleanValue>(true)));
  EXPECT_EQ(gauge.getValue()->toString(), "value=1.0");
  testing::clearLog();
  EXPECT_TRUE(gauge.setValue(std::make_shared<StringValue>("8")));  // a text reads as 0.0
  // 0.0 lies below the lower bound of 1.0, so the value is clamped and one warning is written.
  EXPECT_EQ(gauge.getValue()->toString(), "value=1.0");
  EXPECT_EQ(countRecords(readLog(), "WARN"), 1);

  // The map's own value is kept unclamped until setValue.
  const auto over = validatedOf({"stereotype=Gauge", "name=A.B", "minimum=0", "maximum=10", "scale=1", "value=50"});
  EXPECT_EQ(Gauge(*over).getValue()->toString(), "value=50.0");
}

}  // namespace
}  // namespace prefly
