/*
 * Table-driven checks of the viewer's arithmetic: field of view to level, mouse drags to zoom or
 * level, window size to aspect, and the status text. Level 0 is the finest and nLods - 1 the
 * coarsest, and a wider view gives a coarser level.
 */
#include "ViewerRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ViewerRules, LevelFollowsTheFieldOfView) {
  struct Case {
    float fovy;
    int nLods;
    int level;
  };
  const Case cases[] = {
      {1.0f, 100, 0},   {140.0f, 100, 99}, {30.0f, 100, 83}, {30.0f, 4, 3},
      {1.0f, 1, 0},     {140.0f, 1, 0},    {70.0f, 1, 0},    {1.5f, 100, 3},
      {std::nextafter(140.0f, 0.0f), 100, 99},  // the raw rule gives 100 here
      {139.0f, 100, 99},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(levelFromFovy(c.fovy, c.nLods), c.level) << c.fovy << " degrees, " << c.nLods << " levels";
  }
}

TEST(ViewerRules, LevelFromFovyStaysInRangeAndNeverGetsFiner) {
  // The step of 0.01 is inexact in float, so the loop need not land on 140 exactly; that end is
  // checked on its own after the loop.
  for (const int nLods : {1, 2, 7, 100, 32767}) {
    int previous = 0;
    for (float fovy = 1.0f; fovy <= 140.0f; fovy += 0.01f) {
      const int level = levelFromFovy(fovy, nLods);
      ASSERT_GE(level, previous) << fovy;
      ASSERT_LT(level, nLods) << fovy;
      previous = level;
    }
    EXPECT_EQ(levelFromFovy(140.0f, nLods), nLods - 1);
  }
}

TEST(ViewerRules, ZoomMovesTheFieldOfViewAThirdOfADegreePerPixel) {
  struct Case {
    float fovy;
    int dy;
    float expected;
  };
  // Three pixels make one degree: 139 + 30/3 = 149 is held at 140, and 2 - 30/3 = -8 is held at 1.
  const Case cases[] = {
      {30.0f, 3, 29.0f},    // dragging down narrows the view
      {30.0f, -3, 31.0f},   // dragging up widens it
      {30.0f, 1, 30.0f - 1.0f / 3.0f},
      {139.0f, -30, 140.0f},
      {2.0f, 30, 1.0f},
      {1.0f, 70000, 1.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(zoomedFovy(c.fovy, c.dy), c.expected) << c.fovy << " " << c.dy;
}

TEST(ViewerRules, LevelDragCoarsensFiveLevelsPerPixelUp) {
  struct Case {
    int level;
    int dy;
    int nLods;
    int expected;
  };
  // One pixel is five levels, held to 0..nLods - 1: 98 + 5 = 103 becomes 99, 2 - 5 becomes 0. Five
  // times 2000000000 does not fit a 32-bit int, so those rows fail if the product wraps before it
  // is clamped.
  const Case cases[] = {
      {50, -1, 100, 55}, {50, 1, 100, 45}, {98, -1, 100, 99}, {2, 1, 100, 0},
      {0, -2000000000, 100, 99}, {99, 2000000000, 100, 0}, {0, -1, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(draggedLevel(c.level, c.dy, c.nLods), c.expected) << c.level << " " << c.dy;
  }
}

TEST(ViewerRules, AspectSurvivesAZeroHeightWindow) {
  EXPECT_DOUBLE_EQ(aspectOf(600, 600), 1.0);
  EXPECT_DOUBLE_EQ(aspectOf(800, 400), 2.0);
  EXPECT_DOUBLE_EQ(aspectOf(0, 600), 0.0);
  // The exact value for zero height is left open; it must only be finite and positive.
  EXPECT_TRUE(std::isfinite(aspectOf(600, 0)));
  EXPECT_GT(aspectOf(600, 0), 0.0);
}

TEST(ViewerRules, StatusLineText) {
  struct Case {
    int level, nLods, faces, fps;
    const char* text;
  };
  // The first number is (nLods - level) / nLods, so level 83 of 100 gives 0.17. Faces and fps are
  // padded to four characters, and longer numbers lengthen the line instead of being cut.
  const Case cases[] = {
      {0, 100, 512, 60, "LOD: 1.00 - Faces:  512 - Fps:   60\n"},
      {83, 100, 8, 0, "LOD: 0.17 - Faces:    8 - Fps:    0\n"},
      {3, 4, 8, 1234, "LOD: 0.25 - Faces:    8 - Fps: 1234\n"},
      {99, 100, 123456, 12345, "LOD: 0.01 - Faces: 123456 - Fps: 12345\n"},
      {0, 1, 0, 7, "LOD: 1.00 - Faces:    0 - Fps:    7\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(statusLine(c.level, c.nLods, c.faces, c.fps), c.text);
}

}  // namespace
