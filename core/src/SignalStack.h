#pragma once
// An alternate signal stack for the calling thread. A stack overflow leaves
// the faulting stack no room for the SIGSEGV handler, so every thread that
// should end through that handler needs one.

#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace Tavi {

class SignalStack {
 public:
  static constexpr size_t leastSize = 64 * 1024;

  SignalStack() = default;
  SignalStack(const SignalStack&) = delete;
  SignalStack& operator=(const SignalStack&) = delete;

  // Gives the calling thread a signal stack, unless it has one of at least
  // leastSize already (a sanitizer's, or one installed before).
  void install() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0 && current.ss_size >= leastSize) {
      return;
    }
    const size_t size = std::max<size_t>(SIGSTKSZ, leastSize);
    std::unique_ptr<char[]> fresh(new char[size]);
    stack_t stack{};
    stack.ss_sp = fresh.get();
    stack.ss_size = size;
    if (sigaltstack(&stack, nullptr) == 0) memory = std::move(fresh);
  }

  // Must run on the thread that installed it: takes the stack out of use
  // before its memory goes.
  ~SignalStack() {
    stack_t current{};
    if (!memory || sigaltstack(nullptr, &current) != 0 || current.ss_sp != memory.get()) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
  }

 private:
  std::unique_ptr<char[]> memory;
};

}  // namespace Tavi
