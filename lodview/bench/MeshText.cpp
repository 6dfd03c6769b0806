/*
 * Generates two meshes and returns them as ".mom" text: a sphere refined by repeated subdivision,
 * and a two-level latitude and longitude grid. Both builders create positions and faces, rotate
 * each face so its smallest vertex index owns it, and sort the faces by owner and key. The shared
 * writer then derives each vertex's face run from that order, so sorting has to come before
 * writing. The writer puts out the coarsest level first, followed by what each finer level adds.
 */
#include "MeshText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

struct Position {
  float x, y, z;
};

using Triangle = std::array<int, 3>;

struct Face {
  int owner;
  int key;
  int second;
  int third;
};

// Puts the smallest index first without changing the winding.
Triangle ownerFirst(Triangle t) {
  while (t[0] > t[1] || t[0] > t[2]) t = {t[1], t[2], t[0]};
  // {5, 2, 9} becomes {2, 9, 5}: a rotation, not a swap, so the facing stays the same.
  return t;
}

void appendNumber(std::string& out, const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  out += text;
}

void appendInt(std::string& out, long value) {
  out += std::to_string(value);
}

// Writes the blocks, coarsest first. `firstVertex[k]` and `faceLimit[k]` per
// level; faces sorted by owner, then key.
std::string write(const std::vector<Position>& positions, const std::vector<Face>& faces,
                  const std::vector<int>& firstVertex, const std::vector<int>& faceLimit) {
  const int vertexCount = static_cast<int>(positions.size());
  const int faceCount = static_cast<int>(faces.size());
  const int levels = static_cast<int>(firstVertex.size());
  std::vector<int> firstFace(static_cast<size_t>(vertexCount) + 1, faceCount);
  // Scanning downwards leaves the lowest face index for each owner.
  for (int j = faceCount - 1; j >= 0; --j) firstFace[static_cast<size_t>(faces[static_cast<size_t>(j)].owner)] = j;
  for (int i = vertexCount - 1; i >= 0; --i) {
    // A vertex without faces takes its successor's start, which gives it an empty run. Owners 0,
    // 0, 2 among four vertices give starts 0, 2, 2, 3 and a closing 3.
    firstFace[static_cast<size_t>(i)] = std::min(firstFace[static_cast<size_t>(i)], firstFace[static_cast<size_t>(i) + 1]);
  }

  std::string out;
  out.reserve(static_cast<size_t>(vertexCount) * 40 + static_cast<size_t>(faceCount) * 20);
  out += std::to_string(vertexCount) + " " + std::to_string(faceCount) + " " + std::to_string(levels) + "\n";
  int vertexBound = vertexCount;
  int faceBound = faceCount;
  for (int k = levels - 1; k >= 0; --k) {
    const int fv = firstVertex[static_cast<size_t>(k)];
    out += std::to_string(fv) + " " + std::to_string(faceLimit[static_cast<size_t>(k)]) + "\n";
    for (int i = fv; i < vertexBound; ++i) {
      const Position& p = positions[static_cast<size_t>(i)];
      appendNumber(out, "%.7g ", p.x);
      appendNumber(out, "%.7g ", p.y);
      appendNumber(out, "%.7g ", p.z);
      appendInt(out, firstFace[static_cast<size_t>(i)]);
      out += '\n';
    }
    // The block's faces begin at the run of its first vertex, and the reader finds the same start
    // from the vertex record just written.
    const int start = firstFace[static_cast<size_t>(fv)];
    for (int j = start; j < faceBound; ++j) {
      const Face& f = faces[static_cast<size_t>(j)];
      out += std::to_string(f.key) + " " + std::to_string(f.second) + " " + std::to_string(f.third) + "\n";
    }
    vertexBound = std::min(vertexBound, fv);
    faceBound = std::min(faceBound, start);
  }
  return out;
}

void sortFaces(std::vector<Face>& faces) {
  // Keys must rise within an owner because the drawing walk leaves a run at the first key that
  // reaches the limit.
  std::sort(faces.begin(), faces.end(),
            [](const Face& a, const Face& b) { return a.owner != b.owner ? a.owner < b.owner : a.key < b.key; });
}

}  // namespace

std::string sphereMomText(int levels) {
  // Six levels hold 10920 faces in total, which fits the 16-bit face limit; seven would need
  // 43688.
  if (levels < 1 || levels > 6) throw std::invalid_argument("sphereMomText: 1 to 6 levels");
  // Generation g is level levels-1-g; vertices get ids in creation order.
  std::vector<Position> created = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::vector<std::vector<Triangle>> meshes(1);
  meshes[0] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
  std::vector<int> generationEnd = {6};
  for (int g = 1; g < levels; ++g) {
    // Neighbouring triangles share an edge, so its midpoint is remembered for this round and both
    // get the same vertex instead of two coincident ones.
    std::map<std::pair<int, int>, int> midpoints;
    const auto midpoint = [&](int a, int b) {
      // The smaller end goes first, so an edge is found whichever way round a triangle names it.
      const auto edge = std::minmax(a, b);
      const auto found = midpoints.find(edge);
      if (found != midpoints.end()) return found->second;
      const Position& p = created[static_cast<size_t>(a)];
      const Position& q = created[static_cast<size_t>(b)];
      // The midpoint is computed before the push below, which may move the array and leave p and q
      // dangling.
      Position m{(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
      const float length = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
      // Dividing by the length pushes the midpoint out onto the unit sphere.
      created.push_back({m.x / length, m.y / length, m.z / length});
      const int id = static_cast<int>(created.size()) - 1;
      midpoints.emplace(edge, id);
      return id;
    };
    std::vector<Triangle> finer;
    for (const Triangle& t : meshes.back()) {
      const int ab = midpoint(t[0], t[1]);
      const int bc = midpoint(t[1], t[2]);
      const int ca = midpoint(t[2], t[0]);
      // Three corner triangles and the middle one, all wound like their parent.
      finer.push_back({t[0], ab, ca});
      finer.push_back({ab, t[1], bc});
      finer.push_back({ca, bc, t[2]});
      finer.push_back({ab, bc, ca});
    }
    meshes.push_back(std::move(finer));
    generationEnd.push_back(static_cast<int>(created.size()));
  }

  // Coarse vertices go to the end of the array, each finer generation before them.
  const int vertexCount = static_cast<int>(created.size());
  std::vector<int> index(created.size());
  std::vector<Position> positions(created.size());
  std::vector<int> firstVertex(static_cast<size_t>(levels));
  int below = vertexCount;
  for (int g = 0; g < levels; ++g) {
    const int begin = g == 0 ? 0 : generationEnd[static_cast<size_t>(g) - 1];
    const int end = generationEnd[static_cast<size_t>(g)];
    // With three levels the generations hold 6, 12 and 48 new vertices, placed at 60 to 65, 48 to
    // 59 and 0 to 47, so the levels start at 0, 48 and 60, finest first.
    below -= end - begin;
    for (int id = begin; id < end; ++id) {
      index[static_cast<size_t>(id)] = below + (id - begin);
      positions[static_cast<size_t>(below + (id - begin))] = created[static_cast<size_t>(id)];
    }
    firstVertex[static_cast<size_t>(levels - 1 - g)] = below;
  }

  // Keys run through the levels finest first, so a level's limit is the number
  // of faces of it and every finer level.
  std::vector<Face> faces;
  std::vector<int> faceLimit(static_cast<size_t>(levels));
  int key = 0;
  for (int k = 0; k < levels; ++k) {
    for (const Triangle& t : meshes[static_cast<size_t>(levels - 1 - k)]) {
      // The owner is chosen after renumbering. Every refined triangle contains a midpoint of its
      // own generation, which now has a lower index than any coarser vertex, so its faces stay in
      // that generation's block.
      const Triangle mapped = ownerFirst(
          {index[static_cast<size_t>(t[0])], index[static_cast<size_t>(t[1])], index[static_cast<size_t>(t[2])]});
      faces.push_back({mapped[0], key++, mapped[1], mapped[2]});
    }
    // With two levels the limits are 32 and 40, and the coarse level's faces have keys 32 to 39.
    faceLimit[static_cast<size_t>(k)] = key;
  }
  sortFaces(faces);
  return write(positions, faces, firstVertex, faceLimit);
}

std::string gridMomText(int rows, int columns) {
  constexpr double kPi = 3.14159265358979323846;
  std::vector<Position> positions;
  positions.reserve(static_cast<size_t>(rows + 1) * static_cast<size_t>(columns));
  // There is one more ring than rows, and at the poles a ring's vertices coincide.
  for (int r = 0; r <= rows; ++r) {
    const double theta = kPi * r / rows;
    for (int c = 0; c < columns; ++c) {
      const double phi = 2 * kPi * c / columns;
      positions.push_back({static_cast<float>(std::sin(theta) * std::cos(phi)), static_cast<float>(std::cos(theta)),
                           static_cast<float>(std::sin(theta) * std::sin(phi))});
    }
  }
  std::vector<Face> faces;
  faces.reserve(2 * static_cast<size_t>(rows) * static_cast<size_t>(columns));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int v00 = r * columns + c;
      // The remainder joins the last column to the first: with 4 columns, row 1 and column 3, the
      // right neighbour of vertex 7 is 4.
      const int v01 = r * columns + (c + 1) % columns;
      const int v10 = v00 + columns;
      const int v11 = v01 + columns;
      for (const Triangle& t : {Triangle{v00, v11, v10}, Triangle{v00, v01, v11}}) {
        const Triangle o = ownerFirst(t);
        faces.push_back({o[0], 0, o[1], o[2]});
      }
    }
  }
  sortFaces(faces);
  // The zero keys were placeholders; numbering after the sort makes each key equal to its face's
  // position.
  for (size_t j = 0; j < faces.size(); ++j) faces[j].key = static_cast<int>(j);
  constexpr int kCoarseVertex = 16000;
  // The search needs a grid with at least one face owned by vertex 16000 or a later one. When
  // columns divides 16000 it stops at 32000.
  int coarseStart = 0;
  while (faces[static_cast<size_t>(coarseStart)].owner < kCoarseVertex) ++coarseStart;
  // The coarse level then gets 500 faces, with a limit of 32500 in that case. The fine level's
  // 32767 is the largest 16-bit limit, and the reader accepts it only if the grid has at least
  // that many faces.
  return write(positions, faces, {0, kCoarseVertex}, {32767, coarseStart + 500});
}
