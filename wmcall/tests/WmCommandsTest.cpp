/*
 * Checks the word table from outside: the accepted words, close misspellings that must fail, and
 * the column layout of the help text. The help is read back line by line and each listed word is
 * fed to isSupportedCommand(), which ties the two functions together.
 */
#include "WmCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(WmCommands, AcceptsEveryWordOfTheProtocol) {
  const std::vector<std::string> words = {
      "auto_place", "auto_save",    "beep",       "circle_down",  "circle_up",
      "compositor_on", "compositor_off", "debug", "end_session",  "fast_restart",
      "interactive", "minimize_all", "opaque",    "outline",      "pack_icons",
      "quit",       "refresh",      "restart",    "save_configuration", "status",
      "explicit_save", "restore_all"};
  for (const std::string& word : words) EXPECT_TRUE(wmcall::isSupportedCommand(word)) << word;
}

TEST(WmCommands, RejectsNearMisses) {
  // Covers the empty word, wrong case, stray blanks, a letter too few or too many, swapped letters
  // and bare prefixes.
  const std::vector<std::string> words = {"",        "Beep",     "BEEP",        "beep ",
                                          " beep",   "restar",   "restarts",    "restrat",
                                          "quit\n",  "auto",     "compositor",  "-t"};
  for (const std::string& word : words) EXPECT_FALSE(wmcall::isSupportedCommand(word)) << word;
  // The explicit length keeps the zero byte and the x behind it; a comparison that stopped at the
  // zero would wrongly accept "beep".
  EXPECT_FALSE(wmcall::isSupportedCommand(std::string("beep\0x", 6)));
}

TEST(WmCommands, HelpTextListsDescribedWordsInColumns) {
  std::istringstream lines(wmcall::helpText());
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "wmcall supported commands: ");
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    // Seven blanks, the word padded to 19, then the description.
    ASSERT_GE(line.size(), 28u) << line;
    EXPECT_EQ(line.substr(0, 7), "       ") << line;
    EXPECT_NE(line[7], ' ') << line;
    EXPECT_EQ(line.substr(26, 2), "- ") << line;
    // The word runs from column 7 to the next blank: for "beep" that is column 11, giving 4
    // characters.
    const std::string word = line.substr(7, line.find(' ', 7) - 7);
    EXPECT_TRUE(wmcall::isSupportedCommand(word)) << line;
    EXPECT_NE(word, "explicit_save");
    EXPECT_NE(word, "restore_all");
  }
  // The table's 22 words less the two without a description.
  EXPECT_EQ(count, 20);
}

}  // namespace
