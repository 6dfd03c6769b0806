#include "tavix/Thread.h"

#include <cinttypes>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "SignalStack.h"
#include "tavix/Logger.h"

namespace Tavi {

std::atomic<uint64_t> Thread::counter{0};

// Shared by the object and its body, so a detached body may outlive the
// object. One mutex guards the phase, the abandoned mark and every change
// of running; waits on changed see them all.
struct Thread::BodyState {
  // starting: start() is still storing the thread, and the body waits;
  // entering: the body is on its way into the target's run(), reading its
  // object to get there; adopted: a body on its own object has taken what
  // it needs (adoptBody); ended: the body has left the target.
  enum Phase { starting, entering, adopted, ended };

  // Read without the mutex by isRunning().
  std::atomic<bool> running{false};
  std::mutex mutex;
  std::condition_variable changed;
  Phase phase = starting;
  // The object is going: a body already inside may still adopt once, while
  // the owner waits for it, but no later adoption reads the object.
  bool abandoned = false;

  // Both notify under the mutex: a waiter that wakes may let the last
  // reference to this state go as soon as it has the mutex again.
  void moveTo(Phase next) {
    std::lock_guard<std::mutex> lock(mutex);
    phase = next;
    changed.notify_all();
  }
  void setRunning(bool value) {
    std::lock_guard<std::mutex> lock(mutex);
    running = value;
    changed.notify_all();
  }
};

namespace {

// The body running on this thread, set by privateRun for its whole length;
// the state is a Thread::BodyState.
struct RunningBody {
  const Runnable* target = nullptr;
  void* state = nullptr;
};
thread_local RunningBody runningBody;

constexpr const char* constructorSignature = "Tavi::Thread::Thread(Tavi::Runnable*, const char*)";
constexpr const char* destructorSignature = "Tavi::Thread::~Thread()";
constexpr const char* startSignature = "void Tavi::Thread::start()";
constexpr const char* joinSignature = "void Tavi::Thread::join()";
constexpr const char* setDaemonSignature = "void Tavi::Thread::setDaemon()";
constexpr const char* stopSignature = "void Tavi::Thread::stop()";
constexpr const char* runSignature = "virtual void Tavi::Thread::run()";

}  // namespace

Thread::Thread(const char* name)
    : state(std::make_shared<BodyState>()), target(this), id(counter.fetch_add(1) + 1), name(name) {
  Logger::trace("%s ", this->name.c_str());
}

Thread::Thread(Runnable* target, const char* name)
    : state(std::make_shared<BodyState>()), target(target), id(counter.fetch_add(1) + 1), name(name) {
  Logger::trace("%s ", constructorSignature);
}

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
  abandonBody();
}

void Thread::run() {
  std::shared_ptr<BodyState> shared;
  if (!adoptBody([&] { shared = state; })) return;
  while (shared->running) {
    Logger::debug("%s - ", runSignature);
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->changed.wait_for(lock, std::chrono::seconds(2), [&] { return !shared->running; });
  }
}

bool Thread::adoptBody(const std::function<void()>& adopt) {
  if (runningBody.target != static_cast<const Runnable*>(this) || runningBody.state == nullptr) {
    adopt();
    return true;
  }
  // The state through the body's own reference: the object may be gone.
  BodyState& body = *static_cast<BodyState*>(runningBody.state);
  std::lock_guard<std::mutex> lock(body.mutex);
  if (body.abandoned && body.phase != BodyState::entering) return false;
  adopt();
  body.phase = BodyState::adopted;
  body.changed.notify_all();
  return true;
}

bool Thread::abandonBody() {
  if (!thread) return false;
  const bool detached = !thread->joinable();
  std::unique_lock<std::mutex> lock(state->mutex);
  state->abandoned = true;
  // A detached body is asked to end; a joinable one is waited for.
  if (detached) state->running = false;
  state->changed.notify_all();
  // A body on its own object reads the object on its way into run(): the
  // object stays until the body has adopted what it needs or ended, so the
  // run() that runs is the derived one and no read meets a freed member.
  // Not when the body itself destroys its object.
  if (target == static_cast<Runnable*>(this) && runningBody.state != state.get()) {
    state->changed.wait(lock, [this] { return state->phase != BodyState::entering; });
  }
  return detached;
}

std::shared_ptr<const std::atomic<bool>> Thread::runningFlag() const {
  return std::shared_ptr<const std::atomic<bool>>(state, &state->running);
}

void Thread::preStartHook() {}

void Thread::postStopHook() {}

void Thread::start() {
  preStartHook();
  if (thread) {
    Logger::warning("%s - Can't start Thread : [%" PRIu64 "] [%s]", startSignature, id, name.c_str());
  } else {
    Logger::trace("%s - Spawning new std::thread : [%" PRIu64 "] [%s]", startSignature, id, name.c_str());
    state->setRunning(true);
    try {
      thread = std::make_unique<std::thread>(&Thread::privateRun, target, state);
      // Only now may the body call run(): the object is whole and the
      // thread stored for a body that deletes its own Thread.
      state->moveTo(BodyState::entering);
    } catch (const std::system_error& error) {
      state->setRunning(false);
      thread.reset();
      Logger::error("%s [%s] : Caught an Exception -> [%s]", startSignature, name.c_str(), error.what());
    }
  }
  Logger::flush();
}

void Thread::stop() {
  state->setRunning(false);
  Logger::trace("%s - Stopping... [%" PRIu64 "] [%s]", stopSignature, id, name.c_str());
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

bool Thread::isRunning() const { return state->running; }

const std::string& Thread::getName() const { return name; }

uint64_t Thread::getId() const { return id; }

void Thread::mssleep(unsigned int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Thread::privateRun(Runnable* target, std::shared_ptr<BodyState> state) {
  {
    std::unique_lock<std::mutex> lock(state->mutex);
    state->changed.wait(lock, [&] { return state->phase != BodyState::starting; });
  }
  // A stack overflow in the body then ends through the frame's SIGSEGV
  // handler, as on the frame's own thread.
  SignalStack signalStack;
  signalStack.install();
  runningBody = {target, state.get()};
  target->run();
  runningBody = {};
  state->moveTo(BodyState::ended);
}

}  // namespace Tavi
