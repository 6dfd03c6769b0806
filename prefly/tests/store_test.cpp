/*
 * Checks the preference store against real files: where a preference and its definition lie, which
 * bytes a write leaves on disk, what a read gives back and which records a failure logs. The
 * fixture derives one hash folder and two paths that its tests share. SetUp empties both folder
 * trees and the log before each test, so a test starts without files and can count records
 * exactly. Some tests write through FileSystemInstrumentHelper, others place bytes directly to try
 * contents its write functions do not produce.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Constants.h"
#include "LogFile.h"
#include "commons/Logger.h"
#include "commons/Text.h"
#include "utils/FileSystemHelper.h"
#include "utils/FileSystemInstrumentHelper.h"
#include "utils/HasherUtility.h"

// These tests write below the real system and home paths; the test program
// runs with a private, empty /opt and home folder.
namespace prefly {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR and LF as they lie on disk. A file that cannot be opened reads as an empty
// string, so a comparison with expected text fails without an exception.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The stream is a temporary that closes at the end of its statement, so the bytes are written out
// before the next call reads the file. Truncation lets one test reuse a path for several contents.
void writeBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Logger::setSilentMode(true);
    Logger::debugMode = false;
    // With an error code passed in, remove_all reports a failure there instead of throwing.
    std::error_code ignored;
    fs::remove_all(Constants::getUserHome(), ignored);
    fs::remove_all("/opt/Velmo", ignored);
    // Cleared last, so the counts in a test leave out whatever was logged before it.
    testing::clearLog();
  }

  // The lower-cased name hashes to -690738629, which is 0xD6D42A3B as an unsigned number; its
  // bytes from lowest to highest name the four folder levels 3b, 2a, d4 and d6.
  const std::string hash = HasherUtility::generateDirectoryHash(text::toLowerEnglish("Desktop.Mouse.Acceleration"));
  const std::string file = "Acceleration.Decimal";
  // Members are initialized in the order of their declaration, so hash and file must stay above
  // the two paths built from them. The hash brings its own leading slash.
  const fs::path userFile = Constants::preferencesFolder() + hash + "/" + file;
  const fs::path definitionFile = std::string(FileSystemInstrumentHelper::instrumentsFolder) + hash + "/" + file;
};

TEST_F(StoreTest, BothFilesLieAtTheHashedLocation) {
  ASSERT_EQ(hash, "/3b/2a/d4/d6");
  const std::string home = FileSystemHelper::getHome().value();
  EXPECT_EQ(userFile.string(), home + "/.velmodesk/prefly/Preferences/3b/2a/d4/d6/Acceleration.Decimal");
  EXPECT_EQ(definitionFile.string(), "/opt/Velmo/share/prefly/Instruments/3b/2a/d4/d6/Acceleration.Decimal");
  // The folder ends in a slash and the hash begins with one; they must come out as a single slash.
  EXPECT_EQ(FileSystemInstrumentHelper::buildPath("/base/", "/3b/2a/d4/d6", "A.Decimal"), "/base/3b/2a/d4/d6/A.Decimal");
}

TEST_F(StoreTest, UserPreferenceFileHoldsValueTextWithoutLineEnd) {
  ASSERT_TRUE(FileSystemInstrumentHelper::writeUserPreference(hash, file, "5.0"));
  EXPECT_EQ(readBytes(userFile), "value=5.0");
  EXPECT_NE(testing::readLog().find("INFO [main] value=5.0\n"), std::string::npos);
  // Reading a definition as pairs collapses "//", but a user value must keep it, or this URL would
  // come back changed.
  ASSERT_TRUE(FileSystemInstrumentHelper::writeUserPreference(hash, file, "http://x.org//a"));
  EXPECT_EQ(readBytes(userFile), "value=http://x.org//a");
  const auto pair = FileSystemInstrumentHelper::loadUserPreference(hash, file);
  ASSERT_TRUE(pair.has_value());
  EXPECT_EQ(pair->key(), "value");
  EXPECT_EQ(pair->value(), "http://x.org//a") << "a stored value reads back unchanged";
}

TEST_F(StoreTest, UserPreferenceIsTheFirstPairOfTheFile) {
  // In turn: blank lines are skipped and the value is trimmed; the first pair wins even if its key
  // is not "value"; a three-byte character survives; a line without "=" is passed over and the
  // next pair is taken.
  const std::tuple<std::string, const char*, const char*> cases[] = {
      {"\n  \n  value=7  \n", "value", "7"},
      {"x=1\nvalue=2", "x", "1"},
      {"value=\xE2\x82\xAC", "value", "\xE2\x82\xAC"},
      {"broken\nvalue=3", "value", "3"},
  };
  for (const auto& [content, key, value] : cases) {
    writeBytes(userFile, content);
    const auto pair = FileSystemInstrumentHelper::loadUserPreference(hash, file);
    ASSERT_TRUE(pair.has_value()) << content;
    EXPECT_EQ(pair->key(), key);
    EXPECT_EQ(pair->value(), value);
  }
  // Later lines do not count, but a bad one is still logged.
  testing::clearLog();
  writeBytes(userFile, "value=3\nrest of the line\nx=1");
  const auto first = FileSystemInstrumentHelper::loadUserPreference(hash, file);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->value(), "3");
  EXPECT_EQ(testing::countRecords(testing::readLog(), "ERROR"), 1) << testing::readLog();
  EXPECT_NE(testing::readLog().find("Failed parsing the line 'rest of the line'. Format is invalid."),
            std::string::npos);

  testing::clearLog();
  writeBytes(userFile, "no pair here");
  // The only line is invalid, so no pair is left to return, although the file itself was readable.
  EXPECT_EQ(FileSystemInstrumentHelper::loadUserPreference(hash, file), std::nullopt);
  EXPECT_NE(testing::readLog().find("Failed parsing the line 'no pair here'. Format is invalid."), std::string::npos);

  testing::clearLog();
  fs::remove(userFile);
  EXPECT_EQ(FileSystemInstrumentHelper::loadUserPreference(hash, file), std::nullopt);
  EXPECT_NE(testing::readLog().find("Failed to load file : " + userFile.string()), std::string::npos);
}

TEST_F(StoreTest, LineBreaksAndPathPiecesAreRefusedBeforeAnythingIsWritten) {
  // A line break inside a value would start a new line in the file: the third value would add an
  // execPath pair of its own.
  for (const char* value : {"a\nb", "a\rb", "5\r\nexecPath=/bin/sh"}) {
    testing::clearLog();
    EXPECT_FALSE(FileSystemInstrumentHelper::writeUserPreference(hash, file, value));
    EXPECT_EQ(testing::countRecords(testing::readLog(), "ERROR"), 1);
  }
  EXPECT_FALSE(fs::exists(userFile));
  EXPECT_FALSE(FileSystemInstrumentHelper::writeInstrument(hash, file, "name=A.B\r\ndefault=x\nexecPath=/bin"));
  EXPECT_FALSE(fs::exists(definitionFile));

  // File names with a slash, a line break or a NUL, the name ".." and an empty name, then hashes
  // that climb out of the folder, use upper-case digits or are empty. The last name needs its
  // explicit length, because a plain literal would end at the NUL.
  const std::pair<std::string, std::string> badParts[] = {
      {hash, "Mouse/Acceleration.Decimal"}, {hash, ".."}, {hash, ""}, {hash, "a\nb"},
      {"/../../../tmp", file},              {"/3B/2A/D4/D6", file}, {"", file},
      {hash, std::string("a\0b", 3)},
  };
  for (const auto& [badHash, badFile] : badParts) {
    testing::clearLog();
    EXPECT_FALSE(FileSystemInstrumentHelper::writeUserPreference(badHash, badFile, "1"));
    EXPECT_FALSE(FileSystemInstrumentHelper::writeInstrument(badHash, badFile, "name=A.B"));
    EXPECT_EQ(FileSystemInstrumentHelper::loadRaw("/opt", badHash, badFile), std::nullopt);
    EXPECT_EQ(FileSystemInstrumentHelper::loadUserPreference(badHash, badFile), std::nullopt);
    const std::string log = testing::readLog();
    // Two writes and two loads, each refused with exactly one record.
    EXPECT_EQ(testing::countRecords(log, "ERROR"), 4) << log;
    EXPECT_EQ(log.find('\0'), std::string::npos);
  }
  // SetUp removed both trees, so their absence shows that the refused calls did not even create a
  // folder.
  EXPECT_FALSE(fs::exists(Constants::getUserHome()));
  EXPECT_FALSE(fs::exists("/opt/Velmo"));

  testing::clearLog();
  // Ten characters, counting the NUL. The record must show it as a backslash and a zero, which
  // keeps the log readable as text.
  const std::string nul("A\0.Decimal", 10);
  EXPECT_EQ(FileSystemInstrumentHelper::loadSchema("/opt", hash, nul), std::nullopt);
  EXPECT_NE(testing::readLog().find("Failed to load the : A\\0.Decimal | "), std::string::npos) << testing::readLog();
}

TEST_F(StoreTest, DefinitionFileIsWrittenAndReadRawOrAsPairs) {
  const std::string definition =
      "version=1.0\r\nuuid=123e4567-e89b-42d3-a456-426614174000\r\nstereotype=Command\r\n"
      "name=Desktop.Mouse.Acceleration\r\ndefault=run\r\nexecPath=/usr//local///bin";
  ASSERT_TRUE(FileSystemInstrumentHelper::writeInstrument(hash, file, definition));
  EXPECT_EQ(readBytes(definitionFile), definition);
  EXPECT_NE(testing::readLog().find("INFO [main] " + definition + "\n"), std::string::npos);

  const auto raw = FileSystemInstrumentHelper::loadRawInstrument(hash, file);
  ASSERT_TRUE(raw.has_value());
  // The file keeps its CR LF line ends, while the raw text is joined again with LF CR. No CR LF
  // pair may remain, and the next line's key follows directly after the CR.
  EXPECT_EQ(raw->find('\r' + std::string("\n")), std::string::npos);
  EXPECT_NE(raw->find("stereotype=Command\n\rname="), std::string::npos) << *raw;
  EXPECT_EQ(FileSystemInstrumentHelper::getDefaultValue(hash, file), "run");

  const auto pairs = FileSystemInstrumentHelper::loadSchema(definitionFile.string());
  ASSERT_TRUE(pairs.has_value());
  ASSERT_EQ(pairs->size(), 6u);
  // Each "//" becomes "/" in one pass from the left, without looking at the result again: the two
  // slashes before "local" become one, the three before "bin" become two.
  EXPECT_EQ(pairs->back().value(), "/usr/local//bin") << "definitions keep the // collapse";
  const auto byParts = FileSystemInstrumentHelper::loadSchema("/opt/Velmo/share/prefly/Instruments", hash, file);
  ASSERT_TRUE(byParts.has_value());
  EXPECT_EQ(byParts->size(), 6u);
}

TEST_F(StoreTest, MissingFilesGiveEmptyResultsAfterTheirRecords) {
  EXPECT_EQ(FileSystemInstrumentHelper::getDefaultValue(hash, file), std::nullopt);
  EXPECT_EQ(testing::countRecords(testing::readLog(), "ERROR"), 1);
  testing::clearLog();
  // Loading by full path answers a missing file with an empty list, so only the record tells it
  // from a file without pairs.
  const auto pairs = FileSystemInstrumentHelper::loadSchema(definitionFile.string());
  ASSERT_TRUE(pairs.has_value()) << "an unreadable file still gives a list";
  EXPECT_TRUE(pairs->empty());
  EXPECT_NE(testing::readLog().find("Failed to load file : " + definitionFile.string()), std::string::npos);

  // The file now exists but has no "default" line, and the result is the same as for the missing
  // file.
  writeBytes(definitionFile, "name=A.B\nversion=1.0");
  EXPECT_EQ(FileSystemInstrumentHelper::getDefaultValue(hash, file), std::nullopt);
}

TEST_F(StoreTest, RawAttributeValueIsTheFirstLineStartingWithTheKey) {
  struct Case {
    const char* raw;
    const char* key;
    std::optional<std::string> value;
  };
  // The key is compared as a prefix of the line, not as a whole key: "name" also matches
  // "nameSpace=x" if that comes first. A leading blank prevents a match. The value is everything
  // after the first "=", blanks included, so "default= 3 =4" gives " 3 =4". A matching line
  // without "=" ends the search, and the later "default=3" is not used.
  const Case cases[] = {
      {"nameSpace=x\n\rname=y", "name", "x"},
      {"name=y\n\rnameSpace=x", "name", "y"},
      {"defaultValue=1", "default", "1"},
      {" default=1\n\rdefault=2", "default", "2"},
      {"a=1\rdefault= 3 =4\n", "default", " 3 =4"},
      {"default\n\rdefault=3", "default", std::nullopt},
      {"version=1.0", "default", std::nullopt},
      {"", "default", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileSystemInstrumentHelper::getAttributeValueFromRawFile(c.raw, c.key), c.value) << c.raw;
  }
  // This record comes from the case whose first line is a bare "default".
  EXPECT_NE(testing::readLog().find("Failed parsing the line 'default'. Format is invalid."), std::string::npos);
}

}  // namespace
}  // namespace prefly
