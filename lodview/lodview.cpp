// lodview: shows a ".mom" level-of-detail mesh with mouse rotation, zoom,
// detail control, a pop-up menu and a frame-rate line.

#include "lodview.h"

#include <GL/freeglut.h>

#include <cstdio>

#include "events.h"
#include "interface.h"

// The mesh, read once before the window opens.
Mom model;
// Level count of the model.
int32_t NLods = 0;
// Level drawn, 0 the finest.
int32_t Lod = 0;
// How the level is chosen: fixed, by Shift-drag or from the field of view.
int32_t modeLOD = kLodByFovy;
// Field of view in degrees, kept within 1 to 140.
float fovy = 30.0f;
// Window width over height, set by every reshape.
double aspect = 1.0;
// Accumulated model rotation, column-major as OpenGL reads it.
float matrixRotation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Rotation of the last drag step, degrees about the vertical axis.
float angleX = 0.0f;
// Rotation of the last drag step, degrees about the horizontal axis.
float angleY = 0.0f;
// Drag state; the initial state is "released".
int16_t mouseButtonPressed = kReleased;
// Pointer at the last drag step; signed, so leaving the window does not jump.
int oldMouseX = 0;
int oldMouseY = 0;
// 1 once an idle pass saw the button held still: a release then stops the spin.
int32_t ctrlRotation = 0;
// Frames drawn since the last timer tick.
int32_t nFrames = 0;
// Frames drawn in the last full second.
int32_t lastCountFrames = 0;

namespace {

void drawModel(const char* path) {
  model.read(path);
  NLods = model.lodCount();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("lodview file.mom\n");
    return 1;
  }
  drawModel(argv[1]);
  initWindow(&argc, argv);
  initRenderOptions();
  initMenu();
  glutMainLoop();
  return 0;
}
