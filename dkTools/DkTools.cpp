/*
 * Fills the base window's panel area with one label and reacts to its three buttons; each handler
 * prints its line after the base class has printed its own, and Close then also ends the
 * application.
 */
#include "DkTools.h"

#include <Vk/VkApp.h>

#include <Xm/Label.h>
#include <Xm/Xm.h>

const char* DkTools::className()
{
    return "DkTools";
}

void DkTools::createPanel(Widget panelForm)
{
    // The list is shared with the base, whose own arguments are already used up by now.
    argCount_ = 0;
    XtSetArg(args_[argCount_], XtNx, 10); ++argCount_;
    XtSetArg(args_[argCount_], XtNy, 10); ++argCount_;
    XtSetArg(args_[argCount_], XtNwidth, 80); ++argCount_;
    XtSetArg(args_[argCount_], XtNheight, 41); ++argCount_;
    Widget label = XmCreateLabel(panelForm, const_cast<char*>("label2"), args_, argCount_);
    XtManageChild(label);
}

void DkTools::panelHook() {}

void DkTools::onClose(Widget, XtPointer)
{
    printLine("DkTools::action close\n");
    theApplication->quitYourself();
}

void DkTools::onReset(Widget, XtPointer)
{
    printLine("DkTools:action reset\n");
}

void DkTools::onHelp(Widget, XtPointer)
{
    printLine("DkTools::action help\n");
}
