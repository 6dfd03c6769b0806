#pragma once
// The wording of CREATE's success record, the one text in which prefly and
// prefly2 differ. The library holds prefly's; prefly2 links its own build of
// CreateSuccessFormat.cpp (with PREFLY_SECOND_WORDING), which takes the place of
// the library's. Filled with the instrument's name and its hash folder.
#include <string>
#include <string_view>

namespace prefly {

std::string createSuccessRecord(std::string_view name, std::string_view hashDir);

}  // namespace prefly
