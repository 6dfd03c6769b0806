/*
 * Asks Xinerama about the monitors: one function probes the extension at start-up and reports
 * trouble on standard error, the other turns a monitor number into a rectangle. They share no
 * state, so a lookup queries the display afresh and does not depend on an earlier probe.
 */
#include "XineramaDetails.h"

#include <X11/extensions/Xinerama.h>

#include <cstdio>

void initXinerama(Display *display)
{
    if (display == nullptr) {
        std::fprintf(stderr, "(%s) Could not open display... Abort!\n", "initXinerama");
        return;
    }
    if (!XineramaIsActive(display)) {
        std::fprintf(stderr, "xnotice: Xinerama Extension is not available.\n");
        return;
    }
    // Both answers are dropped on purpose: the probe is there to report a missing
    // Xinerama at start-up, before any widget; -c asks afresh when it centres.
    if (ScreenCount(display) == 1) {
        int eventBase = 0;
        int errorBase = 0;
        XineramaQueryExtension(display, &eventBase, &errorBase);
    }
    int count = 0;
    if (XineramaScreenInfo *monitors = XineramaQueryScreens(display, &count))
        XFree(monitors);
}

bool XineramaScreenDetails(Display *display, int id, int *x, int *y, int *width, int *height)
{
    if (display == nullptr) {
        std::fprintf(stderr, "(%s) Could not open display.\n", "isXineramaActive");
        return false;
    }
    // The id is not looked at on this path: even a negative one gets the default screen and a true
    // result.
    if (!XineramaIsActive(display)) {
        std::fprintf(stderr, "xnotice: (%s) Xinerama Extension is not available.\n",
                     "XineramaScreenDetails");
        *x = 0;
        *y = 0;
        *width = DisplayWidth(display, DefaultScreen(display));
        *height = DisplayHeight(display, DefaultScreen(display));
        return true;
    }
    // Ids count from 1 but the array from 0, so id 2 reads monitors[1]. With two monitors, id 3
    // gives index 2 and is refused below because index >= count.
    const int index = id == 0 ? 0 : id - 1;
    int count = 0;
    XineramaScreenInfo *monitors = XineramaQueryScreens(display, &count);
    if (id < 0 || monitors == nullptr || index >= count) {
        std::fprintf(stderr,
                     "xnotice: (%s) Xinerama Monitor ID out of range!  '%d' is not a valid monitor [id].\n",
                     "XineramaScreenDetails", index);
        if (monitors)
            XFree(monitors);
        // The four outputs are left unwritten here, so a caller must test the result before using
        // them.
        return false;
    }
    *x = monitors[index].x_org;
    *y = monitors[index].y_org;
    *width = monitors[index].width;
    *height = monitors[index].height;
    XFree(monitors);
    return true;
}
