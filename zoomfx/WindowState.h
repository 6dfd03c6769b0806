#pragma once
// How zoomfx reads a window's WM_STATE value: whether the window manager has
// taken the window over.
#include <cstdint>

namespace zoomfx {

// False only for WithdrawnState (0); values past the known states count as
// managed too.
bool isManagedState(std::uint32_t state);

}  // namespace zoomfx
