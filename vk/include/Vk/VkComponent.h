#pragma once

#include <X11/Intrinsic.h>

#include <string>

// Base of every framework object that stands for a widget tree. The component owns
// its base widget: destroying the component destroys the tree, and a tree destroyed
// by the toolkit first leaves the component with a null base widget.
class VkComponent {
public:
    explicit VkComponent(const char* name);
    virtual ~VkComponent();
    VkComponent(const VkComponent&) = delete;
    VkComponent& operator=(const VkComponent&) = delete;

    virtual const char* className();
    virtual void show();
    virtual void hide();

    const char* name() const { return name_.c_str(); }
    Widget baseWidget() const { return baseWidget_; }

protected:
    // Called by derived classes once baseWidget_ is set, so that a destruction by
    // the toolkit is noticed.
    void installDestroyHandler();

    std::string name_;
    Widget baseWidget_ = nullptr;

private:
    static void onWidgetDestroyed(Widget widget, XtPointer clientData, XtPointer callData);
};
