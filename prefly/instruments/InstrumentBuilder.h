#pragma once
// Builds the instrument kind that a validated attribute map's stereotype names.
// The map is shared with the caller, not copied: validation at construction
// completes it in place. For a Choice of type "Catalog" the catalogue file
// <catalogFolder><catalog>.Catalog is parsed and merged in; a catalogue that
// cannot be read leaves the Choice with its own options, and it still builds.
#include <memory>
#include <string>

#include "attributes/AttributeMap.h"
#include "instruments/Instrument.h"
#include "stereotype/Stereotypes.h"

namespace prefly {

class InstrumentBuilder {
 public:
  static constexpr const char* kCatalogFolder = "/opt/Velmo/share/prefly/Catalogs/";

  // catalogFolder ends with "/"; only tests give another one.
  explicit InstrumentBuilder(AttributeMapPtr attributes, std::string catalogFolder = kCatalogFolder);

  // A new instrument on every call; null after a WARN or ERROR record.
  std::unique_ptr<Instrument> build() const;

  bool isReady() const { return ready_; }

 private:
  bool extractInfoFromMap();
  void loadCatalog(class Choice& choice) const;

  const AttributeMapPtr attributes_;
  const std::string catalogFolder_;
  Stereotypes stereotype_ = Stereotypes::Undefined;
  bool ready_ = false;
};

}  // namespace prefly
