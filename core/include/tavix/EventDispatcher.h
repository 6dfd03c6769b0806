#pragma once
// The queueing dispatcher and the do-nothing one.
//
// queue() may be called from any thread at any time, also from a handler
// during a dispatch; it never waits for a dispatch in progress. dispatch()
// delivers what was pending when it started, on the calling thread, to the
// handlers in registration order; events queued meanwhile wait for the next
// dispatch. A handler may queue, but calling dispatch(), addHandler() or
// removeHandler() on the dispatcher that runs it throws std::logic_error.
// An exception from a handler leaves dispatch() unchanged; the events of
// that dispatch not yet offered go back to the front of the pending list.

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "tavix/EventHandler.h"

namespace Tavi {

class EventDispatcher : public IEventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();

  void queue(Shared<Event> event) override;
  void dispatch() override;
  void addHandler(IEventHandler* handler) override;
  void removeHandler(IEventHandler* handler) override;

 private:
  void refuseReentry(const char* operation) const;

  std::vector<IEventHandler*> handlers;
  std::deque<Shared<Event>> pending;
  std::mutex dispatchMutex;
  std::mutex queueGuard;
  // The thread inside dispatch(), to turn a handler's re-entry into an error
  // rather than a deadlock.
  std::atomic<std::thread::id> dispatchingThread;
};

// Drops every event; producers fall back to it while they have no dispatcher.
class NullEventDispatcher : public IEventDispatcher {
 public:
  void queue(Shared<Event> event) override;
  void dispatch() override;
  void addHandler(IEventHandler* handler) override;
  void removeHandler(IEventHandler* handler) override;
};

// One process-wide NullEventDispatcher, alive from load to exit.
extern IEventDispatcher* const nullDispatcher;

}  // namespace Tavi
