/*
 * Pins down the conventions for angles, vectors too short to have a direction, and the conversion
 * between enum members and their names.
 */
#include "support/engine_test.h"

namespace engine {
namespace {

// The gap before 5 gives the tests a value, 2, that is in range but has no name.
enum class Fruit { Apple, Pear = 5 };

TEST(Math, PositiveYawTurnsRightAndPositivePitchLooksDown) {
  EXPECT_LT(Distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
  EXPECT_LT(Distance(FromEuler({90, 0, 0}) * kForward, -kUp), 1e-5f);
  // Facing left is a yaw of -90, which reads back as 270.
  EXPECT_LT(Distance(ToEuler(LookRotation({-1, 0, 0})), Vec3(0, 270, 0)), 1e-3f);
}

TEST(Math, EulerAnglesReadBackBetweenZeroAnd360) {
  // At a pitch of 90 yaw and roll turn about the same axis, so the reading has to settle on one
  // split: all 30 degrees go to yaw.
  const std::pair<Vec3, Vec3> cases[] = {{{0, 0, 0}, {0, 0, 0}},
                                         {{-30, -90, 10}, {330, 270, 10}},
                                         {{45, 400, 0}, {45, 40, 0}},
                                         {{90, 30, 0}, {90, 30, 0}}};
  for (const auto& [given, read] : cases) EXPECT_LT(Distance(ToEuler(FromEuler(given)), read), 0.05f) << given.y;
}

TEST(Math, DegenerateVectorsGiveNoNaN) {
  EXPECT_EQ(Normalized(Vec3(9e-6f, 0, 0)), kZero);
  EXPECT_EQ(LookRotation(kZero), kNoRotation);
  // Straight down is parallel to the up vector, which then cannot settle the roll.
  EXPECT_LT(Distance(LookRotation(-kUp) * kForward, -kUp), 1e-5f);
}

TEST(Enum, NamesItsMembersOnly) {
  EXPECT_EQ(EnumName(Fruit::Pear), "Pear");
  EXPECT_EQ(EnumName(static_cast<Fruit>(2)), "");
  EXPECT_EQ(ParseEnum<Fruit>("Pear"), Fruit::Pear);
  EXPECT_EQ(ParseEnum<Fruit>(""), std::nullopt);
  EXPECT_THAT(EnumValues<Fruit>(), testing::ElementsAre(Fruit::Apple, Fruit::Pear));
}

}  // namespace
}  // namespace engine
