#pragma once
// The viewer's state, shared by the GLUT callbacks of interface.cpp and
// events.cpp. One thread: only GLUT's main loop touches it.

#include <cstdint>

#include "Mom.h"

// How the level of detail is chosen (`modeLOD`).
enum LodMode : int32_t { kLodFixed = 0, kLodByMouse = 1, kLodByFovy = 2 };

// Drag states (`mouseButtonPressed`).
enum DragState : int16_t {
  kRotateArmed = 0,
  kReleased = 3,
  kRotating = 4,
  kZooming = 5,
  kLevelArmed = 6,
  kChangingLevel = 7,
  kZoomArmed = 8,
};

extern Mom model;
extern int32_t NLods;
extern int32_t Lod;
extern int32_t modeLOD;
extern float fovy;
extern double aspect;
extern float matrixRotation[16];
extern float angleX;
extern float angleY;
extern int16_t mouseButtonPressed;
extern int oldMouseX;
extern int oldMouseY;
extern int32_t ctrlRotation;
extern int32_t nFrames;
extern int32_t lastCountFrames;
