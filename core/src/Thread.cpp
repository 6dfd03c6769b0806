#include "tavix/Thread.h"

#include <cinttypes>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "tavix/Logger.h"

namespace Tavi {

std::atomic<uint64_t> Thread::counter{0};

// Shared by the object and its body, so a detached body may outlive the
// object.
struct Thread::BodyState {
  // Where the body is: a body calling its own object's run() is entering
  // until it adopts its state or ends, and the object must live till then.
  enum Phase { waiting, entering, adopted, ended };

  std::atomic<bool> running{false};
  // Guards abandoned and phase; the default body pauses on wake under it.
  std::mutex mutex;
  std::condition_variable wake;
  bool abandoned = false;
  Phase phase = waiting;

  void moveTo(Phase next) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      phase = next;
    }
    wake.notify_all();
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
    shared->wake.wait_for(lock, std::chrono::seconds(2), [&] { return !shared->running; });
  }
}

bool Thread::adoptBody(const std::function<void()>& adopt) {
  if (runningBody.target != static_cast<const Runnable*>(this) || runningBody.state == nullptr) {
    adopt();
    return true;
  }
  BodyState& body = *static_cast<BodyState*>(runningBody.state);
  {
    std::lock_guard<std::mutex> lock(body.mutex);
    if (body.abandoned) return false;
    adopt();
    body.phase = BodyState::adopted;
  }
  body.wake.notify_all();
  return true;
}

bool Thread::abandonBody() {
  // A body that can still be joined is waited for instead.
  if (!thread || thread->joinable()) return false;
  std::unique_lock<std::mutex> lock(state->mutex);
  state->abandoned = true;
  state->running = false;
  state->wake.notify_all();
  // A body on its own object may be on its way into run(), reading the
  // object to find it: the object stays until the body adopted its state or
  // ended (clearing running ends a body that polls it). Not when the body
  // itself destroys its object.
  if (target == static_cast<Runnable*>(this) && runningBody.state != state.get()) {
    state->wake.wait(lock, [this] { return state->phase != BodyState::entering; });
  }
  return true;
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
    state->running = true;
    std::promise<void> started;
    try {
      thread = std::make_unique<std::thread>(&Thread::privateRun, target, state, started.get_future().share());
      started.set_value();
    } catch (const std::system_error& error) {
      state->running = false;
      thread.reset();
      Logger::error("%s [%s] : Caught an Exception -> [%s]", startSignature, name.c_str(), error.what());
    }
  }
  Logger::flush();
}

void Thread::stop() {
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->running = false;
  }
  state->wake.notify_all();
  Logger::trace("%s - Stopping... [%" PRIu64 "] [%s]", stopSignature, id, name.c_str());
  postStopHook();
}

void Thread::join() {
  if (!thread || !thread->joinable()) return;
  Logger::trace("%s - Thread is joining : [%" PRIu64 "] [%s]", joinSignature, id, name.c_str());
  thread->join();
}

void Thread::setDaemon() {
  if (!thread) return;
  Logger::trace("%s - Detaching... [%" PRIu64 "] [%s]", setDaemonSignature, id, name.c_str());
  thread->detach();
}

bool Thread::isRunning() const { return state->running; }

const std::string& Thread::getName() const { return name; }

uint64_t Thread::getId() const { return id; }

void Thread::mssleep(unsigned int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Thread::privateRun(Runnable* target, std::shared_ptr<BodyState> state, std::shared_future<void> started) {
  started.wait();
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    if (state->abandoned) return;
    state->phase = BodyState::entering;
  }
  runningBody = {target, state.get()};
  target->run();
  runningBody = {};
  state->moveTo(BodyState::ended);
}

}  // namespace Tavi
