/*
 * Routes file system events to commands by notification kind. The handler keeps at most one
 * command per kind; handle() looks it up, runs it and turns its status into the answer that tells
 * a dispatcher whether to stop. A command passes the notification to onNotification() and records
 * the returned status, with exceptions turned into status 4. Only status 1 counts as handled.
 */
#include "tavix/FSEventHandler.h"

#include <exception>

#include "tavix/Logger.h"

namespace Tavi {

namespace {

constexpr const char* handleSignature = "virtual bool Tavi::FSEventHandler::handle(Tavi::Event*)";
constexpr const char* executeSignature = "virtual void Tavi::FSEventCommand::execute(Tavi::FSEvent*)";

}  // namespace

FSEventCommand::FSEventCommand(FSNotifyType type) : Command<FSEvent>("Untitled FSEventCommand"), type(type) {}

FSEventCommand::FSEventCommand(const std::string& name, FSNotifyType type) : Command<FSEvent>(name), type(type) {}

void FSEventCommand::execute(FSEvent* event) {
  if (event == nullptr) {
    // Status 4 marks a failure: a null event here, or an exception from onNotification() below.
    status = 4;
    return;
  }
  if (Logger::canLog(DEBUG)) Logger::debug("%s - %s", executeSignature, event->toString().c_str());
  // Holds while onNotification() runs, replacing the status of an earlier run; its return value or
  // 4 then takes over.
  status = 2;
  try {
    status = onNotification(event->getNotification());
  } catch (const std::exception& error) {
    Logger::error("%s -  Caught Exception -> %s", executeSignature, error.what());
    status = 4;
  } catch (...) {
    // Swallowing everything here keeps a failing command from unwinding through handle() into the
    // dispatcher, so the remaining events are still delivered.
    Logger::error("%s - Uncaught Exception ?? ", executeSignature);
    status = 4;
  }
}

FSNotifyType FSEventCommand::getType() const { return type; }

bool FSEventHandler::add(FSNotifyType type, Shared<Command<FSEvent>> command) {
  // The first command for a kind wins. To replace it, remove() the kind first; a second add()
  // returns false and leaves the map as it was.
  if (commands.count(type) != 0) {
    Logger::debug("FSEventHandler::add() Command<T> with NotificationType [%s] already present, can't overwrite.",
                  notifyTypeToString(type));
    return false;
  }
  commands.emplace(type, std::move(command));
  return true;
}

Command<FSEvent>* FSEventHandler::get(FSNotifyType type) {
  const auto found = commands.find(type);
  if (found == commands.end()) {
    Logger::debug("FSEventHandler::get() - Failed, Command<T> with NotificationType [%s] not present.",
                  notifyTypeToString(type));
    return nullptr;
  }
  Logger::debug("FSEventHandler::get() - Found %s = [%s]", notifyTypeToString(type), notifyTypeToString(found->first));
  // The map keeps ownership, so the raw pointer stays valid only while some Shared still holds the
  // command. A kind mapped to a null command also yields nullptr, which handle() treats as no
  // mapping.
  return found->second.get();
}

bool FSEventHandler::remove(FSNotifyType type) {
  const auto found = commands.find(type);
  if (found == commands.end()) {
    Logger::debug("FSEventHandler::remove() - Failed, Command<T> with NotificationType [%s] not present.",
                  notifyTypeToString(type));
    return false;
  }
  Logger::debug("FSEventHandler::remove() - Found [%s]", notifyTypeToString(type));
  commands.erase(found);
  return true;
}

bool FSEventHandler::contains(FSNotifyType type) { return commands.count(type) != 0; }

bool FSEventHandler::handle(Event* event) {
  if (event == nullptr) return false;
  auto* fileSystemEvent = dynamic_cast<FSEvent*>(event);
  // A type-10 event of another class counts as a wrong type.
  if (event->getEventType() != EventType::FileSystem || fileSystemEvent == nullptr) {
    Logger::warning("FSEventHandler::handle() - Received wrong Event Type [%s]...", event->toString().c_str());
    return false;
  }
  if (Logger::canLog(DEBUG)) Logger::debug("%s - Received Event [%s]...", handleSignature, event->toString().c_str());
  const FSNotifyType type = fileSystemEvent->getNotification().type;
  Command<FSEvent>* command = get(type);
  if (command == nullptr) {
    Logger::warning("FSEventHandler::handle() - No mapping for [%s] notification.", notifyTypeToString(type));
    return false;
  }
  // A command may remove its own mapping; keep it alive until it is done.
  const Shared<Command<FSEvent>> owner = commands.at(type);
  owner->execute(fileSystemEvent);
  // Read through owner because the map entry may be gone by now. Status 2 or 4 returns false, so
  // the event goes on to the next handler.
  return owner->getStatus() == 1;
}

}  // namespace Tavi
