/*
 * Makes, reads and writes UUIDs held as two 64-bit halves, with the first three text groups in the
 * upper half. Random ones take 16 bytes and then fix the version and variant bits. Text is
 * gathered into five numbers that are packed into the halves, and toString shifts the same groups
 * back out, so "1-2-3-4-5" comes back as "00000001-0002-0003-0004-000000000005".
 */
#include "attributes/values/Uuid.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <random>

namespace prefly {

namespace {

// Fills the buffer from the kernel's random source; falls back to a seeded
// generator only when that source is unavailable.
void randomBytes(unsigned char* buffer, std::size_t size) {
  std::size_t filled = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
  // carries on from the bytes already filled.
  while (filled < size) {
    const ssize_t got = ::getrandom(buffer + filled, size - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  if (filled == size) return;
  std::mt19937_64 generator;
  // std::random_device may throw; the clock then supplies the seed.
  try {
    std::random_device device;
    generator.seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
  } catch (...) {
    generator.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  for (; filled < size; ++filled) buffer[filled] = static_cast<unsigned char>(generator());
}

// Gives 0 to 15, or -1 for any other character, which fromString tests before it uses the digit.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Uuid Uuid::randomUUID() {
  unsigned char bytes[16];
  randomBytes(bytes, sizeof bytes);
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // IETF variant
  std::uint64_t most = 0;
  std::uint64_t least = 0;
  for (int i = 0; i < 8; ++i) most = (most << 8) | bytes[i];
  for (int i = 8; i < 16; ++i) least = (least << 8) | bytes[i];
  return Uuid(most, least);
}

Conversion<Uuid> Uuid::fromString(std::string_view text) {
  static constexpr std::size_t widths[5] = {8, 4, 4, 4, 12};
  std::uint64_t groups[5] = {};
  std::size_t group = 0;
  std::size_t digits = 0;
  const auto invalid = [&] { return Conversion<Uuid>::fail("Invalid UUID string: " + std::string(text)); };
  for (const char c : text) {
    if (c == '-') {
      // A "-" must close a group that has digits, and a fifth "-" would step past the last entry
      // of widths and groups.
      if (digits == 0 || ++group == 5) return invalid();
      digits = 0;
      continue;
    }
    const int digit = hexDigit(c);
    if (digit < 0 || ++digits > widths[group]) return invalid();
    groups[group] = (groups[group] << 4) | static_cast<std::uint64_t>(digit);
  }
  // Exactly four "-" and a digit after the last are needed; the empty text fails here.
  if (group != 4 || digits == 0) return invalid();
  // The width limits keep each group within its own bits, so the joined parts cannot overlap.
  const std::uint64_t most = (groups[0] << 32) | (groups[1] << 16) | groups[2];
  const std::uint64_t least = (groups[3] << 48) | groups[4];
  return Conversion<Uuid>::success(Uuid(most, least));
}

std::string Uuid::toString() const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  // Writes the lowest count hexadecimal digits of bits, highest first; the mask drops anything
  // above them, so the calls below need only shift.
  const auto put = [&](std::uint64_t bits, int count) {
    for (int shift = (count - 1) * 4; shift >= 0; shift -= 4) out += digits[(bits >> shift) & 0xf];
  };
  put(most_ >> 32, 8);
  out += '-';
  put(most_ >> 16, 4);
  out += '-';
  put(most_, 4);
  out += '-';
  put(least_ >> 48, 4);
  out += '-';
  put(least_, 12);
  return out;
}

}  // namespace prefly
