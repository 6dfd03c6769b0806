#pragma once

#include <Vk/VkSimpleWindow.h>

#include <X11/Intrinsic.h>

#include <memory>
#include <utility>

// Base of the desktop's preference panels: a window with a title row (picture and
// text), a panel area the derived class fills, a Close / Reset / Help button row
// and a status bar naming the button under the pointer. The widgets belong to the
// window's shell and go with it.
//
// Make panels with create<Panel>(...): the interface is built after the whole
// object exists, so createPanel() of the most-derived class is the one in force.
class VdkDesktopPref : public VkSimpleWindow {
public:
    template <class Panel, class... Args>
    static std::unique_ptr<Panel> create(Args&&... args)
    {
        auto panel = std::make_unique<Panel>(std::forward<Args>(args)...);
        panel->buildInterface();
        return panel;
    }

    VdkDesktopPref(const char* name, Dimension width, Dimension height);

    const char* className() override;

    // Shows the text in the title row; a null text shows one blank.
    void setPanelTitle(const char* title);

    virtual void closeAction(Widget widget, XtPointer callData);
    virtual void resetAction(Widget widget, XtPointer callData);
    virtual void helpAction(Widget widget, XtPointer callData);
    virtual void createPanel(Widget panelForm) = 0;
    virtual void panelHook() = 0;
    virtual void onClose(Widget widget, XtPointer callData) = 0;
    virtual void onReset(Widget widget, XtPointer callData) = 0;
    virtual void onHelp(Widget widget, XtPointer callData) = 0;
    virtual void enterWidget(Widget widget);
    virtual void leaveWidget(Widget widget);

protected:
    // Builds the widgets once; create() calls it.
    void buildInterface();
    // Writes the text to standard output at once, so a reader of the pipe sees
    // each press as it happens.
    static void printLine(const char* text);

    Widget desktopForm_ = nullptr;
    Widget titleRow_ = nullptr;
    Widget titlePicture_ = nullptr;
    Widget titleLabel_ = nullptr;
    Widget panelForm_ = nullptr;
    Widget buttonRow_ = nullptr;
    Widget closeButton_ = nullptr;
    Widget resetButton_ = nullptr;
    Widget helpButton_ = nullptr;
    Widget statusBar_ = nullptr;
    // Filled by the builders before each widget creation.
    Arg args_[16] = {};
    Cardinal argCount_ = 0;

private:
    void setStatus(const char* text);
    Widget createButton(const char* name, XtCallbackProc activate);

    static void onCloseActivate(Widget widget, XtPointer clientData, XtPointer callData);
    static void onResetActivate(Widget widget, XtPointer clientData, XtPointer callData);
    static void onHelpActivate(Widget widget, XtPointer clientData, XtPointer callData);
    static void onEnterWindow(Widget widget, XtPointer clientData, XEvent* event, Boolean* keepGoing);
    static void onLeaveWindow(Widget widget, XtPointer clientData, XEvent* event, Boolean* keepGoing);
};
