#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "LoggerSettings.h"
#include "StdoutCapture.h"
#include "tavix/Application.h"
#include "tavix/FSEvent.h"

using namespace Tavi;

namespace {

class Recorder : public IEventHandler {
 public:
  bool handle(Event* event) override {
    types.push_back(event->getEventType());
    return false;
  }
  std::vector<int> types;
};

// A type-9 event that is not an ApplicationEvent.
class ImpostorEvent : public Event {
 public:
  ImpostorEvent() : Event(EventType::Signal, 1) {}
  const char* getName() const override { return "Impostor"; }
};

}  // namespace

TEST(Application, SignalEndsRunWithItsNumber) {
  for (const int signal : {SIGTERM, SIGINT, SIGQUIT}) {
    LoggerSettings settings(true, 1);
    Application application;
    StdoutCapture capture;
    std::thread sender([signal] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      kill(getpid(), signal);
    });
    const auto before = std::chrono::steady_clock::now();
    const int32_t code = application.run();
    sender.join();
    EXPECT_EQ(code, signal);
    EXPECT_TRUE(application.isTerminating());
    // One pass of 500 ms, the 250 ms reaction and the pass that ends the loop.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
    const std::string text = capture.text();
    EXPECT_NE(text.find("| Application: Terminating with exit(" + std::to_string(signal) + ")...\n"),
              std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("| Application: Leaving type loop.\n")) << text;
  }
}

TEST(Application, TerminateFromAnotherThread) {
  Application application;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    application.terminate(3);
  });
  EXPECT_EQ(application.run(), 3);
  stopper.join();
  EXPECT_TRUE(application.isTerminating());
}

TEST(Application, TerminateBeforeRunNeedsASecondTerminate) {
  Application application;
  application.terminate(5);
  EXPECT_TRUE(application.isTerminating());
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    application.terminate(6);
  });
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(application.run(), 6);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(600));
  stopper.join();
}

TEST(Application, ClaimsEveryEventButTheSignal) {
  Application application;
  application.init();
  Recorder later;
  application.getEventDispatcher()->addHandler(&later);
  FSEvent fileEvent(FSNotification("a", false, Creation));
  EXPECT_TRUE(application.handle(&fileEvent));
  ImpostorEvent impostor;
  EXPECT_TRUE(application.handle(&impostor));
  EXPECT_FALSE(application.isTerminating());

  application.getEventDispatcher()->queue(createShared<FSEvent>(FSNotification("b", false, Creation)));
  application.getEventDispatcher()->queue(createShared<ApplicationEvent>(EventType::Signal, 15));
  application.getEventDispatcher()->dispatch();
  EXPECT_EQ(later.types, std::vector<int>{9});
  EXPECT_TRUE(application.isTerminating());
}

TEST(Application, HandlerRegisteredFirstSeesEventsFirst) {
  Application application;
  Recorder first;
  application.getEventDispatcher()->addHandler(&first);
  application.init();
  application.getEventDispatcher()->queue(createShared<FSEvent>(FSNotification("b", false, Creation)));
  application.getEventDispatcher()->dispatch();
  EXPECT_EQ(first.types, std::vector<int>{10});
}

TEST(Application, Arguments) {
  Application application;
  EXPECT_TRUE(application.getArguments().empty());
  char one[] = "prog", two[] = "-x", three[] = "file";
  char* vector[] = {one, two, three, nullptr};
  int count = 3;
  application.arguments(count, vector);
  EXPECT_EQ(application.getArguments(), (std::vector<std::string>{"prog", "-x", "file"}));
  int none = 0;
  application.arguments(none, vector);
  EXPECT_TRUE(application.getArguments().empty());
}

TEST(Application, SelfFollowsTheLatestFrame) {
  {
    Application application;
    EXPECT_EQ(Application::self, &application);
  }
  EXPECT_EQ(Application::self, nullptr);
  Application* instance = Application::getInstance();
  EXPECT_EQ(instance, Application::getInstance());
  EXPECT_EQ(Application::self, instance);
}

TEST(ApplicationDeathTest, SegmentationFaultExitsWithOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Logger::LoggerOutputEnabled = true;
        Logger::LogLevel = 0;
        Application application;
        application.init();
        raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(1), "");
}
