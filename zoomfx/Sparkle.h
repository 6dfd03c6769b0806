#pragma once
// The sparkle zoomfx draws: eight one-pixel rays around the centre of its
// 50x50 window, growing over the animation steps. Pure geometry, no X.
#include <vector>

namespace zoomfx {

inline constexpr int kWindowSize = 50;
inline constexpr int kCentre = 25;
inline constexpr int kFrameCount = 151;
inline constexpr int kFrameMilliseconds = 90;
// The cycle runs through more steps than the radius tables have entries; the
// steps past the tables show nothing.
inline constexpr int kStepCount = 9;

struct Ray {
  int x1, y1, x2, y2;
  bool operator==(const Ray&) const = default;
};

// The eight rays of a step, axis rays first (up, down, left, right), then the
// diagonals; empty for a step that has no radius entries.
std::vector<Ray> sparkleRays(int step);

// The step after this one: 0, 1, ..., 8, then 0 again.
int nextStep(int step);

}  // namespace zoomfx
