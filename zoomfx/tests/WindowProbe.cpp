// A client that makes the kinds of new top-level windows zoomfx has to tell
// apart, for the X tests:
//   zoomfx_window_probe map         a normal window, mapped (the window manager decides)
//   zoomfx_window_probe override    an override-redirect window that carries WM_STATE 1
//   zoomfx_window_probe preset N    a normal window whose WM_STATE N is set together
//                                   with its creation, before anyone can watch it
//   zoomfx_window_probe flash N     N windows, each destroyed right after its creation
//   zoomfx_window_probe destroy CLASS  prints "ready" once it watches, destroys the
//                                   first window of that class, there already or new,
//                                   as soon as it finds it, prints "destroyed" and ends
// The others print "ready" once their requests have reached the server, and all
// but flash keep their window until killed. Every window made is named
// "zoomfx probe".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

bool hasClass(Display* display, Window window, std::string_view wanted) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return false;
  const bool match = hint.res_class != nullptr && wanted == hint.res_class;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return match;
}

// Windows may go before they are looked at; only that error is expected.
int onXError(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  std::fprintf(stderr, "zoomfx_window_probe: X error %d\n", error->error_code);
  std::exit(1);
}

void destroyByClass(Display* display, std::string_view wanted) {
  XSetErrorHandler(onXError);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  std::puts("ready");
  std::fflush(stdout);
  Window found = None;
  Window rootReturn = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count && found == None; ++i) {
      if (hasClass(display, children[i], wanted)) found = children[i];
    }
    XFree(children);
  }
  while (found == None) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify) {
      const Window created = event.xcreatewindow.window;
      XSelectInput(display, created, PropertyChangeMask);
      // The hint may have been set before the selection took effect.
      if (hasClass(display, created, wanted)) found = created;
    } else if (event.type == PropertyNotify && event.xproperty.atom == XA_WM_CLASS &&
               hasClass(display, event.xproperty.window, wanted)) {
      found = event.xproperty.window;
    }
  }
  XDestroyWindow(display, found);
  XSync(display, False);
  std::puts("destroyed");
}

[[noreturn]] void usage() {
  std::fputs("usage: zoomfx_window_probe map | override | preset N | flash N | destroy CLASS\n", stderr);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) usage();
  const std::string_view mode = argv[1];
  unsigned long number = 0;
  if (mode == "preset" || mode == "flash" || mode == "destroy") {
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
  if (mode == "destroy") {
    destroyByClass(display, argv[2]);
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
