/*
 * Runs the folder monitor against the kernel's inotify on temporary folders, then tests the
 * handler and commands that consume its events. A change is read on the monitor's own thread and
 * queued on the attached dispatcher; the handlers run later, when the test's thread calls
 * dispatch(), so Collector and the commands need no lock. The substitute dispatchers do their work
 * in queue(), on the monitor's thread, and therefore use atomics or a mutex. A body that was
 * detached cannot be joined, so its end is seen from the process's thread count.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Eventually.h"
#include "LoggerSettings.h"
#include "StdoutCapture.h"
#include "TemporaryFolder.h"
#include "tavix/EventDispatcher.h"
#include "tavix/FSEventHandler.h"
#include "tavix/FSMonitor.h"

using namespace Tavi;
namespace fs = std::filesystem;

namespace {

// Plain values taken out of a notification, so whole sequences can be compared with one equality
// check after the events themselves are done with.
struct Seen {
  std::string name;
  FSNotifyType type;
  bool isDir;
  bool operator==(const Seen&) const = default;
};

// GoogleTest prints values through this operator, so a mismatch reads as notes.txt:Creation:0
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << seen.name << ":" << notifyTypeToString(seen.type) << ":" << seen.isDir;
}

class Collector : public IEventHandler {
 public:
  bool handle(Event* event) override {
    const auto* fileEvent = dynamic_cast<FSEvent*>(event);
    // Events of other classes are left unclaimed and unrecorded, while file events are claimed and
    // go to no handler behind this one.
    if (fileEvent == nullptr) return false;
    const FSNotification& notification = fileEvent->getNotification();
    seen.push_back({notification.path.string(), notification.type, notification.isDir});
    texts.push_back(event->toString());
    return true;
  }
  std::vector<Seen> seen;
  std::vector<std::string> texts;
};

// Dispatches until count events have arrived or five seconds have passed.
void dispatchUntil(EventDispatcher& dispatcher, const Collector& collector, size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The size can be read without a lock because seen grows only inside dispatch(), on this same
  // thread. A timeout is not reported here; the caller's comparison fails instead.
  while (collector.seen.size() < count && std::chrono::steady_clock::now() < deadline) {
    dispatcher.dispatch();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One more round after the count is reached picks up surplus events, so a test that compares the
  // full list also notices one too many.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  dispatcher.dispatch();
}

// A monitor started on a folder, attached to a collecting dispatcher.
class Watched : public ::testing::Test {
 protected:
  // The collector is added and the dispatcher attached before start(), so the first event the body
  // reads already has somewhere to go.
  void watch(std::vector<FSNotifyType> types) {
    MonitoringSpec spec{folder.path, std::move(types)};
    monitor = std::make_unique<FSMonitor>(spec);
    dispatcher.addHandler(&collector);
    monitor->attach(&dispatcher);
    monitor->start();
    // inotify_add_watch runs on the monitor's thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  void TearDown() override {
    // Null when a test has reset the monitor itself or never made one.
    if (monitor) {
      monitor->stop();
      monitor->join();
    }
  }
  // Opening for writing creates the file and closing it reports a WriteClose, even when content is
  // empty. Under a watch for both kinds one call therefore gives two events.
  void touch(const std::string& name, const std::string& content = "") {
    std::FILE* file = std::fopen((folder.path / name).c_str(), "w");
    ASSERT_NE(file, nullptr);
    if (!content.empty()) std::fputs(content.c_str(), file);
    std::fclose(file);
  }

  // The order of these members matters: they are destroyed from the bottom up, so the monitor goes
  // before the dispatcher it queues to, and the folder goes last.
  TemporaryFolder folder;
  EventDispatcher dispatcher;
  Collector collector;
  std::unique_ptr<FSMonitor> monitor;
};

}  // namespace

TEST(FSNotifyType, DisplayNames) {
  // The named kinds above 0 are single bits. A mixture such as 3, or a bit beyond the last kind
  // such as 256, has an empty name.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Unknown"},    {1, "Access"}, {2, "Creation"}, {4, "Modification"}, {8, "Deletion"},
      {16, "WriteClose"}, {32, "MoveOut"}, {64, "MoveIn"}, {128, "Move"},       {3, ""},       {256, ""}};
  for (const auto& [value, name] : cases) EXPECT_EQ(notifyTypeToString(static_cast<FSNotifyType>(value)), name);
}

TEST(FSMonitor, BuildMask) {
  struct Case {
    std::vector<FSNotifyType> types;
    uint32_t mask;
  };
  // Kinds add up: Creation gives 0x100, and with WriteClose 0x108. Move equals MoveOut and MoveIn
  // together. Unknown clears what came before it, so it gives 0 after Creation but changes nothing
  // ahead of it. A value that is no single kind is skipped.
  const std::vector<Case> cases = {
      {{Access, Modification}, 0x3},
      {{Deletion}, 0x600},
      {{Move}, 0xC0},
      {{MoveOut, MoveIn}, 0xC0},
      {{Creation, WriteClose}, 0x108},
      {{Creation, Unknown}, 0},
      {{Unknown, Creation}, 0x100},
      {{static_cast<FSNotifyType>(3), Creation}, 0x100},
  };
  MonitoringSpec spec{"/tmp", {}};
  FSMonitor monitor(spec);
  for (const Case& c : cases) {
    // Each call starts from an empty mask: the 0x600 of the second row must not show up in the
    // 0xC0 of the third.
    monitor.buildMask(c.types);
    EXPECT_EQ(monitor.getMask(), c.mask);
  }
  LoggerSettings settings(true, 0);
  StdoutCapture capture;
  // The name of kind 3 is empty, which is why the expected warning has two spaces before its
  // colon.
  monitor.buildMask({static_cast<FSNotifyType>(3)});
  const std::string text = capture.text();
  EXPECT_NE(text.find("WARN  ["), std::string::npos);
  EXPECT_NE(text.find("| void Tavi::FSMonitor::buildMask(const std::vector<Tavi::FSNotifyType>&) - Unable to add "
                      "notification  : \n"),
            std::string::npos)
      << text;
}

TEST(FSEvent, TextOfACreation) {
  const FSEvent event(FSNotification("notes.txt", false, Creation));
  EXPECT_EQ(event.toString(), "FSEvent : path=\"notes.txt\" : notification=Creation : isDir=0");
  EXPECT_STREQ(event.getName(), "FSEvent");
  EXPECT_EQ(event.getEventType(), 10);
  // The path a"b\c holds both characters that need escaping; each gets a backslash in front,
  // giving a\"b\\c between the quotes.
  const FSEvent quoted(FSNotification("a\"b\\c", true, MoveIn));
  EXPECT_EQ(quoted.toString(), "FSEvent : path=\"a\\\"b\\\\c\" : notification=MoveIn : isDir=1");
}

TEST_F(Watched, CreateWriteMoveDeleteArriveAsTheirKinds) {
  watch({Creation, WriteClose, MoveOut, MoveIn, Deletion});
  touch("notes.txt", "text");
  fs::rename(folder.path / "notes.txt", folder.path / "moved.txt");
  fs::remove(folder.path / "moved.txt");
  fs::create_directory(folder.path / "sub");
  // Six events: two from writing the file, two from the rename, one from the removal and one from
  // the new folder.
  dispatchUntil(dispatcher, collector, 6);
  const std::vector<Seen> expected = {
      {"notes.txt", Creation, false}, {"notes.txt", WriteClose, false}, {"notes.txt", MoveOut, false},
      {"moved.txt", MoveIn, false},   {"moved.txt", Deletion, false},   {"sub", Creation, true},
  };
  EXPECT_EQ(collector.seen, expected);
  ASSERT_FALSE(collector.texts.empty());
  EXPECT_EQ(collector.texts[0], "FSEvent : path=\"notes.txt\" : notification=Creation : isDir=0");
}

TEST_F(Watched, RenameUnderMoveGivesOutThenIn) {
  // Made before the watch begins, so its creation cannot be among the events.
  touch("old");
  watch({Move});
  fs::rename(folder.path / "old", folder.path / "new");
  dispatchUntil(dispatcher, collector, 2);
  // Move only asks for both halves of a rename; what arrives is named MoveOut or MoveIn, never
  // Move itself.
  EXPECT_EQ(collector.seen, (std::vector<Seen>{{"old", MoveOut, false}, {"new", MoveIn, false}}));
}

TEST_F(Watched, OnlyAskedKindsArrive) {
  watch({Deletion});
  touch("kept");
  touch("gone");
  fs::remove(folder.path / "gone");
  dispatchUntil(dispatcher, collector, 1);
  // Both files were created under the watch, yet only the removal shows, as Creation was not asked
  // for.
  EXPECT_EQ(collector.seen, (std::vector<Seen>{{"gone", Deletion, false}}));
}

TEST_F(Watched, DetachedMonitorQueuesNothing) {
  watch({Creation});
  monitor->detach();
  touch("unseen");
  // The count is never reached, so this waits the full five seconds. That also gives the body time
  // to read and drop the event before the dispatcher is attached again.
  dispatchUntil(dispatcher, collector, 1);
  EXPECT_TRUE(collector.seen.empty());
  monitor->attach(&dispatcher);
  touch("seen");
  dispatchUntil(dispatcher, collector, 1);
  // What happened while detached is dropped, not held back: "unseen" does not turn up after the
  // new attach.
  EXPECT_EQ(collector.seen, (std::vector<Seen>{{"seen", Creation, false}}));
}

TEST_F(Watched, StopReturnsWhenTheFolderWasDeleted) {
  LoggerSettings settings(true, 0);
  StdoutCapture capture;
  watch({Creation, Deletion});
  fs::remove_all(folder.path);
  // Time for the body to notice that its folder is gone, so stop() and join() meet a monitor that
  // has already lost its watch.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto before = std::chrono::steady_clock::now();
  monitor->stop();
  monitor->join();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  // Destroyed before the capture is read, so all output of the monitor's life is in the text;
  // TearDown then finds a null pointer and does nothing.
  monitor.reset();
  EXPECT_NE(capture.text().find("| virtual void Tavi::FSMonitor::run() - Ending Monitor Thread for {"),
            std::string::npos);
}

TEST_F(Watched, DestructorStopsARunningMonitor) {
  watch({Creation});
  const auto before = std::chrono::steady_clock::now();
  // No stop() beforehand: the destructor alone has to wake a body that is waiting for changes and
  // see it end.
  monitor.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
}

// The object goes while its body still runs, before and after the body has
// made its watch: the destructor returns at once, the body ends without
// touching the freed monitor (ASan, TSan) and queues nothing more.
TEST_F(Watched, DestroyingADetachedMonitorReturnsAndEndsItsBody) {
  for (const bool watching : {false, true}) {
    // Taken before the monitor exists, so the count falls back to this value only when its body
    // has ended.
    const size_t before = threadCount();
    MonitoringSpec spec{folder.path, {Creation}};
    auto* detached = new FSMonitor(spec);
    dispatcher.addHandler(&collector);
    detached->attach(&dispatcher);
    detached->start();
    if (watching) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Once detached the thread is no longer joinable, so the destructor has nothing to join and
    // can only ask the body to end.
    detached->setDaemon();
    EXPECT_TRUE(deletesInTime(detached)) << watching;
    // A change after the delete: a body still queueing would show itself through an event in the
    // collector.
    touch("after");
    // The helper thread of deletesInTime counts as well, so both it and the body must be gone.
    EXPECT_TRUE(eventually([&] { return threadCount() == before; })) << watching;
    dispatcher.dispatch();
    EXPECT_TRUE(collector.seen.empty()) << watching;
    // Removed so that the second round creates the file anew instead of opening an existing one.
    fs::remove(folder.path / "after");
  }
}

namespace {

// Names files into a folder, one after another, until destroyed.
class FileMaker {
 public:
  explicit FileMaker(const fs::path& folder)
      : maker([this, folder] {
          for (unsigned index = 0; !done; ++index) {
            // Only 64 names are used in turn, and each file is unlinked right after it is made, so
            // every pass can give a Creation and a Deletion while the folder stays almost empty.
            const fs::path file = folder / ("f" + std::to_string(index % 64));
            const int descriptor = open(file.c_str(), O_CREAT | O_WRONLY, 0600);
            if (descriptor >= 0) close(descriptor);
            unlink(file.c_str());
          }
        }) {}
  ~FileMaker() {
    // Must come before the join, as the loop ends only when it sees this flag.
    done = true;
    maker.join();
  }

 private:
  // Declared ahead of maker because members are initialized in this order: the thread starts in
  // the constructor and reads the flag at once.
  std::atomic<bool> done{false};
  std::thread maker;
};

// A dispatcher that stays a while in each queue(), and notes when it is
// destroyed while a queue() is still inside it; the notes outlive it.
class LingeringDispatcher final : public EventDispatcher {
 public:
  struct Notes {
    std::atomic<int> inside{0};
    std::atomic<int> queued{0};
    std::atomic<int> destroyedWhileInside{0};
  };
  explicit LingeringDispatcher(Notes& notes) : notes(notes) {}
  ~LingeringDispatcher() {
    // Runs before the base class is torn down. A count above zero means that a body is still
    // between the first and last line of queue() on this object.
    if (notes.inside > 0) ++notes.destroyedWhileInside;
  }
  void queue(Shared<Event> event) override {
    ++notes.inside;
    // Widens the window in which a delete could meet a call in progress; without the pause such a
    // meeting would be rare.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    EventDispatcher::queue(event);
    ++notes.queued;
    // Comes last, after the base class has taken the event, so the whole call counts as inside.
    --notes.inside;
  }

 private:
  Notes& notes;
};

}  // namespace

// The dispatcher goes right after a detached monitor, while files keep
// changing: once the monitor's destructor has returned its body never
// reaches that dispatcher again (ASan, TSan), and none was destroyed under
// a queue() in progress.
TEST(FSMonitorDetached, DispatcherMayGoRightAfterTheMonitor) {
  TemporaryFolder folder;
  // Static, so a body that outlived the test would still write to living memory.
  static LingeringDispatcher::Notes notes;
  const size_t before = threadCount();
  {
    // Kept in a block of its own: the maker's thread is joined at the closing brace and is not in
    // the final thread count.
    FileMaker maker(folder.path);
    for (int round = 0; round < 200; ++round) {
      auto* dispatcher = new LingeringDispatcher(notes);
      MonitoringSpec spec{folder.path, {Creation, Deletion}};
      auto* monitor = new FSMonitor(spec);
      monitor->attach(dispatcher);
      // The notes are shared by all rounds, so progress in this round is measured from here and
      // not from zero.
      const int queuedBefore = notes.queued;
      monitor->start();
      // Events flow: the body is busy queueing when the two go.
      ASSERT_TRUE(eventually([&] { return notes.queued > queuedBefore; })) << round;
      monitor->setDaemon();
      delete monitor;
      // Nothing waits between the two deletes, so the monitor's destructor itself has to see any
      // queue() in progress through to its end.
      delete dispatcher;
    }
  }
  EXPECT_EQ(notes.destroyedWhileInside, 0);
  EXPECT_TRUE(eventually([&] { return threadCount() == before; }));
}

// The owner may read the mask while the body builds it (TSan).
TEST_F(Watched, MaskBuiltByTheBodyIsReadOnTheOwnersThread) {
  MonitoringSpec spec{folder.path, {Creation, Deletion}};
  monitor = std::make_unique<FSMonitor>(spec);
  // The constructor leaves the mask at 0; it is the body that builds it after start().
  EXPECT_EQ(monitor->getMask(), 0u);
  monitor->start();
  // Creation gives 0x100 and Deletion 0x600, together 0x700.
  EXPECT_TRUE(eventually([&] { return monitor->getMask() == 0x700u; })) << monitor->getMask();
}

namespace {

// The monitor body's WARN line with message is among the lines of text.
void expectRunWarning(const std::string& text, const std::string& message) {
  const std::string ending = "| virtual void Tavi::FSMonitor::run() - " + message + "\n";
  const size_t end = text.find(ending);
  ASSERT_NE(end, std::string::npos) << text;
  // Steps back to the line break before the message to find where its line begins. No break means
  // it is the first line, which starts at 0.
  const size_t start = text.rfind('\n', end);
  EXPECT_EQ(text.compare(start == std::string::npos ? 0 : start + 1, 7, "WARN  ["), 0) << text;
}

}  // namespace

// Deleting the watched folder takes the watch: the body says so and ends,
// where it used to wait for ever without a word.
TEST_F(Watched, LosingTheWatchIsReportedAndEndsTheBody) {
  LoggerSettings settings(true, 4);
  StdoutCapture capture;
  const size_t before = threadCount();
  watch({Creation});
  fs::remove_all(folder.path);
  // No stop() is called, so the count can only fall because the body ended by itself. Waiting for
  // that also makes sure its warning is written before the capture is read.
  EXPECT_TRUE(eventually([&] { return threadCount() == before; }));
  expectRunWarning(capture.text(),
                   "Watch lost for {" + folder.path.string() + "}: the path is gone, no further changes are reported.");
}

namespace {

// Holds the monitor's thread in its first queue() until released, so the
// kernel's queue fills up behind it.
class HoldingDispatcher : public IEventDispatcher {
 public:
  void queue(Shared<Event> event) override {
    std::unique_lock<std::mutex> lock(mutex);
    // The wait gives up the mutex, so release() can take it. Once open is set, later calls pass
    // straight through, and a release() that came first is not missed.
    released.wait(lock, [this] { return open; });
    const auto* fileEvent = dynamic_cast<FSEvent*>(event.get());
    // Noted under the same mutex that sawSentinel() takes, as this runs on the monitor's thread
    // and the question comes from the test's.
    if (fileEvent != nullptr && fileEvent->getNotification().path.string().starts_with("sentinel")) sentinelSeen = true;
    ++queued;
  }
  void dispatch() override {}
  void addHandler(IEventHandler*) override {}
  void removeHandler(IEventHandler*) override {}

  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Set under the mutex, so the change cannot slip in between the waiter's check of open and
      // its going to sleep.
      open = true;
    }
    released.notify_all();
  }
  bool sawSentinel() {
    std::lock_guard<std::mutex> lock(mutex);
    return sentinelSeen;
  }
  size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return queued;
  }

 private:
  std::mutex mutex;
  std::condition_variable released;
  bool open = false;
  bool sentinelSeen = false;
  size_t queued = 0;
};

}  // namespace

TEST(FSMonitorOverflow, ALostBurstIsReported) {
  size_t queueLimit = 0;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queueLimit;
  // A limit that could not be read stays 0, and a very large one would need too many files to
  // overflow; either way the test is skipped.
  if (queueLimit == 0 || queueLimit > 200'000) GTEST_SKIP() << "kernel queue limit " << queueLimit;
  TemporaryFolder folder;
  LoggerSettings settings(true, 4);
  StdoutCapture capture;
  // Declared before the monitor and so destroyed after it, as the body calls into it.
  HoldingDispatcher dispatcher;
  MonitoringSpec spec{folder.path, {Creation}};
  FSMonitor monitor(spec);
  monitor.attach(&dispatcher);
  monitor.start();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The extra 1000 allows for events the body had taken out of the kernel's queue before it was
  // held. A limit of 16384 means 17384 files.
  const size_t created = queueLimit + 1000;
  for (size_t index = 0; index < created; ++index) {
    const int file = open((folder.path / ("f" + std::to_string(index))).c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(file, 0);
    close(file);
  }
  dispatcher.release();
  // A change made once the queue has drained arrives, so everything before
  // it, the overflow record included, has been read.
  int sentinel = 0;
  // Each try makes a file with a new name: an earlier one may have been dropped while the queue
  // was still full, and opening it again would not count as a creation.
  EXPECT_TRUE(eventually([&] {
    std::ofstream(folder.path / ("sentinel" + std::to_string(sentinel++)));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return dispatcher.sawSentinel();
  }));
  monitor.stop();
  // After the join the body logs and queues nothing more, so the count and the captured text are
  // final.
  monitor.join();
  EXPECT_LT(dispatcher.count(), created);
  expectRunWarning(capture.text(), "Event queue overflow for {" + folder.path.string() + "}, changes were lost.");
}

TEST(FSMonitorFailure, UnwatchablePathEndsTheBody) {
  struct Case {
    fs::path path;
    std::vector<FSNotifyType> types;
  };
  // The second path exists, but Unknown after Creation leaves a mask of 0, and inotify refuses a
  // watch for no events.
  const std::vector<Case> cases = {{"/nonexistent/tavix/path", {Creation}}, {"/tmp", {Creation, Unknown}}};
  for (const Case& c : cases) {
    LoggerSettings settings(true, 0);
    StdoutCapture capture;
    MonitoringSpec spec{c.path, c.types};
    FSMonitor monitor(spec);
    monitor.start();
    // Joined without a stop() before it: this returns only if the body gives up by itself after
    // the failure. The stop() that follows meets a body that has already ended.
    monitor.join();
    monitor.stop();
    const std::string text = capture.text();
    EXPECT_NE(text.find("ERROR [") , std::string::npos);
    EXPECT_NE(text.find("| virtual void Tavi::FSMonitor::run() - Failed to adding watcher for [" + c.path.string() +
                        "], abort operation.\n"),
              std::string::npos)
        << text;
    // A body that never got its watch leaves early, without the line that marks an ordinary end.
    EXPECT_EQ(text.find("Ending Monitor Thread"), std::string::npos) << text;
  }
}

TEST(FSMonitorFailure, MonitorKeepsItsDescriptorsToItself) {
  // Stopping a monitor that never ran closes nothing it does not own.
  const int probe = open("/dev/null", O_RDONLY);
  ASSERT_GE(probe, 0);
  {
    MonitoringSpec spec{"/tmp", {Creation}};
    FSMonitor monitor(spec);
    monitor.stop();
  }
  // F_GETFD gives -1 for a closed descriptor, so this shows whether stop() or the destructor
  // closed one that belongs to someone else.
  EXPECT_NE(fcntl(probe, F_GETFD), -1);
  close(probe);
}

namespace {

class RecordingCommand : public FSEventCommand {
 public:
  RecordingCommand(FSNotifyType type, int32_t result) : FSEventCommand("recorder", type), result(result) {}
  // The returned value becomes the command's status, and the handler counts the event as handled
  // only when it is 1.
  int32_t onNotification(const FSNotification& notification) override {
    names.push_back(notification.path.string());
    return result;
  }
  std::vector<std::string> names;
  int32_t result;
};

class ThrowingCommand : public FSEventCommand {
 public:
  explicit ThrowingCommand(bool standard) : FSEventCommand(Creation), standard(standard) {}
  // Throws either a std::exception or a plain int, since the two reach different catch paths and
  // log different lines.
  int32_t onNotification(const FSNotification&) override {
    if (standard) throw std::runtime_error("disk on fire");
    throw 42;
  }
  bool standard;
};

}  // namespace

TEST_F(Watched, MappedCommandsRunForTheirKinds) {
  FSEventHandler handler;
  auto creation = createShared<RecordingCommand>(Creation, 1);
  auto deletion = createShared<RecordingCommand>(Deletion, 1);
  ASSERT_TRUE(handler.add(Creation, creation));
  ASSERT_TRUE(handler.add(Deletion, deletion));
  watch({Creation, Deletion});
  // The collector claims file events, so while it stood in front the handler behind it would get
  // none.
  dispatcher.removeHandler(&collector);
  dispatcher.addHandler(&handler);
  touch("a");
  touch("b");
  fs::remove(folder.path / "a");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits for both lists, as the creations and the deletion may arrive in different rounds of
  // dispatch().
  while ((creation->names.size() < 2 || deletion->names.size() < 1) && std::chrono::steady_clock::now() < deadline) {
    dispatcher.dispatch();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(creation->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(deletion->names, (std::vector<std::string>{"a"}));
  EXPECT_EQ(creation->getStatus(), 1);
}

TEST(FSEventHandler, AddGetRemove) {
  LoggerSettings settings(true, 1);
  FSEventHandler handler;
  auto first = createShared<RecordingCommand>(Creation, 1);
  auto second = createShared<RecordingCommand>(Creation, 1);
  StdoutCapture capture;
  EXPECT_TRUE(handler.add(Creation, first));
  EXPECT_FALSE(handler.add(Creation, second));
  // The refused add must leave the first command in place, so the pointer itself is compared.
  EXPECT_EQ(handler.get(Creation), first.get());
  EXPECT_TRUE(handler.contains(Creation));
  EXPECT_EQ(handler.get(Deletion), nullptr);
  EXPECT_FALSE(handler.remove(Deletion));
  EXPECT_TRUE(handler.remove(Creation));
  EXPECT_FALSE(handler.contains(Creation));
  const std::string text = capture.text();
  for (const char* line :
       {"| FSEventHandler::add() Command<T> with NotificationType [Creation] already present, can't overwrite.\n",
        "| FSEventHandler::get() - Found Creation = [Creation]\n",
        "| FSEventHandler::get() - Failed, Command<T> with NotificationType [Deletion] not present.\n",
        "| FSEventHandler::remove() - Failed, Command<T> with NotificationType [Deletion] not present.\n",
        "| FSEventHandler::remove() - Found [Creation]\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST(FSEventHandler, HandledExactlyWhenTheCommandSucceeds) {
  // Success is exactly 1: the other values, 0 and larger ones alike, leave the event unhandled,
  // yet getStatus() still reports them as returned.
  for (const int32_t result : {1, 0, 2, 7}) {
    FSEventHandler handler;
    auto command = createShared<RecordingCommand>(Creation, result);
    handler.add(Creation, command);
    FSEvent event(FSNotification("x", false, Creation));
    EXPECT_EQ(handler.handle(&event), result == 1) << result;
    EXPECT_EQ(command->getStatus(), result);
  }
}

TEST(FSEventHandler, UnmappedKindAndWrongTypeGoOn) {
  LoggerSettings settings(true, 1);
  FSEventHandler handler;
  StdoutCapture capture;
  FSEvent event(FSNotification("x", false, Modification));
  // A kind without a command is no error: the event stays unclaimed for other handlers. Both get()
  // and handle() warn about it, hence two lines for one event.
  EXPECT_FALSE(handler.handle(&event));
  ApplicationEvent signal(EventType::Signal, 15);
  EXPECT_FALSE(handler.handle(&signal));
  const std::string text = capture.text();
  EXPECT_NE(text.find("WARN  ["), std::string::npos);
  EXPECT_NE(text.find("| FSEventHandler::handle() - No mapping for [Modification] notification.\n"), std::string::npos);
  EXPECT_NE(text.find("| FSEventHandler::get() - Failed, Command<T> with NotificationType [Modification] not "
                      "present.\n"),
            std::string::npos);
  EXPECT_NE(text.find("| FSEventHandler::handle() - Received wrong Event Type [ApplicationEvent : signal=15]...\n"),
            std::string::npos);
}

TEST(FSEventCommand, FailuresBecomeStatusFour) {
  for (const bool standard : {true, false}) {
    LoggerSettings settings(true, 3);
    ThrowingCommand command(standard);
    // A command that has not run yet has status 0, so the 4 further down must come from execute().
    EXPECT_EQ(command.getStatus(), 0);
    EXPECT_EQ(command.getName(), "Untitled FSEventCommand");
    StdoutCapture capture;
    FSEvent event(FSNotification("x", false, Creation));
    // Neither exception may leave execute(): if one did, it would end the loop that dispatches the
    // event.
    command.execute(&event);
    EXPECT_EQ(command.getStatus(), 4);
    const std::string expected = standard
        ? "| virtual void Tavi::FSEventCommand::execute(Tavi::FSEvent*) -  Caught Exception -> disk on fire\n"
        : "| virtual void Tavi::FSEventCommand::execute(Tavi::FSEvent*) - Uncaught Exception ?? \n";
    const std::string text = capture.text();
    EXPECT_TRUE(text.starts_with("ERROR [")) << text;
    EXPECT_TRUE(text.ends_with(expected)) << text;
  }
}

TEST(FSEventHandler, CommandMayRemoveItsOwnMapping) {
  class SelfRemoving : public FSEventCommand {
   public:
    explicit SelfRemoving(FSEventHandler& handler) : FSEventCommand(Creation), handler(handler) {}
    int32_t onNotification(const FSNotification&) override {
      // Drops the mapping while the handler is still inside this command's call.
      handler.remove(Creation);
      return 1;
    }
    FSEventHandler& handler;
  };
  FSEventHandler handler;
  // The test keeps no reference of its own, so the removal could free the command in mid-call
  // unless handle() holds one until the call is over.
  handler.add(Creation, createShared<SelfRemoving>(handler));
  FSEvent event(FSNotification("x", false, Creation));
  // The result still counts although the mapping it came from is already gone.
  EXPECT_TRUE(handler.handle(&event));
  EXPECT_FALSE(handler.contains(Creation));
}
