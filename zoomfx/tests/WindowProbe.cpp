// A client that makes the kinds of new top-level windows zoomfx has to tell
// apart, for the X tests:
//   zoomfx_window_probe map         a normal window, mapped (the window manager decides)
//   zoomfx_window_probe override    an override-redirect window that carries WM_STATE 1
//   zoomfx_window_probe preset N    a normal window whose WM_STATE N is set together
//                                   with its creation, before anyone can watch it
//   zoomfx_window_probe flash N     N windows, each destroyed right after its creation
// All but flash keep their window until killed; each prints "ready" once its
// requests have reached the server. Every window is named "zoomfx probe".
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <unistd.h>

namespace {

Window makeWindow(Display* display, bool overrideRedirect) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = overrideRedirect ? True : False;
  attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
  const Window window =
      XCreateWindow(display, DefaultRootWindow(display), 10, 10, 80, 60, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XStoreName(display, window, "zoomfx probe");
  return window;
}

void setState(Display* display, Window window, unsigned long state) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  unsigned long data[2] = {state, None};
  XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(data), 2);
}

[[noreturn]] void usage() {
  std::fputs("usage: zoomfx_window_probe map | override | preset N | flash N\n", stderr);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) usage();
  const std::string_view mode = argv[1];
  unsigned long number = 0;
  if (mode == "preset" || mode == "flash") {
    if (argc < 3) usage();
    number = std::strtoul(argv[2], nullptr, 10);
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("zoomfx_window_probe: cannot open display\n", stderr);
    return 1;
  }
  if (mode == "flash") {
    for (unsigned long i = 0; i < number; ++i) XDestroyWindow(display, makeWindow(display, false));
    XSync(display, False);
    std::puts("ready");
    XCloseDisplay(display);
    return 0;
  }
  if (mode == "map") {
    XMapWindow(display, makeWindow(display, false));
  } else if (mode == "override") {
    const Window window = makeWindow(display, true);
    setState(display, window, 1);
    XMapWindow(display, window);
  } else if (mode == "preset") {
    setState(display, makeWindow(display, false), number);
  } else {
    usage();
  }
  XSync(display, False);
  std::puts("ready");
  std::fflush(stdout);
  for (;;) pause();
}
