/*
 * Turns GLUT events into changes of the viewer's shared state and draws the scene from that state.
 * A button press arms a drag, the first motion only records the pointer, and later motions apply
 * the distance moved since the previous one. Outside rotation drags the idle callback repeats the
 * last rotation step, which makes the model spin on. A timer turns the count of drawn frames into
 * the number shown on the status line.
 */
#include "events.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <string>

#include "ViewerRules.h"
#include "interface.h"
#include "lodview.h"

namespace {

constexpr unsigned char kEscape = 27;
constexpr float kDegreesPerPixel = 0.5f;

// Turns the accumulated rotation by the last drag step.
void applyStepRotation() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The step is multiplied on the left of the stored matrix, so the model turns about the screen's
  // axes whatever its present orientation.
  glRotatef(angleX, 0.0f, 1.0f, 0.0f);
  glRotatef(angleY, 1.0f, 0.0f, 0.0f);
  glMultMatrixf(matrixRotation);
  glGetFloatv(GL_MODELVIEW_MATRIX, matrixRotation);
}

void storePosition(int x, int y) {
  oldMouseX = x;
  oldMouseY = y;
}

}  // namespace

void display() {
  glClearColor(0.24f, 0.47f, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLineWidth(1.2f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -5.0f);
  glMultMatrixf(matrixRotation);

  if (modeLOD == kLodByFovy) Lod = levelFromFovy(fovy, NLods);

  glColor3f(0.95f, 0.95f, 0.95f);
  glBegin(GL_TRIANGLES);
  const int faces = model.displayLod(Lod);
  glEnd();

  ++nFrames;
  frameRate(faces);
  glutSwapBuffers();
}

void frameRate(int faces) {
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-2000.0 * aspect, 2000.0 * aspect, -2000.0, 2000.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  const std::string text = statusLine(Lod, NLods, faces, lastCountFrames);
  // glRasterPos captures the current colour and applies the current matrices, so both must be set
  // before it.
  glColor3f(1.0f, 1.0f, 0.5f);
  glRasterPos2f(-1333.3334f, -1818.1818f);
  for (const char c : text) glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, static_cast<unsigned char>(c));

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
}

void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  aspect = aspectOf(width, height);
  proyection();
}

void keyboard(unsigned char key, int, int) {
  if (key == kEscape || key == 'Q' || key == 'q') std::exit(0);
}

void mouse(int button, int state, int, int) {
  if (button != GLUT_LEFT_BUTTON) return;
  if (state == GLUT_UP) {
    mouseButtonPressed = kReleased;
    // Without this the last step would stay in the angles and idle would go on turning the model.
    if (ctrlRotation != 0) angleX = angleY = 0.0f;
    glutPostRedisplay();
    return;
  }
  const int modifiers = glutGetModifiers();
  // The comparison is exact: Shift and Ctrl together, or Shift outside the mouse mode, start a
  // rotation.
  if (modifiers == GLUT_ACTIVE_SHIFT && modeLOD == kLodByMouse) {
    mouseButtonPressed = kLevelArmed;
  } else if (modifiers == GLUT_ACTIVE_CTRL) {
    mouseButtonPressed = kZoomArmed;
  } else {
    ctrlRotation = 0;
    mouseButtonPressed = kRotateArmed;
  }
}

void motion(int x, int y) {
  switch (mouseButtonPressed) {
    case kRotateArmed:
      storePosition(x, y);
      mouseButtonPressed = kRotating;
      return;
    case kLevelArmed:
      storePosition(x, y);
      mouseButtonPressed = kChangingLevel;
      return;
    case kZoomArmed:
      storePosition(x, y);
      mouseButtonPressed = kZooming;
      return;
    case kRotating:
      // A pointer move of 10 pixels to the right gives a turn of 5 degrees.
      angleX = static_cast<float>(x - oldMouseX) * kDegreesPerPixel;
      angleY = static_cast<float>(y - oldMouseY) * kDegreesPerPixel;
      applyStepRotation();
      storePosition(x, y);
      ctrlRotation = 0;
      glutPostRedisplay();
      return;
    case kZooming:
      fovy = zoomedFovy(fovy, y - oldMouseY);
      storePosition(x, y);
      proyection();
      glutPostRedisplay();
      return;
    case kChangingLevel:
      Lod = draggedLevel(Lod, y - oldMouseY, NLods);
      storePosition(x, y);
      proyection();
      glutPostRedisplay();
      return;
    default:
      return;
  }
}

void idle() {
  // During a rotation drag, motion applies the steps itself. In the other states, zoom and level
  // drags included, the last step is repeated and a redraw asked for.
  if (mouseButtonPressed == kRotateArmed || mouseButtonPressed == kRotating) {
    ctrlRotation = 1;
    return;
  }
  applyStepRotation();
  glutPostRedisplay();
}

void theTimer(int) {
  lastCountFrames = nFrames;
  nFrames = 0;
  // A GLUT timer fires once, so each call has to set the next.
  glutTimerFunc(kTimerMilliseconds, theTimer, 0);
}
