#pragma once
// The application frame: owns the dispatcher, turns SIGINT, SIGTERM, SIGQUIT,
// SIGTSTP into ApplicationEvents, and runs the event loop (one dispatch every
// 500 milliseconds) on the thread that calls run(). It is a handler itself,
// added by run(), and claims every event that is not a signal event, so
// client handlers are registered before run(). SIGSEGV ends the process with
// status 1, also after a stack overflow on the thread that called init() and
// in a Tavi::Thread body, each of which gets an alternate signal stack for
// the handler. A thread the client starts itself (std::thread,
// pthread_create) has none: there a stack overflow ends the process by
// signal 11 unless the thread first sets up a stack with sigaltstack.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "tavix/EventDispatcher.h"
#include "tavix/EventHandler.h"

namespace Tavi {

class Application : public IEventHandler {
 public:
  // The process-wide frame, made on first call and never destroyed.
  static Application* getInstance();
  // The most recently constructed frame; null once it is destroyed.
  static Application* self;

  Application();
  ~Application();

  // The frame keeps ownership.
  EventDispatcher* getEventDispatcher();
  // Borrows vector; a count of 0 or a null vector stores nothing.
  void arguments(int& count, char** vector);
  std::vector<std::string> getArguments();
  void init();
  // Loops until terminate(); returns the code given to it.
  int32_t run();
  // Any thread may call it.
  void terminate(int code);
  bool isTerminating();
  bool handle(Event* event) override;

 private:
  void queueReceivedSignals();

  EventDispatcher dispatcher;
  int32_t argumentCount = 0;
  char** argumentVector = nullptr;
  std::atomic<int32_t> exitCode{0};
  std::atomic<bool> running{false};
  std::atomic<bool> terminating{false};
};

}  // namespace Tavi
