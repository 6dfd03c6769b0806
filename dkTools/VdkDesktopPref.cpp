/*
 * Builds the common preference window and routes its button and pointer events to virtual methods.
 * A toolkit callback enters through a static function, which recovers the object from its client
 * data and calls the action method; that prints a line and hands over to the derived class's
 * handler. Construction just names and sizes the window, so the widgets exist once
 * buildInterface() has run, and the title and status setters rely on that. The builders share one
 * argument list, so each list must be used before the next one is started.
 */
#include "VdkDesktopPref.h"

#include "PanelPicture.h"

#include <Vk/VkPixmap.h>

#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <string>

namespace {

// A font name pattern: any foundry, the screen family in medium upright weight, 13 pixels high, in
// Latin-1; the starred fields match anything.
const char* const statusFont = "-*-screen-medium-r-normal--13-*-*-*-*-*-iso8859-1";

}  // namespace

VdkDesktopPref::VdkDesktopPref(const char* name, Dimension width, Dimension height)
    : VkSimpleWindow(name)
{
    XtVaSetValues(mainWindowWidget(), XtNwidth, width, XtNheight, height, nullptr);
}

void VdkDesktopPref::printLine(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

const char* VdkDesktopPref::className()
{
    return "VdkDesktopPref";
}

void VdkDesktopPref::setPanelTitle(const char* title)
{
    XmString text = XmStringCreateLocalized(const_cast<char*>(title != nullptr ? title : " "));
    XtVaSetValues(titleLabel_, XmNlabelString, text, nullptr);
    // The label keeps its own copy of the compound string, so this one is freed here.
    XmStringFree(text);
}

// Prints its own line before the derived class's, so one press gives two lines in that order. A
// class that overrides this method instead of onClose() replaces both steps.
void VdkDesktopPref::closeAction(Widget widget, XtPointer callData)
{
    printLine("VdkDesktopPref::action close\n");
    onClose(widget, callData);
}

void VdkDesktopPref::resetAction(Widget widget, XtPointer callData)
{
    printLine("VdkDesktopPref:action reset\n");
    onReset(widget, callData);
}

void VdkDesktopPref::helpAction(Widget widget, XtPointer callData)
{
    printLine("VdkDesktopPref::action help\n");
    onHelp(widget, callData);
}

void VdkDesktopPref::enterWidget(Widget widget)
{
    // Trailing blanks in a widget's name are kept: "Close " gives "Enter to Close  Widget." with
    // two blanks.
    const std::string text = std::string("Enter to ") + XtName(widget) + " Widget.";
    setStatus(text.c_str());
}

void VdkDesktopPref::leaveWidget(Widget)
{
    setStatus(" ");
}

void VdkDesktopPref::setStatus(const char* text)
{
    XmString string = XmStringCreateLocalized(const_cast<char*>(text));
    XtVaSetValues(statusBar_, XmNlabelString, string, nullptr);
    XmStringFree(string);
}

void VdkDesktopPref::buildInterface()
{
    // The form doubles as the mark that the interface is built, so a second call changes nothing.
    if (desktopForm_ != nullptr)
        return;

    // The rows are created from top to bottom, since each one below the title names the row above
    // as its attachment and that widget must exist first.
    argCount_ = 0;
    XtSetArg(args_[argCount_], XmNresizePolicy, XmRESIZE_GROW); ++argCount_;
    desktopForm_ = XmCreateForm(mainWindowWidget(), const_cast<char*>("Desktop"), args_, argCount_);
    XtManageChild(desktopForm_);

    argCount_ = 0;
    XtSetArg(args_[argCount_], XmNorientation, XmHORIZONTAL); ++argCount_;
    XtSetArg(args_[argCount_], XmNentryAlignment, XmALIGNMENT_BEGINNING); ++argCount_;
    XtSetArg(args_[argCount_], XmNmarginHeight, 5); ++argCount_;
    XtSetArg(args_[argCount_], XmNmarginWidth, 5); ++argCount_;
    XtSetArg(args_[argCount_], XmNtopAttachment, XmATTACH_FORM); ++argCount_;
    XtSetArg(args_[argCount_], XmNrightAttachment, XmATTACH_NONE); ++argCount_;
    XtSetArg(args_[argCount_], XmNleftAttachment, XmATTACH_FORM); ++argCount_;
    XtSetArg(args_[argCount_], XmNbottomAttachment, XmATTACH_NONE); ++argCount_;
    titleRow_ = XmCreateRowColumn(desktopForm_, const_cast<char*>("rowColumn"), args_, argCount_);

    titlePicture_ = XmCreateLabel(titleRow_, const_cast<char*>("panelPict"), nullptr, 0);
    XtManageChild(titlePicture_);
    const Pixmap picture = VkCreateXPMPixmap(titlePicture_, panelPicture);
    XtVaSetValues(titlePicture_, XmNlabelType, XmPIXMAP, XmNlabelPixmap, picture, nullptr);

    argCount_ = 0;
    XtSetArg(args_[argCount_], XmNmarginLeft, 8); ++argCount_;
    titleLabel_ = XmCreateLabel(titleRow_, const_cast<char*>("panelLabel"), args_, argCount_);
    XtManageChild(titleLabel_);
    XtManageChild(titleRow_);

    argCount_ = 0;
    XtSetArg(args_[argCount_], XmNtopAttachment, XmATTACH_WIDGET); ++argCount_;
    XtSetArg(args_[argCount_], XmNtopWidget, titleRow_); ++argCount_;
    XtSetArg(args_[argCount_], XmNrightAttachment, XmATTACH_FORM); ++argCount_;
    XtSetArg(args_[argCount_], XmNleftAttachment, XmATTACH_FORM); ++argCount_;
    XtSetArg(args_[argCount_], XmNbottomAttachment, XmATTACH_NONE); ++argCount_;
    panelForm_ = XmCreateForm(desktopForm_, const_cast<char*>("panel"), args_, argCount_);
    // The panel form has already consumed the argument list, so the derived class may refill it
    // here; the next block starts again from zero.
    createPanel(panelForm_);
    XtManageChild(panelForm_);

    argCount_ = 0;
    XtSetArg(args_[argCount_], XmNorientation, XmHORIZONTAL); ++argCount_;
    XtSetArg(args_[argCount_], XmNentryAlignment, XmALIGNMENT_END); ++argCount_;
    // Column packing gives each button a cell as large as the biggest one needs, so the three come
    // out equal in width.
    XtSetArg(args_[argCount_], XmNpacking, XmPACK_COLUMN); ++argCount_;
    XtSetArg(args_[argCount_], XmNmarginHeight, 0); ++argCount_;
    XtSetArg(args_[argCount_], XmNmarginWidth, 8); ++argCount_;
    XtSetArg(args_[argCount_], XmNspacing, 6); ++argCount_;
    XtSetArg(args_[argCount_], XmNtopAttachment, XmATTACH_WIDGET); ++argCount_;
    XtSetArg(args_[argCount_], XmNtopWidget, panelForm_); ++argCount_;
    XtSetArg(args_[argCount_], XmNrightAttachment, XmATTACH_FORM); ++argCount_;
    XtSetArg(args_[argCount_], XmNleftAttachment, XmATTACH_NONE); ++argCount_;
    XtSetArg(args_[argCount_], XmNbottomAttachment, XmATTACH_NONE); ++argCount_;
    // This is the longest list of the builders, with 11 of the 16 slots of args_ in use.
    buttonRow_ = XmCreateRowColumn(desktopForm_, const_cast<char*>("rowColumn1"), args_, argCount_);

    closeButton_ = createButton("Close ", onCloseActivate);
    resetButton_ = createButton("Reset ...", onResetActivate);
    helpButton_ = createButton("Help  ", onHelpActivate);
    XtManageChild(buttonRow_);

    // Started only after the buttons are made, because createButton() writes into the same list.
    argCount_ = 0;
    XtSetArg(args_[argCount_], XmNtopAttachment, XmATTACH_WIDGET); ++argCount_;
    XtSetArg(args_[argCount_], XmNtopWidget, buttonRow_); ++argCount_;
    XtSetArg(args_[argCount_], XmNrightAttachment, XmATTACH_NONE); ++argCount_;
    XtSetArg(args_[argCount_], XmNleftAttachment, XmATTACH_FORM); ++argCount_;
    XtSetArg(args_[argCount_], XmNbottomAttachment, XmATTACH_NONE); ++argCount_;
    // A font the server lacks leaves the toolkit's default in place.
    XmFontList fontList = nullptr;
    // The font goes in as the last argument, so without it the list simply stays one shorter, with
    // 5 entries instead of 6.
    if (XFontStruct* font = XLoadQueryFont(XtDisplay(buttonRow_), statusFont)) {
        fontList = XmFontListCreate(font, const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
        XtSetArg(args_[argCount_], XmNfontList, fontList); ++argCount_;
    }
    statusBar_ = XmCreateLabel(desktopForm_, const_cast<char*>("status_bar"), args_, argCount_);
    XtManageChild(statusBar_);
    // The label keeps its own copy of the list.
    if (fontList != nullptr)
        XmFontListFree(fontList);

    addView(desktopForm_);
}

// Creates one button in the button row, which must exist already. Its name serves as its label
// too, as no label text is set. The object's address goes out as client data with each
// registration, so the object has to outlive the button's last event.
Widget VdkDesktopPref::createButton(const char* name, XtCallbackProc activate)
{
    argCount_ = 0;
    XtSetArg(args_[argCount_], XmNmarginHeight, 5); ++argCount_;
    XtSetArg(args_[argCount_], XmNmarginWidth, 10); ++argCount_;
    XtSetArg(args_[argCount_], XmNhighlightThickness, 0); ++argCount_;
    Widget button = XmCreatePushButton(buttonRow_, const_cast<char*>(name), args_, argCount_);
    XtManageChild(button);
    XtAddCallback(button, XmNactivateCallback, activate, this);
    XtAddEventHandler(button, EnterWindowMask, False, onEnterWindow, this);
    XtAddEventHandler(button, LeaveWindowMask, False, onLeaveWindow, this);
    return button;
}

// Toolkit callbacks are plain functions without an object, so this one and those below take the
// panel from the client data that createButton() registered. The call is virtual, so an override
// in a derived class is reached.
void VdkDesktopPref::onCloseActivate(Widget widget, XtPointer clientData, XtPointer callData)
{
    static_cast<VdkDesktopPref*>(clientData)->closeAction(widget, callData);
}

void VdkDesktopPref::onResetActivate(Widget widget, XtPointer clientData, XtPointer callData)
{
    static_cast<VdkDesktopPref*>(clientData)->resetAction(widget, callData);
}

void VdkDesktopPref::onHelpActivate(Widget widget, XtPointer clientData, XtPointer callData)
{
    static_cast<VdkDesktopPref*>(clientData)->helpAction(widget, callData);
}

void VdkDesktopPref::onEnterWindow(Widget widget, XtPointer clientData, XEvent*, Boolean*)
{
    static_cast<VdkDesktopPref*>(clientData)->enterWidget(widget);
}

void VdkDesktopPref::onLeaveWindow(Widget widget, XtPointer clientData, XEvent*, Boolean*)
{
    static_cast<VdkDesktopPref*>(clientData)->leaveWidget(widget);
}
