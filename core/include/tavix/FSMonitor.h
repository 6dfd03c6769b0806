#pragma once
// Watches one path with inotify on a thread of its own and queues one
// FSEvent per named change record on the attached dispatcher (the null
// dispatcher until attach). Usage: attach, start, later stop and join; stop
// returns at once and wakes the thread even when the watched folder is gone.
// The destructor stops and joins a monitor that still runs; after setDaemon
// it returns at once, and the body ends on state of its own, its last
// records going to the null dispatcher: the destructor waits out a queue()
// in progress, and once it has returned the dispatcher the monitor was
// attached to may go.
//
// Changes are lost, with a WARN line, when the kernel's queue overflows
// (the monitor then goes on) and when the watch itself goes (the watched
// path deleted, or its file system unmounted): the body then ends and does
// not re-arm, so nothing more arrives until a new monitor is started.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "tavix/EventHandler.h"
#include "tavix/FSEvent.h"
#include "tavix/Thread.h"

namespace Tavi {

class FSMonitor : public Thread, public IDispatchable {
 public:
  explicit FSMonitor(MonitoringSpec& spec);
  ~FSMonitor() override;

  void run() override;
  void postStopHook() override;
  // May be called from any thread while the monitor runs; they wait out a
  // queue() in progress.
  void attach(IEventDispatcher* dispatcher) override;
  void detach() override;

  // Rebuilds the kernel mask from types; run() calls it with spec.types.
  void buildMask(const std::vector<FSNotifyType>& types);
  uint32_t getMask() const;

 private:
  // What the body uses, shared with it so that it may outlive the object.
  struct Watch;

  // False when the path could not be watched.
  static bool watch(Watch& watch, const std::atomic<bool>& running, uint32_t mask, char* buffer, size_t size);
  // False once the kernel has dropped the watch while it was still wanted.
  static bool queueRecords(Watch& watch, int watchDescriptor, const std::atomic<bool>& running, const char* bytes,
                           size_t count);
  static void closeDescriptors(Watch& watch);

  std::shared_ptr<Watch> shared;
  // Built on the body's thread, read on the owner's.
  std::atomic<uint32_t> mask{0};
};

}  // namespace Tavi
