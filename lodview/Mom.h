#pragma once
// The level-of-detail triangle mesh and its ".mom" text reader.
//
// Level 0 is the finest. A level uses the vertices from its first vertex to the
// end of the vertex array and, of their faces, those whose key is below its face
// limit. The model keeps the index list of the last level drawn, so drawing the
// same level again only replays it. Not thread-safe: one model, one thread.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Position first, so a pointer to a vertex is a pointer to its position.
struct MomVertex {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  int32_t firstFace = -1;
};

// The face's first vertex is its owner, the vertex whose face run holds it.
struct MomFace {
  int32_t key = -1;
  int32_t second = 0;
  int32_t third = 0;
};

struct MomLevel {
  int16_t firstVertex = -1;
  int16_t faceLimit = -1;
};

// Receives one vertex position (three floats) of a triangle; glVertex3fv fits.
using MomEmitPosition = void (*)(const float* position);

class Mom {
 public:
  // The largest file `read` takes. A level draws at most 32767 faces (its face
  // limit is 16 bits), a few megabytes of text, while the benchmark's
  // one-million-face grid, thirty times that, is 39.7 MB: six of those fit, and
  // what a file can cost in memory stays bounded.
  static constexpr int64_t kMaxFileBytes = int64_t{256} << 20;

  // Reads a ".mom" file and prints the load report on standard output. Pipes,
  // FIFOs and devices are read to their end; a FIFO waits for its writer. A path
  // that cannot be read, more than kMaxFileBytes of it, or a malformed file is
  // reported on standard error and ends the process with status 1.
  void read(const char* path);

  // Parses ".mom" text, writing the load report to `report`. Answers an empty
  // text on success; otherwise the reason, and the model is left empty.
  std::string parse(std::string_view text, std::ostream& report);

  // Emits the triangles of `level` into the OpenGL primitive the caller has
  // begun (a triangle list) and answers the level's face count, which is zero
  // or below for a level whose face limit is not above its first face.
  int displayLod(int level);
  // The same walk, handing each vertex position to `emit`.
  int displayLod(int level, MomEmitPosition emit);

  int vertexCount() const { return numberOfVertices; }
  int faceCount() const { return numberOfFaces; }
  int lodCount() const { return numberOfLevels; }
  int cachedLevel() const { return cachedLod; }
  const std::vector<MomVertex>& vertices() const { return vertexArray; }
  const std::vector<MomFace>& faces() const { return faceArray; }
  const std::vector<MomLevel>& levels() const { return levelArray; }

 private:
  void clear();

  // Each array has one element more than its count.
  std::vector<MomVertex> vertexArray;
  std::vector<MomFace> faceArray;
  std::vector<MomLevel> levelArray;
  int32_t numberOfVertices = 0;
  int32_t numberOfFaces = 0;
  int32_t numberOfLevels = 0;
  // Vertex indexes of the last level drawn, three per triangle.
  int32_t cachedLod = -1;
  std::vector<int32_t> indexCache;
  int32_t cachedIndexes = 0;
  // What drawing the cached level answered: below zero for a level that draws nothing.
  int32_t cachedAnswer = 0;
};
