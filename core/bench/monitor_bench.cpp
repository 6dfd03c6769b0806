// Delay from a file's creation to its FSEvent being queued on the dispatcher.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tavix/EventDispatcher.h"
#include "tavix/FSMonitor.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stamps the moment each event is queued and wakes the waiting creator.
class StampingDispatcher : public Tavi::IEventDispatcher {
 public:
  void queue(Tavi::Shared<Tavi::Event>) override {
    // The stamp is taken before locking, so time spent waiting for the mutex does not lengthen the
    // measured delay.
    const Clock::time_point now = Clock::now();
    {
      std::lock_guard<std::mutex> lock(mutex);
      queuedAt = now;
      ++queued;
    }
    // Notifying after the lock is released lets the woken creator take the mutex without waiting
    // for this thread.
    arrived.notify_all();
  }
  void dispatch() override {}
  void addHandler(Tavi::IEventHandler*) override {}
  void removeHandler(Tavi::IEventHandler*) override {}

  int count() {
    std::lock_guard<std::mutex> lock(mutex);
    return queued;
  }
  // The stamp of the first event queued after the count was before.
  Clock::time_point waitPast(int before) {
    std::unique_lock<std::mutex> lock(mutex);
    // Testing the count covers an event queued before the wait began, as well as spurious
    // wake-ups.
    arrived.wait(lock, [&] { return queued != before; });
    return queuedAt;
  }

 private:
  std::mutex mutex;
  std::condition_variable arrived;
  Clock::time_point queuedAt;
  int queued = 0;
};

}  // namespace

int main() {
  char pattern[] = "/tmp/tavix-monitor-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder = pattern;

  StampingDispatcher dispatcher;
  // Only creations are asked for, so closing the new file is not a change this benchmark wants
  // reported.
  Tavi::MonitoringSpec spec{folder, {Tavi::Creation}};
  Tavi::FSMonitor monitor(spec);
  monitor.attach(&dispatcher);
  monitor.start();
  // The pause gives the monitor's thread time to set up its watch; inotify does not report files
  // created before that.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  std::vector<double> delays;
  for (int i = 0; i < 200; ++i) {
    // The count must be read before the file is created. Read afterwards, it could already include
    // the new event, and waitPast() would wait for another one that is not coming.
    const int before = dispatcher.count();
    const auto created = Clock::now();
    const int file = open((folder / ("f" + std::to_string(i))).c_str(), O_CREAT | O_WRONLY, 0600);
    if (file >= 0) close(file);
    const Clock::time_point queued = dispatcher.waitPast(before);
    delays.push_back(std::chrono::duration<double, std::micro>(queued - created).count());
  }
  // stop() comes before join(), which would otherwise wait for a thread nobody told to end. The
  // folder goes last, once nothing watches it.
  monitor.stop();
  monitor.join();
  std::filesystem::remove_all(folder);

  std::sort(delays.begin(), delays.end());
  // With 200 sorted delays, the median is read at index 100, the 95th percentile at index 190 and
  // the maximum at index 199.
  std::printf("creation to queued FSEvent over %zu files: median %.1f us, 95th %.1f us, max %.1f us\n",
              delays.size(), delays[delays.size() / 2], delays[delays.size() * 95 / 100], delays.back());
  return 0;
}
