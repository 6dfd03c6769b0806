/*
 * Reads a boolean by comparing exactly four characters, folding only A-Z by hand, so the locale
 * has no influence and surrounding blanks give false.
 */
#include "attributes/values/BooleanValue.h"

namespace prefly {

bool BooleanValue::getValueFromString(std::optional<std::string_view> text) {
  if (!text || text->size() != 4) return false;
  static constexpr char word[] = "true";
  for (std::size_t i = 0; i < 4; ++i) {
    char c = (*text)[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace prefly
