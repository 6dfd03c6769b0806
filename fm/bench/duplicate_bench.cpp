// Duplicating a tree of 10,000 small files and one 256 MiB file with
// DuplicateItemOperation, beside "cp -r" of the same tree on the same disk.
//   tavix_duplicate_bench [folder-for-the-trees]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Gives the seconds from spawning cp to the end of sync(), or -1 when cp cannot be started, is
// killed by a signal or exits non-zero.
double copyWithCp(const fs::path& source, const fs::path& target) {
  const std::string from = source.string(), to = target.string();
  // The list must end in nullptr. The casts only satisfy the char* signature, and from and to stay
  // alive as the owners of the two path strings.
  char* arguments[] = {const_cast<char*>("cp"), const_cast<char*>("-r"), const_cast<char*>(from.c_str()),
                       const_cast<char*>(to.c_str()), nullptr};
  const auto start = Clock::now();
  pid_t child;
  if (posix_spawnp(&child, "cp", nullptr, nullptr, arguments, environ) != 0) return -1;
  int status = 0;
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested before it.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  sync();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double copyWithOperation(const fs::path& source, const fs::path& target) {
  Tavi::DuplicateItemOperation operation;
  const auto start = Clock::now();
  const Tavi::OperationResult result = operation.execute(source, target);
  // Counted in the time, as in copyWithCp, so neither side gains by leaving its data in the page
  // cache.
  sync();
  if (!result.success) {
    std::fprintf(stderr, "duplicate failed: %s\n", result.detail.c_str());
    return -1;
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  std::string pattern = (base / "tavix-duplicate-bench-XXXXXX").string();
  // mkdtemp overwrites the X's inside pattern, which afterwards holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path work = pattern;
  makeTree(work / "tree");
  // Flushes the new tree first, or its pending writes would be charged to the first copy timed.
  sync();

  double bestCp = 1e9, bestOperation = 1e9;
  for (int round = 0; round < 3; ++round) {
    // Neither target exists at this point. If by-cp were left from an earlier round, cp -r would
    // put the copy in by-cp/tree, and the operation would fail on the files already there.
    const double cp = copyWithCp(work / "tree", work / "by-cp");
    const double operation = copyWithOperation(work / "tree", work / "by-operation");
    fs::remove_all(work / "by-cp");
    fs::remove_all(work / "by-operation");
    sync();
    // A copy that failed has no time worth comparing.
    if (cp < 0 || operation < 0) {
      std::fprintf(stderr, "round %d: a copy failed\n", round + 1);
      fs::remove_all(work);
      return 1;
    }
    if (cp < bestCp) bestCp = cp;
    if (operation < bestOperation) bestOperation = operation;
    std::printf("round %d: cp -r %.3f s, duplicate %.3f s\n", round + 1, cp, operation);
  }
  fs::remove_all(work);
  // A ratio above 1 means the operation was slower: bests of 2.0 s for cp and 3.0 s for duplicate
  // print 1.50.
  std::printf("best: cp -r %.3f s, duplicate %.3f s, ratio %.2f\n", bestCp, bestOperation, bestOperation / bestCp);
  return 0;
}
