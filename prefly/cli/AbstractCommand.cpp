/*
 * Takes a requested name or UUID through index record, location, built instrument and stored pair,
 * and gives an empty result at the first stage that fails. The two kinds of item differ up to the
 * location; from there fetchInstrument and fetchPreference serve both. The resolver sends the
 * names it finds in values back through locateByName and fetchPreference, not doFetch, so it never
 * starts itself a second time.
 */
#include "cli/AbstractCommand.h"

#include <cstdio>
#include <set>
#include <vector>

#include "commons/Logger.h"
#include "commons/Text.h"
#include "database/Database.h"
#include "database/IndexEntry.h"
#include "instruments/InstrumentBuilder.h"
#include "instruments/InstrumentParser.h"
#include "instruments/choices/IOptionContainer.h"
#include "utils/FileSystemInstrumentHelper.h"
#include "utils/HasherUtility.h"

namespace prefly {

namespace {

const char* const kClass = "cli.AbstractCommand";

ErrorInfo failure(std::string_view operation, std::string message) {
  return ErrorInfo::at(kClass, operation, std::move(message));
}

// The folder is part of the key because names such as "a.Port" and "b.Port" share a search name
// but are different instruments.
std::string chainKey(const std::string& hash, const std::string& fileName) { return hash + "/" + fileName; }

// The reference a resolution follows from preference (YES logged), or none when
// its kind never refers (nothing logged) or its value is no reference (logged).
// A Choice tests the option text of its stored index, never hands it back.
std::optional<std::string> referenceOf(const CLIUserPreference& preference) {
  const Stereotypes stereotype = preference.instrument().getStereotype();
  if (stereotype != Stereotypes::Choice && stereotype != Stereotypes::Chars && stereotype != Stereotypes::Command) {
    return std::nullopt;
  }
  std::string value = preference.preference().value();
  if (stereotype == Stereotypes::Choice) {
    const auto* options = dynamic_cast<const IOptionContainer*>(&preference.instrument());
    // An index without an option reads as the empty text, which cannot begin with "@", so it
    // counts as no reference.
    value = options != nullptr ? options->getOption(value).value_or("") : std::string();
  }
  const std::string kind(stereotype.name());
  if (!value.starts_with("@")) {
    Logger::info("Resolver: Not required for '" + kind + "' Instrument with value=" + value);
    return std::nullopt;
  }
  Logger::info("Resolver: YES '" + kind + "' Instrument with value=" + value);
  return value;
}

}  // namespace

// An empty list succeeds without running anything.
bool AbstractCommand::runCommand() {
  const bool byName = context.isByName();
  const auto& items = byName ? context.getNames() : context.getUuids();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool done = byName ? doInstrumentByName(items[i]) : doInstrumentByUUID(items[i]);
    if (!done) return false;
    // Testing i + 1 keeps the line from following the last item: three items print two separators.
    if (context.isLongFormat() && i + 1 < items.size()) std::fputs("-----\n", stdout);
  }
  return true;
}

// Names that differ only in case share a folder, while getSchema keeps the case of the search
// name.
std::string AbstractCommand::nameHashFolder(std::string_view name) {
  return HasherUtility::generateDirectoryHash(text::toLowerEnglish(name));
}

std::optional<std::string> AbstractCommand::getSchema(std::string_view name) {
  // "sys.net.Port" gives "Port". A name ending in "." gives an empty search name, not a failure.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    Logger::error(failure("getSchema", "Unable to extract Schema name from input parameters."));
    return std::nullopt;
  }
  return std::string(name.substr(dot + 1));
}

std::optional<std::string> AbstractCommand::fetchRecordByHashAndName(const std::string& hash,
                                                                      const std::string& searchName) {
  Database& database = Database::getInstance();
  // The guard must stay a named local: it holds the index open until the function returns, after
  // the search.
  const OpenIndex index(database);
  if (!index) {
    Logger::error(failure("fetchRecordByHashAndName", "Unable to open the Database."));
    return std::nullopt;
  }
  std::optional<std::string> record = database.findByHashFilename(hash + searchName);
  if (!record) {
    Logger::error(failure("fetchRecordByHashAndName",
                          "Unable to locate Instrument DB record. hash=" + hash + " schema=" + searchName));
  }
  return record;
}

std::optional<std::string> AbstractCommand::fetchRecordByUUID(const std::string& uuid) {
  Database& database = Database::getInstance();
  const OpenIndex index(database);
  if (!index) {
    Logger::error(failure("fetchRecordByUUID", "Unable to open the Database."));
    return std::nullopt;
  }
  std::optional<std::string> record = database.findByUUID(uuid);
  if (!record) Logger::error(failure("fetchRecordByUUID", "Unable to locate Instrument DB record."));
  return record;
}

std::string AbstractCommand::getHashFromChunk(std::string_view record) {
  // The widths count UTF-16 units, so the record is converted before it is cut; counting bytes
  // would shift the columns after a non-ASCII character. The std::min is needed because substr
  // throws when its start lies past the end; a short record gives a short or empty hash.
  const std::u16string chunk = text::toUtf16(record);
  return text::toUtf8(std::u16string_view(chunk).substr(std::min(chunk.size(), IndexEntry::kUuidWidth),
                                                        IndexEntry::kHashDirWidth));
}

std::string AbstractCommand::getSchemaFromChunk(std::string_view record) {
  const std::u16string chunk = text::toUtf16(record);
  const std::size_t start = IndexEntry::kUuidWidth + IndexEntry::kHashDirWidth;
  // Guards the substr below in the same way. A record of exactly this length passes and still ends
  // as the empty text.
  if (chunk.size() < start) return {};
  const std::string fileName = text::trim(text::toUtf8(std::u16string_view(chunk).substr(start)));
  if (!IndexEntry::isHashDir(getHashFromChunk(record)) || !IndexEntry::isPlainFileName(fileName)) return {};
  return fileName;
}

std::optional<AbstractCommand::Location> AbstractCommand::locateByName(const std::string& name,
                                                                      const ErrorInfo& unreadable) {
  const std::optional<std::string> searchName = getSchema(name);
  if (!searchName) return std::nullopt;
  std::string hash = nameHashFolder(name);
  const std::optional<std::string> found = fetchRecordByHashAndName(hash, *searchName);
  if (!found) return std::nullopt;
  std::string fileName = getSchemaFromChunk(*found);
  if (fileName.empty()) {
    Logger::error(unreadable);
    return std::nullopt;
  }
  // The folder is the one computed from the name; the record supplies only the file name.
  return Location{std::move(hash), std::move(fileName)};
}

std::optional<AbstractCommand::Location> AbstractCommand::locateByUUID(const std::string& uuid,
                                                                      const ErrorInfo& notFound,
                                                                      const ErrorInfo& unreadable) {
  const std::optional<std::string> found = fetchRecordByUUID(uuid);
  if (!found) {
    // fetchRecordByUUID has already logged the miss, so the caller's message is a second record.
    Logger::error(notFound);
    return std::nullopt;
  }
  std::string fileName = getSchemaFromChunk(*found);
  if (fileName.empty()) {
    Logger::error(unreadable);
    return std::nullopt;
  }
  // A UUID does not tell the folder, so it is read from the record; getSchemaFromChunk has already
  // tested it with isHashDir.
  return Location{getHashFromChunk(*found), std::move(fileName)};
}

std::unique_ptr<Instrument> AbstractCommand::fetchInstrument(const std::string& hash, const std::string& fileName) {
  const std::string path = FileSystemInstrumentHelper::buildPath(FileSystemInstrumentHelper::instrumentsFolder, hash, fileName);
  // A C string ends at its first NUL, so such a path could open another file than the one named
  // here. It is dropped without a log record.
  if (text::containsNul(path)) return nullptr;
  InstrumentParser parser(path);
  if (!parser.parse()) return nullptr;
  InstrumentBuilder builder(parser.getAttributes());
  std::unique_ptr<Instrument> instrument = builder.build();
  if (instrument == nullptr) {
    Logger::error(failure("fetchInstrument", "Unable to build IUserPreference with : " + fileName));
  }
  return instrument;
}

std::optional<CLIUserPreference> AbstractCommand::fetchPreference(const std::string& hash,
                                                                 const std::string& fileName) {
  // The instrument comes first, so a preference is never made around a null one.
  std::unique_ptr<Instrument> instrument = fetchInstrument(hash, fileName);
  if (instrument == nullptr) return std::nullopt;
  std::optional<KeyValuePair> pair = FileSystemInstrumentHelper::loadUserPreference(hash, fileName);
  if (!pair) return std::nullopt;
  return CLIUserPreference(std::move(instrument), std::move(*pair), hash, fileName);
}

std::optional<CLIUserPreference> AbstractCommand::doFetch(const std::string& hash, const std::string& fileName) {
  std::optional<CLIUserPreference> preference = fetchPreference(hash, fileName);
  if (!preference || !context.isResolver()) return preference;
  return resolver(std::move(*preference));
}

// With A = "@x.B", B = "@x.C" and C = "5", A and B each become a level and C finishes at once. B's
// level takes over C and its "5", tests it and gives C back; A's level does the same, and C is
// returned. If B were "@x.A" instead, B's level would find A on the chain and give back B, A's
// level would try "@x.A" once more, and B would be returned after two "Failed to resolve" records.
CLIUserPreference AbstractCommand::resolver(CLIUserPreference preference) {
  // Every fetched target is resolved in turn before its referrer looks at it
  // again, level inside level. The levels are kept in this list, not on the
  // call stack, so a chain of any length costs no stack; the records come in
  // the order that nested resolutions would write them.
  struct Level {
    CLIUserPreference current;
    std::string value;        // the value this level tests next
    std::string fetchedKey;   // the chain key of the target being resolved inside it
  };
  std::vector<Level> levels;
  std::set<std::string> chain;  // hash folder + "/" + file name of each instrument on the chain
  std::optional<CLIUserPreference> entering = std::move(preference);
  std::optional<CLIUserPreference> finished;  // what the innermost level ended on
  for (;;) {
    if (entering) {
      std::optional<std::string> value = referenceOf(*entering);
      if (!value) {
        finished = std::move(entering);
      } else {
        chain.insert(chainKey(entering->hashDir(), entering->fileName()));
        levels.push_back(Level{std::move(*entering), std::move(*value), {}});
      }
      // A moved-from optional still counts as filled, so without the reset the next round would
      // enter a hollow preference. The same holds for finished below.
      entering.reset();
    }
    if (finished) {
      if (levels.empty()) return std::move(*finished);
      Level& outer = levels.back();
      // A target that refers to nothing never became a level, so its key is added here; for one
      // that did, this changes nothing. No instrument is therefore fetched twice as a target.
      chain.insert(outer.fetchedKey);
      // Must be read before the move below empties finished. It is the stored value, so a Choice
      // hands over its index here, not its option text.
      outer.value = finished->preference().value();
      outer.current = std::move(*finished);
      finished.reset();
    }
    // Never empty here: a level was just pushed, or the finished one had a level around it. The
    // reference is taken anew each round because push_back may move the levels.
    Level& level = levels.back();
    // Destroys the level that the reference names, so each caller continues at once without
    // touching it again.
    const auto giveBack = [&]() {
      finished = std::move(level.current);
      levels.pop_back();
    };
    if (!level.value.starts_with("@")) {
      Logger::info("Resolver: Not required for '" + std::string(level.current.instrument().getStereotype().name()) +
                   "' Instrument with value=" + level.value + " EXIT");
      giveBack();
      continue;
    }
    Logger::info("Resolver: LOOP Instrument with value=" + level.value);
    const std::string name = level.value.substr(1);
    const std::optional<Location> location =
        locateByName(name, failure("resolver", "Unable to extract required information from the input parameters."));
    // A target that cannot be located or loaded ends this level with the preference it holds,
    // whose value is still the "@" text or option index.
    if (!location) {
      giveBack();
      continue;
    }
    const std::string key = chainKey(location->hash, location->fileName);
    // Intended: when the level inside could not follow a reference, the level
    // around it tries the same one once more and logs its own record, so each
    // level of a chain that fails shows its "Failed to resolve".
    if (chain.count(key) != 0) {
      Logger::error(failure("resolver", "Failed to resolve : " + name));
      giveBack();
      continue;
    }
    std::optional<CLIUserPreference> target = fetchPreference(location->hash, location->fileName);
    if (!target) {
      Logger::error(failure("resolver", "Failed to resolve : " + name));
      giveBack();
      continue;
    }
    level.fetchedKey = key;
    entering = std::move(target);
  }
}

}  // namespace prefly
