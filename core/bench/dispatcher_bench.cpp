// Dispatcher throughput: events queued per second from 1 and from 8 threads,
// and the time of one dispatch of 10,000 events through 3 handlers.
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "tavix/EventDispatcher.h"

namespace {

using Clock = std::chrono::steady_clock;

// Kind 100 is neither of the library's own values, 9 and 10, so these events count as client
// events.
class BenchEvent : public Tavi::Event {
 public:
  BenchEvent() : Event(static_cast<Tavi::EventType>(100), 1) {}
  const char* getName() const override { return "BenchEvent"; }
};

class PassingHandler : public Tavi::IEventHandler {
 public:
  // Returning false passes the event on, so each of the three registered handlers sees every
  // event; true would end its journey at the first one.
  bool handle(Tavi::Event*) override {
    ++seen;
    return false;
  }
  long seen = 0;
};

double seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Starting and joining the threads falls inside the measured time, so perThread must be large
// enough to make that cost small.
double queueRate(int threads, int perThread) {
  Tavi::EventDispatcher dispatcher;
  const auto start = Clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < perThread; ++i) dispatcher.queue(Tavi::createShared<BenchEvent>());
    });
  }
  for (auto& worker : workers) worker.join();
  const double elapsed = seconds(Clock::now() - start);
  // With no handler added, this only drains the queue, and it runs after the clock has been read
  // so the rate covers queueing alone.
  dispatcher.dispatch();
  return threads * perThread / elapsed;
}

}  // namespace

int main() {
  const int total = 2'000'000;
  for (const int threads : {1, 8}) {
    double best = 0;
    for (int round = 0; round < 3; ++round) {
      // The total is shared out, 2,000,000 / 8 = 250,000 per thread, so both settings queue the
      // same number of events.
      const double rate = queueRate(threads, total / threads);
      if (rate > best) best = rate;
    }
    std::printf("queue from %d thread(s): %.0f events/s\n", threads, best);
  }

  PassingHandler handlers[3];
  Tavi::EventDispatcher dispatcher;
  for (auto& handler : handlers) dispatcher.addHandler(&handler);
  double best = 1e9;
  for (int round = 0; round < 20; ++round) {
    // Filling the queue stays outside the timed part; only dispatch() is measured.
    for (int i = 0; i < 10'000; ++i) dispatcher.queue(Tavi::createShared<BenchEvent>());
    const auto start = Clock::now();
    dispatcher.dispatch();
    const double elapsed = seconds(Clock::now() - start);
    if (elapsed < best) best = elapsed;
  }
  std::printf("dispatch of 10000 events to 3 handlers: %.3f ms (best of 20)\n", best * 1e3);
  // 20 rounds of 10,000 events make 200,000 calls, so a lost or repeated delivery to the first
  // handler turns into exit code 1.
  return handlers[0].seen == 200'000 ? 0 : 1;
}
