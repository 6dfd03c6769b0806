// scripts/fuzz.sh's canary: every input whose first byte is not zero overflows a
// signed int. The fuzz build must turn that UBSan finding into a failed run that
// keeps the input; the script checks it does before it trusts a clean run.
#include <cstddef>
#include <cstdint>

namespace {
volatile int sink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int sum = 2147483600;
  if (size > 0) sum += data[0] * 1000;
  sink = sum;
  return 0;
}
