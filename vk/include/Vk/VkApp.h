#pragma once

#include <Vk/VkComponent.h>

#include <X11/Intrinsic.h>

#include <vector>

class VkSimpleWindow;

// The one application object of a program: it opens the display through Xt (which
// takes the toolkit's standard options off the command line), owns the hidden
// application shell that every window hangs from, and runs the event loop until
// quitYourself() is called or the last shown window is closed by the user.
// Construct it once, before any window; it is reachable as theApplication.
class VkApp : public VkComponent {
public:
    // Fallback resources for the next VkApp; the list ends with a null entry and
    // must outlive the application object.
    static void setFallbacks(const char* const* fallbacks);

    VkApp(const char* appClassName, int* argc, char** argv,
          XrmOptionDescRec* options = nullptr, Cardinal optionCount = 0);
    ~VkApp() override;

    const char* className() override;

    // Dispatches events until quitYourself(); returns at once when a quit was asked
    // for before the call.
    virtual void run();
    // Ends run() after the event being dispatched.
    virtual void quitYourself();

    Display* display() const { return display_; }
    XtAppContext appContext() const { return context_; }
    const char* applicationClassName() const { return applicationClassName_.c_str(); }

    // Window bookkeeping, called by VkSimpleWindow only.
    void addWindow(VkSimpleWindow* window);
    void removeWindow(VkSimpleWindow* window);
    // A window was closed through the window manager: quits when none is left shown.
    void windowClosed(VkSimpleWindow* window);

private:
    static const char* const* fallbacks_;

    std::string applicationClassName_;
    XtAppContext context_ = nullptr;
    Display* display_ = nullptr;
    std::vector<VkSimpleWindow*> windows_;
    bool quitRequested_ = false;
};

// The program's application object, or null before it is made and after it is gone.
extern VkApp* theApplication;
