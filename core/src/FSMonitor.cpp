/*
 * Watches one path with inotify on its own thread and queues an event for each named record. run()
 * opens the descriptors, builds the mask from the spec and blocks in poll() until records arrive
 * or the wake descriptor is written. stop() clears the running flag and then, through
 * postStopHook(), writes that descriptor to end the wait. descriptorGuard covers opening, stopping
 * and closing, while the dispatcher pointer is atomic so it can be switched while the thread runs.
 */
#include "tavix/FSMonitor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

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

FSMonitor::FSMonitor(MonitoringSpec& spec) : Thread(spec.path.c_str()), spec(spec), dispatcher(nullDispatcher) {
  Logger::trace("FSMonitor for {%s}", this->spec.path.c_str());
}

FSMonitor::~FSMonitor() {
  Logger::trace("~FSMonitor {%s}", spec.path.c_str());
  // Stopping and joining must happen here, not in the base destructor: run() uses members of this
  // class, and postStopHook() would no longer resolve to this version once the base is being
  // destroyed.
  if (isRunning()) stop();
  join();
}

// Null is replaced by nullDispatcher, so queueRecords() can call through the pointer without a
// check.
void FSMonitor::attach(IEventDispatcher* target) { dispatcher.store(target != nullptr ? target : nullDispatcher); }

void FSMonitor::detach() { dispatcher.store(nullDispatcher); }

uint32_t FSMonitor::getMask() const { return mask; }

void FSMonitor::buildMask(const std::vector<FSNotifyType>& types) {
  mask = 0;
  for (const FSNotifyType type : types) {
    if (type == Unknown) {
      // Unknown drops the bits collected so far, but later kinds still add theirs: {Creation,
      // Unknown, Deletion} ends with just the Deletion bits.
      mask = 0;
    } else {
      bool known = false;
      for (const KindBits& kind : kindBits) {
        if (kind.type == type) {
          mask |= kind.bits;
          known = true;
        }
      }
      if (!known) {
        Logger::warning("%s - Unable to add notification  : %s", buildMaskSignature, notifyTypeToString(type));
      }
    }
    Logger::trace("%s - Adding notification : %s", buildMaskSignature, notifyTypeToString(type));
  }
}

void FSMonitor::run() {
  Logger::trace("%s -  is running for {%s}", runSignature, spec.path.c_str());
  // Becomes false only when the setup in watch() fails. Later poll or read errors, and exceptions,
  // leave it true, so the ending line is still traced.
  bool watched = true;
  try {
    const std::unique_ptr<char[]> buffer(new char[readBufferSize]);
    watched = watch(buffer.get(), readBufferSize);
  } catch (const std::exception& error) {
    Logger::error("%s - Caught Exception -> %s", runSignature, error.what());
  }
  // Runs on the monitor thread after watch() has returned or thrown, so no poll() or read() is
  // still using the descriptors.
  closeDescriptors();
  // A path that could not be watched ends with its ERROR line alone.
  if (!watched) return;
  Logger::trace("%s - Ending Monitor Thread for {%s}", runSignature, spec.path.c_str());
}

bool FSMonitor::watch(char* buffer, size_t size) {
  {
    // Held through the whole setup so that postStopHook() sees either no descriptors or all that
    // could be opened.
    std::lock_guard<std::mutex> guard(descriptorGuard);
    notificationDescriptor = inotify_init1(IN_CLOEXEC);
    wakeDescriptor = eventfd(0, EFD_CLOEXEC);
    buildMask(spec.types);
    if (notificationDescriptor >= 0) {
      watchDescriptor = inotify_add_watch(notificationDescriptor, spec.path.c_str(), mask);
    }
    // Descriptors that did open are left for closeDescriptors(). An empty mask also ends here, as
    // inotify_add_watch rejects it.
    if (notificationDescriptor < 0 || watchDescriptor < 0 || wakeDescriptor < 0) {
      Logger::error("%s - Failed to adding watcher for [%s], abort operation.", runSignature, spec.path.c_str());
      return false;
    }
  }
  Logger::debug("%s - Adding watcher for {%s}", runSignature, spec.path.c_str());

  // Covers a stop() that came before setup: its hook found no wake descriptor to write, but the
  // running flag was already cleared. A stop() after setup is seen through the wake descriptor
  // instead.
  while (isRunning()) {
    pollfd descriptors[2] = {{notificationDescriptor, POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
    // The timeout of -1 waits without limit, so clearing the running flag alone would not end the
    // loop.
    if (poll(descriptors, 2, -1) < 0) {
      if (errno == EINTR) continue;
      Logger::error("%s - poll failed for {%s}: %s", runSignature, spec.path.c_str(), std::strerror(errno));
      return true;
    }
    // Only stop() writes the wake descriptor.
    if (descriptors[1].revents != 0) return true;
    if ((descriptors[0].revents & POLLIN) == 0) {
      Logger::error("%s - notification descriptor failed for {%s}", runSignature, spec.path.c_str());
      return true;
    }
    const ssize_t count = read(notificationDescriptor, buffer, size);
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      Logger::error("%s - read failed for {%s}: %s", runSignature, spec.path.c_str(), std::strerror(errno));
      return true;
    }
    queueRecords(buffer, static_cast<size_t>(count));
  }
  return true;
}

void FSMonitor::queueRecords(const char* bytes, size_t count) {
  size_t offset = 0;
  // A record is a 16-byte header plus len name bytes. For "a.txt" padded to len 16, strnlen yields
  // 5 characters and the offset moves on by 32.
  while (offset + sizeof(inotify_event) <= count) {
    inotify_event record;
    // Copied out because a char buffer need not have the alignment inotify_event requires.
    std::memcpy(&record, bytes + offset, sizeof record);
    const size_t recordSize = sizeof(inotify_event) + record.len;
    // The loop condition guarantees a full header, so this subtraction cannot wrap. A name that
    // would run past the data ends the parsing.
    if (record.len > count - offset - sizeof(inotify_event)) return;
    // Records about the watched path itself, such as IN_DELETE_SELF, carry no name; they are
    // stepped over without an event.
    if (record.len > 0) {
      const char* namePart = bytes + offset + sizeof(inotify_event);
      const std::string name(namePart, strnlen(namePart, record.len));
      const bool isDir = (record.mask & IN_ISDIR) != 0;
      const FSNotifyType type = kindOf(record.mask);
      Logger::debug("%s - Receiving inotify event [%s] for %s [%s].", runSignature, notifyTypeToString(type),
                    isDir ? "directory" : "file", name.c_str());
      // Loaded anew for each record, so attach() or detach() takes effect even within one batch.
      dispatcher.load()->queue(createShared<FSEvent>(FSNotification(name, isDir, type)));
    }
    offset += recordSize;
  }
}

void FSMonitor::postStopHook() {
  {
    std::lock_guard<std::mutex> guard(descriptorGuard);
    if (notificationDescriptor >= 0 && watchDescriptor >= 0) {
      inotify_rm_watch(notificationDescriptor, watchDescriptor);
      // Keeps a second stop() from removing the same watch again.
      watchDescriptor = -1;
    }
    if (wakeDescriptor >= 0) {
      const uint64_t one = 1;
      // An eventfd takes exactly 8 bytes. Nothing reads the counter back, so the descriptor stays
      // readable and the wake-up cannot be missed, even if poll() starts later.
      [[maybe_unused]] const ssize_t written = write(wakeDescriptor, &one, sizeof one);
    }
  }
  Logger::trace("%s - Remove watcher for {%s}", postStopHookSignature, spec.path.c_str());
}

void FSMonitor::closeDescriptors() {
  std::lock_guard<std::mutex> guard(descriptorGuard);
  if (notificationDescriptor >= 0) close(notificationDescriptor);
  if (wakeDescriptor >= 0) close(wakeDescriptor);
  // Reset under the same lock as the close, so a later stop() cannot touch a descriptor number the
  // system has given to something else.
  notificationDescriptor = -1;
  watchDescriptor = -1;
  wakeDescriptor = -1;
}

}  // namespace Tavi
