/*
 * Maps command words to CLICommand constants and constants back to display text. A word resolves
 * through a linear search of one table, so a short and a long form share a constant.
 */
#include "cli/CLICommand.h"

namespace prefly {

namespace {

struct Word {
  std::string_view text;
  CLICommand command;
};

// Aliases are separate rows: "H" and "HASH" both give CLICommand::HASH, which toString then shows
// as "HASH".
constexpr Word kWords[] = {
    {"INIT", CLICommand::INIT}, {"CREATE", CLICommand::CREATE}, {"UPDATE", CLICommand::UPDATE},
    {"H", CLICommand::HASH},    {"HASH", CLICommand::HASH},     {"L", CLICommand::LIST},
    {"LIST", CLICommand::LIST}, {"S", CLICommand::SET},         {"SET", CLICommand::SET},
    {"G", CLICommand::GET},     {"GET", CLICommand::GET},       {"R", CLICommand::RESET},
    {"RESET", CLICommand::RESET},
};

}  // namespace

CLICommand getCommand(std::string_view word) {
  for (const Word& entry : kWords)
    if (entry.text == word) return entry.command;
  return CLICommand::UNKNOWN;
}

std::string_view toString(CLICommand command) {
  switch (command) {
    case CLICommand::INIT: return "INIT";
    case CLICommand::CREATE: return "CREATE";
    case CLICommand::UPDATE: return "UPDATE";
    case CLICommand::LIST: return "LIST";
    case CLICommand::HASH: return "HASH";
    case CLICommand::SET: return "SET";
    case CLICommand::GET: return "GET";
    case CLICommand::RESET: return "RESET";
    case CLICommand::UNKNOWN: break;
  }
  // Reached for UNKNOWN and for a value outside the enumerators.
  return "UNKNOWN";
}

}  // namespace prefly
