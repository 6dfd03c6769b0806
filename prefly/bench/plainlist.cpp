// The LIST baseline: the least a listing of the installed instruments can do.
// It reads the index, opens each record's definition file, reads it into the
// one buffer it reuses for them all and closes it, takes the text after
// "name=" on its first line beginning with "name", sorts the names by their
// bytes and prints the count line and the names as LIST does (the benchmark's
// names are ASCII, so byte order is LIST's order).
//
//   plainlist SYSTEM_BASE_FOLDER
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kRecord = 128;

// Reads a whole file into `buffer` and points `text` at what it read. The buffer
// keeps its size from file to file, so no read pays for clearing it. One read:
// a definition is far smaller than the buffer, and only a read that fills it
// needs another.
bool readFile(const std::string& path, std::vector<char>& buffer, std::string_view& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  if (buffer.empty()) buffer.resize(65536);
  std::size_t filled = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
    if (got < 0) {
      ::close(fd);
      return false;
    }
    filled += static_cast<std::size_t>(got);
    if (filled < buffer.size()) break;
    buffer.resize(buffer.size() * 2);
  }
  ::close(fd);
  text = std::string_view(buffer.data(), filled);
  return true;
}

std::string_view nameOf(std::string_view text) {
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line.substr(0, 5) == "name=") return line.substr(5);
    start = end + 1;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string base = argv[1];
  std::vector<char> indexBuffer;
  std::string_view index;
  if (!readFile(base + "/Database/prefly.db", indexBuffer, index)) return 1;
  const std::size_t records = index.size() / kRecord;
  std::vector<std::string> names;
  names.reserve(records);
  std::string path = base + "/Instruments";
  const std::size_t stem = path.size();
  std::vector<char> buffer;
  std::string_view definition;
  for (std::size_t i = 0; i < records; ++i) {
    const std::string_view record = index.substr(i * kRecord, kRecord);
    std::string_view file = record.substr(48);
    file = file.substr(0, file.find_last_not_of(' ') + 1);
    path.resize(stem);
    path.append(record.substr(36, 12)).append("/").append(file);
    if (!readFile(path, buffer, definition)) return 1;
    names.emplace_back(nameOf(definition));
  }
  std::sort(names.begin(), names.end());
  std::string out = "Total Installed Instruments : " + std::to_string(records) + "\n";
  for (const std::string& name : names) out.append(name).append("\n");
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
