// Paired runs, A and B in turn, for several ratios at once. Every round runs
// each ratio's A and B, A first in even rounds and B first in odd ones (the
// second run of a pair comes out a few per cent faster than the first), and the
// program prints for each ratio the median of its pair ratios time(A) / time(B),
// with the quartiles beside it. The series of all ratios go forward together,
// so a slow spell of the shared machine falls on all of them alike.
//
//   pairs RUNS [--swap TARGET OTHER] A/B... < COMMANDS
//
// COMMANDS holds one line per command: a label, "plain" or "swapped", and the
// argument vector, separated by tabs (so paths may hold blanks). A swapped
// command runs with the folders TARGET and OTHER traded (one atomic rename
// before the run and one after it, both outside the timed span), so that
// commands can see two trees at one path. Each command's standard output and
// error go to /dev/null; a command that ends with a status other than 0 stops
// the measurement. One warm-up round comes first and is not counted.
//
// Output, a line per ratio: "A/B MEDIAN Q1 Q3 MEAN-MS-A MEAN-MS-B".
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::string label;
  bool swapped = false;
  std::vector<std::string> words;
  std::vector<double> times;  // every counted run
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "pairs: %s\n", message.c_str());
  std::exit(2);
}

double secondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void exchange(const char* first, const char* second) {
  if (renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE) != 0) {
    fail(std::string("cannot exchange the folders: ") + std::strerror(errno));
  }
}

double timedRun(const Command& command) {
  std::vector<char*> argv;
  for (const std::string& word : command.words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const double start = secondsNow();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) fail("cannot run " + command.label);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  const double elapsed = secondsNow() - start;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fail(command.label + " ended with status " + std::to_string(status));
  }
  return elapsed;
}

std::vector<Command> readCommands(std::istream& in) {
  std::vector<Command> commands;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    Command command;
    std::string kind;
    std::getline(fields, command.label, '\t');
    std::getline(fields, kind, '\t');
    if (kind != "plain" && kind != "swapped") fail("the kind of " + command.label + " is neither plain nor swapped");
    command.swapped = kind == "swapped";
    for (std::string word; std::getline(fields, word, '\t');) command.words.push_back(word);
    if (command.words.empty()) fail(command.label + " has no command");
    commands.push_back(std::move(command));
  }
  return commands;
}

std::size_t byLabel(const std::vector<Command>& commands, const std::string& label) {
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].label == label) return i;
  }
  fail("no command labelled " + label);
}

double mean(const std::vector<double>& values) {
  double total = 0;
  for (const double value : values) total += value;
  return total / static_cast<double>(values.size());
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "usage: pairs RUNS [--swap TARGET OTHER] A/B... < COMMANDS";
  if (argc < 3) fail(usage);
  const int runs = std::atoi(argv[1]);
  int first = 2;
  const char* target = nullptr;
  const char* other = nullptr;
  if (std::strcmp(argv[2], "--swap") == 0) {
    if (argc < 6) fail(usage);
    target = argv[3];
    other = argv[4];
    first = 5;
  }
  if (runs < 1) fail(usage);
  std::vector<Command> commands = readCommands(std::cin);
  if (commands.empty()) fail("no commands");
  for (const Command& command : commands) {
    if (command.swapped && target == nullptr) fail(command.label + " is swapped, but there is no --swap");
  }
  struct Ratio {
    std::size_t a;
    std::size_t b;
    std::vector<double> values;
  };
  std::vector<Ratio> ratios;
  for (int i = first; i < argc; ++i) {
    const std::string ratio = argv[i];
    const std::size_t slash = ratio.find('/');
    if (slash == std::string::npos) fail("a ratio is A/B, not " + ratio);
    ratios.push_back({byLabel(commands, ratio.substr(0, slash)), byLabel(commands, ratio.substr(slash + 1)), {}});
  }
  if (ratios.empty()) fail(usage);

  const auto run = [&](const Command& command) {
    if (command.swapped) exchange(target, other);
    const double elapsed = timedRun(command);
    if (command.swapped) exchange(target, other);
    return elapsed;
  };
  for (const Ratio& ratio : ratios) {
    run(commands[ratio.a]);
    run(commands[ratio.b]);
  }
  for (int round = 0; round < runs; ++round) {
    for (Ratio& ratio : ratios) {
      double timeA = 0;
      double timeB = 0;
      if (round % 2 == 0) {
        timeA = run(commands[ratio.a]);
        timeB = run(commands[ratio.b]);
      } else {
        timeB = run(commands[ratio.b]);
        timeA = run(commands[ratio.a]);
      }
      commands[ratio.a].times.push_back(timeA);
      commands[ratio.b].times.push_back(timeB);
      ratio.values.push_back(timeA / timeB);
    }
  }

  for (Ratio& ratio : ratios) {
    std::vector<double>& values = ratio.values;
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[static_cast<std::size_t>(q * static_cast<double>(runs - 1))]; };
    std::printf("%s/%s %.3f %.3f %.3f %.3f %.3f\n", commands[ratio.a].label.c_str(), commands[ratio.b].label.c_str(),
                at(0.5), at(0.25), at(0.75), mean(commands[ratio.a].times) * 1000.0,
                mean(commands[ratio.b].times) * 1000.0);
  }
  return 0;
}
