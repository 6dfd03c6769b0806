/*
 * Runs the command-line parser on whole argument lists, program word first, and checks the context
 * it fills, the Logger switches it flips and the records it writes. A request fails in two ways:
 * with no command parseCommandLine returns false, while other syntax errors end the process, as
 * help and version do, so those cases run in a child process through EXPECT_EXIT. Log file and
 * switches outlive a parser, so loops that check them reset them for each row.
 */
#include "cli/CLIParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogFile.h"
#include "cli/CLICommand.h"
#include "commons/Logger.h"

namespace prefly {
namespace {

using Args = std::vector<std::string>;
using List = std::vector<std::string>;

class CLIParserTest : public testing::LogFixture {};

// Nothing is trimmed or case-folded, so "set" and "SET " are UNKNOWN. INIT, CREATE and UPDATE have
// no one-letter form, unlike the other commands, which is why "I", "C" and "U" are UNKNOWN too.
TEST(CLICommandTest, WordsMatchExactly) {
  const std::pair<const char*, CLICommand> cases[] = {
      {"INIT", CLICommand::INIT},     {"CREATE", CLICommand::CREATE}, {"UPDATE", CLICommand::UPDATE},
      {"H", CLICommand::HASH},        {"HASH", CLICommand::HASH},     {"L", CLICommand::LIST},
      {"LIST", CLICommand::LIST},     {"S", CLICommand::SET},         {"SET", CLICommand::SET},
      {"G", CLICommand::GET},         {"GET", CLICommand::GET},       {"R", CLICommand::RESET},
      {"RESET", CLICommand::RESET},   {"I", CLICommand::UNKNOWN},     {"C", CLICommand::UNKNOWN},
      {"U", CLICommand::UNKNOWN},     {"set", CLICommand::UNKNOWN},   {"SET ", CLICommand::UNKNOWN},
      {"", CLICommand::UNKNOWN},      {"UNKNOWN", CLICommand::UNKNOWN},
  };
  for (const auto& [word, command] : cases) EXPECT_EQ(getCommand(word), command) << word;
  EXPECT_EQ(toString(CLICommand::RESET), "RESET");
  EXPECT_EQ(toString(CLICommand::UNKNOWN), "UNKNOWN");
}

struct ListCase {
  Args args;
  CLICommand command;
  List names;
  List uuids;
  List filenames;
  // False once items are given by UUID or by file; it stays true when there are no items at all,
  // as for "pf L".
  bool byName;
};

TEST_F(CLIParserTest, ModeWordsCommandWordsAndListParts) {
  // The list part is glued together without any separator and cut only at commas: "A.B," and "C.D"
  // give two names, but "GET" and "x=1" after SET give the single name "GETx=1". Once that part
  // has begun, command words and options in it are plain text, hence "A.B-D". Empty pieces are
  // dropped, so ",,a,,b," gives a and b. With no command word "prefly" falls back to GET.
  const ListCase cases[] = {
      {{"prefly"}, CLICommand::GET, {}, {}, {}, true},
      {{"prefly", "SET", "Desktop.Mouse.Acceleration=5"}, CLICommand::SET, {"Desktop.Mouse.Acceleration=5"}, {}, {}, true},
      {{"prefly", "-n", "A.B,", "C.D"}, CLICommand::GET, {"A.B", "C.D"}, {}, {}, true},
      {{"prefly", "SET", "GET", "x=1"}, CLICommand::SET, {"GETx=1"}, {}, {}, true},
      {{"prefly", "-n", "A.B", "-D"}, CLICommand::GET, {"A.B-D"}, {}, {}, true},
      {{"prefly", "--name=A.B,C.D"}, CLICommand::GET, {"A.B", "C.D"}, {}, {}, true},
      {{"prefly", "-u", "1,2"}, CLICommand::GET, {}, {"1", "2"}, {}, false},
      {{"prefly", "--uuid=u-1,", ",u-2"}, CLICommand::GET, {}, {"u-1", "u-2"}, {}, false},
      {{"pf", "CREATE", "-f", "a.def,b.def"}, CLICommand::CREATE, {}, {}, {"a.def", "b.def"}, false},
      {{"pf", "UPDATE", "-f", "a.def"}, CLICommand::UPDATE, {}, {}, {"a.def"}, false},
      // "-f" under any other command is a name.
      {{"prefly", "GET", "-f", "x"}, CLICommand::GET, {"-fx"}, {}, {}, true},
      {{"prefly", "G", "-nA.B"}, CLICommand::GET, {"-nA.B"}, {}, {}, true},
      {{"prefly", "GET", ","}, CLICommand::GET, {}, {}, {}, true},
      {{"prefly", "GET", ",,a,,b,"}, CLICommand::GET, {"a", "b"}, {}, {}, true},
      // Blanks vanish anywhere in the list; tabs stay inside it.
      {{"prefly", "GET", " a b ", "c\td"}, CLICommand::GET, {"abc\td"}, {}, {}, true},
      {{"pf", "HASH", "--name=A.B,C.D"}, CLICommand::HASH, {"A.B", "C.D"}, {}, {}, true},
      {{"pf", "H", "-u", "1,2"}, CLICommand::HASH, {"1", "2"}, {"1", "2"}, {}, false},
      {{"pf", "L"}, CLICommand::LIST, {}, {}, {}, true},
      {{"pf", "INIT", "--force"}, CLICommand::INIT, {}, {}, {}, true},
      {{"prefly", "R", "x.y"}, CLICommand::RESET, {"x.y"}, {}, {}, true},
      {{"prefly", "S", "x.y=1"}, CLICommand::SET, {"x.y=1"}, {}, {}, true},
  };
  for (const auto& c : cases) {
    CLIParser parser(c.args);
    ASSERT_TRUE(parser.parseCommandLine()) << ::testing::PrintToString(c.args);
    const CLIContext& context = parser.getContext();
    EXPECT_EQ(context.getCliCommand(), c.command) << ::testing::PrintToString(c.args);
    EXPECT_EQ(context.getNames(), c.names) << ::testing::PrintToString(c.args);
    // HASH with "-u" puts the same items in both lists, so names is {"1", "2"} too while isByName
    // is false.
    EXPECT_EQ(context.getUuids(), c.uuids) << ::testing::PrintToString(c.args);
    EXPECT_EQ(context.getFilenames(), c.filenames) << ::testing::PrintToString(c.args);
    EXPECT_EQ(context.isByName(), c.byName) << ::testing::PrintToString(c.args);
  }
  EXPECT_FALSE(Logger::debugMode);  // "-D" inside the list part is a name
}

TEST_F(CLIParserTest, ModeWordSetsModeAndAdminFlag) {
  CLIParser standard(Args{"prefly", "SET"});
  ASSERT_TRUE(standard.parseCommandLine());
  EXPECT_EQ(standard.getContext().getMode(), "prefly");
  EXPECT_FALSE(standard.getContext().isAdminMode());

  CLIParser admin(Args{"pf", "GET"});
  ASSERT_TRUE(admin.parseCommandLine());
  EXPECT_EQ(admin.getContext().getMode(), "pf");
  EXPECT_TRUE(admin.getContext().isAdminMode());
}

TEST_F(CLIParserTest, KeyValueListGoesThroughKeyValuePairUtils) {
  // The arguments join to "name=A.B,stereotype=Chars,,bad,v=a=b". The empty piece is skipped
  // without an ERROR record, "bad" costs one record and is dropped, and the parse still succeeds
  // with the three pairs left. Only the first "=" splits a pair, so v keeps "a=b".
  CLIParser parser(Args{"pf", "CREATE", "-A", "name=A.B,", "stereotype=Chars,,bad,", "v=a=b"});
  ASSERT_TRUE(parser.parseCommandLine());
  const auto& pairs = parser.getContext().getKeyValuePairs();
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].serialize(), "name=A.B");
  EXPECT_EQ(pairs[1].serialize(), "stereotype=Chars");
  EXPECT_EQ(pairs[2].key(), "v");
  EXPECT_EQ(pairs[2].value(), "a=b");
  EXPECT_FALSE(parser.getContext().isByName());
  EXPECT_EQ(testing::countRecords(testing::readLog(), "ERROR"), 1);  // "bad" has no "="
}

TEST_F(CLIParserTest, OptionsAndTheirLongForms) {
  // Filled by position, so the rows must follow the field order. debug and silent are compared
  // with Logger, the others with the context.
  struct Flags {
    bool caseSensitive, force, resolver, valueOnly, keyValue, longFormat, debug, silent;
  };
  // -x, -K and -X choose one output form and the last one wins: "-X", "-x" is back to value only,
  // "-K", "-X" ends as long format. The first row holds the defaults: case-sensitive, value only,
  // silent.
  const std::pair<Args, Flags> cases[] = {
      {{"prefly"}, {true, false, false, true, false, false, false, true}},
      {{"prefly", "-i"}, {false, false, false, true, false, false, false, true}},
      {{"prefly", "--no-case"}, {false, false, false, true, false, false, false, true}},
      {{"pf", "INIT", "--force"}, {true, true, false, true, false, false, false, true}},
      {{"prefly", "-R"}, {true, false, true, true, false, false, false, true}},
      {{"prefly", "--resolver"}, {true, false, true, true, false, false, false, true}},
      {{"prefly", "-X"}, {true, false, false, false, false, true, false, true}},
      {{"prefly", "--expand-detail"}, {true, false, false, false, false, true, false, true}},
      {{"prefly", "-K"}, {true, false, false, false, true, false, false, true}},
      {{"prefly", "--key-value"}, {true, false, false, false, true, false, false, true}},
      {{"prefly", "-X", "-x"}, {true, false, false, true, false, false, false, true}},
      {{"prefly", "-X", "--value-only"}, {true, false, false, true, false, false, false, true}},
      {{"prefly", "-x", "-K"}, {true, false, false, false, true, false, false, true}},
      {{"prefly", "-K", "-X"}, {true, false, false, false, false, true, false, true}},
      {{"prefly", "-D"}, {true, false, false, true, false, false, true, true}},
      {{"prefly", "--debug-mode-on"}, {true, false, false, true, false, false, true, true}},
      {{"prefly", "-s"}, {true, false, false, true, false, false, false, false}},
      {{"prefly", "--silent-mode-off"}, {true, false, false, true, false, false, false, false}},
      // Options and the command word come in any order before the list part.
      {{"prefly", "-i", "SET", "-R", "-K", "x=1"}, {false, false, true, false, true, false, false, true}},
  };
  for (const auto& [args, flags] : cases) {
    // The switches are static and would carry over: after the "--debug-mode-on" row the "-s" row
    // expects debug off, and after "--silent-mode-off" the last row expects silent on.
    Logger::setSilentMode(true);
    Logger::debugMode = false;
    CLIParser parser(args);
    ASSERT_TRUE(parser.parseCommandLine()) << ::testing::PrintToString(args);
    const CLIContext& c = parser.getContext();
    const std::string label = ::testing::PrintToString(args);
    EXPECT_EQ(c.isCaseSensitive(), flags.caseSensitive) << label;
    EXPECT_EQ(c.isForce(), flags.force) << label;
    EXPECT_EQ(c.isResolver(), flags.resolver) << label;
    EXPECT_EQ(c.isValueOnly(), flags.valueOnly) << label;
    EXPECT_EQ(c.isKeyValue(), flags.keyValue) << label;
    EXPECT_EQ(c.isLongFormat(), flags.longFormat) << label;
    EXPECT_EQ(Logger::debugMode, flags.debug) << label;
    EXPECT_EQ(Logger::isSilentMode(), flags.silent) << label;
  }
}

TEST_F(CLIParserTest, MissingCommandFailsWithOneErrorRecord) {
  // Unlike "prefly", the word "pf" has no default command, so alone or with options only it fails.
  // In the last row CREATE comes after "-f" and is not taken as the command.
  const Args cases[] = {{}, {"pf"}, {"pf", "-D", "-i"}, {"pf", "-f", "a.def", "CREATE"}};
  for (const auto& args : cases) {
    testing::clearLog();
    CLIParser parser(args);
    EXPECT_FALSE(parser.parseCommandLine()) << ::testing::PrintToString(args);
    const std::string log = testing::readLog();
    EXPECT_EQ(testing::countRecords(log, "ERROR"), 1) << log;
    EXPECT_NE(log.find("->com.velmosoft.prefly.cli.CLIParser.parseCommandLine(): "
                       "Bad CLI syntax, Re-run the command with : -h or --help for assistance. \n"),
              std::string::npos)
        << log;
  }
}

TEST_F(CLIParserTest, DebugSummaryListsTheRequest) {
  CLIParser parser(Args{"prefly", "-D", "SET", "Desktop.Mouse.Acceleration=5"});
  ASSERT_TRUE(parser.parseCommandLine());
  // The summary is one record of several lines with the level marker on the first only, so the
  // whole block is searched as one text: order and line breaks count.
  EXPECT_NE(testing::readLog().find("DEBUG [main] Debug mode on :)\nCase Sensitive : true\nCMD : SET\n"
                                    "Value Only : true\nKey Value : false\nLong Format : false\n"
                                    "names=[Desktop.Mouse.Acceleration=5]\nuuids=[]\nfilename=[]\n"),
            std::string::npos)
      << testing::readLog();

  testing::clearLog();
  // The first parser's "-D" left debug mode on, which would make the second one write a summary as
  // well.
  Logger::debugMode = false;
  CLIParser quiet(Args{"prefly", "SET", "a=1"});
  ASSERT_TRUE(quiet.parseCommandLine());
  EXPECT_EQ(testing::readLog(), "");
}

TEST_F(CLIParserTest, AccumulatesTheListPartWithoutBlanks) {
  // Indexes count the program word, so 2 is "-n" and 5 is "E F". The result runs from there to the
  // last argument, without blanks but with tabs; 6 is one past the end and gives the empty text.
  CLIParser parser(Args{"prefly", "GET", "-n", " A.B, ", "\tC.D\t", "E F"});
  EXPECT_EQ(parser.accumulateArgument(2), "-nA.B,\tC.D\tEF");
  EXPECT_EQ(parser.accumulateArgument(5), "EF");
  EXPECT_EQ(parser.accumulateArgument(6), "");
}

struct FatalCase {
  Args args;
  const char* operation;
  const char* message;
  bool echoOn;  // the uuid and key=value errors switch the console echo on
};

using CLIParserDeathTest = CLIParserTest;

TEST_F(CLIParserDeathTest, FatalSyntaxErrorsEndWith255) {
  const char* const nameError =
      "Bad CLI syntax, something is wrong in the 'name' param(s). Re-run the command with : -h or --help for "
      "assistance.";
  // The first argument is taken as the mode, so "-h" alone is a missing mode, not a call for help.
  // An option that opens a list but leaves it empty is fatal, as with "prefly -n", although
  // "prefly" alone parses.
  const FatalCase cases[] = {
      {{"-h"}, "processModes", "Bad CLI syntax, missing MODE.", false},
      {{"SET"}, "processModes", "Bad CLI syntax, missing MODE.", false},
      {{"pf", "HASH"}, "processNames", nameError, false},
      {{"prefly", "-n"}, "processNames", nameError, false},
      {{"prefly", "--name="}, "processNames", nameError, false},
      {{"prefly", "GET", "-u"}, "processUUIDs",
       "Bad CLI syntax, something is wrong in the 'uuid' param(s). Re-run the command with : -h or --help for "
       "assistance.",
       true},
      {{"prefly", "--uuid="}, "processUUIDs",
       "Bad CLI syntax, something is wrong in the 'uuid' param(s). Re-run the command with : -h or --help for "
       "assistance.",
       true},
      {{"pf", "CREATE", "-f"}, "processFilename",
       "Bad CLI syntax, something is wrong in the 'filename' param(s). Re-run the command with : -h or --help for "
       "assistance.",
       false},
      {{"pf", "CREATE", "-A"}, "processKeyValuePairs",
       "Bad CLI syntax, something is wrong in the 'key=value' param(s). Re-run the command with : -h or --help for "
       "assistance.",
       true},
  };
  for (const auto& c : cases) {
    testing::clearLog();
    // The block runs in a child process, so the switches it flips do not reach the next row. The
    // pattern is matched against the child's standard error: "failed" with the echo off, nothing
    // with it on.
    EXPECT_EXIT(
        {
          CLIParser parser(c.args);
          parser.parseCommandLine();
        },
        ::testing::ExitedWithCode(255), c.echoOn ? "^$" : "^failed\n$")
        << ::testing::PrintToString(c.args);
    const std::string log = testing::readLog();
    EXPECT_NE(log.find(std::string("->com.velmosoft.prefly.cli.CLIParser.") + c.operation + "(): " + c.message +
                       " \n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("WARN [main] Closing session, execution failed. Consults the log file for detail.\n"),
              std::string::npos)
        << log;
  }
}

TEST_F(CLIParserDeathTest, HelpAndVersionEndWithZero) {
  // "--help" works for "pf" without a command, and "--version" is still honoured after SET. Only
  // the exit code and an empty standard error are checked, not the printed text.
  const Args cases[] = {{"prefly", "-h"}, {"pf", "--help"}, {"prefly", "-v"}, {"pf", "SET", "--version"}};
  for (const auto& args : cases) {
    EXPECT_EXIT(
        {
          CLIParser parser(args);
          parser.parseCommandLine();
        },
        ::testing::ExitedWithCode(0), "^$")
        << ::testing::PrintToString(args);
  }
}

TEST(CLIHelpTextTest, EveryLineEndsWithLineFeedAndCarriageReturn) {
  const std::string& help = CLIParser::helpText();
  // With fewer than two characters size() - 2 below would wrap around and substr would throw.
  ASSERT_GE(help.size(), 2u);
  EXPECT_EQ(help.substr(0, 13), "CLI Options\n\r");
  EXPECT_EQ(help.substr(help.size() - 2), "\n\r");
  std::size_t lines = 0;
  // A carriage return must stand right behind each line feed, the reverse of CR LF; the size check
  // catches a line feed that is the last character.
  for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1)) {
    ASSERT_LT(at + 1, help.size());
    EXPECT_EQ(help[at + 1], '\r') << at;
    ++lines;
  }
  EXPECT_EQ(lines, 32u);  // 29 fixed lines and the three for --force, -f filename and -A
}

}  // namespace
}  // namespace prefly
