#pragma once
// Handler and dispatcher interfaces. Handlers are registered by plain
// pointer: the dispatcher never owns nor deletes them.

#include "tavix/Event.h"
#include "tavix/Shared.h"

namespace Tavi {

class IEventHandler {
 public:
  // True when the event is handled and must not reach later handlers. The
  // pointer is only borrowed for the call.
  virtual bool handle(Event* event) = 0;

 protected:
  ~IEventHandler() = default;
};

class IEventDispatcher {
 public:
  virtual void queue(Shared<Event> event) = 0;
  virtual void dispatch() = 0;
  virtual void addHandler(IEventHandler* handler) = 0;
  virtual void removeHandler(IEventHandler* handler) = 0;

 protected:
  ~IEventDispatcher() = default;
};

// Producers of events, such as the file-system monitors.
class IDispatchable {
 public:
  virtual void attach(IEventDispatcher* dispatcher) = 0;
  virtual void detach() = 0;

 protected:
  ~IDispatchable() = default;
};

}  // namespace Tavi
