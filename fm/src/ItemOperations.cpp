#include "tavix/ItemOperations.h"

#include <optional>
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

// The system calls read a path only up to its first NUL byte, so a path
// holding one would name another file than the caller gave.
std::optional<std::string> nulByteIn(const fs::path& path, const char* role) {
  const std::string& text = path.native();
  if (text.find('\0') == std::string::npos) return std::nullopt;
  std::string shown;
  for (const char character : text) shown += character == '\0' ? std::string("\\0") : std::string(1, character);
  return std::string(role) + " path holds a NUL byte: " + shown;
}

std::optional<std::string> nulByteIn(const fs::path& source, const fs::path& target) {
  if (auto detail = nulByteIn(source, "source")) return detail;
  return nulByteIn(target, "target");
}

// Move and rename are the same single rename(2); only their texts differ.
OperationResult renamed(const fs::path& source, const fs::path& target, const char* success, const char* failure) {
  if (const auto detail = nulByteIn(source, target)) return failed(failure, *detail);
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
  if (const auto detail = nulByteIn(source, "source")) return failed("Delete failed", *detail);
  // "l/" would reach through the link l; the item is l itself.
  std::string spelled = source.native();
  while (spelled.size() > 1 && spelled.back() == '/') spelled.pop_back();
  const fs::path item = spelled;
  if (item.filename() == "." || item.filename() == "..") {
    return failed("Delete failed", "cannot delete a path that ends in . or ..: " + source.string());
  }
  try {
    // Only a folder, or a link to one, may be spelled with a trailing "/";
    // anything else keeps that spelling so that it fails as not a folder.
    const bool spelledAsFolder = spelled.size() != source.native().size();
    std::error_code error;
    fs::remove_all(spelledAsFolder && fs::is_directory(source, error) ? item : source);
    return succeeded("Delete successful");
  } catch (const fs::filesystem_error& error) {
    return failed("Delete failed", error.what());
  }
}

OperationResult DuplicateItemOperation::execute(const fs::path& source, const fs::path& target) {
  if (const auto detail = nulByteIn(source, target)) return failed("Duplicate failed", *detail);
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
