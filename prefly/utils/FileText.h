#pragma once
// A file's text held read-only: a private mapping of the file's bytes as they
// are, or a string of text that was read and decoded. Move-only; a mapping is released by
// its last owner. The file must not shrink while it is mapped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace prefly {

class FileText {
 public:
  explicit FileText(std::string text) : text_(std::move(text)) {}

  // The regular, non-empty file at path, mapped whole. None, with nothing
  // logged, when it cannot be mapped; the caller reads it instead. Never waits:
  // a FIFO or a device gives none.
  static std::optional<FileText> map(const std::string& path);

  FileText(FileText&& other) noexcept;
  FileText& operator=(FileText&& other) noexcept;
  FileText(const FileText&) = delete;
  FileText& operator=(const FileText&) = delete;
  ~FileText();

  // True for a mapping: the bytes are the file's own, not yet checked.
  bool mapped() const { return mapped_ != nullptr; }

  std::string_view view() const {
    return mapped_ != nullptr ? std::string_view(mapped_, mappedSize_) : std::string_view(text_);
  }

 private:
  FileText(const char* mapped, std::size_t size) : mapped_(mapped), mappedSize_(size) {}
  void release();

  std::string text_;
  const char* mapped_ = nullptr;
  std::size_t mappedSize_ = 0;
};

}  // namespace prefly
