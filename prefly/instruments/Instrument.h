#pragma once
// The base of the twelve instrument kinds: a schema named by a dotted path
// (Desktop.Mouse.Acceleration) that may hold a default and a user value and
// writes its definition text back. The identity attributes come from a validated
// attribute map; a kind copies its own keys after this base is made. A name of
// fewer than two pieces is reported on standard error, and the instrument is
// still built and hashed (it only lacks group and section).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "attributes/AttributeMap.h"
#include "preferences/IUserPreference.h"
#include "schema/Schema.h"
#include "stereotype/Stereotypes.h"

namespace prefly {

class Instrument : public Schema, public IUserPreference {
 public:
  ~Instrument() override = default;
  Instrument(const Instrument&) = delete;
  Instrument& operator=(const Instrument&) = delete;

  // Same object, or same concrete kind and equal "name" texts (two absent names
  // are equal). Never compares UUIDs.
  virtual bool equals(const Instrument* other) const;

  // The definition text: identity lines, default, value, then the kind's
  // extension and optional keys in the kind's order, joined by CR LF, with no
  // line end after the last line.
  std::string serialize() const override;

  // The "value" attribute, or the notPresent=null placeholder.
  IAttributePtr getValue() const override;
  // Stored under "value" when the instrument's stereotype accepts the value's
  // type; otherwise a WARN record, the old value stays and the result is false.
  bool setValue(const IAttributeValuePtr& value) override;

  // Keys the definition text must carry, and keys it carries when present.
  virtual const std::vector<std::string>& getExtensions() const;
  virtual const std::vector<std::string>& getOptionalAttributes() const;

  // name + " '" + a + "' " + b; the first for ERROR records, the second for WARN.
  std::string buildErrorMessage(std::string_view a, std::string_view b) const;
  std::string buildWarningMessage(std::string_view a, std::string_view b) const;

  const std::optional<std::string>& getGroup() const { return group_; }
  const std::optional<std::string>& getSection() const { return section_; }
  const std::string& getFullName() const { return fullName_; }
  const std::string& getHashDir() const { return hashDir_; }
  std::int32_t getNameHash() const { return nameHash_; }

  // Text form of the attribute under key; empty when it is absent or null.
  static std::optional<std::string> textOf(const AttributeMap& attributes, const std::string& key);

 protected:
  // kind is the stereotype of the concrete class; it stands in only when the
  // map has no "stereotype" (a hand-made map), as a random UUID stands in for a
  // missing "uuid" and the empty text for a missing "name".
  Instrument(const AttributeMap& attributes, Stereotypes kind);

  // Copies the attributes stored under the keys, in order; a missing key is
  // skipped without a record.
  void takeAttributes(const AttributeMap& attributes, const std::vector<std::string>& keys);

  // Appends "text form" + CR LF of the attribute under key, when there is one.
  void appendLine(std::string& text, std::string_view key) const;

 private:
  void initialize();

  std::optional<std::string> group_;
  std::optional<std::string> section_;
  std::string fullName_;
  std::string hashDir_;
  std::int32_t nameHash_ = 0;
};

}  // namespace prefly
