// zoomfx: a small sparkle near the pointer while an application starts. The
// main thread watches for new top-level windows and ends the process as soon
// as the window manager has taken one over; a second thread draws the sparkle
// on a connection of its own for a bounded number of frames.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Sparkle.h"
#include "WindowState.h"

namespace {

constexpr char kResourceName[] = "zoomfx";
constexpr char kResourceClass[] = "zoomfx";
constexpr char kCannotOpenDisplay[] = "zoomfx: Could not open display.\n";
constexpr char kNoWindowType[] = "zoomfx: Not Having _NET_WM_WINDOW_TYPE\n";
constexpr char kNoDockType[] = "zoomfx: Not Having _NET_WM_WINDOW_TYPE_DOCK\n";
// Where the window sits relative to the pointer at start.
constexpr int kPointerOffset = 60;

// The handler that was in place before ours; gets every error we do not expect.
XErrorHandler previousErrorHandler = nullptr;
// The WM_STATE atom, on the main thread's connection.
Atom wmStateAtom = None;
// The drawing thread's connection and sparkle window, for the error handler,
// which runs on whichever thread reads an error.
std::atomic<Display*> animationDisplay{nullptr};
std::atomic<Window> sparkleWindow{None};
// Set once another client has destroyed the sparkle window.
std::atomic<bool> sparkleGone{false};

// Windows we watch may be destroyed at any moment; requests on them then fail
// with BadWindow (or BadDrawable for the property read), which is harmless.
// So may the sparkle window: the animation then ends early.
int onXError(Display* display, XErrorEvent* error) {
  const bool onSparkle = display == animationDisplay.load() && error->resourceid == sparkleWindow.load();
  if (onSparkle && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    sparkleGone.store(true);
    return 0;
  }
  if (error->error_code == BadWindow) return 0;
  if (error->error_code == BadDrawable && error->request_code == X_GetProperty) return 0;
  return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

// Ends the process without running library teardown: the other thread may be
// inside Xlib, and Xlib frees its global locks at exit.
[[noreturn]] void endProcess(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

// Either thread may find the display unreachable; the first one to do so ends
// the process, the other never gets to say it again.
[[noreturn]] void endForUnopenedDisplay() {
  static std::atomic_flag ended = ATOMIC_FLAG_INIT;
  if (!ended.test_and_set()) {
    std::fputs(kCannotOpenDisplay, stderr);
    endProcess(1);
  }
  for (;;) pause();
}

// True when the window's WM_STATE says the window manager has it. A property
// that is missing or of another shape says nothing.
bool isWindowManaged(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long bytesAfter = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, wmStateAtom, 0, 1, False, wmStateAtom,
                                        &type, &format, &items, &bytesAfter, &data);
  bool managed = false;
  if (status == Success && type == wmStateAtom && format == 32 && items == 1 && data) {
    const auto state = static_cast<std::uint32_t>(*reinterpret_cast<unsigned long*>(data));
    managed = zoomfx::isManagedState(state);
  }
  if (data != nullptr) XFree(data);
  return managed;
}

void drawSparkle(Display* display, Drawable drawable, GC gc, int step) {
  for (const zoomfx::Ray& ray : zoomfx::sparkleRays(step))
    XDrawLine(display, drawable, gc, ray.x1, ray.y1, ray.x2, ray.y2);
}

void setWindowType(Display* display, Window window) {
  const Atom windowType = XInternAtom(display, "_NET_WM_WINDOW_TYPE", True);
  if (windowType == None) {
    std::fputs(kNoWindowType, stderr);
    return;
  }
  const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  if (dock == None) {
    std::fputs(kNoDockType, stderr);
    XChangeProperty(display, window, windowType, XA_ATOM, 32, PropModeReplace, nullptr, 0);
    return;
  }
  XChangeProperty(display, window, windowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dock), 1);
}

void* onAnimationThread(void*) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) endForUnopenedDisplay();
  animationDisplay.store(display);
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const Colormap colormap = DefaultColormap(display, screen);

  // A failed allocation leaves pixel 0.
  XColor yellow{};
  XColor orange{};
  XColor exact{};
  XAllocNamedColor(display, colormap, "yellow", &yellow, &exact);
  XAllocNamedColor(display, colormap, "orange", &orange, &exact);

  XSetWindowAttributes attributes{};
  attributes.background_pixel = yellow.pixel;
  attributes.border_pixel = 0;
  attributes.override_redirect = True;
  attributes.colormap = colormap;
  const Window window = XCreateWindow(
      display, root, 100, 100, zoomfx::kWindowSize, zoomfx::kWindowSize, 0, CopyFromParent,
      InputOutput, CopyFromParent, CWBackPixel | CWBorderPixel | CWOverrideRedirect | CWColormap,
      &attributes);
  sparkleWindow.store(window);
  XClassHint classHint{const_cast<char*>(kResourceName), const_cast<char*>(kResourceClass)};
  XSetClassHint(display, window, &classHint);

  // These contexts and the mask below are made on the root, which has the
  // window's screen and depth, so they stay valid when the window is destroyed.
  XGCValues values{};
  values.line_width = 1;
  values.fill_style = FillSolid;
  values.foreground = yellow.pixel;
  GC yellowGc = XCreateGC(display, root, GCForeground | GCLineWidth | GCFillStyle, &values);
  values.foreground = orange.pixel;
  GC orangeGc = XCreateGC(display, root, GCForeground | GCLineWidth | GCFillStyle, &values);

  Window rootReturn = None;
  Window childReturn = None;
  int pointerX = 0;
  int pointerY = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int buttons = 0;
  XQueryPointer(display, root, &rootReturn, &childReturn, &pointerX, &pointerY, &windowX, &windowY,
                &buttons);
  XMoveWindow(display, window, -100, -100);
  setWindowType(display, window);
  XFlush(display);

  const Pixmap mask = XCreatePixmap(display, root, zoomfx::kWindowSize, zoomfx::kWindowSize, 1);
  values.foreground = 0;
  GC maskGc = XCreateGC(display, mask, GCForeground | GCLineWidth | GCFillStyle, &values);
  auto clearMask = [&] {
    XSetForeground(display, maskGc, 0);
    XFillRectangle(display, mask, maskGc, 0, 0, zoomfx::kWindowSize, zoomfx::kWindowSize);
  };
  clearMask();
  XShapeCombineMask(display, window, ShapeBounding, 0, 0, mask, ShapeSet);
  XMapWindow(display, window);
  XClearWindow(display, window);
  XMoveWindow(display, window, pointerX - kPointerOffset, pointerY - kPointerOffset);
  XSync(display, False);

  int step = 0;
  for (int frame = 0; frame < zoomfx::kFrameCount && !sparkleGone.load(); ++frame) {
    XClearWindow(display, window);
    clearMask();
    XSetForeground(display, maskGc, 1);
    drawSparkle(display, mask, maskGc, step);
    XShapeCombineMask(display, window, ShapeBounding, 0, 0, mask, ShapeSet);
    drawSparkle(display, window, yellowGc, step);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(zoomfx::kFrameMilliseconds));
    step = zoomfx::nextStep(step);
  }

  XFreeGC(display, maskGc);
  XFreeGC(display, yellowGc);
  XFreeGC(display, orangeGc);
  XFreePixmap(display, mask);
  XUnmapWindow(display, window);
  XCloseDisplay(display);
  return nullptr;
}

// Starts the drawing thread; it is never joined, the process ends without it.
void startAnimationThread() {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  const int status = pthread_create(&thread, &attributes, onAnimationThread, nullptr);
  pthread_attr_destroy(&attributes);
  if (status != 0) std::fputs("zoomfx: cannot start the animation thread\n", stderr);
}

// Handles one event with the connection locked; true once a new window is managed.
bool onEvent(Display* display, const XEvent& event) {
  switch (event.type) {
    case CreateNotify: {
      const XCreateWindowEvent& created = event.xcreatewindow;
      if (created.send_event || created.override_redirect) return false;
      XSelectInput(display, created.window, PropertyChangeMask);
      // The state may have been set before the selection took effect.
      return isWindowManaged(display, created.window);
    }
    case PropertyNotify: {
      const XPropertyEvent& changed = event.xproperty;
      if (changed.send_event || changed.atom != wmStateAtom) return false;
      return isWindowManaged(display, changed.window);
    }
    default:
      return false;
  }
}

}  // namespace

int main() {
  if (XInitThreads() == 0) std::fputs("zoomfx: no thread support in Xlib\n", stderr);
  previousErrorHandler = XSetErrorHandler(onXError);
  startAnimationThread();

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) endForUnopenedDisplay();
  wmStateAtom = XInternAtom(display, "WM_STATE", False);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    XLockDisplay(display);
    const bool managed = onEvent(display, event);
    XUnlockDisplay(display);
    if (managed) break;
  }
  XCloseDisplay(display);
  // The animation may still be drawing; it ends with the process.
  endProcess(0);
}
