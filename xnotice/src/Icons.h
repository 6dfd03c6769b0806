#pragma once

#include <string_view>
#include <vector>

// The built-in XPM picture of an icon kind ("info", "question", "confirm",
// "warning", "progress", "error", "critical"), ready for the XPM library;
// empty for any other kind. The strings are static.
std::vector<const char *> iconData(std::string_view kind);
