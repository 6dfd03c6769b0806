#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <system_error>
#include <regex>
#include <thread>

#include "Eventually.h"
#include "LoggerSettings.h"
#include "StdoutCapture.h"
#include "tavix/Thread.h"

using Tavi::Thread;

namespace {

// A body that polls the running flag, counting its hooks.
class Worker : public Thread {
 public:
  Worker() : Thread("worker") {}
  // The body uses this class's members, so it must have ended before they are destroyed; leaving
  // the join to the base destructor would be too late.
  ~Worker() override {
    if (isRunning()) stop();
    join();
  }
  void run() override {
    bodyStarted = true;
    while (isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    bodyEnded = true;
  }
  void preStartHook() override { ++preStarts; }
  // No atomic needed: the hook runs on the thread that calls stop(), which is also the one that
  // reads the value.
  void postStopHook() override { postStopThread = std::this_thread::get_id(); }

  std::atomic<bool> bodyStarted{false};
  std::atomic<bool> bodyEnded{false};
  int preStarts = 0;
  std::thread::id postStopThread;
};

class Task : public Tavi::Runnable {
 public:
  void run() override { ran = true; }
  std::atomic<bool> ran{false};
};

}  // namespace

TEST(Thread, IdsCountUpByOne) {
  Thread first("one");
  Thread second("two");
  EXPECT_EQ(second.getId(), first.getId() + 1);
  // The counter holds the last id given out, so no other Thread may be created between these
  // lines.
  EXPECT_EQ(Thread::counter.load(), second.getId());
  EXPECT_EQ(first.getName(), "one");
}

TEST(Thread, RunsAGivenRunnable) {
  // Declared before the thread, which keeps only a pointer to it, so that it outlives the thread.
  Task task;
  Thread thread(&task, "task");
  thread.start();
  thread.join();
  EXPECT_TRUE(task.ran);
}

TEST(Thread, StopReturnsAtOnceAndRunsTheHookOnTheCaller) {
  Worker worker;
  worker.start();
  EXPECT_TRUE(worker.isRunning());
  while (!worker.bodyStarted) std::this_thread::yield();
  worker.stop();
  EXPECT_FALSE(worker.isRunning());
  EXPECT_EQ(worker.postStopThread, std::this_thread::get_id());
  worker.join();
  EXPECT_TRUE(worker.bodyEnded);
  EXPECT_EQ(worker.preStarts, 1);
}

TEST(Thread, SecondStartOnlyWarns) {
  LoggerSettings settings(true, 0);
  Worker worker;
  StdoutCapture capture;
  worker.start();
  worker.start();
  const std::string text = capture.text();
  const std::string warning =
      "WARN  \\[.*\\| void Tavi::Thread::start\\(\\) - Can't start Thread : \\[" + std::to_string(worker.getId()) +
      "\\] \\[worker\\]";
  EXPECT_TRUE(std::regex_search(text, std::regex(warning))) << text;
  // The hook runs before start() finds that the thread is already running, so a refused start
  // still counts.
  EXPECT_EQ(worker.preStarts, 2);
  worker.stop();
  worker.join();
}

TEST(Thread, JoinOfAnUnstartedThreadWritesNothing) {
  LoggerSettings settings(true, 0);
  Thread thread("idle");
  StdoutCapture capture;
  thread.join();
  // Without a started thread, both calls do nothing and neither throws.
  thread.setDaemon();
  EXPECT_EQ(capture.text(), "");
}

TEST(Thread, DestroyAfterJoinOrDetach) {
  Task task;
  {
    Thread joined(&task, "joined");
    joined.start();
    joined.join();
  }
  // Static like the waiter: nothing orders the detached body's last read
  // before the test's frame is reused.
  static std::atomic<bool> released{false};
  class Waiter : public Tavi::Runnable {
   public:
    explicit Waiter(std::atomic<bool>& released) : released(released) {}
    void run() override {
      while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::atomic<bool>& released;
  };
  static Waiter waiter(released);
  {
    Thread detached(&waiter, "detached");
    detached.start();
    detached.setDaemon();
    EXPECT_THROW(detached.setDaemon(), std::system_error);
  }
  released = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The object is gone while the body still runs: the destructor must not wait
// for it, and the body must end without touching the freed object (ASan).
TEST(Thread, DestroyingADetachedDefaultBodyReturnsAndEndsIt) {
  for (const int runFor : {0, 50}) {
    const size_t before = threadCount();
    auto* thread = new Thread("detached default body");
    thread->start();
    std::this_thread::sleep_for(std::chrono::milliseconds(runFor));
    thread->setDaemon();
    EXPECT_TRUE(deletesInTime(thread)) << runFor;
    EXPECT_TRUE(eventually([&] { return threadCount() == before; })) << runFor;
  }
}

TEST(Thread, DefaultBodyEndsWhenStopped) {
  Thread thread("default body");
  thread.start();
  // Gives the body time to enter its pause, so that stop() has something to interrupt.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const auto before = std::chrono::steady_clock::now();
  thread.stop();
  thread.join();
  // The two-second pause is cut short by stop.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
}

TEST(Thread, DestroyedFromItsOwnBody) {
  class SelfDeleting : public Thread {
   public:
    explicit SelfDeleting(std::atomic<bool>& gone) : Thread("self"), gone(gone) {}
    void run() override {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // Taken before the delete because the member gone no longer exists afterwards; the flag
      // itself lives in the test.
      std::atomic<bool>& flag = gone;
      delete this;
      flag = true;
    }
    std::atomic<bool>& gone;
  };
  std::atomic<bool> gone{false};
  (new SelfDeleting(gone))->start();
  // Polls for at least a second, 500 rounds of 2 ms, since a thread that deletes itself can't be
  // joined.
  for (int i = 0; i < 500 && !gone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(gone);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

namespace {

// A derived body written as the header asks: it takes what it needs first,
// and its destructor abandons the body before its members go. The label
// lives on the heap, so a read of it after the object went shows (ASan).
class Adopting : public Thread {
 public:
  explicit Adopting(std::atomic<int>& ran) : Thread("adopting"), ran(&ran), label(64, 'x') {}
  ~Adopting() override { abandonBody(); }
  void run() override {
    std::atomic<int>* count = nullptr;
    std::shared_ptr<const std::atomic<bool>> running;
    std::string copied;
    if (!adoptBody([&] {
          count = ran;
          running = runningFlag();
          copied = label;
        })) {
      return;
    }
    if (copied == std::string(64, 'x')) ++*count;
    while (*running) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

 private:
  std::atomic<int>* ran;
  std::string label;
};

}  // namespace

// Each way an owner may end a derived thread without join: the derived run
// is the one that runs, every time, and it never reads the gone object.
TEST(Thread, DerivedBodyRunsWhateverWayItsOwnerEndsIt) {
  struct Ending {
    const char* name;
    bool stop;
    bool detach;
  };
  const Ending endings[] = {{"stop, delete", true, false},
                            {"setDaemon, delete", false, true},
                            {"stop, setDaemon, delete", true, true}};
  constexpr int rounds = 200;
  for (const Ending& ending : endings) {
    const size_t before = threadCount();
    std::atomic<int> ran{0};
    for (int round = 0; round < rounds; ++round) {
      auto* thread = new Adopting(ran);
      thread->start();
      if (ending.stop) thread->stop();
      if (ending.detach) thread->setDaemon();
      delete thread;
    }
    EXPECT_TRUE(eventually([&] { return ran == rounds; })) << ending.name << ": " << ran << " of " << rounds;
    // ran outlives every body: they have all ended.
    EXPECT_TRUE(eventually([&] { return threadCount() == before; })) << ending.name;
  }
}

// A detached body of a separate target runs on without its Thread.
TEST(Thread, DetachedRunnableAlwaysRuns) {
  class Counting : public Tavi::Runnable {
   public:
    void run() override { ++runs; }
    std::atomic<int> runs{0};
  };
  // Static: a body still on its way out must find the target.
  static Counting job;
  constexpr int rounds = 1000;
  const int runsBefore = job.runs;
  const size_t before = threadCount();
  for (int round = 0; round < rounds; ++round) {
    Thread thread(&job, "job");
    thread.start();
    thread.setDaemon();
  }
  EXPECT_TRUE(eventually([&] { return job.runs - runsBefore == rounds; })) << job.runs - runsBefore << " of " << rounds;
  EXPECT_TRUE(eventually([&] { return threadCount() == before; }));
}

TEST(Thread, MssleepSleepsAtLeastThatLong) {
  const auto before = std::chrono::steady_clock::now();
  Thread::mssleep(50);
  // Only a lower bound, because a sleep may overrun on a busy machine.
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
}
