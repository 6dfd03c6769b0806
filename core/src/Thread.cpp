/*
 * Runs a Runnable, or the object itself, on a std::thread with cooperative stopping. start()
 * spawns privateRun(), which waits until the thread handle is stored and then calls run() on the
 * target. stop() only clears the running flag, wakes the default loop and calls postStopHook();
 * the body has to notice and return. join() or the destructor then waits for it.
 */
#include "tavix/Thread.h"

#include <cinttypes>
#include <chrono>
#include <system_error>

#include "tavix/Logger.h"

namespace Tavi {

std::atomic<uint64_t> Thread::counter{0};

namespace {

constexpr const char* constructorSignature = "Tavi::Thread::Thread(Tavi::Runnable*, const char*)";
constexpr const char* destructorSignature = "Tavi::Thread::~Thread()";
constexpr const char* startSignature = "void Tavi::Thread::start()";
constexpr const char* joinSignature = "void Tavi::Thread::join()";
constexpr const char* setDaemonSignature = "void Tavi::Thread::setDaemon()";
constexpr const char* stopSignature = "void Tavi::Thread::stop()";
constexpr const char* runSignature = "virtual void Tavi::Thread::run()";

}  // namespace

Thread::Thread(const char* name) : target(this), id(counter.fetch_add(1) + 1), name(name) {
  Logger::trace("%s ", this->name.c_str());
}

Thread::Thread(Runnable* target, const char* name) : target(target), id(counter.fetch_add(1) + 1), name(name) {
  Logger::trace("%s ", constructorSignature);
}

// Does not clear the running flag, so a body that loops on isRunning() needs stop() first, or the
// join below keeps waiting.
Thread::~Thread() {
  Logger::trace("%s ", destructorSignature);
  if (thread && thread->joinable()) {
    // A thread deleted from its own body cannot wait for itself.
    if (thread->get_id() == std::this_thread::get_id()) {
      thread->detach();
    } else {
      thread->join();
    }
  }
}

void Thread::run() {
  while (isRunning()) {
    Logger::debug("%s - ", runSignature);
    std::unique_lock<std::mutex> lock(pauseMutex);
    // Releases the mutex while waiting and returns after two seconds or once stop() has cleared
    // the flag; the predicate filters out spurious wake-ups.
    pauseWake.wait_for(lock, std::chrono::seconds(2), [this] { return !isRunning(); });
  }
}

void Thread::preStartHook() {}

void Thread::postStopHook() {}

void Thread::start() {
  // Runs even when the start is then refused below, so an override must tolerate repeated calls.
  preStartHook();
  // The handle is kept after join() or setDaemon(), so an object can be started only once. Only a
  // failed spawn clears it and allows another try.
  if (thread) {
    Logger::warning("%s - Can't start Thread : [%" PRIu64 "] [%s]", startSignature, id, name.c_str());
  } else {
    Logger::trace("%s - Spawning new std::thread : [%" PRIu64 "] [%s]", startSignature, id, name.c_str());
    // Set before the spawn; otherwise the new thread could see false and leave its loop at once.
    running = true;
    std::promise<void> started;
    try {
      // The new thread blocks on the future until the handle has been assigned, so a body that
      // uses or deletes this object finds it complete.
      thread = std::make_unique<std::thread>(&Thread::privateRun, target, started.get_future().share());
      started.set_value();
    } catch (const std::system_error& error) {
      running = false;
      thread.reset();
      Logger::error("%s [%s] : Caught an Exception -> [%s]", startSignature, name.c_str(), error.what());
    }
  }
  Logger::flush();
}

void Thread::stop() {
  {
    // Changing the flag under pauseMutex prevents a lost wake-up: without it, the flag could
    // change between the predicate check and the wait, and the notification would go unheard.
    std::lock_guard<std::mutex> lock(pauseMutex);
    running = false;
  }
  pauseWake.notify_all();
  Logger::trace("%s - Stopping... [%" PRIu64 "] [%s]", stopSignature, id, name.c_str());
  // Called after the flag is cleared, so a body that the hook wakes already sees isRunning() as
  // false.
  postStopHook();
}

void Thread::join() {
  // Returns at once if the thread was never started, was already joined or has been detached.
  if (!thread || !thread->joinable()) return;
  Logger::trace("%s - Thread is joining : [%" PRIu64 "] [%s]", joinSignature, id, name.c_str());
  thread->join();
}

void Thread::setDaemon() {
  if (!thread) return;
  Logger::trace("%s - Detaching... [%" PRIu64 "] [%s]", setDaemonSignature, id, name.c_str());
  // From here on the handle is not joinable, so neither join() nor the destructor waits; the
  // object must outlive the body that uses it.
  thread->detach();
}

bool Thread::isRunning() const { return running; }

const std::string& Thread::getName() const { return name; }

uint64_t Thread::getId() const { return id; }

void Thread::mssleep(unsigned int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Thread::privateRun(Runnable* target, std::shared_future<void> started) {
  started.wait();
  target->run();
}

}  // namespace Tavi
