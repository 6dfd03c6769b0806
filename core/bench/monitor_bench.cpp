// Delay from a file's creation to its FSEvent being queued, against a bare
// inotify read loop that sees the same creation in a folder of its own; paired
// runs in alternating order, printing the median of the pair ratios.
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tavix/EventDispatcher.h"
#include "tavix/FSMonitor.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int pairs = 301;

// The moment of the latest arrival, and a wait for the next one.
class Arrivals {
 public:
  void mark() {
    const Clock::time_point now = Clock::now();
    {
      std::lock_guard<std::mutex> lock(mutex);
      latest = now;
      ++count;
    }
    arrived.notify_all();
  }
  int seen() {
    std::lock_guard<std::mutex> lock(mutex);
    return count;
  }
  // The stamp of the first arrival after the count was before.
  Clock::time_point waitPast(int before) {
    std::unique_lock<std::mutex> lock(mutex);
    arrived.wait(lock, [&] { return count != before; });
    return latest;
  }

 private:
  std::mutex mutex;
  std::condition_variable arrived;
  Clock::time_point latest;
  int count = 0;
};

class StampingDispatcher : public Tavi::IEventDispatcher {
 public:
  explicit StampingDispatcher(Arrivals& arrivals) : arrivals(arrivals) {}
  void queue(Tavi::Shared<Tavi::Event>) override { arrivals.mark(); }
  void dispatch() override {}
  void addHandler(Tavi::IEventHandler*) override {}
  void removeHandler(Tavi::IEventHandler*) override {}

 private:
  Arrivals& arrivals;
};

// The plain alternative: one blocking read loop on one inotify watch, with
// the monitor's buffer size, marking every named record.
class BareWatch {
 public:
  BareWatch(const std::filesystem::path& folder, Arrivals& arrivals) : folder(folder) {
    descriptor = inotify_init1(IN_CLOEXEC);
    if (descriptor < 0 || inotify_add_watch(descriptor, folder.c_str(), IN_CREATE) < 0) std::exit(1);
    reader = std::thread([this, &arrivals] {
      const std::unique_ptr<char[]> buffer(new char[1024 * (16 + 256)]);
      while (!stopping) {
        const ssize_t count = read(descriptor, buffer.get(), 1024 * (16 + 256));
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= count;) {
          const auto* record = reinterpret_cast<const inotify_event*>(buffer.get() + offset);
          if (record->len > 0) arrivals.mark();
          offset += static_cast<ssize_t>(sizeof(inotify_event) + record->len);
        }
      }
    });
  }
  ~BareWatch() {
    stopping = true;
    create(folder / "wake");
    reader.join();
    close(descriptor);
  }

  static void create(const std::filesystem::path& path) {
    const int file = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    if (file >= 0) close(file);
  }

 private:
  std::filesystem::path folder;
  int descriptor = -1;
  std::atomic<bool> stopping{false};
  std::thread reader;
};

// Microseconds from creating name in folder to its arrival.
double delay(Arrivals& arrivals, const std::filesystem::path& folder, const std::string& name) {
  const int before = arrivals.seen();
  const auto created = Clock::now();
  BareWatch::create(folder / name);
  const Clock::time_point arrived = arrivals.waitPast(before);
  return std::chrono::duration<double, std::micro>(arrived - created).count();
}

std::filesystem::path makeFolder() {
  char pattern[] = "/tmp/tavix-monitor-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::exit(1);
  return pattern;
}

}  // namespace

int main() {
  const std::filesystem::path monitored = makeFolder();
  const std::filesystem::path bare = makeFolder();

  Arrivals monitorArrivals;
  StampingDispatcher dispatcher(monitorArrivals);
  Tavi::MonitoringSpec spec{monitored, {Tavi::Creation}};
  Tavi::FSMonitor monitor(spec);
  monitor.attach(&dispatcher);
  monitor.start();
  std::vector<double> ratios;
  std::vector<double> monitorDelays;
  std::vector<double> bareDelays;
  {
    Arrivals bareArrivals;
    BareWatch bareWatch(bare, bareArrivals);
    // The monitor makes its watch on its own thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int pair = 0; pair < pairs; ++pair) {
      const std::string name = "f" + std::to_string(pair);
      double monitorDelay = 0;
      double bareDelay = 0;
      if (pair % 2 == 0) {
        monitorDelay = delay(monitorArrivals, monitored, name);
        bareDelay = delay(bareArrivals, bare, name);
      } else {
        bareDelay = delay(bareArrivals, bare, name);
        monitorDelay = delay(monitorArrivals, monitored, name);
      }
      monitorDelays.push_back(monitorDelay);
      bareDelays.push_back(bareDelay);
      ratios.push_back(monitorDelay / bareDelay);
    }
  }
  monitor.stop();
  monitor.join();
  std::filesystem::remove_all(monitored);
  std::filesystem::remove_all(bare);

  for (auto* list : {&ratios, &monitorDelays, &bareDelays}) std::sort(list->begin(), list->end());
  const size_t middle = pairs / 2;
  std::printf("creation to queued FSEvent / bare inotify read loop: %.2f x (quartiles %.2f to %.2f, %d pairs; "
              "medians %.1f us and %.1f us)\n",
              ratios[middle], ratios[pairs / 4], ratios[pairs * 3 / 4], pairs, monitorDelays[middle],
              bareDelays[middle]);
  return 0;
}
