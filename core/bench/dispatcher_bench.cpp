// The dispatcher against plain code doing the same work, in paired runs of
// alternating order; each line is the median of the pair ratios.
//   queueing: EventDispatcher::queue against a bare std::mutex and
//     std::deque of the same shared pointers, from 1 and from 8 threads;
//   dispatch: one dispatch of 10,000 events to 3 handlers against a plain
//     loop of the same handler calls over the same kind of list.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tavix/EventDispatcher.h"

namespace {

using Clock = std::chrono::steady_clock;
using EventList = std::vector<Tavi::Shared<Tavi::Event>>;

constexpr int pairs = 31;

// Kind 100 is neither of the library's own values, 9 and 10, so these events count as client
// events.
class BenchEvent : public Tavi::Event {
 public:
  BenchEvent() : Event(static_cast<Tavi::EventType>(100), 1) {}
  const char* getName() const override { return "BenchEvent"; }
};

// Kept out of line: the dispatcher makes a real call to each handler, so the
// plain loop must not get the handler inlined into it.
class PassingHandler : public Tavi::IEventHandler {
 public:
  [[gnu::noinline]] bool handle(Tavi::Event*) override {
    ++seen;
    return false;
  }
  long seen = 0;
};

EventList makeEvents(int count) {
  EventList events;
  events.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) events.push_back(Tavi::createShared<BenchEvent>());
  return events;
}

// Seconds for every thread to put its list through put, from one start.
double timeQueueing(std::vector<EventList>& lists, const std::function<void(Tavi::Shared<Tavi::Event>&&)>& put) {
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  for (EventList& list : lists) {
    workers.emplace_back([&go, &list, &put] {
      while (!go) std::this_thread::yield();
      for (auto& event : list) put(std::move(event));
    });
  }
  const auto start = Clock::now();
  go = true;
  for (auto& worker : workers) worker.join();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<EventList> makeLists(int threads, int perThread) {
  std::vector<EventList> lists;
  for (int t = 0; t < threads; ++t) lists.push_back(makeEvents(perThread));
  return lists;
}

double queueThroughDispatcher(int threads, int perThread) {
  std::vector<EventList> lists = makeLists(threads, perThread);
  Tavi::EventDispatcher dispatcher;
  const double elapsed = timeQueueing(lists, [&](Tavi::Shared<Tavi::Event>&& event) { dispatcher.queue(std::move(event)); });
  dispatcher.dispatch();
  return elapsed;
}

double queueThroughBareDeque(int threads, int perThread) {
  std::vector<EventList> lists = makeLists(threads, perThread);
  std::mutex mutex;
  std::deque<Tavi::Shared<Tavi::Event>> pending;
  return timeQueueing(lists, [&](Tavi::Shared<Tavi::Event>&& event) {
    std::lock_guard<std::mutex> guard(mutex);
    pending.push_back(std::move(event));
  });
}

double dispatchOnce(std::vector<PassingHandler>& handlers, int count) {
  Tavi::EventDispatcher dispatcher;
  for (auto& handler : handlers) dispatcher.addHandler(&handler);
  for (auto& event : makeEvents(count)) dispatcher.queue(std::move(event));
  const auto start = Clock::now();
  dispatcher.dispatch();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same calls, over the same kind of list, then the same release.
double plainLoop(std::vector<PassingHandler>& handlers, int count) {
  std::vector<Tavi::IEventHandler*> registered;
  for (auto& handler : handlers) registered.push_back(&handler);
  std::deque<Tavi::Shared<Tavi::Event>> taken;
  for (auto& event : makeEvents(count)) taken.push_back(std::move(event));
  const auto start = Clock::now();
  for (const auto& event : taken) {
    for (Tavi::IEventHandler* handler : registered) {
      if (handler->handle(event.get())) break;
    }
  }
  taken.clear();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Ratio {
  double median;
  double low;
  double high;
};

// Runs subject and baseline in pairs, the baseline first in every other
// pair; the median and the quartiles of subject time / baseline time.
Ratio pairedRatio(const std::function<double()>& subject, const std::function<double()>& baseline) {
  std::vector<double> ratios;
  for (int pair = 0; pair < pairs; ++pair) {
    double subjectTime = 0;
    double baselineTime = 0;
    if (pair % 2 == 0) {
      subjectTime = subject();
      baselineTime = baseline();
    } else {
      baselineTime = baseline();
      subjectTime = subject();
    }
    ratios.push_back(subjectTime / baselineTime);
  }
  std::sort(ratios.begin(), ratios.end());
  return {ratios[ratios.size() / 2], ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]};
}

void print(const char* what, const Ratio& ratio) {
  std::printf("%s: %.2f x (quartiles %.2f to %.2f, %d pairs)\n", what, ratio.median, ratio.low, ratio.high, pairs);
}

}  // namespace

int main() {
  // The dispatch goes first: the queueing runs leave the allocator's heap
  // grown, which would hide what a dispatch costs in a fresh process.
  std::vector<PassingHandler> dispatched(3);
  std::vector<PassingHandler> looped(3);
  const Ratio ratio = pairedRatio([&] { return dispatchOnce(dispatched, 10'000); },
                                  [&] { return plainLoop(looped, 10'000); });
  print("one dispatch of 10000 events to 3 handlers / plain loop of the same calls", ratio);

  const int total = 800'000;
  for (const int threads : {1, 8}) {
    const Ratio queueing = pairedRatio([&] { return queueThroughDispatcher(threads, total / threads); },
                                       [&] { return queueThroughBareDeque(threads, total / threads); });
    char what[96];
    std::snprintf(what, sizeof what, "queue from %d thread(s) / bare mutex+deque", threads);
    print(what, queueing);
  }
  // Both sides made every call.
  return dispatched[0].seen == looped[0].seen && dispatched[2].seen == pairs * 10'000L ? 0 : 1;
}
