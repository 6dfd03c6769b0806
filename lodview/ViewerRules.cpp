/*
 * Turns view angles, pointer moves and window sizes into viewer values; the level calculations all
 * finish in one clamp.
 */
#include "ViewerRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

int clampLevel(long long level, int nLods) {
  // Testing the upper end first makes an nLods of 0 answer 0.
  if (level >= nLods) return nLods > 0 ? nLods - 1 : 0;
  if (level < 0) return 0;
  return static_cast<int>(level);
}

int levelFromFovy(float fovy, int nLods) {
  // Exact comparison works at both ends because zooming clamps to these same constants.
  if (fovy == kMinFovy) return 0;
  if (fovy == kMaxFovy) return clampLevel(nLods - 1, nLods);
  // Single precision throughout, so the steps fall where they always have.
  const float exponent = (140.0f - fovy) / 139.0f;
  // The curve runs from 0 at 1 degree to 1 at 140. At 70.5 degrees detail is about 0.986, so 100
  // levels give 98.
  const float detail = 1.0f - (std::pow(5001.0f, exponent) - 1.0f) * 0.0002f;
  // Just below 140 degrees the product reaches nLods itself.
  return clampLevel(static_cast<long long>(detail * static_cast<float>(nLods)), nLods);
}

float zoomedFovy(float fovy, int dy) {
  const float wanted = fovy - static_cast<float>(dy) / 3.0f;
  if (wanted > kMaxFovy) return kMaxFovy;
  return std::max(kMinFovy, wanted);
}

int draggedLevel(int level, int dy, int nLods) {
  // Widened before multiplying, so a large dy cannot overflow.
  return clampLevel(static_cast<long long>(level) - 5LL * dy, nLods);
}

double aspectOf(int width, int height) {
  return static_cast<double>(width) / static_cast<double>(std::max(height, 1));
}

std::string statusLine(int level, int nLods, int faces, int framesPerSecond) {
  // Level 25 of 100 shows 0.75.
  const float shown = nLods > 0 ? 1.0f - static_cast<float>(level) / static_cast<float>(nLods) : 1.0f;
  char text[128];
  std::snprintf(text, sizeof text, "LOD: %3.2f - Faces: %4d - Fps: %4d\n", static_cast<double>(shown), faces,
                framesPerSecond);
  return text;
}
