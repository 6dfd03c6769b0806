/*
 * Checks how properties text is parsed and how the options file in the home folder presets the
 * program's settings. Constructing a CLIParser is enough to apply the file; parseCommandLine()
 * then applies the arguments over those presets. The results land in two places, the parser's own
 * CLIContext and Logger's static flags, and the flags outlive the parser. The file therefore has
 * to be written, and the flags reset, before a parser is constructed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "LogFile.h"
#include "cli/CLIParser.h"
#include "cli/PropertiesReader.h"
#include "commons/Logger.h"
#include "utils/FileSystemHelper.h"

namespace prefly {
namespace {

using Properties = PropertiesReader::Properties;

struct GrammarCase {
  const char* name;
  std::string text;
  Properties expected;
};

TEST(PropertiesReaderTest, ReadsThePropertiesGrammar) {
  // In the "continuation" row the blank before the backslash stays and the leading blanks of the
  // next line go, giving "one twothree". Two backslashes at a line end are one escaped backslash,
  // so the line stops there. A comment does not continue: after "#d=4\" the next line is read as
  // e=5.
  const GrammarCase cases[] = {
      {"separators", "a=1\nb:2\nc = 3\nd 4\ne\t:\t5\nf\n", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"},
                                                            {"e", "5"}, {"f", ""}}},
      {"line ends", "a=1\rb=2\r\nc=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"leading whitespace and blank lines", "  \t\f a=1\n\n   \n\r\nb=2", {{"a", "1"}, {"b", "2"}}},
      {"comments", "# a=1\n  ! b=2\nc=3 # not a comment\n#d=4\\\ne=5", {{"c", "3 # not a comment"}, {"e", "5"}}},
      {"trailing blanks kept", "a=1  \n", {{"a", "1  "}}},
      {"continuation", "a=one \\\n    two\\\r\n\tthree\nb=x", {{"a", "one twothree"}, {"b", "x"}}},
      {"continuation at CR", "a=1\\\r2", {{"a", "12"}}},
      {"even backslashes do not continue", "a=x\\\\\nb=y", {{"a", "x\\"}, {"b", "y"}}},
      {"continued line may start with #", "a=1\\\n#2", {{"a", "1#2"}}},
      {"backslash at end of file", "a=1\\", {{"a", "1"}}},
      {"escapes", "a=\\t\\n\\r\\f\\q\\\\", {{"a", "\t\n\r\fq\\"}}},
      {"escaped separators in the key", "k\\=e\\:y\\ x=v", {{"k=e:y x", "v"}}},
      {"unicode escape", "a=\\u00e9\\u20AC", {{"a", "\xC3\xA9\xE2\x82\xAC"}}},
      {"latin-1 bytes", "a=\xE9", {{"a", "\xC3\xA9"}}},
      {"second separator is part of the value", "a==b\nc:=d\ne = :f", {{"a", "=b"}, {"c", "=d"}, {"e", ":f"}}},
      {"last occurrence counts", "a=1\na=2", {{"a", "2"}}},
      {"empty key", "=v", {{"", "v"}}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    const auto parsed = PropertiesReader::parse(c.text);
    // Stops the test here on a rejected text, as the next line dereferences the result.
    ASSERT_TRUE(parsed) << c.name;
    EXPECT_EQ(*parsed, c.expected) << c.name;
  }
}

TEST(PropertiesReaderTest, BadUnicodeEscapeRejectsTheWholeText) {
  // The escape is cut short by the end of the text here, by a non-hex character in the next case,
  // and by the separator inside a key in the last. Valid lines before or after it do not rescue
  // the text.
  EXPECT_FALSE(PropertiesReader::parse("a=1\nb=\\u12"));
  EXPECT_FALSE(PropertiesReader::parse("b=\\u12xz\nc=1"));
  EXPECT_FALSE(PropertiesReader::parse("\\u00=1"));
}

TEST(PropertiesReaderTest, LoadFailsQuietlyForMissingFilesAndFolders) {
  const std::string home = *FileSystemHelper::getHome();
  EXPECT_FALSE(PropertiesReader::load(home + "/no-such-file"));
  ::mkdir((home + "/a-folder").c_str(), 0755);
  EXPECT_FALSE(PropertiesReader::load(home + "/a-folder"));
}

// Gives each test silent mode on, debug mode off and an empty log, then removes the options file
// and resets the flags so that neither carries over to later tests.
class OptionsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    testing::clearLog();
  }
  void TearDown() override {
    std::remove(path().c_str());
    reset();
  }
  static void reset() {
    Logger::setSilentMode(true);
    Logger::debugMode = false;
  }
  static std::string path() { return *FileSystemHelper::getHome() + "/.preflyrc"; }
  // The temporary stream closes at the end of the statement, so the content is on file before a
  // parser reads it. Earlier content is replaced.
  static void write(const std::string& content) { std::ofstream(path(), std::ios::binary) << content; }
};

// The first two fields are compared with Logger's static flags, the other four with the parser's
// CLIContext.
struct Settings {
  bool debug, silent, caseSensitive, longFormat, valueOnly, keyValue;
};

TEST_F(OptionsFileTest, KeysPresetTheirSettings) {
  // The first row gives the defaults. Only the value "true" changes a setting, in upper or lower
  // case, but "true " with a trailing blank does not, and keys must match in case.
  // value-only=false thus leaves valueOnly on. In the last row the bad escape rejects the whole
  // file, so the two good lines before it have no effect.
  const std::pair<const char*, Settings> cases[] = {
      {"", {false, true, true, false, true, false}},
      {"silent-mode-off=true", {false, false, true, false, true, false}},
      {"debug-mode-on=TRUE", {true, true, true, false, true, false}},
      {"debug-mode-on:True", {true, true, true, false, true, false}},
      {"debug-mode-on TRUE", {true, true, true, false, true, false}},
      {"debug-mode-on=yes", {false, true, true, false, true, false}},
      {"debug-mode-on=true ", {false, true, true, false, true, false}},
      {"Debug-Mode-On=true", {false, true, true, false, true, false}},
      {"# debug-mode-on=true", {false, true, true, false, true, false}},
      {"no-case=true", {false, true, false, false, true, false}},
      {"no-case=false", {false, true, true, false, true, false}},
      {"value-only=false", {false, true, true, false, true, false}},
      {"expand-detail=true\nkey-value=true", {false, true, true, true, true, true}},
      {"debug-mode-on=tr\\\n   ue", {true, true, true, false, true, false}},
      {"debug-mode-on=true\ndebug-mode-on=false", {false, true, true, false, true, false}},
      {"debug-mode-on=true\nsilent-mode-off=true\nbad=\\u12", {false, true, true, false, true, false}},
  };
  for (const auto& [content, expected] : cases) {
    // Without this, debug mode switched on by one row could still be on in the next.
    reset();
    write(content);
    CLIParser parser({"prefly"});
    const CLIContext& c = parser.getContext();
    EXPECT_EQ(Logger::debugMode, expected.debug) << content;
    EXPECT_EQ(Logger::isSilentMode(), expected.silent) << content;
    EXPECT_EQ(c.isCaseSensitive(), expected.caseSensitive) << content;
    EXPECT_EQ(c.isLongFormat(), expected.longFormat) << content;
    EXPECT_EQ(c.isValueOnly(), expected.valueOnly) << content;
    EXPECT_EQ(c.isKeyValue(), expected.keyValue) << content;
  }
}

TEST_F(OptionsFileTest, NoFileOrAFolderKeepsTheDefaults) {
  CLIParser withoutFile({"prefly"});
  EXPECT_FALSE(Logger::debugMode);
  EXPECT_TRUE(Logger::isSilentMode());
  ::mkdir(path().c_str(), 0755);
  CLIParser withFolder({"prefly"});
  EXPECT_FALSE(Logger::debugMode);
  EXPECT_TRUE(withFolder.getContext().isValueOnly());
  ::rmdir(path().c_str());
  EXPECT_EQ(testing::readLog(), "");
}

TEST_F(OptionsFileTest, CommandLineTakesPrecedence) {
  write("expand-detail=true\nkey-value=true\nno-case=true\n");
  CLIParser parser({"prefly", "-x", "GET", "a.b"});
  ASSERT_TRUE(parser.parseCommandLine());
  const CLIContext& c = parser.getContext();
  // -x wins over both expand-detail and key-value from the file.
  EXPECT_TRUE(c.isValueOnly());
  EXPECT_FALSE(c.isLongFormat());
  EXPECT_FALSE(c.isKeyValue());
  EXPECT_FALSE(c.isCaseSensitive());  // no option turns case sensitivity back on

  write("silent-mode-off=true\n");
  reset();
  CLIParser loud({"prefly", "-D"});
  EXPECT_FALSE(Logger::isSilentMode());
  ASSERT_TRUE(loud.parseCommandLine());
  EXPECT_TRUE(Logger::debugMode);
}

}  // namespace
}  // namespace prefly
