#pragma once
// A UUID with a display name. An empty name is replaced by "Unnamed-<n>",
// numbered across the process.

#include <atomic>
#include <cstdint>
#include <string>

#include "tavix/UUID.h"

namespace Tavi {

class Identity {
 public:
  static std::atomic<uint32_t> count;

  // name must not be null.
  Identity(const UUID& uuid, const char* name);
  explicit Identity(const std::string& name);
  Identity(const UUID& uuid, const std::string& name);

  void initName();
  // { Identity { name: "disk" , uuid: "a1b2...3c2d" } }
  std::string toString();

  const std::string& getName() const;
  const UUID& getUUID() const;

 private:
  UUID uuid;
  std::string name;
};

}  // namespace Tavi
