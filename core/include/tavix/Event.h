#pragma once
// Events and their kinds. Every event gets a process-wide serial number at
// construction (the first is 1); events travel as Shared<Event>.

#include <atomic>
#include <cstdint>
#include <string>

namespace Tavi {

// Kinds used by the library; other values are free for client events.
enum EventType : int32_t {
  Signal = 9,
  FileSystem = 10,
};

class Event {
 public:
  static std::atomic<uint64_t> currentSerial;

  Event(EventType type, int32_t value);
  virtual ~Event();
  // By default the name.
  virtual std::string toString() const;
  virtual const char* getName() const = 0;

  EventType getEventType() const;
  int32_t getValue() const;
  uint64_t getSerial() const;

 private:
  EventType type;
  int32_t value;
  uint64_t serial;
};

// A process signal asking the application to end.
class ApplicationEvent : public Event {
 public:
  ApplicationEvent(EventType type, int signal);
  ~ApplicationEvent() override;
  std::string toString() const override;  // "ApplicationEvent : signal=15"
  const char* getName() const override;   // "ApplicationEvent"

  int getSignal() const;

 private:
  int signal;
};

}  // namespace Tavi
