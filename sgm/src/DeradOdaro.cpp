/*
 * Implements the wheel as an Xt widget class below Motif's primitive: a record per wheel, a class
 * record of methods, and translations that bind the first pointer button to three actions. A press
 * stores the pointer position and the value, and each motion recomputes the value from that stored
 * pair, redraws and calls the drag callbacks. Creation and XtSetValues both pass through
 * checkRange, so drawing and dragging can rely on a non-empty range and a valid orientation. The
 * picture depends on the value, the orientation and the widget's size, and is drawn afresh each
 * time.
 */
#include <Sgm/DeradOdaro.h>

#include <Xm/DrawP.h>
#include <Xm/PrimitiveP.h>
#include <Xm/XmP.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

// State of one wheel. Xt writes the first five fields through the resource table; the last three
// belong to the drag actions and cannot be set from outside.
struct DeradOdaroPart {
    unsigned char orientation;
    int value;
    int minimum;
    int maximum;
    XtCallbackList dragCallback;
    // Drag state: where the pointer went down and the value at that moment.
    Boolean dragging;
    int grabPosition;
    int grabValue;
};

// The superclass parts must come first and in this order, because Xt and Motif code reads them at
// these offsets through a plain Widget pointer.
struct DeradOdaroRec {
    CorePart core;
    XmPrimitivePart primitive;
    DeradOdaroPart wheel;
};

struct DeradOdaroClassPart {
    XtPointer extension;
};

// Follows the same layout rule as the instance record: Core, Primitive, then the wheel's own part.
struct DeradOdaroClassRec {
    CoreClassPart core_class;
    XmPrimitiveClassPart primitive_class;
    DeradOdaroClassPart wheel_class;
};

using DeradOdaroWidget = DeradOdaroRec*;

// The cast is unchecked, so the widget must be of this class or a subclass.
DeradOdaroWidget asWheel(Widget widget)
{
    return reinterpret_cast<DeradOdaroWidget>(widget);
}

// Sizes of the wheel's face; initialize adds the shadow and highlight borders on both sides.
const Dimension defaultLength = 120;
const Dimension defaultThickness = 24;
// The ridges are this far apart on the wheel's rim, and one unit turns it this far.
const double ridgeSpacing = std::numbers::pi / 12;
// 6 degrees a unit against ridges 15 degrees apart: 5 units turn the wheel by 30 degrees, two
// whole ridges, so values 5 apart show the ridges in the same phase.
const double radiansPerUnit = std::numbers::pi / 30;

// Offsets count from the start of the whole widget record, not from the wheel part, as Xt expects.
#define WHEEL_OFFSET(field) static_cast<Cardinal>(offsetof(DeradOdaroRec, wheel.field))

// Xt fills the fields from the creation arguments, the resource database or these defaults before
// initialize runs. With XmRImmediate the default is the value itself, carried in the pointer-sized
// last member. Each size must match its field, since Xt copies that many bytes.
XtResource resources[] = {
    {const_cast<char*>(XmNorientation), const_cast<char*>(XmCOrientation),
     const_cast<char*>(XmROrientation), sizeof(unsigned char), WHEEL_OFFSET(orientation),
     const_cast<char*>(XmRImmediate), reinterpret_cast<XtPointer>(XmHORIZONTAL)},
    {const_cast<char*>(XmNvalue), const_cast<char*>(XmCValue), const_cast<char*>(XmRInt),
     sizeof(int), WHEEL_OFFSET(value), const_cast<char*>(XmRImmediate),
     reinterpret_cast<XtPointer>(0)},
    {const_cast<char*>(XmNminimum), const_cast<char*>(XmCMinimum), const_cast<char*>(XmRInt),
     sizeof(int), WHEEL_OFFSET(minimum), const_cast<char*>(XmRImmediate),
     reinterpret_cast<XtPointer>(0)},
    {const_cast<char*>(XmNmaximum), const_cast<char*>(XmCMaximum), const_cast<char*>(XmRInt),
     sizeof(int), WHEEL_OFFSET(maximum), const_cast<char*>(XmRImmediate),
     reinterpret_cast<XtPointer>(100)},
    {const_cast<char*>(XmNdragCallback), const_cast<char*>(XmCCallback),
     const_cast<char*>(XmRCallback), sizeof(XtCallbackList), WHEEL_OFFSET(dragCallback),
     const_cast<char*>(XmRImmediate), nullptr},
};

// Keeps the range non-empty, the value inside it and the orientation one of the
// two, warning once for each fault.
void checkRange(Widget widget)
{
    DeradOdaroPart& wheel = asWheel(widget)->wheel;
    // The range is repaired before the value, because std::clamp needs its lower bound not above
    // the upper one. A range of 10 to 10 becomes 0 to 100, and a value of 250 then becomes 100.
    if (wheel.minimum >= wheel.maximum) {
        XtWarning("DeradOdaro: minimum must be less than maximum; using 0 and 100");
        wheel.minimum = 0;
        wheel.maximum = 100;
    }
    if (wheel.value < wheel.minimum || wheel.value > wheel.maximum) {
        XtWarning("DeradOdaro: value outside the range; clamped");
        wheel.value = std::clamp(wheel.value, wheel.minimum, wheel.maximum);
    }
    if (wheel.orientation != XmHORIZONTAL && wheel.orientation != XmVERTICAL) {
        XtWarning("DeradOdaro: orientation must be horizontal or vertical");
        wheel.orientation = XmHORIZONTAL;
    }
}

// Xt runs the superclasses' initialize methods first, so the shadow and highlight thicknesses are
// final here. With both at 2 the frame is 8, and a horizontal wheel with no size asked for becomes
// 128 by 32.
void initialize(Widget request, Widget created, ArgList, Cardinal*)
{
    // Comes first because the grab value and the default size below use the corrected value and
    // orientation.
    checkRange(created);
    DeradOdaroWidget wheel = asWheel(created);
    wheel->wheel.dragging = False;
    wheel->wheel.grabPosition = 0;
    wheel->wheel.grabValue = wheel->wheel.value;
    const Dimension frame = static_cast<Dimension>(
        2 * (wheel->primitive.shadow_thickness + wheel->primitive.highlight_thickness));
    const bool horizontal = wheel->wheel.orientation == XmHORIZONTAL;
    // The primitive class has already given a size; only the request tells whether
    // the caller asked for one.
    if (request->core.width == 0)
        wheel->core.width = static_cast<Dimension>((horizontal ? defaultLength : defaultThickness) + frame);
    if (request->core.height == 0)
        wheel->core.height = static_cast<Dimension>((horizontal ? defaultThickness : defaultLength) + frame);
}

// Draws the whole wheel whatever the event or region, which is why turn can call it directly with
// a null region.
void redisplay(Widget widget, XEvent*, Region)
{
    if (!XtIsRealized(widget))
        return;
    DeradOdaroWidget wheel = asWheel(widget);
    Display* display = XtDisplay(widget);
    Window window = XtWindow(widget);
    const int inset = wheel->primitive.highlight_thickness;
    const int shadow = wheel->primitive.shadow_thickness;
    const int width = wheel->core.width - 2 * inset;
    const int height = wheel->core.height - 2 * inset;
    // The sizes are signed, so a widget smaller than its borders gives a negative number and stops
    // here. It also keeps the face at least one pixel each way: XClearArea takes a zero size to
    // mean up to the window's edge.
    if (width <= 2 * shadow || height <= 2 * shadow)
        return;
    XmeDrawShadows(display, window, wheel->primitive.top_shadow_GC,
                   wheel->primitive.bottom_shadow_GC, static_cast<Position>(inset),
                   static_cast<Position>(inset), static_cast<Dimension>(width),
                   static_cast<Dimension>(height), static_cast<Dimension>(shadow), XmSHADOW_IN);

    const int faceX = inset + shadow;
    const int faceY = inset + shadow;
    const int faceWidth = width - 2 * shadow;
    const int faceHeight = height - 2 * shadow;
    XClearArea(display, window, faceX, faceY, static_cast<unsigned>(faceWidth),
               static_cast<unsigned>(faceHeight), False);

    // The rim seen edge-on: a ridge at angle a on the half turn facing us shows at
    // centre - radius * cos(a), so ridges crowd towards both ends.
    const bool horizontal = wheel->wheel.orientation == XmHORIZONTAL;
    const int length = horizontal ? faceWidth : faceHeight;
    // Offsets run from 0 to length - 1. For a face 120 long the radius is 59.5: ridges at 15 and
    // 30 degrees fall on pixels 2 and 8, while near the middle they are about 15 pixels apart.
    const double radius = (length - 1) / 2.0;
    // Only the turn past the last whole ridge matters. Value 3 is 18 degrees and leaves 3. fmod
    // keeps the sign of the value, so -1 leaves -6 degrees, which the next step moves to 9.
    double turn = std::fmod(wheel->wheel.value * radiansPerUnit, ridgeSpacing);
    if (turn < 0)
        turn += ridgeSpacing;
    for (double angle = turn; angle < std::numbers::pi; angle += ridgeSpacing) {
        if (angle <= 0)
            continue;
        // Vertical wheels grow upwards, so their angle runs the other way.
        const double offset = radius - radius * std::cos(horizontal ? angle : std::numbers::pi - angle);
        const int at = static_cast<int>(std::lround(offset));
        // Each ridge is a dark line with a light one just after it; the light line is dropped
        // where it would fall on the surrounding shadow.
        if (horizontal) {
            const int x = faceX + at;
            XDrawLine(display, window, wheel->primitive.bottom_shadow_GC, x, faceY + 1, x, faceY + faceHeight - 2);
            if (x + 1 < faceX + faceWidth)
                XDrawLine(display, window, wheel->primitive.top_shadow_GC, x + 1, faceY + 1, x + 1, faceY + faceHeight - 2);
        } else {
            const int y = faceY + at;
            XDrawLine(display, window, wheel->primitive.bottom_shadow_GC, faceX + 1, y, faceX + faceWidth - 2, y);
            if (y + 1 < faceY + faceHeight)
                XDrawLine(display, window, wheel->primitive.top_shadow_GC, faceX + 1, y + 1, faceX + faceWidth - 2, y + 1);
        }
    }
}

// Returning true makes Xt clear the window and expose it, which leads to redisplay. The comparison
// follows checkRange, so asking for 250 on a wheel already at 100 redraws nothing. A new range
// matters to the picture only if it changes the value.
Boolean setValues(Widget old, Widget, Widget updated, ArgList, Cardinal*)
{
    checkRange(updated);
    const DeradOdaroPart& before = asWheel(old)->wheel;
    const DeradOdaroPart& after = asWheel(updated)->wheel;
    return before.value != after.value || before.orientation != after.orientation;
}

// Position of the pointer along the wheel's axis, growing in the direction the
// value grows.
bool pointerPosition(Widget widget, XEvent* event, int* position)
{
    int x = 0;
    int y = 0;
    switch (event->type) {
    case ButtonPress:
    case ButtonRelease:
        x = event->xbutton.x;
        y = event->xbutton.y;
        break;
    case MotionNotify:
        x = event->xmotion.x;
        y = event->xmotion.y;
        break;
    // Actions can be bound to other events through translations; those carry no position used
    // here, and *position stays untouched.
    default:
        return false;
    }
    *position = asWheel(widget)->wheel.orientation == XmHORIZONTAL ? x : -y;
    return true;
}

// Starts a drag without changing the value or calling back; turn measures from what is stored
// here.
void grab(Widget widget, XEvent* event, String*, Cardinal*)
{
    int position = 0;
    if (!pointerPosition(widget, event, &position))
        return;
    DeradOdaroPart& wheel = asWheel(widget)->wheel;
    wheel.dragging = True;
    wheel.grabPosition = position;
    wheel.grabValue = wheel.value;
}

// Works from the grab point, not the previous motion, so single-pixel steps add up: 1 pixel gives
// 0 units, 2 pixels give 1. The division truncates towards zero, so both directions behave alike.
void turn(Widget widget, XEvent* event, String*, Cardinal*)
{
    DeradOdaroPart& wheel = asWheel(widget)->wheel;
    int position = 0;
    if (!wheel.dragging || !pointerPosition(widget, event, &position))
        return;
    // In 64 bits, so that no drag overflows before it is clamped.
    const long long moved = (static_cast<long long>(position) - wheel.grabPosition) / SgDeradOdaroPixelsPerUnit;
    const int value = static_cast<int>(std::clamp<long long>(wheel.grabValue + moved, wheel.minimum, wheel.maximum));
    // Once the wheel is held at an end, further motion outwards calls nothing.
    if (value == wheel.value)
        return;
    // Stored before drawing and calling back, since redisplay reads it and a callback may query
    // XmNvalue.
    wheel.value = value;
    redisplay(widget, event, nullptr);
    // Lives on the stack, so callbacks must copy what they want to keep.
    SgDeradOdaroCallbackStruct callData{XmCR_DRAG, event, static_cast<std::int32_t>(value)};
    XtCallCallbackList(widget, wheel.dragCallback, &callData);
}

// Applies the release position first, while dragging is still set; turn would ignore it otherwise.
void release(Widget widget, XEvent* event, String* params, Cardinal* paramCount)
{
    turn(widget, event, params, paramCount);
    asWheel(widget)->wheel.dragging = False;
}

// The names must match those in the translations below.
XtActionsRec actions[] = {
    {const_cast<char*>("Grab"), grab},
    {const_cast<char*>("Turn"), turn},
    {const_cast<char*>("Release"), release},
};

char defaultTranslations[] =
    "<Btn1Down>: Grab()\n"
    "<Btn1Motion>: Turn()\n"
    "<Btn1Up>: Release()";

// Motion events may be compressed because turn needs just the latest position, and exposures may
// be merged because redisplay draws everything. There is no resize method, as no geometry is
// cached.
DeradOdaroClassRec deradOdaroClassRec = {
    .core_class = {
        .superclass = reinterpret_cast<WidgetClass>(&xmPrimitiveClassRec),
        .class_name = const_cast<char*>("SgDeradOdaro"),
        .widget_size = sizeof(DeradOdaroRec),
        .class_initialize = nullptr,
        .class_part_initialize = nullptr,
        .class_inited = False,
        .initialize = initialize,
        .initialize_hook = nullptr,
        .realize = XtInheritRealize,
        .actions = actions,
        .num_actions = XtNumber(actions),
        .resources = resources,
        .num_resources = XtNumber(resources),
        .xrm_class = NULLQUARK,
        .compress_motion = True,
        .compress_exposure = XtExposeCompressMaximal,
        .compress_enterleave = True,
        .visible_interest = False,
        .destroy = nullptr,
        .resize = nullptr,
        .expose = redisplay,
        .set_values = setValues,
        .set_values_hook = nullptr,
        .set_values_almost = XtInheritSetValuesAlmost,
        .get_values_hook = nullptr,
        .accept_focus = nullptr,
        .version = XtVersion,
        .callback_private = nullptr,
        .tm_table = defaultTranslations,
        .query_geometry = nullptr,
        .display_accelerator = nullptr,
        .extension = nullptr,
    },
    .primitive_class = {
        .border_highlight = XmInheritBorderHighlight,
        .border_unhighlight = XmInheritBorderUnhighlight,
        .translations = XtInheritTranslations,
        .arm_and_activate = nullptr,
        .syn_resources = nullptr,
        .num_syn_resources = 0,
        .extension = nullptr,
    },
    .wheel_class = {.extension = nullptr},
};

}  // namespace

// Lets callers name the class without seeing its record.
WidgetClass sgDeradOdaroWidgetClass = reinterpret_cast<WidgetClass>(&deradOdaroClassRec);

// The class needs no setup beforehand: Xt initializes it when the first wheel is created.
Widget SgCreateDeradOdaro(Widget parent, const char* name, ArgList args, Cardinal argCount)
{
    return XtCreateWidget(name, sgDeradOdaroWidgetClass, parent, args, argCount);
}
