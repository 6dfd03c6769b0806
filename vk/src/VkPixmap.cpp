/*
 * Reads colours, colormap and depth from a widget and has libXpm build a matching pixmap, with
 * transparent parts painted in the widget's background.
 */
#include <Vk/VkPixmap.h>

#include <Xm/Xm.h>

#include <vector>

Pixmap VkCreateXPMPixmap(Widget widget, const char* const* xpmData,
                         XpmColorSymbol* colors, int colorCount)
{
    // Null input is refused silently, unlike data that libXpm rejects below.
    if (widget == nullptr || xpmData == nullptr)
        return XmUNSPECIFIED_PIXMAP;

    Pixel background = 0;
    Colormap colormap = 0;
    Cardinal depth = 0;
    XtVaGetValues(widget, XtNbackground, &background, XtNcolormap, &colormap,
                  XtNdepth, &depth, nullptr);

    std::vector<XpmColorSymbol> symbols;
    // A null name makes libXpm match by colour value, here "None". The vector must outlive the
    // create call, since the attributes only point into it.
    symbols.push_back({nullptr, const_cast<char*>("None"), background});
    for (int i = 0; i < colorCount; ++i)
        symbols.push_back(colors[i]);

    Screen* screen = XtScreen(widget);
    XpmAttributes attributes{};
    attributes.valuemask = XpmColormap | XpmDepth | XpmVisual | XpmColorSymbols;
    attributes.colormap = colormap;
    attributes.depth = depth;
    attributes.visual = DefaultVisualOfScreen(screen);
    attributes.colorsymbols = symbols.data();
    attributes.numsymbols = static_cast<unsigned int>(symbols.size());

    Pixmap pixmap = 0;
    Pixmap mask = 0;
    // libXpm only reads the data; its interface predates const.
    const int status = XpmCreatePixmapFromData(XtDisplay(widget), RootWindowOfScreen(screen),
                                               const_cast<char**>(xpmData), &pixmap, &mask,
                                               &attributes);
    XpmFreeAttributes(&attributes);
    // Only the pixmap is handed back, so a mask would stay allocated in the server.
    if (mask != 0)
        XFreePixmap(XtDisplay(widget), mask);
    // Failures are negative; XpmColorError is positive and still comes with a pixmap, so it
    // passes.
    if (status < XpmSuccess || pixmap == 0) {
        XtWarning(XpmGetErrorString(status));
        return XmUNSPECIFIED_PIXMAP;
    }
    return pixmap;
}
