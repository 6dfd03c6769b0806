#pragma once
// File-system change kinds, one change record and the event that carries it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tavix/Event.h"

namespace Tavi {

// One bit each; Unknown clears a mask being built.
enum FSNotifyType : int32_t {
  Unknown = 0,
  Access = 1,
  Creation = 2,
  Modification = 4,
  Deletion = 8,
  WriteClose = 16,
  MoveOut = 32,
  MoveIn = 64,
  Move = 128,
};

// "Creation", "MoveOut", ...; empty for a value outside the enumeration.
const char* notifyTypeToString(FSNotifyType type);

// What a monitor watches; copied by the monitor.
struct MonitoringSpec {
  std::filesystem::path path;
  std::vector<FSNotifyType> types;
};

// One change: the entry's bare name relative to the watched directory.
struct FSNotification {
  FSNotification(const std::string& name, bool isDir, FSNotifyType type);

  std::filesystem::path path;
  bool isDir;
  FSNotifyType type;
};

class FSEvent : public Event {
 public:
  explicit FSEvent(const FSNotification& notification);
  ~FSEvent() override;
  // FSEvent : path="notes.txt" : notification=Creation : isDir=0
  std::string toString() const override;
  const char* getName() const override;  // "FSEvent"

  const FSNotification& getNotification() const;

 private:
  FSNotification notification;
};

}  // namespace Tavi
