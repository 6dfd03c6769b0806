/*
 * Takes the total and all records from the index inside one OpenIndex scope, then resolves each
 * record to its definition file and pulls the name, and if asked the default, out of the raw text.
 * The output lines are collected and sorted before the first is printed, so a bad record met
 * midway leaves only the total on standard output.
 */
#include "cli/commands/ListInstrument.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "commons/Logger.h"
#include "commons/Text.h"
#include "database/Database.h"
#include "utils/FileSystemInstrumentHelper.h"

namespace prefly {

namespace {

// Written by length, so a "%" or a NUL in a name goes out unchanged.
void printLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace

bool ListInstrument::runCommand() {
  Database& database = Database::getInstance();
  std::vector<IndexEntry> entries;
  {
    const OpenIndex index(database);
    if (!index) {
      Logger::error(ErrorInfo::at("cli.commands.ListInstrument", "runCommand", "Unable to open the Database."));
      return false;
    }
    // count() divides the index length by the record width and drops the remainder: two and a half
    // records give 2, and fetchAll() returns the same 2.
    const std::string total = "Total Installed Instruments : " + std::to_string(database.count());
    printLine(total);
    Logger::debug(total);
    entries = database.fetchAll();
  }

  std::vector<std::string> lines;
  lines.reserve(entries.size());
  FileSystemInstrumentHelper::DefinitionReader reader;
  for (const IndexEntry& entry : entries) {
    // A damaged record never names a path outside the tree.
    std::optional<std::string_view> raw;
    if (entry.hasValidHashDir() && IndexEntry::isPlainFileName(entry.fileName())) {
      raw = reader.read(entry.hashDir(), entry.fileName());
    }
    // Reached both by a record that failed the checks above and by a definition that could not be
    // read.
    if (!raw) {
      Logger::warning("Bad DB record, instrument not found. [" + entry.toString() + "]");
      return false;
    }
    const std::optional<std::string> name = FileSystemInstrumentHelper::getAttributeValueFromRawFile(*raw, "name");
    if (!name) {
      Logger::warning("Bad DB record, instrument has no name. [" + entry.toString() + "]");
      return false;
    }
    if (!context.isKeyValue()) {
      lines.push_back(*name);
      continue;
    }
    // A definition without a default lists as name= and nothing after it.
    lines.push_back(*name + "=" +
                    FileSystemInstrumentHelper::getAttributeValueFromRawFile(*raw, "default").value_or(""));
  }
  // Every line was read through fastRead's decoding, so it is valid UTF-8.
  std::sort(lines.begin(), lines.end(),
            [](const std::string& a, const std::string& b) { return text::compareValidUtf16(a, b) < 0; });
  for (const std::string& line : lines) printLine(line);
  return true;
}

bool ListInstrument::doInstrumentByName(const std::string&) { return false; }

bool ListInstrument::doInstrumentByUUID(const std::string&) { return false; }

}  // namespace prefly
