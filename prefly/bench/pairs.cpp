// Runs two commands in turn, A B A B ..., and prints the median of the pair
// ratios time(A) / time(B), with the quartiles beside it.
//
//   pairs RUNS [--swap TARGET OTHER] A-ARGV... -- B-ARGV...
//
// With --swap, the folders TARGET and OTHER trade places (one atomic rename)
// before each run of B and trade back after it, so A and B can see two trees
// at one fixed path; the renames lie outside the timed spans.
// Each command's standard output and error go to /dev/null; a command that
// ends with a status other than 0 stops the measurement. One warm-up run of
// each comes first and is not counted.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

extern char** environ;

namespace {

double secondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double timedRun(char* const* argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const double start = secondsNow();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "pairs: cannot run %s\n", argv[0]);
    std::exit(2);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  const double elapsed = secondsNow() - start;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "pairs: %s ended with status %d\n", argv[0], status);
    std::exit(2);
  }
  return elapsed;
}

void exchange(const char* first, const char* second) {
  if (renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE) != 0) {
    std::perror("pairs: cannot exchange the folders");
    std::exit(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: pairs RUNS [--swap TARGET OTHER] A-ARGV... -- B-ARGV...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  int first = 2;
  const char* target = nullptr;
  const char* other = nullptr;
  if (argc > 4 && std::strcmp(argv[2], "--swap") == 0) {
    target = argv[3];
    other = argv[4];
    first = 5;
  }
  const auto runB = [&](char* const* command) {
    if (target != nullptr) exchange(target, other);
    const double elapsed = timedRun(command);
    if (target != nullptr) exchange(target, other);
    return elapsed;
  };
  int split = first;
  while (split < argc && std::strcmp(argv[split], "--") != 0) ++split;
  if (runs < 1 || split == first || split + 1 >= argc) {
    std::fprintf(stderr, "usage: pairs RUNS [--swap TARGET OTHER] A-ARGV... -- B-ARGV...\n");
    return 2;
  }
  std::vector<char*> a(argv + first, argv + split);
  std::vector<char*> b(argv + split + 1, argv + argc);
  a.push_back(nullptr);
  b.push_back(nullptr);
  timedRun(a.data());
  runB(b.data());
  std::vector<double> ratios;
  double totalA = 0;
  double totalB = 0;
  for (int i = 0; i < runs; ++i) {
    const double timeA = timedRun(a.data());
    const double timeB = runB(b.data());
    totalA += timeA;
    totalB += timeB;
    ratios.push_back(timeA / timeB);
  }
  std::sort(ratios.begin(), ratios.end());
  const auto at = [&](double q) { return ratios[static_cast<std::size_t>(q * static_cast<double>(runs - 1))]; };
  std::printf("%.3f  (quartiles %.3f - %.3f; mean ms %.3f / %.3f)\n", at(0.5), at(0.25), at(0.75),
              totalA * 1000.0 / runs, totalB * 1000.0 / runs);
  return 0;
}
