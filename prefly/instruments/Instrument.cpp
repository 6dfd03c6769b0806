/*
 * Builds the shared part of a setting from an attribute map and writes it back as definition text.
 * The constructor passes identity to Schema, then initialize splits the dotted name and derives
 * the hash and its folder. Later calls work on the attributes Schema holds, so whatever a kind
 * adds after construction shows up in serialize and getValue.
 */
#include "instruments/Instrument.h"

#include <cstdio>
#include <typeinfo>

#include "Constants.h"
#include "attributes/NullNotPresentAttribute.h"
#include "attributes/values/Uuid.h"
#include "commons/Logger.h"
#include "commons/Text.h"
#include "utils/HasherUtility.h"

namespace prefly {

namespace {

const char* const kLineEnd = "\r\n";

std::optional<Uuid> uuidOf(const AttributeMap& attributes) {
  const auto text = Instrument::textOf(attributes, "uuid");
  if (!text) return std::nullopt;
  return Uuid::fromString(*text).value;
}

// The fallback covers only an absent or null entry; a text that is present goes to the lookup,
// whatever that gives.
Stereotypes stereotypeOf(const AttributeMap& attributes, Stereotypes fallback) {
  const auto text = Instrument::textOf(attributes, "stereotype");
  if (!text) return fallback;
  return Stereotypes::getStereotypeFromString(*text);
}

// The texts between "." characters; empty pieces do not count.
std::vector<std::string_view> piecesOf(std::string_view name) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // The bound includes name.size() so that a trailing dot ends cleanly: for "a." the second round
  // starts at 2, finds no dot, adds nothing and breaks. "a..b" gives a and b. The pieces are views
  // into name, which must outlive them.
  while (start <= name.size()) {
    const std::size_t dot = name.find('.', start);
    const std::size_t end = dot == std::string_view::npos ? name.size() : dot;
    if (end > start) pieces.push_back(name.substr(start, end - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return pieces;
}

}  // namespace

// Virtual calls made here would not reach the concrete kind, so its own keys cannot be gathered
// through getExtensions at this point.
Instrument::Instrument(const AttributeMap& attributes, Stereotypes kind)
    : Schema(uuidOf(attributes), textOf(attributes, "name"), stereotypeOf(attributes, kind), std::string("1.0")) {
  const auto version = attributes.find("version");
  if (version != attributes.end()) addAttribute(version->second);
  fullName_ = textOf(attributes, "name").value_or("");
  initialize();
}

std::optional<std::string> Instrument::textOf(const AttributeMap& attributes, const std::string& key) {
  const auto found = attributes.find(key);
  if (found == attributes.end() || !found->second) return std::nullopt;
  return found->second->getValueAsString();
}

void Instrument::initialize() {
  const auto pieces = piecesOf(fullName_);
  // Desktop.Mouse.Acceleration gives group Desktop and section Mouse; further pieces remain only
  // in the full name.
  if (pieces.size() >= 2) {
    group_ = std::string(pieces[0]);
    section_ = std::string(pieces[1]);
  } else {
    const std::string line = "error: Failed to initialize Instrument '" + fullName_ +
                             "'. Bad name format. Must be like : Desktop.Mouse.Acceleration.\n";
    // Written by length: a name holding a NUL must not cut the line short.
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  // Lower-casing first gives names that differ only in English letter case the same hash, and so
  // the same folder.
  nameHash_ = text::hashCode(text::toLowerEnglish(getName().value_or("")));
  hashDir_ = HasherUtility::generateDirectoryHash(nameHash_);
}

bool Instrument::equals(const Instrument* other) const {
  if (other == this) return true;
  // The null test must come first, because typeid of a dereferenced null pointer throws.
  if (other == nullptr || typeid(*other) != typeid(*this)) return false;
  return getName() == other->getName();
}

void Instrument::takeAttributes(const AttributeMap& attributes, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    const auto found = attributes.find(key);
    if (found != attributes.end()) addAttribute(found->second);
  }
}

void Instrument::appendLine(std::string& text, std::string_view key) const {
  const auto attribute = getAttribute(std::string(key));
  if (!attribute) return;
  text += attribute->toString();
  text += kLineEnd;
}

std::string Instrument::serialize() const {
  std::string text = Schema::serialize();
  text += kLineEnd;
  appendLine(text, "default");
  appendLine(text, "value");
  for (const std::string& key : getExtensions()) {
    // Tested here because appendLine skips an absent key silently. A missing extension is logged,
    // yet the remaining lines are still written.
    if (getAttribute(key)) {
      appendLine(text, key);
      continue;
    }
    Logger::error(ErrorInfo::at("instruments.Instrument", "serialize",
                                buildErrorMessage(key, "Attribute Extension is missing")));
  }
  for (const std::string& key : getOptionalAttributes()) appendLine(text, key);
  return text::trim(text);
}

IAttributePtr Instrument::getValue() const {
  if (auto value = getAttribute("value")) return value;
  return std::make_shared<NullNotPresentAttribute>();
}

bool Instrument::setValue(const IAttributeValuePtr& value) {
  // Holding the old attribute keeps it alive, so a new one cannot reuse its address and make the
  // pointer comparison below report no change.
  const auto before = getAttribute("value");
  addAttribute("value", value, getStereotype());
  const auto after = getAttribute("value");
  return after && after != before;
}

const std::vector<std::string>& Instrument::getExtensions() const { return Constants::emptyNames(); }

const std::vector<std::string>& Instrument::getOptionalAttributes() const { return Constants::emptyNames(); }

std::string Instrument::buildErrorMessage(std::string_view a, std::string_view b) const {
  std::string message = getName().value_or("null");
  message += " '";
  message += a;
  message += "' ";
  message += b;
  return message;
}

std::string Instrument::buildWarningMessage(std::string_view a, std::string_view b) const {
  return buildErrorMessage(a, b);
}

}  // namespace prefly
