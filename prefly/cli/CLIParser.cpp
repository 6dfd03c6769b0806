/*
 * Walks the arguments once, left to right, and records what they mean in the run's context.
 * parseCommandLine offers an argument to one step after another (mode, options, command word,
 * switches), and the first argument that none of them takes starts the list, which takes in the
 * rest of the line. The list's text is kept in pendingArgument_, because HASH reads it again after
 * the loop. An empty list or a wrong mode word goes through fatal, which logs and ends the
 * process, so those steps hand no error back to their callers.
 */
#include "cli/CLIParser.h"

#include <cstdio>
#include <string_view>

#include "apps/Prefly.h"
#include "commons/Logger.h"
#include "commons/Text.h"
#include "utils/FileSystemHelper.h"
#include "utils/KeyValuePairUtils.h"

namespace prefly {

namespace {

// Two literals with no comma between them join into one entry, as in the INIT line, so a comma
// lost at the end of a line merges two help lines without a compile error.
const char* const kHelpLines[] = {
    "CLI Options",
    "    -h,          --help                Print the help information.. ",
    "    -v,          --version             Print the version information.",
    "    -D,          --debug-mode-on       Enable debug mode. Extra DEBUG information will be printed out in the console.",
    "    -s,          --silent-mode-off     Turn OFF silent mode. This allows normal verbose outputs in the console. ",
    "    -i,          --no-case             Disable case sensitivity when searching by name.",
    "                 --force               Force INIT to replace an existing Database, indexes and storage. Use with caution.",
    "Administrative Commands",
    "     INIT                  Initialize Velmo Settings Database, indexes and storage. Can be used with --force param. "
    "Use with caution.",
    "     CREATE                Create a new System wide Instrument.",
    "     HASH                  Generate a Hashed Storage Location for the given Instrument name.",
    "     UPDATE                Update a System Wide Instrument Schema definition.",
    "     LIST                  List all Installed Instruments.",
    "Standard Commands",
    "     S,          SET       Set User Preference Instrument value. ",
    "     G,          GET       Get User Preference Instrument value.",
    "     R,          RESET     Reset User Preference Instrument value with its default value.",
    "     L,          LIST      List all Installed Instruments.",
    "     H,          HASH      Generate a Hashed Storage Location for the given Instrument name.",
    "Parameters",
    "    -u UUID      --uuid=UUID           Single Instrument UUID and its values",
    "    -u UUID,UUID,...                   Comma-separated list of Instrument UUIDs.",
    "    -n name      --name=NAME           Single Instrument name and its values.",
    "    -n name,name,...                   Comma-separated list of Instrument names.",
    "    -f filename                        Single Instrument definition filename (CREATE only).",
    "    -f filename,filename,...           Comma-separated list of filenames.",
    "    -A key=value,key=value,...         Comma-separated list of Instrument attributes in key=value pairs (CREATE only).",
    "    -X,          --expand-detail       Detailed output format, print all attributes in Key=Value pair for every "
    "requested Instrument.",
    "    -x,          --value-only          Output only the Value for every requested Instrument. This is the DEFAULT "
    "settings.",
    "    -K,          --key-value           Output in key=value format for every requested Instrument.",
    "    -R,          --resolver            Resolve value attribute before output. Resolver allow the resolution of "
    "Choice option",
    "                                       index into text and/or to lookup and resolve any reference to another "
    "Instrument's name with the '@' prefix as its attribute's value.",
};

const char* const kSyntaxError = "Bad CLI syntax, Re-run the command with : -h or --help for assistance.";

std::string paramError(std::string_view param) {
  std::string message = "Bad CLI syntax, something is wrong in the '";
  message += param;
  message += "' param(s). Re-run the command with : -h or --help for assistance.";
  return message;
}

// Does not return, so a bool step such as processModes may end on this call without a return
// statement. This holds only while Prefly::terminate itself does not come back.
[[noreturn]] void fatal(std::string_view operation, std::string message) {
  Logger::error(ErrorInfo::at("cli.CLIParser", operation, std::move(message)));
  Prefly::terminate(-1);
}

// Trimmed, cut at every ",", empty pieces dropped, pieces left untrimmed.
std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> pieces;
  // Owns the characters that rest and piece point into, so it must live until the loop is done.
  // Example: "a,,b," yields "a", drops the empty piece between the commas, yields "b" and stops on
  // the empty rest. Commas alone give an empty list.
  const std::string trimmed = text::trim(text);
  std::string_view rest = trimmed;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    if (!piece.empty()) pieces.emplace_back(piece);
    // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would cut nothing and the same
    // piece would be added for ever.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return pieces;
}

std::string listText(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += items[i];
  }
  return out + "]";
}

const char* boolText(bool value) { return value ? "true" : "false"; }

}  // namespace

CLIParser::CLIParser(std::vector<std::string> arguments)
    : context_(std::make_unique<CLIContext>()), arguments_(std::move(arguments)) {
  loadProperties();
}

const std::string& CLIParser::helpText() {
  static const std::string text = [] {
    std::string joined;
    for (const char* line : kHelpLines) {
      joined += line;
      joined += "\n\r";
    }
    return joined;
  }();
  return text;
}

void CLIParser::printUsage() const {
  const std::string& text = helpText();
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

// Example: "pf", "CREATE", "-f", "a,", "b" sets admin mode, then the command, and at "-f" hands
// over to processListPart, which reads "a,b" as the file names. Switches have to stand before the
// list: "-n", "a", "-K" gives the single name "a-K".
bool CLIParser::parseCommandLine() {
  for (std::size_t i = 0; i < arguments_.size(); ++i) {
    const std::string& argument = arguments_[i];
    if (!context_->getMode()) {
      processModes(argument);
      continue;
    }
    if (processOptions(argument)) continue;
    // Only the first command word counts; after it the same word is list text, so an instrument
    // may carry the name of a command. The GET that processModes presets does not set
    // commandSeen_, so a word can still replace it.
    if (!commandSeen_ && getCommand(argument)) continue;
    if (processSwitch(argument)) continue;
    processListPart(i);
    break;
  }
  if (context_->getCliCommand() == CLICommand::UNKNOWN) {
    Logger::error(ErrorInfo::at("cli.CLIParser", "parseCommandLine", kSyntaxError));
    return false;
  }
  if (Logger::debugMode) Logger::debug(debugSummary());
  // HASH works on names whichever option brought the text, so the list is stored as names here
  // too. Without a list pendingArgument_ is unset and processNames ends the run. The debug summary
  // above is written before this step.
  if (context_->getCliCommand() == CLICommand::HASH) processNames(pendingArgument_);
  return true;
}

// The match is exact and case counts. "prefly" presets GET, so it can go without a command word;
// "pf" presets nothing. Returns true or not at all, which is why the caller ignores the result.
bool CLIParser::processModes(const std::string& argument) {
  if (argument == "prefly") {
    context_->setAdminMode(false);
    context_->setMode(argument);
    context_->setCliCommand(CLICommand::GET);
    return true;
  }
  if (argument == "pf") {
    context_->setAdminMode(true);
    context_->setMode(argument);
    return true;
  }
  fatal("processModes", "Bad CLI syntax, missing MODE.");
}

bool CLIParser::processOptions(const std::string& argument) {
  if (argument == "-h" || argument == "--help") {
    Prefly::printVersion();
    printUsage();
    Prefly::terminate(0);
  }
  if (argument == "-v" || argument == "--version") {
    Prefly::printVersion();
    Prefly::terminate(0);
  }
  if (argument == "-i" || argument == "--no-case") {
    context_->setCaseSensitive(false);
    return true;
  }
  return false;
}

bool CLIParser::getCommand(const std::string& argument) {
  // The qualifier is needed: a plain getCommand would name this member, not the free function that
  // maps a word to its CLICommand.
  const CLICommand command = prefly::getCommand(argument);
  if (command == CLICommand::UNKNOWN) return false;
  context_->setCliCommand(command);
  commandSeen_ = true;
  return true;
}

// The options that neither print nor end the loop.
bool CLIParser::processSwitch(const std::string& argument) {
  CLIContext& context = *context_;
  if (argument == "--force") {
    context.setForce(true);
  } else if (argument == "-D" || argument == "--debug-mode-on") {
    CLIContext::setDebugMode(true);
  } else if (argument == "-R" || argument == "--resolver") {
    context.setResolver(true);
  } else if (argument == "-s" || argument == "--silent-mode-off") {
    CLIContext::setSilentModeOff(true);
  } else if (argument == "-X" || argument == "--expand-detail") {
    // The three output formats exclude each other, so each switch sets its own flag and clears the
    // other two. The last one given wins: "-X" then "-K" leaves only key=value on.
    context.setLongFormat(true);
    context.setValueOnly(false);
    context.setKeyValue(false);
  } else if (argument == "-x" || argument == "--value-only") {
    context.setValueOnly(true);
    context.setLongFormat(false);
    context.setKeyValue(false);
  } else if (argument == "-K" || argument == "--key-value") {
    context.setKeyValue(true);
    context.setValueOnly(false);
    context.setLongFormat(false);
  } else {
    return false;
  }
  return true;
}

void CLIParser::processListPart(std::size_t index) {
  // The raw argument picks the branch, the joined text supplies the content. Both begin with the
  // same option letters, so cutting 7 characters ("--name=", "--uuid=") or 2 ("-n") leaves just
  // the list: "--name=a," and "b" join to "--name=a,b" and leave "a,b".
  const std::string& argument = arguments_[index];
  const std::string text = accumulateArgument(index);
  // The option's own letters are ASCII, so dropping bytes drops characters.
  auto after = [&text](std::size_t count) { return text.size() > count ? text.substr(count) : std::string(); };
  const CLICommand command = context_->getCliCommand();
  if (argument.starts_with("--name=")) {
    context_->setByName(true);
    pendingArgument_ = after(7);
    processNames(pendingArgument_);
  } else if (argument == "-A") {
    context_->setByName(false);
    pendingArgument_ = after(2);
    processKeyValuePairs(*pendingArgument_);
  } else if (argument == "-n") {
    context_->setByName(true);
    pendingArgument_ = after(2);
    processNames(pendingArgument_);
  } else if (argument.starts_with("--uuid=")) {
    context_->setByName(false);
    pendingArgument_ = after(7);
    processUUIDs(*pendingArgument_);
  } else if (argument == "-u") {
    context_->setByName(false);
    pendingArgument_ = after(2);
    processUUIDs(*pendingArgument_);
  } else if (argument == "-f" && (command == CLICommand::CREATE || command == CLICommand::UPDATE)) {
    // The command decides whether -f means files, so the command word has to stand before it;
    // under other commands the text takes the last branch.
    context_->setByName(false);
    pendingArgument_ = after(2);
    processFilename(*pendingArgument_);
  } else {
    pendingArgument_ = text;
    processNames(pendingArgument_);
  }
}

// Lets a list be typed with blanks around its commas, which the shell splits into several
// arguments: "a", ",", "b" becomes "a , b " and then "a,b". A blank inside a quoted argument goes
// too, so "my name" becomes "myname".
std::string CLIParser::accumulateArgument(std::size_t index) const {
  std::string joined;
  for (std::size_t i = index; i < arguments_.size(); ++i) {
    joined += arguments_[i];
    joined += ' ';
  }
  std::string text;
  for (const char c : text::trim(joined))
    if (c != ' ') text += c;
  return text;
}

void CLIParser::processNames(const std::optional<std::string>& text) {
  if (!text || text->empty()) fatal("processNames", paramError("name"));
  context_->setNames(splitList(*text));
}

void CLIParser::processUUIDs(const std::string& text) {
  if (text.empty()) {
    // Intended: an empty UUID or key=value list is shown on the console (and so
    // ends without the "failed" line), unlike an empty name or file list; that
    // is how prefly has always answered these two, and callers read it there.
    Logger::setSilentMode(false);
    fatal("processUUIDs", paramError("uuid"));
  }
  context_->setUuids(splitList(text));
}

void CLIParser::processFilename(const std::string& text) {
  if (text.empty()) fatal("processFilename", paramError("filename"));
  context_->setFilenames(splitList(text));
}

void CLIParser::processKeyValuePairs(const std::string& text) {
  if (text.empty()) {
    Logger::setSilentMode(false);  // shown on the console, as the UUID error above
    fatal("processKeyValuePairs", paramError("key=value"));
  }
  // The blanks are gone by now, so "-A", "name=a b" arrives as "name=ab".
  context_->setKeyValuePairs(KeyValuePairUtils::processKeyValuePairs(std::string_view(text)));
}

std::string CLIParser::debugSummary() const {
  const CLIContext& context = *context_;
  std::string summary = "Debug mode on :)";
  summary += "\nCase Sensitive : ";
  summary += boolText(context.isCaseSensitive());
  summary += "\nCMD : ";
  summary += toString(context.getCliCommand());
  summary += "\nValue Only : ";
  summary += boolText(context.isValueOnly());
  summary += "\nKey Value : ";
  summary += boolText(context.isKeyValue());
  summary += "\nLong Format : ";
  summary += boolText(context.isLongFormat());
  summary += "\nnames=" + listText(context.getNames());
  summary += "\nuuids=" + listText(context.getUuids());
  summary += "\nfilename=" + listText(context.getFilenames());
  return summary;
}

// Without a home folder or a usable file the context keeps its defaults. With one, all six flags
// are written, a missing key as the default given here. A call after parseCommandLine would
// therefore overwrite the switches read from the arguments.
void CLIParser::loadProperties() {
  const auto home = FileSystemHelper::getHome();
  if (!home) return;
  // Read once: every key is taken from the same reading of the file.
  const auto properties = PropertiesReader::load(*home + "/.preflyrc");
  if (!properties) return;
  CLIContext& context = *context_;
  CLIContext::setDebugMode(getPropValue(properties, "debug-mode-on", false));
  CLIContext::setSilentModeOff(getPropValue(properties, "silent-mode-off", false));
  // The key says the opposite of the flag: "no-case=true" turns case sensitivity off, and a
  // missing key leaves it on.
  context.setCaseSensitive(!getPropValue(properties, "no-case", false));
  context.setLongFormat(getPropValue(properties, "expand-detail", false));
  context.setValueOnly(getPropValue(properties, "value-only", true));
  context.setKeyValue(getPropValue(properties, "key-value", false));
}

bool CLIParser::getPropValue(const std::optional<PropertiesReader::Properties>& properties, const std::string& key,
                             bool defaultValue) {
  if (!properties) return defaultValue;
  const auto found = properties->find(key);
  if (found == properties->end()) return defaultValue;
  const std::string& value = found->second;
  // Checked first so the loop can index four characters. A trailing blank counts: "true " has five
  // and gives the default.
  if (value.size() != 4) return defaultValue;
  const char* const word = "true";
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = value[i] >= 'A' && value[i] <= 'Z' ? static_cast<char>(value[i] - 'A' + 'a') : value[i];
    if (c != word[i]) return defaultValue;
  }
  return true;
}

}  // namespace prefly
