/*
 * Keeps the command words in one constant table that serves both the check of a word and the help
 * text, so the two cannot drift apart. An empty description hides a word from the help while it
 * stays accepted.
 */
#include "WmCommands.h"

#include <array>
#include <cstdio>

namespace wmcall {
namespace {

struct CommandWord {
  std::string_view word;
  std::string_view description;  // empty: accepted but not in the help text
};

// The size must match the number of entries: a spare slot would hold an empty word, and
// isSupportedCommand("") would then answer true.
constexpr std::array<CommandWord, 22> kCommandWords{{
    {"auto_place", "toggle window auto placement"},
    {"auto_save", "toggle auto save mode"},
    {"beep", "really need an explanation!!"},
    {"circle_down", "circle down once the active window"},
    {"circle_up", "circle up one the active window"},
    {"compositor_on", "activate server-side XCompositor"},
    {"compositor_off", "deactivate server-side XCompositor"},
    {"debug", "toggle debug on or off"},
    {"end_session", "terminate the Desktop session"},
    {"fast_restart", "restart the window manager without user confirmation"},
    {"interactive", "toggle interactive placement"},
    {"minimize_all", "minimize all windows"},
    {"opaque", "activate opaque window move mode"},
    {"outline", "activate outline window move mode"},
    {"pack_icons", "pack all icons on the desktop"},
    {"quit", "quit the session without saving"},
    {"refresh", "force a XRefresh"},
    {"restart", "restart the window manager"},
    {"save_configuration", "save current configuration"},
    {"status", "dump to console the current Window Manager's settings"},
    {"explicit_save", ""},
    {"restore_all", ""},
}};

}  // namespace

bool isSupportedCommand(std::string_view word) {
  for (const CommandWord& command : kCommandWords) {
    if (command.word == word) return true;
  }
  return false;
}

std::string helpText() {
  std::string text = "wmcall supported commands: \n";
  for (const CommandWord& command : kCommandWords) {
    if (command.description.empty()) continue;
    char line[160];
    // The precisions pass the lengths, as a string_view promises no closing zero. Words are padded
    // to 19, so "beep" gets 15 blanks and the dash lands in column 26. The longest line takes 82
    // characters of the 160; one too long would lose its newline.
    std::snprintf(line, sizeof line, "       %-19.*s- %.*s\n",
                  static_cast<int>(command.word.size()), command.word.data(),
                  static_cast<int>(command.description.size()), command.description.data());
    text += line;
  }
  return text;
}

}  // namespace wmcall
