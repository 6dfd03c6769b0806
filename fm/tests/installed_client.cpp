// A client built against the installed headers and libraries only: one Move
// batch with a success, a missing source and a non-empty target folder, a
// placeholder, and a header read. Prints what it got; the script compares.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tavix/MessageHeaders.h"
#include "tavix/performOperationOnItems.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const fs::path root = argv[1];
  std::ofstream(root / "a.txt") << "alpha";
  fs::create_directories(root / "full" / "inside");
  fs::create_directory(root / "folder");
  auto future = Tavi::performOperationOnItems(
      {(root / "a.txt").string(), (root / "missing").string(), (root / "folder").string()},
      {(root / "b.txt").string(), (root / "c.txt").string(), (root / "full").string()}, Tavi::ItemOperationType::Move);
  for (const Tavi::OperationResult& result : future.get()) {
    std::printf("%d %s %d %s\n", result.success, result.message.c_str(), result.code,
                result.detail.empty() ? "-" : "detail");
  }
  const auto sorted = Tavi::performOperationOnItems({(root / "b.txt").string()}, {}, Tavi::ItemOperationType::Sort).get();
  std::printf("%s\n", sorted.at(0).message.c_str());
  std::printf("moved %d\n", fs::exists(root / "b.txt") && !fs::exists(root / "a.txt"));

  std::map<std::string, std::string> initial = {{"Content-Type", "text/plain"}};
  Tavi::MessageHeaders headers(initial);
  const std::string value = headers.getHeader("Content-Type");
  std::printf("%s %s\n", value.c_str(), headers.getHeader("content-type").c_str());
  return 0;
}
