/*
 * Feeds raw mouse, finger and key events in between frames and checks what Input reports after
 * each frame. Several events may arrive before one frame, and the tests are about none of them
 * being lost to code that looks once per frame.
 */
#include "engine/input/input.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using InputTest = EngineTest;

TEST_F(InputTest, AClickWithinOneFrameIsOneTouchOverTwo) {
  InputFeed::MouseMove({10, 20});
  InputFeed::MousePress(MouseButton::Left, true);
  InputFeed::MouseMove({15, 20});
  // The release arrives before any frame has shown the press, so it is held back for the next one.
  // The first frame reports the position of the press, and the move of 5 appears together with the
  // release.
  InputFeed::MousePress(MouseButton::Left, false);

  Frames();
  ASSERT_EQ(Input::Touches().size(), 1u);
  EXPECT_EQ(Input::Touches()[0].fingerId, 0);
  EXPECT_EQ(Input::Touches()[0].position, Vec2(10, 20));
  EXPECT_TRUE(Input::WasPressed() && Input::IsHeld() && !Input::WasReleased());

  Frames();
  ASSERT_EQ(Input::Touches().size(), 1u);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Input::Touches()[0].deltaPosition, Vec2(5, 0));
  EXPECT_TRUE(!Input::WasPressed() && !Input::IsHeld() && Input::WasReleased());

  Frames();
  EXPECT_TRUE(Input::Touches().empty());
  EXPECT_EQ(Input::PointerPosition(), Vec2(15, 20));
}

TEST_F(InputTest, FingersKeepTheirNumbersAndLosingTheFocusCancelsThem) {
  InputFeed::FingerDown(70, {1, 1});
  InputFeed::FingerDown(31, {2, 2});
  InputFeed::FingerUp(70, {1, 1});
  Frames(3);
  ASSERT_EQ(Input::Touches().size(), 1u);
  // Finger 70 took number 0 and finger 31 number 1. The second keeps its number after the first
  // has lifted.
  EXPECT_EQ(Input::Touches()[0].fingerId, 1);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);

  InputFeed::ReleaseAll();
  Frames();
  EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, QuickKeyPressesAllCountAndRepeatsOnlyType) {
  // Down, up, down, a repeat of down, up: that is two presses but three typed characters, as a
  // repeat types without counting as a press. The six frames below leave time for events that are
  // spread over several.
  for (const bool down : {true, false, true, true, false}) InputFeed::KeyPress(Key::Backspace, down);
  int presses = 0;
  std::string typed;
  for (int frame = 0; frame < 6; ++frame) {
    Frames();
    presses += Input::WasPressed(Key::Backspace);
    typed += Input::TypedText();
  }
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(typed, "\b\b\b");
  EXPECT_FALSE(Input::IsHeld(Key::Backspace));
}

}  // namespace
}  // namespace engine
