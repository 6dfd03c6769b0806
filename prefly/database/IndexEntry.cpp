/*
 * Turns a 128-unit index record into its three fields, or parts into a record that toString can
 * join. Widths count UTF-16 code units, so non-ASCII text is widened before cutting. The parsing
 * constructor drops the padding that the other one adds, so both give different file name texts
 * for the same file.
 */
#include "database/IndexEntry.h"

#include "commons/Text.h"

namespace prefly {

namespace {

std::u16string head(std::u16string_view text, std::size_t width) {
  return std::u16string(text.substr(0, width));
}

}  // namespace

IndexEntry::IndexEntry(std::string_view record) {
  const std::string trimmedBytes = text::trim(record);
  if (text::asciiPrefixLength(trimmedBytes) == trimmedBytes.size()) {
    // One byte per code unit: the fields are cut from the bytes.
    const std::string_view view(trimmedBytes);
    // The size checks below matter because substr throws when its start lies past the end, while a
    // width past the end is merely clamped.
    uuid_ = view.substr(0, kUuidWidth);
    if (view.size() > kUuidWidth) hashDir_ = view.substr(kUuidWidth, kHashDirWidth);
    if (view.size() > kUuidWidth + kHashDirWidth) fileName_ = view.substr(kUuidWidth + kHashDirWidth);
    return;
  }
  const std::u16string trimmed = text::toUtf16(trimmedBytes);
  const std::u16string_view view(trimmed);
  uuid_ = text::toUtf8(head(view, kUuidWidth));
  if (view.size() > kUuidWidth) hashDir_ = text::toUtf8(head(view.substr(kUuidWidth), kHashDirWidth));
  if (view.size() > kUuidWidth + kHashDirWidth) fileName_ = text::toUtf8(view.substr(kUuidWidth + kHashDirWidth));
}

IndexEntry::IndexEntry(std::string_view uuid, std::string_view hashDir, std::string_view fileName)
    : uuid_(text::toUtf8(head(text::toUtf16(uuid), kUuidWidth))),
      hashDir_(text::toUtf8(head(text::toUtf16(hashDir), kHashDirWidth))),
      fileName_(fileName) {
  // Padding counts code units, not bytes: "é.txt" is 5 units in 6 bytes and gets 75 blanks.
  const std::size_t length = text::utf16Length(fileName_);
  if (length < kFileNameWidth) fileName_.append(kFileNameWidth - length, ' ');
}

bool IndexEntry::isHashDir(std::string_view text) {
  if (text.size() != kHashDirWidth) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Slashes belong at 0, 3, 6 and 9, as in "/0a/ff/10/3c".
    if (i % 3 == 0) {
      if (c != '/') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

bool IndexEntry::isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         !text::containsNul(name);
}

std::string IndexEntry::toString() const { return uuid_ + hashDir_ + fileName_; }

}  // namespace prefly
