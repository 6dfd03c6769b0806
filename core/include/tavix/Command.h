#pragma once
// A named command run on one subject, with its run status:
// 0 idle, 2 running, 1 succeeded, 4 failed (or a code of the command's own).

#include <cstdint>
#include <string>

namespace Tavi {

template <typename Subject>
class Command {
 public:
  explicit Command(const char* name) : name(name) {}
  explicit Command(const std::string& name) : name(name) {}

  virtual void execute(Subject* subject) = 0;
  virtual ~Command() = default;

  int32_t getStatus() const { return status; }
  const std::string& getName() const { return name; }

 protected:
  int32_t status = 0;
  std::string name;
};

}  // namespace Tavi
