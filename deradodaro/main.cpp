// deradodaro: a thumb wheel coupled to a scale, reporting every X error it meets.
#include "ThumbWheelPanel.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // Synchronous displays, so that each error names the request that caused it;
    // the toolkit's own set-up needs the switch again once it opened the display.
    _Xdebug = 1;
    XSetErrorHandler(xErrorHandler);

    XtAppContext context = nullptr;
    Widget shell = ThumbWheelPanel::openShell(&context, &argc, argv);
    if (shell == nullptr) {
        std::fputs("AppInitialize failed\n", stderr);
        return 1;
    }
    ThumbWheelPanel::build(shell);
    XtAppMainLoop(context);
    return 0;
}
