// Any text handed to rebuild() gives a UUID whose canonical text reads back
// to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tavix/sole.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const sole::uuid value = sole::rebuild(text);
  const std::string canonical = value.str();
  if (canonical.size() != 36) std::abort();
  const sole::uuid again = sole::rebuild(canonical);
  if (again.high != value.high || again.low != value.low) std::abort();
  value.pretty();
  return 0;
}
