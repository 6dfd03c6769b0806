#pragma once
// The colour spaces a colour may be given in. Nothing reads or checks one: a
// colour instrument keeps its space as the text of its "colorSpace" attribute.
#include <string_view>

namespace prefly {

class ColorSpace {
 public:
  enum Value { RGB255, RGB100, YUV, HSL, CMYK };

  constexpr ColorSpace(Value value) : value_(value) {}  // NOLINT: converts like the constants themselves
  constexpr operator Value() const { return value_; }

  constexpr int ordinal() const { return static_cast<int>(value_); }
  std::string_view name() const;

 private:
  Value value_;
};

}  // namespace prefly
