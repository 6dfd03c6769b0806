#pragma once
// The two requests wmcall makes of a window manager that speaks _SGI_TELL_WM:
// both work on the root window of screen 0 of the given connection, and the
// caller owns the connection and the atom.
#include <X11/Xlib.h>

#include <string_view>

namespace wmcall {

// True when the root holds a STRING property of that name, which a supporting
// window manager keeps there while it runs.
bool testWmProtocol(Display* display, Atom tellWm);

// Replaces the property with the bytes of the word (STRING, format 8, no
// terminating zero) and flushes, so the request has left when this returns.
void sendWmCommand(Display* display, Atom tellWm, std::string_view word);

}  // namespace wmcall
