#pragma once

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

// The thumb-wheel panel: a wheel above a scale in a row-column, the wheel's drags
// moving the scale. Its widgets live in process-wide variables, as the callbacks
// reach them; one panel per process.
namespace ThumbWheelPanel {

extern Widget shell;       // the application shell
extern Widget rowColumn;   // "Form"
extern Widget wheel;       // "deradodaro"
extern Widget scale;       // "scale"

// Opens the display and the application shell of class "DeradOdaro", taking the
// toolkit's options from the command line, with every display of the context
// synchronous; null when the toolkit gives no shell.
Widget openShell(XtAppContext* context, int* argc, char** argv);

// The toolkit sets a display's synchronous mode from its own resources when it
// opens it, undoing the library's debug switch: call after it opened any display.
void synchronizeDisplays(XtAppContext context);

// Builds the panel in the shell and realizes it.
void build(Widget applicationShell);

}  // namespace ThumbWheelPanel

// Sets the scale given as client data to the value carried by the wheel's data.
void wheelDragCallback(Widget widget, XtPointer clientData, XtPointer callData);

// Prints the error as a readable line on standard error and lets the program go on.
int xErrorHandler(Display* display, XErrorEvent* error);
