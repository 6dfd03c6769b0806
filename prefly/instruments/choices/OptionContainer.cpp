/*
 * Keeps option texts in an ordered map from index to text. The constructor and later merges share
 * appendOptionAttributes, so catalogue options follow the same parsing and overwriting as a
 * definition's own. getOptionAttributes builds new attributes from the table, so a key such as
 * option[2]x is listed as option[2].
 */
#include "instruments/choices/OptionContainer.h"

#include "attributes/AttributeBuilder.h"
#include "commons/Logger.h"
#include "commons/Text.h"

namespace prefly {

namespace {

const std::string_view kOptionPrefix = "option[";

}  // namespace

bool OptionContainer::Utf16Less::operator()(const std::string& a, const std::string& b) const {
  // This differs from byte order beyond U+FFFF: U+1F600 starts with the unit D83D and sorts before
  // U+FF01, though its UTF-8 bytes sort after.
  return text::compareUtf16(a, b) < 0;
}

OptionContainer::OptionContainer(const AttributeMap& attributes) { appendOptionAttributes(attributes); }

std::optional<std::string> OptionContainer::getKeyFromString(std::string_view key) {
  const std::size_t open = key.find('[');
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = key.find(']', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  // For option[10], open is 6 and close is 9, so 2 characters are taken from position 7.
  return std::string(key.substr(open + 1, close - open - 1));
}

void OptionContainer::appendOptionAttributes(const AttributeMap& attributes) {
  for (const auto& [key, attribute] : attributes) {
    // With position 0, rfind can match at the start alone, which makes it a prefix test.
    if (key.rfind(kOptionPrefix, 0) != 0 || !attribute) continue;
    const auto index = getKeyFromString(key);
    if (!index) {
      Logger::warning("Option key '" + key + "' has no closing ']', skipped.");
      continue;
    }
    const std::string option = attribute->getValueAsString().value_or("null");
    // Even one map can repeat an index, as option[2] and option[2]x do; the key visited later
    // wins.
    const auto present = options_.find(*index);
    if (present != options_.end()) {
      Logger::warning("option[" + *index + "] already present '" + present->second +
                      "', will be overwritten with : " + option);
      present->second = option;
      continue;
    }
    options_.emplace(*index, option);
  }
}

std::optional<std::string> OptionContainer::getOption(std::string_view index) const {
  const auto found = options_.find(std::string(index));
  if (found == options_.end()) return std::nullopt;
  return found->second;
}

std::vector<IAttributePtr> OptionContainer::getOptionAttributes() const {
  std::vector<IAttributePtr> list;
  list.reserve(options_.size());
  for (const auto& [index, option] : options_) list.push_back(AttributeBuilder::buildString("option[" + index + "]", option));
  return list;
}

}  // namespace prefly
