#include "Mom.h"

#include <GL/gl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>

namespace {

// Every vertex record holds four numbers and every face record three, each at
// least one character and a separator: a count the text cannot hold is refused
// before anything is allocated. Level records start at a 16-bit vertex, so up to
// that many leading vertices may go unlisted; the finest level's first face is
// at most its 16-bit face limit, so the same holds for faces.
constexpr int64_t kMinVertexRecordBytes = 8;
constexpr int64_t kMinFaceRecordBytes = 6;
constexpr int64_t kMinLevelRecordBytes = 4;
constexpr int64_t kUnlistedSlack = 32768;
// The index cache holds three 32-bit indexes per face.
constexpr int64_t kMaxFaces = (std::numeric_limits<int32_t>::max() - 3) / 3;

bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Whitespace-separated numbers; each token must be a number as a whole.
class Scanner {
 public:
  // Keeps pointers into the text rather than a copy, so the text must outlive the scanner.
  explicit Scanner(std::string_view text) : position(text.data()), end(text.data() + text.size()) {}

  // Parses into 64 bits and then applies the caller's range, so 3000000000 is reported as out of
  // range rather than wrapped. A token such as "12abc" stops before its end and is not a number.
  std::optional<int32_t> integer(int32_t low, int32_t high) {
    if (!nextToken()) return std::nullopt;
    const char* first = numberStart();
    int64_t value = 0;
    const auto [stop, error] = std::from_chars(first, tokenEnd, value);
    if (error == std::errc::result_out_of_range) return outOfRange();
    if (error != std::errc() || stop != tokenEnd) return notANumber();
    if (value < low || value > high) return outOfRange();
    return static_cast<int32_t>(value);
  }

  std::optional<float> real() {
    if (!nextToken()) return std::nullopt;
    const char* first = numberStart();
    float value = 0.0f;
    const auto [stop, error] = std::from_chars(first, tokenEnd, value);
    if (error == std::errc::result_out_of_range) {
      // Formatted input reads a value too small for a float as zero; only
      // overflow fails.
      if (stop != tokenEnd) return outOfRange();
      // The token is copied because strtof needs a terminating zero, which the text does not have
      // there. "1e-50" comes back as zero and is accepted; "1e50" comes back infinite and is
      // refused.
      value = std::strtof(std::string(first, tokenEnd).c_str(), nullptr);
      if (!std::isfinite(value)) return outOfRange();
      return value;
    }
    // from_chars also accepts "inf" and "nan", so finiteness is tested separately.
    if (error != std::errc() || stop != tokenEnd || !std::isfinite(value)) return notANumber();
    return value;
  }

  const std::string& failure() const { return reason; }

 private:
  // Moves to the next token and sets the bounds that the number and message helpers read, so it
  // must succeed before any of them is used.
  bool nextToken() {
    while (position != end && isSpace(*position)) ++position;
    if (position == end) {
      reason = "file ends early";
      return false;
    }
    tokenBegin = position;
    while (position != end && !isSpace(*position)) ++position;
    tokenEnd = position;
    return true;
  }

  // from_chars takes no leading '+', so one is skipped here; not before a '-',
  // so that "+-1" still fails.
  const char* numberStart() const {
    // The length test comes before the look at the second character, since the plus may be the
    // last character of the text. "+7" is read from the 7; a lone "+" is left in place and fails
    // as a number.
    const bool plus = *tokenBegin == '+' && tokenBegin + 1 != tokenEnd && tokenBegin[1] != '-';
    return plus ? tokenBegin + 1 : tokenBegin;
  }

  std::string token() const {
    constexpr size_t kShown = 24;
    const std::string_view text(tokenBegin, static_cast<size_t>(tokenEnd - tokenBegin));
    // Long tokens are cut for the message: one of 30 characters shows its first 24 and three dots.
    return text.size() > kShown ? std::string(text.substr(0, kShown)) + "..." : std::string(text);
  }

  std::nullopt_t notANumber() {
    reason = "not a number: " + token();
    return std::nullopt;
  }

  std::nullopt_t outOfRange() {
    reason = "number out of range: " + token();
    return std::nullopt;
  }

  const char* position;
  const char* end;
  const char* tokenBegin = nullptr;
  const char* tokenEnd = nullptr;
  std::string reason;
};

std::optional<std::string> readWholeFile(const char* path) {
  // A FIFO waits here for its writer, as cat would.
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (fstat(fd, &info) != 0 || (S_ISREG(info.st_mode) && info.st_size > Mom::kMaxFileBytes)) {
    close(fd);
    return std::nullopt;
  }
  std::string text;
  if (S_ISREG(info.st_mode)) text.reserve(static_cast<size_t>(info.st_size));
  // Pipes and devices have no size to check first, and a regular file may grow
  // while being read: every byte counts against the bound. A folder fails here.
  char chunk[65536];
  bool failed = false;
  while (true) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 || count > Mom::kMaxFileBytes - static_cast<int64_t>(text.size())) failed = true;
    if (count <= 0 || failed) break;
    text.append(chunk, static_cast<size_t>(count));
  }
  close(fd);
  if (failed) return std::nullopt;
  return text;
}

}  // namespace

void Mom::clear() {
  vertexArray.clear();
  faceArray.clear();
  levelArray.clear();
  indexCache.clear();
  numberOfVertices = numberOfFaces = numberOfLevels = 0;
  cachedLod = -1;
  cachedIndexes = 0;
  cachedAnswer = 0;
}

void Mom::read(const char* path) {
  const std::optional<std::string> text = readWholeFile(path);
  if (!text) {
    std::cerr << "I cannot read the file: " << path << "\n";
    std::exit(1);
  }
  const std::string failure = parse(*text, std::cout);
  if (!failure.empty()) {
    std::cerr << "Malformed mesh file: " << path << ": " << failure << "\n";
    std::exit(1);
  }
}

std::string Mom::parse(std::string_view text, std::ostream& report) {
  clear();
  Scanner scanner(text);
  const auto fail = [this](std::string reason) {
    clear();
    return reason;
  };
  constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

  const auto vertices = scanner.integer(kMin32, kMax32);
  if (!vertices) return fail(scanner.failure());
  const auto faces = scanner.integer(kMin32, kMax32);
  if (!faces) return fail(scanner.failure());
  const auto levels = scanner.integer(kMin32, kMax32);
  if (!levels) return fail(scanner.failure());
  if (*vertices < 0 || *faces < 0 || *levels < 0) return fail("negative count");
  if (*levels == 0) return fail("no level of detail");
  const auto bytes = static_cast<int64_t>(text.size());
  if (*vertices > kUnlistedSlack + bytes / kMinVertexRecordBytes ||
      *faces > kUnlistedSlack + bytes / kMinFaceRecordBytes || *faces > kMaxFaces ||
      *levels > 1 + bytes / kMinLevelRecordBytes) {
    return fail("counts larger than the file can hold");
  }

  numberOfVertices = *vertices;
  numberOfFaces = *faces;
  numberOfLevels = *levels;
  vertexArray.assign(static_cast<size_t>(numberOfVertices) + 1, MomVertex{});
  faceArray.assign(static_cast<size_t>(numberOfFaces) + 1, MomFace{});
  levelArray.assign(static_cast<size_t>(numberOfLevels) + 1, MomLevel{});
  report << "Vertices: " << numberOfVertices << std::endl;
  report << "Faces:    " << numberOfFaces << std::endl;
  report << "Lods:     " << numberOfLevels << std::endl;

  // Coarsest level first; each block lists what the next finer level adds, so
  // the arrays fill from their ends towards index 0.
  int32_t vertexBound = numberOfVertices;
  int32_t faceBound = numberOfFaces;
  for (int32_t level = numberOfLevels - 1; level >= 0; --level) {
    const auto firstVertex = scanner.integer(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    if (!firstVertex) return fail(scanner.failure());
    const auto faceLimit = scanner.integer(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    if (!faceLimit) return fail(scanner.failure());
    if (*firstVertex < 0 || *firstVertex >= numberOfVertices) {
      return fail("level " + std::to_string(level) + ": first vertex " + std::to_string(*firstVertex) +
                  " outside the vertices");
    }
    levelArray[static_cast<size_t>(level)] = {static_cast<int16_t>(*firstVertex), static_cast<int16_t>(*faceLimit)};

    for (int32_t i = *firstVertex; i < vertexBound; ++i) {
      MomVertex& vertex = vertexArray[static_cast<size_t>(i)];
      const auto x = scanner.real();
      if (!x) return fail(scanner.failure());
      const auto y = scanner.real();
      if (!y) return fail(scanner.failure());
      const auto z = scanner.real();
      if (!z) return fail(scanner.failure());
      const auto firstFace = scanner.integer(kMin32, kMax32);
      if (!firstFace) return fail(scanner.failure());
      if (*firstFace < 0 || *firstFace > numberOfFaces) {
        return fail("vertex " + std::to_string(i) + ": first face " + std::to_string(*firstFace) +
                    " outside the faces");
      }
      vertex = {*x, *y, *z, *firstFace};
    }

    // Every vertex from the smallest first vertex so far to the end has been
    // listed, so this one's first face is already checked.
    const int32_t startFace = vertexArray[static_cast<size_t>(*firstVertex)].firstFace;
    for (int32_t j = startFace; j < faceBound; ++j) {
      const auto key = scanner.integer(kMin32, kMax32);
      if (!key) return fail(scanner.failure());
      const auto second = scanner.integer(kMin32, kMax32);
      if (!second) return fail(scanner.failure());
      const auto third = scanner.integer(kMin32, kMax32);
      if (!third) return fail(scanner.failure());
      for (const int32_t index : {*second, *third}) {
        if (index < 0 || index >= numberOfVertices) {
          return fail("face " + std::to_string(j) + ": vertex index " + std::to_string(index) +
                      " outside the vertices");
        }
      }
      faceArray[static_cast<size_t>(j)] = {*key, *second, *third};
    }
    vertexBound = *firstVertex;
    faceBound = startFace;
  }

  // A later block may list a vertex again, so the bounds are checked on the final
  // arrays. A limit at or below the level's first face is a level that draws nothing.
  for (int32_t level = 0; level < numberOfLevels; ++level) {
    const MomLevel& record = levelArray[static_cast<size_t>(level)];
    if (record.faceLimit > numberOfFaces) {
      return fail("level " + std::to_string(level) + ": face limit " + std::to_string(record.faceLimit) +
                  " outside the faces");
    }
  }

  indexCache.assign(3 * static_cast<size_t>(numberOfFaces), 0);
  report << "File read." << std::endl;
  return {};
}

int Mom::displayLod(int level) { return displayLod(level, glVertex3fv); }

int Mom::displayLod(int level, MomEmitPosition emit) {
  if (level < 0 || level >= numberOfLevels) return 0;
  const auto at = [this](int32_t index) { return &vertexArray[static_cast<size_t>(index)].x; };

  if (level == cachedLod) {
    for (int32_t i = 0; i < cachedIndexes; ++i) emit(at(indexCache[static_cast<size_t>(i)]));
    return cachedAnswer;
  }

  const MomLevel& record = levelArray[static_cast<size_t>(level)];
  const int32_t faceLimit = record.faceLimit;
  const int32_t wanted = faceLimit - vertexArray[static_cast<size_t>(record.firstVertex)].firstFace;
  cachedLod = level;
  cachedIndexes = 0;
  if (wanted <= 0) return cachedAnswer = wanted;

  const auto capacity = static_cast<int32_t>(indexCache.size());
  int32_t emitted = 0;
  for (int32_t i = record.firstVertex; i < numberOfVertices && emitted < wanted; ++i) {
    const int32_t first = vertexArray[static_cast<size_t>(i)].firstFace;
    // The last vertex's faces run to the end of the face array.
    const int32_t last = i + 1 < numberOfVertices ? vertexArray[static_cast<size_t>(i) + 1].firstFace : numberOfFaces;
    if (first < 0 || last <= first || faceArray[static_cast<size_t>(first)].key >= faceLimit) continue;
    for (int32_t j = first; j < last && emitted < wanted && cachedIndexes + 3 <= capacity; ++j) {
      const MomFace& face = faceArray[static_cast<size_t>(j)];
      if (face.key >= faceLimit) break;
      for (const int32_t index : {i, face.second, face.third}) {
        emit(at(index));
        indexCache[static_cast<size_t>(cachedIndexes++)] = index;
      }
      ++emitted;
    }
  }
  return cachedAnswer = emitted;
}
