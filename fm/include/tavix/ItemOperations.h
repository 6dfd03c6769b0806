#pragma once
// File operations on one item (move, delete, rename, duplicate; list and
// sort are placeholders that report that they are not implemented yet).
// Operations hold no state; OperationFactory hands out unique ownership.
// File-system errors become failure records (code 3), never exceptions. A
// source or target path holding a NUL byte is refused with a failure record
// before any file is touched.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Tavi {

// Scoped, since FSNotifyType of libtavix-core also has a Move.
enum class ItemOperationType : int32_t {
  List = 0,
  Move = 1,
  Delete = 2,
  Rename = 3,
  Duplicate = 4,
  Sort = 5,
};

// Code 0 with an empty detail on success; code 3 with the error's text.
struct OperationResult {
  bool success;
  std::string message;
  std::string detail;
  int32_t code;
};

class ItemOperationInterface {
 public:
  virtual OperationResult execute(const std::filesystem::path& source, const std::filesystem::path& target) = 0;
  virtual ~ItemOperationInterface();
};

class ListItemOperation : public ItemOperationInterface {
 public:
  OperationResult execute(const std::filesystem::path& source, const std::filesystem::path& target) override;
};

// One rename: fails across file systems, on a non-empty target folder, or
// on a missing source. A source and target that are the same file (two hard
// links of it, or a link onto the file it leads to) are refused, as mv does,
// and so are two that cannot be told apart because examining them fails.
class MoveItemOperation : public ItemOperationInterface {
 public:
  OperationResult execute(const std::filesystem::path& source, const std::filesystem::path& target) override;
};

// Removes source and everything below it; a missing source is no error. A
// link is removed, not its target, also when spelled "l/" or "l//"; a source
// whose last part is "." or ".." is refused, and so is one that is the root
// folder, however it is spelled or reached ("//", "l/" for l -> /), or that
// cannot be examined to tell.
class DeleteItemOperation : public ItemOperationInterface {
 public:
  OperationResult execute(const std::filesystem::path& source, const std::filesystem::path& target) override;
};

// The same work as Move, with its own texts.
class RenameItemOperation : public ItemOperationInterface {
 public:
  OperationResult execute(const std::filesystem::path& source, const std::filesystem::path& target) override;
};

// A folder is copied as a tree (never into itself), anything else once; an
// existing target file is an error. Links below a folder are followed; a
// folder holding a link that leads back to a folder it lies in, or to the
// target or a folder above it (also one the copy has yet to make), is refused
// before anything is written.
class DuplicateItemOperation : public ItemOperationInterface {
 public:
  OperationResult execute(const std::filesystem::path& source, const std::filesystem::path& target) override;
};

class SortItemOperation : public ItemOperationInterface {
 public:
  OperationResult execute(const std::filesystem::path& source, const std::filesystem::path& target) override;
};

class OperationFactory {
 public:
  // Throws std::invalid_argument("Unsupported operation type") outside 0 to 5.
  static std::unique_ptr<ItemOperationInterface> create(ItemOperationType type);
};

}  // namespace Tavi
