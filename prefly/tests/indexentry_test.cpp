/*
 * Checks how an index record is built from its three fields and split again: 36 characters of
 * UUID, 12 of hash folder and 80 of file name, 128 in all. Damaged records and unsuitable names
 * are covered too.
 */
#include "database/IndexEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace prefly {
namespace {

const std::string kUuidA = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string kHash = "/3b/2a/d4/d6";

TEST(IndexEntryTest, MakesExactRecordsAndReadsThemBack) {
  const IndexEntry made(kUuidA, kHash, "Acceleration.Decimal");
  EXPECT_EQ(made.toString().size(), 128u);
  // The name has 20 characters, so 60 spaces fill its field of 80.
  EXPECT_EQ(made.toString(), kUuidA + kHash + "Acceleration.Decimal" + std::string(60, ' '));

  const IndexEntry read(made.toString());
  EXPECT_EQ(read.uuid(), kUuidA);
  EXPECT_EQ(read.hashDir(), kHash);
  EXPECT_EQ(read.fileName(), "Acceleration.Decimal");
  // Reading trims the padding and toString does not restore it: 36 + 12 + 20 = 68.
  EXPECT_EQ(read.toString().size(), 68u);
}

TEST(IndexEntryTest, PadsInUtf16CodeUnits) {
  // "Größe.Chars" is 11 code units but 13 bytes: the record stays 128 characters.
  const IndexEntry made(kUuidA, kHash, "Gr\xC3\xB6\xC3\x9F" "e.Chars");
  // The name is padded with 80 - 11 = 69 spaces; its two extra bytes come on top of the 128.
  EXPECT_EQ(made.toString().size(), 128u + 2u);
  EXPECT_EQ(IndexEntry(made.toString()).fileName(), "Gr\xC3\xB6\xC3\x9F" "e.Chars");
}

TEST(IndexEntryTest, ChecksTheHashFieldForm) {
  struct Case {
    const char* hash;
    bool valid;
  } cases[] = {{"/3b/2a/d4/d6", true}, {"/00/00/00/00", true}, {"/3B/2a/d4/d6", false},
               {"/3b/2a/d4/d", false}, {"/../../../..", false}, {"x3b/2a/d4/d6", false}};
  // Upper-case digits, a missing digit, dots and a wrong first character are all refused.
  for (const auto& c : cases) EXPECT_EQ(IndexEntry(kUuidA, c.hash, "A.Chars").hasValidHashDir(), c.valid) << c.hash;
}

TEST(IndexEntryTest, KeepsDamagedRecordsApart) {
  // Shorter than 48 characters after the trim: the missing fields stay empty.
  const IndexEntry shortRecord("  " + kUuidA + "/3b  ");
  // After the trim 39 characters remain: the UUID and three of the hash field.
  EXPECT_EQ(shortRecord.uuid(), kUuidA);
  EXPECT_EQ(shortRecord.hashDir(), "/3b");
  EXPECT_EQ(shortRecord.fileName(), "");
  EXPECT_FALSE(shortRecord.hasValidHashDir());
  // Parts longer than their fields are cut.
  const IndexEntry cut(kUuidA + "xyz", kHash + "/ff", "A.Chars");
  EXPECT_EQ(cut.uuid(), kUuidA);
  EXPECT_EQ(cut.hashDir(), kHash);
}

TEST(IndexEntryTest, TellsPlainFileNames) {
  struct Case {
    std::string name;
    bool plain;
  } cases[] = {{"Acceleration.Decimal", true}, {".Chars", true}, {"", false}, {".", false}, {"..", false},
               {"../x.Chars", false}, {"a/b.Chars", false}, {std::string("a\0b", 3), false}};
  // A leading dot is allowed, but empty names, the two dot folders, slashes and NUL are not.
  for (const auto& c : cases) EXPECT_EQ(IndexEntry::isPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace prefly
