#include "tavix/FSMonitor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "tavix/EventDispatcher.h"
#include "tavix/Logger.h"

namespace Tavi {

namespace {

constexpr const char* buildMaskSignature = "void Tavi::FSMonitor::buildMask(const std::vector<Tavi::FSNotifyType>&)";
constexpr const char* runSignature = "virtual void Tavi::FSMonitor::run()";
constexpr const char* postStopHookSignature = "virtual void Tavi::FSMonitor::postStopHook()";

// Room for 1024 records with 256-byte names in one read.
constexpr size_t readBufferSize = 1024 * (16 + 256);

// The kinds in the order a record's mask is matched against them.
struct KindBits {
  FSNotifyType type;
  uint32_t bits;
};
// MoveOut and MoveIn must stay ahead of Move. A record with IN_MOVED_FROM then reports MoveOut,
// and kindOf() never returns Move, which serves only to request both directions in buildMask().
constexpr KindBits kindBits[] = {
    {Access, IN_ACCESS},         {Creation, IN_CREATE},
    {Modification, IN_MODIFY},   {Deletion, IN_DELETE | IN_DELETE_SELF},
    {WriteClose, IN_CLOSE_WRITE}, {MoveOut, IN_MOVED_FROM},
    {MoveIn, IN_MOVED_TO},       {Move, IN_MOVED_FROM | IN_MOVED_TO},
};

// The first matching entry wins and other bits are ignored: IN_CREATE | IN_ISDIR gives Creation. A
// mask that matches no entry gives Unknown.
FSNotifyType kindOf(uint32_t recordMask) {
  for (const KindBits& kind : kindBits) {
    if ((recordMask & kind.bits) != 0) return kind.type;
  }
  return Unknown;
}

}  // namespace

struct FSMonitor::Watch {
  explicit Watch(const MonitoringSpec& spec) : spec(spec) {}

  const MonitoringSpec spec;
  // Held from loading the dispatcher until its queue() returns, and by
  // attach and detach: once the destructor's detach has it, the body can no
  // longer reach the dispatcher the monitor was attached to.
  std::mutex dispatcherGuard;
  IEventDispatcher* dispatcher = nullDispatcher;
  // Made and closed by the body; the guard keeps stop() from using a
  // descriptor number while it is being closed.
  std::mutex descriptorGuard;
  int notificationDescriptor = -1;
  int watchDescriptor = -1;
  int wakeDescriptor = -1;
};

FSMonitor::FSMonitor(MonitoringSpec& spec) : Thread(spec.path.c_str()), shared(std::make_shared<Watch>(spec)) {
  Logger::trace("FSMonitor for {%s}", shared->spec.path.c_str());
}

FSMonitor::~FSMonitor() {
  Logger::trace("~FSMonitor {%s}", shared->spec.path.c_str());
  if (isRunning()) stop();
  if (abandonBody()) detach();
  join();
}

void FSMonitor::attach(IEventDispatcher* target) {
  std::lock_guard<std::mutex> guard(shared->dispatcherGuard);
  shared->dispatcher = target != nullptr ? target : nullDispatcher;
}

void FSMonitor::detach() {
  std::lock_guard<std::mutex> guard(shared->dispatcherGuard);
  shared->dispatcher = nullDispatcher;
}

uint32_t FSMonitor::getMask() const { return mask; }

void FSMonitor::buildMask(const std::vector<FSNotifyType>& types) {
  // Built aside and stored whole: the owner may read it meanwhile.
  uint32_t built = 0;
  for (const FSNotifyType type : types) {
    if (type == Unknown) {
      // Intended: Unknown clears the kinds listed before it, so a list that
      // ends with it asks for nothing and the watch is refused; kept because
      // clients' type lists are written for this rule.
      built = 0;
    } else {
      bool known = false;
      for (const KindBits& kind : kindBits) {
        if (kind.type == type) {
          built |= kind.bits;
          known = true;
        }
      }
      if (!known) {
        Logger::warning("%s - Unable to add notification  : %s", buildMaskSignature, notifyTypeToString(type));
      }
    }
    Logger::trace("%s - Adding notification : %s", buildMaskSignature, notifyTypeToString(type));
  }
  mask = built;
}

void FSMonitor::run() {
  std::shared_ptr<Watch> watched;
  std::shared_ptr<const std::atomic<bool>> running;
  uint32_t watchMask = 0;
  // All the body needs of the object, taken while the object surely lives.
  const bool adopted = adoptBody([&] {
    watched = shared;
    running = runningFlag();
    Logger::trace("%s -  is running for {%s}", runSignature, watched->spec.path.c_str());
    buildMask(watched->spec.types);
    watchMask = mask;
  });
  if (!adopted) return;
  const char* path = watched->spec.path.c_str();
  bool watching = true;
  try {
    const std::unique_ptr<char[]> buffer(new char[readBufferSize]);
    watching = watch(*watched, *running, watchMask, buffer.get(), readBufferSize);
  } catch (const std::exception& error) {
    Logger::error("%s - Caught Exception -> %s", runSignature, error.what());
  }
  closeDescriptors(*watched);
  // A path that could not be watched ends with its ERROR line alone.
  if (!watching) return;
  Logger::trace("%s - Ending Monitor Thread for {%s}", runSignature, path);
}

bool FSMonitor::watch(Watch& watch, const std::atomic<bool>& running, uint32_t mask, char* buffer, size_t size) {
  const char* path = watch.spec.path.c_str();
  int watchDescriptor = -1;
  {
    std::lock_guard<std::mutex> guard(watch.descriptorGuard);
    watch.notificationDescriptor = inotify_init1(IN_CLOEXEC);
    watch.wakeDescriptor = eventfd(0, EFD_CLOEXEC);
    if (watch.notificationDescriptor >= 0) {
      watch.watchDescriptor = inotify_add_watch(watch.notificationDescriptor, path, mask);
    }
    if (watch.notificationDescriptor < 0 || watch.watchDescriptor < 0 || watch.wakeDescriptor < 0) {
      Logger::error("%s - Failed to adding watcher for [%s], abort operation.", runSignature, path);
      return false;
    }
    // stop() clears the shared number; the records still carry this one.
    watchDescriptor = watch.watchDescriptor;
  }
  Logger::debug("%s - Adding watcher for {%s}", runSignature, path);

  while (running) {
    pollfd descriptors[2] = {{watch.notificationDescriptor, POLLIN, 0}, {watch.wakeDescriptor, POLLIN, 0}};
    if (poll(descriptors, 2, -1) < 0) {
      if (errno == EINTR) continue;
      Logger::error("%s - poll failed for {%s}: %s", runSignature, path, std::strerror(errno));
      return true;
    }
    // Only stop() writes the wake descriptor.
    if (descriptors[1].revents != 0) return true;
    if ((descriptors[0].revents & POLLIN) == 0) {
      Logger::error("%s - notification descriptor failed for {%s}", runSignature, path);
      return true;
    }
    const ssize_t count = read(watch.notificationDescriptor, buffer, size);
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      Logger::error("%s - read failed for {%s}: %s", runSignature, path, std::strerror(errno));
      return true;
    }
    if (!queueRecords(watch, watchDescriptor, running, buffer, static_cast<size_t>(count))) return true;
  }
  return true;
}

bool FSMonitor::queueRecords(Watch& watch, int watchDescriptor, const std::atomic<bool>& running, const char* bytes,
                             size_t count) {
  bool watchLost = false;
  size_t offset = 0;
  while (offset + sizeof(inotify_event) <= count) {
    inotify_event record;
    std::memcpy(&record, bytes + offset, sizeof record);
    const size_t recordSize = sizeof(inotify_event) + record.len;
    if (record.len > count - offset - sizeof(inotify_event)) break;
    offset += recordSize;
    if (record.len == 0) {
      // Records of the watched object itself, or of the queue. Removing the
      // watch in stop() gives IN_IGNORED too, after running was cleared.
      if ((record.mask & IN_Q_OVERFLOW) != 0) {
        Logger::warning("%s - Event queue overflow for {%s}, changes were lost.", runSignature,
                        watch.spec.path.c_str());
      } else if ((record.mask & IN_IGNORED) != 0 && record.wd == watchDescriptor && running) {
        watchLost = true;
      }
      continue;
    }
    const char* namePart = bytes + offset - record.len;
    const std::string name(namePart, strnlen(namePart, record.len));
    const bool isDir = (record.mask & IN_ISDIR) != 0;
    const FSNotifyType type = kindOf(record.mask);
    Logger::debug("%s - Receiving inotify event [%s] for %s [%s].", runSignature, notifyTypeToString(type),
                  isDir ? "directory" : "file", name.c_str());
    Shared<Event> event = createShared<FSEvent>(FSNotification(name, isDir, type));
    std::lock_guard<std::mutex> guard(watch.dispatcherGuard);
    watch.dispatcher->queue(std::move(event));
  }
  if (watchLost) {
    Logger::warning("%s - Watch lost for {%s}: the path is gone, no further changes are reported.", runSignature,
                    watch.spec.path.c_str());
  }
  return !watchLost;
}

void FSMonitor::postStopHook() {
  Watch& watch = *shared;
  {
    std::lock_guard<std::mutex> guard(watch.descriptorGuard);
    if (watch.notificationDescriptor >= 0 && watch.watchDescriptor >= 0) {
      inotify_rm_watch(watch.notificationDescriptor, watch.watchDescriptor);
      watch.watchDescriptor = -1;
    }
    if (watch.wakeDescriptor >= 0) {
      const uint64_t one = 1;
      [[maybe_unused]] const ssize_t written = write(watch.wakeDescriptor, &one, sizeof one);
    }
  }
  Logger::trace("%s - Remove watcher for {%s}", postStopHookSignature, watch.spec.path.c_str());
}

void FSMonitor::closeDescriptors(Watch& watch) {
  std::lock_guard<std::mutex> guard(watch.descriptorGuard);
  if (watch.notificationDescriptor >= 0) close(watch.notificationDescriptor);
  if (watch.wakeDescriptor >= 0) close(watch.wakeDescriptor);
  watch.notificationDescriptor = -1;
  watch.watchDescriptor = -1;
  watch.wakeDescriptor = -1;
}

}  // namespace Tavi
