/*
 * Sets up the window, OpenGL state, menus and projection, and registers the callbacks through
 * which GLUT then drives the viewer. The window has to be created first, because the render
 * options and the menu attachment act on the current context and window. Menu choices change
 * shared state or the polygon mode and then ask for a redraw. The projection is rebuilt from the
 * shared field of view and aspect whenever a callback calls for it.
 */
#include "interface.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>

#include "events.h"
#include "lodview.h"

namespace {

constexpr const char* kTitle = "Lodview";
constexpr int kWindowSize = 600;
constexpr int kWindowPosition = 50;

// Menu entries and their GLUT ids.
enum MenuId { kFill = 2, kLine = 3, kHighestDetail = 4, kLowestDetail = 5, kWithMouse = 6, kWithFovy = 7 };

void menu(int id) {
  switch (id) {
    case kFill:
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      break;
    case kLine:
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      break;
    case kWithMouse:
      modeLOD = kLodByMouse;
      break;
    case kWithFovy:
      modeLOD = kLodByFovy;
      break;
    case kHighestDetail:
      Lod = 0;
      modeLOD = kLodFixed;
      break;
    case kLowestDetail:
      // Level 0 is the finest, so with 6 levels this picks level 5. The fixed mode keeps display
      // from recomputing it.
      Lod = NLods - 1;
      modeLOD = kLodFixed;
      break;
    default:
      break;
  }
  glutPostRedisplay();
}

}  // namespace

void initWindow(int* argc, char** argv) {
  glutInit(argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_MULTISAMPLE);
  glutInitWindowSize(kWindowSize, kWindowSize);
  glutInitWindowPosition(kWindowPosition, kWindowPosition);
  glutCreateWindow(kTitle);
  glutDisplayFunc(display);

  GLint sampleBuffers = 0;
  GLint samples = 0;
  // These queries need the OpenGL context that glutCreateWindow has just made current.
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  glGetIntegerv(GL_SAMPLES, &samples);
  std::printf("MSAA on, GL_SAMPLE_BUFFERS = %d, GL_SAMPLES = %d\n", sampleBuffers, samples);
  std::fflush(stdout);

  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutMouseFunc(mouse);
  glutMotionFunc(motion);
  glutIdleFunc(idle);
  glutTimerFunc(kTimerMilliseconds, theTimer, 0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void initRenderOptions() {
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  // With culling off both sides of each face are drawn, and the glCullFace setting has no effect.
  glDisable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_MULTISAMPLE);
  glEnable(GL_POLYGON_SMOOTH);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
}

void initMenu() {
  const int polygonMenu = glutCreateMenu(menu);
  glutAddMenuEntry("Fill", kFill);
  glutAddMenuEntry("Line", kLine);
  const int lodMenu = glutCreateMenu(menu);
  glutAddMenuEntry("with Mouse", kWithMouse);
  glutAddMenuEntry("with Fovy", kWithFovy);
  glutAddMenuEntry("The highest detail", kHighestDetail);
  glutAddMenuEntry("The lowest detail", kLowestDetail);
  // Created last because glutAddSubMenu and glutAttachMenu act on the current menu, which is the
  // one created most recently.
  glutCreateMenu(menu);
  glutAddSubMenu("Polygon Mode", polygonMenu);
  glutAddSubMenu("Change the LOD", lodMenu);
  glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void proyection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(fovy, aspect, 1.0, 10.0);
  glMatrixMode(GL_MODELVIEW);
}
