#pragma once
// The kind of an instrument. The constants keep their declared order (their
// ordinal, 0 to 15); a stereotype's text is its constant name exactly.
// Undefined stands for a missing or unknown stereotype.
#include <array>
#include <optional>
#include <string_view>

namespace prefly {

class Stereotypes {
 public:
  enum Value {
    Chars,
    Number,
    Decimal,
    Logical,
    Choice,
    Dimension,
    Location,
    Geometry,
    Gauge,
    Color,
    Image,
    Typeface,
    Command,
    Application,
    Catalog,
    Undefined
  };

  constexpr Stereotypes(Value value) : value_(value) {}  // NOLINT: converts like the constants themselves
  constexpr operator Value() const { return value_; }

  constexpr int ordinal() const { return static_cast<int>(value_); }
  std::string_view name() const;

  static constexpr std::array<Value, 16> values() {
    return {Chars, Number,   Decimal, Logical, Choice,  Dimension,   Location, Geometry,
            Gauge, Color,    Image,   Typeface, Command, Application, Catalog,  Undefined};
  }

  // Trimmed (codes up to U+0020), then matched exactly and case-sensitively
  // against Chars to Catalog; anything else, the name Undefined included, is
  // Undefined.
  static Stereotypes getStereotypeFromString(std::string_view text);

  // The constant whose name is exactly the text, Undefined included; nothing for
  // any other text, which the caller must not let through.
  static std::optional<Stereotypes> valueOf(std::string_view text);

 private:
  Value value_;
};

}  // namespace prefly
