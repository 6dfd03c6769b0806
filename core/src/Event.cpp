/*
 * Gives events a type, a value and a process-wide serial, with a variant that carries a signal
 * number and traces its own destruction.
 */
#include "tavix/Event.h"

#include "tavix/Logger.h"

namespace Tavi {

std::atomic<uint64_t> Event::currentSerial{0};

// fetch_add returns the value before the increment, so the first event gets serial 1, and events
// built on different threads never share a number.
Event::Event(EventType type, int32_t value)
    : type(type), value(value), serial(currentSerial.fetch_add(1) + 1) {}

Event::~Event() = default;

std::string Event::toString() const { return getName(); }

EventType Event::getEventType() const { return type; }

int32_t Event::getValue() const { return value; }

uint64_t Event::getSerial() const { return serial; }

ApplicationEvent::ApplicationEvent(EventType type, int signal) : Event(type, 1), signal(signal) {}

ApplicationEvent::~ApplicationEvent() {
  if (Logger::canLog(TRACE)) Logger::trace("reclaiming : %s", toString().c_str());
}

std::string ApplicationEvent::toString() const {
  return std::string(getName()) + " : signal=" + std::to_string(signal);
}

const char* ApplicationEvent::getName() const { return "ApplicationEvent"; }

int ApplicationEvent::getSignal() const { return signal; }

}  // namespace Tavi
