#pragma once
// A named, numbered wrapper of one std::thread that runs a Runnable's run().
// The body polls isRunning(); stop() clears it without waiting. Call start,
// stop, join, setDaemon and the destructor from the owner's thread. The
// destructor waits for a body that can still be joined, so stop first. After
// setDaemon it returns at once for the default body, which it ends, and for a
// body that takes what it needs through adoptBody(); it clears running and
// waits for any other body run on the object itself, which would read the
// freed object.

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
  // the body needs from the object, unless the object was destroyed after
  // setDaemon; then it returns false and the body must end without touching
  // the object. Outside this Thread's body it just runs adopt.
  bool adoptBody(const std::function<void()>& adopt);
  // Destructors of derived classes call it before their members go: a
  // detached body is asked to end and is never let into adoptBody again;
  // returns once the body no longer needs the object.
  // False when no body was started or it can still be joined (it is then
  // waited for instead).
  bool abandonBody();
  // The running flag, shared with the body so that it outlives the object.
  std::shared_ptr<const std::atomic<bool>> runningFlag() const;

 private:
  struct BodyState;

  // Touches nothing of the Thread object but the target's run(), and not
  // even that once the object was abandoned; waits until start() has stored
  // the thread, since a body may delete its own Thread.
  static void privateRun(Runnable* target, std::shared_ptr<BodyState> state, std::shared_future<void> started);

  std::shared_ptr<BodyState> state;
  Runnable* target;
  std::unique_ptr<std::thread> thread;
  uint64_t id;
  std::string name;
};

}  // namespace Tavi
