#include "cli/commands/CreateSuccessFormat.h"

namespace prefly {

// Filled by concatenation, so a "%" in a name stays as it is.
std::string createSuccessRecord(std::string_view name, std::string_view hashDir) {
#ifdef PREFLY_SECOND_WORDING
  return "Successfully added Instrument '" + std::string(name) + "' hashdir=" + std::string(hashDir) + ".";
#else
  return "Successfully added Instrument '" + std::string(name) + "' w/ Hashed Directory=" + std::string(hashDir) + ".";
#endif
}

}  // namespace prefly
