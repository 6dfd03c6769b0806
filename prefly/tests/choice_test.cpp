/*
 * Checks how a Choice builds its option table from an attribute map, how it tests a default and a
 * value against that table, and how the options of a Catalog are merged into it. Most cases turn
 * definition lines into a map with validatedOf, construct the object from it and compare its state
 * with the warnings in the log. The log gathers records from every step of a case, so it is
 * cleared after any setup whose records should not be counted. The last cases give hand-made maps
 * straight to OptionContainer, which does the reading and ordering of the indexes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Definitions.h"
#include "attributes/AttributeBuilder.h"
#include "attributes/values/IntegerValue.h"
#include "instruments/choices/Catalog.h"
#include "instruments/choices/Choice.h"
#include "instruments/choices/OptionContainer.h"

namespace prefly {
namespace {

using testing::countRecords;
using testing::crlf;
using testing::hasRecord;
using testing::readLog;
using testing::validatedOf;

// Holds the whole definition line, so it serves both as input and as expected output. Where only
// the value is wanted, substr(5) cuts off "uuid=".
const std::string kUuid = "uuid=0f8fad5b-d9cb-469f-a165-70867728950e";

class ChoiceTest : public testing::LogFixture {};

// The name A.B is fixed in the text, so a case that expects this warning has to name its choice
// A.B. The key is the attribute being checked, "default" or "value".
std::string outOfRange(const std::string& key, const std::string& index) {
  return "A.B '" + key + "' Attribute for option[" + index + "] was not found within the range of supported option's id";
}

std::string notFound(const std::string& index) {
  return "Choice.getOption(...) failed, index '" + index + "' not found.";
}

// Indexes are compared as text, not as numbers: "10" comes before "2" because '1' is less than
// '2'. The input lists 2, 10, 0, 1, so the expected order cannot come from the input.
TEST_F(ChoiceTest, OptionsAreWrittenInIndexTextOrderAfterTheTypeLine) {
  const auto map = validatedOf({"stereotype=Choice", "name=A.B", kUuid, "type=Chars", "option[2]=Large",
                                "option[10]=Huge", "option[0]=Small", "option[1]=Medium", "default=1", "value=10"});
  ASSERT_TRUE(map);
  Choice choice(*map);
  EXPECT_EQ(choice.serialize(),
            crlf({"version=1.0", kUuid, "stereotype=Choice", "name=A.B", "default=1", "value=10", "type=Chars",
                  "option[0]=Small", "option[1]=Medium", "option[10]=Huge", "option[2]=Large"}));
  EXPECT_EQ(choice.getValue()->toString(), "value=10");
  EXPECT_EQ(choice.getOption("10"), "Huge");
  // An empty log shows that default 1 and value 10 were both found in the table, since a miss
  // would leave warnings.
  EXPECT_EQ(readLog(), "");

  std::vector<std::string> listed;
  for (const auto& option : choice.getOptionAttributes()) listed.push_back(option->toString());
  EXPECT_EQ(listed, (std::vector<std::string>{"option[0]=Small", "option[1]=Medium", "option[10]=Huge",
                                              "option[2]=Large"}));
}

TEST_F(ChoiceTest, IndexesAreTextsSoZeroPaddedIndexesDiffer) {
  const auto map = validatedOf({"stereotype=Choice", "name=A.B", "type=Chars", "option[01]=First", "default=01"});
  ASSERT_TRUE(map);
  testing::clearLog();
  Choice choice(*map);
  // The default 01 was read as the whole number 1, so its index text is 1.
  EXPECT_EQ(choice.getAttributeStringValue("default"), "1");
  // The constructor looks up index 1, but the table holds only the text 01, so a default that
  // looks right in the definition still misses.
  std::string log = readLog();
  EXPECT_TRUE(hasRecord(log, "WARN", notFound("1"))) << log;
  EXPECT_TRUE(hasRecord(log, "WARN", outOfRange("default", "1"))) << log;
  // The failed lookup is logged first and the range warning follows it. The two checks above are
  // needed too, because a missing second record would give npos and still satisfy this comparison.
  EXPECT_LT(log.find(notFound("1")), log.find(outOfRange("default", "1")));

  testing::clearLog();
  EXPECT_EQ(choice.getOption("1"), "");
  // A missing index yields an empty text and one warning, so an empty result alone does not tell a
  // miss from an option with an empty text.
  EXPECT_EQ(countRecords(readLog(), "WARN"), 1);
  EXPECT_EQ(choice.getOption("01"), "First");
  EXPECT_TRUE(choice.isOptionAvailable("01"));
  // The log was not cleared since the last count, so a total of 1 proves that the two successful
  // queries for 01 added nothing.
  EXPECT_EQ(countRecords(readLog(), "WARN"), 1);
}

TEST_F(ChoiceTest, DefaultOutsideTheTableIsKeptAfterTwoWarnings) {
  const auto map = validatedOf({"stereotype=Choice", "name=A.B", "type=Chars", "option[1]=One", "option[2]=Two"});
  ASSERT_TRUE(map);
  testing::clearLog();
  const Choice choice(*map);
  // The definition has no default, so 0 is assumed. The table holds only 1 and 2, yet the 0 stays
  // in place; unlike a value, a default outside the table is reported but not dropped.
  EXPECT_EQ(choice.getAttributeStringValue("default"), "0");
  const std::string log = readLog();
  EXPECT_EQ(countRecords(log, "WARN"), 2) << log;
  EXPECT_TRUE(hasRecord(log, "WARN", notFound("0"))) << log;
  EXPECT_TRUE(hasRecord(log, "WARN", outOfRange("default", "0"))) << log;
}

TEST_F(ChoiceTest, ValueOutsideTheTableIsRefusedAndReported) {
  const auto map =
      validatedOf({"stereotype=Choice", "name=A.B", "type=Chars", "option[0]=a", "option[1]=b", "option[2]=c",
                   "default=0"});
  ASSERT_TRUE(map);
  Choice choice(*map);
  testing::clearLog();
  // The table holds 0 to 2, so 5 is refused and the choice stays without a value, which prints as
  // notPresent=null.
  EXPECT_FALSE(choice.setValue(std::make_shared<IntegerValue>(5)));
  EXPECT_EQ(choice.getValue()->toString(), "notPresent=null");
  std::string log = readLog();
  EXPECT_EQ(countRecords(log, "WARN"), 2) << log;
  EXPECT_TRUE(hasRecord(log, "WARN", outOfRange("value", "5"))) << log;

  testing::clearLog();
  EXPECT_TRUE(choice.setValue(std::make_shared<IntegerValue>(2)));
  EXPECT_EQ(choice.getValue()->toString(), "value=2");
  EXPECT_EQ(readLog(), "");
  // The text overload obeys the same rule, and a refused value leaves the earlier one, here 2,
  // untouched.
  EXPECT_FALSE(choice.setValue("3"));
  EXPECT_EQ(choice.getValue()->toString(), "value=2");

  // A value in the definition that the table lacks is left out the same way.
  const auto stored = validatedOf(
      {"stereotype=Choice", "name=A.B", "type=Chars", "option[0]=a", "default=0", "value=9"});
  EXPECT_EQ(Choice(*stored).getValue()->toString(), "notPresent=null");
}

TEST_F(ChoiceTest, WithoutOptionsEveryIndexIsAccepted) {
  for (const char* type : {"type=Chars", "type=Catalog"}) {
    // With no options there is nothing to check against, so 42, 7 and -1 all pass. The catalog
    // line matters for the Catalog round: without it the constructor would warn about the missing
    // name and the log would not be empty.
    const auto map = validatedOf({"stereotype=Choice", "name=A.B", type, "catalog=Fonts", "default=42", "value=7"});
    ASSERT_TRUE(map);
    testing::clearLog();
    Choice choice(*map);
    EXPECT_EQ(choice.getAttributeStringValue("default"), "42");
    EXPECT_EQ(choice.getValue()->toString(), "value=7");
    EXPECT_TRUE(choice.setValue(std::make_shared<IntegerValue>(-1)));
    EXPECT_EQ(readLog(), "") << type;
  }
}

struct TypeCase {
  const char* typeLine;  // null: no type at all (a hand-made map)
  const char* type;
  // Whether a catalog name must be kept. Every case supplies catalog=Fonts, so the type alone
  // decides.
  bool catalogue;
};

TEST_F(ChoiceTest, OnlyTheExactTypeCatalogMakesACatalogueChoice) {
  // The comparison takes neither another letter case nor a leading blank: "catalog" and " Catalog"
  // are kept as type texts but treated like any other type, and their catalog attribute is
  // ignored.
  const TypeCase cases[] = {
      {"type=Catalog", "Catalog", true},
      {"type=catalog", "catalog", false},
      {"type= Catalog", " Catalog", false},
      {"type=Chars", "Chars", false},
      {nullptr, "Chars", false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = {"stereotype=Choice", "name=A.B", "catalog=Fonts", "default=0"};
    if (c.typeLine) lines.emplace_back(c.typeLine);
    // The map is converted directly, without validatedOf, so in the last case the constructor
    // meets a map that really has no type.
    auto map = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(lines));
    ASSERT_TRUE(map);
    testing::clearLog();
    const Choice choice(*map);
    EXPECT_EQ(choice.getType(), c.type);
    EXPECT_EQ(choice.getCatalogName().has_value(), c.catalogue) << c.type;
    EXPECT_EQ(hasRecord(readLog(), "WARN", "No attribute 'type' while constructing Choice. Defaulting type to Chars."),
              c.typeLine == nullptr);
  }

  const auto unnamed = validatedOf({"stereotype=Choice", "name=A.B", "type=Catalog"});
  testing::clearLog();
  const Choice choice(*unnamed);
  EXPECT_FALSE(choice.getCatalogName());
  EXPECT_TRUE(hasRecord(readLog(), "WARN", "Choice with Catalog type but No attribute 'catalog' while constructing..."));
}

TEST_F(ChoiceTest, CatalogueOptionsAreMergedAndWinForTheSameIndex) {
  const auto choiceMap =
      validatedOf({"stereotype=Choice", "name=A.B", kUuid, "type=Catalog", "catalog=Fonts", "option[1]=Mine"});
  const auto catalogMap =
      validatedOf({"stereotype=Catalog", "name=Fonts", "type=Chars", "option[1]=Theirs", "option[0]=Sans"});
  ASSERT_TRUE(choiceMap && catalogMap);
  Choice choice(*choiceMap);
  testing::clearLog();
  EXPECT_TRUE(choice.loadCatalog(Catalog(*catalogMap)));
  // The warning names both the old and the new text, the only trace of "Mine" once the catalog has
  // replaced it.
  EXPECT_TRUE(hasRecord(readLog(), "WARN", "option[1] already present 'Mine', will be overwritten with : Theirs"))
      << readLog();
  EXPECT_EQ(choice.getOption("1"), "Theirs");
  EXPECT_EQ(choice.getOption("0"), "Sans");
  // Merged options are written as if they were the choice's own, and option[0] takes its sorted
  // place although it was added later.
  EXPECT_EQ(choice.serialize(),
            crlf({"version=1.0", kUuid, "stereotype=Choice", "name=A.B", "default=0", "type=Catalog", "catalog=Fonts",
                  "option[0]=Sans", "option[1]=Theirs"}));
}

TEST_F(ChoiceTest, CatalogTakesTypeNameAndUuidFromItsMap) {
  const auto map = validatedOf({"stereotype=Catalog", "name=Fonts", kUuid, "type=Chars", "version=9", "option[0]=Sans"});
  ASSERT_TRUE(map);
  const Catalog catalog(*map);
  EXPECT_EQ(catalog.getName(), "Fonts");
  EXPECT_EQ(catalog.getAttributeStringValue("uuid"), kUuid.substr(5));
  // The version in the map is not taken over: 9 goes in and 1.0 comes out.
  EXPECT_EQ(catalog.getAttributeStringValue("version"), "1.0");
  EXPECT_EQ(catalog.getAttributeStringValue("type"), "Chars");
  ASSERT_EQ(catalog.getOptionAttributes().size(), 1u);

  testing::clearLog();
  // An empty map still gives a usable catalog, with defaults for name and type and a warning for
  // the missing type.
  const Catalog bare(AttributeMap{});
  EXPECT_EQ(bare.getName(), "Unnamed");
  EXPECT_EQ(bare.getAttributeStringValue("type"), "Chars");
  EXPECT_EQ(bare.getStereotype(), Stereotypes::Catalog);
  EXPECT_TRUE(hasRecord(readLog(), "WARN", "No attribute 'type' while constructing Catalog. Defaulting type to Chars."));
}

struct KeyCase {
  const char* key;
  const char* index;  // null: none
};

TEST_F(ChoiceTest, OptionTableReadsIndexesBetweenTheBrackets) {
  // The index ends at the first closing bracket, so "option[a]b]" gives a and later text is
  // ignored. An empty index is a real index, distinct from having none, which happens when the
  // bracket is never closed.
  const KeyCase cases[] = {
      {"option[12]", "12"}, {"option[2]x", "2"}, {"option[]", ""}, {"option[a]b]", "a"},
      {"option[x", nullptr}, {"option[", nullptr},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OptionContainer::getKeyFromString(c.key),
              c.index ? std::optional<std::string>(c.index) : std::nullopt)
        << c.key;

  AttributeMap map;
  for (const char* key : {"option[1]", "Option[2]", "optionx", "option[]", "option[x", "name"})
    map[key] = AttributeBuilder::buildString(key, std::string("text of ") + key);
  const OptionContainer table(map);
  // Only option[1] and option[] count. Option[2], optionx and name do not begin with "option[" and
  // are passed over silently.
  EXPECT_EQ(table.getCount(), 2u);
  EXPECT_EQ(table.getOption("1"), "text of option[1]");
  EXPECT_EQ(table.getOption(""), "text of option[]");
  EXPECT_FALSE(table.getOption("2"));
  const std::string log = readLog();
  // The single warning is for option[x, which has the prefix but no closing bracket. The failed
  // lookup of 2 just above adds none, unlike Choice::getOption.
  EXPECT_EQ(countRecords(log, "WARN"), 1) << log;
  EXPECT_NE(log.find("option[x"), std::string::npos) << log;
}

TEST_F(ChoiceTest, TwoKeysForOneIndexKeepOneTextAfterAWarning) {
  AttributeMap map = {{"option[2]", AttributeBuilder::buildString("option[2]", "A")},
                      {"option[2]x", AttributeBuilder::buildString("option[2]x", "B")}};
  const OptionContainer table(map);
  EXPECT_EQ(table.getCount(), 1u);
  const auto kept = table.getOption("2");
  ASSERT_TRUE(kept);
  // Both keys read as index 2. Which text survives is left open, so nothing should depend on it.
  EXPECT_TRUE(*kept == "A" || *kept == "B");
  EXPECT_EQ(countRecords(readLog(), "WARN"), 1);
}

TEST_F(ChoiceTest, IndexesSortByUtf16CodeUnits) {
  // U+1F600 (a surrogate pair) sorts below U+FF21 in UTF-16, above it in UTF-8.
  AttributeMap map = {{"option[\xF0\x9F\x98\x80]", AttributeBuilder::buildString("option[\xF0\x9F\x98\x80]", "smile")},
                      {"option[\xEF\xBC\xA1]", AttributeBuilder::buildString("option[\xEF\xBC\xA1]", "wide")},
                      {"option[1]", AttributeBuilder::buildString("option[1]", "one")}};
  // U+1F600 starts with the unit D83D, below FF21, while its first UTF-8 byte F0 is above EF.
  // Comparing the strings byte by byte would therefore put "wide" before "smile".
  const OptionContainer table(map);
  std::vector<std::string> order;
  for (const auto& option : table.getOptionAttributes()) order.push_back(*option->getValueAsString());
  EXPECT_EQ(order, (std::vector<std::string>{"one", "smile", "wide"}));
}

}  // namespace
}  // namespace prefly
