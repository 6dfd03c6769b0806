#pragma once
// The type tag of an attribute value. The constants keep their declared order
// (their ordinal); NULL is spelled Null in code because NULL is a macro, but its
// name text is "NULL".
#include <string_view>

namespace prefly {

class Types {
 public:
  enum Value { UUID, String, Integer, Float, Boolean, Null };

  constexpr Types(Value value) : value_(value) {}  // NOLINT: converts like the constants themselves
  constexpr operator Value() const { return value_; }

  constexpr int ordinal() const { return static_cast<int>(value_); }
  std::string_view name() const;

 private:
  Value value_;
};

}  // namespace prefly
