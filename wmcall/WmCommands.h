#pragma once
// The command words of the _SGI_TELL_WM protocol and the texts wmcall prints.
// Pure data and text: nothing here talks to the X server.
#include <string>
#include <string_view>

namespace wmcall {

inline constexpr std::string_view kVersionText = "Velmo Desktop wmcall version 1.41\n";
inline constexpr std::string_view kUsageText =
    "Usage: wmcall [-t | --test] command \n"
    "options:\n"
    "   -t | --test      To determine whether the command can be sent to the window manager.\n"
    "   -v | --version   Print version information.\n"
    "   -h | --help      Print supported commands.\n";

// True for the 22 words a supporting window manager understands; the match is
// exact and case-sensitive.
bool isSupportedCommand(std::string_view word);

// "wmcall supported commands: " and one line per described command (the two
// undocumented words are left out).
std::string helpText();

}  // namespace wmcall
