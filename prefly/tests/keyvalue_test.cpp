/*
 * Checks how text becomes key/value pairs at three levels: one item, the lines of a file and a
 * comma-separated list. buildForLine splits a single item without changing either side, and
 * processKeyValuePairs adds trimming and skipping around it, with different rules for lines and
 * for lists. Items that cannot be split yield no pair and leave a log record, so the tests check
 * the result and the log together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogFile.h"
#include "commons/Logger.h"
#include "utils/KeyValuePair.h"
#include "utils/KeyValuePairUtils.h"
#include "utils/Pair.h"

namespace prefly {
namespace {

class KeyValueTest : public testing::LogFixture {};

struct SplitCase {
  const char* item;
  const char* key;
  const char* value;
};

TEST_F(KeyValueTest, SplitsAtTheFirstEqualsSignAndKeepsBothSidesAsTheyStand) {
  const SplitCase cases[] = {
      {"a=b=c", "a", "b=c"},
      {"=x", "", "x"},
      {"k=", "k", ""},
      {"=", "", ""},
      {" name = Desktop.Mouse ", " name ", " Desktop.Mouse "},
      {"url=http://x//y", "url", "http://x//y"},
  };
  // Since serialize must give back the exact item, nothing may be trimmed or lost in the split:
  // "a=b=c" becomes "a" and "b=c", and joining them restores "a=b=c".
  for (const auto& c : cases) {
    const auto pair = KeyValuePair::buildForLine(c.item);
    ASSERT_TRUE(pair) << c.item;
    EXPECT_EQ(pair->key(), c.key) << c.item;
    EXPECT_EQ(pair->value(), c.value) << c.item;
    EXPECT_EQ(pair->serialize(), c.item);
  }
  EXPECT_EQ(testing::readLog(), "");
}

TEST_F(KeyValueTest, ItemWithoutEqualsSignIsOneErrorRecord) {
  EXPECT_FALSE(KeyValuePair::buildForLine("noequals"));
  const std::string log = testing::readLog();
  EXPECT_EQ(testing::countRecords(log, "ERROR"), 1);
  // The record text ends with a space before its line end, and the search includes both.
  EXPECT_NE(log.find("ERROR [main] ->com.velmosoft.prefly.utils.KeyValuePair.buildForLine(): "
                     "Failed parsing the line 'noequals'. Format is invalid. \n"),
            std::string::npos)
      << log;
}

TEST_F(KeyValueTest, TextFormsEqualityAndHash) {
  const auto pair = KeyValuePair::buildForLine("k=v");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->toString(), "Pair{key='k', value='v'}");
  const auto same = KeyValuePair::buildForLine("k=v");
  const auto otherValue = KeyValuePair::buildForLine("k=w");
  const auto swapped = KeyValuePair::buildForLine("v=k");
  EXPECT_EQ(*pair, *same);
  EXPECT_EQ(pair->hashCode(), same->hashCode());
  EXPECT_FALSE(*pair == *otherValue);
  // Swapping key and value gives a different pair, so equality compares the sides in order.
  EXPECT_FALSE(*pair == *swapped);
  // 31 * (31 + 107) + 118, with 'k' = 107 and 'v' = 118.
  EXPECT_EQ(pair->hashCode(), 31 * (31 + 107) + 118);
  const auto empty = KeyValuePair::buildForLine("=");
  // Both sides are empty and add 0: 31 * (31 + 0) + 0 = 961.
  EXPECT_EQ(empty->hashCode(), 31 * 31);

  EXPECT_EQ(Pair("12", "34").toString(), "Pair{first=12, second=34}");
  EXPECT_EQ(Pair(std::nullopt, "b").toString(), "Pair{first=null, second=b}");
}

TEST_F(KeyValueTest, FileLinesAreTrimmedSlashCollapsedAndBadLinesSkipped) {
  // Trimming works on the whole line and removes control characters too, so "name " keeps its
  // space before the "=". Each "//" becomes "/" in a single pass: "///" gives "//" and "////"
  // gives "//". A "#" has no special meaning, and repeated keys are all kept in order.
  const std::vector<std::string> lines = {
      "  name = Desktop.Mouse  ",
      "",
      " \t\r\x01",
      "execPath=/usr//local///bin",
      "four=////",
      "# comment without equals",
      "#key=kept",
      "//x=1",
      "dup=1",
      "dup=2",
  };
  const auto pairs = KeyValuePairUtils::processKeyValuePairs(lines);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"name ", " Desktop.Mouse"}, {"execPath", "/usr/local//bin"}, {"four", "//"}, {"#key", "kept"},
      {"/x", "1"},                 {"dup", "1"},                    {"dup", "2"},
  };
  ASSERT_EQ(pairs.size(), expected.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].key(), expected[i].first) << i;
    EXPECT_EQ(pairs[i].value(), expected[i].second) << i;
  }
  const std::string log = testing::readLog();
  // The two blank lines are skipped silently; only the line without "=" is an error.
  EXPECT_EQ(testing::countRecords(log, "ERROR"), 1) << log;
  EXPECT_NE(log.find("'# comment without equals'"), std::string::npos) << log;
}

TEST_F(KeyValueTest, CommaListSkipsEmptyItemsAndKeepsItemsUntouched) {
  struct CommaCase {
    const char* text;
    std::vector<std::string> serialized;
    int errors;
  };
  // Only the outer ends of the whole text are trimmed, so " r " keeps its spaces inside the list.
  // Unlike file lines, "//" is left as it is.
  const CommaCase cases[] = {
      {"a=1,,b=2,", {"a=1", "b=2"}, 0},
      {",a=1", {"a=1"}, 0},
      {"x", {}, 1},
      {"", {}, 0},
      {"  \t ", {}, 0},
      {"p=//a,q= r ,bad,s=", {"p=//a", "q= r ", "s="}, 1},
      {" \ta=1\t ", {"a=1"}, 0},
  };
  for (const auto& c : cases) {
    testing::clearLog();
    // The string_view picks the overload for comma lists instead of the one for file lines.
    const auto pairs = KeyValuePairUtils::processKeyValuePairs(std::string_view(c.text));
    std::vector<std::string> serialized;
    for (const auto& pair : pairs) serialized.push_back(pair.serialize());
    EXPECT_EQ(serialized, c.serialized) << c.text;
    EXPECT_EQ(testing::countRecords(testing::readLog(), "ERROR"), c.errors) << c.text;
  }
}

TEST_F(KeyValueTest, ExtractorsSplitOneItemOrWarn) {
  EXPECT_EQ(KeyValuePairUtils::extractKey("Desktop.Mouse.Acceleration=5"), "Desktop.Mouse.Acceleration");
  EXPECT_EQ(KeyValuePairUtils::extractValue("Desktop.Mouse.Acceleration=5"), "5");
  EXPECT_EQ(KeyValuePairUtils::extractValue("a=b=c"), "b=c");
  // The result is a present but empty text, which differs from the absent result for an item
  // without "=".
  EXPECT_EQ(KeyValuePairUtils::extractKey("=v"), "");
  EXPECT_EQ(KeyValuePairUtils::extractValue("k="), "");
  EXPECT_EQ(testing::readLog(), "");

  // Each extractor logs its own record, as WARN and not as the ERROR of buildForLine, hence two
  // records for two calls.
  EXPECT_FALSE(KeyValuePairUtils::extractKey("Desktop.Mouse.Acceleration"));
  EXPECT_FALSE(KeyValuePairUtils::extractValue("Desktop.Mouse.Acceleration"));
  const std::string log = testing::readLog();
  EXPECT_EQ(testing::countRecords(log, "WARN"), 2) << log;
  EXPECT_NE(log.find("WARN [main] Bad key/value format.\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace prefly
