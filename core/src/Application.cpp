#include "tavix/Application.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "tavix/Logger.h"
#include "tavix/Thread.h"

namespace Tavi {

Application* Application::self = nullptr;

namespace {

// Signals received and not yet turned into events, one bit per number. The
// handler only sets bits here: it may interrupt a thread holding the logger's
// or the dispatcher's locks, so it must not lock, allocate or log.
std::atomic<uint64_t> receivedSignals{0};
static_assert(std::atomic<uint64_t>::is_always_lock_free);

constexpr int frameSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGKILL, SIGTSTP, SIGSTOP, SIGSEGV};

void writeText(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

void signalHandler(int signal) {
  if (signal != SIGSEGV) {
    if (signal > 0 && signal < 64) receivedSignals.fetch_or(uint64_t{1} << signal);
    return;
  }
  // Nothing here may lock or allocate: plain write(2), then _exit.
  if (Logger::canLog(TRACE)) {
    writeText("TRACE | Application: Interrupt signal (11) received.\n");
    writeText("TRACE | Oops! Just caught a SIGSEGV, terminating the application...\n");
  }
  ::_exit(1);
}

}  // namespace

Application* Application::getInstance() {
  static Application* instance = new Application();
  return instance;
}

Application::Application() {
  Logger::trace("Application: Instantiating class...");
  self = this;
}

Application::~Application() {
  Logger::flush();
  if (self == this) self = nullptr;
}

EventDispatcher* Application::getEventDispatcher() { return &dispatcher; }

void Application::arguments(int& count, char** vector) {
  Logger::trace("Application: arguments()");
  if (count <= 0 || vector == nullptr) {
    argumentCount = 0;
    argumentVector = nullptr;
    return;
  }
  argumentCount = count;
  argumentVector = vector;
}

std::vector<std::string> Application::getArguments() {
  std::vector<std::string> list;
  for (int32_t index = 0; index < argumentCount && argumentVector != nullptr; ++index) {
    list.emplace_back(argumentVector[index] != nullptr ? argumentVector[index] : "");
  }
  return list;
}

void Application::init() {
  struct sigaction action {};
  action.sa_handler = signalHandler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // SIGKILL and SIGSTOP are refused by the system; that is expected.
  for (const int signal : frameSignals) sigaction(signal, &action, nullptr);
  Logger::trace("Application: Interrupt signals installed.");
  dispatcher.addHandler(this);
}

void Application::queueReceivedSignals() {
  const uint64_t received = receivedSignals.exchange(0);
  for (int signal = 1; signal < 64; ++signal) {
    if ((received & (uint64_t{1} << signal)) == 0) continue;
    Logger::trace("Application: Interrupt signal (%d) received.", signal);
    dispatcher.queue(createShared<ApplicationEvent>(EventType::Signal, signal));
  }
}

int32_t Application::run() {
  init();
  Logger::trace("Application: Entering type loop.");
  running = true;
  while (running || !terminating) {
    queueReceivedSignals();
    dispatcher.dispatch();
    Thread::mssleep(500);
  }
  Logger::debug("Application: Leaving type loop.");
  return exitCode;
}

void Application::terminate(int code) {
  Logger::debug("Application: Terminating with exit(%d)...", code);
  exitCode = code;
  running = false;
  terminating = true;
}

bool Application::isTerminating() { return terminating; }

bool Application::handle(Event* event) {
  if (event == nullptr) return true;
  if (Logger::canLog(TRACE)) {
    Logger::trace("Application: %s [%s]", "virtual bool Tavi::Application::handle(Tavi::Event*)",
                  event->toString().c_str());
  }
  if (event->getEventType() != EventType::Signal) return true;
  // A signal-typed event of another class is treated like any other type.
  const auto* signalEvent = dynamic_cast<const ApplicationEvent*>(event);
  if (signalEvent == nullptr) return true;
  Logger::trace("Application: Received Terminating Event signal [%d]...", signalEvent->getSignal());
  Thread::mssleep(250);
  terminate(signalEvent->getSignal());
  return false;
}

}  // namespace Tavi
