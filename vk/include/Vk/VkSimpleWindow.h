#pragma once

#include <Vk/VkComponent.h>

#include <X11/Intrinsic.h>

// A top-level window: a shell of its own holding a main-window widget, whose work
// area is the view the caller adds. The window registers with theApplication,
// which must exist first. Closing it through the window manager hides it, and the
// application quits once no window is shown.
class VkSimpleWindow : public VkComponent {
public:
    VkSimpleWindow(const char* name, ArgList args = nullptr, Cardinal argCount = 0);
    ~VkSimpleWindow() override;

    const char* className() override;

    // The main-window widget, parent of the view.
    Widget mainWindowWidget() const { return mainWindowWidget_; }
    // Makes the widget, a child of mainWindowWidget(), the window's view.
    virtual void addView(Widget view);
    Widget viewWidget() const { return viewWidget_; }

    void setTitle(const char* title);
    void setIconName(const char* iconName);

    void show() override;
    void hide() override;
    bool visible() const { return visible_; }

    // Answers WM_DELETE_WINDOW: hides the window and tells the application.
    virtual void handleWmDeleteMessage();

private:
    static void onDeleteWindow(Widget widget, XtPointer clientData, XtPointer callData);

    Widget mainWindowWidget_ = nullptr;
    Widget viewWidget_ = nullptr;
    bool visible_ = false;
};
