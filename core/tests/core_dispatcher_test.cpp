/*
 * Checks event serials and the rules of dispatching: queued events go to handlers in registration
 * order until one returns true. Handlers append to a journal shared within a test, so comparing
 * one vector shows who was called, with what and in which order. Fixture gives each test a fresh
 * dispatcher and journal. Handlers are registered as raw pointers to objects local to the test, so
 * the dispatcher must not deliver anything once the test body has ended. Where log text matters,
 * logging is switched on and captured just around the calls under test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LoggerSettings.h"
#include "StdoutCapture.h"
#include "tavix/Core.h"
#include "tavix/EventDispatcher.h"

using namespace Tavi;

namespace {

class ClientEvent : public Event {
 public:
  // The cast gives the event a type number of the client's own; number tells instances apart in
  // the journal.
  explicit ClientEvent(int number) : Event(static_cast<EventType>(42), 1), number(number) {}
  const char* getName() const override { return "ClientEvent"; }
  std::string toString() const override { return "ClientEvent " + std::to_string(number); }
  int number;
};

// Records what it sees and answers with a fixed result.
class Recorder : public IEventHandler {
 public:
  Recorder(std::vector<std::string>& journal, std::string label, bool claims)
      : journal(journal), label(std::move(label)), claims(claims) {}
  bool handle(Event* event) override {
    journal.push_back(label + ":" + event->toString());
    return claims;
  }
  // Held by reference so that several recorders fill one list in true call order; the vector must
  // outlive them.
  std::vector<std::string>& journal;
  std::string label;
  bool claims;
};

class Fixture : public ::testing::Test {
 protected:
  EventDispatcher dispatcher;
  std::vector<std::string> journal;
};

}  // namespace

// The counter is shared by the process, not kept per thread. The exact step of one holds only
// while no other thread builds events, and currentSerial ends up equal to the last serial handed
// out, not the next one.
TEST(Event, SerialsGrowByOneWhicheverThreadBuilds) {
  const uint64_t first = ClientEvent(0).getSerial();
  uint64_t second = 0;
  std::thread([&] { second = ClientEvent(0).getSerial(); }).join();
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(Event::currentSerial.load(), second);
}

TEST(Event, SerialsNeverRepeatAcrossThreads) {
  // Sized before the threads start, so each thread appends to its own inner vector and no lock is
  // needed.
  std::vector<std::vector<uint64_t>> seen(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 1000; ++i) seen[t].push_back(ClientEvent(i).getSerial());
    });
  }
  for (auto& thread : threads) thread.join();
  std::vector<uint64_t> all;
  for (const auto& list : seen) all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end());
  // Sorting brings equal serials together, so a search for equal neighbours finds a repeat from
  // whichever threads it came.
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

TEST(Event, ApplicationEventTextAndName) {
  LoggerSettings settings(true, 0);
  StdoutCapture capture;
  {
    // The inner block ends before the capture is read, because destroying the event is what writes
    // the reclaiming line.
    ApplicationEvent event(EventType::Signal, 2);
    EXPECT_EQ(event.toString(), "ApplicationEvent : signal=2");
    EXPECT_STREQ(event.getName(), "ApplicationEvent");
    EXPECT_EQ(event.getEventType(), 9);
    EXPECT_EQ(event.getSignal(), 2);
  }
  EXPECT_TRUE(capture.text().ends_with("| reclaiming : ApplicationEvent : signal=2\n"));
}

TEST(Core, NamesItself) {
  Core core;
  EXPECT_EQ(core.className(), "Core");
}

TEST_F(Fixture, EmptyDispatchCallsNoHandler) {
  Recorder recorder(journal, "A", false);
  // Registered before logging starts, so the line count below covers dispatch alone.
  dispatcher.addHandler(&recorder);
  LoggerSettings settings(true, 0);
  StdoutCapture capture;
  dispatcher.dispatch();
  const std::string text = capture.text();
  EXPECT_TRUE(journal.empty());
  // Exactly one line: an empty queue returns early, without the size and completion lines of a
  // full dispatch.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_TRUE(text.ends_with("| EventDispatcher::dispatch() - No event, stopping dispatch.\n"));
}

TEST_F(Fixture, HandlersInRegistrationOrderUntilOneClaims) {
  Recorder a(journal, "A", false);
  Recorder b(journal, "B", true);
  dispatcher.addHandler(&a);
  dispatcher.addHandler(&b);
  dispatcher.queue(createShared<ClientEvent>(1));
  LoggerSettings settings(true, 0);
  StdoutCapture capture;
  dispatcher.dispatch();
  const std::string text = capture.text();
  EXPECT_EQ(journal, (std::vector<std::string>{"A:ClientEvent 1", "B:ClientEvent 1"}));
  const std::string claimed = "Event was handled, stop notification to other Handler(s).";
  size_t count = 0;
  // Each search resumes one character past the last hit. One occurrence is right, since A declines
  // the event and only B claims it.
  for (size_t at = text.find(claimed); at != std::string::npos; at = text.find(claimed, at + 1)) ++count;
  EXPECT_EQ(count, 1u);
  EXPECT_NE(text.find("| EventDispatcher::dispatch() - Queue.size=1\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("| EventDispatcher::dispatch() - Completed.\n"));
}

// A claim counts for one event, not for the rest of the batch: B misses event 1 but still gets
// event 2.
TEST_F(Fixture, ClaimingHandlerHidesOnlyThatEvent) {
  class ClaimsFirst : public IEventHandler {
   public:
    explicit ClaimsFirst(std::vector<std::string>& journal) : journal(journal) {}
    bool handle(Event* event) override {
      journal.push_back("A:" + event->toString());
      // The unchecked cast is valid because this test queues nothing but ClientEvent objects.
      return static_cast<ClientEvent*>(event)->number == 1;
    }
    std::vector<std::string>& journal;
  } a(journal);
  Recorder b(journal, "B", false);
  dispatcher.addHandler(&a);
  dispatcher.addHandler(&b);
  dispatcher.queue(createShared<ClientEvent>(1));
  dispatcher.queue(createShared<ClientEvent>(2));
  dispatcher.dispatch();
  EXPECT_EQ(journal, (std::vector<std::string>{"A:ClientEvent 1", "A:ClientEvent 2", "B:ClientEvent 2"}));
}

// The handler list keeps duplicates, and removal takes out the first match only: A, B, A becomes
// B, A, so A is then called after B.
TEST_F(Fixture, DuplicateHandlerIsCalledTwiceAndRemovedOnce) {
  Recorder a(journal, "A", false);
  Recorder b(journal, "B", false);
  dispatcher.addHandler(&a);
  dispatcher.addHandler(&b);
  dispatcher.addHandler(&a);
  dispatcher.queue(createShared<ClientEvent>(1));
  dispatcher.dispatch();
  EXPECT_EQ(journal, (std::vector<std::string>{"A:ClientEvent 1", "B:ClientEvent 1", "A:ClientEvent 1"}));

  journal.clear();
  {
    LoggerSettings settings(true, 0);
    StdoutCapture capture;
    dispatcher.removeHandler(&a);
    EXPECT_TRUE(capture.text().ends_with("| Found IEventHandler at[0], removed it.\n"));
  }
  dispatcher.queue(createShared<ClientEvent>(2));
  dispatcher.dispatch();
  EXPECT_EQ(journal, (std::vector<std::string>{"B:ClientEvent 2", "A:ClientEvent 2"}));

  Recorder stranger(journal, "S", false);
  LoggerSettings settings(true, 0);
  StdoutCapture capture;
  dispatcher.removeHandler(&stranger);
  // Removing a handler that was not registered neither throws nor logs.
  EXPECT_EQ(capture.text(), "");
}

// dispatch delivers the events that were waiting when it began. Without that rule the first call
// would already record both 1 and 2, and a handler that always queues again would keep it from
// returning.
TEST_F(Fixture, EventQueuedByAHandlerWaitsForTheNextDispatch) {
  class Requeuer : public IEventHandler {
   public:
    Requeuer(EventDispatcher& dispatcher, std::vector<std::string>& journal) : dispatcher(dispatcher), journal(journal) {}
    bool handle(Event* event) override {
      const int number = static_cast<ClientEvent*>(event)->number;
      journal.push_back(std::to_string(number));
      if (number == 1) dispatcher.queue(createShared<ClientEvent>(2));
      return true;
    }
    EventDispatcher& dispatcher;
    std::vector<std::string>& journal;
  } requeuer(dispatcher, journal);
  dispatcher.addHandler(&requeuer);
  dispatcher.queue(createShared<ClientEvent>(1));
  dispatcher.dispatch();
  EXPECT_EQ(journal, (std::vector<std::string>{"1"}));
  dispatcher.dispatch();
  EXPECT_EQ(journal, (std::vector<std::string>{"1", "2"}));
}

TEST_F(Fixture, WithoutHandlersEventsAreReleased) {
  auto event = createShared<ClientEvent>(1);
  // A weak pointer watches the event without keeping it alive. After the move below the dispatcher
  // holds the only owning reference, so expiry shows exactly when it lets go.
  std::weak_ptr<Event> watch = event;
  dispatcher.queue(std::move(event));
  EXPECT_FALSE(watch.expired());
  dispatcher.dispatch();
  EXPECT_TRUE(watch.expired());
}

TEST_F(Fixture, DeliveredEventsLiveToTheEndOfTheDispatch) {
  // The handler sees the second event while the first one must still exist.
  class Watcher : public IEventHandler {
   public:
    bool handle(Event* event) override {
      // Judged while event 2 is being handled, when event 1 has already been delivered; a
      // dispatcher that freed events one by one would give false.
      if (static_cast<ApplicationEvent*>(event)->getSignal() == 2) firstAliveAtSecond = !first.expired();
      return false;
    }
    std::weak_ptr<Event> first;
    bool firstAliveAtSecond = false;
  } watcher;
  dispatcher.addHandler(&watcher);
  auto first = createShared<ApplicationEvent>(EventType::Signal, 1);
  // Set before the move, which leaves the local pointer empty.
  watcher.first = first;
  dispatcher.queue(std::move(first));
  dispatcher.queue(createShared<ApplicationEvent>(EventType::Signal, 2));
  LoggerSettings settings(true, 0);
  StdoutCapture capture;
  dispatcher.dispatch();
  const std::string text = capture.text();
  EXPECT_TRUE(watcher.firstAliveAtSecond);
  EXPECT_TRUE(watcher.first.expired());
  const size_t secondSent = text.find("Sending Event[ApplicationEvent : signal=2]");
  const size_t firstReclaimed = text.find("| reclaiming : ApplicationEvent : signal=1\n");
  const size_t completed = text.find("| EventDispatcher::dispatch() - Completed.\n");
  ASSERT_NE(secondSent, std::string::npos) << text;
  ASSERT_NE(firstReclaimed, std::string::npos) << text;
  // The log shows the same rule from outside: event 1 is reclaimed after event 2 was sent, yet
  // before dispatch reports completion.
  EXPECT_LT(secondSent, firstReclaimed) << text;
  EXPECT_LT(firstReclaimed, completed) << text;
}

TEST_F(Fixture, ReentryFromAHandlerIsAnError) {
  class Reentrant : public IEventHandler {
   public:
    explicit Reentrant(EventDispatcher& dispatcher) : dispatcher(dispatcher) {}
    bool handle(Event*) override {
      // Each refusal is caught on the spot, so the three calls are tried independently and none of
      // the errors leaves the handler. queue is not among them, since handlers may call it.
      int refused = 0;
      try { dispatcher.dispatch(); } catch (const std::logic_error&) { ++refused; }
      try { dispatcher.addHandler(this); } catch (const std::logic_error&) { ++refused; }
      try { dispatcher.removeHandler(this); } catch (const std::logic_error&) { ++refused; }
      refusals = refused;
      return true;
    }
    EventDispatcher& dispatcher;
    // Stays at -1 if the handler is never called, which differs from 0, called but nothing
    // refused.
    int refusals = -1;
  } handler(dispatcher);
  dispatcher.addHandler(&handler);
  dispatcher.queue(createShared<ClientEvent>(1));
  dispatcher.dispatch();
  EXPECT_EQ(handler.refusals, 3);
  // The dispatcher is usable again afterwards.
  dispatcher.removeHandler(&handler);
}

// An exception from a handler leaves dispatch and costs only the event being handled. Events not
// yet delivered return to the front of the queue, ahead of newer ones.
TEST_F(Fixture, ThrowingHandlerPutsTheRestBackInFront) {
  class Thrower : public IEventHandler {
   public:
    bool handle(Event* event) override {
      if (armed && static_cast<ClientEvent*>(event)->number == 2) throw std::runtime_error("handler failed");
      return false;
    }
    bool armed = true;
  } thrower;
  Recorder recorder(journal, "R", true);
  // The thrower stands first, so event 2 fails before the recorder can see it, and it is missing
  // from both journals.
  dispatcher.addHandler(&thrower);
  dispatcher.addHandler(&recorder);
  for (int number = 1; number <= 4; ++number) dispatcher.queue(createShared<ClientEvent>(number));
  EXPECT_THROW(dispatcher.dispatch(), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"R:ClientEvent 1"}));
  // Queued after the failure to show the order: 3 and 4 were put back and must come before 5.
  dispatcher.queue(createShared<ClientEvent>(5));
  thrower.armed = false;
  dispatcher.dispatch();  // the mutex was released on the way out
  EXPECT_EQ(journal, (std::vector<std::string>{"R:ClientEvent 1", "R:ClientEvent 3", "R:ClientEvent 4",
                                               "R:ClientEvent 5"}));
}

// Eight producers queue while this thread dispatches; no event may be lost or delivered twice.
TEST_F(Fixture, QueueFromManyThreadsWhileDispatching) {
  class Counter : public IEventHandler {
   public:
    bool handle(Event*) override {
      ++count;
      return true;
    }
    // A plain long is enough, because handle runs only on the thread that calls dispatch and the
    // producers just queue.
    long count = 0;
  } counter;
  dispatcher.addHandler(&counter);
  constexpr int producers = 8;
  constexpr int perProducer = 5000;
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < producers; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < perProducer; ++i) dispatcher.queue(createShared<ClientEvent>(i));
      // Raised after the producer's last queue call, so done == producers means that all events
      // have been queued.
      done.fetch_add(1);
    });
  }
  while (done.load() < producers) dispatcher.dispatch();
  for (auto& thread : threads) thread.join();
  // Events may arrive after the loop's last dispatch took its batch and before done reached 8.
  // This call collects them, so the total is 8 * 5000 = 40,000.
  dispatcher.dispatch();
  EXPECT_EQ(counter.count, producers * perProducer);
}

TEST(NullEventDispatcher, TracesAndDropsEverything) {
  auto event = createShared<ClientEvent>(1);
  std::weak_ptr<Event> watch = event;
  LoggerSettings settings(true, 0);
  StdoutCapture capture;
  nullDispatcher->queue(std::move(event));
  // The event is gone as soon as queue returns; nothing is kept for a later dispatch.
  EXPECT_TRUE(watch.expired());
  nullDispatcher->dispatch();
  // Null is accepted here because the handler argument is only traced, not stored or called.
  nullDispatcher->addHandler(nullptr);
  nullDispatcher->removeHandler(nullptr);
  const std::string text = capture.text();
  // The traces hold full function signatures, so a change of namespace, name or parameter type in
  // NullEventDispatcher has to be repeated in these strings.
  for (const char* line : {"| virtual void Tavi::NullEventDispatcher::queue(Tavi::Shared<Tavi::Event>) - \n",
                           "| virtual void Tavi::NullEventDispatcher::dispatch() - \n",
                           "| virtual void Tavi::NullEventDispatcher::addHandler(Tavi::IEventHandler*) - \n",
                           "| virtual void Tavi::NullEventDispatcher::removeHandler(Tavi::IEventHandler*) - \n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}
