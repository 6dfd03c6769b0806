// wmcall: hands one command word to the running window manager through the
// _SGI_TELL_WM property of the first screen's root window.
#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "WmCommands.h"
#include "WmProtocol.h"

namespace {

// The comma in the application name is intended: resource files written for
// this tool match it.
constexpr char kApplicationName[] = "wmcall,";
constexpr char kApplicationClass[] = "Wmcall";
constexpr char kPropertyName[] = "_SGI_TELL_WM";

constexpr char kCannotOpenDisplay[] = "wmcall: Could not open display.\n";
constexpr char kTooFewArguments[] = "wmcall: Too few arguments\n";
constexpr char kNoProtocol[] =
    "wmcall: Can't find _SGI_TELL_WM property. Only SGI's 4Dwm and Velmo Desktop's Xelwm "
    "Window Managers are supporting the _SGI_TELL_WM protocol.\n";
constexpr char kItWorks[] =
    "wmcall: It works! The current Window Manager is either SGI's 4Dwm or Velmo Desktop's "
    "Xelwm.\n";
// A printf format whose one %s takes the rejected word; the other texts here contain no
// conversions.
constexpr char kNotSupported[] =
    "\nwmcall: Command message or parameter [%s] not supported.  Try wmcall -h for "
    "assistance.\n";

// Shared ending of the paths that have an open display: closes the connection and passes the exit
// status through.
int finish(Display* display, int status) {
  XCloseDisplay(display);
  return status;
}

// The toolkit takes "-t" as short for its own "-title" and eats the command
// word after it; "--test" it leaves alone. So the program's own flag is handed
// over in that spelling, wherever it stands, before the toolkit parses.
void protectTestFlag(int argc, char** argv) {
  static char longTestFlag[] = "--test";
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "-t") argv[i] = longTestFlag;
  }
}

}  // namespace

int main(int argc, char** argv) {
  protectTestFlag(argc, argv);
  XtToolkitInitialize();
  XtAppContext context = XtCreateApplicationContext();
  Display* display =
      XtOpenDisplay(context, nullptr, kApplicationName, kApplicationClass, nullptr, 0, &argc, argv);
  if (display == nullptr) {
    std::fputs(kCannotOpenDisplay, stderr);
    return 1;
  }
  if (argc < 2) {
    std::fputs(kTooFewArguments, stderr);
    std::fprintf(stderr, "%s\n", wmcall::kUsageText.data());
    return finish(display, 1);
  }

  const Atom tellWm = XInternAtom(display, kPropertyName, False);
  const std::string_view argument = argv[1];

  if (argument == "-t" || argument == "--test") {
    if (!wmcall::testWmProtocol(display, tellWm)) {
      std::fputs(kNoProtocol, stderr);
      return finish(display, 1);
    }
    std::fputs(kItWorks, stderr);
    return finish(display, 0);
  }
  if (argument == "-v" || argument == "--version") {
    std::fprintf(stderr, "%s\n", wmcall::kVersionText.data());
    return finish(display, 0);
  }
  if (argument == "-h" || argument == "--help") {
    std::fputs(wmcall::helpText().c_str(), stderr);
    return finish(display, 0);
  }

  if (!wmcall::isSupportedCommand(argument)) std::fprintf(stderr, kNotSupported, argv[1]);
  wmcall::sendWmCommand(display, tellWm, argument);
  // Gives the request time to leave before the connection goes.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return finish(display, 0);
}
