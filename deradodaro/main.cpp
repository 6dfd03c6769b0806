// deradodaro: a thumb wheel coupled to a scale, reporting every X error it meets.
#include "ThumbWheelPanel.h"

#include <X11/Shell.h>
#include <X11/StringDefs.h>

#include <cstdio>

namespace {

const char* const applicationClass = "DeradOdaro";

}  // namespace

int main(int argc, char** argv)
{
    // Synchronous displays, so that each error names the request that caused it.
    _Xdebug = 1;
    XSetErrorHandler(xErrorHandler);

    XtAppContext context = nullptr;
    Arg args[1];
    XtSetArg(args[0], XtNallowShellResize, True);
    Widget shell = XtOpenApplication(&context, applicationClass, nullptr, 0, &argc, argv,
                                     nullptr, applicationShellWidgetClass, args, 1);
    if (shell == nullptr) {
        std::fputs("AppInitialize failed\n", stderr);
        return 1;
    }
    ThumbWheelPanel::build(shell);
    XtAppMainLoop(context);
    return 0;
}
