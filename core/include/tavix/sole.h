#pragma once
// 128-bit identifiers: random version-4 UUIDs, their canonical and
// descriptive texts, and reading them back from text.

#include <cstdint>
#include <string>

namespace sole {

struct uuid {
  uint64_t high = 0;  // first 16 hexadecimal digits of the canonical text
  uint64_t low = 0;   // last 16

  // "a1b2c3d4-e5f6-4a7b-9c8d-7e6f5a4b3c2d"
  std::string str() const;
  // "version=4,randbits=...,"; v0 and v1 identifiers also show their time,
  // node and pid or clock sequence.
  std::string pretty() const;
};

// Safe to call from several threads.
uuid uuid4();
// The canonical form (any case), or two base-62 numbers joined by one "-";
// the nil UUID for anything else.
uuid rebuild(const std::string& text);
// "%c" of the local time of seconds in the named locale ("" is the
// environment's), between double quotes; the two quotes alone on failure.
std::string printftime(uint64_t seconds, const std::string& locale);

}  // namespace sole
