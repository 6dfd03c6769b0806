#pragma once
// A named, numbered wrapper of one std::thread that runs a Runnable's run().
// The body polls isRunning(); stop() clears it without waiting. Call start,
// stop, join, setDaemon and the destructor from the owner's thread. The
// destructor waits for a body that can still be joined, so stop first.
// A separate Runnable always runs, joined or detached; it must outlive the
// body. A body on the object itself (a derived run()) is called only once
// start() has returned; it takes what it needs through adoptBody() first,
// and the derived destructor calls abandonBody() before its members go, so
// start, stop or setDaemon, then delete, is safe without join. After
// setDaemon the destructor ends the default body and returns at once.
// Every body runs on an alternate signal stack of its own, so the frame's
// SIGSEGV handler also catches a stack overflow there.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace Tavi {

class Runnable {
 public:
  virtual void run() = 0;

 protected:
  ~Runnable() = default;
};

class Thread : public Runnable {
 public:
  // Ids count from 1 in each process.
  static std::atomic<uint64_t> counter;

  explicit Thread(const char* name);
  Thread(Runnable* target, const char* name);
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Default body: a DEBUG line every 2 seconds until the thread is stopped.
  void run() override;
  virtual void preStartHook();
  virtual void postStopHook();
  virtual ~Thread();

  // Starts at most once; later calls only warn.
  void start();
  void stop();
  void join();
  // Throws std::system_error when already joined or detached.
  void setDaemon();
  bool isRunning() const;
  const std::string& getName() const;
  uint64_t getId() const;

  static void mssleep(unsigned int milliseconds);

 protected:
  // Called first by a body on its own thread: runs adopt, which copies what
  // the body needs from the object, while the object surely lives. False
  // once the object was abandoned after an earlier adoption: the body must
  // then end without touching it. Outside this Thread's body it just runs
  // adopt.
  bool adoptBody(const std::function<void()>& adopt);
  // Destructors of derived classes call it before their members go: returns
  // once the body has adopted or ended, so it no longer reads the object,
  // joinable or not; a detached body is also asked to end. True when a body
  // was started and detached: it may run on past the object.
  bool abandonBody();
  // The running flag, shared with the body so that it outlives the object.
  std::shared_ptr<const std::atomic<bool>> runningFlag() const;

 private:
  struct BodyState;

  // Touches nothing of the Thread object but the target's run(), which it
  // calls only once start() has stored the thread, since a body may delete
  // its own Thread.
  static void privateRun(Runnable* target, std::shared_ptr<BodyState> state);

  std::shared_ptr<BodyState> state;
  Runnable* target;
  std::unique_ptr<std::thread> thread;
  uint64_t id;
  std::string name;
};

}  // namespace Tavi
