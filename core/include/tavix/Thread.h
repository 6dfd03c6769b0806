#pragma once
// A named, numbered wrapper of one std::thread that runs a Runnable's run().
// The body polls isRunning(); stop() clears it without waiting. Call start,
// stop, join, setDaemon and the destructor from the owner's thread. The
// destructor waits for a body that can still be joined, so stop first.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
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

 private:
  // Touches nothing of the Thread object, which a detached body may outlive;
  // waits until start() has stored the thread, since a body may delete its
  // own Thread.
  static void privateRun(Runnable* target, std::shared_future<void> started);

  std::atomic<bool> running{false};
  Runnable* target;
  std::unique_ptr<std::thread> thread;
  uint64_t id;
  std::string name;
  // Wakes the default body's pause when the thread is stopped.
  std::mutex pauseMutex;
  std::condition_variable pauseWake;
};

}  // namespace Tavi
