#include "cli/AbstractCommand.h"

#include <cstdio>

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

std::string chainKey(const std::string& hash, const std::string& fileName) { return hash + "/" + fileName; }

}  // namespace

bool AbstractCommand::runCommand() {
  const bool byName = context.isByName();
  const auto& items = byName ? context.getNames() : context.getUuids();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool done = byName ? doInstrumentByName(items[i]) : doInstrumentByUUID(items[i]);
    if (!done) return false;
    if (context.isLongFormat() && i + 1 < items.size()) std::fputs("-----\n", stdout);
  }
  return true;
}

std::string AbstractCommand::nameHashFolder(std::string_view name) {
  return HasherUtility::generateDirectoryHash(text::toLowerEnglish(name));
}

std::optional<std::string> AbstractCommand::getSchema(std::string_view name) {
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
  const std::u16string chunk = text::toUtf16(record);
  return text::toUtf8(std::u16string_view(chunk).substr(std::min(chunk.size(), IndexEntry::kUuidWidth),
                                                        IndexEntry::kHashDirWidth));
}

std::string AbstractCommand::getSchemaFromChunk(std::string_view record) {
  const std::u16string chunk = text::toUtf16(record);
  const std::size_t start = IndexEntry::kUuidWidth + IndexEntry::kHashDirWidth;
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
  return Location{std::move(hash), std::move(fileName)};
}

std::optional<AbstractCommand::Location> AbstractCommand::locateByUUID(const std::string& uuid,
                                                                      const ErrorInfo& notFound,
                                                                      const ErrorInfo& unreadable) {
  const std::optional<std::string> found = fetchRecordByUUID(uuid);
  if (!found) {
    Logger::error(notFound);
    return std::nullopt;
  }
  std::string fileName = getSchemaFromChunk(*found);
  if (fileName.empty()) {
    Logger::error(unreadable);
    return std::nullopt;
  }
  return Location{getHashFromChunk(*found), std::move(fileName)};
}

std::unique_ptr<Instrument> AbstractCommand::fetchInstrument(const std::string& hash, const std::string& fileName) {
  const std::string path = FileSystemInstrumentHelper::buildPath(FileSystemInstrumentHelper::instrumentsFolder, hash, fileName);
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

std::optional<CLIUserPreference> AbstractCommand::doFetch(const std::string& hash, const std::string& fileName) {
  std::unique_ptr<Instrument> instrument = fetchInstrument(hash, fileName);
  if (instrument == nullptr) return std::nullopt;
  std::optional<KeyValuePair> pair = FileSystemInstrumentHelper::loadUserPreference(hash, fileName);
  if (!pair) return std::nullopt;
  CLIUserPreference preference(std::move(instrument), std::move(*pair), hash, fileName);
  if (!context.isResolver()) return preference;
  return resolver(std::move(preference));
}

CLIUserPreference AbstractCommand::resolver(CLIUserPreference preference) {
  const Stereotypes stereotype = preference.instrument().getStereotype();
  if (stereotype != Stereotypes::Choice && stereotype != Stereotypes::Chars && stereotype != Stereotypes::Command) {
    return preference;
  }
  std::string value = preference.preference().value();
  if (stereotype == Stereotypes::Choice) {
    const auto* options = dynamic_cast<const IOptionContainer*>(&preference.instrument());
    value = options != nullptr ? options->getOption(value).value_or("") : std::string();
  }
  const std::string kind(stereotype.name());
  if (!value.starts_with("@")) {
    Logger::info("Resolver: Not required for '" + kind + "' Instrument with value=" + value);
    return preference;
  }
  Logger::info("Resolver: YES '" + kind + "' Instrument with value=" + value);

  // The chain is shared with the nested resolutions that doFetch starts below.
  if (resolverDepth_ == 0) chain_.clear();
  ++resolverDepth_;
  chain_.insert(chainKey(preference.hashDir(), preference.fileName()));
  CLIUserPreference current = std::move(preference);
  const auto reached = [&]() {
    --resolverDepth_;
    return std::move(current);
  };
  while (value.starts_with("@")) {
    Logger::info("Resolver: LOOP Instrument with value=" + value);
    const std::string name = value.substr(1);
    const std::optional<Location> location =
        locateByName(name, failure("resolver", "Unable to extract required information from the input parameters."));
    if (!location) return reached();
    const std::string& hash = location->hash;
    const std::string& fileName = location->fileName;
    if (chain_.count(chainKey(hash, fileName)) != 0) {
      Logger::error(failure("resolver", "Failed to resolve : " + name));
      return reached();
    }
    std::optional<CLIUserPreference> target = doFetch(hash, fileName);
    if (!target) {
      Logger::error(failure("resolver", "Failed to resolve : " + name));
      return reached();
    }
    chain_.insert(chainKey(hash, fileName));
    current = std::move(*target);
    value = current.preference().value();
  }
  Logger::info("Resolver: Not required for '" + std::string(current.instrument().getStereotype().name()) +
               "' Instrument with value=" + value + " EXIT");
  return reached();
}

}  // namespace prefly
