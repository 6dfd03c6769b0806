/*
 * Drives Application's loop, its claiming of events, its argument list and its crash handling
 * inside a live process. The loop tests call run() on the test's own thread while a helper thread
 * sends a signal or calls terminate(), then check the code that run() returns. Crashes happen in
 * death-test children, so the runner survives them and sees only an exit status. Logger switches
 * and Application::self belong to the whole process: LoggerSettings puts the former back, and a
 * frame going out of scope clears the latter.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "LoggerSettings.h"
#include "StdoutCapture.h"
#include "tavix/Application.h"
#include "tavix/FSEvent.h"
#include "tavix/Thread.h"
#include "tavix/TimeHelper.h"

using namespace Tavi;

namespace {

class Recorder : public IEventHandler {
 public:
  bool handle(Event* event) override {
    types.push_back(event->getEventType());
    // Leaves the event unclaimed, so a Recorder ahead of the application only listens and the
    // event still goes on.
    return false;
  }
  std::vector<int> types;
};

// A type-9 event that is not an ApplicationEvent.
class ImpostorEvent : public Event {
 public:
  // Carries the signal's type number without its class: a handler that went by the number alone
  // and cast would read members that are not there.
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
      // The pause lets run() get under way. A signal that came before its handler was in place
      // would take the default action and end the whole test program.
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
    // text() is called while the application still exists, so the loop's closing line has to be
    // the last one logged by then.
    EXPECT_TRUE(text.ends_with("| Application: Leaving type loop.\n")) << text;
  }
}

TEST(Application, TerminateFromAnotherThread) {
  Application application;
  std::thread stopper([&] {
    // Terminate must fall inside run(): as the next test shows, a request made earlier does not
    // end the loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    application.terminate(3);
  });
  EXPECT_EQ(application.run(), 3);
  stopper.join();
  EXPECT_TRUE(application.isTerminating());
}

TEST(Application, TerminateBeforeRunNeedsASecondTerminate) {
  Application application;
  // The early request shows in isTerminating() but does not end the later run(), which returns 6
  // and not 5.
  application.terminate(5);
  EXPECT_TRUE(application.isTerminating());
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    application.terminate(6);
  });
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(application.run(), 6);
  // The stopper begins its 700 ms sleep slightly before this clock is read, so the bound is 600 ms
  // to leave room for that.
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(600));
  stopper.join();
}

TEST(Application, ClaimsEveryEventButTheSignal) {
  Application application;
  // Handlers see events in the order they were added, so init() must come first here to put the
  // application ahead of the recorder.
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
  // The file event, type 10, was claimed by the application and never got here; the signal, type
  // 9, was handled and still passed on.
  EXPECT_EQ(later.types, std::vector<int>{9});
  EXPECT_TRUE(application.isTerminating());
}

TEST(Application, HandlerRegisteredFirstSeesEventsFirst) {
  Application application;
  Recorder first;
  // Added before init(), the recorder stands ahead of the application and sees the file event that
  // it would otherwise claim.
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
  // A second call replaces the list instead of adding to it: with a count of 0 the three earlier
  // entries go, although the vector still holds them.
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
  // With no frame alive getInstance() supplies one, and later calls must return that same object
  // instead of another.
  Application* instance = Application::getInstance();
  EXPECT_EQ(instance, Application::getInstance());
  EXPECT_EQ(Application::self, instance);
}

TEST(ApplicationDeathTest, SegmentationFaultExitsWithOne) {
  // The threadsafe style starts the test program afresh for the child, so the child does not
  // depend on a fork of a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // ExitedWithCode accepts a normal exit only, so a child killed by signal 11 fails here even
  // though it also ended.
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

namespace {

volatile bool deeper = true;

// Recurses until the stack runs out; the volatile frame and flag keep the
// compiler from folding the recursion away.
[[gnu::noinline]] int exhaustStack(int depth) {
  // Each call uses at least 1 KiB, so a stack of 8 MiB is gone within 8192 calls.
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (!deeper) return frame[0];
  // The addition after the call keeps this frame needed until the inner call returns, so the call
  // cannot become a jump that reuses the frame.
  return exhaustStack(depth + 1) + frame[0];
}

}  // namespace

// The commonest segmentation fault leaves no stack for the handler: it must
// still end with status 1, not by signal 11, on the thread that called init,
// on a thread of the client's own that calls init itself, and in the body of
// a Tavi::Thread, which never calls it.
TEST(ApplicationDeathTest, StackOverflowExitsWithOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  class Overflowing : public Tavi::Runnable {
   public:
    void run() override { exhaustStack(0); }
  };
  enum Place { mainThread, ownThread, threadBody };
  const std::pair<Place, const char*> places[] = {
      {mainThread, "main thread"}, {ownThread, "own thread"}, {threadBody, "Thread body"}};
  for (const auto& [place, name] : places) {
    EXPECT_EXIT(
        {
          const auto overflow = [] {
            Application application;
            application.init();
            exhaustStack(0);
          };
          if (place == mainThread) overflow();
          if (place == ownThread) std::thread(overflow).join();
          if (place == threadBody) {
            // Here init() runs on the main thread only; the body gets its signal stack from
            // Thread::privateRun, which installs one before it calls run().
            Application application;
            application.init();
            Overflowing body;
            Tavi::Thread thread(&body, "overflowing");
            thread.start();
            // Without the wait the child could reach exit(0) before the body has used up its
            // stack.
            thread.join();
          }
          std::exit(0);
        },
        ::testing::ExitedWithCode(1), "")
        << name;
  }
}

namespace {

// Milliseconds of a "Mar 05 14:03:07.042 2024" stamp, counted as if it were UTC.
int64_t stampMilliseconds(const std::smatch& match) {
  static const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  std::tm fields{};
  // The offset in the joined names divided by three is the month counted from 0: "Mar" is found at
  // 6, which gives 2.
  fields.tm_mon = static_cast<int>(months.find(match[1].str()) / 3);
  fields.tm_mday = std::stoi(match[2]);
  fields.tm_hour = std::stoi(match[3]);
  fields.tm_min = std::stoi(match[4]);
  fields.tm_sec = std::stoi(match[5]);
  fields.tm_year = std::stoi(match[7]) - 1900;
  // timegm() applies no zone. Both stamps are in the same local time, so the missing offset
  // cancels out when one is subtracted from the other.
  return int64_t{timegm(&fields)} * 1000 + std::stoi(match[6]);
}

}  // namespace

TEST(ApplicationDeathTest, SegmentationFaultLinesKeepTheLogLayout) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this body again from the start, so the file's name must
  // come out the same there; the working folder keeps builds apart.
  const std::string path = "tavix-segv-lines.txt";
  EXPECT_EXIT(
      {
        // A zone three hours east of UTC with a name of its own, so the
        // handler's own local-time arithmetic shows.
        setenv("TZ", "XYZ-3", 1);
        tzset();
        const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        Logger::LoggerOutputEnabled = true;
        Logger::LogLevel = 0;
        Logger::DisplayTimezone = true;
        Logger::DisplayThread = true;
        const std::string reference = "reference " + TimeHelper::getTimestamp(true) + "\n";
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, reference.data(), reference.size());
        Application application;
        application.init();
        raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(1), "");
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  // Removed before the first assertion, so a failing test leaves no file behind for the next run.
  std::remove(path.c_str());
  const std::string text = content.str();

  // Seven groups in the order stampMilliseconds reads them: month, day, hour, minute, second,
  // milliseconds, year. A group added in front would shift them all.
  const std::string stamp = R"(([A-Z][a-z]{2}) (\d{2}) (\d{2}):(\d{2}):(\d{2})\.(\d{3}) (\d{4}))";
  std::smatch reference;
  ASSERT_TRUE(std::regex_search(text, reference, std::regex("reference " + stamp + " TZ=XYZ\n"))) << text;
  // The leading group does not capture, so the stamp's groups keep the numbers 1 to 7 in this
  // pattern too.
  const std::string linePrefix = R"((?:^|\n)TRACE \[)" + stamp + R"( TZ=XYZ\] Thread:\d+ \| )";
  for (const std::string message : {R"(Application: Interrupt signal \(11\) received\.)",
                                    R"(Oops! Just caught a SIGSEGV, terminating the application\.\.\.)"}) {
    std::smatch line;
    ASSERT_TRUE(std::regex_search(text, line, std::regex(linePrefix + message + "\n"))) << message << "\n" << text;
    const int64_t late = stampMilliseconds(line) - stampMilliseconds(reference);
    // The reference was written before the crash, so no handler line may be earlier. Leaving out
    // the zone's three hours would put the difference 10,800,000 ms off.
    EXPECT_GE(late, 0) << text;
    EXPECT_LT(late, 5000) << text;
  }
}
