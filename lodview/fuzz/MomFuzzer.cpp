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
void touch(const float* position) { sink = position[0] + position[1] + position[2]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NullBuffer buffer;
  static std::ostream report(&buffer);
  Mom model;
  if (!model.parse(std::string_view(reinterpret_cast<const char*>(data), size), report).empty()) return 0;
  for (int level = 0; level < model.lodCount(); ++level) {
    const int first = model.displayLod(level, touch);
    const int again = model.displayLod(level, touch);
    if (first != again || first < 0 || first > model.faceCount()) __builtin_trap();
  }
  return 0;
}
