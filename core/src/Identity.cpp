/*
 * Pairs a UUID with a name and makes up a numbered name when the given one is empty.
 */
#include "tavix/Identity.h"

namespace Tavi {

std::atomic<uint32_t> Identity::count{0};

Identity::Identity(const UUID& uuid, const char* name) : uuid(uuid), name(name) {
  if (this->name.empty()) initName();
}

Identity::Identity(const std::string& name) : name(name) {
  if (this->name.empty()) initName();
}

Identity::Identity(const UUID& uuid, const std::string& name) : uuid(uuid), name(name) {
  if (this->name.empty()) initName();
}

// The counter is shared by all instances and advances only for empty names, so the first gets
// "Unnamed-1" and the next "Unnamed-2".
void Identity::initName() { name = "Unnamed-" + std::to_string(count.fetch_add(1) + 1); }

std::string Identity::toString() {
  return "{ Identity { name: \"" + name + "\" , uuid: \"" + uuid.toString() + "\" } }";
}

const std::string& Identity::getName() const { return name; }

const UUID& Identity::getUUID() const { return uuid; }

}  // namespace Tavi
