/*
 * Tests how definition lines become an attribute map and how that map is then completed and
 * checked. Lines go through processKeyValuePairs into convert, which types the values or refuses
 * the whole list with a null map, and then through normalizeAttributes, which adds defaults in
 * place and reports whether the map is valid. The log is the second result under test: loops that
 * count records clear it at the start of each pass, since records would otherwise add up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Definitions.h"
#include "attributes/AttributeBuilder.h"
#include "utils/AttributeMapUtils.h"

namespace prefly {
namespace {

using testing::convertedOf;
using testing::countRecords;
using testing::hasError;
using testing::hasRecord;
using testing::readLog;

// The fixture empties the log before each test, so checks for an empty log or an exact count see
// that test's records alone.
class AttributeMapTest : public testing::LogFixture {};

// Places in the form hasError takes: class and operation without the leading package, which the
// helper adds.
const char* const kConvert = "utils.AttributeMapUtils.convert";
const char* const kNormalize = "utils.AttributeMapUtils.normalizeAttributes";
const char* const kMissing = "utils.AttributeMapUtils.isMissingAttribute";

struct TypingCase {
  const char* stereotype;
  const char* line;  // key=value
  const char* key;
  Types type;
  const char* text;  // the value's text after conversion
};

TEST_F(AttributeMapTest, ConvertTypesEveryKnownKeyByTheKeyAndStereotypeTables) {
  // The type of default follows the stereotype: Float for Decimal, Integer for Number, Boolean for
  // Logical. The expected text is that of the typed value, so 7 reads back as 7.0, 01 as 1 and the
  // UUID in lower case. For Logical, yes, 1 and an empty text become false instead of being
  // refused. The key option[x shows that the closing bracket is not needed.
  const TypingCase cases[] = {
      {"Decimal", "default=2.5", "default", Types::Float, "2.5"},
      {"Gauge", "value=7", "value", Types::Float, "7.0"},
      {"Number", "default=3", "default", Types::Integer, "3"},
      {"Choice", "default=01", "default", Types::Integer, "1"},
      {"Logical", "default=TRUE", "default", Types::Boolean, "true"},
      {"Logical", "default=True", "default", Types::Boolean, "true"},
      {"Logical", "default=yes", "default", Types::Boolean, "false"},
      {"Logical", "default=1", "default", Types::Boolean, "false"},
      {"Logical", "default=", "default", Types::Boolean, "false"},
      {"Chars", "default=abc", "default", Types::String, "abc"},
      {"Command", "execPath=/usr/bin", "execPath", Types::String, "/usr/bin"},
      {"Typeface", "font=Sans", "font", Types::String, "Sans"},
      {"Color", "colorSpace=RGB255", "colorSpace", Types::String, "RGB255"},
      {"Application", "default=x", "default", Types::String, "x"},
      {"Chars", "maxLength=12", "maxLength", Types::Integer, "12"},
      {"Decimal", "maxLength=12", "maxLength", Types::Integer, "12"},
      {"Chars", "size=12", "size", Types::Float, "12.0"},
      {"Number", "scale=1", "scale", Types::Float, "1.0"},
      {"Image", "alpha=0.5", "alpha", Types::Float, "0.5"},
      {"Image", "encoding=UTF-8", "encoding", Types::String, "UTF-8"},
      {"Catalog", "type=Chars", "type", Types::String, "Chars"},
      {"Chars", "catalog=Fonts", "catalog", Types::String, "Fonts"},
      {"Chars", "option[7]=Blue", "option[7]", Types::String, "Blue"},
      {"Catalog", "option[x=Blue", "option[x", Types::String, "Blue"},
      {"Chars", "uuid=0F8FAD5B-D9CB-469F-A165-70867728950E", "uuid", Types::UUID,
       "0f8fad5b-d9cb-469f-a165-70867728950e"},
      {"Chars", "version=2.3", "version", Types::String, "2.3"},
  };
  for (const auto& c : cases) {
    const auto map = convertedOf({std::string("stereotype=") + c.stereotype, "name=A.B", c.line});
    // Fatal checks, because the lines below read through the map and at() would throw on a missing
    // key.
    ASSERT_TRUE(map) << c.line << readLog();
    ASSERT_EQ(map->count(c.key), 1u) << c.line;
    const auto& attribute = map->at(c.key);
    EXPECT_EQ(attribute->getName(), c.key);
    EXPECT_EQ(attribute->getType(), c.type) << c.stereotype << " " << c.line;
    EXPECT_EQ(attribute->getValueAsString(), c.text) << c.stereotype << " " << c.line;
  }
  // Nothing clears the log inside the loop, so this one check covers the conversions of every row.
  EXPECT_EQ(readLog(), "");
}

TEST_F(AttributeMapTest, ConvertKeepsIdentityTextsAndTheLastOfEqualKeys) {
  const auto map = convertedOf({"stereotype=Decimal", "name=Desktop.Mouse.Acceleration", "default=2.5", "default=3"});
  ASSERT_TRUE(map);
  // Four lines make three entries, because the second default takes the place of the first; its 3
  // is read as Float and printed as 3.0.
  EXPECT_EQ(map->size(), 3u);
  EXPECT_EQ(map->at("stereotype")->getValueAsString(), "Decimal");
  EXPECT_EQ(map->at("name")->getValueAsString(), "Desktop.Mouse.Acceleration");
  EXPECT_EQ(map->at("default")->getValueAsString(), "3.0");

  // The scan goes past a second "name" until it meets the stereotype.
  const auto named = convertedOf({"name=A.B", "name=A.B", "stereotype=Number", "default=3"});
  ASSERT_TRUE(named);
  // Integer shows that default was typed by the Number line, which stands after both names.
  EXPECT_EQ(named->at("default")->getType(), Types::Integer);
}

TEST_F(AttributeMapTest, KeysAreTypedByTheStereotypeTheMapFinallyHolds) {
  // Typed by the earlier Chars, "abc" would reach a Number instrument as text.
  EXPECT_FALSE(convertedOf({"stereotype=Chars", "name=A.B", "stereotype=Number", "default=abc"}));
  EXPECT_EQ(countRecords(readLog(), "ERROR"), 1);

  // The other way round: Number would refuse abc, so a map with a String default shows that the
  // last stereotype line decides.
  const auto map = convertedOf({"stereotype=Number", "name=A.B", "stereotype=Chars", "default=abc"});
  ASSERT_TRUE(map);
  EXPECT_EQ(map->at("stereotype")->getValueAsString(), "Chars");
  EXPECT_EQ(map->at("default")->getType(), Types::String);
}

struct RefusalCase {
  std::vector<std::string> lines;
  const char* message;  // the one ERROR record's message; null: any wording
};

TEST_F(AttributeMapTest, ConvertRefusesWithOneErrorRecordAndNoMap) {
  // The table below keeps pointers from c_str(), so this string must outlive it and stay
  // unchanged.
  const std::string missing = "Invalid List<KeyValuePair>, missing stereotype and/or name attributes.";
  // Two lines of one identity key do not stand in for the other, and "name " with a blank or Name
  // with a capital is a different key. Expected texts are compared up to the line end, so the
  // unclosed quote after the key and the blank after the bracket belong to them. Colour names no
  // constant and is treated as Undefined, which is refused here because of its default line. The
  // rows with null hold values that do not parse for their type.
  const RefusalCase cases[] = {
      {{}, missing.c_str()},
      {{"stereotype=Chars"}, missing.c_str()},
      {{"name=A.B"}, missing.c_str()},
      {{"stereotype=Chars", "stereotype=Number"}, missing.c_str()},
      {{"name=A.B", "name=C.D"}, missing.c_str()},
      {{"stereotype=Chars", "name =A.B"}, missing.c_str()},
      {{"stereotype=Chars", "Name=A.B"}, missing.c_str()},
      {{"stereotype=Chars", "name=A.B", "default =5"}, "Failed to recognize the attribute 'default "},
      {{"stereotype=Chars", "name=A.B", "Default=5"}, "Failed to recognize the attribute 'Default"},
      {{"stereotype=Chars", "name=A.B", "options=5"}, "Failed to recognize the attribute 'options"},
      {{"stereotype=Chars", "name=A.B", "Option[1]=5"}, "Failed to recognize the attribute 'Option[1]"},
      {{"stereotype=Image", "name=A.B", "default=5"}, "Unsupported Stereotype 'Image' with attribute [default] "},
      {{"stereotype=Catalog", "name=A.B", "value=5"}, "Unsupported Stereotype 'Catalog' with attribute [value] "},
      {{"stereotype=Colour", "name=A.B", "default=5"}, "Unsupported Stereotype 'Undefined' with attribute [default] "},
      {{"stereotype=Number", "name=A.B", "default=5.5"}, nullptr},
      {{"stereotype=Choice", "name=A.B", "default="}, nullptr},
      {{"stereotype=Decimal", "name=A.B", "default=abc"}, nullptr},
      {{"stereotype=Chars", "name=A.B", "maxLength=1e3"}, nullptr},
      {{"stereotype=Chars", "name=A.B", "size=twelve"}, nullptr},
      {{"stereotype=Chars", "name=A.B", "uuid=1-2-3-4"}, nullptr},
  };
  for (const auto& c : cases) {
    testing::clearLog();
    const auto map = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(c.lines));
    EXPECT_FALSE(map) << ::testing::PrintToString(c.lines);
    const std::string log = readLog();
    // The count also applies to rows without an expected text, so those must leave exactly one
    // ERROR as well.
    EXPECT_EQ(countRecords(log, "ERROR"), 1) << log;
    if (c.message) {
      EXPECT_TRUE(hasError(log, kConvert, c.message)) << log;
    }
  }
}

TEST_F(AttributeMapTest, ConvertRefusesALineBreakInAKeyOrValue) {
  // Only the comma list of the command line can carry one; a file's lines cannot.
  for (const char* item : {"default=a\nb", "default=a\rb", "name\n=x"}) {
    testing::clearLog();
    // This overload takes one text and splits it at the commas; the items hold none, so three
    // pairs come out.
    const auto pairs = KeyValuePairUtils::processKeyValuePairs(std::string("stereotype=Chars,name=A.B,") + item);
    // Shows that the line break stayed inside its pair, so the refusal below is convert's and not
    // an effect of the splitting.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_FALSE(AttributeMapUtils::convert(pairs)) << item;
    EXPECT_EQ(countRecords(readLog(), "ERROR"), 1) << item;
  }
}

struct DefaultsCase {
  const char* stereotype;
  std::vector<std::string> extra;
  std::vector<std::pair<std::string, std::string>> added;  // key, value text
};

TEST_F(AttributeMapTest, NormalizeAddsUuidAndTheStereotypesDefaults) {
  // Chars gets the text null as its default, not an absent value, and keeps an encoding it was
  // given. The 5.0 for Gauge is not the middle of the range, which would be 5.5 for 1 to 10.
  // Choice, Gauge and Catalog carry extra lines because they would fail without them.
  const DefaultsCase cases[] = {
      {"Chars", {}, {{"default", "null"}, {"encoding", "UTF-8"}}},
      {"Chars", {"encoding=latin1"}, {{"default", "null"}, {"encoding", "latin1"}}},
      {"Number", {}, {{"default", "0"}}},
      {"Decimal", {}, {{"default", "0.0"}}},
      {"Logical", {}, {{"default", "false"}}},
      {"Choice", {"type=Chars"}, {{"default", "0"}}},
      {"Gauge", {"minimum=1", "maximum=10", "scale=1"}, {{"default", "5.0"}}},
      {"Image", {}, {}},
      {"Application", {}, {}},
      {"Catalog", {"type=Chars"}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = {std::string("stereotype=") + c.stereotype, "name=A.B"};
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    auto map = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(lines));
    ASSERT_TRUE(map) << c.stereotype;
    const std::size_t before = map->size();
    EXPECT_TRUE(AttributeMapUtils::normalizeAttributes(*map)) << c.stereotype << readLog();
    ASSERT_EQ(map->count("uuid"), 1u);
    EXPECT_EQ(map->at("uuid")->getType(), Types::UUID);
    for (const auto& [key, text] : c.added) {
      ASSERT_EQ(map->count(key), 1u) << c.stereotype << " " << key;
      EXPECT_EQ(map->at(key)->getValueAsString(), text) << c.stereotype << " " << key;
    }
    // Starts at one for the uuid, then counts the expected entries that were not already given.
    // Chars with encoding=latin1 holds three keys before and gains uuid and default, so five are
    // expected.
    std::size_t newKeys = 1;
    for (const auto& [key, text] : c.added)
      if (std::find(c.extra.begin(), c.extra.end(), key + "=" + text) == c.extra.end()) ++newKeys;
    EXPECT_EQ(map->size(), before + newKeys) << c.stereotype;

    // A second run adds nothing and logs nothing.
    testing::clearLog();
    // The copy shares the attribute pointers, which are equal only for the same object, so an
    // entry rebuilt with an equal value would fail the comparison too.
    const AttributeMap first = *map;
    EXPECT_TRUE(AttributeMapUtils::normalizeAttributes(*map));
    EXPECT_EQ(*map, first) << c.stereotype;
    EXPECT_EQ(readLog(), "") << c.stereotype;
  }
}

struct MandatoryCase {
  std::vector<std::string> lines;
  const char* missing;  // the one key reported
};

TEST_F(AttributeMapTest, NormalizeReportsTheFirstMissingMandatoryKey) {
  // Rows of one stereotype add a key at a time to show the order of the tests: default, then font,
  // then size for Typeface. Choice lacks a default as well, yet only type is reported, because its
  // default is filled in.
  const MandatoryCase cases[] = {
      {{"stereotype=Choice", "name=A.B"}, "type"},
      {{"stereotype=Catalog", "name=A.B"}, "type"},
      {{"stereotype=Dimension", "name=A.B"}, "default"},
      {{"stereotype=Location", "name=A.B"}, "default"},
      {{"stereotype=Geometry", "name=A.B"}, "default"},
      {{"stereotype=Command", "name=A.B", "default=x"}, "execName"},
      {{"stereotype=Command", "name=A.B", "default=x", "execName=xterm"}, "execPath"},
      {{"stereotype=Color", "name=A.B"}, "default"},
      {{"stereotype=Color", "name=A.B", "default=red"}, "colorSpace"},
      {{"stereotype=Typeface", "name=A.B"}, "default"},
      {{"stereotype=Typeface", "name=A.B", "default=Sans"}, "font"},
      {{"stereotype=Typeface", "name=A.B", "default=Sans", "font=Sans"}, "size"},
  };
  for (const auto& c : cases) {
    testing::clearLog();
    auto map = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(c.lines));
    ASSERT_TRUE(map);
    EXPECT_FALSE(AttributeMapUtils::normalizeAttributes(*map)) << c.missing;
    const std::string log = readLog();
    // The search stops at the first gap, so Typeface without its keys reports default and says
    // nothing of font and size.
    EXPECT_EQ(countRecords(log, "ERROR"), 1) << log;
    EXPECT_TRUE(hasError(log, kMissing,
                         std::string("Missing mandatory attribute | Validation Rule: Missing '") + c.missing +
                             "' attribute."))
        << log;
  }
}

TEST_F(AttributeMapTest, NormalizeKeepsWhatItAddedBeforeAFailure) {
  auto choice = convertedOf({"stereotype=Choice", "name=A.B"});
  ASSERT_TRUE(choice);
  EXPECT_FALSE(AttributeMapUtils::normalizeAttributes(*choice));
  // The default was added before the missing type was found and is not taken back, so after a
  // false result the map may be partly filled.
  EXPECT_EQ(choice->at("default")->getValueAsString(), "0");

  // Without a name: a uuid is drawn (DEBUG in debug mode), then the mandatory record.
  Logger::debugMode = true;
  testing::clearLog();
  // Built by hand, since convert would refuse a list without a name.
  AttributeMap unnamed = {{"stereotype", AttributeBuilder::buildString("stereotype", "Chars")}};
  EXPECT_FALSE(AttributeMapUtils::normalizeAttributes(unnamed));
  EXPECT_EQ(unnamed.count("uuid"), 1u);
  const std::string log = readLog();
  EXPECT_TRUE(hasRecord(log, "DEBUG", "Validation Rule: Missing 'uuid' attribute.")) << log;
  EXPECT_TRUE(hasError(log, kMissing, "Missing mandatory attribute | Validation Rule: Missing 'name' attribute."))
      << log;
  // Compares positions in the log: the uuid record must come before the mandatory one.
  EXPECT_LT(log.find("DEBUG"), log.find("ERROR"));
}

TEST_F(AttributeMapTest, NormalizeRefusesAMissingOrUndefinedStereotype) {
  AttributeMap none = {{"name", AttributeBuilder::buildString("name", "A.B")}};
  EXPECT_FALSE(AttributeMapUtils::normalizeAttributes(none));
  EXPECT_TRUE(hasError(readLog(), kNormalize, "Missing stereotype, operation failed.")) << readLog();

  testing::clearLog();
  // An unknown stereotype name passes convert when no other key has to be typed by it; normalizing
  // is the step that refuses it.
  auto colour = convertedOf({"stereotype=Colour", "name=A.B"});
  ASSERT_TRUE(colour);
  EXPECT_FALSE(AttributeMapUtils::normalizeAttributes(*colour));
  EXPECT_TRUE(hasError(readLog(), kNormalize, "Undefined stereotype (Colour), operation failed.")) << readLog();
  // The stereotype is tested before a uuid is drawn, so the refused map gains none.
  EXPECT_EQ(colour->count("uuid"), 0u);
}

struct GaugeCase {
  std::vector<std::string> bounds;
  bool valid;
  std::vector<std::string> errors;  // ERROR messages, in order
  bool defaultWarned;
};

TEST_F(AttributeMapTest, GaugeNeedsItsThreeKeysAndASoundRange) {
  const std::string range = "Validation Rule Error: Invalid min/max range.";
  const std::string outside = "Validation Rule Error: Default value outside min/max range.";
  // The minimum must lie below the maximum, so 10 to 10 is refused, while a default equal to
  // either bound passes. In the first two rows 5.0 is filled in: it fits 1 to 10 but not 6 to 10.
  // With 11 to 10 the default 10 lies outside too, yet only the range is reported. Missing keys
  // are treated differently, as each of the three gets its own record.
  const GaugeCase cases[] = {
      {{"minimum=1", "maximum=10", "scale=1"}, true, {}, true},
      {{"minimum=6", "maximum=10", "scale=1"}, false, {outside}, true},
      {{"minimum=10", "maximum=10", "scale=1", "default=10"}, false, {range}, false},
      {{"minimum=11", "maximum=10", "scale=1", "default=10"}, false, {range}, false},
      {{"minimum=0", "maximum=10", "scale=1", "default=0"}, true, {}, false},
      {{"minimum=0", "maximum=10", "scale=1", "default=10"}, true, {}, false},
      {{"minimum=0", "maximum=10", "scale=1", "default=10.5"}, false, {outside}, false},
      {{"minimum=-Infinity", "maximum=Infinity", "scale=1", "default=1e30"}, true, {}, false},
      // A NaN bound or default can never hold a value: refused.
      {{"minimum=NaN", "maximum=10", "scale=1", "default=5"}, false, {range}, false},
      {{"minimum=0", "maximum=NaN", "scale=1", "default=5"}, false, {range}, false},
      {{"minimum=0", "maximum=10", "scale=1", "default=NaN"}, false, {outside}, false},
      {{"maximum=10"},
       false,
       {"Validation Rule: Missing 'minimum' attribute.", "Validation Rule: Missing 'scale' attribute."},
       false},
      {{},
       false,
       {"Validation Rule: Missing 'minimum' attribute.", "Validation Rule: Missing 'maximum' attribute.",
        "Validation Rule: Missing 'scale' attribute."},
       false},
  };
  for (const auto& c : cases) {
    testing::clearLog();
    std::vector<std::string> lines = {"stereotype=Gauge", "name=A.B"};
    lines.insert(lines.end(), c.bounds.begin(), c.bounds.end());
    auto map = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(lines));
    ASSERT_TRUE(map);
    const std::string label = ::testing::PrintToString(c.bounds);
    EXPECT_EQ(AttributeMapUtils::normalizeAttributes(*map), c.valid) << label;
    const std::string log = readLog();
    EXPECT_EQ(countRecords(log, "ERROR"), static_cast<int>(c.errors.size())) << label << log;
    // Each search starts where the last message was found, which checks the order of the records.
    std::size_t at = 0;
    for (const auto& message : c.errors) {
      const std::size_t found = log.find("(): " + message + " \n", at);
      EXPECT_NE(found, std::string::npos) << label << message << log;
      // After a miss the old position stays, so the remaining messages are still looked for
      // instead of searching from npos.
      at = found == std::string::npos ? at : found;
    }
    EXPECT_EQ(hasRecord(log, "WARN", "Validation Rule: Missing 'default' attribute."), c.defaultWarned) << label;
    EXPECT_EQ(countRecords(log, "WARN"), c.defaultWarned ? 1 : 0) << label;
    // No default is added when a key is missing; 5.0 stays after a range failure.
    const bool keysPresent = map->count("minimum") && map->count("maximum") && map->count("scale");
    EXPECT_EQ(map->count("default"), keysPresent ? 1u : 0u) << label;
  }
}

TEST_F(AttributeMapTest, PresenceTests) {
  // An empty text still counts as present, because the tests go by the key and not by its value.
  AttributeMap map = {{"a", AttributeBuilder::buildString("a", "")}};
  EXPECT_FALSE(AttributeMapUtils::isMissingAttribute(map, "a", true));
  EXPECT_FALSE(AttributeMapUtils::isMissingAttributes(map, {}));
  EXPECT_FALSE(AttributeMapUtils::isMissingAttributes(map, {"a"}));
  EXPECT_EQ(readLog(), "");

  // With false as the last argument the absence is still returned as true, but leaves no ERROR.
  EXPECT_TRUE(AttributeMapUtils::isMissingAttribute(map, "b", false));
  EXPECT_EQ(readLog(), "");  // DEBUG only, and debug mode is off

  // Both b and c are absent; the search ends at b, so one record names b alone.
  EXPECT_TRUE(AttributeMapUtils::isMissingAttributes(map, {"a", "b", "c"}));
  const std::string log = readLog();
  EXPECT_EQ(countRecords(log, "ERROR"), 1);
  EXPECT_TRUE(hasError(log, kMissing, "Missing mandatory attribute | Validation Rule: Missing 'b' attribute.")) << log;
}

}  // namespace
}  // namespace prefly
