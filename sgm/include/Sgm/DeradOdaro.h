#pragma once

#include <Xm/Xm.h>

#include <cstdint>

// A thumb wheel: a Motif primitive drawn as a ridged wheel seen edge-on, turned by
// dragging it with the first pointer button. Horizontal wheels grow to the right,
// vertical ones upwards; two pixels of drag make one unit, and the value stays
// within minimum and maximum (0 to 100 unless set, the range of a default scale).
//
// Resources: XmNorientation (XmHORIZONTAL or XmVERTICAL), XmNvalue, XmNminimum,
// XmNmaximum, and XmNdragCallback, called with an SgDeradOdaroCallbackStruct each
// time a drag changes the value. Setting XmNvalue calls no callback.

extern WidgetClass sgDeradOdaroWidgetClass;

struct SgDeradOdaroCallbackStruct {
    int reason;  // XmCR_DRAG
    XEvent* event;
    std::int32_t value;
};

// The pixels of drag that turn the wheel by one unit.
inline constexpr int SgDeradOdaroPixelsPerUnit = 2;

// Creates an unmanaged wheel in the parent.
Widget SgCreateDeradOdaro(Widget parent, const char* name, ArgList args, Cardinal argCount);
