/*
 * Probes and writes a single property on the root window of screen 0.
 */
#include "WmProtocol.h"

#include <X11/Xatom.h>

namespace wmcall {

bool testWmProtocol(Display* display, Atom tellWm) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long bytesAfter = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 32 bytes are fetched; only the type matters.
  const int status = XGetWindowProperty(display, RootWindow(display, 0), tellWm, 0, 8, False,
                                        XA_STRING, &type, &format, &items, &bytesAfter, &data);
  if (data != nullptr) XFree(data);
  // A missing property also yields Success, but with type None, so the type check decides.
  return status == Success && type == XA_STRING;
}

void sendWmCommand(Display* display, Atom tellWm, std::string_view word) {
  XChangeProperty(display, RootWindow(display, 0), tellWm, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(word.data()),
                  static_cast<int>(word.size()));
  XFlush(display);
}

}  // namespace wmcall
