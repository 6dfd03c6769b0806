// Benchmark of the ".mom" reader and of drawing under the current OpenGL
// (Mesa's software renderer under Xvfb), each against a plain baseline built
// here. Not run by ctest.
//
//   lodview_bench [rows columns]     (default 500 1000: one million faces)
//
// The two sides run in turn, measured then baseline, pair after pair; each line
// prints the median of the pair ratios measured / baseline, with their range.
// - Reader: Mom::read of the file against a minimal reader of the same file,
//   one std::from_chars per number into plain arrays, no checks, no report.
// - Drawing: frame time at the finest and the coarsest level, in line and in
//   fill mode, drawn the viewer's way (displayLod, replaying its cache) against
//   the same positions expanded beforehand and sent in one glBegin/glEnd loop.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "MeshText.h"
#include "Mom.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPairs = 21;
// Each drawing sample is a run of frames lasting at least this long, so that a
// sample of a cheap level is not one timer tick.
constexpr double kDrawSampleSeconds = 0.1;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

template <typename Work>
double secondsOf(Work&& work) {
  const auto start = Clock::now();
  work();
  return seconds(start);
}

struct PairRatios {
  double median;
  double lowest;
  double highest;
};

// Runs measured, then baseline, kPairs times; each answers its own seconds.
template <typename Measured, typename Baseline>
PairRatios pairRatios(Measured&& measured, Baseline&& baseline) {
  std::vector<double> ratios;
  for (int pair = 0; pair < kPairs; ++pair) {
    const double measuredSeconds = measured();
    ratios.push_back(measuredSeconds / baseline());
  }
  std::sort(ratios.begin(), ratios.end());
  return {ratios[ratios.size() / 2], ratios.front(), ratios.back()};
}

void printRatios(const PairRatios& ratios) {
  std::printf("%.2f (%d pairs, %.2f to %.2f)\n", ratios.median, kPairs, ratios.lowest, ratios.highest);
}

[[noreturn]] void fail(const std::string& reason) {
  std::fprintf(stderr, "lodview_bench: %s\n", reason.c_str());
  std::exit(1);
}

// Writes the text to a new file in $TMPDIR, or in /tmp when that is unset, and returns its path.
// The caller has to unlink the file.
std::string writeTemporary(const std::string& text) {
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/lodview_benchXXXXXX";
  // mkstemp overwrites the six X's in place, so it needs the string's writable buffer, and path
  // holds the real name afterwards.
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0) {
    std::perror("lodview_bench: mkstemp");
    std::exit(1);
  }
  close(descriptor);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// What the minimal reader keeps: the same numbers in plain arrays.
struct PlainMesh {
  std::vector<float> positions;  // x, y, z per vertex
  std::vector<int32_t> firstFaces;
  std::vector<int32_t> faces;  // key, second, third per face
};

// Reads a well-formed file only: a malformed one reads garbage.
void readPlain(const std::string& path, PlainMesh& mesh) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  std::string text(static_cast<size_t>(file.tellg()), '\0');
  file.seekg(0);
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  const char* position = text.data();
  const char* const end = text.data() + text.size();
  const auto next = [&](auto& value) {
    while (position != end && static_cast<unsigned char>(*position) <= ' ') ++position;
    position = std::from_chars(position, end, value).ptr;
  };

  int32_t vertices = 0, faces = 0, levels = 0;
  next(vertices);
  next(faces);
  next(levels);
  mesh.positions.resize(3 * static_cast<size_t>(vertices));
  mesh.firstFaces.resize(static_cast<size_t>(vertices));
  mesh.faces.resize(3 * static_cast<size_t>(faces));
  int32_t vertexBound = vertices;
  int32_t faceBound = faces;
  for (int32_t level = levels - 1; level >= 0; --level) {
    int32_t firstVertex = 0, faceLimit = 0;
    next(firstVertex);
    next(faceLimit);
    for (int32_t i = firstVertex; i < vertexBound; ++i) {
      for (int axis = 0; axis < 3; ++axis) next(mesh.positions[3 * static_cast<size_t>(i) + axis]);
      next(mesh.firstFaces[static_cast<size_t>(i)]);
    }
    const int32_t startFace = mesh.firstFaces[static_cast<size_t>(firstVertex)];
    for (int32_t j = startFace; j < faceBound; ++j) {
      for (int field = 0; field < 3; ++field) next(mesh.faces[3 * static_cast<size_t>(j) + field]);
    }
    vertexBound = firstVertex;
    faceBound = startFace;
  }
}

// A baseline that read other numbers than the model would time other work.
void checkSameNumbers(const Mom& model, const PlainMesh& mesh) {
  for (size_t i = 0; i < mesh.firstFaces.size(); ++i) {
    const MomVertex& vertex = model.vertices()[i];
    const float* position = &mesh.positions[3 * i];
    if (vertex.x != position[0] || vertex.y != position[1] || vertex.z != position[2] ||
        vertex.firstFace != mesh.firstFaces[i]) {
      fail("the minimal reader disagrees with the reader at vertex " + std::to_string(i));
    }
  }
  for (size_t j = 0; 3 * j < mesh.faces.size(); ++j) {
    const MomFace& face = model.faces()[j];
    if (face.key != mesh.faces[3 * j] || face.second != mesh.faces[3 * j + 1] || face.third != mesh.faces[3 * j + 2]) {
      fail("the minimal reader disagrees with the reader at face " + std::to_string(j));
    }
  }
}

void benchmarkLoad(const std::string& path, double megabytes, Mom& model) {
  PlainMesh plain;
  const auto readModel = [&] {
    std::streambuf* saved = std::cout.rdbuf();
    std::ostringstream silent;
    std::cout.rdbuf(silent.rdbuf());
    const double elapsed = secondsOf([&] { model.read(path.c_str()); });
    std::cout.rdbuf(saved);
    return elapsed;
  };
  const PairRatios ratios = pairRatios(readModel, [&] { return secondsOf([&] { readPlain(path, plain); }); });
  checkSameNumbers(model, plain);
  std::printf("load: %.1f MB, %d vertices, %d faces, %d levels: reader / minimal reader ", megabytes,
              model.vertexCount(), model.faceCount(), model.lodCount());
  printRatios(ratios);
}

// Collects what displayLod emits; the callback is a plain function pointer.
std::vector<float>* collected = nullptr;
void collectPosition(const float* position) { collected->insert(collected->end(), position, position + 3); }

// The triangles of a level as positions, three floats per vertex; draws the
// level once, so the model's cache holds it afterwards.
std::vector<float> expandedPositions(Mom& model, int level) {
  std::vector<float> positions;
  collected = &positions;
  model.displayLod(level, collectPosition);
  collected = nullptr;
  return positions;
}

template <typename Triangles>
void drawFrame(Triangles&& triangles) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -5.0f);
  glColor3f(0.95f, 0.95f, 0.95f);
  glBegin(GL_TRIANGLES);
  triangles();
  glEnd();
  glutSwapBuffers();
}

// Seconds per frame over `frames` frames, each finished before the next.
template <typename Triangles>
double frameSeconds(int frames, Triangles&& triangles) {
  return secondsOf([&] {
           for (int frame = 0; frame < frames; ++frame) {
             drawFrame(triangles);
             glFinish();
           }
         }) /
         frames;
}

void benchmarkFrames(const char* name, Mom& model, int level, GLenum polygonMode) {
  glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
  const std::vector<float> positions = expandedPositions(model, level);
  int faces = 0;
  const auto viewerWay = [&] { faces = model.displayLod(level); };
  const auto plainWay = [&] {
    for (size_t i = 0; i < positions.size(); i += 3) glVertex3fv(&positions[i]);
  };
  frameSeconds(1, viewerWay);
  // A sample holds as many frames as the plain loop draws in kDrawSampleSeconds.
  int frames = 0;
  for (const auto start = Clock::now(); seconds(start) < kDrawSampleSeconds; ++frames) frameSeconds(1, plainWay);
  const PairRatios ratios =
      pairRatios([&] { return frameSeconds(frames, viewerWay); }, [&] { return frameSeconds(frames, plainWay); });
  if (faces > 0 && static_cast<size_t>(faces) * 9 != positions.size()) {
    fail(std::string(name) + " level " + std::to_string(level) + ": the baseline draws other triangles");
  }
  std::printf("draw %s level %d (%d faces, %s, %d frames a sample): frame time displayLod / plain loop ", name, level,
              faces, polygonMode == GL_LINE ? "line" : "fill", frames);
  printRatios(ratios);
}

// freeglut ends the program when a window without a display callback has to be drawn, so the event
// loop gets an empty one.
void displayNothing() {}

void setUpView() {
  glClearColor(0.24f, 0.47f, 0.6f, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_MULTISAMPLE);
  glEnable(GL_POLYGON_SMOOTH);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glViewport(0, 0, 600, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(30.0, 1.0, 1.0, 10.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc == 3 ? std::atoi(argv[1]) : 500;
  const int columns = argc == 3 ? std::atoi(argv[2]) : 1000;
  const std::string gridText = gridMomText(rows, columns);
  const std::string gridPath = writeTemporary(gridText);
  Mom grid;
  benchmarkLoad(gridPath, static_cast<double>(gridText.size()) / 1e6, grid);
  unlink(gridPath.c_str());

  Mom sphere;
  std::ostringstream report;
  if (const std::string failure = sphere.parse(sphereMomText(6), report); !failure.empty()) {
    fail("sphere: " + failure);
  }

  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_MULTISAMPLE);
  glutInitWindowSize(600, 600);
  glutCreateWindow("Lodview benchmark");
  glutDisplayFunc(displayNothing);
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();
  std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  setUpView();
  for (const GLenum mode : {GL_LINE, GL_FILL}) {
    benchmarkFrames("grid", grid, 0, mode);
    benchmarkFrames("grid", grid, grid.lodCount() - 1, mode);
    benchmarkFrames("sphere", sphere, 0, mode);
    benchmarkFrames("sphere", sphere, sphere.lodCount() - 1, mode);
  }
  return 0;
}
