#pragma once
// Whether a line at a level is written: the test behind Logger::canLog,
// inline for the library's per-event paths, where a call through the
// library's exported symbol costs as much as the handler call it guards.

#include "tavix/Logger.h"

namespace Tavi {

inline bool levelEnabled(Level level) {
  return Logger::LoggerOutputEnabled.load(std::memory_order_relaxed) &&
         static_cast<int32_t>(level) >= Logger::LogLevel.load(std::memory_order_relaxed);
}

}  // namespace Tavi
