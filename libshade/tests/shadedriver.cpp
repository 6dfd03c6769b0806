// Asks libshade one question for the widget "panel" of a small toolkit
// program, the way a client of the library would, and prints the answer:
//
//   shadedriver [toolkit options such as -xrm] <query> [name [class]]
//
// Queries: string, color, xcolor, bool (name and class); dark, background,
// modern, smooth (name only); nullcolor (a colour lookup without a widget).
#include "shade.h"

#include <X11/Intrinsic.h>
#include <X11/Shell.h>
#include <X11/StringDefs.h>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: shadedriver [toolkit options] query [name [class]]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    XtAppContext app;
    Widget shell = XtOpenApplication(&app, "ShadeDriver", nullptr, 0, &argc, argv, nullptr,
                                     applicationShellWidgetClass, nullptr, 0);
    Widget panel = XtCreateWidget("panel", widgetClass, shell, nullptr, 0);
    if (argc < 2)
        return usage();
    const std::string_view query = argv[1];
    const char *name = argc > 2 ? argv[2] : "";
    const char *resourceClass = argc > 3 ? argv[3] : "";

    if (query == "string") {
        const char *text = getStringResource(panel, name, resourceClass);
        std::printf("string=%s\n", text ? text : "(null)");
    } else if (query == "color") {
        const Pixel pixel = getColorResource(panel, name, resourceClass);
        std::printf("pixel=%06lx black=%d\n", pixel, pixel == BlackPixelOfScreen(XtScreen(panel)));
    } else if (query == "xcolor") {
        // Marked so that a write on failure shows.
        XColor color;
        color.pixel = 0xdead;
        color.red = color.green = color.blue = 0xbeef;
        color.flags = 0x55;
        const int status = getXColorResource(panel, name, resourceClass, &color);
        std::printf("status=%d pixel=%06lx red=%04x green=%04x blue=%04x flags=%d\n", status,
                    color.pixel, color.red, color.green, color.blue, color.flags);
    } else if (query == "bool") {
        std::printf("answer=%d\n", getBooleanResource(panel, name, resourceClass));
    } else if (query == "dark") {
        std::printf("answer=%d\n", isDarkScheme(panel, name));
    } else if (query == "background") {
        std::printf("answer=%d\n", isDarkBackground(panel, name));
    } else if (query == "modern") {
        std::printf("answer=%d\n", isModernLook(panel, name));
    } else if (query == "smooth") {
        std::printf("answer=%d\n", isSmoothText(panel, name));
    } else if (query == "nullcolor") {
        std::printf("pixel=%lu\n", getColorResource(nullptr, name, resourceClass));
    } else {
        return usage();
    }
    XtDestroyApplicationContext(app);
    return 0;
}
