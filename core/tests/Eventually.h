#pragma once
// Waiting helpers for tests of bodies that run on threads of their own.

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <thread>

// Threads of this process as the kernel lists them. One thread is started
// and joined first, since ThreadSanitizer starts a helper thread of its own
// with the first thread a process creates.
inline size_t threadCount() {
  [[maybe_unused]] static const bool warmedUp = [] {
    std::thread([] {}).join();
    return true;
  }();
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// True once condition holds, false when it still fails after five seconds.
inline bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Deletes on a helper thread, so a destructor that hangs fails the test
// instead of stalling it; true when the delete returned in time.
template <typename T>
bool deletesInTime(T* object) {
  auto deleted = std::make_shared<std::promise<void>>();
  std::future<void> done = deleted->get_future();
  std::thread([object, deleted] {
    delete object;
    deleted->set_value();
  }).detach();
  return done.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
}
