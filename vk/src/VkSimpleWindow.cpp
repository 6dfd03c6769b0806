/*
 * Builds a popup shell with a main window inside it and turns a window manager close into a hide
 * followed by a question to the application whether to quit. The window enrols with theApplication
 * when constructed and leaves it when destroyed, while the base class destroys the widgets. The
 * visible_ flag, set by show() and hide(), is what the application consults.
 */
#include <Vk/VkApp.h>
#include <Vk/VkSimpleWindow.h>

#include <Xm/MainW.h>
#include <Xm/Protocols.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>

VkSimpleWindow::VkSimpleWindow(const char* name, ArgList args, Cardinal argCount)
    : VkComponent(name)
{
    if (theApplication == nullptr)
        XtError("VkSimpleWindow: no application object");
    theApplication->addWindow(this);

    baseWidget_ = XtCreatePopupShell(name_.c_str(), topLevelShellWidgetClass,
                                     theApplication->baseWidget(), args, argCount);
    installDestroyHandler();
    // The window decides what a close means, not the shell.
    XtVaSetValues(baseWidget_, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    const Atom deleteWindow = XmInternAtom(XtDisplay(baseWidget_),
                                           const_cast<char*>("WM_DELETE_WINDOW"), False);
    // Also lists the atom in the shell's WM_PROTOCOLS, so that the window manager sends a message
    // instead of cutting the connection.
    XmAddWMProtocolCallback(baseWidget_, deleteWindow, onDeleteWindow, this);

    mainWindowWidget_ = XmCreateMainWindow(baseWidget_, const_cast<char*>("mainWindow"),
                                           nullptr, 0);
    XtManageChild(mainWindowWidget_);
}

// Runs before the base class destroys the shell. The application may already be gone, in which
// case there is no list to leave.
VkSimpleWindow::~VkSimpleWindow()
{
    if (theApplication != nullptr)
        theApplication->removeWindow(this);
}

const char* VkSimpleWindow::className()
{
    return "VkSimpleWindow";
}

void VkSimpleWindow::addView(Widget view)
{
    viewWidget_ = view;
    XtVaSetValues(mainWindowWidget_, XmNworkWindow, view, nullptr);
    if (!XtIsManaged(view))
        XtManageChild(view);
}

void VkSimpleWindow::setTitle(const char* title)
{
    if (baseWidget_ != nullptr)
        XtVaSetValues(baseWidget_, XmNtitle, title, nullptr);
}

void VkSimpleWindow::setIconName(const char* iconName)
{
    if (baseWidget_ != nullptr)
        XtVaSetValues(baseWidget_, XmNiconName, iconName, nullptr);
}

void VkSimpleWindow::show()
{
    if (baseWidget_ == nullptr)
        return;
    XtPopup(baseWidget_, XtGrabNone);
    visible_ = true;
}

void VkSimpleWindow::hide()
{
    if (baseWidget_ == nullptr)
        return;
    XtPopdown(baseWidget_);
    visible_ = false;
}

void VkSimpleWindow::handleWmDeleteMessage()
{
    // Hiding comes first: windowClosed() counts visible windows, and this one would otherwise keep
    // the application running.
    hide();
    if (theApplication != nullptr)
        theApplication->windowClosed(this);
}

// The client data is the pointer given at construction; the virtual call lets a derived class
// decide what a close does.
void VkSimpleWindow::onDeleteWindow(Widget, XtPointer clientData, XtPointer)
{
    static_cast<VkSimpleWindow*>(clientData)->handleWmDeleteMessage();
}
