#include "tavix/EventDispatcher.h"

#include <stdexcept>
#include <string>

#include "LevelCheck.h"
#include "tavix/Logger.h"

namespace Tavi {

namespace {

// Marks the dispatching thread for the length of one dispatch.
class DispatchingMark {
 public:
  explicit DispatchingMark(std::atomic<std::thread::id>& mark) : mark(mark) {
    mark.store(std::this_thread::get_id());
  }
  ~DispatchingMark() { mark.store(std::thread::id()); }

 private:
  std::atomic<std::thread::id>& mark;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::refuseReentry(const char* operation) const {
  if (dispatchingThread.load() == std::this_thread::get_id()) {
    throw std::logic_error(std::string("EventDispatcher::") + operation +
                           "() called from a handler of the same dispatcher");
  }
}

void EventDispatcher::queue(Shared<Event> event) {
  if (levelEnabled(TRACE)) {
    Logger::trace("EventDispatcher::queue - Queueing Event[%s].", event ? event->toString().c_str() : "");
  }
  std::lock_guard<std::mutex> guard(queueGuard);
  pending.push_back(std::move(event));
}

void EventDispatcher::dispatch() {
  refuseReentry("dispatch");
  std::lock_guard<std::mutex> lock(dispatchMutex);
  DispatchingMark mark(dispatchingThread);

  std::deque<Shared<Event>> taken;
  {
    std::lock_guard<std::mutex> guard(queueGuard);
    taken.swap(pending);
  }
  if (taken.empty()) {
    Logger::trace("EventDispatcher::dispatch() - No event, stopping dispatch.");
    return;
  }
  Logger::trace("EventDispatcher::dispatch() - Queue.size=%d", static_cast<int>(taken.size()));

  // Events before next have been offered. When a handler throws, the ones
  // from next on are put back in front of whatever was queued meanwhile, so
  // none is lost.
  {
    auto next = taken.begin();
    struct Requeue {
      EventDispatcher& dispatcher;
      std::deque<Shared<Event>>& taken;
      std::deque<Shared<Event>>::iterator& next;
      ~Requeue() {
        if (next == taken.end()) return;
        std::lock_guard<std::mutex> guard(dispatcher.queueGuard);
        dispatcher.pending.insert(dispatcher.pending.begin(), std::make_move_iterator(next),
                                  std::make_move_iterator(taken.end()));
      }
    } requeue{*this, taken, next};

    // Offered events stay in taken to the end of the dispatch, so a handler may
    // keep the pointer of an earlier one while it handles a later one.
    while (next != taken.end()) {
      Event* event = (next++)->get();
      if (event == nullptr) continue;
      for (IEventHandler* handler : handlers) {
        if (levelEnabled(TRACE)) {
          Logger::trace("EventDispatcher::dispatch - Sending Event[%s] to IEventHandler.", event->toString().c_str());
        }
        if (handler->handle(event)) {
          Logger::trace("EventDispatcher::dispatch - Event was handled, stop notification to other Handler(s).");
          break;
        }
      }
    }
  }
  taken.clear();
  Logger::trace("EventDispatcher::dispatch() - Completed.");
}

void EventDispatcher::addHandler(IEventHandler* handler) {
  refuseReentry("addHandler");
  std::lock_guard<std::mutex> lock(dispatchMutex);
  handlers.push_back(handler);
}

void EventDispatcher::removeHandler(IEventHandler* handler) {
  refuseReentry("removeHandler");
  std::lock_guard<std::mutex> lock(dispatchMutex);
  for (size_t index = 0; index < handlers.size(); ++index) {
    if (handlers[index] == handler) {
      handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(index));
      Logger::trace("Found IEventHandler at[%d], removed it.", static_cast<int>(index));
      return;
    }
  }
}

void NullEventDispatcher::queue(Shared<Event> event) {
  Logger::trace("%s - ", "virtual void Tavi::NullEventDispatcher::queue(Tavi::Shared<Tavi::Event>)");
  event.reset();
}

void NullEventDispatcher::dispatch() {
  Logger::trace("%s - ", "virtual void Tavi::NullEventDispatcher::dispatch()");
}

void NullEventDispatcher::addHandler(IEventHandler*) {
  Logger::trace("%s - ", "virtual void Tavi::NullEventDispatcher::addHandler(Tavi::IEventHandler*)");
}

void NullEventDispatcher::removeHandler(IEventHandler*) {
  Logger::trace("%s - ", "virtual void Tavi::NullEventDispatcher::removeHandler(Tavi::IEventHandler*)");
}

// Never destroyed: monitors may still fall back to it while the process exits.
IEventDispatcher* const nullDispatcher = new NullEventDispatcher();

}  // namespace Tavi
