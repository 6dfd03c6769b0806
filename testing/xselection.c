/* xselection: prints the PRIMARY selection's text, as its owner converts it to
 * UTF8_STRING, exactly (no line end added) on standard output.
 *
 *   xselection
 *
 * Exits 1 when nobody owns the selection, the owner refuses the conversion or
 * does not answer within 5 seconds. Large (INCR) transfers are not taken. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>

static int fail(const char *message)
{
    fprintf(stderr, "xselection: %s\n", message);
    return 1;
}

int main(void)
{
    Display *display = XOpenDisplay(NULL);
    if (display == NULL)
        return fail("cannot open the display");
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom target = XInternAtom(display, "XSELECTION_TEXT", False);
    if (XGetSelectionOwner(display, XA_PRIMARY) == None)
        return fail("nobody owns PRIMARY");
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, XA_PRIMARY, utf8, target, window, CurrentTime);
    XFlush(display);

    struct pollfd waiting = {ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionNotify)
                continue;
            if (event.xselection.property == None)
                return fail("the owner refused the conversion");
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long left = 0;
            unsigned char *data = NULL;
            if (XGetWindowProperty(display, window, target, 0, 0x1000000, True, AnyPropertyType, &type,
                                   &format, &count, &left, &data) != Success)
                return fail("cannot read the answer");
            if (type == XInternAtom(display, "INCR", False))
                return fail("the answer comes in pieces (INCR)");
            fwrite(data, 1, count, stdout);
            XFree(data);
            XCloseDisplay(display);
            return 0;
        }
        if (poll(&waiting, 1, 5000) <= 0)
            return fail("no answer within 5 seconds");
    }
}
