#pragma once
// The viewer's arithmetic, kept apart from GLUT so it can be checked alone:
// how the level of detail follows the field of view and the mouse, how the
// zoom moves the field of view, and the text of the status line.
// Every level answered here lies in 0 .. nLods - 1 (nLods is at least 1).

#include <string>

inline constexpr float kMinFovy = 1.0f;
inline constexpr float kMaxFovy = 140.0f;

int clampLevel(long long level, int nLods);

// The level for a field of view: 0 at 1 degree, the coarsest at 140 degrees.
int levelFromFovy(float fovy, int nLods);

// A zoom step for a vertical pointer move of dy pixels (down is positive).
float zoomedFovy(float fovy, int dy);

// A level-drag step: each pixel up coarsens by five levels.
int draggedLevel(int level, int dy, int nLods);

// Width over height; a window of zero height counts as one pixel high.
double aspectOf(int width, int height);

// "LOD: %3.2f - Faces: %4d - Fps: %4d\n" with 1 - level / nLods.
std::string statusLine(int level, int nLods, int faces, int framesPerSecond);
