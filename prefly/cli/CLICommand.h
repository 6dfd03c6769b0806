#pragma once
// The command words of prefly. Words match exactly and case-sensitively; INIT,
// CREATE and UPDATE have no one-letter form.
#include <string_view>

namespace prefly {

enum class CLICommand { INIT, CREATE, UPDATE, LIST, HASH, SET, GET, RESET, UNKNOWN };

// The command a word names, UNKNOWN for any other word.
CLICommand getCommand(std::string_view word);

// The constant's name ("SET", "UNKNOWN").
std::string_view toString(CLICommand command);

}  // namespace prefly
