#pragma once
// The two parts of a split literal (a dimension's or a location's two numbers).
// Either part may be absent; toString shows an absent part as null.
#include <optional>
#include <string>

namespace prefly {

class Pair {
 public:
  Pair(std::optional<std::string> first, std::optional<std::string> second)
      : first(std::move(first)), second(std::move(second)) {}

  // "Pair{first=F, second=S}", no quotes.
  std::string toString() const;

  std::optional<std::string> first;
  std::optional<std::string> second;
};

}  // namespace prefly
