/*
 * Checks, one direction per row, the angle computed from an aim vector and whether an angle may be
 * fired at.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/Shooter.h"

namespace KorrinMirthbay {
namespace {

struct AimCase {
  const char* name;
  engine::Vector2 dir;
  float angle;  // degrees from the right
  bool valid;   // outside the 30-degree dead zones next to the horizontal
};

class AimTest : public ::testing::TestWithParam<AimCase> {};

TEST_P(AimTest, TheAngleIsMeasuredFromTheRightAndTheDeadZonesExcludeTheirBounds) {
  const AimCase c = GetParam();
  Shooter shooter;
  // The vector's length plays no part: (-2, 0) gives 180. The zero vector must give 0 rather than
  // NaN, and straight down gives 90 just like straight up.
  EXPECT_NEAR(Shooter::AimAngle(c.dir), c.angle, 1e-3f);
  // Uses the row's exact angle, not the computed one, so rounding cannot tip the 30 and 150 degree
  // bounds, which are themselves invalid while 31 is valid.
  EXPECT_EQ(shooter.IsAimAngleValid(c.angle), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Directions, AimTest,
                         ::testing::Values(AimCase{"StraightUp", {0.0f, 1.0f}, 90.0f, true},
                                           AimCase{"Right", {1.0f, 0.0f}, 0.0f, false},
                                           AimCase{"Left", {-2.0f, 0.0f}, 180.0f, false},
                                           AimCase{"LowRightEdge", {0.8660254f, 0.5f}, 30.0f, false},
                                           AimCase{"JustAboveTheRightEdge", {0.8571673f, 0.5150381f}, 31.0f, true},
                                           AimCase{"LowLeftEdge", {-0.8660254f, 0.5f}, 150.0f, false},
                                           AimCase{"Downward", {0.0f, -1.0f}, 90.0f, true},
                                           AimCase{"Zero", {0.0f, 0.0f}, 0.0f, false}),
                         [](const ::testing::TestParamInfo<AimCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace KorrinMirthbay
