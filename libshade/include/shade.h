/* libshade: appearance settings read from the X resource database.
 *
 * Every lookup is made for one widget with a resource name chosen by the
 * caller; the class is the caller's or, for the four flag functions, the
 * library's own. The library keeps no state. Messages go to standard error.
 */
#ifndef SHADE_H
#define SHADE_H

#include <X11/Intrinsic.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The resource's text, owned by the toolkit's resource database (never free
 * it), or NULL after a message when the resource is missing. */
const char *getStringResource(Widget widget, const char *name, const char *resourceClass);

/* The pixel of the named colour, allocated in the default colormap of the
 * widget's screen. The screen's black pixel when the resource is missing
 * (silently) or the colour cannot be allocated; 0 for a NULL widget. */
Pixel getColorResource(Widget widget, const char *name, const char *resourceClass);

/* 0 with *color filled in, 8 when the resource is missing, 12 when the colour
 * cannot be allocated. *color is written only on success. */
int getXColorResource(Widget widget, const char *name, const char *resourceClass, XColor *color);

/* 1 when the text is exactly "TRUE", "true" or "True", else 0. */
int getBooleanResource(Widget widget, const char *name, const char *resourceClass);

/* getBooleanResource with the classes "darkScheme", "darkBackground",
 * "modernLookandFeel" and "smoothText". */
int isDarkScheme(Widget widget, const char *name);
int isDarkBackground(Widget widget, const char *name);
int isModernLook(Widget widget, const char *name);
int isSmoothText(Widget widget, const char *name);

#ifdef __cplusplus
}
#endif

#endif
