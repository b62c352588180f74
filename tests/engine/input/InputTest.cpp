/*
 * Checks how fed input and SDL events become the state that game code reads once per frame. Events
 * are queued through the static Input calls or through HandleSdlEvent, a frame is stepped, and
 * only then are buttons, touches and the pointer read. Window events are the exception: pausing
 * and resizing are checked straight after the event is handed in. Most expected positions come
 * from the 1080 by 1920 screen of the fixture and have their origin at the bottom left.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
protected:
  void Frame() { engine.Step(kFrame); }

  // The screen size is the basis for the expected positions: SDL's y is turned over against 1920,
  // and finger fractions are multiplied by 1080 and 1920.
  Engine engine{EngineSettings{1080, 1920, 160.0f}};
  InputSystem& input = engine.AddSystem<InputSystem>();
};

// One frame of a script: the events fed before it and the left button state expected after it.
struct ButtonFrame {
  const char* feed;  // what is fed before the frame: p = press, r = release, m = move
  bool down;
  bool held;
  bool up;
};

struct ButtonCase {
  const char* name;
  std::vector<ButtonFrame> frames;
};

// Takes the engine from InputTest and the script from the parameter, so each row starts with a
// fresh input system.
class InputButtonTest : public InputTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(InputButtonTest, DownAndUpLastOneFrameAndHeldLastsInBetween) {
  // Moves on by 10 with each event, so no two events of a script share a position.
  float x = 10.0f;
  int frame = 0;
  for (const ButtonFrame& f : GetParam().frames) {
    // The letters are fed in order with no frame between them, so "prpr" queues four events for a
    // single step.
    for (const char* c = f.feed; *c; ++c) {
      x += 10.0f;
      if (*c == 'p') Input::FeedPress(x, 20.0f);
      if (*c == 'r') Input::FeedRelease(x, 20.0f);
      if (*c == 'm') Input::FeedMove(x, 20.0f);
    }
    Frame();
    SCOPED_TRACE("frame " + std::to_string(frame++));
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
    EXPECT_EQ(Input::GetMouseButton(0), f.held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
    // No script feeds the second button, so it must stay up throughout.
    EXPECT_FALSE(Input::GetMouseButton(1));
  }
}

// A frame shows at most one edge, and later ones wait their turn. "prpr" therefore takes four
// frames to play out as press, release, press, release, with nothing fed after the first.
INSTANTIATE_TEST_SUITE_P(
    InputSequences, InputButtonTest,
    ::testing::Values(
        ButtonCase{"ClickOverSeveralFrames",
                   {{"p", true, true, false},
                    {"", false, true, false},
                    {"m", false, true, false},
                    {"r", false, false, true},
                    {"", false, false, false}}},
        // A quick click inside one frame is spread over two, so the game sees both edges.
        ButtonCase{"PressAndReleaseInOneFrame",
                   {{"pr", true, true, false}, {"", false, false, true}, {"", false, false, false}}},
        ButtonCase{
            "TwoClicksInOneFrame",
            {{"prpr", true, true, false}, {"", false, false, true}, {"", true, true, false}, {"", false, false, true}}},
        ButtonCase{"SecondPressWhileHeldIsIgnored",
                   {{"p", true, true, false}, {"p", false, true, false}, {"r", false, false, true}}},
        ButtonCase{"ReleaseWithoutPressIsIgnored", {{"r", false, false, false}, {"p", true, true, false}}}),
    [](const ::testing::TestParamInfo<ButtonCase>& param) { return std::string(param.param.name); });

TEST_F(InputTest, PointerFollowsFedPositionsInScreenAndReferenceSpace) {
  Input::FeedPress(100.0f, 200.0f);
  Frame();
  EXPECT_EQ(Input::MousePosition(), (Vector2{100.0f, 200.0f}));
  Input::FeedMove(300.0f, 400.0f);
  Frame();
  EXPECT_EQ(Input::MousePosition(), (Vector2{300.0f, 400.0f}));
  EXPECT_TRUE(Input::GetMouseButton(0));

  // Half the fixture's size in both directions, so the reference point (540, 1920) lands at (270,
  // 960).
  engine.SetScreenSize(540, 960);
  Input::FeedRelease(540.0f, 1920.0f, PointerSpace::Reference);
  Frame();
  EXPECT_EQ(Input::MousePosition(), (Vector2{270.0f, 960.0f}));
  // The custom mapping replaces the one based on screen size: (400, 800) × 0.25 gives (100, 200).
  input.SetReferenceMapping([](Vector2 r) { return r * 0.25f; });
  Input::FeedMove(400.0f, 800.0f, PointerSpace::Reference);
  Frame();
  EXPECT_EQ(Input::MousePosition(), (Vector2{100.0f, 200.0f}));
}

TEST_F(InputTest, FedTouchGoesThroughItsPhases) {
  // The fed id 7 is the caller's own; the game sees a small id counted from 0.
  Input::FeedTouchBegin(7, 10.0f, 20.0f);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10.0f, 20.0f}));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // Two moves before one frame merge into one. The delta is measured from the last frame's
  // position, so it is (18 - 10, 25 - 20) = (8, 5) and not the (3, 3) of the last move.
  Input::FeedTouchMove(7, 15.0f, 22.0f);
  Input::FeedTouchMove(7, 18.0f, 25.0f);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{18.0f, 25.0f}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{8.0f, 5.0f}));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{}));

  Input::FeedTouchEnd(7, 18.0f, 25.0f);
  Frame();
  // A finished touch stays in the list for one frame so the game can see Ended, and is gone on the
  // next.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));  // fingers and the mouse are read apart
}

TEST_F(InputTest, SeveralFingersKeepTheirIdsAndATapInOneFrameStillBegins) {
  Input::FeedTouchBegin(1, 0.0f, 0.0f);
  Input::FeedTouchBegin(2, 5.0f, 5.0f);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

  // Frees id 0 while the other finger keeps id 1. The tap fed below gets the freed id, yet is
  // listed after the finger that is still down.
  Input::FeedTouchCancel(1);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // Begun and lifted before a frame: Began shows first, Ended on the next frame.
  Input::FeedTouchBegin(3, 9.0f, 9.0f);
  Input::FeedTouchEnd(3, 9.0f, 9.0f);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // the finger still down comes first
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id is reused
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Began);  // out of range: a default touch, no crash
}

// The rest of the event is zeroed, so its `which` field is not SDL_TOUCH_MOUSEID and it counts as
// a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST_F(InputTest, SdlPositionsAreTurnedToBottomLeftOrigin) {
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 300));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // SDL counts y downward from the top: 1920 - 300 = 1620.
  EXPECT_EQ(Input::MousePosition(), (Vector2{100.0f, 1620.0f}));

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 3;
  finger.tfinger.fingerId = 42;
  // SDL gives finger positions as fractions of the window: 0.25 × 1080 = 270 and (1 - 0.75) × 1920
  // = 480.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  input.HandleSdlEvent(finger);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{270.0f, 480.0f}));
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

  // The same event is used again, so the touch and finger ids still match the finger that went
  // down.
  finger.type = SDL_FINGERUP;
  input.HandleSdlEvent(finger);
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 0, 1920));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::MousePosition(), (Vector2{0.0f, 0.0f}));
}

TEST_F(InputTest, EventsPolledFromSdlCountLikeHandedInOnes) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Drops whatever is already queued, so the press pushed below is the only event the frame can
  // poll.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
  SDL_PushEvent(&press);
  Frame();
  // Results are taken before the event subsystem is closed and compared afterwards.
  bool down = Input::GetMouseButtonDown(0);
  Vector2 at = Input::MousePosition();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  EXPECT_TRUE(down);
  EXPECT_EQ(at, (Vector2{10.0f, 1900.0f}));
}

// Shared by all recorders and not reset by the fixture, so a test that uses it has to clear it
// first.
std::vector<bool> pauses;

class PauseRecorder : public Component {
public:
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// For a size change data1 and data2 carry the new width and height; the other window events here
// leave them at zero.
SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

TEST_F(InputTest, WindowAndApplicationEventsPauseResizeAndQuit) {
  pauses.clear();
  GameObject::Create("listener")->AddComponent<PauseRecorder>();
  // A button and a finger are held down before the focus is lost, so the pause has something to
  // let go of.
  Input::FeedPress(5.0f, 5.0f);
  Input::FeedTouchBegin(0, 5.0f, 5.0f);
  Frame();

  input.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  input.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // already paused: told once
  EXPECT_EQ(pauses, (std::vector<bool>{true}));
  EXPECT_TRUE(input.ApplicationPaused());
  Frame();
  // What was held when the player left is let go.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

  // Coming back also sends two events, and only one resume may be passed on.
  input.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  input.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

  input.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280));
  EXPECT_EQ(engine.ScreenWidth(), 720);
  EXPECT_EQ(engine.ScreenHeight(), 1280);

  EXPECT_FALSE(engine.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.SetSdlPointerInput(false);  // pointer events off; quit still counts
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
  // The quit event is sent after a mouse press that must be ignored, so one frame proves both
  // halves of the setting.
  input.HandleSdlEvent(quit);
  Frame();
  EXPECT_TRUE(engine.QuitRequested());
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

// No InputSystem is added to this engine, so the static calls have nothing behind them and must
// still return quietly.
TEST(InputWithoutSystemTest, QueriesAnswerNothingAndFeedsAreDropped) {
  Engine engine;
  Input::FeedPress(1.0f, 1.0f);
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace

namespace {

// Makes the mouse event that SDL derives from a touch, which is told apart from a real mouse only
// by its `which` value.
SDL_Event TouchMouse(Uint32 type, int x, int y) {
  SDL_Event e = MouseButton(type, x, y);
  e.button.which = SDL_TOUCH_MOUSEID;
  return e;
}

// The touch device is the same for each finger, so fingers differ only in their id. Positions are
// fractions of the window with y counted from the top.
SDL_Event SdlFinger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

}  // namespace

// The pointer joins mouse and touch into one. The first finger owns it until it lifts, and control
// goes back to the mouse only when no finger is left. The mouse copies are placed where the finger
// is, as (0.5, 0.5) of the screen is (540, 960).
TEST_F(InputTest, OnlyTheFirstFingerIsThePointerAndItsMouseDoubleIsIgnored) {
  // SDL reports a finger twice, as a finger and as a mouse; the mouse copy must not count.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.which = SDL_TOUCH_MOUSEID;
  motion.motion.x = 540;
  motion.motion.y = 960;
  input.HandleSdlEvent(motion);
  input.HandleSdlEvent(TouchMouse(SDL_MOUSEBUTTONDOWN, 540, 960));
  input.HandleSdlEvent(SdlFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), (Vector2{}));
  // The mouse queries above stay empty while the pointer reports the finger, which shows the press
  // came from the touch alone.
  PointerState p = Input::Pointer();
  EXPECT_TRUE(p.down && p.held && !p.up);
  EXPECT_EQ(p.position, (Vector2{540.0f, 960.0f}));

  // A second finger comes and moves: the pointer stays with the first.
  input.HandleSdlEvent(SdlFinger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
  input.HandleSdlEvent(SdlFinger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
  Frame();
  p = Input::Pointer();
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_TRUE(!p.down && p.held && !p.up);
  EXPECT_EQ(p.position, (Vector2{540.0f, 960.0f}));

  input.HandleSdlEvent(TouchMouse(SDL_MOUSEBUTTONUP, 540, 960));
  input.HandleSdlEvent(SdlFinger(SDL_FINGERUP, 1, 0.5f, 0.5f));
  Frame();
  p = Input::Pointer();
  EXPECT_TRUE(p.up && !p.held);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // Even with the first finger gone the second one never plays, and a real mouse waits too.
  input.HandleSdlEvent(SdlFinger(SDL_FINGERMOTION, 2, 0.3f, 0.3f));
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Frame();
  p = Input::Pointer();
  EXPECT_FALSE(p.down || p.held || p.up);
  input.HandleSdlEvent(SdlFinger(SDL_FINGERUP, 2, 0.3f, 0.3f));
  Frame();
  EXPECT_FALSE(Input::Pointer().up);
  // The mouse button pressed earlier was never released, so once the last finger has left the list
  // the pointer shows it as held.
  Frame();
  EXPECT_TRUE(Input::Pointer().held) << "with no finger down the mouse is the pointer again";
}

// The lift and the new touch are fed before the same frame. Shown together they would be an up and
// a down at once, so the second finger waits a frame and the game sees one press end at (10, 10)
// before the next begins at (50, 50).
TEST_F(InputTest, AFingerThatComesDownAsTheLastOneLiftsBeginsOneFrameLater) {
  Input::FeedTouchBegin(1, 10.0f, 10.0f);
  Frame();
  Input::FeedTouchEnd(1, 10.0f, 10.0f);
  Input::FeedTouchBegin(2, 50.0f, 50.0f);
  Frame();
  PointerState p = Input::Pointer();
  EXPECT_TRUE(p.up && !p.down);
  EXPECT_EQ(p.position, (Vector2{10.0f, 10.0f}));
  Frame();
  p = Input::Pointer();
  EXPECT_TRUE(p.down && p.held);
  EXPECT_EQ(p.position, (Vector2{50.0f, 50.0f}));
}
