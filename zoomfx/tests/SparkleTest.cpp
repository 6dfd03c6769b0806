/*
 * Checks the sparkle geometry, the step cycle and the reading of WM_STATE values as pure
 * functions, without an X connection.
 */
#include "Sparkle.h"
#include "WindowState.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using zoomfx::Ray;

TEST(Sparkle, FirstAndLargestStepsMatchTheRadiusTables) {
  struct Case {
    int step;
    int inner, outer;        // axis rays
    int diagonalFrom, diagonalTo;
  };
  // The diagonal columns are worked out separately from the radii: for step 1, 12 * 0.8 = 9.6
  // truncates to 9, and 9 - (12 - 8) = 5.
  const Case cases[] = {
      {0, 4, 8, 2, 6},   {1, 8, 12, 5, 9},   {2, 12, 16, 8, 12}, {3, 16, 20, 12, 16},
      {4, 20, 24, 15, 19}, {5, 24, 28, 18, 22}, {6, 8, 12, 5, 9},
  };
  for (const Case& c : cases) {
    const int a = c.inner, b = c.outer, e = c.diagonalFrom, d = c.diagonalTo;
    // Ray order matters, since the vectors are compared element by element.
    const std::vector<Ray> expected = {
        {25, 25 - b, 25, 25 - a}, {25, 25 + a, 25, 25 + b},
        {25 - b, 25, 25 - a, 25}, {25 + a, 25, 25 + b, 25},
        {25 + e, 25 - e, 25 + d, 25 - d}, {25 + e, 25 + e, 25 + d, 25 + d},
        {25 - e, 25 - e, 25 - d, 25 - d}, {25 - e, 25 + e, 25 - d, 25 + d},
    };
    EXPECT_EQ(zoomfx::sparkleRays(c.step), expected) << "step " << c.step;
  }
}

TEST(Sparkle, StepsPastTheTablesDrawNothing) {
  for (int step : {7, 8, 9, 100, -1}) EXPECT_TRUE(zoomfx::sparkleRays(step).empty()) << step;
}

TEST(Sparkle, StepsCycleThroughNine) {
  int step = 0;
  // Two full cycles, so the wrap to 0 is seen at frame 9 and again at frame 18.
  for (int frame = 1; frame <= 2 * zoomfx::kStepCount; ++frame) {
    step = zoomfx::nextStep(step);
    EXPECT_EQ(step, frame % 9) << "frame " << frame;
  }
}

TEST(WindowState, OnlyWithdrawnIsUnmanaged) {
  struct Case {
    std::uint32_t state;
    bool managed;
  };
  // Values from 4 up lie past the four-entry state table and must count as managed without
  // indexing it.
  const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, true},
                        {4, true},  {255, true}, {0xffffffffu, true}};
  for (const Case& c : cases) EXPECT_EQ(zoomfx::isManagedState(c.state), c.managed) << c.state;
}

}  // namespace
