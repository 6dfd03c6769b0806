#pragma once
// Watches one path with inotify on a thread of its own and queues one
// FSEvent per named change record on the attached dispatcher (the null
// dispatcher until attach). Usage: attach, start, later stop and join; stop
// returns at once and wakes the thread even when the watched folder is gone.
// The destructor stops and joins a monitor that still runs.

#include <atomic>
#include <cstdint>
#include <mutex>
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
  // May be called from any thread while the monitor runs.
  void attach(IEventDispatcher* dispatcher) override;
  void detach() override;

  // Rebuilds the kernel mask from types; run() calls it with spec.types.
  void buildMask(const std::vector<FSNotifyType>& types);
  uint32_t getMask() const;

 private:
  // False when the path could not be watched.
  bool watch(char* buffer, size_t size);
  void queueRecords(const char* bytes, size_t count);
  void closeDescriptors();

  MonitoringSpec spec;
  std::atomic<IEventDispatcher*> dispatcher;
  uint32_t mask = 0;
  // Owned by the monitor's thread, which makes and closes them; the guard
  // keeps stop() from using a descriptor number while it is being closed.
  std::mutex descriptorGuard;
  int notificationDescriptor = -1;
  int watchDescriptor = -1;
  int wakeDescriptor = -1;
};

}  // namespace Tavi
