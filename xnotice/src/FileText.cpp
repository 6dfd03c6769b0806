/*
 * Loads a file and makes its bytes displayable in two separate steps. loadText enforces the size
 * limit while reading, then passes the bytes to splitIntoLines, which rebuilds them line by line
 * and measures them. The caller then runs the text through one of the two locale functions, which
 * replace bytes that would cut the display short. Those depend on the process's current locale, so
 * it must be set before they are called.
 */
#include "FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>

LoadedText splitIntoLines(std::string_view content)
{
    LoadedText loaded;
    loaded.text.reserve(content.size() + 1);
    std::size_t start = 0;
    // The exit test comes after the line is stored, so even empty content yields one line. "a\nbc"
    // becomes "a\nbc\n" with lineCount 2 and longestLinePlusOne 3. After a final line end, start
    // equals the content's size, which substr accepts as an empty line.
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
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    const bool readable = fstat(fd, &info) == 0 &&
                          (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode));
    if (!readable || (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maximumFileBytes)) {
        close(fd);
        return std::nullopt;
    }
    // The size is only a hint: a file may grow while it is read, and pipes and
    // devices report none; reading one byte past the bound tells one too long.
    std::string content;
    char buffer[65536];
    while (content.size() <= maximumFileBytes) {
        // Inside the loop this is at least 1, so a count of 0 can only mean the end of the input.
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

namespace {

// What a byte the locale cannot show is shown as.
std::string replacementForTheLocale()
{
    char replacement[MB_LEN_MAX];
    std::mbstate_t state{};
    // wcrtomb writes no terminating zero, so the string is built from the returned size.
    const std::size_t size = std::wcrtomb(replacement, L'\uFFFD', &state);
    return size == static_cast<std::size_t>(-1) ? std::string("?") : std::string(replacement, size);
}

} // namespace

std::string textForTheLocale(std::string_view text)
{
    if (MB_CUR_MAX == 1)
        return labelTextForTheLocale(text);
    const std::string shownInstead = replacementForTheLocale();
    std::string shown;
    shown.reserve(text.size());
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < text.size()) {
        wchar_t character = 0;
        const std::size_t size = std::mbrtowc(&character, text.data() + at, text.size() - at, &state);
        // A size of 0 would leave the loop in place, hence the single step below. A sequence cut
        // off by the end of the text is replaced byte by byte: in UTF-8, "a" followed by E2 82
        // gives "a" and two replacements.
        if (size == 0 || size == static_cast<std::size_t>(-1) || size == static_cast<std::size_t>(-2)) {
            // One replacement per zero byte or byte that does not convert; the
            // next byte starts afresh.
            shown.append(shownInstead);
            state = std::mbstate_t{};
            ++at;
            continue;
        }
        shown.append(text.substr(at, size));
        at += size;
    }
    return shown;
}

std::string labelTextForTheLocale(std::string_view text)
{
    if (text.find('\0') == std::string_view::npos)
        return std::string(text);
    const std::string shownInstead = replacementForTheLocale();
    std::string shown;
    shown.reserve(text.size());
    for (const char byte : text) {
        if (byte == '\0')
            shown.append(shownInstead);
        else
            shown.push_back(byte);
    }
    return shown;
}
