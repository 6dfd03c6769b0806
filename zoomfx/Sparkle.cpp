/*
 * Turns an animation step into line coordinates by looking up two radii and mirroring them around
 * the centre; nextStep supplies the following step and wraps at the end of the cycle.
 */
#include "Sparkle.h"

#include <array>

namespace zoomfx {
namespace {

constexpr std::array<int, 7> kInnerRadius{4, 8, 12, 16, 20, 24, 8};
constexpr std::array<int, 7> kOuterRadius{8, 12, 16, 20, 24, 28, 12};

}  // namespace

std::vector<Ray> sparkleRays(int step) {
  if (step < 0 || step >= static_cast<int>(kInnerRadius.size())) return {};
  const int a = kInnerRadius[step];
  const int b = kOuterRadius[step];
  // The product is taken in single precision and truncated.
  const int d = static_cast<int>(static_cast<float>(b) * 0.8f);
  // Diagonals span the same b - a per axis as the straight rays: step 0 has b = 8, so d = 6 (from
  // 6.4) and e = 2.
  const int e = d - (b - a);
  const int c = kCentre;
  return {
      {c, c - b, c, c - a},
      {c, c + a, c, c + b},
      {c - b, c, c - a, c},
      {c + a, c, c + b, c},
      {c + e, c - e, c + d, c - d},
      {c + e, c + e, c + d, c + d},
      {c - e, c - e, c - d, c - d},
      {c - e, c + e, c - d, c + d},
  };
}

int nextStep(int step) { return (step + 1) % kStepCount; }

}  // namespace zoomfx
