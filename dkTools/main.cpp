// dkTools: the desktop's panel of default viewer and editor utilities.
#include "DkTools.h"

#include <Vk/VkApp.h>

namespace {

// Border, title bar, window menu and minimise button.
const char* const fallbackResources[] = {"*mwmDecorations:  58", nullptr};

const char* const applicationClass = "dkTols";
const char* const windowName = "dkTools";
const char* const panelTitle = "Default Viewer & Editor Utilities";
const char* const iconName = "Utilities";
const Dimension panelWidth = 365;
const Dimension panelHeight = 430;

}  // namespace

int main(int argc, char** argv)
{
    VkApp::setFallbacks(fallbackResources);
    VkApp app(applicationClass, &argc, argv);
    auto panel = VdkDesktopPref::create<DkTools>(windowName, panelWidth, panelHeight);
    panel->setPanelTitle(panelTitle);
    panel->setTitle(panelTitle);
    panel->setIconName(iconName);
    panel->show();
    app.run();
    return 0;
}
