/*
 * Builds a thumb wheel above a Motif scale and couples them one way: a drag of the wheel calls
 * back with its value, which is written to the scale, while nothing here carries the scale's own
 * changes back to the wheel. The callback finds the scale through its client data. A separate X
 * error handler prints the failing request with its name from the opcode table.
 */
#include "ThumbWheelPanel.h"

#include "RequestNames.h"

#include <Sgm/DeradOdaro.h>

#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Xm.h>

#include <cstdio>

namespace ThumbWheelPanel {

Widget shell = nullptr;
Widget rowColumn = nullptr;
Widget wheel = nullptr;
Widget scale = nullptr;

void build(Widget applicationShell)
{
    shell = applicationShell;
    rowColumn = XmCreateRowColumn(shell, const_cast<char*>("Form"), nullptr, 0);

    Arg args[9];
    Cardinal count = 0;
    XtSetArg(args[count], XmNorientation, XmHORIZONTAL); ++count;
    XtSetArg(args[count], XmNvalue, 0); ++count;
    // No range is passed for the wheel, so its widget's own defaults hold; they must match the
    // scale's 0 to 100 below, because the callback copies values unscaled.
    wheel = SgCreateDeradOdaro(rowColumn, "deradodaro", args, count);
    XtManageChild(wheel);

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

    // The scale must exist by now, as its widget is stored as the callback's client data.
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

int xErrorHandler(Display* display, XErrorEvent* error)
{
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    const char* name = requestName(error->request_code);
    // Eight-digit padding turns resource 0xabc into 00000ABC. An extension request has no name,
    // and a null must not reach %s.
    std::fprintf(stderr, "X Error: %s\n  resource id %08lX serial number %lu op-code %u.%u %s\n",
                 text, error->resourceid, error->serial,
                 static_cast<unsigned int>(error->request_code),
                 static_cast<unsigned int>(error->minor_code), name != nullptr ? name : "");
    // Xlib ignores the value; returning at all is what keeps the program alive, since Xlib's
    // default handler exits.
    return 0;
}
