#pragma once
// Ownership shortcuts used across the Tavi libraries: events travel as
// Shared<Event>, factories hand out unique ownership.

#include <memory>
#include <utility>

namespace Tavi {

template <typename T>
using Shared = std::shared_ptr<T>;

template <typename T, typename... Arguments>
Shared<T> createShared(Arguments&&... arguments) {
  return std::make_shared<T>(std::forward<Arguments>(arguments)...);
}

template <typename T, typename... Arguments>
std::unique_ptr<T> createUnique(Arguments&&... arguments) {
  return std::make_unique<T>(std::forward<Arguments>(arguments)...);
}

}  // namespace Tavi
