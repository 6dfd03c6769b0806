// The thumb wheel in process, against the harness's X server.
// gtest comes before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <Sgm/DeradOdaro.h>

#include <Xm/RowColumn.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>

#include <vector>

namespace {

// Shared by all tests: the environment fills in the context and display once, and the warning
// count is reset before each test.
XtAppContext context = nullptr;
Display* display = nullptr;
int warnings = 0;
void countWarning(String) { ++warnings; }

class ToolkitEnvironment : public ::testing::Environment {
public:
    // Runs once, before the first test. The shell made here is never realized; it gives access to
    // the display.
    void SetUp() override
    {
        static char program[] = "sgmtest";
        static char* argv[] = {program, nullptr};
        int argc = 1;
        Widget first = XtOpenApplication(&context, "SgmTest", nullptr, 0, &argc, argv, nullptr,
                                         applicationShellWidgetClass, nullptr, 0);
        display = XtDisplay(first);
        // Installed after start-up, so warnings from opening the toolkit are not counted. From
        // here on warnings are counted instead of printed.
        XtAppSetWarningHandler(context, countWarning);
    }
};

// XSync waits until the server has handled every request, so the events these cause are already
// queued when the loop drains them.
void pump()
{
    XSync(display, False);
    while (XtAppPending(context) != 0)
        XtAppProcessEvent(context, XtIMAll);
}

// Fits int-sized resources only, since Xt writes as many bytes as the resource has. An unknown
// name leaves the odd starting value in place, which then fails the comparison.
int intResource(Widget widget, const char* name)
{
    int value = -12345;
    XtVaGetValues(widget, name, &value, nullptr);
    return value;
}

// Realized wheels in a row-column of a shell of their own, with every drag
// callback recorded.
class WheelTest : public ::testing::Test {
protected:
    void SetUp() override { warnings = 0; }
    void TearDown() override { dropShell(); }

    // Destroying the shell takes the row-column and the wheel with it. Clearing shell_ lets
    // makeWheel and TearDown both call this without destroying twice.
    void dropShell()
    {
        if (shell_ == nullptr)
            return;
        XtDestroyWidget(shell_);
        shell_ = nullptr;
        pump();
    }

    // Replaces any earlier wheel and its records, so one test can run several cases. The warning
    // count is not reset here.
    Widget makeWheel(unsigned char orientation, int value)
    {
        dropShell();
        reasons_.clear();
        reported_.clear();
        shell_ = XtAppCreateShell("wheelTest", "SgmTest", applicationShellWidgetClass, display,
                                  nullptr, 0);
        form_ = XmCreateRowColumn(shell_, const_cast<char*>("Form"), nullptr, 0);
        Arg args[2];
        XtSetArg(args[0], XmNorientation, orientation);
        XtSetArg(args[1], XmNvalue, value);
        Widget wheel = SgCreateDeradOdaro(form_, "deradodaro", args, 2);
        XtManageChild(wheel);
        // Xt callbacks are plain functions, so the fixture travels as client data for onDrag to
        // find its vectors.
        XtAddCallback(wheel, XmNdragCallback, onDrag, this);
        XtManageChild(form_);
        XtRealizeWidget(shell_);
        pump();
        return wheel;
    }

    static void onDrag(Widget, XtPointer clientData, XtPointer callData)
    {
        const auto* data = static_cast<SgDeradOdaroCallbackStruct*>(callData);
        auto* test = static_cast<WheelTest*>(clientData);
        test->reasons_.push_back(data->reason);
        test->reported_.push_back(data->value);
    }

    // Sends the pointer events of one drag with the first button, through the toolkit.
    void drag(Widget wheel, int fromX, int fromY, const std::vector<std::pair<int, int>>& path)
    {
        // The events are dispatched directly, not sent through the server, so the actions have run
        // and reported_ is complete when this returns.
        XEvent event{};
        event.xbutton.type = ButtonPress;
        event.xbutton.display = XtDisplay(wheel);
        event.xbutton.window = XtWindow(wheel);
        event.xbutton.button = Button1;
        event.xbutton.x = fromX;
        event.xbutton.y = fromY;
        event.xbutton.same_screen = True;
        XtDispatchEvent(&event);
        for (auto [x, y] : path) {
            XEvent motion{};
            motion.xmotion.type = MotionNotify;
            motion.xmotion.display = XtDisplay(wheel);
            motion.xmotion.window = XtWindow(wheel);
            // The motion translation matches only while the state shows button 1 held.
            motion.xmotion.state = Button1Mask;
            motion.xmotion.x = x;
            motion.xmotion.y = y;
            motion.xmotion.same_screen = True;
            XtDispatchEvent(&motion);
        }
        // The press event is reused for the release, at the last point of the path or, for an
        // empty path, where the press was. The closing turn then finds the value unchanged and
        // reports nothing more.
        event.xbutton.type = ButtonRelease;
        event.xbutton.state = Button1Mask;
        event.xbutton.x = path.empty() ? fromX : path.back().first;
        event.xbutton.y = path.empty() ? fromY : path.back().second;
        XtDispatchEvent(&event);
    }

    Widget shell_ = nullptr;
    Widget form_ = nullptr;
    std::vector<int> reasons_;
    std::vector<std::int32_t> reported_;
};

TEST_F(WheelTest, StartsWithItsResourcesAndASize)
{
    Widget wheel = makeWheel(XmHORIZONTAL, 7);
    EXPECT_TRUE(XtIsSubclass(wheel, sgDeradOdaroWidgetClass));
    EXPECT_EQ(intResource(wheel, XmNvalue), 7);
    EXPECT_EQ(intResource(wheel, XmNminimum), 0);
    EXPECT_EQ(intResource(wheel, XmNmaximum), 100);
    unsigned char orientation = 0;
    // Variables have the resources' exact types, because XtVaGetValues writes through untyped
    // pointers.
    Dimension width = 0, height = 0;
    XtVaGetValues(wheel, XmNorientation, &orientation, XtNwidth, &width, XtNheight, &height, nullptr);
    EXPECT_EQ(orientation, XmHORIZONTAL);
    EXPECT_GT(width, height) << "a horizontal wheel lies along x";
    EXPECT_EQ(warnings, 0);
}

TEST_F(WheelTest, HorizontalDragsMoveTheValueTwoPixelsAUnit)
{
    struct Case {
        const char* what;
        int start;
        std::vector<std::pair<int, int>> path;
        std::vector<std::int32_t> reported;
    };
    // Each drag starts at x = 40. From 50, moving to 30 is -10 pixels, so -5 units and 45; moving
    // on to 10 gives 35, still counted from the press. From 95, both motions clamp to 100, so one
    // report is expected. In the last case x moves by a single pixel, too little for a unit.
    const std::vector<Case> cases = {
        {"right", 0, {{60, 10}, {80, 10}}, {10, 20}},
        {"left", 50, {{30, 10}, {10, 10}}, {45, 35}},
        {"back and forth", 10, {{50, 10}, {40, 10}}, {15, 10}},
        {"past the maximum", 95, {{60, 10}, {10000, 10}}, {100}},
        {"past the minimum", 3, {{-500, 10}}, {0}},
        {"up and down is not a turn", 40, {{40, 0}, {41, 40}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widget wheel = makeWheel(XmHORIZONTAL, c.start);
        drag(wheel, 40, 10, c.path);
        EXPECT_EQ(reported_, c.reported);
        EXPECT_EQ(intResource(wheel, XmNvalue), c.reported.empty() ? c.start : c.reported.back());
        for (int reason : reasons_)
            EXPECT_EQ(reason, XmCR_DRAG);
    }
}

TEST_F(WheelTest, VerticalWheelsGrowUpwards)
{
    Widget wheel = makeWheel(XmVERTICAL, 50);
    Dimension width = 0, height = 0;
    XtVaGetValues(wheel, XtNwidth, &width, XtNheight, &height, nullptr);
    EXPECT_GT(height, width);
    // From y = 60 up to 40 is 20 pixels, so 50 becomes 60; down to 80 is 20 the other way from the
    // press, so 40. The jump in x has no effect.
    drag(wheel, 10, 60, {{10, 40}, {300, 80}});
    EXPECT_EQ(reported_, (std::vector<std::int32_t>{60, 40}));
}

TEST_F(WheelTest, MotionWithoutAPressDoesNothing)
{
    Widget wheel = makeWheel(XmHORIZONTAL, 20);
    XEvent motion{};
    motion.xmotion.type = MotionNotify;
    motion.xmotion.display = XtDisplay(wheel);
    motion.xmotion.window = XtWindow(wheel);
    // With the button state set, the Turn action does run; what stops it is that no Grab came
    // before.
    motion.xmotion.state = Button1Mask;
    motion.xmotion.x = 90;
    XtDispatchEvent(&motion);
    EXPECT_TRUE(reported_.empty());
    EXPECT_EQ(intResource(wheel, XmNvalue), 20);
}

TEST_F(WheelTest, SettingTheValueClampsAndCallsNoCallback)
{
    Widget wheel = makeWheel(XmHORIZONTAL, 0);
    XtVaSetValues(wheel, XmNvalue, 64, nullptr);
    EXPECT_EQ(intResource(wheel, XmNvalue), 64);
    EXPECT_EQ(warnings, 0);
    // Clamped to the default maximum, with one warning.
    XtVaSetValues(wheel, XmNvalue, 250, nullptr);
    EXPECT_EQ(intResource(wheel, XmNvalue), 100);
    EXPECT_EQ(warnings, 1);
    // An empty range is replaced by 0 to 100, not by the previous range.
    XtVaSetValues(wheel, XmNminimum, 10, XmNmaximum, 10, nullptr);
    EXPECT_EQ(intResource(wheel, XmNminimum), 0);
    EXPECT_EQ(intResource(wheel, XmNmaximum), 100);
    EXPECT_TRUE(reported_.empty());
}

// The window must be viewable for XGetImage, and the caller destroys the image.
XImage* snapshot(Widget wheel)
{
    Dimension width = 0, height = 0;
    XtVaGetValues(wheel, XtNwidth, &width, XtNheight, &height, nullptr);
    return XGetImage(XtDisplay(wheel), XtWindow(wheel), 0, 0, width, height, AllPlanes, ZPixmap);
}

// Walks the size of the first image, so the second must be at least as large.
bool samePixels(XImage* a, XImage* b)
{
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x)
            if (XGetPixel(a, x, y) != XGetPixel(b, x, y))
                return false;
    return true;
}

TEST_F(WheelTest, TurningRedrawsTheRidges)
{
    Widget wheel = makeWheel(XmHORIZONTAL, 0);
    XMapWindow(display, XtWindow(shell_));
    pump();
    XImage* atZero = snapshot(wheel);
    // 6 pixels make 3 units, or 18 degrees, which shifts the ridges by 3 degrees. A turn of 5
    // units would bring them back into the same phase and show no difference.
    drag(wheel, 40, 10, {{46, 10}});
    pump();
    XImage* turned = snapshot(wheel);
    // The redraw comes through an expose event, so the queue must be drained before the next
    // snapshot.
    XtVaSetValues(wheel, XmNvalue, 0, nullptr);
    pump();
    XImage* back = snapshot(wheel);
    ASSERT_EQ(reported_, (std::vector<std::int32_t>{3}));
    EXPECT_FALSE(samePixels(atZero, turned)) << "the wheel looks the same after a turn";
    EXPECT_TRUE(samePixels(atZero, back)) << "the same value draws differently";
    XDestroyImage(atZero);
    XDestroyImage(turned);
    XDestroyImage(back);
}

}  // namespace

// GoogleTest takes ownership of the environment and calls its SetUp inside RUN_ALL_TESTS.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);
    return RUN_ALL_TESTS();
}
