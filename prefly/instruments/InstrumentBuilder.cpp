/*
 * Turns an attribute map into the concrete instrument that its stereotype names. Construction
 * normalizes the shared map in place and reads the stereotype, and ready_ records whether that
 * worked; build returns null without it. build changes no member, so it can be called again and
 * reads the same map each time. A Choice of type Catalog takes one more step: InstrumentParser
 * reads the catalogue file, a temporary Catalog holds its options, and the choice merges them into
 * its own table.
 */
#include "instruments/InstrumentBuilder.h"

#include "commons/Logger.h"
#include "commons/Text.h"
#include "instruments/Chars.h"
#include "instruments/Decimal.h"
#include "instruments/InstrumentParser.h"
#include "instruments/Logical.h"
#include "instruments/Number.h"
#include "instruments/choices/Catalog.h"
#include "instruments/choices/Choice.h"
#include "instruments/complex/Color.h"
#include "instruments/complex/Command.h"
#include "instruments/complex/Dimension.h"
#include "instruments/complex/Gauge.h"
#include "instruments/complex/Geometry.h"
#include "instruments/complex/Location.h"
#include "instruments/complex/Typeface.h"
#include "utils/AttributeMapUtils.h"

namespace prefly {

namespace {

const char* const kClass = "instruments.InstrumentBuilder";

// A catalogue name comes from a definition; it must name a file inside the
// catalogue folder and nothing else.
bool isSafeCatalogName(std::string_view name) {
  if ((!name.empty() && name.front() == '/') || text::containsNul(name)) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t slash = name.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? name.size() : slash;
    // A whole segment has to equal ".." to be refused. In "a/../b" the second turn compares the
    // text from 2 to 4 and refuses the name, while "a..b" is a single segment and passes, as does
    // a subfolder name such as "x/y".
    if (name.substr(start, end - start) == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

InstrumentBuilder::InstrumentBuilder(AttributeMapPtr attributes, std::string catalogFolder)
    : attributes_(std::move(attributes)), catalogFolder_(std::move(catalogFolder)) {
  extractInfoFromMap();
}

bool InstrumentBuilder::extractInfoFromMap() {
  ready_ = false;
  if (!attributes_ || !AttributeMapUtils::normalizeAttributes(*attributes_)) {
    Logger::error(ErrorInfo::at(kClass, "extractInfoFromMap", std::string("Unable to load Attributes...")));
    return false;
  }
  // at() throws for an absent key and the attribute pointer is used without a test, so this has to
  // follow a successful normalizeAttributes.
  stereotype_ = Stereotypes::getStereotypeFromString(attributes_->at("stereotype")->getValueAsString().value_or(""));
  ready_ = true;
  return true;
}

std::unique_ptr<Instrument> InstrumentBuilder::build() const {
  if (!ready_) {
    Logger::warning(
        "Builder's internal dataset is corrupted or not ready to be used.  Consults the ~/.prefly.log for detail.");
    return nullptr;
  }
  // ready_ was settled at construction, but the map is shared and may have been emptied since: a
  // second InstrumentParser::parse clears it.
  if (!attributes_ || attributes_->empty()) {
    Logger::warning("No attributes, can't build anything...");
    return nullptr;
  }
  const AttributeMap& map = *attributes_;
  switch (stereotype_) {
    case Stereotypes::Chars:
      return std::make_unique<Chars>(map);
    case Stereotypes::Number:
      return std::make_unique<Number>(map);
    case Stereotypes::Decimal:
      return std::make_unique<Decimal>(map);
    case Stereotypes::Logical:
      return std::make_unique<Logical>(map);
    case Stereotypes::Choice: {
      auto choice = std::make_unique<Choice>(map);
      // The merge follows construction, so default and value were set while the table held just
      // the definition's own options. If there were none, both indexes were stored unchecked, and
      // the merge does not check them again.
      if (choice->getType() == "Catalog") loadCatalog(*choice);
      return choice;
    }
    case Stereotypes::Gauge:
      return std::make_unique<Gauge>(map);
    case Stereotypes::Command:
      return std::make_unique<Command>(map);
    case Stereotypes::Dimension:
      return std::make_unique<Dimension>(map);
    case Stereotypes::Location:
      return std::make_unique<Location>(map);
    case Stereotypes::Geometry:
      return std::make_unique<Geometry>(map);
    case Stereotypes::Color:
      return std::make_unique<Color>(map);
    case Stereotypes::Typeface:
      return std::make_unique<Typeface>(map);
    // No instrument class is made for these four stereotypes; they end in the ERROR record and a
    // null result.
    case Stereotypes::Image:
    case Stereotypes::Application:
    case Stereotypes::Catalog:
    case Stereotypes::Undefined:
      break;
  }
  Logger::error(ErrorInfo::at(kClass, "build",
                              std::string("Failed building an instance of Instrument. Refer to the logs for detail.")));
  return nullptr;
}

void InstrumentBuilder::loadCatalog(Choice& choice) const {
  const std::string name = choice.getCatalogName().value_or("null");
  Logger::debug("Choice with Catalog : " + name);
  const std::string fileName = name + ".Catalog";
  Logger::debug(fileName);
  if (isSafeCatalogName(name)) {
    InstrumentParser parser(catalogFolder_ + fileName);
    if (parser.parse()) {
      // The map pointer is null until a parse, so it is dereferenced after parse gave true. The
      // Catalog may be a temporary because the choice copies the option texts into its own table.
      choice.loadCatalog(Catalog(*parser.getAttributes()));
      return;
    }
  }
  Logger::error(ErrorInfo::at(kClass, "build", "Failed loading Catalog : " + fileName));
}

}  // namespace prefly
