/*
 * Checks what commands inherit from AbstractCommand and which words the factory serves. A scripted
 * subclass takes the place of a real command: runCommand walks the requested items, each hook
 * prints its item and returns the next scripted result, and the captured standard output then
 * shows order, separators and stopping point together. The name and record helpers are called
 * directly on plain strings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cli/AbstractCommand.h"
#include "cli/CLIContext.h"
#include "cli/CommandFactory.h"
#include "commons/Logger.h"
#include "database/IndexEntry.h"

namespace prefly {
namespace {

// A command whose items succeed or fail by a script, recording what it was asked.
class ScriptedCommand : public AbstractCommand {
 public:
  // results holds one outcome per item in the order asked; an item beyond its end makes at()
  // throw.
  ScriptedCommand(const CLIContext& context, std::vector<bool> results)
      : AbstractCommand(context), results_(std::move(results)) {}

  bool doInstrumentByName(const std::string& name) override { return next("name:" + name); }
  bool doInstrumentByUUID(const std::string& uuid) override { return next("uuid:" + uuid); }

  using AbstractCommand::getHashFromChunk;
  using AbstractCommand::getSchema;
  using AbstractCommand::getSchemaFromChunk;

  std::vector<std::string> asked;

 private:
  bool next(std::string item) {
    // Each item prints one line, so separators show where they fall.
    std::printf("%s\n", item.c_str());
    // Added first, so that size() - 1 is this item's index in the script: 0 for the first item.
    asked.push_back(std::move(item));
    return results_.at(asked.size() - 1);
  }
  std::vector<bool> results_;
};

std::string captured(const std::function<void()>& body) {
  // Text still buffered from earlier prints would otherwise land in the capture.
  std::fflush(stdout);
  ::testing::internal::CaptureStdout();
  body();
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

TEST(AbstractCommandTest, WalksItemsInOrderAndStopsAtTheFirstFailure) {
  struct Case {
    const char* label;
    bool byName;
    bool longFormat;
    std::vector<bool> results;
    bool success;
    std::string output;
  };
  // The separator goes out before the next item is tried, so a failing second item still has one
  // ahead of it and none after.
  const Case cases[] = {
      {"all succeed", true, false, {true, true, true}, true, "name:A.a\nname:B.b\nname:C.c\n"},
      {"separators between items only", true, true, {true, true, true}, true,
       "name:A.a\n-----\nname:B.b\n-----\nname:C.c\n"},
      {"second fails, third untouched", true, true, {true, false, true}, false, "name:A.a\n-----\nname:B.b\n"},
      {"first fails", true, true, {false, true, true}, false, "name:A.a\n"},
      {"by uuid", false, false, {true, true}, true, "uuid:u1\nuuid:u2\n"},
  };
  for (const Case& c : cases) {
    CLIContext context;
    // Both lists are filled in every row, so byName alone decides which one is walked.
    context.setNames({"A.a", "B.b", "C.c"});
    context.setUuids({"u1", "u2"});
    context.setByName(c.byName);
    context.setLongFormat(c.longFormat);
    ScriptedCommand command(context, c.results);
    bool success = false;
    const std::string output = captured([&] { success = command.runCommand(); });
    EXPECT_EQ(success, c.success) << c.label;
    EXPECT_EQ(output, c.output) << c.label;
  }
}

TEST(AbstractCommandTest, AnEmptyRequestSucceedsSilently) {
  CLIContext context;
  context.setLongFormat(true);
  // With an empty script any item asked for would throw, and long format is on to show that no
  // stray separator is printed.
  ScriptedCommand command(context, {});
  bool success = false;
  EXPECT_EQ(captured([&] { success = command.runCommand(); }), "");
  EXPECT_TRUE(success);
}

TEST(AbstractCommandTest, SearchNameIsTheLastSegmentAsTyped) {
  Logger::setSilentMode(true);
  const CLIContext context;
  ScriptedCommand command(context, {});
  EXPECT_EQ(command.getSchema("Desktop.Mouse.Acceleration"), "Acceleration");
  EXPECT_EQ(command.getSchema("desktop.MOUSE.AcceLeration"), "AcceLeration");
  // A trailing dot gives a present but empty name; a name without a dot gives none at all.
  EXPECT_EQ(command.getSchema("Desktop.Mouse."), "");
  EXPECT_FALSE(command.getSchema("Acceleration"));
}

TEST(AbstractCommandTest, NameHashFolderLowerCasesTheWholeName) {
  EXPECT_EQ(AbstractCommand::nameHashFolder("Desktop.Mouse.Acceleration"), "/3b/2a/d4/d6");
  EXPECT_EQ(AbstractCommand::nameHashFolder("DESKTOP.MOUSE.ACCELERATION"), "/3b/2a/d4/d6");
}

TEST(AbstractCommandTest, ChunksOfARecordAndDamagedRecords) {
  const std::string uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
  struct Case {
    std::string record;
    std::string hash;
    std::string fileName;
  };
  // The hash field comes back unchecked, while the file name is withheld when either field has a
  // bad form; upper-case hex digits are enough for that. "Größe.Chars" is 11 UTF-16 units but 13
  // bytes, so a length taken in bytes would not match. Its literal is split before "e" because
  // that letter would extend the hex escape. The last record is cut inside the UUID, so both parts
  // are empty.
  const Case cases[] = {
      {IndexEntry(uuid, "/3b/2a/d4/d6", "Acceleration.Decimal").toString(), "/3b/2a/d4/d6", "Acceleration.Decimal"},
      // Characters count as UTF-16 code units, not bytes.
      {IndexEntry(uuid, "/3b/2a/d4/d6", "Gr\xC3\xB6\xC3\x9F" "e.Chars").toString(), "/3b/2a/d4/d6",
       "Gr\xC3\xB6\xC3\x9F" "e.Chars"},
      // A hash field that would lead out of the tree gives no file name at all.
      {IndexEntry(uuid, "/../../../..", "Title.Chars").toString(), "/../../../..", ""},
      {IndexEntry(uuid, "/3B/2A/D4/D6", "Title.Chars").toString(), "/3B/2A/D4/D6", ""},
      {IndexEntry(uuid, "/3b/2a/d4/d6", "../../x").toString(), "/3b/2a/d4/d6", ""},
      {IndexEntry(uuid, "/3b/2a/d4/d6", "").toString(), "/3b/2a/d4/d6", ""},
      {uuid.substr(0, 20), "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptedCommand::getHashFromChunk(c.record), c.hash) << c.record;
    EXPECT_EQ(ScriptedCommand::getSchemaFromChunk(c.record), c.fileName) << c.record;
  }
}

TEST(CommandFactoryTest, EveryCommandWordButHashAndUpdateHasACommand) {
  const CLIContext context;
  for (const CLICommand word : {CLICommand::INIT, CLICommand::CREATE, CLICommand::LIST, CLICommand::SET,
                                CLICommand::GET, CLICommand::RESET}) {
    EXPECT_NE(CommandFactory::createCommand(word, context), nullptr) << toString(word);
  }
  // The parser accepts HASH and UPDATE as commands, so a null result is an outcome callers must
  // handle.
  for (const CLICommand word : {CLICommand::HASH, CLICommand::UPDATE, CLICommand::UNKNOWN}) {
    EXPECT_EQ(CommandFactory::createCommand(word, context), nullptr) << toString(word);
  }
}

}  // namespace
}  // namespace prefly
