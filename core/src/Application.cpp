#include "tavix/Application.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>

#include "SignalStack.h"
#include "tavix/Logger.h"
#include "tavix/Thread.h"

namespace Tavi {

Application* Application::self = nullptr;

namespace {

// Signals received and not yet turned into events, one bit per number. The
// handler only sets bits here: it may interrupt a thread holding the logger's
// or the dispatcher's locks, so it must not lock, allocate or log.
std::atomic<uint64_t> receivedSignals{0};
// An atomic built on a lock could deadlock when the handler interrupts the thread holding it, so
// such a platform is refused at compile time.
static_assert(std::atomic<uint64_t>::is_always_lock_free);

constexpr int frameSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGKILL, SIGTSTP, SIGSTOP, SIGSEGV};

// The local zone as init() last saw it. The SIGSEGV lines cannot ask
// localtime_r, which may wait for a lock the faulting thread holds; a zone
// change since then (daylight saving) is not seen.
std::atomic<long> zoneOffsetSeconds{0};
constexpr size_t zoneNameSize = 16;
// Each character is atomic because a signal may read the name while rememberZone() is writing it.
// There is room for 15 characters and the terminator; longer names are cut.
std::atomic<char> zoneName[zoneNameSize];

void rememberZone() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return;
  // The offset is in seconds east of UTC, so one hour ahead is 3600, and adding it to UTC gives
  // local time.
  zoneOffsetSeconds.store(local.tm_gmtoff);
  const char* name = local.tm_zone != nullptr ? local.tm_zone : "";
  size_t index = 0;
  for (; index + 1 < zoneNameSize && name[index] != '\0'; ++index) zoneName[index].store(name[index]);
  zoneName[index].store('\0');
}

// One log line built without allocating, written with a single write(2).
class SignalSafeLine {
 public:
  void put(char character) {
    // Characters beyond the 512 that fit are dropped, so a long message loses its end, line break
    // included.
    if (length < sizeof text) text[length++] = character;
  }
  void put(const char* characters) {
    while (*characters != '\0') put(*characters++);
  }
  void putNumber(unsigned long long value, int width) {
    char digits[24];
    int count = 0;
    // Digits are produced lowest first, padded with zeros and then put in reverse: 7 with width 2
    // is stored as 7, 0 and comes out as "07". The do loop makes zero yield one digit.
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && count < 24);
    while (count < width && count < 24) digits[count++] = '0';
    while (count > 0) put(digits[--count]);
  }
  void write() const {
    size_t done = 0;
    while (done < length) {
      // write() may accept only part of the line, so the rest is sent in further calls; an error
      // ends the attempt quietly.
      const ssize_t written = ::write(STDOUT_FILENO, text + done, length - done);
      if (written <= 0) return;
      done += static_cast<size_t>(written);
    }
  }

 private:
  char text[512];
  size_t length = 0;
};

// Year, month and day of a count of days since 1970-01-01 (proleptic
// Gregorian calendar).
void civilFromDays(long long days, long long& year, unsigned& month, unsigned& day) {
  // Moves day 0 to 1 March of year 0. With years starting in March, the leap day falls at the end.
  // Day 0 of the Unix epoch becomes 719468: era 4, day 135080 of it, year 369, day 306, shifted
  // month 10, which comes out as 1 January 1970.
  days += 719468;
  // An era is 400 years, or 146097 days. Division truncates toward zero, so negative counts are
  // shifted first to round down: -1 belongs to era -1, not 0.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days before dividing by 365: one every 1460 days, none at the century, one
  // again at the end of the era.
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // March to July last 153 days, and the pattern repeats from August, so this maps the day to a
  // month counted from March as 0.
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

// A TRACE line in the logger's layout, for signal context.
void writeTraceLine(const char* message) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long local = static_cast<long long>(now.tv_sec) + zoneOffsetSeconds.load();
  long long days = local / 86400;
  long long secondOfDay = local % 86400;
  // The remainder takes the sign of the dividend. One second before the epoch gives -1 and day 0,
  // corrected here to second 86399 of day -1.
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    --days;
  }
  long long year = 0;
  unsigned month = 1, day = 1;
  civilFromDays(days, year, month, day);

  SignalSafeLine line;
  line.put("TRACE");
  line.put(" [");
  line.put(months[month - 1]);
  line.put(' ');
  line.putNumber(day, 2);
  line.put(' ');
  line.putNumber(static_cast<unsigned long long>(secondOfDay / 3600), 2);
  line.put(':');
  line.putNumber(static_cast<unsigned long long>(secondOfDay / 60 % 60), 2);
  line.put(':');
  line.putNumber(static_cast<unsigned long long>(secondOfDay % 60), 2);
  line.put('.');
  line.putNumber(static_cast<unsigned long long>(now.tv_nsec / 1000000), 3);
  line.put(' ');
  line.putNumber(static_cast<unsigned long long>(year), 1);
  if (Logger::DisplayTimezone.load(std::memory_order_relaxed)) {
    line.put(" TZ=");
    for (size_t index = 0; index < zoneNameSize; ++index) {
      const char character = zoneName[index].load();
      if (character == '\0') break;
      line.put(character);
    }
  }
  line.put(']');
  if (Logger::DisplayThread.load(std::memory_order_relaxed)) {
    line.put(" Thread:");
    line.putNumber(static_cast<unsigned long long>(::syscall(SYS_gettid)), 1);
  }
  line.put(" | ");
  line.put(message);
  line.put('\n');
  line.write();
}

void signalHandler(int signal) {
  if (signal != SIGSEGV) {
    // SIGTERM, 15, sets bit 15. Repeats before the loop's next pass merge into one event, and the
    // upper bound keeps the shift within 64 bits.
    if (signal > 0 && signal < 64) receivedSignals.fetch_or(uint64_t{1} << signal);
    return;
  }
  // Nothing here may lock or allocate: plain write(2), then _exit.
  if (Logger::canLog(TRACE)) {
    writeTraceLine("Application: Interrupt signal (11) received.");
    writeTraceLine("Oops! Just caught a SIGSEGV, terminating the application...");
  }
  ::_exit(1);
}

// The thread that calls init() keeps its signal stack till it ends.
thread_local SignalStack signalStack;

}  // namespace

Application* Application::getInstance() {
  // Initialisation of the static is thread-safe, and since the frame is never deleted, its pointer
  // stays valid during exit.
  static Application* instance = new Application();
  return instance;
}

Application::Application() {
  Logger::trace("Application: Instantiating class...");
  self = this;
}

Application::~Application() {
  Logger::flush();
  // Destroying an older frame must not clear the pointer to a newer one.
  if (self == this) self = nullptr;
}

EventDispatcher* Application::getEventDispatcher() { return &dispatcher; }

void Application::arguments(int& count, char** vector) {
  Logger::trace("Application: arguments()");
  if (count <= 0 || vector == nullptr) {
    argumentCount = 0;
    argumentVector = nullptr;
    return;
  }
  argumentCount = count;
  // Only the pointer is kept, so the array must outlive later getArguments() calls, which make the
  // copies.
  argumentVector = vector;
}

std::vector<std::string> Application::getArguments() {
  std::vector<std::string> list;
  for (int32_t index = 0; index < argumentCount; ++index) {
    list.emplace_back(argumentVector[index] != nullptr ? argumentVector[index] : "");
  }
  return list;
}

void Application::init() {
  rememberZone();
  signalStack.install();
  struct sigaction action {};
  action.sa_handler = signalHandler;
  sigemptyset(&action.sa_mask);
  // SIGKILL and SIGSTOP are refused by the system; that is expected.
  for (const int signal : frameSignals) {
    action.sa_flags = signal == SIGSEGV ? SA_RESTART | SA_ONSTACK : SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
  Logger::trace("Application: Interrupt signals installed.");
  dispatcher.addHandler(this);
}

void Application::queueReceivedSignals() {
  // Reading and clearing in one step loses nothing: a signal arriving just afterwards sets its bit
  // for the next pass.
  const uint64_t received = receivedSignals.exchange(0);
  for (int signal = 1; signal < 64; ++signal) {
    if ((received & (uint64_t{1} << signal)) == 0) continue;
    Logger::trace("Application: Interrupt signal (%d) received.", signal);
    dispatcher.queue(createShared<ApplicationEvent>(EventType::Signal, signal));
  }
}

int32_t Application::run() {
  init();
  Logger::trace("Application: Entering type loop.");
  running = true;
  while (running || !terminating) {
    // Queueing before the dispatch delivers these signals in the same pass rather than half a
    // second later.
    queueReceivedSignals();
    dispatcher.dispatch();
    Thread::mssleep(500);
  }
  Logger::debug("Application: Leaving type loop.");
  return exitCode;
}

void Application::terminate(int code) {
  Logger::debug("Application: Terminating with exit(%d)...", code);
  // The code is stored before the flags, so run() cannot leave its loop and return an outdated
  // value. The loop notices the flags only after its current sleep.
  exitCode = code;
  running = false;
  terminating = true;
}

bool Application::isTerminating() { return terminating; }

bool Application::handle(Event* event) {
  if (event == nullptr) return true;
  // Asking first avoids building the event's text when the line would not be written.
  if (Logger::canLog(TRACE)) {
    Logger::trace("Application: %s [%s]", "virtual bool Tavi::Application::handle(Tavi::Event*)",
                  event->toString().c_str());
  }
  if (event->getEventType() != EventType::Signal) return true;
  // A signal-typed event of another class is treated like any other type.
  const auto* signalEvent = dynamic_cast<const ApplicationEvent*>(event);
  if (signalEvent == nullptr) return true;
  Logger::trace("Application: Received Terminating Event signal [%d]...", signalEvent->getSignal());
  // This sleeps on the dispatching thread, so events behind this one wait as well.
  Thread::mssleep(250);
  // The signal number becomes the exit code: SIGTERM makes run() return 15.
  terminate(signalEvent->getSignal());
  return false;
}

}  // namespace Tavi
