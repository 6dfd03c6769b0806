#pragma once

#include <optional>
#include <string>
#include <vector>

// Everything the command line sets, with the notifier's defaults.
struct NotifierSettings {
    std::string message;                 // each -t adds "\n" and its text
    std::string header = "Notifier";
    std::string fontName = "-*-screen-medium-r-normal--15-*-*-*-*-*-iso8859-1";
    std::optional<std::string> iconKind;
    std::optional<std::string> filePath;
    std::string continueName = "Continue";
    std::string dismissName = "Dismiss";
    bool showDismiss = false;
    bool centreWindow = false;
    bool centreText = false;
    bool useSlider = false;
    bool frame = true;
};

// The outcome of reading the arguments: either settings to run with, or a
// status to exit with at once after printing errorText on standard error.
struct CommandLineOutcome {
    std::optional<int> exitStatus;
    std::string errorText;
    NotifierSettings settings;
};

extern const char *const usageText;

// args excludes the program's name. Nothing is read past the list.
CommandLineOutcome parseCommandLine(const std::vector<std::string> &args);
