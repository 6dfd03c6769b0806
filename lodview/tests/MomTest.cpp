/*
 * Checks the ".mom" reader and the drawing of levels: it parses small meshes, draws their levels
 * and compares the emitted positions and the answered face counts with known ones. Texts go
 * through parse, which keeps the failure reason and the report; drawings go through draw, which
 * gathers positions in one global list that it clears first. Drawing a level twice in a row covers
 * the walk and then the cached replay. The tests on disk use a fixture with a temporary folder, a
 * padded file or pipe for the size bound, and child processes for reads that end the program.
 */
#include "Mom.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MeshText.h"

namespace {

using Position = std::array<float, 3>;

// Positions handed out by the walk; the emitter is a plain function pointer.
std::vector<Position> emitted;
void collect(const float* position) { emitted.push_back({position[0], position[1], position[2]}); }

// Returns a copy of the positions, three per triangle, so a test can keep one drawing while it
// makes the next. The list is cleared first because collect only appends. `faces` receives
// displayLod's own answer, which can be below zero when nothing is emitted.
std::vector<Position> draw(Mom& model, int level, int* faces) {
  emitted.clear();
  *faces = model.displayLod(level, collect);
  return emitted;
}

// The smallest file: three vertices, one face, one level.
constexpr const char* kTriangle = "3 1 1\n0 1\n0 0 0 0\n1 0 0 1\n0 1 0 1\n0 1 2\n";
// Two levels: the coarse one's face limit 0 is below its first face 1, so it
// draws nothing; the fine one draws both faces.
constexpr const char* kEmptyCoarseLevel =
    "4 2 2\n2 0\n0 0 1 1\n0 1 0 2\n1 3 0\n0 2\n0 0 0 0\n1 0 0 1\n0 1 2\n";

// An empty `failure` means the text was accepted.
struct Parsed {
  std::string failure;
  std::string report;
};

Parsed parse(Mom& model, const std::string& text) {
  std::ostringstream report;
  Parsed result;
  result.failure = model.parse(text, report);
  result.report = report.str();
  return result;
}

// In kTriangle vertex 0 owns the faces from its first face 0 up to vertex 1's first face 1, so it
// owns the one face; vertices 1 and 2 start at 1, the face count, and own none.
TEST(MomRead, OneLevelTriangleReadsAndDrawsTwice) {
  Mom model;
  const Parsed parsed = parse(model, kTriangle);
  ASSERT_EQ(parsed.failure, "");
  EXPECT_EQ(parsed.report, "Vertices: 3\nFaces:    1\nLods:     1\nFile read.\n");
  EXPECT_EQ(model.vertexCount(), 3);
  EXPECT_EQ(model.faceCount(), 1);
  EXPECT_EQ(model.lodCount(), 1);

  const std::vector<Position> triangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  int faces = -1;
  EXPECT_EQ(draw(model, 0, &faces), triangle);
  EXPECT_EQ(faces, 1);
  // The cache now holds level 0, so the next drawing replays it and must answer the same.
  EXPECT_EQ(model.cachedLevel(), 0);
  EXPECT_EQ(draw(model, 0, &faces), triangle);
  EXPECT_EQ(faces, 1);
}

// Each array holds one element more than its count: 3 vertices give size 4, and the extra vertex,
// face and level keep -1.
TEST(MomRead, UnfilledAndExtraElementsKeepTheirInitialValues) {
  Mom model;
  // Level 0 starts at vertex 1, so vertex 0 is never listed.
  ASSERT_EQ(parse(model, "3 1 1\n1 1\n1 0 0 0\n0 1 0 1\n0 1 2\n").failure, "");
  const MomVertex& unlisted = model.vertices()[0];
  EXPECT_EQ(unlisted.firstFace, -1);
  EXPECT_EQ(unlisted.x, 0.0f);
  EXPECT_EQ(model.vertices().size(), 4u);
  EXPECT_EQ(model.vertices()[3].firstFace, -1);
  EXPECT_EQ(model.faces()[1].key, -1);
  EXPECT_EQ(model.levels()[1].firstVertex, -1);
  EXPECT_EQ(model.levels()[1].faceLimit, -1);
}

// The texts all spell kTriangle's mesh, so one expected drawing serves them. Floats are compared
// with ==, so a -0 counts as 0.
TEST(MomRead, NumberFormsThatFormattedInputAccepts) {
  const std::vector<std::string> texts = {
      "3\t1\t1\r\n0 1\r\n0 0 0 0\r\n1 0 0 1\r\n0 1 0 1\r\n0 1 2",
      "+3 +1 +1 +0 +1 0.0 -0 0e0 0 1e0 .0 0. 1 +0 1.0 0 1 0 1 2",
      "3 1 1 0 1 0 0 0 0 1 0 0 1 0 1 0 1 0 1 2 trailing text is never read",
      // Too small for a float: formatted input reads zero.
      "3 1 1 0 1 1e-50 -7e-46 0.00000000000000000000000000000000000000000000000001 0 1 0 0 1 0 1 0 1 0 1 2",
  };
  for (const std::string& text : texts) {
    Mom model;
    ASSERT_EQ(parse(model, text).failure, "") << text;
    int faces = 0;
    EXPECT_EQ(draw(model, 0, &faces), (std::vector<Position>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})) << text;
  }
}

// Files that list as little as the format allows still read: the most leading
// vertices and faces a 16-bit level record can leave unlisted, and vertex and
// level records written with one character per number.
TEST(MomRead, SparseAndDenselyWrittenFilesRead) {
  const auto repeated = [](const std::string& record, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += record;
    return out;
  };
  struct Case {
    const char* name;
    std::string text;
    int vertices, faces, levels;
  };
  // First case: first vertex 32767 leaves vertices 0 to 32766 unlisted, and first face 32766
  // leaves faces 0 to 32765 unlisted. Second: 36767 - 32767 = 4000 vertex records of 8 characters
  // each. Third: the coarsest level lists the only vertex, and the other 4999 levels list none, at
  // 4 characters each. A check of counts against file size that assumed longer records would
  // refuse these files.
  const Case cases[] = {
      {"unlisted vertices and faces",
       "32770 32767 1\n32767 32767\n1 0 0 32766\n0 1 0 32767\n0 0 1 32767\n32766 32768 32769", 32770, 32767, 1},
      {"one character per vertex number", "36767 0 1\n32767 0\n" + repeated("0 0 0 0\n", 4000), 36767, 0, 1},
      {"one character per level number", "1 0 5000\n0 0\n0 0 0 0\n" + repeated("0 0\n", 4999), 1, 0, 5000},
  };
  for (const Case& c : cases) {
    Mom model;
    ASSERT_EQ(parse(model, c.text).failure, "") << c.name;
    EXPECT_EQ(model.vertexCount(), c.vertices) << c.name;
    EXPECT_EQ(model.faceCount(), c.faces) << c.name;
    EXPECT_EQ(model.lodCount(), c.levels) << c.name;
  }
  Mom model;
  ASSERT_EQ(parse(model, cases[0].text).failure, "");
  int faces = -1;
  // Limit 32767 minus first face 32766 leaves one face, owned by vertex 32767.
  EXPECT_EQ(draw(model, 0, &faces), (std::vector<Position>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  EXPECT_EQ(faces, 1);
}

// The answered count is the face limit minus the first face of the level's first vertex: 0 - 0 =
// 0, although the file holds a face.
TEST(MomDraw, LevelWhoseLimitEqualsItsFirstFaceIsEmpty) {
  Mom model;
  ASSERT_EQ(parse(model, "3 1 1\n0 0\n0 0 0 0\n1 0 0 1\n0 1 0 1\n0 1 2\n").failure, "");
  int faces = -1;
  EXPECT_TRUE(draw(model, 0, &faces).empty());
  EXPECT_EQ(faces, 0);
}

// Levels whose face limit is below their first vertex's first face: well formed,
// they draw nothing and answer the difference, from the walk and from the cache.
TEST(MomDraw, LevelsBelowTheirFirstFaceDrawNothing) {
  struct Case {
    const char* name;
    const char* text;
    int level;
    // Limit minus first face: -32768 - 0 = -32768 for the lowest limit, 0 - 1 = -1 for the coarse
    // level.
    int faces;
  };
  const Case cases[] = {
      {"limit one below", "3 1 1\n0 -1\n0 0 0 0\n1 0 0 1\n0 1 0 1\n0 1 2\n", 0, -1},
      {"lowest limit", "3 1 1\n0 -32768\n0 0 0 0\n1 0 0 1\n0 1 0 1\n0 1 2\n", 0, -32768},
      {"coarse level of two", kEmptyCoarseLevel, 1, -1},
  };
  for (const Case& test : cases) {
    Mom model;
    ASSERT_EQ(parse(model, test.text).failure, "") << test.name;
    // The names only label failures; the second pass is a replay because the same level is drawn
    // twice in a row on one model.
    for (const char* pass : {"walk", "cache"}) {
      int faces = 0;
      EXPECT_TRUE(draw(model, test.level, &faces).empty()) << test.name << ", " << pass;
      EXPECT_EQ(faces, test.faces) << test.name << ", " << pass;
    }
  }
}

// The finer level of the same file still draws its face after the empty one.
TEST(MomDraw, FinerLevelDrawsAfterAnEmptyOne) {
  Mom model;
  ASSERT_EQ(parse(model, kEmptyCoarseLevel).failure, "");
  int faces = 0;
  EXPECT_TRUE(draw(model, 1, &faces).empty());
  const std::vector<Position> finest = draw(model, 0, &faces);
  EXPECT_EQ(faces, 2);
  ASSERT_EQ(finest.size(), 6u);
  // The finer level also reaches the coarse level's elements. Vertex 0 owns face 0, vertex 1 owns
  // none (its range is 1 to 1), and vertex 2 owns face 1, so position 3 is vertex 2.
  EXPECT_EQ(finest[0], (Position{0, 0, 0}));
  EXPECT_EQ(finest[3], (Position{0, 0, 1}));
}

// All first faces are 0, so vertices 0 and 1 have empty ranges, and vertex 2's range has to end at
// the face count. A triangle's first corner is the owning vertex, not the key: here the key is 0,
// yet vertex 2 comes first.
TEST(MomDraw, LastVertexFacesAreDrawn) {
  Mom model;
  // The only face belongs to vertex 2, the last one.
  ASSERT_EQ(parse(model, "3 1 1\n0 1\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1\n").failure, "");
  int faces = -1;
  EXPECT_EQ(draw(model, 0, &faces), (std::vector<Position>{{0, 1, 0}, {0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(faces, 1);
}

TEST(MomDraw, WalkStopsAtTheKeyLimitWithinAVertex) {
  Mom model;
  // Vertex 0 owns faces with keys 0 and 5, vertex 2 one with key 1. Level 0
  // (limit 2) skips the key-5 face and goes on to vertex 2; level 1 (limit 3)
  // starts at vertex 1 and finds only vertex 2's face.
  const char* text =
      "4 3 2\n"
      "1 3\n"
      "0 1 0 2\n0 0 1 2\n1 1 1 3\n"
      "1 2 3\n"
      "0 2\n"
      "0 0 0 0\n"
      "0 1 2\n5 2 3\n";
  ASSERT_EQ(parse(model, text).failure, "");
  int faces = -1;
  EXPECT_EQ(draw(model, 0, &faces),
            (std::vector<Position>{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 1, 1}}));
  // Limit 2 minus first face 0 gives 2. That matches the triangles because the key, not the face's
  // index, is held against the limit: face 1 (key 5) drops out and face 2 (key 1) comes in.
  EXPECT_EQ(faces, 2);
  EXPECT_EQ(draw(model, 1, &faces), (std::vector<Position>{{0, 0, 1}, {0, 0, 1}, {1, 1, 1}}));
  EXPECT_EQ(faces, 1);
}

// A model that has read nothing has no levels, so even level 0 lies outside and answers 0.
TEST(MomDraw, LevelsOutsideTheModelDrawNothing) {
  Mom never;
  int faces = -1;
  EXPECT_TRUE(draw(never, 0, &faces).empty());
  EXPECT_EQ(faces, 0);
  Mom model;
  ASSERT_EQ(parse(model, kTriangle).failure, "");
  EXPECT_TRUE(draw(model, 1, &faces).empty());
  EXPECT_TRUE(draw(model, -1, &faces).empty());
}

// Each sphere level is a closed mesh of its own: 8 x 4^(coarseness) faces on the unit sphere.
TEST(MomDraw, GeneratedSphereDrawsEachLevelExactly) {
  Mom model;
  ASSERT_EQ(parse(model, sphereMomText(6)).failure, "");
  ASSERT_EQ(model.lodCount(), 6);
  std::vector<std::vector<Position>> firstDrawings;
  for (int level = 0; level < 6; ++level) {
    int faces = -1;
    const std::vector<Position> positions = draw(model, level, &faces);
    // Each finer level has four times the faces: level 5 has 8 << 0 = 8, level 0 has 8 << 10 =
    // 8192.
    const int expected = 8 << (2 * (5 - level));
    EXPECT_EQ(faces, expected) << "level " << level;
    ASSERT_EQ(positions.size(), 3u * static_cast<size_t>(expected)) << "level " << level;
    for (const Position& p : positions) {
      ASSERT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1.0f, 1e-5f);
    }
    firstDrawings.push_back(positions);
  }
  // Switching back rebuilds the cache: the same triangles in the same order.
  for (int level : {0, 5, 2}) {
    // The loop above ended on level 5, so each of 0, 5 and 2 differs from the level cached before
    // it: its first drawing walks again, its second replays.
    int faces = -1;
    EXPECT_EQ(draw(model, level, &faces), firstDrawings[static_cast<size_t>(level)]) << "level " << level;
    EXPECT_EQ(draw(model, level, &faces), firstDrawings[static_cast<size_t>(level)]) << "cached level " << level;
  }
}

// The match is byte for byte, so a change in the generator's output needs the sample written again
// with 4 levels. LODVIEW_SAMPLES must be defined at compile time as the samples folder.
TEST(MomDraw, SampleFileMatchesItsGenerator) {
  std::ifstream file(std::string(LODVIEW_SAMPLES) + "/sphere.mom", std::ios::binary);
  ASSERT_TRUE(file) << "missing sample";
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), sphereMomText(4));
}

// 2 x 170 x 100 = 34000 faces, a little more than the limit of 32767, so the cap takes effect on a
// small mesh.
TEST(MomDraw, GridFinestLevelIsCappedByTheSixteenBitLimit) {
  Mom model;
  ASSERT_EQ(parse(model, gridMomText(170, 100)).failure, "");
  int faces = -1;
  EXPECT_EQ(draw(model, 0, &faces).size(), 3u * 32767u);
  EXPECT_EQ(faces, 32767);
  EXPECT_EQ(draw(model, 1, &faces).size(), 3u * 500u);
  EXPECT_EQ(faces, 500);
}

struct Malformed {
  const char* name;
  const char* text;
  // The whole text parse must return, not a part of it.
  const char* reason;
};

// The triangle file with one part changed at a time.
const Malformed kMalformed[] = {
    {"empty", "", "file ends early"},
    {"negative vertices", "-1 1 1 0 1", "negative count"},
    {"negative faces", "3 -1 1 0 1", "negative count"},
    {"negative levels", "3 1 -1 0 1", "negative count"},
    {"no level", "3 1 0\n0 0 0 0\n", "no level of detail"},
    {"too many vertices", "100000000 1 1 0 1 0 0 0 0", "counts larger than the file can hold"},
    {"too many faces", "3 2147483647 1 0 1", "counts larger than the file can hold"},
    {"too many levels", "3 1 100000 0 1", "counts larger than the file can hold"},
    {"count past 32 bits", "3 99999999999 1", "number out of range: 99999999999"},
    {"level bound past 16 bits", "3 1 1 40000 1", "number out of range: 40000"},
    {"first vertex past the vertices", "3 1 1 3 1 0 0 0 0", "level 0: first vertex 3 outside the vertices"},
    {"negative first vertex", "3 1 1 -1 1 0 0 0 0", "level 0: first vertex -1 outside the vertices"},
    {"first face past the faces", "3 1 1 0 1 0 0 0 2 1 0 0 1 0 1 0 1 0 1 2", "vertex 0: first face 2 outside the faces"},
    {"negative first face", "3 1 1 0 1 0 0 0 0 1 0 0 -1 0 1 0 1 0 1 2",
     "vertex 1: first face -1 outside the faces"},
    {"face vertex past the vertices", "3 1 1 0 1 0 0 0 0 1 0 0 1 0 1 0 1 0 1 3",
     "face 0: vertex index 3 outside the vertices"},
    {"negative face vertex", "3 1 1 0 1 0 0 0 0 1 0 0 1 0 1 0 1 0 -2 2",
     "face 0: vertex index -2 outside the vertices"},
    {"face limit past the faces", "3 1 1 0 2 0 0 0 0 1 0 0 1 0 1 0 1 0 1 2", "level 0: face limit 2 outside the faces"},
    {"ends in the faces", "3 1 1 0 1 0 0 0 0 1 0 0 1 0 1 0 1 0 1", "file ends early"},
    {"ends in the vertices", "3 1 1 0 1 0 0 0 0 1 0", "file ends early"},
    {"ends in the header", "3 1", "file ends early"},
    {"word for a number", "3 1 1 0 1 0 0 zero 0 1 0 0 1 0 1 0 1 0 1 2", "not a number: zero"},
    {"fraction for a count", "3.0 1 1", "not a number: 3.0"},
    {"trailing letters", "3 1 1 0 1 0 0 0 0 1 0 0 1 0 1 0 1 0 1 2x", "not a number: 2x"},
    {"infinity", "3 1 1 0 1 inf 0 0 0 1 0 0 1 0 1 0 1 0 1 2", "not a number: inf"},
    {"not a number", "3 1 1 0 1 nan 0 0 0 1 0 0 1 0 1 0 1 0 1 2", "not a number: nan"},
    {"float past its range", "3 1 1 0 1 1e99 0 0 0 1 0 0 1 0 1 0 1 0 1 2", "number out of range: 1e99"},
    {"sign twice", "3 1 1 0 1 +-1 0 0 0 1 0 0 1 0 1 0 1 0 1 2", "not a number: +-1"},
    {"long token is cut", "3 1 1 0 1 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     "not a number: aaaaaaaaaaaaaaaaaaaaaaaa..."},
};

TEST(MomRead, MalformedFilesAreRefusedAndLeaveTheModelEmpty) {
  for (const Malformed& test : kMalformed) {
    Mom model;
    // A good file goes first so that the refused one has something to clear; on a fresh model the
    // zero counts below would prove nothing.
    ASSERT_EQ(parse(model, kTriangle).failure, "");
    EXPECT_EQ(parse(model, test.text).failure, test.reason) << test.name;
    EXPECT_EQ(model.lodCount(), 0) << test.name;
    EXPECT_EQ(model.vertexCount(), 0) << test.name;
    EXPECT_EQ(model.cachedLevel(), -1) << test.name;
    int faces = -1;
    EXPECT_TRUE(draw(model, 0, &faces).empty()) << test.name;
  }
}

// Files on disk, in a temporary folder of the test's own.
class MomFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "momXXXXXX";
    // mkdtemp replaces the X's in place, so the pattern holds the real folder name only after the
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  // rmdir removes only an empty folder, so the written files go first.
  void TearDown() override {
    for (const std::string& path : written) unlink(path.c_str());
    rmdir(folder.c_str());
  }
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before a reader gets the path.
    std::ofstream(path, std::ios::binary) << text;
    written.push_back(path);
    return path;
  }
  std::string folder;
  std::vector<std::string> written;
};

// Puts a backslash before regular-expression characters so that a path matches only itself in
// EXPECT_EXIT: in "a.mom" a bare dot would match any character.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

TEST_F(MomFile, ReadsAFileAndPrintsTheReport) {
  struct Case {
    const char* name;
    const char* text;
    const char* report;
    int lods;
  };
  // The second file's coarse level draws nothing, which is still a level.
  for (const Case& file : {Case{"triangle.mom", kTriangle, "Vertices: 3\nFaces:    1\nLods:     1\nFile read.\n", 1},
                           Case{"empty-level.mom", kEmptyCoarseLevel,
                                "Vertices: 4\nFaces:    2\nLods:     2\nFile read.\n", 2}}) {
    const std::string path = write(file.name, file.text);
    Mom model;
    // A failed read would end the whole test program, so only well-formed files are read in this
    // process.
    testing::internal::CaptureStdout();
    model.read(path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), file.report) << file.name;
    EXPECT_EQ(model.lodCount(), file.lods) << file.name;
  }
}

TEST_F(MomFile, UnreadablePathsEndWithStatusOne) {
  const std::string missing = folder + "/missing.mom";
  Mom model;
  // The read runs in a child process because it ends its process. The ^ and $ demand that the
  // message be all the child wrote on standard error. The folder below covers a path that exists
  // but cannot be read as a file.
  EXPECT_EXIT(model.read(missing.c_str()), testing::ExitedWithCode(1),
              "^I cannot read the file: " + escaped(missing) + "\n$");
  EXPECT_EXIT(model.read(folder.c_str()), testing::ExitedWithCode(1),
              "^I cannot read the file: " + escaped(folder) + "\n$");
}

// The triangle followed by zero bytes up to `size`, which the reader never gets
// to parse: a sparse regular file, or a pipe named as a shell's <(...) names it
// and fed from a thread.
class PaddedTriangle {
 public:
  // `size` includes the triangle's own bytes. `ok` stays false if a step fails, so it has to be
  // checked before `path` is used.
  PaddedTriangle(const std::string& folder, bool pipe, int64_t size) {
    const std::string_view text(kTriangle);
    if (!pipe) {
      path = folder + "/padded.mom";
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // ftruncate stretches the file with a hole that reads as zeros, so even 200 GB take hardly
      // any disk space.
      ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
           ftruncate(fd, size) == 0;
      if (fd >= 0) close(fd);
      return;
    }
    int ends[2];
    if (::pipe(ends) != 0) return;
    ok = true;
    readEnd = ends[0];
    // The name refers to the opening process's own descriptors, so `readEnd` must stay open there
    // until the read has opened it.
    path = "/dev/fd/" + std::to_string(readEnd);
    // A reader that stops early leaves the writer to EPIPE once our end closes.
    signal(SIGPIPE, SIG_IGN);
    // A pipe holds far less than `size`, so the writes block until a reader takes bytes and must
    // run beside it. `text` views a string literal, which outlives the thread.
    writer = std::thread([fd = ends[1], text, size] {
      static const char zeros[65536] = {};
      bool more = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      for (int64_t left = size - static_cast<int64_t>(text.size()); more && left > 0;) {
        // The last block is cut to what is left, so the total is exactly `size`; whole blocks
        // would overshoot a bound tested to the byte.
        const ssize_t count = ::write(fd, zeros, static_cast<size_t>(std::min<int64_t>(left, sizeof zeros)));
        // A write may take fewer bytes than asked, so only `count` is subtracted; an error gives
        // -1 and ends the loop.
        more = count > 0;
        left -= count;
      }
      // The reader meets the end of the file only once the writing end is closed.
      close(fd);
    });
  }
  ~PaddedTriangle() {
    // Without a read end this was the file case, or a pipe that could not be made; `ok` tells them
    // apart.
    if (readEnd < 0) {
      if (ok) unlink(path.c_str());
      return;
    }
    // Close before joining: a writer blocked on a full pipe gives up only when no read end is
    // left, so joining first could wait forever.
    close(readEnd);
    writer.join();
  }
  std::string path;
  bool ok = false;

 private:
  int readEnd = -1;
  std::thread writer;
};

TEST_F(MomFile, FilesUpToTheSizeBoundRead) {
  for (const bool pipe : {false, true}) {
    // The bound is inclusive. The zeros follow the last face, where parsing has already stopped.
    PaddedTriangle file(folder, pipe, Mom::kMaxFileBytes);
    ASSERT_TRUE(file.ok) << (pipe ? "pipe" : "file");
    Mom model;
    testing::internal::CaptureStdout();
    model.read(file.path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vertices: 3\nFaces:    1\nLods:     1\nFile read.\n")
        << (pipe ? "pipe" : "file");
  }
}

TEST_F(MomFile, FilesPastTheSizeBoundEndWithStatusOne) {
  struct Case {
    const char* name;
    bool pipe;
    int64_t size;
  };
  // A pipe has no size to ask for beforehand, so its excess shows only while reading, unlike a
  // regular file's. The int64_t matters: 200 << 30 overflows a 32-bit int.
  const Case cases[] = {
      {"file one byte past", false, Mom::kMaxFileBytes + 1},
      {"sparse 200 GB file", false, int64_t{200} << 30},
      {"pipe one byte past", true, Mom::kMaxFileBytes + 1},
  };
  for (const Case& test : cases) {
    // The pipe's descriptor number is given out in the child, so the pattern takes any number. A
    // failed setup leaves with status 2, which cannot pass for the expected 1.
    const std::string path = test.pipe ? "/dev/fd/[0-9]+" : escaped(folder + "/padded.mom");
    // Made inside the statement: the pipe's writer must be a thread of the reading process.
    EXPECT_EXIT(
        {
          PaddedTriangle file(folder, test.pipe, test.size);
          if (!file.ok) std::_Exit(2);
          Mom model;
          model.read(file.path.c_str());
        },
        testing::ExitedWithCode(1), "^I cannot read the file: " + path + "\n$")
        << test.name;
  }
}

TEST_F(MomFile, MalformedFileEndsWithStatusOne) {
  const std::string path = write("broken.mom", "3 1 1 0 1 0 0 0 0 1 0 0 1 0 1 0 1 0 1 3");
  Mom model;
  // Three vertices allow indices 0 to 2, so 3 is refused. The reason after the path is the one
  // parse returns for the same text in kMalformed.
  EXPECT_EXIT(model.read(path.c_str()), testing::ExitedWithCode(1),
              "^Malformed mesh file: " + escaped(path) + ": face 0: vertex index 3 outside the vertices\n$");
}

}  // namespace
