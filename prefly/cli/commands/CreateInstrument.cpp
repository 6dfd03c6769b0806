#include "cli/commands/CreateInstrument.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "commons/Logger.h"
#include "commons/Text.h"
#include "cli/commands/CreateSuccessFormat.h"
#include "database/Database.h"
#include "database/IndexEntry.h"
#include "instruments/InstrumentBuilder.h"
#include "instruments/InstrumentParser.h"
#include "utils/AttributeMapUtils.h"
#include "utils/FileSystemHelper.h"
#include "utils/FileSystemInstrumentHelper.h"
#include "utils/FileText.h"

namespace prefly {

namespace {

const char* const kClass = "cli.commands.CreateInstrument";

void error(std::string_view operation, std::string message) {
  Logger::error(ErrorInfo::at(kClass, operation, std::move(message)));
}

// The name's last segment becomes a file name: it must stay one file inside its
// hash folder and one field of one index record. A leading blank would be trimmed
// from the record but not from the file, so the record would name another file.
bool hasStorableLastSegment(std::string_view name) {
  // For "audio.main.volume" this keeps "volume"; a name without a dot is taken whole.
  const std::size_t dot = name.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? name : name.substr(dot + 1);
  if (last.starts_with(' ')) return false;
  for (const char16_t code : text::toUtf16(last)) {
    // A "/" would add a path level, and control characters could break a record: a line feed
    // (0x0a) falls under 0x20, while 0x7f to 0x9f covers DEL and the second control block.
    if (code == u'/' || code < 0x20 || (code >= 0x7f && code <= 0x9f)) return false;
  }
  return true;
}

// The bytes of the regular file that status describes; none when it is no
// regular file or cannot be read.
std::optional<FileText> contentOf(const std::string& path, const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  if (status.st_size == 0) return FileText(std::string());
  // The mapping holds the earlier file even once the new one is renamed over it.
  return FileText::map(path);
}

// After a failed append: the earlier definition back, or none when there was none.
void putBack(const std::string& path, const std::optional<FileText>& earlier) {
  const bool restored =
      earlier ? FileSystemHelper::replaceFile(path, earlier->view()) : ::unlink(path.c_str()) == 0;
  if (!restored) error("cliCreateInstrument", "Unable to restore " + path + " (" + std::strerror(errno) + ")");
}

}  // namespace

bool CreateInstrument::runCommand() {
  if (!context.isAdminMode()) {
    error("runCommand", "Instrument Creation not allowed in User Preference Mode.");
    return false;
  }
  if (context.hasFilenames()) {
    for (const std::string& file : context.getFilenames()) {
      InstrumentParser parser(file, FileSystemHelper::Origin::Named);
      if (!parser.parse()) return false;
      InstrumentBuilder builder(parser.getAttributes());
      const std::unique_ptr<Instrument> instrument = builder.build();
      if (instrument == nullptr) return false;
      if (!cliCreateInstrument(*instrument)) {
        error("runCommand", "Bad data format for : " + file);
        return false;
      }
    }
    return true;
  }
  if (!context.getKeyValuePairs().empty()) {
    AttributeMapPtr attributes = AttributeMapUtils::convert(context.getKeyValuePairs());
    if (attributes == nullptr) return false;
    InstrumentBuilder builder(attributes);
    const std::unique_ptr<Instrument> instrument = builder.build();
    if (instrument == nullptr) return false;
    return cliCreateInstrument(*instrument);
  }
  error("runCommand", "Bad CREATE CLI format. Missing -f or -A with params.");
  return false;
}

bool CreateInstrument::doInstrumentByName(const std::string&) { return false; }

bool CreateInstrument::doInstrumentByUUID(const std::string&) { return false; }

bool CreateInstrument::cliCreateInstrument(const Instrument& instrument) {
  Database& database = Database::getInstance();
  // Held from before the index is read for the duplicate check until after the
  // append, so two CREATEs of one name cannot both pass the check, and INIT
  // cannot empty the tree between the definition and its record.
  const IndexLock lock = database.lockWriters();
  const OpenIndex index(database);
  // A writer that died midway may have left part of a record at the end: cut
  // off before any lookup, it can neither pass for an installed name nor shift
  // the record appended after it.
  if (!index || !lock || (lock.held() && !database.repairTail())) {
    error("cliCreateInstrument", "No Database available, operation is cancelled.");
    return false;
  }
  const std::string content = instrument.serialize();
  const std::string name = instrument.getAttributeStringValue("name").value_or("");
  const std::string hash = nameHashFolder(name);
  const std::string fileName = instrument.getFilename();

  if (database.lookup(hash + fileName)) {
    Logger::setSilentMode(false);
    Logger::warning("Instrument '" + name + "' is already present, aborting operation.");
    return false;
  }
  // Refused before anything is written: a name that cannot be one file and one
  // record, and a definition that a later read would not accept.
  if (!hasStorableLastSegment(name) || !IndexEntry::isPlainFileName(fileName)) {
    error("cliCreateInstrument", "Instrument name '" + name + "' cannot name a definition file.");
    return false;
  }
  if (text::utf16Length(fileName) > IndexEntry::kFileNameWidth) {
    error("cliCreateInstrument", "Instrument file name '" + fileName + "' is longer than " +
                                     std::to_string(IndexEntry::kFileNameWidth) + " characters.");
    return false;
  }
  if (!InstrumentParser::isReadableDefinition(content)) {
    error("cliCreateInstrument", "Definition of Instrument '" + name + "' would not read back.");
    return false;
  }
  const std::optional<Uuid> uuid = instrument.getUUID();
  const IndexEntry entry(uuid ? uuid->toString() : std::string(), hash, text::trim(fileName));
  // The record's room is taken before the definition is written, so a full
  // disk ends CREATE while the tree is still as it was.
  if (!database.reserve(entry)) return false;
  const std::string path = FileSystemInstrumentHelper::buildPath(FileSystemInstrumentHelper::instrumentsFolder, hash, fileName);
  // A definition can stand there already (a damaged or re-made index): it is
  // what the tree holds, and a failed append must leave it.
  struct stat status {};
  const bool existed = ::lstat(path.c_str(), &status) == 0;
  const std::optional<FileText> earlier = existed ? contentOf(path, status) : std::nullopt;
  if (existed && !earlier) {
    error("cliCreateInstrument", "Unable to keep what stands at " + path + ", not replaced.");
    return false;
  }
  if (!FileSystemInstrumentHelper::writeInstrument(hash, fileName, content)) return false;
  if (!database.put(entry)) {
    putBack(path, earlier);
    return false;
  }
  Logger::info(createSuccessRecord(name, hash));
  Logger::debug("Instrument's content\n" + content + "\nEOF");
  return true;
}

}  // namespace prefly
