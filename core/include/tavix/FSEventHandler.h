#pragma once
// Runs one client command per change kind for each FSEvent delivered.
// Register the handler before the frame's run() so it comes before the
// frame. The map is not locked: change it before the frame runs or from the
// dispatching thread.

#include <cstdint>
#include <map>
#include <string>

#include "tavix/Command.h"
#include "tavix/EventHandler.h"
#include "tavix/FSEvent.h"
#include "tavix/Shared.h"

namespace Tavi {

// Base of client commands: execute() records the status around
// onNotification(), and turns anything it throws into status 4.
class FSEventCommand : public Command<FSEvent> {
 public:
  explicit FSEventCommand(FSNotifyType type);  // "Untitled FSEventCommand"
  FSEventCommand(const std::string& name, FSNotifyType type);

  void execute(FSEvent* event) override;
  // The status to keep; 1 marks the event as handled.
  virtual int32_t onNotification(const FSNotification& notification) = 0;

  FSNotifyType getType() const;

 private:
  FSNotifyType type;
};

class FSEventHandler : public IEventHandler {
 public:
  // False, keeping the first command, when type is mapped already.
  bool add(FSNotifyType type, Shared<Command<FSEvent>> command);
  // Borrowed; valid while the mapping stays. Null when unmapped.
  Command<FSEvent>* get(FSNotifyType type);
  bool remove(FSNotifyType type);
  bool contains(FSNotifyType type);
  // True exactly when the mapped command ends with status 1.
  bool handle(Event* event) override;

 private:
  std::map<FSNotifyType, Shared<Command<FSEvent>>> commands;
};

}  // namespace Tavi
