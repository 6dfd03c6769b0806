/*
 * Ties the lifetime of a widget tree to a C++ object in both directions: the destructor destroys
 * the tree, and a destroy callback clears the pointer when the toolkit gets there first.
 */
#include <Vk/VkComponent.h>

#include <X11/StringDefs.h>

VkComponent::VkComponent(const char* name) : name_(name != nullptr ? name : "") {}

VkComponent::~VkComponent()
{
    if (baseWidget_ == nullptr)
        return;
    // During event dispatch the toolkit postpones the real destruction, so a callback left in
    // place would write into an object already freed.
    XtRemoveCallback(baseWidget_, XtNdestroyCallback, onWidgetDestroyed, this);
    XtDestroyWidget(baseWidget_);
}

const char* VkComponent::className()
{
    return "VkComponent";
}

void VkComponent::show()
{
    if (baseWidget_ != nullptr)
        XtManageChild(baseWidget_);
}

void VkComponent::hide()
{
    if (baseWidget_ != nullptr)
        XtUnmanageChild(baseWidget_);
}

void VkComponent::installDestroyHandler()
{
    if (baseWidget_ != nullptr)
        XtAddCallback(baseWidget_, XtNdestroyCallback, onWidgetDestroyed, this);
}

void VkComponent::onWidgetDestroyed(Widget, XtPointer clientData, XtPointer)
{
    static_cast<VkComponent*>(clientData)->baseWidget_ = nullptr;
}
