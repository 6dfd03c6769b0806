#include "database/Database.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "LogFile.h"
#include "commons/Logger.h"

namespace prefly {
namespace {

namespace fs = std::filesystem;

const std::string kUuidA = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string kUuidB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
const std::string kHash = "/3b/2a/d4/d6";

std::string record(const std::string& uuid, const std::string& hash, const std::string& fileName) {
  return IndexEntry(uuid, hash, fileName).toString();
}

// Runs body in a child process that ends by SIGALRM when it has not finished
// within ten seconds, and gives its exit status (-1 for a signal), so a call
// that waits for ever fails the test instead of hanging it.
template <typename Body>
int inChildProcess(Body body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A private system tree with an index file in it.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("prefly-db-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    fs::create_directories(base_ / "Database");
    Logger::setSilentMode(true);
    testing::clearLog();
  }
  void TearDown() override {
    Logger::setSilentMode(true);
    fs::remove_all(base_);
  }

  void writeIndex(const std::string& content) { std::ofstream(base_ / "Database" / "prefly.db") << content; }
  std::string readIndex() {
    std::ifstream in(base_ / "Database" / "prefly.db");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }

  fs::path base_;
};

TEST_F(DatabaseTest, EmptyIndexOpensAndFindsNothing) {
  writeIndex("");
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.count(), 0);
  EXPECT_TRUE(db.fetchAll().empty());
  EXPECT_FALSE(db.findByUUID(kUuidA));
  EXPECT_FALSE(db.findByHashFilename(kHash + "Acceleration"));
}

TEST_F(DatabaseTest, CountsWholeRecordsOnly) {
  writeIndex(record(kUuidA, kHash, "Acceleration.Decimal") + record(kUuidB, kHash, "Threshold.Number") +
             std::string(50, 'x'));
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.count(), 2);
  const auto entries = db.fetchAll();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].fileName(), "Threshold.Number");
}

TEST_F(DatabaseTest, FindsByHashAndNamePrefixCaseSensitively) {
  const std::string first = record(kUuidA, kHash, "Acceleration.Decimal");
  const std::string second = record(kUuidB, kHash, "Acceleration.Number");
  writeIndex(first + second);
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.findByHashFilename(kHash + "Acceleration"), first);
  EXPECT_EQ(db.findByHashFilename(kHash + "Accel"), first);
  EXPECT_EQ(db.findByHashFilename(kHash + "Acceleration.Number"), second);
  EXPECT_FALSE(db.findByHashFilename(kHash + "acceleration"));
}

TEST_F(DatabaseTest, FindsByUuidAndPrefixOnlyAtARecordStart) {
  const std::string first = record(kUuidA, kHash, "Acceleration.Decimal");
  const std::string second = record(kUuidB, "/00/00/00/00", "Threshold.Number");
  writeIndex(first + second);
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.findByUUID(kUuidB), second);
  EXPECT_EQ(db.findByUUID(kUuidB.substr(0, 8)), second);
  EXPECT_FALSE(db.findByUUID("7C9E6679"));
  // A piece from the middle of a UUID is no record start.
  EXPECT_FALSE(db.findByUUID(kUuidB.substr(9, 4)));
}

TEST_F(DatabaseTest, SkipsMatchesThatAreNotAlignedToAField) {
  // The first record's file name holds the text of a hash field and name; only the
  // second record, where that text is the hash field, may match.
  const std::string decoy = record(kUuidA, "/00/00/00/00", "x" + kHash + "Accel");
  const std::string real = record(kUuidB, kHash, "Acceleration.Decimal");
  writeIndex(decoy + real);
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.findByHashFilename(kHash + "Accel"), real);
  // And a UUID text inside a file name is no record start either.
  const std::string uuidDecoy = record(kUuidA, kHash, kUuidB);
  writeIndex(uuidDecoy + record(kUuidB, kHash, "B.Chars"));
  db.closeDB();
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.findByUUID(kUuidB), record(kUuidB, kHash, "B.Chars"));
}

TEST_F(DatabaseTest, PutAppendsOneRecordAndRefusesWhileClosed) {
  writeIndex("");
  Database db(base_.string());
  EXPECT_FALSE(db.put(IndexEntry(kUuidA, kHash, "Acceleration.Decimal")));
  ASSERT_TRUE(db.open());
  ASSERT_TRUE(db.put(IndexEntry(kUuidA, kHash, "Acceleration.Decimal")));
  EXPECT_EQ(readIndex(), record(kUuidA, kHash, "Acceleration.Decimal"));
  EXPECT_EQ(db.count(), 1);
  EXPECT_TRUE(db.lookup(kHash + "Acceleration.Decimal"));
  // A file name wider than its field would break every later record.
  EXPECT_FALSE(db.put(IndexEntry(kUuidB, kHash, std::string(81, 'n'))));
  EXPECT_EQ(db.count(), 1);
}

TEST_F(DatabaseTest, OpenFailsWithoutAReadableIndex) {
  Database db(base_.string());
  EXPECT_FALSE(db.open());
  EXPECT_FALSE(db.isOpen());
  fs::create_directories(base_ / "Database" / "prefly.db");  // a folder at the index path
  EXPECT_FALSE(db.open());
  EXPECT_FALSE(db.isOpen());
}

TEST_F(DatabaseTest, CreateRefusesAnExistingIndexUnlessForced) {
  const std::string existing = record(kUuidA, kHash, "Acceleration.Decimal");
  writeIndex(existing);
  fs::create_directories(base_ / "Instruments" / "3b");
  fs::create_directories(base_ / "FileTypes");
  Database db(base_.string());
  EXPECT_FALSE(db.createDB(false));
  EXPECT_EQ(readIndex(), existing);
  EXPECT_TRUE(fs::exists(base_ / "Instruments"));

  EXPECT_TRUE(db.createDB(true));
  EXPECT_EQ(readIndex(), "");
  EXPECT_FALSE(fs::exists(base_ / "Instruments"));
  EXPECT_FALSE(fs::exists(base_ / "FileTypes"));
  Logger::setSilentMode(true);
}

TEST_F(DatabaseTest, CreateMakesTheDatabaseFolder) {
  fs::remove_all(base_ / "Database");
  Database db(base_.string());
  EXPECT_TRUE(db.createDB(false));
  EXPECT_TRUE(fs::is_regular_file(base_ / "Database" / "prefly.db"));
  Logger::setSilentMode(true);
}

TEST_F(DatabaseTest, QueriesOnAClosedIndexReportEachTime) {
  writeIndex(record(kUuidA, kHash, "Acceleration.Decimal"));
  Database db(base_.string());
  EXPECT_FALSE(db.isOpen());
  db.closeDB();
  EXPECT_EQ(db.count(), 0);
  EXPECT_TRUE(db.fetchAll().empty());
  EXPECT_FALSE(db.lookup(kHash + "Acceleration"));
  EXPECT_FALSE(db.findByUUID(kUuidA));
  EXPECT_EQ(testing::countRecords(testing::readLog(), "ERROR"), 6);
  // Closing keeps nothing between lookups: the next open reads the file again.
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.count(), 1);
  db.closeDB();
  writeIndex("");
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.count(), 0);
}

TEST_F(DatabaseTest, LookupIsBoundToTheHashField) {
  writeIndex(record(kUuidA, "/00/00/00/00", "x" + kHash + "A.Chars") + record(kUuidB, kHash, "B.Chars"));
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  EXPECT_TRUE(db.lookup(kHash + "B.Chars"));
  EXPECT_FALSE(db.lookup(kHash + "A.Chars"));
  // A text across the end of one record and the start of the next is no match.
  EXPECT_FALSE(db.lookup(std::string(3, ' ') + kUuidB.substr(0, 8)));
}

TEST_F(DatabaseTest, TrailingPartialRecordIsNeverSliced) {
  // Garbage after the last whole record that looks like a record start.
  writeIndex(record(kUuidA, kHash, "A.Chars") + kUuidB + kHash + "B.Chars");
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.count(), 1);
  EXPECT_FALSE(db.findByUUID(kUuidB));
  EXPECT_FALSE(db.findByHashFilename(kHash + "B.Chars"));
  EXPECT_EQ(testing::countRecords(testing::readLog(), "ERROR"), 2);
}

TEST_F(DatabaseTest, CountsPositionsInUtf16CodeUnits) {
  const std::string wide = record(kUuidA, kHash, "Gr\xC3\xB6\xC3\x9F" "e.Chars");
  const std::string next = record(kUuidB, kHash, "Next.Chars");
  writeIndex(wide + next);
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.count(), 2);
  EXPECT_EQ(db.findByUUID(kUuidB), next);
  EXPECT_EQ(db.findByHashFilename(kHash + "Gr\xC3\xB6"), wide);
}

// Lookups check the index only as far as they need it; a byte that reads
// otherwise anywhere before a match, or in its record, must still count as the
// whole read index counts it.
TEST_F(DatabaseTest, LookupsSeeTheIndexAsItReads) {
  const std::string uuidC = "9b2e4f0a-1c3d-4e5f-8a7b-6c5d4e3f2a1b";
  const std::string first = record(kUuidA, kHash, "First.Chars");
  const std::string second = record(kUuidB, kHash, "Second.Chars");
  const std::string third = record(uuidC, kHash, "Third.Chars");
  std::string lineEnd = second;
  lineEnd.back() = '\n';  // read as LF CR: every later record moves by one
  std::string invalid = second;
  invalid.back() = '\xFF';  // read as U+FFFD: one unit, as the byte was
  std::string invalidRead = second;
  invalidRead.replace(invalidRead.size() - 1, 1, "\xEF\xBF\xBD");
  const std::string wide = record(uuidC, kHash, "Th\xC3\xAFrd.Chars");
  struct Case {
    const char* what;
    std::string index;
    int count;
    std::optional<std::string> second;  // found by name
    std::optional<std::string> third;   // found by UUID
  };
  const Case cases[] = {
      {"plain", first + second + third, 3, second, third},
      {"a line end inside", first + lineEnd + third, 3, lineEnd, std::nullopt},
      {"a line end at the end", first + second + third + "\n", 3, second, third},
      {"an invalid byte", first + invalid + third, 3, invalidRead, third},
      {"a wide name last", first + second + wide, 3, second, wide},
  };
  // Each case also behind many stretches of plain records, and with each of
  // the three lookups made first: the first checks the records it passes, the
  // later ones rely on what was checked before them.
  std::string filler;
  for (int i = 0; i < 600; ++i) {
    char uuid[37];
    std::snprintf(uuid, sizeof uuid, "%08x-0000-4000-8000-%012x", i, i);
    filler += record(uuid, "/00/11/22/33", "Filler" + std::to_string(i) + ".Chars");
  }
  for (const Case& c : cases) {
    for (const std::string& before : {std::string(), filler}) {
      for (int opening = 0; opening < 3; ++opening) {
        const std::string what = std::string(c.what) + (before.empty() ? "" : ", behind 600 records") +
                                 ", lookup " + std::to_string(opening) + " first";
        writeIndex(before + c.index);
        Database db(base_.string());
        ASSERT_TRUE(db.open()) << what;
        for (int turn = 0; turn < 3; ++turn) {
          switch ((opening + turn) % 3) {
            case 0:
              EXPECT_EQ(db.findByHashFilename(kHash + "First"), first) << what;
              break;
            case 1:
              EXPECT_EQ(db.findByHashFilename(kHash + "Second"), c.second) << what;
              break;
            default:
              EXPECT_EQ(db.findByUUID(uuidC), c.third) << what;
          }
        }
        EXPECT_EQ(db.count(), c.count + 600 * !before.empty()) << what;
        db.closeDB();
      }
    }
  }
}

TEST_F(DatabaseTest, LookupsSeeTheIndexAsItWasOpened) {
  const std::string kept = record(kUuidA, kHash, "Kept.Chars");
  const std::string appended = record(kUuidB, kHash, "Appended.Chars");
  std::string before;
  for (int i = 0; i < 1000; ++i) before += record(kUuidB, "/00/11/22/33", "Filler.Chars");
  writeIndex(before + kept);
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  // Bytes added after the opening are not part of it, and an index renamed in
  // its place later leaves the opened one in use, until the next opening.
  std::ofstream(base_ / "Database" / "prefly.db", std::ios::app) << appended;
  std::ofstream(base_ / "Database" / "new.db") << appended;
  fs::rename(base_ / "Database" / "new.db", base_ / "Database" / "prefly.db");
  EXPECT_FALSE(db.findByHashFilename(kHash + "Appended"));
  EXPECT_EQ(db.findByHashFilename(kHash + "Kept"), kept);
  EXPECT_EQ(db.count(), 1001);
  db.closeDB();
  ASSERT_TRUE(db.open());
  EXPECT_EQ(db.findByHashFilename(kHash + "Appended"), appended);
  EXPECT_FALSE(db.findByHashFilename(kHash + "Kept"));
}

TEST_F(DatabaseTest, AMatchInACutRecordIsReportedOutsideTheContent) {
  // The file ends partway through the record the name matches in.
  const std::string whole = record(kUuidA, kHash, "Whole.Chars");
  const std::string cut = record(kUuidB, kHash, "Cut.Chars").substr(0, 60);
  for (bool lookedUpBefore : {false, true}) {
    writeIndex(whole + cut);
    Database db(base_.string());
    ASSERT_TRUE(db.open());
    if (lookedUpBefore) {
      EXPECT_EQ(db.findByHashFilename(kHash + "Whole"), whole);
    }
    testing::clearLog();
    EXPECT_FALSE(db.findByHashFilename(kHash + "Cut"));
    EXPECT_NE(testing::readLog().find("Index record at 128 lies outside the content of 188 characters."),
              std::string::npos)
        << testing::readLog();
    EXPECT_TRUE(db.lookup(kHash + "Cut"));
  }
}

// Appends with the process's file size limit at limit bytes, so that only part
// of the record reaches the disk and the append fails midway.
bool putWithFileSizeLimit(Database& db, const IndexEntry& entry, rlim_t limit) {
  struct rlimit old {};
  if (::getrlimit(RLIMIT_FSIZE, &old) != 0) {
    ADD_FAILURE() << "no file size limit to set";
    return true;
  }
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = old;
  tight.rlim_cur = limit;
  if (::setrlimit(RLIMIT_FSIZE, &tight) != 0) {
    ::signal(SIGXFSZ, previous);
    ADD_FAILURE() << "the file size limit could not be set";
    return true;
  }
  const bool appended = db.put(entry);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, previous);
  return appended;
}

TEST_F(DatabaseTest, FailedAppendLeavesTheIndexAsItWas) {
  const std::string existing = record(kUuidA, kHash, "A.Chars");
  writeIndex(existing);
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  // A file size limit that lets only part of the record through.
  const bool appended = putWithFileSizeLimit(db, IndexEntry(kUuidB, kHash, "B.Chars"), existing.size() + 20);
  EXPECT_FALSE(appended);
  EXPECT_EQ(readIndex(), existing);
}

// Another prefly may hold the index mapped while this one changes it; a file cut
// back in place would take pages from under that mapping (SIGBUS on the next
// search). Two pages of records, so a cut at the old end drops a whole page.
TEST_F(DatabaseTest, AMappedIndexStaysWholeWhileAnotherChangesIt) {
  std::string existing;
  for (int i = 0; i < 64; ++i) {
    char uuid[37];
    std::snprintf(uuid, sizeof uuid, "%08x-0000-4000-8000-000000000000", i);
    existing += record(uuid, kHash, "Item" + std::to_string(i) + ".Chars");
  }
  writeIndex(existing);
  const std::string last = existing.substr(existing.size() - IndexEntry::kRecordWidth);
  Database reader(base_.string());
  ASSERT_TRUE(reader.open());
  Database writer(base_.string());
  ASSERT_TRUE(writer.open());
  // What a reader mapping the file during a failed append would hold.
  const int held = ::open((base_ / "Database" / "prefly.db").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);

  const bool appended = putWithFileSizeLimit(writer, IndexEntry(kUuidB, kHash, "B.Chars"), existing.size() + 20);
  EXPECT_FALSE(appended);
  EXPECT_EQ(readIndex(), existing);
  struct stat heldStatus {};
  ASSERT_EQ(::fstat(held, &heldStatus), 0);
  ::close(held);
  EXPECT_EQ(static_cast<std::size_t>(heldStatus.st_size), existing.size() + 20) << "the index was cut back in place";

  // INIT --force replaces the file rather than emptying it.
  EXPECT_TRUE(writer.createDB(true));
  Logger::setSilentMode(true);
  EXPECT_EQ(readIndex(), "");
  EXPECT_EQ(reader.findByUUID(last.substr(0, 8)), last);
}

// Without SIGXFSZ ignored by the caller: the limit must fail the append, not
// end the run before the index is put back.
TEST_F(DatabaseTest, AFileSizeLimitFailsTheAppendInsteadOfEndingTheRun) {
  const std::string existing = record(kUuidA, kHash, "A.Chars");
  writeIndex(existing);
  Database db(base_.string());
  ASSERT_TRUE(db.open());
  const int status = inChildProcess([&] {
    ::signal(SIGXFSZ, SIG_DFL);
    struct rlimit tight {};
    ::getrlimit(RLIMIT_FSIZE, &tight);
    tight.rlim_cur = existing.size() + 20;
    if (::setrlimit(RLIMIT_FSIZE, &tight) != 0) return 2;
    return db.put(IndexEntry(kUuidB, kHash, "B.Chars")) ? 1 : 0;
  });
  EXPECT_EQ(status, 0) << "1: the append went through, -1: the run ended by a signal";
  EXPECT_EQ(readIndex(), existing);
}

// What a writer that died midway may leave, and what the next one keeps: the
// whole records as a reader counts them (128 UTF-16 code units each, so a name
// beyond ASCII makes a record longer in bytes), byte for byte.
TEST_F(DatabaseTest, RepairTailCutsOffOnlyWhatIsNotAWholeRecord) {
  const std::string plain = record(kUuidA, kHash, "Plain.Chars");
  const std::string wide = record(kUuidB, kHash, "\xC3\xA9t\xC3\xA9.Chars");          // 132 bytes
  const std::string astral = record(kUuidB, kHash, "\xF0\x9F\x98\x80.Chars");         // 2 units, 4 bytes
  std::string invalid = plain;
  invalid.back() = '\xFF';  // read as one U+FFFD, as the blank was one unit
  const std::string next = record("9b2e4f0a-1c3d-4e5f-8a7b-6c5d4e3f2a1b", kHash, "N\xC3\xA9xt.Chars");
  struct Case {
    const char* what;
    std::string whole;  // what must stay, byte for byte
    std::string tail;   // what a dead writer left after it
  };
  const Case cases[] = {
      {"plain records, one cut", plain + plain, next.substr(0, 60)},
      {"nothing cut", plain + wide, ""},
      {"cut inside a UTF-8 sequence", wide, next.substr(0, 50)},
      {"cut right after a UTF-8 sequence", plain + wide, next.substr(0, 51)},
      {"cut one byte short", astral, next.substr(0, next.size() - 1)},
      {"only a cut record", "", next.substr(0, 70)},
      {"an invalid byte in a whole record", invalid + wide, next.substr(0, 90)},
  };
  for (const Case& c : cases) {
    writeIndex(c.whole + c.tail);
    testing::clearLog();
    Database db(base_.string());
    ASSERT_TRUE(db.open()) << c.what;
    EXPECT_TRUE(db.repairTail()) << c.what;
    EXPECT_EQ(readIndex(), c.whole) << c.what;
    const std::string log = testing::readLog();
    if (c.tail.empty()) {
      EXPECT_EQ(log, "") << c.what;
    } else {
      EXPECT_NE(log.find("WARN [main] Cut off a partial record of " + std::to_string(c.tail.size()) +
                         " bytes at the end of " + db.databasePath()),
                std::string::npos)
          << c.what << ": " << log;
    }
    // The index is read again, and a record appended now starts where a
    // reader expects one.
    const int before = db.count();
    ASSERT_TRUE(db.put(IndexEntry(kUuidA, "/00/11/22/33", "Appended.Chars"))) << c.what;
    EXPECT_EQ(db.count(), before + 1) << c.what;
    EXPECT_EQ(db.findByHashFilename("/00/11/22/33Appended"), record(kUuidA, "/00/11/22/33", "Appended.Chars"))
        << c.what;
    db.closeDB();
  }
}

TEST_F(DatabaseTest, RepairTailLeavesAReaderItsIndex) {
  // A page of records and a cut one on the next page: a cut in place would
  // take the page that the reader's mapping of the end lies in.
  std::string whole;
  for (int i = 0; i < 32; ++i) whole += record(kUuidA, kHash, "Item" + std::to_string(i) + ".Chars");
  const std::string cut = record(kUuidB, kHash, "Cut.Chars").substr(0, 100);
  writeIndex(whole + cut);
  Database reader(base_.string());
  ASSERT_TRUE(reader.open());
  const int held = ::open((base_ / "Database" / "prefly.db").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  Database writer(base_.string());
  ASSERT_TRUE(writer.open());
  EXPECT_TRUE(writer.repairTail());
  EXPECT_EQ(writer.count(), 32);
  EXPECT_EQ(readIndex(), whole);
  struct stat heldStatus {};
  ASSERT_EQ(::fstat(held, &heldStatus), 0);
  ::close(held);
  EXPECT_EQ(static_cast<std::size_t>(heldStatus.st_size), whole.size() + cut.size()) << "cut back in place";
  EXPECT_EQ(reader.count(), 32);
  EXPECT_TRUE(reader.lookup(kHash + "Cut.Chars"));
}

TEST_F(DatabaseTest, PutNeedsAnExistingIndexAndAValidHashField) {
  Database db(base_.string());
  writeIndex("");
  ASSERT_TRUE(db.open());
  fs::remove(base_ / "Database" / "prefly.db");
  EXPECT_FALSE(db.put(IndexEntry(kUuidA, kHash, "A.Chars")));
  EXPECT_FALSE(fs::exists(base_ / "Database" / "prefly.db"));
  writeIndex("");
  EXPECT_FALSE(db.put(IndexEntry(kUuidA, "/../../../..", "A.Chars")));
  EXPECT_EQ(readIndex(), "");
}

TEST_F(DatabaseTest, ForceRemovesLinksWithoutFollowingThem) {
  writeIndex(record(kUuidA, kHash, "A.Chars"));
  const fs::path outside = base_.string() + "-outside";
  fs::create_directories(outside / "3b");
  std::ofstream(outside / "3b" / "keep") << "x";
  fs::create_directory_symlink(outside, base_ / "Instruments");
  Database db(base_.string());
  EXPECT_TRUE(db.createDB(true));
  EXPECT_FALSE(fs::exists(fs::symlink_status(base_ / "Instruments")));
  EXPECT_TRUE(fs::exists(outside / "3b" / "keep"));
  fs::remove_all(outside);
  // The folders that were not there are reported, and a new empty index stands.
  const std::string log = testing::readLog();
  EXPECT_NE(log.find("Unable to delete directory:" + (base_ / "Choices").string()), std::string::npos);
  EXPECT_NE(log.find("Unable to delete directory:" + (base_ / "FileTypes").string()), std::string::npos);
  EXPECT_NE(log.find("Database successfully created in :" + (base_ / "Database").string()), std::string::npos);
  EXPECT_TRUE(db.indexExists());
  EXPECT_EQ(readIndex(), "");
}

TEST_F(DatabaseTest, CreateFailsWhenTheIndexCannotBeReplaced) {
  // A folder at the index path cannot be unlinked; force must not claim success.
  fs::create_directories(base_ / "Database" / "prefly.db" / "inner");
  // Nor may it clear the tree: the definitions go only with the index.
  for (const char* folder : {"Choices", "Instruments/3b", "FileTypes"}) fs::create_directories(base_ / folder);
  std::ofstream(base_ / "Instruments" / "3b" / "A.Chars") << "name=A.B.A";
  Database db(base_.string());
  EXPECT_FALSE(db.createDB(true));
  EXPECT_FALSE(db.indexExists());
  EXPECT_NE(testing::readLog().find("Unable to delete " + (base_ / "Database" / "prefly.db").string()),
            std::string::npos);
  EXPECT_TRUE(fs::exists(base_ / "Instruments" / "3b" / "A.Chars"));
  EXPECT_TRUE(fs::exists(base_ / "Choices"));
  EXPECT_TRUE(fs::exists(base_ / "FileTypes"));
  EXPECT_EQ(testing::readLog().find("Unable to delete directory:"), std::string::npos) << testing::readLog();
  Logger::setSilentMode(true);
}

TEST_F(DatabaseTest, CreateFailsWhenTheDatabaseFolderCannotBeMade) {
  fs::remove_all(base_ / "Database");
  std::ofstream(base_ / "Database") << "a file where the folder belongs";
  Database db(base_.string());
  EXPECT_FALSE(db.createDB(false));
  EXPECT_NE(testing::readLog().find("Failed to create directory."), std::string::npos);
}

}  // namespace
}  // namespace prefly

namespace prefly {
namespace {

// Whether another writer could take the lock now, without waiting for it.
bool otherWriterCouldLock(const std::string& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_WRONLY);
  if (fd < 0) return false;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return locked;
}

TEST_F(DatabaseTest, WritersLockIsHeldUntilItGoes) {
  writeIndex("");
  Database db(base_.string());
  {
    IndexLock lock = db.lockWriters();
    EXPECT_TRUE(lock.held());
    EXPECT_FALSE(otherWriterCouldLock(db.lockPath()));
    // Handed on, it stays held; the index replaced under it changes nothing.
    const IndexLock moved = std::move(lock);
    fs::rename(base_ / "Database" / "prefly.db", base_ / "Database" / "old.db");
    writeIndex("");
    EXPECT_FALSE(otherWriterCouldLock(db.lockPath()));
  }
  EXPECT_TRUE(otherWriterCouldLock(db.lockPath()));
  EXPECT_EQ(testing::readLog(), "");

  // No Database folder: nothing to guard, and nothing said about it.
  fs::remove_all(base_ / "Database");
  const IndexLock none = db.lockWriters();
  EXPECT_FALSE(none.held());
  EXPECT_FALSE(none);
  EXPECT_FALSE(fs::exists(base_ / "Database"));
  EXPECT_EQ(testing::readLog(), "");
}

// Any user who may read the index can open its folder, and so lock it: such a
// lock must keep no writer waiting.
TEST_F(DatabaseTest, ALockOnTheDatabaseFolderStallsNoWriter) {
  writeIndex("");
  Database db(base_.string());
  const int folder = ::open((base_ / "Database").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(::flock(folder, LOCK_EX), 0);
  EXPECT_EQ(inChildProcess([&] { return db.lockWriters().held() ? 0 : 1; }), 0);
  ::close(folder);
}

// Only who may write the index may open the lock file at all; anyone who could
// open it could lock it, shared or not, and keep every writer waiting.
TEST_F(DatabaseTest, LockFileFollowsWhoMayWriteTheIndex) {
  struct Case {
    mode_t index;
    mode_t lock;
  };
  const Case cases[] = {
      {0644, 0600}, {0664, 0660}, {0666, 0666}, {0640, 0600}, {0444, 0000}, {0622, 0666},
  };
  writeIndex("");
  Database db(base_.string());
  for (const Case& c : cases) {
    ASSERT_EQ(::chmod(db.databasePath().c_str(), c.index), 0);
    ASSERT_TRUE(db.lockWriters().held()) << std::oct << c.index;
    struct stat lock {};
    ASSERT_EQ(::stat(db.lockPath().c_str(), &lock), 0);
    EXPECT_EQ(lock.st_mode & 07777, c.lock) << "index mode " << std::oct << c.index;
  }
  // Before INIT has made an index, the lock lets in its owner only.
  fs::remove(db.databasePath());
  fs::remove(db.lockPath());
  ASSERT_TRUE(db.lockWriters().held());
  struct stat lock {};
  ASSERT_EQ(::stat(db.lockPath().c_str(), &lock), 0);
  EXPECT_EQ(lock.st_mode & 0077, 0u) << std::oct << lock.st_mode;
  EXPECT_EQ(testing::readLog(), "");
}

// As another user (uid 65534), who may read the index but not write it or its
// folder: the lock file cannot be opened, so neither taken nor held against
// the writers, and that user's writers go on unlocked, to fail where they
// always did, without waiting for the lock the owner holds.
TEST_F(DatabaseTest, AnotherUserCanNeitherTakeNorStallTheWritersLock) {
  writeIndex("");
  fs::permissions(base_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  Database db(base_.string());
  const IndexLock owner = db.lockWriters();
  ASSERT_TRUE(owner.held());
  constexpr int kNoOtherUser = 77;
  const int status = inChildProcess([&] {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0) {
      return kNoOtherUser;
    }
    int failures = 0;
    for (const int flags : {O_RDONLY, O_WRONLY, O_RDWR}) {
      const int fd = ::open(db.lockPath().c_str(), flags);
      if (fd >= 0) {
        ::close(fd);
        failures |= 1;
      }
    }
    const IndexLock lock = db.lockWriters();
    if (lock.held() || !lock) failures |= 2;
    return failures;
  });
  if (status == kNoOtherUser) GTEST_SKIP() << "uid 65534 cannot be taken here (not root, or a user namespace that maps only one uid)";
  EXPECT_EQ(status, 0) << "1: the lock file opened, 2: the lock taken or refused, -1: it waited";
}

}  // namespace
}  // namespace prefly
