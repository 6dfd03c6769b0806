/*
 * Parses key and value text in three passes: logicalLines joins the physical lines, parse finds
 * where each key ends and its value starts, and unescape resolves the backslashes last. The order
 * matters, since an escaped "=" or ":" must still carry its backslash when the line is split. Text
 * is held as UTF-16 units until parse converts it to UTF-8. One malformed escape makes the whole
 * result empty, not just its line.
 */
#include "cli/PropertiesReader.h"

#include <vector>

#include "commons/Text.h"
#include "utils/FileSystemHelper.h"

namespace prefly {

namespace {

bool isWhitespace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\f'; }

// Cuts the text into logical lines: comment and blank lines dropped, continued
// lines joined with the continuation's leading whitespace removed.
std::vector<std::u16string> logicalLines(std::string_view bytes) {
  std::vector<std::u16string> lines;
  std::u16string line;
  bool skipWhitespace = true;
  bool appendedLineBegin = false;
  bool isNewLine = true;
  bool isCommentLine = false;
  // True after an odd run of backslashes, so two of them at a line's end are an escaped backslash
  // and do not continue the line.
  bool precedingBackslash = false;
  bool skipLineFeed = false;

  auto finish = [&] {
    if (precedingBackslash) line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
    skipWhitespace = true;
    appendedLineBegin = false;
    isNewLine = true;
    isCommentLine = false;
    precedingBackslash = false;
  };

  for (const char byte : bytes) {
    // Without the unsigned step a byte such as 0xE9 would be sign-extended to 0xFFE9 where char is
    // signed.
    const char16_t c = static_cast<unsigned char>(byte);
    // After a continued "\r" its "\n" belongs to the same line end; taken alone it would close the
    // joined line at once.
    if (skipLineFeed) {
      skipLineFeed = false;
      if (c == u'\n') continue;
    }
    if (skipWhitespace) {
      if (isWhitespace(c)) continue;
      // Empty lines vanish only between logical lines; after a continuation an empty line ends the
      // joined line.
      if (!appendedLineBegin && (c == u'\r' || c == u'\n')) continue;
      skipWhitespace = false;
      appendedLineBegin = false;
    }
    // Stays false on a continuation, so a "#" there is data.
    if (isNewLine) {
      isNewLine = false;
      if (c == u'#' || c == u'!') {
        isCommentLine = true;
        continue;
      }
    }
    if (c != u'\n' && c != u'\r') {
      if (!isCommentLine) line += c;
      precedingBackslash = c == u'\\' ? !precedingBackslash : false;
      continue;
    }
    if (isCommentLine || line.empty()) {
      line.clear();
      isCommentLine = false;
      isNewLine = true;
      skipWhitespace = true;
      precedingBackslash = false;
      continue;
    }
    if (precedingBackslash) {
      line.pop_back();
      skipWhitespace = true;
      appendedLineBegin = true;
      precedingBackslash = false;
      if (c == u'\r') skipLineFeed = true;
      continue;
    }
    precedingBackslash = false;
    finish();
  }
  if (!line.empty() && !isCommentLine) finish();
  return lines;
}

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Resolves the backslash escapes of a key or a value.
std::optional<std::u16string> unescape(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c != u'\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    c = text[++i];
    switch (c) {
      case u't': out += u'\t'; break;
      case u'n': out += u'\n'; break;
      case u'r': out += u'\r'; break;
      case u'f': out += u'\f'; break;
      case u'u': {
        if (i + 4 >= text.size()) return std::nullopt;
        unsigned value = 0;
        for (int k = 1; k <= 4; ++k) {
          const int digit = hexValue(text[i + k]);
          if (digit < 0) return std::nullopt;
          value = value * 16 + static_cast<unsigned>(digit);
        }
        out += static_cast<char16_t>(value);
        i += 4;
        break;
      }
      default: out += c; break;
    }
  }
  return out;
}

}  // namespace

std::optional<PropertiesReader::Properties> PropertiesReader::parse(std::string_view bytes) {
  Properties properties;
  for (const std::u16string& line : logicalLines(bytes)) {
    const std::size_t limit = line.size();
    std::size_t keyLength = 0;
    // Stays at the end when no separator is found: the whole line is the key, the value empty.
    std::size_t valueStart = limit;
    bool hasSeparator = false;
    bool precedingBackslash = false;
    while (keyLength < limit) {
      const char16_t c = line[keyLength];
      if ((c == u'=' || c == u':') && !precedingBackslash) {
        valueStart = keyLength + 1;
        hasSeparator = true;
        break;
      }
      if (isWhitespace(c) && !precedingBackslash) {
        valueStart = keyLength + 1;
        break;
      }
      precedingBackslash = c == u'\\' ? !precedingBackslash : false;
      ++keyLength;
    }
    while (valueStart < limit) {
      const char16_t c = line[valueStart];
      if (!isWhitespace(c)) {
        // One separator may follow the blanks after a key, a second belongs to the value: "a = b"
        // gives "b", "a==b" gives "=b".
        if (hasSeparator || (c != u'=' && c != u':')) break;
        hasSeparator = true;
      }
      ++valueStart;
    }
    const auto key = unescape(std::u16string_view(line).substr(0, keyLength));
    const auto value = unescape(std::u16string_view(line).substr(valueStart));
    if (!key || !value) return std::nullopt;
    properties[text::toUtf8(*key)] = text::toUtf8(*value);
  }
  return properties;
}

std::optional<PropertiesReader::Properties> PropertiesReader::load(const std::string& path) {
  // System calls read a path only up to its first NUL, so such a path would open another file.
  if (text::containsNul(path)) return std::nullopt;
  std::string bytes;
  std::string failure;
  // A FIFO, a device or a file past the bound counts as no options file.
  if (!FileSystemHelper::readRegularFile(path, FileSystemHelper::kTextFileLimit, bytes, failure)) return std::nullopt;
  return parse(bytes);
}

}  // namespace prefly
