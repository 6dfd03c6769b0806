/*
 * Turns a file system notification into an event whose text form shows the quoted path, the kind
 * and the directory flag, and traces that text when the event is created and destroyed.
 */
#include "tavix/FSEvent.h"

#include "Quoted.h"
#include "tavix/Logger.h"

namespace Tavi {

const char* notifyTypeToString(FSNotifyType type) {
  switch (type) {
    case Unknown: return "Unknown";
    case Access: return "Access";
    case Creation: return "Creation";
    case Modification: return "Modification";
    case Deletion: return "Deletion";
    case WriteClose: return "WriteClose";
    case MoveOut: return "MoveOut";
    case MoveIn: return "MoveIn";
    case Move: return "Move";
  }
  // Reached for a value outside the listed kinds, so callers can pass the result to %s without a
  // null check.
  return "";
}

FSNotification::FSNotification(const std::string& name, bool isDir, FSNotifyType type)
    : path(name), isDir(isDir), type(type) {}

FSEvent::FSEvent(const FSNotification& notification) : Event(EventType::FileSystem, 1), notification(notification) {
  if (Logger::canLog(TRACE)) Logger::trace("creating {%s}", toString().c_str());
}

FSEvent::~FSEvent() {
  if (Logger::canLog(TRACE)) Logger::trace("reclaiming {%s}", toString().c_str());
}

std::string FSEvent::toString() const {
  // A new file notes.txt gives: FSEvent : path="notes.txt" : notification=Creation : isDir=0.
  return std::string("FSEvent") + " : path=" + quoted(notification.path.string()) +
         " : notification=" + notifyTypeToString(notification.type) + " : isDir=" + (notification.isDir ? "1" : "0");
}

const char* FSEvent::getName() const { return "FSEvent"; }

const FSNotification& FSEvent::getNotification() const { return notification; }

}  // namespace Tavi
