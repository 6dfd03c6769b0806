#pragma once

#include <X11/Xlib.h>

// Probes the Xinerama extension at start-up; keeps nothing, only reports on
// standard error when it is not available.
void initXinerama(Display *display);

// The rectangle of monitor id (0 and 1 both name the first monitor, n > 0 the
// n-th). Without an active Xinerama the whole default screen is answered.
bool XineramaScreenDetails(Display *display, int id, int *x, int *y, int *width, int *height);
