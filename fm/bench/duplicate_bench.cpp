// Duplicating a tree of 10,000 small files and one 256 MiB file with
// DuplicateItemOperation, beside "cp -r" of the same tree on the same disk.
// Each pair runs both copies, in turn cp first and duplicate first, and gives
// the ratio duplicate / cp; the median of those ratios is the figure, once for
// the time until the copy returned and once until it was on the disk.
//   tavix_duplicate_bench [folder-for-the-trees [pairs]]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tavix/ItemOperations.h"

// POSIX expects the program to declare this itself; posix_spawnp below uses it to pass the bench's
// own environment on to cp.
extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

void makeTree(const fs::path& root) {
  const std::string small(512, 's');
  for (int folder = 0; folder < 100; ++folder) {
    const fs::path sub = root / ("d" + std::to_string(folder));
    fs::create_directories(sub);
    // The temporary stream closes at the end of the statement, so one small file is open at a
    // time.
    for (int file = 0; file < 100; ++file) std::ofstream(sub / ("f" + std::to_string(file))) << small;
  }
  std::ofstream big(root / "big.bin", std::ios::binary);
  std::vector<char> block(1 << 20, 'b');
  for (int i = 0; i < 256; ++i) big.write(block.data(), static_cast<std::streamsize>(block.size()));
}

// Seconds from the start of a copy until it returned and until it was on the
// disk.
struct Times {
  double copied;
  double onDisk;
};

Times since(Clock::time_point start) {
  const double copied = std::chrono::duration<double>(Clock::now() - start).count();
  sync();
  return {copied, std::chrono::duration<double>(Clock::now() - start).count()};
}

// None when the copy failed.
std::optional<Times> copyWithCp(const fs::path& source, const fs::path& target) {
  const std::string from = source.string(), to = target.string();
  char* arguments[] = {const_cast<char*>("cp"), const_cast<char*>("-r"), const_cast<char*>(from.c_str()),
                       const_cast<char*>(to.c_str()), nullptr};
  const auto start = Clock::now();
  pid_t child;
  if (posix_spawnp(&child, "cp", nullptr, nullptr, arguments, environ) != 0) return std::nullopt;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return since(start);
}

std::optional<Times> copyWithOperation(const fs::path& source, const fs::path& target) {
  Tavi::DuplicateItemOperation operation;
  const auto start = Clock::now();
  const Tavi::OperationResult result = operation.execute(source, target);
  const Times times = since(start);
  if (!result.success) {
    std::fprintf(stderr, "duplicate failed: %s\n", result.detail.c_str());
    return std::nullopt;
  }
  return times;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  const int pairs = argc > 2 ? std::atoi(argv[2]) : 20;
  if (pairs < 1) return 2;
  std::string pattern = (base / "tavix-duplicate-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path work = pattern;
  makeTree(work / "tree");
  sync();

  std::vector<double> copiedRatios, onDiskRatios, cpTimes, operationTimes;
  for (int pair = 0; pair < pairs; ++pair) {
    const bool cpFirst = pair % 2 == 0;
    std::optional<Times> cp, operation;
    if (cpFirst) cp = copyWithCp(work / "tree", work / "by-cp");
    operation = copyWithOperation(work / "tree", work / "by-operation");
    if (!cpFirst) cp = copyWithCp(work / "tree", work / "by-cp");
    fs::remove_all(work / "by-cp");
    fs::remove_all(work / "by-operation");
    sync();
    // A copy that failed has no time worth comparing.
    if (!cp || !operation) {
      std::fprintf(stderr, "pair %d: a copy failed\n", pair + 1);
      fs::remove_all(work);
      return 1;
    }
    copiedRatios.push_back(operation->copied / cp->copied);
    onDiskRatios.push_back(operation->onDisk / cp->onDisk);
    cpTimes.push_back(cp->onDisk);
    operationTimes.push_back(operation->onDisk);
    std::printf("pair %d (%s first): on disk after cp -r %.3f s, duplicate %.3f s, ratio %.3f;"
                " returned after %.3f s, %.3f s, ratio %.3f\n",
                pair + 1, cpFirst ? "cp -r" : "duplicate", cp->onDisk, operation->onDisk, onDiskRatios.back(),
                cp->copied, operation->copied, copiedRatios.back());
  }
  fs::remove_all(work);
  std::printf("median of %d pairs, duplicate / cp -r: on disk %.2f (cp -r %.3f s, duplicate %.3f s), returned %.2f\n",
              pairs, median(onDiskRatios), median(cpTimes), median(operationTimes), median(copiedRatios));
  return 0;
}
