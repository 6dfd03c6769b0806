// The utilities panel in process, against the harness's X server.
// gtest comes before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include "DkTools.h"
#include "PanelPicture.h"
#include "QuitTimer.h"

#include <Vk/VkApp.h>

#include <Xm/Xm.h>
#include <X11/xpm.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps one VkApp for the whole test run; the helpers and tests reach it through ViewKit's global
// theApplication. It is destroyed in TearDown(), after the last test has released its panel.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static char program[] = "dkTools";
        static char* argv[] = {program, nullptr};
        int argc = 1;
        app_ = std::make_unique<VkApp>("dkTols", &argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<VkApp> app_;
};

// Returns the label's text as plain characters. Motif hands out a copy of the compound string and
// XmStringUnparse allocates the text, so both are freed here; a null text becomes an empty result.
std::string labelText(Widget label)
{
    XmString string = nullptr;
    XtVaGetValues(label, XmNlabelString, &string, nullptr);
    char* text = static_cast<char*>(XmStringUnparse(string, nullptr, XmCHARSET_TEXT,
                                                    XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    std::string result = text != nullptr ? text : "";
    XtFree(text);
    XmStringFree(string);
    return result;
}

// Waits for a round trip, then dispatches whatever arrived.
void drainEvents()
{
    XSync(theApplication->display(), False);
    while (XtAppPending(theApplication->appContext()) != 0)
        XtAppProcessEvent(theApplication->appContext(), XtIMAll);
}

// Dispatches events until the condition holds or two seconds pass.
bool pumpUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is checked before the clock, so one that already holds succeeds at once, and
    // one that stays false ends the wait after the two seconds.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        drainEvents();
    }
    return true;
}


// Runs the button's activate callbacks directly, without pointer events. They have finished when
// this returns, so a test may read their output or effects straight away.
void press(Widget button)
{
    XmPushButtonCallbackStruct callData{};
    callData.reason = XmCR_ACTIVATE;
    XtCallCallbacks(button, XmNactivateCallback, &callData);
}

// A global because the toolkit's warning handler gets the message and no client data. The fixture
// resets it before building its panel.
int toolkitWarnings = 0;
void countWarning(String) { ++toolkitWarnings; }

// Opens its members to the tests and records what the framework calls.
template <class Base>
class Exposed : public Base {
public:
    using Base::Base;
    using Base::buttonRow_;
    using Base::closeButton_;
    using Base::desktopForm_;
    using Base::helpButton_;
    using Base::panelForm_;
    using Base::resetButton_;
    using Base::statusBar_;
    using Base::titleLabel_;
    using Base::titlePicture_;
    using Base::titleRow_;
};

class ExposedDkTools : public Exposed<DkTools> {
public:
    using Exposed<DkTools>::Exposed;
};

// A panel of its own that overrides Help and builds its own panel content.
class RecordingPanel : public Exposed<DkTools> {
public:
    using Exposed<DkTools>::Exposed;
    // Records the form instead of adding content, so the placeholder label of DkTools is not made.
    void createPanel(Widget panelForm) override { createdIn = panelForm; }
    void helpAction(Widget widget, XtPointer) override { helpPressedOn = widget; }
    Widget createdIn = nullptr;
    Widget helpPressedOn = nullptr;
};

// Gives each test a fresh, shown panel. The warning handler goes in before the panel is built, so
// warnings raised while building are counted, and it stays until the panel is gone.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        XtAppSetWarningHandler(theApplication->appContext(), countWarning);
        toolkitWarnings = 0;
        panel_ = VdkDesktopPref::create<ExposedDkTools>("dkTools", 365, 430);
        panel_->setPanelTitle("Default Viewer & Editor Utilities");
        panel_->show();
        drainEvents();
    }
    void TearDown() override
    {
        panel_.reset();
        // A null handler puts the toolkit's default back.
        XtAppSetWarningHandler(theApplication->appContext(), nullptr);
    }

    std::unique_ptr<ExposedDkTools> panel_;
};

TEST_F(PanelTest, StartsWithItsOwnTextsAndNoToolkitWarning)
{
    EXPECT_EQ(toolkitWarnings, 0) << "building the panel warned (a missing font, say)";
    // No text is set for the status bar while building, so it shows its widget name until the
    // pointer first enters a button.
    EXPECT_EQ(labelText(panel_->statusBar_), "status_bar");
    EXPECT_EQ(labelText(panel_->titleLabel_), "Default Viewer & Editor Utilities");
    Widget placeholder = XtNameToWidget(panel_->panelForm_, "label2");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(labelText(placeholder), "label2");
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(placeholder, XtNx, &x, XtNy, &y, XtNwidth, &width, XtNheight, &height, nullptr);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 41);
    unsigned char labelType = 0;
    XtVaGetValues(panel_->titlePicture_, XmNlabelType, &labelType, nullptr);
    EXPECT_EQ(labelType, XmPIXMAP);
}


TEST(PanelPicture, IsA52By52PictureInTheTenPanelColours)
{
    XpmImage image{};
    // The parse needs no display. The cast is there because the XPM library's parameter is a
    // pointer to plain char strings.
    ASSERT_EQ(XpmCreateXpmImageFromData(const_cast<char**>(panelPicture), &image, nullptr), XpmSuccess);
    EXPECT_EQ(image.width, 52u);
    EXPECT_EQ(image.height, 52u);
    EXPECT_EQ(image.cpp, 1u);
    std::vector<std::string> colours;
    for (unsigned int i = 0; i < image.ncolors; ++i)
        colours.emplace_back(image.colorTable[i].c_color);
    // Sorting makes the order of the colour table irrelevant; '#' sorts before letters, so "None"
    // comes last.
    std::sort(colours.begin(), colours.end());
    const std::vector<std::string> expected = {"#000000", "#202020", "#209F9F", "#5F5F9F", "#9F5F5F",
                                               "#9F9F9F", "#DF2020", "#DFDF20", "#DFDFDF", "None"};
    EXPECT_EQ(colours, expected);
    // The library allocated the tables inside the image, while the struct itself is on the stack.
    XpmFreeXpmImage(&image);
}

TEST_F(PanelTest, TitleRowShowsThePicture)
{
    Pixmap picture = 0;
    XtVaGetValues(panel_->titlePicture_, XmNlabelPixmap, &picture, nullptr);
    // Motif's marker for no pixmap is not a picture the server could measure, so it is ruled out
    // before the size is asked for.
    ASSERT_NE(picture, XmUNSPECIFIED_PIXMAP);
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    // Asks the server for the pixmap's real size, which shows that the picture exists there and
    // was not just assigned.
    ASSERT_TRUE(XGetGeometry(theApplication->display(), picture, &root, &x, &y, &width, &height,
                             &border, &depth));
    EXPECT_EQ(width, 52u);
    EXPECT_EQ(height, 52u);
}

TEST_F(PanelTest, NamesItsClassAndItsWidgets)
{
    EXPECT_STREQ(panel_->className(), "DkTools");
    // The qualified call skips the virtual dispatch and reaches the base version.
    EXPECT_STREQ(panel_->VdkDesktopPref::className(), "VdkDesktopPref");
    EXPECT_STREQ(XtName(panel_->viewWidget()), "Desktop");
    EXPECT_STREQ(XtName(panel_->buttonRow_), "rowColumn1");
    EXPECT_STREQ(XtName(panel_->closeButton_), "Close ");
    EXPECT_STREQ(XtName(panel_->resetButton_), "Reset ...");
    EXPECT_STREQ(XtName(panel_->helpButton_), "Help  ");
    // The toolkit shows each button's name as its label, trailing blanks and all.
    EXPECT_EQ(labelText(panel_->closeButton_), "Close ");
    EXPECT_EQ(labelText(panel_->helpButton_), "Help  ");
}

// The two widths a checked resource can have; reading one with the wrong type would leave bytes
// unset or write past the variable.
enum class Kind { Byte, Size };

// Reads a resource held as an unsigned char (Byte) or a Dimension (Size).
long resourceValue(Widget widget, const char* resource, Kind kind)
{
    if (kind == Kind::Byte) {
        // Starts at a value no case expects, so a read that fills in nothing shows up as a
        // failure.
        unsigned char value = 0xff;
        XtVaGetValues(widget, resource, &value, nullptr);
        return value;
    }
    Dimension value = 0xffff;
    XtVaGetValues(widget, resource, &value, nullptr);
    return value;
}

// A resource of one widget of the panel and the value it was built with.
struct LayoutCase {
    // A pointer to member, so the table can be written without naming an object and is applied to
    // the test's panel later.
    Widget ExposedDkTools::*widget;
    const char* resource;
    Kind kind;
    long expected;
};

TEST_F(PanelTest, LaysOutItsRowsAndButtonsAsBuilt)
{
    using P = ExposedDkTools;
    const Kind Byte = Kind::Byte;
    const Kind Size = Kind::Size;
    const std::vector<LayoutCase> cases = {
        {&P::desktopForm_, XmNresizePolicy, Byte, XmRESIZE_GROW},
        {&P::titleRow_, XmNorientation, Byte, XmHORIZONTAL},
        {&P::titleRow_, XmNentryAlignment, Byte, XmALIGNMENT_BEGINNING},
        {&P::titleRow_, XmNmarginHeight, Size, 5},
        {&P::titleRow_, XmNmarginWidth, Size, 5},
        {&P::titleRow_, XmNtopAttachment, Byte, XmATTACH_FORM},
        {&P::titleRow_, XmNrightAttachment, Byte, XmATTACH_NONE},
        {&P::titleRow_, XmNleftAttachment, Byte, XmATTACH_FORM},
        {&P::titleRow_, XmNbottomAttachment, Byte, XmATTACH_NONE},
        {&P::titleLabel_, XmNmarginLeft, Size, 8},
        {&P::panelForm_, XmNtopAttachment, Byte, XmATTACH_WIDGET},
        {&P::panelForm_, XmNrightAttachment, Byte, XmATTACH_FORM},
        {&P::panelForm_, XmNleftAttachment, Byte, XmATTACH_FORM},
        {&P::panelForm_, XmNbottomAttachment, Byte, XmATTACH_NONE},
        {&P::buttonRow_, XmNorientation, Byte, XmHORIZONTAL},
        {&P::buttonRow_, XmNentryAlignment, Byte, XmALIGNMENT_END},
        {&P::buttonRow_, XmNpacking, Byte, XmPACK_COLUMN},
        {&P::buttonRow_, XmNmarginHeight, Size, 0},
        {&P::buttonRow_, XmNmarginWidth, Size, 8},
        {&P::buttonRow_, XmNspacing, Size, 6},
        {&P::buttonRow_, XmNtopAttachment, Byte, XmATTACH_WIDGET},
        {&P::buttonRow_, XmNrightAttachment, Byte, XmATTACH_FORM},
        {&P::buttonRow_, XmNleftAttachment, Byte, XmATTACH_NONE},
        {&P::buttonRow_, XmNbottomAttachment, Byte, XmATTACH_NONE},
        {&P::statusBar_, XmNtopAttachment, Byte, XmATTACH_WIDGET},
        {&P::statusBar_, XmNrightAttachment, Byte, XmATTACH_NONE},
        {&P::statusBar_, XmNleftAttachment, Byte, XmATTACH_FORM},
        {&P::statusBar_, XmNbottomAttachment, Byte, XmATTACH_NONE},
    };
    for (const LayoutCase& c : cases) {
        Widget widget = (*panel_).*c.widget;
        EXPECT_EQ(resourceValue(widget, c.resource, c.kind), c.expected)
            << XtName(widget) << " " << c.resource;
    }
    // The three buttons come from createButton(), so they must agree in margins, highlight and
    // parent.
    for (Widget ExposedDkTools::*button :
         {&P::closeButton_, &P::resetButton_, &P::helpButton_}) {
        Widget widget = (*panel_).*button;
        EXPECT_EQ(resourceValue(widget, XmNmarginHeight, Size), 5) << XtName(widget);
        EXPECT_EQ(resourceValue(widget, XmNmarginWidth, Size), 10) << XtName(widget);
        EXPECT_EQ(resourceValue(widget, XmNhighlightThickness, Size), 0) << XtName(widget);
        EXPECT_EQ(XtParent(widget), panel_->buttonRow_) << XtName(widget);
    }
    // Each row hangs below the one before it.
    const std::vector<std::pair<Widget, Widget>> below = {
        {panel_->panelForm_, panel_->titleRow_},
        {panel_->buttonRow_, panel_->panelForm_},
        {panel_->statusBar_, panel_->buttonRow_},
    };
    for (auto [widget, above] : below) {
        Widget topWidget = nullptr;
        XtVaGetValues(widget, XmNtopWidget, &topWidget, nullptr);
        EXPECT_EQ(topWidget, above) << XtName(widget);
    }
    // Read after show(), so this also checks that the layout left the constructor's size in force.
    Dimension width = 0, height = 0;
    XtVaGetValues(panel_->mainWindowWidget(), XtNwidth, &width, XtNheight, &height, nullptr);
    EXPECT_EQ(width, 365);
    EXPECT_EQ(height, 430);
}

TEST_F(PanelTest, NullTitleShowsOneBlank)
{
    panel_->setPanelTitle(nullptr);
    EXPECT_EQ(labelText(panel_->titleLabel_), " ");
    panel_->setPanelTitle("Other");
    EXPECT_EQ(labelText(panel_->titleLabel_), "Other");
}

TEST_F(PanelTest, HelpAndResetPrintTheirLinesAndKeepRunning)
{
    struct Case {
        Widget ExposedDkTools::*button;
        const char* output;
    };
    // Each press runs the base action first and then the derived handler, so the lines come in
    // that order.
    const std::vector<Case> cases = {
        {&ExposedDkTools::helpButton_, "VdkDesktopPref::action help\nDkTools::action help\n"},
        {&ExposedDkTools::resetButton_, "VdkDesktopPref:action reset\nDkTools:action reset\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        press((*panel_).*c.button);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
        // Only the timer may end the loop: the press asked for no quit.
        QuitTimer timer(50);
        theApplication->run();
        // Had the press asked to quit, run() could have returned before the timer and fired()
        // would be false.
        EXPECT_TRUE(timer.fired()) << c.output;
    }
}

TEST_F(PanelTest, CloseEndsTheApplicationLoop)
{
    // Timer callbacks are plain functions, so the state they need travels as client data: the
    // panel to press on and a flag that tells which timer ended the loop.
    struct Timers {
        ExposedDkTools* panel;
        bool safetyFired = false;
        static void pressClose(XtPointer data, XtIntervalId*)
        {
            press(static_cast<Timers*>(data)->panel->closeButton_);
        }
        static void giveUp(XtPointer data, XtIntervalId*)
        {
            static_cast<Timers*>(data)->safetyFired = true;
            theApplication->quitYourself();
        }
    } timers{panel_.get()};
    // Close is pressed from inside the running loop, about 10 ms in, because the point is that the
    // loop ends. The second timer stops a hang after 5 seconds.
    XtAppAddTimeOut(theApplication->appContext(), 10, Timers::pressClose, &timers);
    const XtIntervalId safety = XtAppAddTimeOut(theApplication->appContext(), 5000,
                                                Timers::giveUp, &timers);
    testing::internal::CaptureStdout();
    theApplication->run();
    const std::string output = testing::internal::GetCapturedStdout();
    // Checked before the safety timer is removed: once it has fired, its id is no longer valid.
    ASSERT_FALSE(timers.safetyFired) << "Close did not end the loop";
    // The pending timer points at a local struct, so it must be gone before the test returns; it
    // would also quit a later test's loop.
    XtRemoveTimeOut(safety);
    EXPECT_EQ(output, "VdkDesktopPref::action close\nDkTools::action close\n");
}

TEST_F(PanelTest, StatusBarFollowsThePointerOverTheButtons)
{
    struct Case {
        Widget ExposedDkTools::*button;
        const char* status;
    };
    // One blank comes from the message and the rest from the names, so "Help  " gives three blanks
    // before Widget.
    const std::vector<Case> cases = {
        {&ExposedDkTools::closeButton_, "Enter to Close  Widget."},
        {&ExposedDkTools::resetButton_, "Enter to Reset ... Widget."},
        {&ExposedDkTools::helpButton_, "Enter to Help   Widget."},
    };
    Display* display = theApplication->display();
    for (const Case& c : cases) {
        Widget button = (*panel_).*c.button;
        // Moves the real pointer to 5,5 inside the button, so the server itself sends the crossing
        // events. A source window of 0 puts no condition on where the pointer was.
        XWarpPointer(display, 0, XtWindow(button), 0, 0, 0, 0, 5, 5);
        EXPECT_TRUE(pumpUntil([&] { return labelText(panel_->statusBar_) == c.status; }))
            << "status bar reads [" << labelText(panel_->statusBar_) << "]";
        // Off the button, onto the empty part of the panel.
        XWarpPointer(display, 0, XtWindow(panel_->baseWidget()), 0, 0, 0, 0, 300, 400);
        EXPECT_TRUE(pumpUntil([&] { return labelText(panel_->statusBar_) == " "; }))
            << "status bar reads [" << labelText(panel_->statusBar_) << "]";
    }
}

TEST(DerivedPanel, ItsOwnOverridesAreTheOnesInForce)
{
    auto panel = VdkDesktopPref::create<RecordingPanel>("recording", 200, 200);
    // Built after construction, so the most-derived createPanel ran.
    EXPECT_EQ(panel->createdIn, panel->panelForm_);
    // label2 is what DkTools::createPanel() adds; its absence shows that the override replaced
    // that method and did not add to it.
    EXPECT_EQ(XtNameToWidget(panel->panelForm_, "label2"), nullptr);

    testing::internal::CaptureStdout();
    press(panel->helpButton_);
    // Empty because helpAction() is overridden as a whole, along with the print in the base and
    // the call to onHelp().
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(panel->helpPressedOn, panel->helpButton_);
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);
    // The environment creates the application before the first test; gtest owns and later deletes
    // that object.
    return RUN_ALL_TESTS();
}
