#pragma once
// Sets the logger's switches for one test and puts the defaults back after.

#include "tavix/Logger.h"

class LoggerSettings {
 public:
  LoggerSettings(bool enabled, int32_t level, bool thread = false, bool zone = false) {
    Tavi::Logger::LoggerOutputEnabled = enabled;
    Tavi::Logger::LogLevel = level;
    Tavi::Logger::DisplayThread = thread;
    Tavi::Logger::DisplayTimezone = zone;
  }
  ~LoggerSettings() {
    Tavi::Logger::LoggerOutputEnabled = false;
    Tavi::Logger::LogLevel = Tavi::INFO;
    Tavi::Logger::DisplayThread = false;
    Tavi::Logger::DisplayTimezone = false;
  }
};
