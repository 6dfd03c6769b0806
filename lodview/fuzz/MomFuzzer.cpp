// Feeds arbitrary text to the ".mom" reader, then draws every level it accepted
// twice (the walk, then the cache), so the walk's bounds are fuzzed too.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "Mom.h"

namespace {

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

volatile float sink;
int positions = 0;
void touch(const float* position) {
  sink = position[0] + position[1] + position[2];
  ++positions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NullBuffer buffer;
  static std::ostream report(&buffer);
  Mom model;
  if (!model.parse(std::string_view(reinterpret_cast<const char*>(data), size), report).empty()) return 0;
  for (int level = 0; level < model.lodCount(); ++level) {
    positions = 0;
    const int first = model.displayLod(level, touch);
    const int again = model.displayLod(level, touch);
    // A level that draws nothing may answer below zero; it still emits nothing.
    const int drawn = first > 0 ? first : 0;
    if (first != again || first > model.faceCount() || positions != 6 * drawn) __builtin_trap();
  }
  return 0;
}
