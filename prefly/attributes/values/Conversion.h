#pragma once
// The outcome of reading a text as a typed datum: the datum, or the reason it
// did not read. The reader logs nothing; the caller that decides what a failed
// reading means logs the reason once, as its own record.
#include <optional>
#include <string>
#include <utility>

namespace prefly {

template <typename T>
struct Conversion {
  std::optional<T> value;  // present when the text read
  std::string failure;     // why it did not; empty on success

  static Conversion success(T datum) { return Conversion{std::move(datum), {}}; }
  static Conversion fail(std::string message) { return Conversion{std::nullopt, std::move(message)}; }

  explicit operator bool() const { return value.has_value(); }
};

}  // namespace prefly
