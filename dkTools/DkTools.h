#pragma once

#include "VdkDesktopPref.h"

// The panel of default viewer and editor utilities: a placeholder label for now,
// and Close ends the application. Make it with VdkDesktopPref::create<DkTools>.
class DkTools : public VdkDesktopPref {
public:
    using VdkDesktopPref::VdkDesktopPref;

    const char* className() override;

    void createPanel(Widget panelForm) override;
    void panelHook() override;
    void onClose(Widget widget, XtPointer callData) override;
    void onReset(Widget widget, XtPointer callData) override;
    void onHelp(Widget widget, XtPointer callData) override;
};
