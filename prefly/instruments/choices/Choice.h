#pragma once
// A setting whose default and value are the index of one entry of its option
// table. The options come from the definition's option[N] lines (type Chars) or
// from a catalogue merged in with loadCatalog (type exactly "Catalog"). The value
// is the stored index text, never the option text. Default and value are checked
// against the table only when they are set, and only when the table is not empty.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "instruments/Instrument.h"
#include "instruments/choices/IOptionContainer.h"
#include "instruments/choices/OptionContainer.h"

namespace prefly {

class Catalog;

class Choice : public Instrument, public IOptionContainer {
 public:
  explicit Choice(const AttributeMap& attributes);

  // The base definition text, the type line, the catalog line when there is
  // one, then every option line in index text order.
  std::string serialize() const override;

  // The index text of the value (an integer from SET reads as its digits).
  // False, after two WARN records, when the table lacks the index; the
  // earlier value stays.
  bool setValue(const IAttributeValuePtr& value) override;
  bool setValue(std::string_view index);

  // Always a text: the empty text, after a WARN record, for a missing index.
  std::optional<std::string> getOption(std::string_view index) const override;
  void appendOptionAttributes(const AttributeMap& attributes) override;
  std::vector<IAttributePtr> getOptionAttributes() const override;

  // Asks getOption (with its WARN record for a missing index).
  bool isOptionAvailable(std::string_view index) const;
  // Stores the index even when the table lacks it (after a WARN record).
  void setDefault(std::string_view index);
  // Merges the catalogue's options; an index already held takes the
  // catalogue's text after a WARN record. Always true.
  bool loadCatalog(const Catalog& catalog);

  std::optional<std::string> getType() const { return getAttributeStringValue("type"); }
  std::optional<std::string> getCatalogName() const { return getAttributeStringValue("catalog"); }

 private:
  // True when the index may be stored as key; otherwise the out-of-range WARN.
  bool acceptsIndex(std::string_view key, std::string_view index) const;

  std::unique_ptr<OptionContainer> options_;
};

}  // namespace prefly
