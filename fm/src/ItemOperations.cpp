#include "tavix/ItemOperations.h"

#include <system_error>

namespace Tavi {

namespace fs = std::filesystem;

namespace {

OperationResult succeeded(const char* message) { return {true, message, "", 0}; }

OperationResult failed(const char* message, const std::string& detail) { return {false, message, detail, 3}; }

// True when target is folder itself or lies below it, after resolving links
// and dots; a copy there would copy its own output without end. A relative
// target is resolved from the current folder first: weakly_canonical leaves a
// path relative when its first part does not exist yet.
bool isInside(const fs::path& target, const fs::path& folder) {
  if (target.empty()) return false;  // the copy itself reports the empty path
  const fs::path resolvedFolder = fs::weakly_canonical(fs::absolute(folder));
  const fs::path resolvedTarget = fs::weakly_canonical(fs::absolute(target));
  auto folderPart = resolvedFolder.begin();
  auto targetPart = resolvedTarget.begin();
  for (; folderPart != resolvedFolder.end(); ++folderPart, ++targetPart) {
    if (folderPart->empty()) continue;  // the trailing "" of "dir/"
    if (targetPart == resolvedTarget.end() || *folderPart != *targetPart) return false;
  }
  return true;
}

// Move and rename are the same single rename(2); only their texts differ.
OperationResult renamed(const fs::path& source, const fs::path& target, const char* success, const char* failure) {
  try {
    fs::rename(source, target);
    return succeeded(success);
  } catch (const fs::filesystem_error& error) {
    return failed(failure, error.what());
  }
}

}  // namespace

ItemOperationInterface::~ItemOperationInterface() = default;

OperationResult ListItemOperation::execute(const fs::path&, const fs::path&) {
  return succeeded("List operation is not implemented yet");
}

OperationResult SortItemOperation::execute(const fs::path&, const fs::path&) {
  return succeeded("Sort operation is not implemented yet");
}

OperationResult MoveItemOperation::execute(const fs::path& source, const fs::path& target) {
  return renamed(source, target, "Move successful", "Move failed");
}

OperationResult RenameItemOperation::execute(const fs::path& source, const fs::path& target) {
  return renamed(source, target, "Rename successful", "Rename failed");
}

OperationResult DeleteItemOperation::execute(const fs::path& source, const fs::path&) {
  try {
    fs::remove_all(source);
    return succeeded("Delete successful");
  } catch (const fs::filesystem_error& error) {
    return failed("Delete failed", error.what());
  }
}

OperationResult DuplicateItemOperation::execute(const fs::path& source, const fs::path& target) {
  try {
    if (fs::is_directory(source) && isInside(target, source)) {
      return failed("Duplicate failed", "cannot duplicate folder " + source.string() + " into itself: " +
                                            target.string());
    }
    fs::copy(source, target, fs::copy_options::recursive);
    return succeeded("Duplicate successful");
  } catch (const fs::filesystem_error& error) {
    return failed("Duplicate failed", error.what());
  }
}

}  // namespace Tavi
