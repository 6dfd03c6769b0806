#include "FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

LoadedText splitIntoLines(std::string_view content)
{
    LoadedText loaded;
    loaded.text.reserve(content.size() + 1);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = content.find('\n', start);
        const std::string_view line =
            content.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++loaded.lineCount;
        const std::uint32_t width = static_cast<std::uint32_t>(line.size()) + 1;
        loaded.longestLinePlusOne = std::max(loaded.longestLinePlusOne, width);
        loaded.text.append(line);
        loaded.text.push_back('\n');
        if (end == std::string_view::npos)
            return loaded;
        start = end + 1;
    }
}

std::optional<LoadedText> loadText(const std::string &path)
{
    // Without blocking, so that a FIFO is refused instead of waited on.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) > maximumFileBytes) {
        close(fd);
        return std::nullopt;
    }
    // The size is only a hint: a file may grow while it is read, and some
    // report none; reading one byte past the bound tells a file too long.
    std::string content;
    char buffer[65536];
    while (content.size() <= maximumFileBytes) {
        const std::size_t wanted = std::min(sizeof buffer, maximumFileBytes + 1 - content.size());
        const ssize_t count = read(fd, buffer, wanted);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(count));
    }
    close(fd);
    if (content.size() > maximumFileBytes)
        return std::nullopt;
    return splitIntoLines(content);
}
