/*
 * Checks the way from a file's bytes to text that can be shown: loadText reads them,
 * splitIntoLines counts lines and width, and two further functions replace bytes according to the
 * locale. The locale tests share a fixture that restores LC_CTYPE, the file tests one that gives
 * each test a folder of its own. Pipes and FIFOs are fed from a second thread, and reads that
 * might not return run in a child process with an alarm.
 */
#include "CaseName.h"
#include "FileText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The expected text is the content plus one line end, whether or not the content already ends with
// one. The width is the longest line's byte count plus one, so it is 1 even for empty content.
struct SplitCase {
    const char *what;
    std::string content;
    std::string text;
    std::uint32_t lines;
    std::uint32_t longest;
};

void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << c.what;
}

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, CountsLinesAndWidth)
{
    const LoadedText loaded = splitIntoLines(GetParam().content);
    EXPECT_EQ(loaded.text, GetParam().text);
    EXPECT_EQ(loaded.lineCount, GetParam().lines);
    EXPECT_EQ(loaded.longestLinePlusOne, GetParam().longest);
}

// Traced for "0123456789\nab\n": the lines are "0123456789", "ab" and an empty one, so the count
// is 3 and the width 10 + 1 = 11. In "a\tb\r\n" the tab and the carriage return count as one byte
// each, which gives 4 + 1 = 5.
INSTANTIATE_TEST_SUITE_P(
    FileText, Split,
    testing::Values(SplitCase{"empty", "", "\n", 1, 1},
                    SplitCase{"no line end", "abc", "abc\n", 1, 4},
                    SplitCase{"line end adds an empty line", "abc\n", "abc\n\n", 2, 4},
                    SplitCase{"longest is not the last", "0123456789\nab\n", "0123456789\nab\n\n", 3, 11},
                    SplitCase{"empty lines", "\n\n", "\n\n\n", 3, 1},
                    SplitCase{"bytes kept as they are", "a\tb\r\n", "a\tb\r\n\n", 2, 5}),
    [](const testing::TestParamInfo<SplitCase> &info) { return caseName(info.param.what); });

// Runs a test under one character-type locale and puts the previous one back.
class InLocale : public testing::Test {
protected:
    void use(const char *name)
    {
        // A null answer means that setlocale changed nothing, so the previous locale is still in
        // force after a skip.
        if (std::setlocale(LC_CTYPE, name) == nullptr)
            GTEST_SKIP() << "locale " << name << " is not installed";
    }
    void TearDown() override { std::setlocale(LC_CTYPE, previous.c_str()); }
    // A null name only queries the locale. The answer is copied because a later setlocale call may
    // overwrite it, and it is taken when the fixture is built, before a test body can call use().
    std::string previous = std::setlocale(LC_CTYPE, nullptr);
};

const std::string replacement = "\xef\xbf\xbd"; // U+FFFD in UTF-8

TEST_F(InLocale, UnconvertibleBytesBecomeReplacementsUnderUtf8)
{
    use("C.UTF-8");
    struct Case {
        const char *what;
        std::string text;
        std::string shown;
    };
    // Cases with a zero byte pass a length to std::string, since the literal would otherwise end
    // at the first zero. The bytes e2 82 begin a three-byte sequence; cut short, they become two
    // replacements, not one.
    const Case cases[] = {
        {"valid text stays", "caf\xc3\xa9 \xe2\x82\xac\n", "caf\xc3\xa9 \xe2\x82\xac\n"},
        {"latin-1 byte mid-text", "first caf\xe9 line\nsecond\n", "first caf" + replacement + " line\nsecond\n"},
        {"one replacement per byte", "a\xe9\xe8z", "a" + replacement + replacement + "z"},
        {"stray continuation byte", "\x80x", replacement + "x"},
        {"sequence cut by a line end", "\xc3\nx", replacement + "\nx"},
        {"sequence cut by the end", "ab\xe2\x82", "ab" + replacement + replacement},
        {"zero byte", std::string("a\0b\0\0\n", 6), "a" + replacement + "b" + replacement + replacement + "\n"},
        {"zero byte cutting a sequence", std::string("\xc3\0x", 3), replacement + replacement + "x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textForTheLocale(c.text), c.shown) << c.what;
}

TEST_F(InLocale, SingleByteLocaleKeepsEveryByteButZero)
{
    use("C");
    const std::string text = "first caf\xe9 line\n\x80\xff\n";
    EXPECT_EQ(textForTheLocale(text), text);
    // In this locale the replacement is a single '?', so the three bytes stay three.
    EXPECT_EQ(textForTheLocale(std::string("\0a\0", 3)), "?a?");
}

// The label shows bytes the locale cannot convert itself; only a zero byte,
// which would end its text, is replaced.
TEST_F(InLocale, LabelReplacesOnlyZeroBytes)
{
    struct Case {
        const char *locale;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"C.UTF-8", "caf\xe9 \xc3\xa9\n", "caf\xe9 \xc3\xa9\n"},
        {"C.UTF-8", std::string("first\0second\n\0", 14), "first" + replacement + "second\n" + replacement},
        {"C", "caf\xe9\n", "caf\xe9\n"},
        {"C", std::string("first\0second\n", 13), "first?second\n"},
    };
    for (const Case &c : cases) {
        use(c.locale);
        // GTEST_SKIP inside use() returns from use() alone, so the loop must stop here or the case
        // would be checked under the wrong locale.
        if (IsSkipped())
            return;
        EXPECT_EQ(labelTextForTheLocale(c.text), c.shown) << c.locale << ": " << c.text;
    }
}

class LoadText : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("xnotice-filetext-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string write(const std::string &name, const std::string &content)
    {
        const std::filesystem::path path = folder / name;
        // The temporary stream is closed at the end of this statement, so the content is on file
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::filesystem::path folder;
};

TEST_F(LoadText, ThreeLinesEndingWithALineEnd)
{
    const auto loaded = loadText(write("small.txt", "0123456789\nabc\nxy\n"));
    ASSERT_TRUE(loaded.has_value());
    // Three lines of text and the empty one after the last line end.
    EXPECT_EQ(loaded->lineCount, 4u);
    EXPECT_EQ(loaded->longestLinePlusOne, 11u);
    EXPECT_EQ(loaded->text, "0123456789\nabc\nxy\n\n");
}

TEST_F(LoadText, LargeFileIsReadWhole)
{
    std::string content;
    for (int i = 0; i < 100; ++i)
        content += std::string(i == 42 ? 120 : 7, 'x') + "\n";
    content += std::string(200000, 'y'); // longer than one read
    const auto loaded = loadText(write("large.txt", content));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->lineCount, 101u);
    EXPECT_EQ(loaded->longestLinePlusOne, 200001u);
    EXPECT_EQ(loaded->text.size(), content.size() + 1);
}

TEST_F(LoadText, MissingFileAndFolderCannotBeOpened)
{
    EXPECT_FALSE(loadText((folder / "missing.txt").string()).has_value());
    // A folder must give no value at all, unlike the failed read in ReadErrorEndsTheText, which
    // gives an empty line.
    EXPECT_FALSE(loadText(folder.string()).has_value());
}

// Hands the content to loadText through a pipe, as `-file <(command)` does; the
// writer may still be writing when a text past the bound is refused.
std::optional<LoadedText> loadThroughPipe(const std::string &content)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::nullopt;
    }
    // By default a write to a pipe without a reader kills the process. With the signal ignored,
    // write returns -1 and the writer's loop ends.
    std::signal(SIGPIPE, SIG_IGN);
    // A pipe holds a limited amount, so writing a long content on the reading thread would block
    // before loadText starts. The content may be captured by reference because the thread is
    // joined before the function returns.
    std::thread writer([&content, in = ends[1]] {
        std::size_t written = 0;
        while (written < content.size()) {
            const ssize_t count = write(in, content.data() + written, content.size() - written);
            if (count <= 0)
                break;
            written += static_cast<std::size_t>(count);
        }
        // The reader sees the end of the text only once the writing end is closed.
        close(in);
    });
    auto loaded = loadText("/dev/fd/" + std::to_string(ends[0]));
    close(ends[0]); // a writer past the bound now fails instead of waiting
    writer.join();
    // Restored after the join, so that no write of the thread meets the default action.
    std::signal(SIGPIPE, SIG_DFL);
    return loaded;
}

TEST_F(LoadText, PipesAreReadToTheirEnd)
{
    struct Case {
        const char *what;
        std::string content;
        bool read;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"a few lines", "first\nsecond\n", true},
        {"more than a pipe holds", std::string(300000, 'x') + "\nend", true},
        {"at the bound", std::string(maximumFileBytes, 'x'), true},
        {"one byte over", std::string(maximumFileBytes + 1, 'x'), false},
    };
    for (const Case &c : cases) {
        const auto loaded = loadThroughPipe(c.content);
        ASSERT_EQ(loaded.has_value(), c.read) << c.what;
        if (loaded) {
            // The expected text comes from splitIntoLines, so this checks the reading alone; the
            // splitting has its own tests above.
            EXPECT_EQ(loaded->text, splitIntoLines(c.content).text) << c.what;
        }
    }
}

TEST_F(LoadText, FifoIsReadOnceItsWriterComes)
{
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing waits until a reader opens it, so this cannot run on the thread
    // that calls loadText.
    std::thread writer([&fifo] { std::ofstream(fifo) << "from a fifo\n"; });
    const auto loaded = loadText(fifo);
    // A reader that did not wait for the writer would leave it waiting for one.
    const int release = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    // Held open until the writer has ended, so that a late writer still finds a reader.
    close(release);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->text, "from a fifo\n\n");
}

// Run in a child whose alarm ends a reader that waits or reads for ever.
TEST_F(LoadText, FifoWithoutAWriterIsWaitedOn)
{
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The exit with 0 is reached only if loadText returns, and then the expected signal is missing
    // and the test fails.
    EXPECT_EXIT(
        {
            alarm(1);
            loadText(fifo);
            std::exit(0);
        },
        testing::KilledBySignal(SIGALRM), "");
}

TEST_F(LoadText, CharacterDevicesAreReadToTheirEndOrTheBound)
{
    // Status 0 means the text was refused and 2 that it was accepted; a read that does not end is
    // killed by the alarm and fails as well.
    EXPECT_EXIT(
        {
            alarm(5);
            std::exit(loadText("/dev/zero").has_value() ? 2 : 0);
        },
        testing::ExitedWithCode(0), "")
        << "/dev/zero ends at the bound";
    const auto empty = loadText("/dev/null");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->text, "\n");
    EXPECT_EQ(empty->lineCount, 1u);
}

// Files are read up to maximumFileBytes; sparse files of that size cost no disk.
TEST_F(LoadText, FilesAboveTheBoundAreRefused)
{
    struct Case {
        const char *name;
        std::size_t bytes;
        bool read;
    };
    const Case cases[] = {
        {"at-the-bound", maximumFileBytes, true},
        {"one-byte-over", maximumFileBytes + 1, false},
    };
    for (const Case &c : cases) {
        const std::string path = write(c.name, "");
        // Growing the empty file fills it with zero bytes, which count towards the bound like
        // other content.
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(c.bytes)), 0) << c.name;
        const auto loaded = loadText(path);
        ASSERT_EQ(loaded.has_value(), c.read) << c.name;
        if (loaded) {
            // One byte more than the file, for the added line end.
            EXPECT_EQ(loaded->text.size(), c.bytes + 1) << c.name;
        }
    }
}

// Reading our own memory from address 0 opens fine and then fails with EIO:
// the text ends where reading failed instead of the program ending or spinning.
TEST_F(LoadText, ReadErrorEndsTheText)
{
    const auto loaded = loadText("/proc/self/mem");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->text, "\n");
    EXPECT_EQ(loaded->lineCount, 1u);
}

TEST_F(LoadText, UnreadableFileCannotBeOpened)
{
    const std::string secret = write("secret.txt", "hidden\n");
    chmod(secret.c_str(), 0);
    // Mode 0 does not hold back a privileged user, and the refusal could not be seen then.
    // TearDown can still delete the file, since that takes rights on the folder, not on the file.
    if (access(secret.c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with the right to read every file";
    EXPECT_FALSE(loadText(secret).has_value());
}

} // namespace
