/*
 * Builds the per-user paths, passing a missing home on as an empty string.
 */
#include "Constants.h"

#include "utils/FileSystemHelper.h"

namespace prefly {

std::string Constants::getUserHome() {
  const auto home = FileSystemHelper::getHome();
  if (!home) return {};
  return *home + "/" + std::string(userFolder);
}

const std::string& Constants::preferencesFolder() {
  // Computed on the first call and kept, so a later change of home has no effect.
  static const std::string folder = [] {
    const std::string userHome = getUserHome();
    return userHome.empty() ? userHome : userHome + "/Preferences";
  }();
  return folder;
}

const std::vector<std::string>& Constants::emptyNames() {
  static const std::vector<std::string> none;
  return none;
}

}  // namespace prefly
