#pragma once

#include <X11/Intrinsic.h>
#include <X11/xpm.h>

// Turns XPM data into a pixmap for the widget's screen, depth and colours; the
// "None" colour becomes the widget's background, since a label pixmap has no mask.
// Extra colour symbols may override colours by name. The caller owns the pixmap.
// Answers XmUNSPECIFIED_PIXMAP, after a toolkit warning, when the data is not XPM.
Pixmap VkCreateXPMPixmap(Widget widget, const char* const* xpmData,
                         XpmColorSymbol* colors = nullptr, int colorCount = 0);
