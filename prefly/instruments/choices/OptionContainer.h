#pragma once
// The option table of a choice or catalogue: index text to option text, listed
// in ascending UTF-16 text order (so 10 comes before 2). Keys that do not begin
// with "option[" are ignored; one that begins so but has no "]" names no index
// and is skipped with a WARN record.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "instruments/choices/IOptionContainer.h"

namespace prefly {

class OptionContainer : public IOptionContainer {
 public:
  explicit OptionContainer(const AttributeMap& attributes);

  void appendOptionAttributes(const AttributeMap& attributes) override;
  // No record when the index is missing.
  std::optional<std::string> getOption(std::string_view index) const override;
  std::vector<IAttributePtr> getOptionAttributes() const override;
  std::size_t getCount() const { return options_.size(); }

  // The text after the first "[" and before the first "]" (option[2]x gives 2,
  // option[] the empty text); none when there is no "]" after the "[".
  static std::optional<std::string> getKeyFromString(std::string_view key);

 private:
  struct Utf16Less {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  std::map<std::string, std::string, Utf16Less> options_;
};

}  // namespace prefly
