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

// Builds the panel in the shell and realizes it.
void build(Widget applicationShell);

}  // namespace ThumbWheelPanel

// Sets the scale given as client data to the value carried by the wheel's data.
void wheelDragCallback(Widget widget, XtPointer clientData, XtPointer callData);

// Prints the error as a readable line on standard error and lets the program go on.
int xErrorHandler(Display* display, XErrorEvent* error);
