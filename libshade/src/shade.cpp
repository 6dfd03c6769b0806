/*
 * Answers appearance questions from the X resource database by asking the Xt toolkit for one
 * string resource at a time and interpreting its text. The lookup helper fetches without printing
 * anything; the string query adds the message for a missing resource, and the XColor and flag
 * queries go through it. The Pixel query calls the helper directly, so a missing resource stays
 * quiet there. Both colour queries share one allocation step.
 */
#include "shade.h"

#include <X11/StringDefs.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#define SHADE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr const char *darkSchemeClass = "darkScheme";
constexpr const char *darkBackgroundClass = "darkBackground";
constexpr const char *modernLookClass = "modernLookandFeel";
constexpr const char *smoothTextClass = "smoothText";

// A subresource fetch with no subpart, so lines for the widget's own path
// followed by the name (or any path with the class) apply.
const char *lookup(Widget widget, const char *name, const char *resourceClass)
{
    // The base address passed below is this variable and the offset is 0, so the toolkit stores
    // the string pointer straight into it.
    String value = nullptr;
    XtResource resource = {
        const_cast<String>(name),
        const_cast<String>(resourceClass),
        const_cast<String>(XtRString),
        sizeof(String),
        0,
        const_cast<String>(XtRImmediate),
        nullptr,
    };
    // The immediate default is a null pointer, so a resource with no matching entry leaves value
    // null.
    XtGetSubresources(widget, &value, nullptr, nullptr, &resource, 1, nullptr, 0);
    return value;
}

// Fills screenColor with the pixel and the components the screen can really show; the exact
// database values land in a scratch variable and are dropped. An unknown colour name and a failed
// allocation both end in false.
bool allocateNamedColor(Widget widget, const char *text, XColor *screenColor)
{
    Screen *screen = XtScreen(widget);
    XColor exact{};
    if (XAllocNamedColor(DisplayOfScreen(screen), DefaultColormapOfScreen(screen), text,
                         screenColor, &exact) == 0) {
        std::fprintf(stderr, "libshade: failed to allocate color = %s\n", text);
        return false;
    }
    // Xlib leaves flags unset; all three components of the answer are valid.
    screenColor->flags = DoRed | DoGreen | DoBlue;
    return true;
}

} // namespace

SHADE_EXPORT const char *getStringResource(Widget widget, const char *name, const char *resourceClass)
{
    const char *value = lookup(widget, name, resourceClass);
    if (value == nullptr)
        std::fprintf(stderr, "libshade: failed to lookup resource name=%s with class=%s\n", name,
                     resourceClass);
    return value;
}

SHADE_EXPORT Pixel getColorResource(Widget widget, const char *name, const char *resourceClass)
{
    // XtScreen below reads the widget, so this test has to come first.
    if (widget == nullptr) {
        std::fprintf(stderr, "libshade: widget is NULL.\n");
        return 0;
    }
    const Pixel black = BlackPixelOfScreen(XtScreen(widget));
    const char *text = lookup(widget, name, resourceClass);
    if (text == nullptr)
        return black;
    XColor color{};
    if (!allocateNamedColor(widget, text, &color))
        return black;
    return color.pixel;
}

SHADE_EXPORT int getXColorResource(Widget widget, const char *name, const char *resourceClass,
                                   XColor *color)
{
    const char *text = getStringResource(widget, name, resourceClass);
    if (text == nullptr)
        return 8;
    // Allocating into a local keeps the caller's colour untouched when the allocation fails.
    XColor allocated{};
    if (!allocateNamedColor(widget, text, &allocated))
        return 12;
    *color = allocated;
    return 0;
}

SHADE_EXPORT int getBooleanResource(Widget widget, const char *name, const char *resourceClass)
{
    const char *text = getStringResource(widget, name, resourceClass);
    if (text == nullptr)
        return 0;
    // The comparison is exact, so "TrUe", "yes", "1" and "true" with a trailing blank all answer
    // 0.
    for (const char *spelling : {"TRUE", "true", "True"})
        if (std::strcmp(text, spelling) == 0)
            return 1;
    return 0;
}

SHADE_EXPORT int isDarkScheme(Widget widget, const char *name)
{
    return getBooleanResource(widget, name, darkSchemeClass);
}

SHADE_EXPORT int isDarkBackground(Widget widget, const char *name)
{
    return getBooleanResource(widget, name, darkBackgroundClass);
}

SHADE_EXPORT int isModernLook(Widget widget, const char *name)
{
    return getBooleanResource(widget, name, modernLookClass);
}

SHADE_EXPORT int isSmoothText(Widget widget, const char *name)
{
    return getBooleanResource(widget, name, smoothTextClass);
}
