// The thumb-wheel panel in process, against the harness's X server.
// gtest comes before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include "RequestNames.h"
#include "ThumbWheelPanel.h"

#include <Sgm/DeradOdaro.h>

#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/extensions/shape.h>

#include <string>
#include <vector>

namespace {

// Both stay null until PanelEnvironment::SetUp fills them, so the helpers below that use them work
// only from inside a running test.
XtAppContext context = nullptr;
Display* display = nullptr;

// gtest runs SetUp once, before the first test, so the tests share one panel and one connection.
// Values left by one test are still there in the next, which is why the tests that move the scale
// set its value first.
class PanelEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static char program[] = "deradodaro";
        static char* argv[] = {program, nullptr};
        int argc = 1;
        // The shell is opened here directly and not through openShell, so a test that needs a
        // synchronous connection has to switch that on itself.
        Widget shell = XtOpenApplication(&context, "DeradOdaro", nullptr, 0, &argc, argv, nullptr,
                                         applicationShellWidgetClass, nullptr, 0);
        display = XtDisplay(shell);
        ThumbWheelPanel::build(shell);
    }
};

// XSync makes the server work through the requests sent so far, and False keeps the events that
// arrive with its answer. XtAppProcessEvent would block with nothing to do, so XtAppPending is
// asked before each call.
void pump()
{
    XSync(display, False);
    while (XtAppPending(context) != 0)
        XtAppProcessEvent(context, XtIMAll);
}

int scaleValue()
{
    // The scale runs from 0 to 100, so a -1 that comes back means the resource was never read.
    int value = -1;
    XtVaGetValues(ThumbWheelPanel::scale, XmNvalue, &value, nullptr);
    return value;
}

// Three answers are told apart: a name for a core request, an empty string for a number the core
// protocol leaves unused (0 and 120 to 126), and null from 128 up, where extensions begin.
TEST(RequestNames, NamesTheCoreRequestsAndNothingElse)
{
    struct Case {
        unsigned int opcode;
        const char* name;
    };
    const std::vector<Case> cases = {
        {0, ""},
        {1, "X_CreateWindow"},
        {8, "X_MapWindow"},
        {61, "X_ClearArea"},
        {62, "X_CopyArea"},
        {70, "X_PolyFillRectangle"},
        {98, "X_QueryExtension"},
        {119, "X_GetModifierMapping"},
        {120, ""},
        {126, ""},
        {127, "X_NoOperation"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(requestName(c.opcode), nullptr) << c.opcode;
        EXPECT_STREQ(requestName(c.opcode), c.name) << c.opcode;
    }
    // rfind with position 0 can match only at the start, so a result of 0 means that the name
    // begins with "X_".
    for (unsigned int opcode = 1; opcode <= 119; ++opcode)
        EXPECT_EQ(std::string(requestName(opcode)).rfind("X_", 0), 0u) << opcode;
    // An error's request code is one byte, so 255 is the highest an event can carry; 256 checks
    // one step past it.
    for (unsigned int opcode = 128; opcode <= 256; ++opcode)
        EXPECT_EQ(requestName(opcode), nullptr) << opcode;
}

// Takes the event by value because the handler wants a pointer it could write through. The check
// on the result is non-fatal, so the capture is ended even when it fails; gtest allows only one
// capture of standard error at a time.
std::string handled(XErrorEvent error)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(xErrorHandler(display, &error), 0);
    return testing::internal::GetCapturedStderr();
}

XErrorEvent errorEvent(unsigned char code, XID resource, unsigned long serial,
                       unsigned char major, unsigned char minor)
{
    XErrorEvent error{};
    error.type = 0;
    error.display = display;
    error.error_code = code;
    error.resourceid = resource;
    error.serial = serial;
    error.request_code = major;
    error.minor_code = minor;
    return error;
}

TEST(XErrorHandler, PrintsOneReadableLinePerError)
{
    // The resource id is padded to eight upper-case hex digits, 0xabc giving 00000ABC, while the
    // serial number and both op-codes are decimal.
    EXPECT_EQ(handled(errorEvent(BadWindow, 0xabc, 42, 1, 0)),
              "X Error: BadWindow (invalid Window parameter)\n"
              "  resource id 00000ABC serial number 42 op-code 1.0 X_CreateWindow\n");
    EXPECT_EQ(handled(errorEvent(BadAlloc, 0x12345678, 7, 127, 0)),
              "X Error: BadAlloc (insufficient resources for operation)\n"
              "  resource id 12345678 serial number 7 op-code 127.0 X_NoOperation\n");
    // Extension requests have no name: the line ends after the op-code and a blank.
    EXPECT_EQ(handled(errorEvent(BadValue, 0x20001a, 300, 130, 5)),
              "X Error: BadValue (integer parameter out of range for operation)\n"
              "  resource id 0020001A serial number 300 op-code 130.5 \n");
}

// The SHAPE extension's minor opcode of XShapeCombineMask.
const int shapeMaskRequest = 2;

// A window id the server never handed out.
const Window bogusWindow = 0x1fffff0;

TEST(XErrorHandler, ReportsRealErrorsAndTheProgramGoesOn)
{
    XSetErrorHandler(xErrorHandler);
    // In synchronous mode the error arrives before the failing call returns, and so inside the
    // capture; otherwise it could be printed after the capture has ended.
    XSynchronize(display, True);
    testing::internal::CaptureStderr();
    XMapWindow(display, bogusWindow);
    int shapeEvent = 0, shapeError = 0, shapeMajor = 0;
    ASSERT_TRUE(XQueryExtension(display, "SHAPE", &shapeMajor, &shapeEvent, &shapeError));
    XShapeCombineMask(display, bogusWindow, ShapeBounding, 0, 0, 0, ShapeSet);
    const std::string output = testing::internal::GetCapturedStderr();
    XSynchronize(display, False);

    EXPECT_NE(output.find("X Error: BadWindow (invalid Window parameter)\n"
                          "  resource id 01FFFFF0 serial number "),
              std::string::npos) << output;
    EXPECT_NE(output.find(" op-code 8.0 X_MapWindow\n"), std::string::npos) << output;
    // The extension's error text still comes from the server's error database.
    const std::string extensionLine = " op-code " + std::to_string(shapeMajor) + "." +
                                      std::to_string(shapeMaskRequest) + " \n";
    EXPECT_NE(output.find(extensionLine), std::string::npos) << output;
    // The first report after X_MapWindow must also be the last one in the output. With one report
    // find gives npos and rfind does not; with three they give different positions.
    EXPECT_EQ(output.find("X Error: ", output.find("X_MapWindow")),
              output.rfind("X Error: ")) << "expected exactly two error lines: " << output;
    // Still talking to the server.
    EXPECT_NE(XNoOp(display), 0);
    // A full round trip: it returns only once the server has answered.
    XSync(display, False);
}

// Synchronous mode is Xlib's after-function; it can only be read by setting it,
// so it is put back at once.
bool isSynchronous(Display* connection)
{
    // No request is sent between the two calls, so the short time without an after-function skips
    // no synchronization.
    int (*previous)(Display*) = XSetAfterFunction(connection, nullptr);
    XSetAfterFunction(connection, previous);
    return previous != nullptr;
}

// The test uses a context of its own, so destroying it at the end closes both of its displays and
// leaves the shared panel's connection alone.
TEST(Startup, DisplaysAreSynchronousOnceTheToolkitOpenedThem)
{
    static char program[] = "deradodaro";
    static char* argv[] = {program, nullptr};
    int argc = 1;
    XtAppContext own = nullptr;
    Widget shell = ThumbWheelPanel::openShell(&own, &argc, argv);
    ASSERT_NE(shell, nullptr);
    Display* first = XtDisplay(shell);
    EXPECT_TRUE(isSynchronous(first));

    // A display the toolkit opens later in the same context.
    Display* later = XtOpenDisplay(own, DisplayString(first), program, "DeradOdaro", nullptr, 0,
                                   &argc, argv);
    ASSERT_NE(later, nullptr);
    ThumbWheelPanel::synchronizeDisplays(own);
    EXPECT_TRUE(isSynchronous(first));
    EXPECT_TRUE(isSynchronous(later));
    XtDestroyApplicationContext(own);
}

TEST(Panel, HasItsWidgetsByName)
{
    EXPECT_STREQ(XtName(ThumbWheelPanel::rowColumn), "Form");
    EXPECT_STREQ(XtName(ThumbWheelPanel::wheel), "deradodaro");
    EXPECT_STREQ(XtName(ThumbWheelPanel::scale), "scale");
    EXPECT_TRUE(XtIsSubclass(ThumbWheelPanel::wheel, sgDeradOdaroWidgetClass));
    EXPECT_TRUE(XtIsRealized(ThumbWheelPanel::shell));
    int minimum = -1, maximum = -1, wheelMinimum = -1, wheelMaximum = -1;
    XtVaGetValues(ThumbWheelPanel::scale, XmNminimum, &minimum, XmNmaximum, &maximum, nullptr);
    XtVaGetValues(ThumbWheelPanel::wheel, XmNminimum, &wheelMinimum, XmNmaximum, &wheelMaximum,
                  nullptr);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    // The drag callback hands the wheel's value to the scale unconverted, so the two ranges have
    // to agree.
    EXPECT_EQ(wheelMinimum, minimum) << "the wheel's range differs from the scale's";
    EXPECT_EQ(wheelMaximum, maximum) << "the wheel's range differs from the scale's";

    struct Case {
        Widget* widget;
        const char* resource;
        unsigned char expected;
    };
    const std::vector<Case> cases = {
        {&ThumbWheelPanel::wheel, XmNorientation, XmHORIZONTAL},
        {&ThumbWheelPanel::scale, XmNorientation, XmHORIZONTAL},
        {&ThumbWheelPanel::scale, XmNshowValue, True},
        {&ThumbWheelPanel::scale, XmNeditable, True},
        {&ThumbWheelPanel::scale, XmNprocessingDirection, XmMAX_ON_RIGHT},
        {&ThumbWheelPanel::scale, XmNshowArrows, 1},
    };
    for (const Case& c : cases) {
        // The toolkit writes as many bytes as the resource's own type has, so the table may list
        // only one-byte resources; an int such as XmNvalue would overrun this variable. 0xff is
        // none of the expected values.
        unsigned char value = 0xff;
        XtVaGetValues(*c.widget, c.resource, &value, nullptr);
        EXPECT_EQ(value, c.expected) << XtName(*c.widget) << " " << c.resource;
    }
    // The row-column is left vertical, so the wheel sits above the scale.
    unsigned char orientation = 0;
    XtVaGetValues(ThumbWheelPanel::rowColumn, XmNorientation, &orientation, nullptr);
    EXPECT_EQ(orientation, XmVERTICAL);
}

// Hands a made-up event straight to the toolkit, which finds the widget by its window; the wheel
// must be realized. The handlers have run by the time this returns.
void dispatchButton(int type, int x)
{
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = XtWindow(ThumbWheelPanel::wheel);
    event.xbutton.button = Button1;
    // X reports the buttons as they were just before the event: none yet at the press, button 1
    // still down at the release.
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    event.xbutton.x = x;
    event.xbutton.y = 10;
    event.xbutton.same_screen = True;
    XtDispatchEvent(&event);
}

void dispatchMotion(int x)
{
    XEvent event{};
    event.xmotion.type = MotionNotify;
    event.xmotion.display = display;
    event.xmotion.window = XtWindow(ThumbWheelPanel::wheel);
    event.xmotion.state = Button1Mask;
    event.xmotion.x = x;
    event.xmotion.y = 10;
    event.xmotion.same_screen = True;
    XtDispatchEvent(&event);
}

TEST(Panel, DraggingTheWheelMovesTheScaleToItsValue)
{
    XtVaSetValues(ThumbWheelPanel::wheel, XmNvalue, 0, nullptr);
    XtVaSetValues(ThumbWheelPanel::scale, XmNvalue, 0, nullptr);
    dispatchButton(ButtonPress, 20);
    // Two pixels move the value by one, counted from the press at 20 and not from the previous
    // step: 60 gives (60 - 20) / 2 = 20, and 90 after 120 gives 35. Pointer 1000 would give 490
    // and is held at 100; -1000 is held at 0.
    const std::vector<std::pair<int, int>> steps = {{60, 20}, {120, 50}, {90, 35}, {1000, 100}, {-1000, 0}};
    for (auto [x, expected] : steps) {
        dispatchMotion(x);
        int wheelValue = -1;
        XtVaGetValues(ThumbWheelPanel::wheel, XmNvalue, &wheelValue, nullptr);
        EXPECT_EQ(wheelValue, expected) << "pointer at " << x;
        EXPECT_EQ(scaleValue(), expected) << "pointer at " << x;
    }
    dispatchButton(ButtonRelease, -1000);
    pump();
}

// The second call, with data, shows that the scale stayed at 42 because the data was missing and
// not because the callback had no effect.
TEST(Panel, DragCallbackWithoutDataDoesNothing)
{
    XtVaSetValues(ThumbWheelPanel::scale, XmNvalue, 42, nullptr);
    wheelDragCallback(ThumbWheelPanel::wheel, ThumbWheelPanel::scale, nullptr);
    EXPECT_EQ(scaleValue(), 42);
    SgDeradOdaroCallbackStruct data{XmCR_DRAG, nullptr, 17};
    wheelDragCallback(ThumbWheelPanel::wheel, ThumbWheelPanel::scale, &data);
    EXPECT_EQ(scaleValue(), 17);
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PanelEnvironment);
    // The environment has to be registered before this call; gtest owns it from then on and
    // deletes it.
    return RUN_ALL_TESTS();
}
