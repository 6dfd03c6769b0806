#include "tavix/ItemOperations.h"

#include <sys/stat.h>

#include <optional>
#include <system_error>
#include <vector>

namespace Tavi {

namespace fs = std::filesystem;

namespace {

OperationResult succeeded(const char* message) { return {true, message, "", 0}; }

OperationResult failed(const char* message, const std::string& detail) { return {false, message, detail, 3}; }

// True when path is folder itself or lies below it; both already resolved.
bool liesIn(const fs::path& path, const fs::path& folder) {
  auto folderPart = folder.begin();
  auto pathPart = path.begin();
  for (; folderPart != folder.end(); ++folderPart, ++pathPart) {
    if (folderPart->empty()) continue;  // the trailing "" of "dir/"
    if (pathPart == path.end() || *folderPart != *pathPart) return false;
  }
  return true;
}

// True when target is folder itself or lies below it, after resolving links
// and dots; a copy there would copy its own output without end. A relative
// target is resolved from the current folder first: weakly_canonical leaves a
// path relative when its first part does not exist yet.
bool isInside(const fs::path& target, const fs::path& folder) {
  if (target.empty()) return false;  // the copy itself reports the empty path
  return liesIn(fs::weakly_canonical(fs::absolute(target)), fs::weakly_canonical(fs::absolute(folder)));
}

// Looks below folder, following links as the copy does, for a link that leads
// to one of the folders the walk came through or to a folder above them: the
// copy would follow it without end. descent holds the resolved folders from
// the source down to folder. What cannot be read is left for the copy to
// report.
std::optional<fs::path> linkToAncestor(const fs::path& folder, std::vector<fs::path>& descent) {
  std::error_code walkError;
  fs::directory_iterator entry(folder, walkError);
  for (; !walkError && entry != fs::directory_iterator(); entry.increment(walkError)) {
    std::error_code error;
    if (!entry->is_directory(error)) continue;
    fs::path resolved = descent.back() / entry->path().filename();
    if (entry->is_symlink(error)) {
      resolved = fs::canonical(entry->path(), error);
      if (error) continue;
      for (const fs::path& passed : descent) {
        if (liesIn(passed, resolved)) return entry->path();
      }
    }
    descent.push_back(resolved);
    std::optional<fs::path> found = linkToAncestor(entry->path(), descent);
    descent.pop_back();
    if (found) return found;
  }
  return std::nullopt;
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

// Which file a path names: the link itself, as lstat(2) sees it, or the file
// the links lead to. Empty when there is none.
struct FileId {
  dev_t device;
  ino_t inode;
  bool isLink;
  bool operator==(const FileId& other) const { return device == other.device && inode == other.inode; }
};

std::optional<FileId> fileAt(const fs::path& path, bool followLinks) {
  struct stat status {};
  if ((followLinks ? stat(path.c_str(), &status) : lstat(path.c_str(), &status)) != 0) return std::nullopt;
  return FileId{status.st_dev, status.st_ino, S_ISLNK(status.st_mode)};
}

// As rm does by default: the item as spelled ("l/" reaches through the link
// l) is the root folder, under any name or through a bind mount.
bool isRootFolder(const fs::path& item) {
  const std::optional<FileId> examined = fileAt(item, false);
  return examined && examined == fileAt("/", true);
}

// As mv judges it: one file under two names (hard links, or one name spelled
// twice), where rename(2) does nothing yet would be reported done, or a link
// onto the file it leads to, which rename(2) would replace by a link to
// itself. Two links to one file are two items.
bool isSameFile(const fs::path& source, const fs::path& target) {
  const std::optional<FileId> moved = fileAt(source, false);
  const std::optional<FileId> replaced = fileAt(target, false);
  if (!moved || !replaced) return false;
  if (moved == replaced) return true;
  return moved->isLink && !replaced->isLink && fileAt(source, true) == replaced;
}

// Move and rename are the same single rename(2); only their texts differ.
OperationResult renamed(const fs::path& source, const fs::path& target, const char* success, const char* failure) {
  if (const auto detail = nulByteIn(source, target)) return failed(failure, *detail);
  if (isSameFile(source, target)) {
    return failed(failure, source.string() + " and " + target.string() + " are the same file");
  }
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
  if (isRootFolder(source)) return failed("Delete failed", "cannot delete the root folder /: " + source.string());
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
    if (fs::is_directory(source)) {
      if (isInside(target, source)) {
        return failed("Duplicate failed", "cannot duplicate folder " + source.string() + " into itself: " +
                                              target.string());
      }
      std::vector<fs::path> descent = {fs::canonical(source)};
      if (const std::optional<fs::path> link = linkToAncestor(source, descent)) {
        return failed("Duplicate failed", "cannot duplicate folder " + source.string() + ": link " + link->string() +
                                              " leads back to a folder it lies in");
      }
    }
    fs::copy(source, target, fs::copy_options::recursive);
    return succeeded("Duplicate successful");
  } catch (const fs::filesystem_error& error) {
    return failed("Duplicate failed", error.what());
  }
}

}  // namespace Tavi
