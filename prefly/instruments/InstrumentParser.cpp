#include "instruments/InstrumentParser.h"

#include "commons/Logger.h"
#include "commons/Text.h"
#include "utils/AttributeMapUtils.h"
#include "utils/FileSystemHelper.h"
#include "utils/FileSystemInstrumentHelper.h"
#include "utils/KeyValuePairUtils.h"

namespace prefly {

namespace {

const char* const kClass = "instruments.InstrumentParser";

}  // namespace

InstrumentParser::InstrumentParser(std::optional<std::string> filename, FileSystemHelper::Origin origin)
    : filename_(std::move(filename)), origin_(origin) {}

bool InstrumentParser::load() {
  if (!filename_) {
    Logger::error(ErrorInfo::at(kClass, "load", "Filename not specified, aborting."));
    return false;
  }
  if (text::containsNul(*filename_)) {
    Logger::error(ErrorInfo::at(kClass, "load", std::string("Invalid path, it holds a NUL character.")));
    return false;
  }
  auto pairs = FileSystemInstrumentHelper::loadSchema(*filename_, origin_);
  if (!pairs) return false;
  pairs_ = std::move(*pairs);
  return true;
}

bool InstrumentParser::parse() {
  if (filename_ && !load()) return false;
  if (attributes_) {
    attributes_->clear();
  } else {
    attributes_ = std::make_shared<AttributeMap>();
  }
  AttributeMapPtr converted = AttributeMapUtils::convert(pairs_);
  if (!converted) return false;
  attributes_ = std::move(converted);
  return AttributeMapUtils::normalizeAttributes(*attributes_);
}

bool InstrumentParser::isReadableDefinition(std::string_view text) {
  // The file holds the text as it is, and no reader takes a file past the bound.
  if (text.size() > FileSystemHelper::kTextFileLimit) {
    Logger::error(ErrorInfo::at(kClass, "isReadableDefinition",
                                "Definition text is " + std::to_string(text.size()) + " bytes, more than the " +
                                    std::to_string(FileSystemHelper::kTextFileLimit) + " a definition file may hold."));
    return false;
  }
  // A file is read as strict UTF-8, so a text that is not would be refused as a whole.
  if (text::firstInvalidUtf8(text) != std::string_view::npos) {
    Logger::error(ErrorInfo::at(kClass, "isReadableDefinition", std::string("Definition text is not valid UTF-8.")));
    return false;
  }
  // Lines are split as when the definition is read from its file.
  const std::vector<std::string_view> views = text::splitLines(text);
  const std::vector<std::string> lines(views.begin(), views.end());
  const AttributeMapPtr attributes = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(lines));
  return attributes && AttributeMapUtils::normalizeAttributes(*attributes);
}

}  // namespace prefly
