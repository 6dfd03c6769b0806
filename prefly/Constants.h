#pragma once
// The per-user paths of prefly, fixed once per run at first use.
#include <string>
#include <string_view>
#include <vector>

namespace prefly {

class Constants {
 public:
  Constants() = delete;

  // The per-user settings folder, relative to the home folder.
  static constexpr std::string_view userFolder = ".velmodesk/prefly";

  // home + "/" + userFolder, the home being the user database's folder or else
  // HOME. Empty when there is no home folder at all, so that nothing is ever
  // written relative to the file-system root.
  static std::string getUserHome();

  // getUserHome() + "/Preferences", the folder below which the user preference
  // files lie; empty when there is no home folder.
  static const std::string& preferencesFolder();

  // The one shared empty list of names.
  static const std::vector<std::string>& emptyNames();
};

}  // namespace prefly
