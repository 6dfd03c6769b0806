/*
 * Pins the 32-bit text hash and the folder path written from it to fixed values. Stored
 * preferences are found through these paths, so a change in either result would lose them.
 */
#include "utils/HasherUtility.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "commons/Text.h"

namespace prefly {
namespace {

// One text with its signed hash and the folder made from that hash.
struct HashCase {
  const char* text;
  std::int32_t hash;
  const char* folder;
};

// For "abc" the hash is (97 * 31 + 98) * 31 + 99 = 96354, or 0x00017862, and its bytes from the
// lowest up give /62/78/01/00.
TEST(HasherUtilityTest, HashesTextAndWritesLowestByteFirst) {
  const HashCase cases[] = {
      {"", 0, "/00/00/00/00"},
      {"a", 97, "/61/00/00/00"},
      {"abc", 96354, "/62/78/01/00"},
      {"desktop.mouse.acceleration", -690738629, "/3b/2a/d4/d6"},
      {"desktop.mouse.threshold", -1240571760, "/90/60/0e/b6"},
      // The text is hashed as given: callers lower-case first.
      {"Desktop.Mouse.Acceleration", 0x1338D69B, "/9b/d6/38/13"},
      {"desktop.i\xCC\x87kon", -440760646, "/ba/86/ba/e5"},                 // i and a combining dot
      {"greek.\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", -443344730, "/a6/18/93/e5"},  // ends in final sigma
      {"emoji.\xF0\x9F\x98\x80", 1164512267, "/0b/0c/69/45"},               // a surrogate pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasherUtility::calculateHashCode(c.text), c.hash) << c.text;
    EXPECT_EQ(HasherUtility::generateDirectoryHash(std::string_view(c.text)), c.folder) << c.text;
  }
}

TEST(HasherUtilityTest, NegativeHashGivesTheBytesOfItsUnsignedValue) {
  EXPECT_EQ(HasherUtility::generateDirectoryHash(std::int32_t{-690738629}), "/3b/2a/d4/d6");
  // 3604228667 is 2^32 - 690738629, the same 32 bits as the negative value above.
  EXPECT_EQ(HasherUtility::generateDirectoryHash(static_cast<std::int32_t>(3604228667u)), "/3b/2a/d4/d6");
  EXPECT_EQ(HasherUtility::generateDirectoryHash(std::int32_t{-1}), "/ff/ff/ff/ff");
  EXPECT_EQ(HasherUtility::generateDirectoryHash(std::int32_t{INT32_MIN}), "/00/00/00/80");
}

TEST(HasherUtilityTest, FolderIsAlwaysTwelveLowerCaseHexCharacters) {
  // 0x0A0B0C0D has a leading zero in each byte, which must be kept: /0d/0c/0b/0a.
  const std::int32_t samples[] = {0, 1, 0x0A0B0C0D, -2, INT32_MAX, INT32_MIN, 0x7F80FF01};
  for (std::int32_t hash : samples) {
    const std::string folder = HasherUtility::generateDirectoryHash(hash);
    ASSERT_EQ(folder.size(), 12u) << folder;
    for (std::size_t i = 0; i < folder.size(); ++i) {
      // Four groups of a slash and two digits put slashes at 0, 3, 6 and 9.
      if (i % 3 == 0) {
        EXPECT_EQ(folder[i], '/') << folder;
      } else {
        EXPECT_TRUE((folder[i] >= '0' && folder[i] <= '9') || (folder[i] >= 'a' && folder[i] <= 'f')) << folder;
      }
    }
  }
}

}  // namespace
}  // namespace prefly
