// The framework layer against a real X server (run under the harness's Xvfb).
// gtest comes before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <Vk/VkApp.h>
#include <Vk/VkPixmap.h>
#include <Vk/VkSimpleWindow.h>

#include "QuitTimer.h"

#include <Xm/Label.h>
#include <Xm/MainW.h>
#include <Xm/Xm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <memory>
#include <string>

namespace {

// The toolkit falls back on these lines when it finds no application defaults file for the class;
// the null ends the list.
const char* const testFallbacks[] = {"*fallbackProbe: from-fallback", nullptr};

// Owns the one application object shared by all tests. A second one would end in XtError, so it is
// made once before the first test and destroyed after the last.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static char program[] = "vktest";
        static char xrm[] = "-xrm";
        static char xrmValue[] = "*optionProbe: from-option";
        static char leftover[] = "leftover";
        // Static storage, because the tests read the array through argv_ long after SetUp() has
        // returned, and the toolkit rearranges it in place.
        static char* argv[] = {program, xrm, xrmValue, leftover, nullptr};
        // Counts the words without the closing null. The toolkit removes -xrm and its value, which
        // leaves 2.
        argc_ = 4;
        // Has to precede the construction below, which is where the fallbacks are read.
        VkApp::setFallbacks(testFallbacks);
        app_ = std::make_unique<VkApp>("VkTest", &argc_, argv);
        argv_ = argv;
    }
    void TearDown() override { app_.reset(); }

    static inline int argc_ = 0;
    static inline char** argv_ = nullptr;

private:
    std::unique_ptr<VkApp> app_;
};

// Looks a resource up by its full name and class in the display's database and answers an empty
// string when there is none. The value still belongs to the database, so its text is copied.
std::string resourceText(const char* name, const char* className)
{
    char* type = nullptr;
    XrmValue value{};
    XrmDatabase database = XrmGetDatabase(theApplication->display());
    if (!XrmGetResource(database, name, className, &type, &value))
        return "";
    return std::string(static_cast<const char*>(value.addr));
}

// Lets the server and the toolkit settle: waits for a round trip, then dispatches
// whatever arrived.
void drainEvents()
{
    // False keeps the events that arrive during the round trip in the queue, for the loop below to
    // dispatch.
    XSync(theApplication->display(), False);
    while (XtAppPending(theApplication->appContext()) != 0)
        XtAppProcessEvent(theApplication->appContext(), XtIMAll);
}

// Imitates a window manager's close request: a WM_PROTOCOLS client message with the
// WM_DELETE_WINDOW atom in its first slot and a time in the second. The shell must be realized,
// since the message needs its window.
void sendDeleteWindow(Widget shell)
{
    Display* display = XtDisplay(shell);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = XtWindow(shell);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers to the client that created the window, which is
    // this process, so the message comes back through its own event loop.
    XSendEvent(display, XtWindow(shell), False, NoEventMask, &event);
    XFlush(display);
}


TEST(VkApp, OpensTheDisplayAndTakesTheStandardOptions)
{
    ASSERT_NE(theApplication, nullptr);
    EXPECT_STREQ(theApplication->className(), "VkApp");
    EXPECT_STREQ(theApplication->applicationClassName(), "VkTest");
    EXPECT_STREQ(theApplication->name(), "vktest");
    EXPECT_EQ(resourceText("vktest.fallbackProbe", "VkTest.FallbackProbe"), "from-fallback");
    EXPECT_EQ(resourceText("vktest.optionProbe", "VkTest.OptionProbe"), "from-option");
    // The toolkit takes its own options off the command line and leaves the rest.
    ASSERT_EQ(AppEnvironment::argc_, 2);
    EXPECT_STREQ(AppEnvironment::argv_[1], "leftover");
}

TEST(VkApp, QuitAskedBeforeRunEndsTheLoopAtOnce)
{
    {
        // Only a safety net: if run() ignored the earlier request, the timer would end it after
        // three seconds and fired() would tell. The inner block removes the timer before the
        // second run, which it could otherwise cut short.
        QuitTimer safety(3000);
        theApplication->quitYourself();
        theApplication->run();
        EXPECT_FALSE(safety.fired());
    }
    // The request is used up: the next run waits for a new one.
    QuitTimer timer(50);
    theApplication->run();
    EXPECT_TRUE(timer.fired());
}

TEST(VkSimpleWindow, HasAShellWithAMainWindowAndAView)
{
    VkSimpleWindow window("probeWindow");
    EXPECT_STREQ(window.className(), "VkSimpleWindow");
    EXPECT_STREQ(window.name(), "probeWindow");
    ASSERT_NE(window.baseWidget(), nullptr);
    EXPECT_TRUE(XtIsShell(window.baseWidget()));
    EXPECT_STREQ(XtName(window.baseWidget()), "probeWindow");
    ASSERT_NE(window.mainWindowWidget(), nullptr);
    EXPECT_TRUE(XmIsMainWindow(window.mainWindowWidget()));
    EXPECT_EQ(XtParent(window.mainWindowWidget()), window.baseWidget());

    Widget view = XmCreateLabel(window.mainWindowWidget(), const_cast<char*>("view"), nullptr, 0);
    window.addView(view);
    EXPECT_EQ(window.viewWidget(), view);
    EXPECT_TRUE(XtIsManaged(view));
    Widget workWindow = nullptr;
    // Asks the main window itself, since viewWidget() only repeats what addView() stored.
    XtVaGetValues(window.mainWindowWidget(), XmNworkWindow, &workWindow, nullptr);
    EXPECT_EQ(workWindow, view);
}

TEST(VkSimpleWindow, TitleAndIconNameReachTheWindowManagerProperties)
{
    VkSimpleWindow window("titled");
    window.addView(XmCreateLabel(window.mainWindowWidget(), const_cast<char*>("v"), nullptr, 0));
    window.setTitle("A Title & More");
    window.setIconName("Icon");
    // Showing realizes the shell. Before that there is no X window whose properties could be read.
    window.show();
    drainEvents();
    ASSERT_TRUE(window.visible());
    Display* display = theApplication->display();
    char* title = nullptr;
    ASSERT_NE(XFetchName(display, XtWindow(window.baseWidget()), &title), 0);
    EXPECT_STREQ(title, "A Title & More");
    // Xlib allocates the strings it returns here, so each is given back with XFree().
    XFree(title);
    char* iconName = nullptr;
    ASSERT_NE(XGetIconName(display, XtWindow(window.baseWidget()), &iconName), 0);
    EXPECT_STREQ(iconName, "Icon");
    XFree(iconName);
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(display, XtWindow(window.baseWidget()), &hint), 0);
    // The instance part is the shell's own name, while the class part comes from the application
    // shell at the top of the tree.
    EXPECT_STREQ(hint.res_name, "titled");
    EXPECT_STREQ(hint.res_class, "VkTest");
    XFree(hint.res_name);
    XFree(hint.res_class);
    window.hide();
    EXPECT_FALSE(window.visible());
}

TEST(VkSimpleWindow, ClosingTheLastShownWindowQuitsTheApplication)
{
    VkSimpleWindow window("lastWindow");
    window.addView(XmCreateLabel(window.mainWindowWidget(), const_cast<char*>("v"), nullptr, 0));
    window.show();
    drainEvents();
    // The message waits in the queue until run() dispatches it: the window hides, no shown window
    // is left and the quit flag ends the loop. The five second timer fires only if that chain
    // breaks.
    sendDeleteWindow(window.baseWidget());
    QuitTimer safety(5000);
    theApplication->run();
    EXPECT_FALSE(safety.fired()) << "the close did not end the loop";
    EXPECT_FALSE(window.visible());
}

TEST(VkSimpleWindow, ClosingOneOfTwoShownWindowsKeepsRunning)
{
    VkSimpleWindow first("first");
    VkSimpleWindow second("second");
    for (VkSimpleWindow* window : {&first, &second}) {
        window->addView(XmCreateLabel(window->mainWindowWidget(), const_cast<char*>("v"), nullptr, 0));
        window->show();
    }
    drainEvents();
    sendDeleteWindow(first.baseWidget());
    // The first window hides but the second still counts as visible, so no quit is requested and
    // the timer has to end the loop. Its 400 ms leave time for the close message to be handled.
    QuitTimer timer(400);
    theApplication->run();
    EXPECT_TRUE(timer.fired()) << "the application quit with a window still shown";
    EXPECT_FALSE(first.visible());
    EXPECT_TRUE(second.visible());
}

TEST(VkComponent, ForgetsABaseWidgetTheToolkitDestroyed)
{
    auto window = std::make_unique<VkSimpleWindow>("doomed");
    // Outside event dispatch the toolkit completes the destruction before returning, so the
    // destroy callback has already cleared the pointer when the next line checks it.
    XtDestroyWidget(window->baseWidget());
    EXPECT_EQ(window->baseWidget(), nullptr);
    window->show();  // must not touch the destroyed widget
    EXPECT_FALSE(window->visible());
    // The destructor finds a null base widget and must not destroy the tree a second time.
    window.reset();
}

// The header reads 3 wide, 2 high, 2 colours, 1 character per pixel. Red falls on (0,0), (2,0) and
// (1,1); the blanks are transparent.
const char* const twoColourPicture[] = {
    "3 2 2 1",
    "  c None",
    "r c #FF0000",
    "r r",
    " r ",
};

// Fetches a one by one image at the wanted place, so the pixel sits at (0,0) of that image
// whatever x and y are.
unsigned long pixelAt(Display* display, Pixmap pixmap, int x, int y)
{
    XImage* image = XGetImage(display, pixmap, x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

TEST(VkCreateXPMPixmap, MakesAPixmapWithNoneAsTheBackground)
{
    VkSimpleWindow window("pixmapHost");
    Widget label = XmCreateLabel(window.mainWindowWidget(), const_cast<char*>("l"), nullptr, 0);
    Display* display = theApplication->display();
    Pixel background = 0;
    XtVaGetValues(label, XtNbackground, &background, nullptr);

    const Pixmap pixmap = VkCreateXPMPixmap(label, twoColourPicture);
    ASSERT_NE(pixmap, XmUNSPECIFIED_PIXMAP);
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    ASSERT_TRUE(XGetGeometry(display, pixmap, &root, &x, &y, &width, &height, &border, &depth));
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    // Both places hold a blank in the picture, one in each row, and so must show the label's
    // background.
    EXPECT_EQ(pixelAt(display, pixmap, 1, 0), background);
    EXPECT_EQ(pixelAt(display, pixmap, 0, 1), background);
    EXPECT_NE(pixelAt(display, pixmap, 0, 0), background);
    EXPECT_EQ(pixelAt(display, pixmap, 0, 0), pixelAt(display, pixmap, 1, 1));
    XFreePixmap(display, pixmap);
}

TEST(VkCreateXPMPixmap, ColourOverridesWinOverTheData)
{
    VkSimpleWindow window("overrideHost");
    Widget label = XmCreateLabel(window.mainWindowWidget(), const_cast<char*>("l"), nullptr, 0);
    Display* display = theApplication->display();
    // With a null name the entry matches by colour value, so every "#FF0000" in the data gets
    // pixel 7 without a colour being allocated.
    XpmColorSymbol red{nullptr, const_cast<char*>("#FF0000"), 7};
    const Pixmap pixmap = VkCreateXPMPixmap(label, twoColourPicture, &red, 1);
    ASSERT_NE(pixmap, XmUNSPECIFIED_PIXMAP);
    EXPECT_EQ(pixelAt(display, pixmap, 0, 0), 7u);
    XFreePixmap(display, pixmap);
}

// A global counter, because a toolkit warning handler receives the message and no client data.
int warnings = 0;
void countWarning(String) { ++warnings; }

TEST(VkCreateXPMPixmap, RefusesDataThatIsNotXpm)
{
    VkSimpleWindow window("badHost");
    Widget label = XmCreateLabel(window.mainWindowWidget(), const_cast<char*>("l"), nullptr, 0);
    const char* const notXpm[] = {"this is not", "an image", nullptr};
    // Replaces the default handler, which would print the message, so that the warning can be
    // counted.
    XtAppSetWarningHandler(theApplication->appContext(), countWarning);
    warnings = 0;
    EXPECT_EQ(VkCreateXPMPixmap(label, notXpm), XmUNSPECIFIED_PIXMAP);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(VkCreateXPMPixmap(label, nullptr), XmUNSPECIFIED_PIXMAP);
    // A null handler restores the toolkit's default for whatever runs afterwards.
    XtAppSetWarningHandler(theApplication->appContext(), nullptr);
}

}  // namespace

// gtest owns the environment from here on and deletes it, which is why it is created with new and
// not freed.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);
    return RUN_ALL_TESTS();
}
