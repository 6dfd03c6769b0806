/*
 * Wraps toolkit start-up, the event loop and the quit decision in one process-wide object, reached
 * through theApplication. The constructor opens the display and a hidden base shell, and windows
 * then enrol themselves. run() dispatches events until the quit flag is set, which windowClosed()
 * does when no enrolled window is visible.
 */
#include <Vk/VkApp.h>
#include <Vk/VkSimpleWindow.h>

#include <X11/Shell.h>
#include <X11/StringDefs.h>

#include <algorithm>
#include <vector>

VkApp* theApplication = nullptr;

const char* const* VkApp::fallbacks_ = nullptr;

// Must be called before the constructor, which reads the pointer; the array itself is not copied
// here.
void VkApp::setFallbacks(const char* const* fallbacks)
{
    fallbacks_ = fallbacks;
}

VkApp::VkApp(const char* appClassName, int* argc, char** argv,
             XrmOptionDescRec* options, Cardinal optionCount)
    : VkComponent(argc != nullptr && *argc > 0 ? argv[0] : "vkapp"),
      applicationClassName_(appClassName)
{
    if (theApplication != nullptr)
        XtError("VkApp: a second application object was created");
    theApplication = this;

    // Xt only reads the fallback texts; its interface just predates const.
    auto* fallbacks = const_cast<String*>(fallbacks_);
    // The hidden base shell is never mapped; windows are popup shells of it.
    Arg args[] = {{const_cast<char*>(XtNmappedWhenManaged), False}};
    baseWidget_ = XtOpenApplication(&context_, applicationClassName_.c_str(), options,
                                    optionCount, argc, argv, fallbacks,
                                    applicationShellWidgetClass, args, XtNumber(args));
    display_ = XtDisplay(baseWidget_);
    // The toolkit may settle on another name than argv[0], for instance from a -name option, so
    // the final one is read back.
    name_ = XtName(baseWidget_);
    installDestroyHandler();
}

VkApp::~VkApp()
{
    if (theApplication == this)
        theApplication = nullptr;
    // Done here because the base destructor runs only after the context is gone; the null pointer
    // then makes it return early.
    if (baseWidget_ != nullptr) {
        XtDestroyWidget(baseWidget_);
        baseWidget_ = nullptr;
    }
    // The context holds the display; it goes last, with every widget gone.
    XtDestroyApplicationContext(context_);
}

const char* VkApp::className()
{
    return "VkApp";
}

void VkApp::run()
{
    while (!quitRequested_)
        XtAppProcessEvent(context_, XtIMAll);
    quitRequested_ = false;
    XFlush(display_);
}

void VkApp::quitYourself()
{
    quitRequested_ = true;
}

void VkApp::addWindow(VkSimpleWindow* window)
{
    windows_.push_back(window);
}

void VkApp::removeWindow(VkSimpleWindow* window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

// The caller must have hidden the window first, or it would still count as shown here.
void VkApp::windowClosed(VkSimpleWindow*)
{
    const bool anyShown = std::any_of(windows_.begin(), windows_.end(),
                                      [](VkSimpleWindow* window) { return window->visible(); });
    if (!anyShown)
        quitYourself();
}
