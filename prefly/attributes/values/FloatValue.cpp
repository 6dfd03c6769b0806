#include "attributes/values/FloatValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "commons/Text.h"

namespace prefly {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isSuffix(char c) { return c == 'f' || c == 'F' || c == 'd' || c == 'D'; }

// Reads an optionally signed run of digits at at, moving at past it; false when
// there are no digits. The value stops growing at a billion, far beyond any
// float's range, so that a long run cannot overflow.
bool scanExponent(std::string_view s, std::size_t& at, long long& exponent) {
  bool negative = false;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
  const std::size_t start = at;
  exponent = 0;
  for (; at < s.size() && isDigit(s[at]); ++at) {
    if (exponent < 1000000000) exponent = exponent * 10 + (s[at] - '0');
  }
  if (negative) exponent = -exponent;
  return at != start;
}

// Reads [0-9a-fA-F]* "." ... "p" exponent after the "0x"; returns the end of the
// literal or npos when it does not have that form. magnitude gets the binary
// exponent of the first significant digit, give or take three, enough to tell
// an overflow from an underflow.
std::size_t scanHex(std::string_view s, std::size_t at, long long& magnitude) {
  std::size_t digits = 0;
  std::size_t integerDigits = 0;
  std::size_t firstSignificant = 0;
  bool significant = false;
  bool point = false;
  for (; at < s.size(); ++at) {
    if (s[at] == '.' && !point) {
      point = true;
      continue;
    }
    if (!isHexDigit(s[at])) break;
    if (!significant && s[at] != '0') {
      significant = true;
      firstSignificant = digits;
    }
    ++digits;
    if (!point) ++integerDigits;
  }
  if (digits == 0 || at >= s.size() || (s[at] != 'p' && s[at] != 'P')) return std::string_view::npos;
  ++at;
  long long exponent = 0;
  if (!scanExponent(s, at, exponent)) return std::string_view::npos;
  magnitude = 4 * (static_cast<long long>(integerDigits) - static_cast<long long>(firstSignificant) - 1) + exponent;
  return at;
}

}  // namespace

Conversion<float> FloatValue::getValueFromString(std::string_view text) {
  const std::string s = text::trim(text);
  if (s.empty()) return Conversion<float>::fail("empty String");
  const auto invalid = [&] { return Conversion<float>::fail("For input string: \"" + s + "\""); };

  std::size_t at = 0;
  const bool negative = s[0] == '-';
  if (s[0] == '+' || s[0] == '-') ++at;
  const std::string_view rest = std::string_view(s).substr(at);
  if (rest == "NaN") return Conversion<float>::success(std::numeric_limits<float>::quiet_NaN());
  if (rest == "Infinity") {
    const float infinity = std::numeric_limits<float>::infinity();
    return Conversion<float>::success(negative ? -infinity : infinity);
  }

  const std::size_t start = at;
  std::size_t end = 0;
  std::chars_format format = std::chars_format::general;
  // Exponent of the first significant digit (decimal, or binary for a hex
  // literal), used only to tell an overflow from an underflow.
  long long magnitude = 0;
  bool significant = false;
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    end = scanHex(s, at + 2, magnitude);
    if (end == std::string_view::npos) return invalid();
    format = std::chars_format::hex;
  } else {
    std::size_t digits = 0;
    std::size_t integerDigits = 0;
    std::size_t firstSignificant = 0;  // index among all digits
    bool point = false;
    for (; at < s.size(); ++at) {
      const char c = s[at];
      if (c == '.') {
        if (point) return Conversion<float>::fail("multiple points");
        point = true;
      } else if (isDigit(c)) {
        if (!significant && c != '0') {
          significant = true;
          firstSignificant = digits;
        }
        ++digits;
        if (!point) ++integerDigits;
      } else {
        break;
      }
    }
    if (digits == 0) return invalid();
    magnitude = static_cast<long long>(integerDigits) - static_cast<long long>(firstSignificant) - 1;
    if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
      ++at;
      long long exponent = 0;
      if (!scanExponent(s, at, exponent)) return invalid();
      magnitude += exponent;
    }
    end = at;
  }
  if (end < s.size() && !(end == s.size() - 1 && isSuffix(s[end]))) return invalid();

  const char* first = s.data() + (format == std::chars_format::hex ? start + 2 : start);
  const char* last = s.data() + end;
  float value = 0.0f;
  const auto result = std::from_chars(first, last, value, format);
  if (result.ec == std::errc::result_out_of_range) {
    value = magnitude >= 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (result.ec != std::errc() || result.ptr != last) {
    return invalid();
  }
  return Conversion<float>::success(negative ? -value : value);
}

std::string FloatValue::toText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return std::signbit(value) ? "-0.0" : "0.0";

  const float magnitude = std::fabs(value);
  char buffer[32];
  // Shortest round trip: the fewest significant digits that read back as this
  // float. A single digit is then shown with ".0", like any other.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // scientific is d[.ddd]e(+|-)xx
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (const char c : scientific.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::from_chars(scientific.data() + e + 2, scientific.data() + scientific.size(), exponent);
  if (scientific[e + 1] == '-') exponent = -exponent;

  std::string out = value < 0 ? "-" : "";
  if (exponent >= -3 && exponent < 7) {
    if (exponent >= 0) {
      const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
        out += ".0";
      } else {
        out += digits.substr(0, whole);
        out += '.';
        out += digits.substr(whole);
      }
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    }
    return out;
  }
  out += digits[0];
  out += '.';
  out += digits.size() > 1 ? digits.substr(1) : "0";
  out += 'E';
  out += std::to_string(exponent);
  return out;
}

}  // namespace prefly
