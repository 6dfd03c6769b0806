#include "tavix/ItemOperations.h"

#include <sys/stat.h>

#include <cerrno>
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

// The path with its links and dots resolved as far as it exists, the rest as
// written. A relative path is resolved from the current folder first:
// weakly_canonical leaves a path relative when its first part does not exist.
fs::path resolved(const fs::path& path) { return fs::weakly_canonical(fs::absolute(path)); }

// True when target is folder itself or lies below it, after resolving links
// and dots; a copy there would copy its own output without end.
bool isInside(const fs::path& target, const fs::path& folder) {
  if (target.empty()) return false;  // the copy itself reports the empty path
  return liesIn(resolved(target), resolved(folder));
}

// Where a link that leads nowhere yet would lead once the copy has made the
// folders it names: its text and those of the links it leads through are
// followed, the rest is taken as written.
std::optional<fs::path> whereDanglingLinkLeads(const fs::path& link) {
  fs::path hop = link;
  std::error_code error;
  for (int hops = 0; hops < 40 && fs::is_symlink(hop, error); ++hops) {  // 40: the kernel's own bound
    hop = hop.parent_path() / fs::read_symlink(hop, error);
    if (error) return std::nullopt;
  }
  fs::path reached = fs::weakly_canonical(fs::absolute(hop), error);
  if (error) return std::nullopt;
  return reached;
}

// A link below the source that the copy would follow without end.
struct EndlessLink {
  fs::path link;
  fs::path reached;
  bool toTarget;  // else back to a folder the walk came through or above them
};

// Looks below folder, following links as the copy does, for a link that leads
// to one of the folders the walk came through or to a folder above them, or
// to the target or a folder above it, where the copy writes its output; also
// a link that leads nowhere yet, as the copy may make what it names. descent
// holds the resolved folders from the source down to folder; target is
// resolved, or empty. What cannot be read is left for the copy to report.
std::optional<EndlessLink> endlessLinkBelow(const fs::path& folder, const fs::path& target,
                                            std::vector<fs::path>& descent) {
  const auto holdsTarget = [&target](const fs::path& reached) { return !target.empty() && liesIn(target, reached); };
  std::error_code walkError;
  fs::directory_iterator entry(folder, walkError);
  for (; !walkError && entry != fs::directory_iterator(); entry.increment(walkError)) {
    std::error_code error;
    const fs::file_status followed = entry->status(error);
    if (followed.type() == fs::file_type::not_found && entry->is_symlink(error)) {
      const std::optional<fs::path> reached = whereDanglingLinkLeads(entry->path());
      if (reached && holdsTarget(*reached)) return EndlessLink{entry->path(), *reached, true};
      continue;
    }
    if (!fs::is_directory(followed)) continue;
    fs::path reached = descent.back() / entry->path().filename();
    if (entry->is_symlink(error)) {
      reached = fs::canonical(entry->path(), error);
      if (error) continue;
      for (const fs::path& passed : descent) {
        if (liesIn(passed, reached)) return EndlessLink{entry->path(), reached, false};
      }
      if (holdsTarget(reached)) return EndlessLink{entry->path(), reached, true};
    }
    descent.push_back(reached);
    std::optional<EndlessLink> found = endlessLinkBelow(entry->path(), target, descent);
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
// the links lead to.
struct FileId {
  dev_t device;
  ino_t inode;
  bool isLink;
  bool operator==(const FileId& other) const { return device == other.device && inode == other.inode; }
};

// What examining a path found: its file, or the error.
struct Examined {
  std::optional<FileId> file;
  int error = 0;

  // The path names nothing or cannot be resolved as spelled; the operation
  // meets the same error on its own first step and reports it. Any other
  // error (an I/O error, no memory) says nothing about the path.
  bool namesNothing() const {
    return error == ENOENT || error == ENOTDIR || error == EACCES || error == ELOOP || error == ENAMETOOLONG;
  }
  std::string why() const { return std::generic_category().message(error); }
};

Examined examine(const fs::path& path, bool followLinks) {
  struct stat status {};
  if ((followLinks ? stat(path.c_str(), &status) : lstat(path.c_str(), &status)) != 0) return {std::nullopt, errno};
  return {FileId{status.st_dev, status.st_ino, S_ISLNK(status.st_mode)}};
}

// Why rm would refuse, by default, to delete the item as spelled ("l/"
// reaches through the link l) as the root folder: "/" and "//" need no
// examining, anything else is compared with "/" by device and inode, so a
// link or a bind mount is seen through. What cannot be examined is refused
// too, as rm does not run at all while "/" cannot be. Empty when the item
// is not the root folder.
std::optional<std::string> rootFolderRefusal(const fs::path& item) {
  const std::string& spelled = item.native();
  if (!spelled.empty() && spelled.find_first_not_of('/') == std::string::npos) {
    return "cannot delete the root folder /: " + spelled;
  }
  const Examined examined = examine(item, false);
  if (!examined.file) {
    if (examined.namesNothing()) return std::nullopt;
    return "cannot delete " + spelled + ": it cannot be examined: " + examined.why();
  }
  const Examined root = examine("/", true);
  if (!root.file) return "cannot delete " + spelled + ": the root folder / cannot be examined: " + root.why();
  if (examined.file == root.file) return "cannot delete the root folder /: " + spelled;
  return std::nullopt;
}

// Why mv would refuse to move source onto target as the same file: one file
// under two names (hard links, or one name spelled twice), where rename(2)
// does nothing yet would be reported done, or a link onto the file it leads
// to, which rename(2) would replace by a link to itself. Two links to one
// file are two items. Empty when they are not the same file.
std::optional<std::string> sameFileRefusal(const fs::path& source, const fs::path& target) {
  const std::string both = source.string() + " and " + target.string();
  const auto unknown = [&both](const fs::path& path, const Examined& examined) -> std::optional<std::string> {
    if (examined.namesNothing()) return std::nullopt;  // rename(2) reports it
    return "cannot tell whether " + both + " are the same file: " + path.string() + ": " + examined.why();
  };
  const Examined moved = examine(source, false);
  if (!moved.file) return unknown(source, moved);
  const Examined replaced = examine(target, false);
  if (!replaced.file) return unknown(target, replaced);
  if (moved.file == replaced.file) return both + " are the same file";
  if (!moved.file->isLink || replaced.file->isLink) return std::nullopt;
  const Examined reached = examine(source, true);
  if (!reached.file) return unknown(source, reached);
  if (reached.file == replaced.file) return both + " are the same file";
  return std::nullopt;
}

// Move and rename are the same single rename(2); only their texts differ.
OperationResult renamed(const fs::path& source, const fs::path& target, const char* success, const char* failure) {
  if (const auto detail = nulByteIn(source, target)) return failed(failure, *detail);
  if (const auto detail = sameFileRefusal(source, target)) return failed(failure, *detail);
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
  if (const auto detail = rootFolderRefusal(source)) return failed("Delete failed", *detail);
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
      const fs::path resolvedTarget = target.empty() ? fs::path() : resolved(target);
      if (const std::optional<EndlessLink> found = endlessLinkBelow(source, resolvedTarget, descent)) {
        const std::string refused = "cannot duplicate folder " + source.string();
        const std::string link = "link " + found->link.string();
        if (!found->toTarget) {
          return failed("Duplicate failed", refused + ": " + link + " leads back to a folder it lies in");
        }
        // The target lies in what the link reaches; the other way round too
        // only when the link reaches the target itself.
        const std::string leadsTo = liesIn(found->reached, resolvedTarget)
                                        ? " leads to the target " + target.string()
                                        : " leads to " + found->reached.string() + ", which holds the target " +
                                              target.string();
        return failed("Duplicate failed", refused + " into itself: " + link + leadsTo);
      }
    }
    fs::copy(source, target, fs::copy_options::recursive);
    return succeeded("Duplicate successful");
  } catch (const fs::filesystem_error& error) {
    return failed("Duplicate failed", error.what());
  }
}

}  // namespace Tavi
