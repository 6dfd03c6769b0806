/*
 * Opens an X Toolkit application shell and fills it with a thumb wheel and a Motif scale, where
 * dragging the wheel moves the scale. The shell from openShell is handed to build, which keeps the
 * widgets in the namespace's pointers, connects the callback and realizes the window. Displays are
 * made synchronous before the shell is created, so X errors surface at the call that caused them.
 */
#include "ThumbWheelPanel.h"

#include "RequestNames.h"

#include <Sgm/DeradOdaro.h>

#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/StringDefs.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ThumbWheelPanel {

namespace {

const char* const applicationClass = "DeradOdaro";

}  // namespace

// These four stay null until build sets them.
Widget shell = nullptr;
Widget rowColumn = nullptr;
Widget wheel = nullptr;
Widget scale = nullptr;

Widget openShell(XtAppContext* context, int* argc, char** argv)
{
    // The toolkit's own start-up taken apart, so that the display is synchronous
    // from its opening on, the shell's creation included.
    Arg resizable[1];
    XtSetArg(resizable[0], XtNallowShellResize, True);
    // The command line as given, for the session's record of it (WM_COMMAND).
    const int givenCount = *argc;
    // Opening the display removes the options it recognises from argv, so the pointers are copied
    // first; the strings themselves are shared.
    std::vector<char*> given(argv, argv + givenCount);
    given.push_back(nullptr);
    XtToolkitInitialize();
    *context = XtCreateApplicationContext();
    Display* display =
        XtOpenDisplay(*context, nullptr, nullptr, applicationClass, nullptr, 0, argc, argv);
    if (display == nullptr) {
        // Only the whole start-up names the display it tried: it says so in the
        // toolkit's words and exits (or opens the display after all).
        XtDestroyApplicationContext(*context);
        *argc = givenCount;
        // Puts back the full command line, without the added null, so the second attempt parses
        // the same options, such as -display.
        std::copy(given.begin(), given.end() - 1, argv);
        Widget opened = XtOpenApplication(context, applicationClass, nullptr, 0, argc, argv, nullptr,
                                          applicationShellWidgetClass, resizable, 1);
        if (opened != nullptr)
            synchronizeDisplays(*context);
        return opened;
    }
    synchronizeDisplays(*context);
    Arg args[3];
    Cardinal count = 0;
    XtSetArg(args[count], XtNscreen, DefaultScreenOfDisplay(display)); ++count;
    XtSetArg(args[count], XtNargc, givenCount); ++count;
    XtSetArg(args[count], XtNargv, given.data()); ++count;
    // The merged list is newly allocated and holds 1 + 3 = 4 entries, hence count + 1 below and
    // the XtFree after the shell is created.
    ArgList merged = XtMergeArgLists(resizable, 1, args, count);
    Widget opened = XtAppCreateShell(nullptr, applicationClass, applicationShellWidgetClass, display,
                                     merged, count + 1);
    XtFree(reinterpret_cast<char*>(merged));
    return opened;
}

void synchronizeDisplays(XtAppContext context)
{
    Display** displays = nullptr;
    Cardinal count = 0;
    XtGetDisplays(context, &displays, &count);
    for (Cardinal i = 0; i < count; ++i)
        XSynchronize(displays[i], True);
    // Only the array belongs to the caller; the displays in it stay open.
    XtFree(reinterpret_cast<char*>(displays));
}

void build(Widget applicationShell)
{
    shell = applicationShell;
    // Created unmanaged and managed only after both children are in place, so the layout is worked
    // out with them present.
    rowColumn = XmCreateRowColumn(shell, const_cast<char*>("Form"), nullptr, 0);

    Arg args[9];
    Cardinal count = 0;
    XtSetArg(args[count], XmNorientation, XmHORIZONTAL); ++count;
    XtSetArg(args[count], XmNvalue, 0); ++count;
    wheel = SgCreateDeradOdaro(rowColumn, "deradodaro", args, count);
    XtManageChild(wheel);

    // The array is reused from the start for the scale, whose eight entries fit in its nine.
    count = 0;
    XtSetArg(args[count], XmNminimum, 0); ++count;
    XtSetArg(args[count], XmNmaximum, 100); ++count;
    XtSetArg(args[count], XmNshowValue, True); ++count;
    XtSetArg(args[count], XmNorientation, XmHORIZONTAL); ++count;
    XtSetArg(args[count], XmNeditable, True); ++count;
    XtSetArg(args[count], XmNprocessingDirection, XmMAX_ON_RIGHT); ++count;
    XtSetArg(args[count], XmNvalue, 0); ++count;
    // Arrows at both ends, for single steps of the scale on its own.
    XtSetArg(args[count], XmNshowArrows, XmEACH_SIDE); ++count;
    scale = XmCreateScale(rowColumn, const_cast<char*>("scale"), args, count);
    XtManageChild(scale);

    // The scale travels as client data, so the callback needs none of the namespace's pointers.
    XtAddCallback(wheel, XmNdragCallback, wheelDragCallback, scale);
    XtManageChild(rowColumn);
    XtRealizeWidget(shell);
}

}  // namespace ThumbWheelPanel

void wheelDragCallback(Widget, XtPointer clientData, XtPointer callData)
{
    if (callData == nullptr)
        return;
    const auto* data = static_cast<const SgDeradOdaroCallbackStruct*>(callData);
    XtVaSetValues(static_cast<Widget>(clientData), XmNvalue, static_cast<int>(data->value), nullptr);
}

// Returning lets the program carry on after an X error, where Xlib's default handler would exit.
int xErrorHandler(Display* display, XErrorEvent* error)
{
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    const char* name = requestName(error->request_code);
    // Request 1 with minor code 0 prints as "op-code 1.0 X_CreateWindow". Extension requests have
    // a null name, which must not reach %s, so they end with an empty text.
    std::fprintf(stderr, "X Error: %s\n  resource id %08lX serial number %lu op-code %u.%u %s\n",
                 text, error->resourceid, error->serial,
                 static_cast<unsigned int>(error->request_code),
                 static_cast<unsigned int>(error->minor_code), name != nullptr ? name : "");
    return 0;
}
