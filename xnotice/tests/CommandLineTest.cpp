/*
 * Pins parseCommandLine from two sides: argument lists that must end the program, with their
 * status and text, and lists that must yield settings. The early exits form a table run through
 * one parameterized test. The settings tests first assert that exitStatus is empty and then
 * compare fields of the settings.
 */
#include "CaseName.h"
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Being a std::string, it can be joined to a literal with + in the table below.
const std::string usage = usageText;

// The description also becomes the test's name through caseName, so two cases must differ in more
// than punctuation: "a b" and "a-b" would both be named a_b. Help and version text is expected in
// errorText too, although their status is 0.
struct EarlyExitCase {
    const char *what;
    std::vector<std::string> args;
    int status;
    std::string errorText;
};

// Test listings show the case by its description, not as a dump of its bytes.
void PrintTo(const EarlyExitCase &c, std::ostream *out)
{
    *out << c.what;
}

class EarlyExit : public testing::TestWithParam<EarlyExitCase> {};

TEST_P(EarlyExit, PrintsAndEnds)
{
    const CommandLineOutcome outcome = parseCommandLine(GetParam().args);
    // The assertion ends the test when there is no status, because the next line dereferences the
    // optional.
    ASSERT_TRUE(outcome.exitStatus.has_value());
    EXPECT_EQ(*outcome.exitStatus, GetParam().status);
    EXPECT_EQ(outcome.errorText, GetParam().errorText);
}

// The position of -h and -version matters: first they end with status 0, after "-t x" they count
// as unknown and end with 1. A lone "-t" is expected to give the usage text alone, while "-icon
// info" is well formed and so gets the line about the missing message before it.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, EarlyExit,
    testing::Values(
        EarlyExitCase{"no arguments", {}, 1, usage},
        EarlyExitCase{"help", {"-h"}, 0, usage},
        EarlyExitCase{"long help", {"--help"}, 0, usage},
        EarlyExitCase{"version", {"-version"}, 0, "xnotice version 1.2\n"},
        EarlyExitCase{"help later is unknown", {"-t", "x", "-h"}, 1, usage},
        EarlyExitCase{"version later is unknown", {"-t", "x", "-version"}, 1, usage},
        EarlyExitCase{"unknown option", {"-t", "x", "-display", ":0"}, 1, usage},
        EarlyExitCase{"toolkit option", {"-xrm", "*title: x", "-t", "x"}, 1, usage},
        EarlyExitCase{"no message", {"-icon", "info"}, 1,
                      "xnotice: error, no message to display!\n" + usage},
        EarlyExitCase{"value missing at the end", {"-t"}, 1, usage},
        EarlyExitCase{"file value missing", {"-t", "x", "-file"}, 1, usage},
        EarlyExitCase{"button value missing", {"-t", "x", "-B"}, 1, usage},
        EarlyExitCase{"words compare exactly", {"-t", "x", "-Icon", "info"}, 1, usage}),
    [](const testing::TestParamInfo<EarlyExitCase> &info) { return caseName(info.param.what); });

// The table above compares with usageText itself and would not notice a changed wording, so the
// whole text is spelled out here.
TEST(CommandLine, UsageTextIsExact)
{
    EXPECT_EQ(usage,
              "Usage: xnotice [options] \noptions:\n   -icon icon_type [info | warning | critical | "
              "question | progress]\n   -t string_message\n   -useslider\n   -noframe\n   -b "
              "button_name\n   -B button_name\n   -c center window on the screen\n   -C center text "
              "into the window\n   -header title of the window\n   -file display the content of a "
              "text file\n");
}

TEST(CommandLine, DefaultsWithOneMessage)
{
    const CommandLineOutcome outcome = parseCommandLine({"-t", "Hello"});
    ASSERT_FALSE(outcome.exitStatus.has_value());
    const NotifierSettings &s = outcome.settings;
    // The line end stands before the text, not after it.
    EXPECT_EQ(s.message, "\nHello");
    EXPECT_EQ(s.header, "Notifier");
    EXPECT_EQ(s.fontName, "-*-screen-medium-r-normal--15-*-*-*-*-*-iso8859-1");
    EXPECT_FALSE(s.iconKind.has_value());
    EXPECT_FALSE(s.filePath.has_value());
    EXPECT_EQ(s.continueName, "Continue");
    EXPECT_EQ(s.dismissName, "Dismiss");
    EXPECT_FALSE(s.showDismiss);
    EXPECT_FALSE(s.centreWindow);
    EXPECT_FALSE(s.centreText);
    EXPECT_FALSE(s.useSlider);
    EXPECT_TRUE(s.frame);
}

TEST(CommandLine, EveryOptionLands)
{
    // The three -t values "one", "" and "-c" add up as "\none", "\n" and "\n-c". The -c that sets
    // centreWindow is the separate one after "-B Stop".
    const CommandLineOutcome outcome = parseCommandLine(
        {"-t", "one", "-t", "", "-t", "-c", "-font", "fixed", "-header", "Title", "-icon", "bogus",
         "-file", "/tmp/x", "-b", "Go", "-B", "Stop", "-c", "-C", "-useslider", "-noframe"});
    ASSERT_FALSE(outcome.exitStatus.has_value());
    const NotifierSettings &s = outcome.settings;
    // A value is taken as it is, even when it looks like an option.
    EXPECT_EQ(s.message, "\none\n\n-c");
    EXPECT_EQ(s.fontName, "fixed");
    EXPECT_EQ(s.header, "Title");
    EXPECT_EQ(s.iconKind, "bogus"); // judged when the widgets are built
    EXPECT_EQ(s.filePath, "/tmp/x");
    EXPECT_EQ(s.continueName, "Go");
    // One -B both names the dismiss button and turns it on; without it the name keeps its default
    // and showDismiss stays false.
    EXPECT_EQ(s.dismissName, "Stop");
    EXPECT_TRUE(s.showDismiss);
    EXPECT_TRUE(s.centreWindow);
    EXPECT_TRUE(s.centreText);
    EXPECT_TRUE(s.useSlider);
    EXPECT_FALSE(s.frame);
}

TEST(CommandLine, FileAloneIsAMessage)
{
    const CommandLineOutcome outcome = parseCommandLine({"-file", "notes.txt"});
    ASSERT_FALSE(outcome.exitStatus.has_value());
    // The file option meets the need for a message by itself, and the message gets no line end of
    // its own.
    EXPECT_EQ(outcome.settings.message, "");
    EXPECT_EQ(outcome.settings.filePath, "notes.txt");
}

// What counts is that -t was given, not how long its value is: the message is then "\n", where
// FileAloneIsAMessage expects "".
TEST(CommandLine, EmptyTextStillCountsAsAMessage)
{
    const CommandLineOutcome outcome = parseCommandLine({"-t", ""});
    ASSERT_FALSE(outcome.exitStatus.has_value());
    EXPECT_EQ(outcome.settings.message, "\n");
}

} // namespace
