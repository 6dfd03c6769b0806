#pragma once
// Root class for client classes; nothing in the libraries derives from it.

#include <string>

namespace Tavi {

class Core {
 public:
  virtual ~Core();
  virtual std::string className();  // "Core"
};

}  // namespace Tavi
