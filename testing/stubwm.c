/*
 * stubwm: a stand-in window manager for X tests, just enough of one for the
 * desktop's clients to behave as they do under the real one.
 *
 *   stubwm [-state N] [-no-property]
 *
 * What it does:
 * - Takes the window-manager role on the root window of the default screen
 *   (SubstructureRedirect); when another client has it already it prints
 *   "stubwm: another window manager is running" on standard error and exits 1.
 * - Keeps the property _SGI_TELL_WM (STRING, format 8) on the root window, as
 *   a window manager speaking that protocol does: it creates it empty at start
 *   and creates it again, empty, whenever it is deleted. Each time a client
 *   replaces it, the stand-in prints the bytes it holds as one line on standard
 *   output and flushes (the property is left as the client wrote it).
 *   -no-property: neither create nor watch the property.
 * - Manages top-level windows: on a map request it sets WM_STATE (type
 *   WM_STATE, format 32, the state and None as icon window) and, for the state
 *   1 (normal), maps the window; any other state leaves it unmapped, as an
 *   iconified (3) or withdrawn (0) window is. Windows that are already mapped
 *   and not override-redirect when it starts are adopted: they get the state
 *   too. Configure requests are granted as asked. No window is reparented.
 *   -state N: the WM_STATE value to set (default 1; any unsigned number, so
 *   that clients can be tested against values a real one never sets).
 * - Prints "stubwm: ready" on standard error, flushed, once all of this is in
 *   place. It runs until it is killed or the server goes away.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Display *display;        /* our one connection */
static Window root;             /* root of the default screen */
static Atom wm_state_atom;      /* WM_STATE */
static Atom tell_wm_atom;       /* _SGI_TELL_WM */
static unsigned long wm_state;  /* the state every managed window gets */
static int keep_property = 1;   /* 0 with -no-property */
static int redirect_refused;    /* set when SubstructureRedirect was taken */
static int own_writes;          /* our re-creations whose change event is still due */

static int on_error(Display *d, XErrorEvent *e) {
  /* Windows vanish while we handle them; that is no reason to stop. */
  if (e->error_code == BadAccess && e->request_code == X_ChangeWindowAttributes)
    redirect_refused = 1;
  (void)d;
  return 0;
}

static void set_state(Window w) {
  unsigned long data[2] = {wm_state, None};
  XChangeProperty(display, w, wm_state_atom, wm_state_atom, 32, PropModeReplace,
                  (unsigned char *)data, 2);
}

static void put_empty_property(void) {
  XChangeProperty(display, root, tell_wm_atom, XA_STRING, 8, PropModeReplace,
                  (const unsigned char *)"", 0);
}

static void adopt_existing_windows(void) {
  Window root_return, parent, *children = NULL;
  unsigned int count = 0, i;
  if (!XQueryTree(display, root, &root_return, &parent, &children, &count)) return;
  for (i = 0; i < count; i++) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    if (attributes.override_redirect || attributes.map_state != IsViewable) continue;
    set_state(children[i]);
  }
  if (children) XFree(children);
}

static void on_map_request(const XMapRequestEvent *e) {
  set_state(e->window);
  if (wm_state == NormalState) XMapWindow(display, e->window);
}

static void on_configure_request(const XConfigureRequestEvent *e) {
  XWindowChanges changes;
  changes.x = e->x;
  changes.y = e->y;
  changes.width = e->width;
  changes.height = e->height;
  changes.border_width = e->border_width;
  changes.sibling = e->above;
  changes.stack_mode = e->detail;
  XConfigureWindow(display, e->window, (unsigned int)e->value_mask, &changes);
}

static void on_property_notify(const XPropertyEvent *e) {
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char *data = NULL;
  if (!keep_property || e->window != root || e->atom != tell_wm_atom) return;
  if (e->state == PropertyDelete) {
    put_empty_property();
    own_writes++;
    return;
  }
  /* Our own re-creation carries no word. */
  if (own_writes > 0) {
    own_writes--;
    return;
  }
  if (XGetWindowProperty(display, root, tell_wm_atom, 0, 1024, False, AnyPropertyType, &type,
                         &format, &items, &after, &data) == Success &&
      type != None && format == 8) {
    printf("%.*s\n", (int)items, (const char *)data);
    fflush(stdout);
  }
  if (data) XFree(data);
}

static void usage(void) {
  fputs("usage: stubwm [-state N] [-no-property]\n", stderr);
  exit(2);
}

int main(int argc, char **argv) {
  int i;
  wm_state = NormalState;
  for (i = 1; i < argc; i++) {
    if (strcmp(argv[i], "-state") == 0 && i + 1 < argc) {
      char *end;
      wm_state = strtoul(argv[++i], &end, 10);
      if (*end != '\0') usage();
    } else if (strcmp(argv[i], "-no-property") == 0) {
      keep_property = 0;
    } else {
      usage();
    }
  }

  display = XOpenDisplay(NULL);
  if (!display) {
    fputs("stubwm: cannot open display\n", stderr);
    return 1;
  }
  root = DefaultRootWindow(display);
  wm_state_atom = XInternAtom(display, "WM_STATE", False);
  tell_wm_atom = XInternAtom(display, "_SGI_TELL_WM", False);
  XSetErrorHandler(on_error);

  /* The property is in place before we listen, so our own write is not echoed. */
  if (keep_property) put_empty_property();
  XSelectInput(display, root,
               SubstructureRedirectMask | SubstructureNotifyMask |
                   (keep_property ? PropertyChangeMask : 0));
  XSync(display, False);
  if (redirect_refused) {
    fputs("stubwm: another window manager is running\n", stderr);
    return 1;
  }
  adopt_existing_windows();
  XSync(display, False);
  fputs("stubwm: ready\n", stderr);
  fflush(stderr);

  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case MapRequest: on_map_request(&event.xmaprequest); break;
      case ConfigureRequest: on_configure_request(&event.xconfigurerequest); break;
      case PropertyNotify: on_property_notify(&event.xproperty); break;
      default: break;
    }
  }
}
