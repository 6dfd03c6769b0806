#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Constants.h"
#include "LogFile.h"
#include "commons/Logger.h"
#include "utils/FileSystemHelper.h"

namespace prefly {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as "", the same as an empty one, so a test that cares about
// the difference has to check existence separately.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the next call reads it. Write errors are not reported.
void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sorted because directory iteration has no defined order. Dot files are listed too, so a leftover
// temporary file shows up whatever its name.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test works in a fresh temporary folder and starts from an empty log.
class FilesTest : public testing::LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/prefly-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    // The error_code overload keeps a folder that cannot be removed, such as one still mounted,
    // from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    LogFixture::TearDown();
  }

  fs::path root;
};

TEST_F(FilesTest, JoinedTextsBecomePathsWithSingleSlashes) {
  // Runs of slashes shrink to one and a trailing slash goes, except where the slash is the whole
  // path: "//" becomes "/", while "" stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"/a//b///c", "/a/b/c"}, {"/a/b/", "/a/b"}, {"/", "/"}, {"//", "/"}, {"a", "a"}, {"", ""},
  };
  for (const auto& [text, path] : cases) EXPECT_EQ(FileSystemHelper::toPath(text), path) << text;
}

TEST_F(FilesTest, CreateDirectoryMakesTheWholeChain) {
  const fs::path deep = root / "a" / "b" / "c";
  // The doubled and the trailing slash must not matter: the same three folders come out as for the
  // clean path in deep.
  EXPECT_TRUE(FileSystemHelper::createDirectory((root.string() + "/a//b/c/")));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(FileSystemHelper::createDirectory(deep.string()));
  EXPECT_EQ(testing::readLog(), "") << "an existing folder is no failure";

  // Three failures follow, one ERROR record each: a folder below a plain file, a plain file where
  // the folder should be, and a path with a NUL in it.
  writeBytes(root / "plain", "x");
  EXPECT_FALSE(FileSystemHelper::createDirectory((root / "plain" / "below").string()));
  EXPECT_FALSE(FileSystemHelper::createDirectory((root / "plain").string()));
  // The length 8 keeps the NUL and the b after it in the string. Handed on as a C string, the path
  // would end early and name /tmp/a instead.
  EXPECT_FALSE(FileSystemHelper::createDirectory(std::string("/tmp/a\0b", 8)));
  const std::string log = testing::readLog();
  EXPECT_EQ(testing::countRecords(log, "ERROR"), 3) << log;
  EXPECT_NE(log.find(".FileSystemHelper.createDirectory(): Failed to create directory. | "), std::string::npos)
      << log;
  // The NUL from the refused path must not reach the log as a raw byte.
  EXPECT_EQ(log.find('\0'), std::string::npos);
}

// A folder can be removed only once it is empty, so files and folders at three depths show that
// children go before their parents.
TEST_F(FilesTest, DeleteDirectoryRemovesTheTreeDeepestFirst) {
  fs::create_directories(root / "tree" / "a" / "b");
  writeBytes(root / "tree" / "a" / "b" / "deep.txt", "1");
  writeBytes(root / "tree" / "a" / "mid.txt", "2");
  writeBytes(root / "tree" / "top.txt", "3");
  EXPECT_TRUE(FileSystemHelper::deleteDirectory((root / "tree").string()));
  EXPECT_FALSE(fs::exists(root / "tree"));
  EXPECT_EQ(testing::readLog(), "");

  testing::clearLog();
  const std::string missing = (root / "missing").string();
  EXPECT_FALSE(FileSystemHelper::deleteDirectory(missing));
  EXPECT_NE(testing::readLog().find("Unable to delete directory:" + missing + " | "), std::string::npos)
      << testing::readLog();
}

TEST_F(FilesTest, DeleteDirectoryNeverFollowsSymbolicLinks) {
  fs::create_directories(root / "outside" / "inner");
  writeBytes(root / "outside" / "keep.txt", "keep");
  writeBytes(root / "outside" / "inner" / "keep.txt", "keep");
  fs::create_directories(root / "tree" / "sub");
  fs::create_directory_symlink(root / "outside", root / "tree" / "sub" / "link");
  fs::create_symlink(root / "outside" / "keep.txt", root / "tree" / "file-link");

  EXPECT_TRUE(FileSystemHelper::deleteDirectory((root / "tree").string()));
  // symlink_status looks at the entry itself. Plain exists follows links and would call a dangling
  // link absent.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "tree")));
  EXPECT_EQ(readBytes(root / "outside" / "keep.txt"), "keep");
  EXPECT_EQ(readBytes(root / "outside" / "inner" / "keep.txt"), "keep");

  // A root that is itself a link: the link goes, its target stays.
  fs::create_directory_symlink(root / "outside", root / "root-link");
  EXPECT_TRUE(FileSystemHelper::deleteDirectory((root / "root-link").string()));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "root-link")));
  // Both entries of the target are still there after the link to it was deleted.
  EXPECT_EQ(namesIn(root / "outside"), (std::vector<std::string>{"inner", "keep.txt"}));
}

TEST_F(FilesTest, DeleteDirectoryWarnsForEntriesItCannotDelete) {
  const fs::path frozen = root / "tree" / "frozen";
  fs::create_directories(frozen);
  writeBytes(frozen / "stuck.txt", "x");
  writeBytes(root / "tree" / "loose.txt", "y");
  // A read-only bind mount: nothing below it can be deleted, even by root.
  ASSERT_EQ(::mount(frozen.c_str(), frozen.c_str(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
  // Linux ignores the read-only flag on the first bind mount, so a second call has to remount it
  // read-only.
  ASSERT_EQ(::mount(nullptr, frozen.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);

  // Result and log are taken before the unmount, and the checks come after it, so a failed check
  // leaves no mount behind for TearDown.
  const bool result = FileSystemHelper::deleteDirectory((root / "tree").string());
  const std::string log = testing::readLog();
  ::umount(frozen.c_str());
  // Entries that stay behind only cause warnings; the call still returns true and still deletes
  // what it can, here loose.txt.
  EXPECT_TRUE(result);
  EXPECT_FALSE(fs::exists(root / "tree" / "loose.txt"));
  EXPECT_TRUE(fs::exists(frozen / "stuck.txt"));
  // stuck.txt, the mount point and the root each get one record.
  EXPECT_EQ(testing::countRecords(log, "WARN"), 3) << log;
  EXPECT_NE(log.find("Unable to delete " + (frozen / "stuck.txt").string()), std::string::npos) << log;
}

TEST_F(FilesTest, FastReadJoinsLinesWithLineFeedCarriageReturn) {
  // Each pair is the file's bytes and the text expected back. LF, CR and CR LF each end a line,
  // and lines are joined with LF CR. So "a\n\rb" is three lines, a, an empty one and b, and gives
  // "a\n\r\n\rb". A final line end adds no line: "\n\n" is two empty lines with one joint. The
  // invalid byte ff turns into U+FFFD. Literals are split before b because b is a hex digit and
  // would join the escape.
  const std::pair<std::string, std::string> cases[] = {
      {"a\nb\n", "a\n\rb"},
      {"a\n\rb", "a\n\r\n\rb"},
      {"a\r\nb\rc", "a\n\rb\n\rc"},
      {"abc", "abc"},
      {"\n\n", "\n\r"},
      {"", ""},
      {"a\xff" "b", "a\xEF\xBF\xBD" "b"},
      {"\xE2\x82\xAC=\xF0\x9F\x98\x80", "\xE2\x82\xAC=\xF0\x9F\x98\x80"},
  };
  for (const auto& [bytes, joined] : cases) {
    writeBytes(root / "file", bytes);
    const auto read = FileSystemHelper::fastRead((root / "file").string());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, joined);
  }
  EXPECT_EQ(testing::readLog(), "");
  // A missing file and a folder both give nullopt, not an empty text, which is what an empty file
  // gives.
  for (const fs::path& unreadable : {root / "missing", root}) {
    testing::clearLog();
    EXPECT_EQ(FileSystemHelper::fastRead(unreadable.string()), std::nullopt);
    const std::string log = testing::readLog();
    EXPECT_EQ(testing::countRecords(log, "ERROR"), 1) << log;
    EXPECT_NE(log.find(".FileSystemHelper.fastRead(): " + unreadable.string()), std::string::npos) << log;
  }
}

// fastMap maps what reads unchanged and copies the rest; either way its text and
// its failures are fastRead's.
TEST_F(FilesTest, FastMapGivesWhatFastReadGives) {
  const std::string records = std::string(128, 'r') + std::string(128, 's');
  for (const std::string& bytes : {records, std::string("a\nb\n"), std::string("a\xff" "b"), std::string()}) {
    writeBytes(root / "file", bytes);
    const auto read = FileSystemHelper::fastRead((root / "file").string());
    auto mapped = FileSystemHelper::fastMap((root / "file").string());
    ASSERT_TRUE(read.has_value() && mapped.has_value());
    // A mapping holds the bytes as they are, and reads as fastRead once decoded.
    const std::string held(mapped->view());
    if (mapped->mapped()) {
      EXPECT_EQ(held, bytes);
    }
    EXPECT_EQ(mapped->mapped() ? FileSystemHelper::fastReadText(held) : held, *read);
    // A moved mapping stays readable, and the one moved over is released.
    FileText kept(std::string("earlier"));
    kept = std::move(*mapped);
    EXPECT_EQ(kept.view(), held);
  }
  EXPECT_EQ(testing::readLog(), "");
  for (const std::string& unreadable : {(root / "missing").string(), root.string(), std::string("/tmp\0x", 6)}) {
    testing::clearLog();
    EXPECT_FALSE(FileSystemHelper::fastRead(unreadable).has_value());
    const std::string readLog = testing::readLog();
    testing::clearLog();
    EXPECT_FALSE(FileSystemHelper::fastMap(unreadable).has_value());
    const std::string mapLog = testing::readLog();
    // The same record, but for its time stamp.
    const auto record = [](const std::string& log) { return log.substr(std::min(log.find(" ERROR "), log.size())); };
    EXPECT_EQ(record(mapLog), record(readLog));
    EXPECT_EQ(testing::countRecords(mapLog, "ERROR"), 1) << mapLog;
  }
}

TEST_F(FilesTest, LoadTextSplitsLinesAndRefusesInvalidUtf8) {
  // Line ends are judged as in fastRead, but lines come back separately: "\n" is one empty line,
  // while an empty file has none.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"last\n", {"last"}},
      {"\n", {""}},
      {"", {}},
      {"\xF0\x9F\x98\x80", {"\xF0\x9F\x98\x80"}},
  };
  for (const auto& [bytes, lines] : cases) {
    writeBytes(root / "file", bytes);
    EXPECT_EQ(FileSystemHelper::loadText((root / "file").string()), lines);
  }
  EXPECT_EQ(testing::readLog(), "");
  const std::string path = (root / "file").string();
  // In order: a byte that never occurs in UTF-8, an overlong form of the slash, an encoded
  // surrogate, a code point above U+10FFFF, and a sequence cut short.
  for (const std::string bad : {"a\xff", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    writeBytes(root / "file", bad);
    testing::clearLog();
    // An empty file gives an empty list as well, so only the log record tells a refusal apart.
    EXPECT_TRUE(FileSystemHelper::loadText(path).empty());
    EXPECT_NE(testing::readLog().find("Failed to load file : " + path + " | "), std::string::npos);
    EXPECT_TRUE(FileSystemHelper::fastRead(path).has_value()) << "fastRead replaces what loadText refuses";
  }
  testing::clearLog();
  EXPECT_TRUE(FileSystemHelper::loadText((root / "missing").string()).empty());
  EXPECT_EQ(testing::countRecords(testing::readLog(), "ERROR"), 1);
}

// Long ASCII stretches are skipped in bulk: a bad or a good sequence after one,
// at the edges of those stretches, is still judged byte by byte.
TEST_F(FilesTest, ReadsJudgeUtf8AfterLongAsciiRuns) {
  const std::string path = (root / "file").string();
  // Lengths just below, at and above 8 and 64 put the sequence on either side of a block edge.
  for (const std::size_t run : {7u, 8u, 63u, 64u, 65u, 200u}) {
    const std::string ascii(run, 'k');
    writeBytes(root / "file", ascii + "\xE2\x82\xAC" + ascii);
    EXPECT_EQ(FileSystemHelper::loadText(path), std::vector<std::string>{ascii + "\xE2\x82\xAC" + ascii}) << run;
    // The sequence lacks its third byte. fastRead puts one U+FFFD for the two bytes together, not
    // one for each, and goes on with the k that follows.
    writeBytes(root / "file", ascii + "\xE2\x82" + ascii);
    EXPECT_TRUE(FileSystemHelper::loadText(path).empty()) << run;
    EXPECT_EQ(FileSystemHelper::fastRead(path), ascii + "\xEF\xBF\xBD" + ascii) << run;
  }
}

// A file whose size is not known beforehand (a pipe) is read to its end, past
// any first guess of its size; a large regular file arrives whole.
TEST_F(FilesTest, FastReadReadsFilesOfAnySizeWhole) {
  std::string large;
  for (int i = 0; large.size() < 300000; ++i) large += "record " + std::to_string(i) + ";";
  writeBytes(root / "large", large);
  EXPECT_EQ(FileSystemHelper::fastRead((root / "large").string()), large);

}

// A FIFO or a device would block the run or never end: each is refused at
// once, the way an unreadable file is, and so is a file past the bound.
TEST_F(FilesTest, ReadsRefuseWhatIsNotARegularFile) {
  const fs::path pipe = root / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
  const fs::path huge = root / "huge";
  writeBytes(huge, "");
  fs::resize_file(huge, FileSystemHelper::kTextFileLimit + 1);
  const std::pair<std::string, std::string> cases[] = {
      {pipe.string(), pipe.string() + " (not a regular file)"},
      {"/dev/zero", "/dev/zero (not a regular file)"},
      {huge.string(), huge.string() + " (File too large)"},
  };
  for (const auto& [path, reason] : cases) {
    testing::clearLog();
    EXPECT_FALSE(FileSystemHelper::fastRead(path).has_value()) << path;
    EXPECT_NE(testing::readLog().find(reason), std::string::npos) << testing::readLog();
    testing::clearLog();
    EXPECT_TRUE(FileSystemHelper::loadText(path).empty()) << path;
    EXPECT_NE(testing::readLog().find("Failed to load file : " + path + " | " + reason), std::string::npos)
        << testing::readLog();
  }
}

// A file the user names is read as cat reads it: a pipe or a FIFO to the end
// its writer gives, a character device to its end, each within the bound that
// a regular file has. A folder still fails as it does for a found file.
TEST_F(FilesTest, NamedReadsTakePipesFifosAndDevicesToTheirEnd) {
  const std::size_t limit = FileSystemHelper::kTextFileLimit;
  enum class Source { Pipe, Fifo, Path };
  struct Case {
    Source source;
    std::string bytesOrPath;
    std::vector<std::string> lines;
    std::string failure;  // "" when the read succeeds
  };
  const Case cases[] = {
      {Source::Pipe, "stereotype=Chars\nname=Desk.Pipe.Title\n", {"stereotype=Chars", "name=Desk.Pipe.Title"}, ""},
      {Source::Pipe, std::string(limit, 'a'), {std::string(limit, 'a')}, ""},
      {Source::Pipe, std::string(limit + 1, 'a'), {}, " (File too large)"},
      {Source::Fifo, "a\r\nb", {"a", "b"}, ""},
      {Source::Fifo, "", {}, ""},
      {Source::Path, "/dev/null", {}, ""},
      {Source::Path, "/dev/zero", {}, " (File too large)"},
      {Source::Path, root.string(), {}, " (Is a directory)"},
  };
  // A writer cut off by a failed read must not end the test.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  const fs::path fifo = root / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  for (const Case& c : cases) {
    std::string path = c.bytesOrPath;
    int pipeEnds[2] = {-1, -1};
    std::thread writer;
    if (c.source == Source::Pipe) {
      ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
      path = "/proc/self/fd/" + std::to_string(pipeEnds[0]);
      writer = std::thread([&] {
        FileSystemHelper::writeAll(pipeEnds[1], c.bytesOrPath);
        ::close(pipeEnds[1]);
      });
    } else if (c.source == Source::Fifo) {
      path = fifo.string();
      // The writer comes once a reader waits, and gives up after a few
      // seconds without one, so a read that refuses the FIFO fails the case.
      writer = std::thread([&] {
        int fd = -1;
        for (int attempt = 0; fd < 0 && attempt < 500; ++attempt) {
          fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd < 0) ::usleep(10000);
        }
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, O_WRONLY);
        FileSystemHelper::writeAll(fd, c.bytesOrPath);
        ::close(fd);
      });
    }
    testing::clearLog();
    EXPECT_EQ(FileSystemHelper::loadText(path, FileSystemHelper::Origin::Named), c.lines) << path;
    const std::string log = testing::readLog();
    if (c.failure.empty()) {
      EXPECT_EQ(log, "") << path;
    } else {
      EXPECT_NE(log.find("Failed to load file : " + path + " | " + path + c.failure), std::string::npos) << log;
    }
    if (c.source == Source::Pipe) ::close(pipeEnds[0]);
    if (writer.joinable()) writer.join();
  }
  std::signal(SIGPIPE, previous);
}

TEST_F(FilesTest, WriteToFileWritesExactlyTheContentAndLogsIt) {
  EXPECT_TRUE(FileSystemHelper::writeToFile(root.string(), "Acceleration.Decimal", "value=5.0"));
  EXPECT_EQ(readBytes(root / "Acceleration.Decimal"), "value=5.0");
  EXPECT_NE(testing::readLog().find("INFO [main] value=5.0\n"), std::string::npos) << testing::readLog();
  // This call replaces an existing file and gives the folder with a trailing slash.
  EXPECT_TRUE(FileSystemHelper::writeToFile(root.string() + "/", "Acceleration.Decimal", "value=7.5"));
  EXPECT_EQ(readBytes(root / "Acceleration.Decimal"), "value=7.5");
  EXPECT_EQ(namesIn(root), std::vector<std::string>{"Acceleration.Decimal"}) << "no temporary file stays";
  // A name at the file system's length limit is written like any other.
  const std::string longest = std::string(249, 'a') + ".Chars";
  // 249 letters and the 6 characters of .Chars make 255, the longest name Linux allows, so a
  // temporary name formed by adding to this one would not fit.
  EXPECT_TRUE(FileSystemHelper::writeToFile(root.string(), longest, "value=x"));
  EXPECT_EQ(readBytes(root / longest), "value=x");
  fs::remove(root / longest);

  testing::clearLog();
  EXPECT_FALSE(FileSystemHelper::writeToFile((root / "missing").string(), "f", "value=1.0"));
  const std::string log = testing::readLog();
  // The content is logged even though the write fails, and the missing folder is not created.
  EXPECT_NE(log.find("INFO [main] value=1.0\n"), std::string::npos) << log;
  EXPECT_EQ(testing::countRecords(log, "ERROR"), 1) << log;
  EXPECT_FALSE(fs::exists(root / "missing"));
}

TEST_F(FilesTest, FailedWriteLeavesTheEarlierFileIntact) {
  // A small file system of its own, so the write runs out of room midway.
  const fs::path small = root / "small";
  fs::create_directory(small);
  ASSERT_EQ(::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);
  writeBytes(small / "pref", "value=earlier");
  // 256 KiB is four times what the 64k file system holds, so the write cannot finish.
  const std::string huge(256 * 1024, 'x');
  const bool full = FileSystemHelper::writeToFile(small.string(), "pref", huge);
  // Read now, because the files vanish with the tmpfs once it is unmounted.
  const std::string afterFull = readBytes(small / "pref");
  const auto leftFull = namesIn(small);

  // And a read-only one, where no new file can be made at all.
  ASSERT_EQ(::mount(nullptr, small.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  const bool readOnly = FileSystemHelper::writeToFile(small.string(), "pref", "value=new");
  const std::string afterReadOnly = readBytes(small / "pref");
  ::umount(small.c_str());

  EXPECT_FALSE(full);
  EXPECT_EQ(afterFull, "value=earlier");
  // The failed write also removed whatever it had begun, leaving only the earlier file.
  EXPECT_EQ(leftFull, std::vector<std::string>{"pref"});
  EXPECT_FALSE(readOnly);
  EXPECT_EQ(afterReadOnly, "value=earlier");
  EXPECT_EQ(testing::countRecords(testing::readLog(), "ERROR"), 2);
}

TEST_F(FilesTest, UserPathsHangBelowTheHomeFolder) {
  const std::string home = FileSystemHelper::getHome().value();
  EXPECT_EQ(Constants::getUserHome(), home + "/.velmodesk/prefly");
  EXPECT_EQ(Constants::preferencesFolder(), home + "/.velmodesk/prefly/Preferences");
  EXPECT_TRUE(Constants::emptyNames().empty());
  // Equal addresses show that one shared object is returned by reference, not a new one for each
  // call.
  EXPECT_EQ(&Constants::emptyNames(), &Constants::emptyNames());
}

}  // namespace
}  // namespace prefly
