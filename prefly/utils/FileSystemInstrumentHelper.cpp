/*
 * Joins a base folder, a hash folder and a file name into one path and reads or writes the small
 * text file it names. The parts are checked first: a refused part is logged and ends the call
 * before the disk is touched. Reads then take their text from FileSystemHelper and pick key=value
 * pairs out of its lines. Writes also check the text, then create the hash folder, then write, in
 * that order because writeToFile never creates a folder. Nothing is kept between calls except in a
 * DefinitionReader, which reuses its own buffers.
 */
#include "utils/FileSystemInstrumentHelper.h"

#include "Constants.h"
#include "commons/Logger.h"
#include "commons/Text.h"
#include "database/IndexEntry.h"
#include "utils/FileSystemHelper.h"
#include "utils/KeyValuePairUtils.h"

namespace prefly {

namespace {

constexpr std::string_view kClass = "utils.FileSystemInstrumentHelper";

// Spells out NUL, LF and CR so a rejected name stays visible and on one line of the log: the three
// bytes a, LF, b come out as the four characters a\nb. A backslash already in the text is not
// doubled, so the result is for reading only and cannot be turned back.
std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\0') {
      out += "\\0";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// Why a hash folder and file name give no path of their own, or nothing. A
// hash folder is the four-level "/hh/hh/hh/hh" text; a file name is one plain
// name, never a path of its own.
std::optional<std::string> invalidPart(std::string_view hash, std::string_view file) {
  // Tested first because a path given to the system ends at its first NUL, so the rest of the name
  // would be silently dropped.
  if (text::containsNul(hash) || text::containsNul(file)) {
    return "Nul character not allowed: " + shown(std::string(hash) + "/" + std::string(file));
  }
  if (!IndexEntry::isHashDir(hash)) return "Invalid hash folder: " + std::string(hash);
  // An empty name or "." would name the hash folder itself, ".." the folder above it, and a "/"
  // would lead into another folder.
  if (file.empty() || file == "." || file == ".." || file.find('/') != std::string_view::npos ||
      text::containsLineBreak(file)) {
    return "Invalid file name: " + shown(file);
  }
  return std::nullopt;
}

// False, after loadRaw's record, when the parts give no path of their own.
bool holdsNoInvalidPart(std::string_view base, std::string_view hash, std::string_view file) {
  const auto invalid = invalidPart(hash, file);
  if (!invalid && !text::containsNul(base)) return true;
  // The base is at fault only when invalidPart found nothing, so value_or words that case and
  // otherwise keeps the first reason.
  Logger::error(ErrorInfo::at(kClass, "loadRaw", invalid.value_or("Nul character not allowed: " + shown(base))));
  return false;
}

// A line break that is not part of a CR LF line end.
bool holdsLoneLineBreak(std::string_view content) {
  for (std::size_t at = 0; at < content.size(); ++at) {
    // A CR LF pair is stepped over as one, so "a CR LF b" passes while a CR or LF alone, even as
    // the last byte, is reported. LF CR counts as a lone LF, so text of several lines as fastRead
    // joins them is refused by writeInstrument.
    if (content[at] == '\r' && at + 1 < content.size() && content[at + 1] == '\n') {
      ++at;
    } else if (content[at] == '\r' || content[at] == '\n') {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string FileSystemInstrumentHelper::buildPath(std::string_view base, std::string_view hash,
                                                  std::string_view file) {
  std::string joined(base);
  joined += hash;
  joined += '/';
  joined += file;
  // toPath lets the base end in "/" or not: "/p/" with "/12/34/56/78" and "x" joins to
  // "/p//12/34/56/78/x" and becomes "/p/12/34/56/78/x".
  return FileSystemHelper::toPath(joined);
}

std::optional<std::string> FileSystemInstrumentHelper::loadRaw(std::string_view base, std::string_view hash,
                                                               std::string_view file) {
  if (!holdsNoInvalidPart(base, hash, file)) return std::nullopt;
  return FileSystemHelper::fastRead(buildPath(base, hash, file));
}

std::optional<std::string_view> FileSystemInstrumentHelper::DefinitionReader::read(std::string_view hash,
                                                                                   std::string_view file) {
  if (!holdsNoInvalidPart(instrumentsFolder, hash, file)) return std::nullopt;
  // A checked hash folder and file name hold no "//" and no final "/": the
  // joined text is the path already.
  path_.assign(instrumentsFolder).append(hash).append("/").append(file);
  if (!FileSystemHelper::fastReadInto(path_, content_)) return std::nullopt;
  // The view points into content_, so the reader must also outlive any use of the text.
  return std::string_view(content_);
}

std::optional<std::string> FileSystemInstrumentHelper::loadRawInstrument(std::string_view hash,
                                                                         std::string_view file) {
  return loadRaw(instrumentsFolder, hash, file);
}

std::optional<std::string> FileSystemInstrumentHelper::getAttributeValueFromRawFile(std::string_view raw,
                                                                                    std::string_view key) {
  std::size_t start = 0;
  while (start < raw.size()) {
    // Cutting at either character makes CR LF and LF CR read alike. For "a=1 CR LF b=2" the pieces
    // are "a=1", an empty one that is skipped, and "b=2".
    std::size_t end = raw.find_first_of("\r\n", start);
    // The last line may have no line end; start then becomes size + 1 and the loop stops.
    if (end == std::string_view::npos) end = raw.size();
    const std::string_view line = raw.substr(start, end - start);
    start = end + 1;
    // substr shortens itself on a line shorter than the key, so such a line just fails to match.
    // The line is not trimmed, so a key after leading spaces is not found.
    if (line.empty() || line.substr(0, key.size()) != key) continue;
    const auto pair = KeyValuePair::buildForLine(line);
    // The first matching line decides: without a pair in it the search ends, and later lines are
    // not tried.
    if (!pair) return std::nullopt;
    return pair->value();
  }
  return std::nullopt;
}

std::optional<std::string> FileSystemInstrumentHelper::getDefaultValue(std::string_view hash,
                                                                       std::string_view file) {
  const auto raw = loadRawInstrument(hash, file);
  if (!raw) return std::nullopt;
  return getAttributeValueFromRawFile(*raw, "default");
}

std::optional<std::vector<KeyValuePair>> FileSystemInstrumentHelper::loadSchema(std::string_view path,
                                                                                FileSystemHelper::Origin origin) {
  return KeyValuePairUtils::processKeyValuePairs(FileSystemHelper::loadText(path, origin));
}

std::optional<std::vector<KeyValuePair>> FileSystemInstrumentHelper::loadSchema(std::string_view base,
                                                                                std::string_view hash,
                                                                                std::string_view file) {
  // An empty optional from this overload means refused parts; an unreadable file still gives a
  // present, empty list.
  if (const auto invalid = invalidPart(hash, file); invalid || text::containsNul(base)) {
    Logger::error("Failed to load the : " + shown(file),
                  ErrorInfo::at(kClass, "loadSchema", invalid.value_or("Nul character not allowed: " + shown(base))));
    return std::nullopt;
  }
  return loadSchema(buildPath(base, hash, file));
}

std::optional<KeyValuePair> FileSystemInstrumentHelper::loadUserPreference(std::string_view hash,
                                                                           std::string_view file) {
  const std::string& base = Constants::preferencesFolder();
  // With an empty base the joined path would start at the hash folder, directly under the root.
  if (base.empty()) {
    Logger::error(ErrorInfo::at(kClass, "loadUserPreference", "No home folder for the user preferences."));
    return std::nullopt;
  }
  if (const auto invalid = invalidPart(hash, file)) {
    Logger::error("Failed to load the : " + shown(file), ErrorInfo::at(kClass, "loadUserPreference", *invalid));
    return std::nullopt;
  }
  // The same reading as a definition's lines, but without the "//" collapse, so
  // a stored http://x.org reads back unchanged. Every line is read, so a bad
  // line after the first pair is still logged.
  std::optional<KeyValuePair> first;
  for (const std::string& line : FileSystemHelper::loadText(buildPath(base, hash, file))) {
    const std::string trimmed = text::trim(line);
    if (trimmed.empty()) continue;
    auto pair = KeyValuePair::buildForLine(trimmed);
    // Whichever key comes first is taken; its name is not compared with "value".
    if (pair && !first) first = std::move(pair);
  }
  return first;
}

bool FileSystemInstrumentHelper::writeInstrument(std::string_view hash, std::string_view file,
                                                 std::string_view content) {
  if (const auto invalid = invalidPart(hash, file)) {
    Logger::error(ErrorInfo::at(kClass, "writeInstrument", *invalid));
    return false;
  }
  // Checked before createDirectory, so a refused definition leaves no new folder behind.
  if (holdsLoneLineBreak(content)) {
    Logger::error(ErrorInfo::at(kClass, "writeInstrument",
                                "Definition text holds a line break inside a line, not written: " + std::string(file)));
    return false;
  }
  // No separator is added because a checked hash folder begins with its own "/".
  const std::string folder = std::string(instrumentsFolder) + std::string(hash);
  if (!FileSystemHelper::createDirectory(folder)) return false;
  return FileSystemHelper::writeToFile(folder, file, content);
}

bool FileSystemInstrumentHelper::writeUserPreference(std::string_view hash, std::string_view file,
                                                     std::string_view value) {
  const std::string& base = Constants::preferencesFolder();
  if (base.empty()) {
    Logger::error(ErrorInfo::at(kClass, "writeUserPreference", "No home folder for the user preferences."));
    return false;
  }
  if (const auto invalid = invalidPart(hash, file)) {
    Logger::error(ErrorInfo::at(kClass, "writeUserPreference", *invalid));
    return false;
  }
  // Stricter than for a definition, as even CR LF is refused: "a LF b" would be stored as two
  // lines, and loadUserPreference would return only "a".
  if (text::containsLineBreak(value)) {
    Logger::error(ErrorInfo::at(kClass, "writeUserPreference",
                                "Value holds a line break, not written: " + std::string(file)));
    return false;
  }
  const std::string folder = base + std::string(hash);
  if (!FileSystemHelper::createDirectory(folder)) return false;
  return FileSystemHelper::writeToFile(folder, file, "value=" + std::string(value));
}

}  // namespace prefly
