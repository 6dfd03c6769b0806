// Benchmark of the ".mom" reader and of drawing under the current OpenGL
// (Mesa's software renderer under Xvfb). Not run by ctest.
//
//   lodview_bench [rows columns]     (default 500 1000: one million faces)
//
// Prints the reader's speed in MB/s of mesh text (the file read from disk,
// best and median of several runs) and frames per second at the finest and
// the coarsest level, drawn the viewer's way, in line and in fill mode.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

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

void benchmarkLoad(const std::string& path, double megabytes, Mom& model) {
  std::vector<double> rates;
  for (int run = 0; run < 7; ++run) {
    // The reader reports on std::cout, so its buffer is swapped out for the run. It must be put
    // back before silent goes out of scope, or std::cout would keep a dangling buffer.
    std::streambuf* saved = std::cout.rdbuf();
    std::ostringstream silent;
    std::cout.rdbuf(silent.rdbuf());
    const auto start = Clock::now();
    model.read(path.c_str());
    const double elapsed = seconds(start);
    std::cout.rdbuf(saved);
    rates.push_back(megabytes / elapsed);
  }
  // In ascending order the last of the seven rates is the best and index 7 / 2 = 3 is the median.
  std::sort(rates.begin(), rates.end());
  std::printf("load: %.1f MB, %d vertices, %d faces, %d levels: best %.0f MB/s, median %.0f MB/s\n", megabytes,
              model.vertexCount(), model.faceCount(), model.lodCount(), rates.back(), rates[rates.size() / 2]);
}

// Leaves the number of faces drawn in *faces. The camera distance of 5 puts a unit sphere at
// depths 4 to 6, inside the 1 to 10 range of setUpView.
void drawFrame(Mom& model, int level, int* faces) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -5.0f);
  glColor3f(0.95f, 0.95f, 0.95f);
  glBegin(GL_TRIANGLES);
  *faces = model.displayLod(level);
  glEnd();
  glutSwapBuffers();
}

void benchmarkFrames(const char* name, Mom& model, int level, GLenum polygonMode) {
  glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
  int faces = 0;
  drawFrame(model, level, &faces);  // builds the cache; the viewer replays it afterwards
  // Waits until the untimed frame is finished, so its work does not run into the timed loop.
  glFinish();
  int frames = 0;
  const auto start = Clock::now();
  // Runs for at least two seconds and three frames. At 1.5 s a frame, two frames already take 3 s,
  // yet a third is still drawn.
  while (seconds(start) < 2.0 || frames < 3) {
    drawFrame(model, level, &faces);
    glFinish();
    ++frames;
  }
  std::printf("draw %s level %d (%d faces, %s): %.1f frames/s\n", name, level, faces,
              polygonMode == GL_LINE ? "line" : "fill", frames / seconds(start));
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
    std::fprintf(stderr, "lodview_bench: sphere: %s\n", failure.c_str());
    return 1;
  }

  // Both meshes are loaded before GLUT starts, so the load timing involves no window.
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
