#include "WindowState.h"

#include <array>

namespace zoomfx {
namespace {

// Indexed by the WM_STATE value: withdrawn, normal, zoomed, iconic.
constexpr std::array<int, 4> kStateTable{0, 1, 1, 1};

}  // namespace

bool isManagedState(std::uint32_t state) {
  if (state >= kStateTable.size()) return true;
  return kStateTable[state] == 1;
}

}  // namespace zoomfx
