/*
 * Makes, parses and prints 128-bit identifiers held as two 64-bit halves, high and low. uuid4
 * draws both halves at random and then stamps the version and variant bits; rebuild turns text
 * into halves, and str and pretty turn halves into text. Malformed text is not reported: rebuild
 * answers the zero value or reads bad digits as numbers. The state shared between calls is the
 * random source in uuid4, used under its mutex.
 */
#include "tavix/sole.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <mutex>
#include <random>
#include <sstream>

namespace sole {

namespace {

// width is a minimum: 0x42 with width 4 gives "0042", but a value of 16 digits with width 8 keeps
// all 16.
std::string hex(uint64_t value, int width) {
  std::ostringstream text;
  text << std::hex << std::setfill('0') << std::setw(width) << value;
  return text.str();
}

std::string decimal(uint64_t value, int width) {
  std::ostringstream text;
  text << std::setfill('0') << std::setw(width) << value;
  return text.str();
}

// Digits of the two-part form: 0-9 are 0-9, A-Z 10-35, a-z 36-61; anything
// below "0" gives a negative digit, which wraps like the rest.
int64_t base62Digit(unsigned char character) {
  if (character >= 'a') return static_cast<int64_t>(character) - 61;
  if (character <= 64) return static_cast<int64_t>(character) - 48;
  return static_cast<int64_t>(character) - 55;
}

// Reads [begin, end) of text; the character at begin is read even when the
// part is empty (then it is the "-" or the terminating NUL).
uint64_t base62(const std::string& text, size_t begin, size_t end) {
  uint64_t value = static_cast<uint64_t>(base62Digit(static_cast<unsigned char>(text.c_str()[begin])));
  for (size_t index = begin + 1; index < end; ++index) {
    // "10" gives 1 * 62 + 0 = 62; a part too long for 64 bits wraps silently.
    value = value * 62 + static_cast<uint64_t>(base62Digit(static_cast<unsigned char>(text[index])));
  }
  return value;
}

uint64_t hexDigit(char character) {
  if (character >= '0' && character <= '9') return static_cast<uint64_t>(character - '0');
  if (character >= 'a' && character <= 'f') return static_cast<uint64_t>(character - 'a' + 10);
  if (character >= 'A' && character <= 'F') return static_cast<uint64_t>(character - 'A' + 10);
  return 0;
}

// end is inclusive here, unlike in base62. The skipped indexes are the dash positions, which
// leaves 16 digits for 64 bits; a half with one dash inside passes the same index twice.
uint64_t hexRange(const std::string& text, size_t begin, size_t end, size_t skipA, size_t skipB) {
  uint64_t value = 0;
  for (size_t index = begin; index <= end; ++index) {
    if (index == skipA || index == skipB) continue;
    value = (value << 4) | hexDigit(text[index]);
  }
  return value;
}

}  // namespace

std::string uuid::str() const {
  const std::string digits = hex(high, 16) + hex(low, 16);
  return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
         "-" + digits.substr(20, 12);
}

std::string uuid::pretty() const {
  const uint64_t version = (high >> 12) & 0xF;
  const uint64_t h = high >> 32;
  const uint64_t l = high & 0xffffffff;
  // Reorders the time fields: the low 12 bits of high go on top, the 16 bits above the version
  // field in the middle, the upper 32 bits at the bottom. high = 1 thus gives 1 << 48.
  uint64_t time = ((l << 48) & 0xfff000000000000ULL) | ((l >> 16) << 32) | h;
  if (version == 1) time -= 0x1b21dd213814000ULL;

  std::string text = "version=" + std::to_string(version) + ",";
  if (version <= 1) {
    text += "timestamp=" + printftime(time / 10000000, "") + ",";
    text += "mac=" + hex((low >> 32) & 0xFFFF, 4) + hex(low & 0xffffffff, 8) + ",";
  }
  if (version == 4) {
    // Masks out the version nibble and the two variant bits, since they are not random: groups
    // 4a7b and 9c8d show as 0a7b and 1c8d.
    text += "randbits=" + hex(high & ~uint64_t{0xF000}, 8) + hex(low & 0x3fffffffffffffffULL, 8) + ",";
  }
  if (version == 0) text += "pid=" + decimal(low >> 48, 4) + ",";
  if (version == 1) text += "clock_seq=" + decimal((low >> 48) & 0x3FFF, 4) + ",";
  return text;
}

uuid uuid4() {
  static std::mutex sourceGuard;
  static std::random_device source("default");
  static std::uniform_int_distribution<uint64_t> distribution(0, ~uint64_t{0});
  uuid value;
  {
    std::lock_guard<std::mutex> guard(sourceGuard);
    value.high = distribution(source);
    value.low = distribution(source);
  }
  // Sets the version nibble to 4; the next line sets the top two bits of low to 10, so the fourth
  // group starts with 8, 9, a or b.
  value.high = (value.high & ~uint64_t{0xF000}) | 0x4000;
  value.low = (value.low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
  return value;
}

uuid rebuild(const std::string& text) {
  const size_t first = text.find('-');
  if (first == std::string::npos) return {};
  // Exactly one dash selects the base-62 form: "10-a" gives high 62 and low 36.
  if (text.find('-', first + 1) == std::string::npos) {
    uuid value;
    value.high = base62(text, 0, first);
    value.low = base62(text, first + 1, text.size());
    return value;
  }
  // The fixed indexes below reach 35; characters after the 36th are ignored.
  if (text.size() < 36) return {};
  // Intended: one dash at a group position is enough (not all four); the
  // four group positions are skipped by the digit reading, whatever they hold.
  if (text[8] != '-' && text[13] != '-' && text[18] != '-' && text[23] != '-') return {};
  uuid value;
  value.high = hexRange(text, 0, 17, 8, 13);
  value.low = hexRange(text, 19, 35, 23, 23);
  return value;
}

std::string printftime(uint64_t seconds, const std::string& locale) {
  try {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return "\"\"";
    std::ostringstream text;
    // An unknown locale name throws here, and the catch turns that into the two quotes.
    text.imbue(std::locale(locale.c_str()));
    text << std::put_time(&local, "%c");
    if (text.fail()) return "\"\"";
    return "\"" + text.str() + "\"";
  } catch (...) {
    return "\"\"";
  }
}

}  // namespace sole
