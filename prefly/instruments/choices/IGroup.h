#pragma once
// Marks a schema as a group of options shared by several choices (a catalogue).
namespace prefly {

class IGroup {
 public:
  virtual ~IGroup() = default;
};

}  // namespace prefly
