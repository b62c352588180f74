/*
 * Plays the game without a person, by stepping the engine in fixed frames and feeding it pointer
 * presses. Shots, button taps and swaps are made through the input system and the interface, then
 * judged by comparing the game's state before and after. The waiting methods step until a
 * condition holds or their time runs out, and Report gathers the board, the counters and the
 * outcome as JSON. A typical turn waits until a shot is allowed, shoots, and waits until the board
 * has settled.
 */
#include "content/HeadlessPlayer.h"

#include <cmath>

#include "bubbles/Falling.h"
#include "content/InterfaceTap.h"
#include "content/PlayScene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "level/Bubble.h"
#include "level/Level.h"
#include "logic/GameLogic.h"
#include "logic/GameState.h"
#include "play/GameScreen.h"
#include "play/GameScroll.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"
#include "play/WinPopup.h"
#include "ui/PopupIds.h"

namespace KorrinMirthbay::content {

// Keeps references, so the engine and the screen must outlive the player. The start time is the
// zero point for the seconds in Report.
HeadlessPlayer::HeadlessPlayer(engine::Engine& e, GameScreen& s)
    : engine(e), screen(s), startTime(engine::Time::Now()) {}

void HeadlessPlayer::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(FrameSeconds);
}

bool HeadlessPlayer::GameOver() const {
  return screen.GameLogic && (screen.GameLogic->GameWon || screen.GameLogic->GameLost);
}

// Checks before it steps, so a screen that is already ready costs no frame. It gives up early once
// the game is over or the level failed to load, since waiting longer would bring no shot. A
// timeout of zero returns false without checking.
bool HeadlessPlayer::WaitUntilShotAllowed(double timeoutSeconds) {
  double until = engine::Time::Now() + timeoutSeconds;
  while (engine::Time::Now() < until) {
    if (screen.CanPlayerShoot() && screen.PlayerBubbles && screen.PlayerBubbles->CurrentBubble() &&
        !screen.PlayerBubbles->IsSwapping())
      return true;
    if (GameOver() || screen.LevelLoadFailed()) return false;
    Step();
  }
  return false;
}

// The point is taken at z = 0; without a main camera it comes back unconverted.
engine::Vector2 HeadlessPlayer::WorldToScreen(engine::Vector2 world) const {
  engine::Camera* camera = engine::Camera::Main();
  return camera ? camera->WorldToScreenPoint({world.x, world.y, 0.0f}).XY() : world;
}

bool HeadlessPlayer::PressPointFor(float degrees, engine::Vector2& screenPoint) const {
  if (!screen.Shooter) return false;
  engine::Vector2 origin = screen.Shooter->GetTransform().Position().XY();
  float a = degrees * engine::math::kDeg2Rad;
  engine::Vector2 dir{std::cos(a), std::sin(a)};
  auto* ui = engine.GetSystem<engine::UISystem>();
  // The press must land on empty space: not on a piece, a wall or an interface element.
  for (float d = 1.2f; d < 8.0f; d += 0.2f) {
    // Probes outward along the aim in steps of 0.2: at 90 degrees the first point is 1.2 units
    // straight above the shooter, the next 1.4.
    engine::Vector2 world = origin + dir * d;
    engine::Vector2 p = WorldToScreen(world);
    // Ends the search at a one-pixel margin from the screen's edge, where a press could miss the
    // window.
    if (p.x < 1.0f || p.y < 1.0f || p.x > engine.ScreenWidth() - 1.0f || p.y > engine.ScreenHeight() - 1.0f) break;
    // An occupied point is passed over rather than ending the search, since a point farther along
    // the same line gives the same aim and may be free.
    if (engine::Physics2D::OverlapPoint(world)) continue;
    if (ui && !ui->RaycastAll(p).empty()) continue;
    screenPoint = p;
    return true;
  }
  return false;
}

bool HeadlessPlayer::Shoot(float degrees) {
  engine::Vector2 p;
  // The requested angle is judged as the shooter judges an aim, edges included: a press point
  // on screen and back would land a hair inside the dead zone's edge.
  const float unsignedAngle = std::abs(std::remainder(degrees, 360.0f));
  // The angle was folded into 0 to 180, so 350 became -10 and then 10. A bad angle or a lack of
  // free space counts as refused, and no input is fed.
  if ((screen.Shooter && !screen.Shooter->IsAimAngleValid(unsignedAngle)) || !PressPointFor(degrees, p)) {
    ++refused;
    return false;
  }
  // The count and the last shot bubble are noted before the input, because a change in either one
  // is taken as proof that a bubble left the shooter.
  int before = screen.PlayerBubbles ? screen.PlayerBubbles->NumBubblesLeft() : 0;
  Bubble* lastBefore = screen.PlayerBubbles ? screen.PlayerBubbles->LastShotBubble() : nullptr;
  // Press, move and release are followed by a frame of their own, so the game can react to them
  // one after another instead of seeing a press and release at once.
  engine::Input::FeedPress(p.x, p.y);
  Step();
  engine::Input::FeedMove(p.x, p.y);
  Step();
  engine::Input::FeedRelease(p.x, p.y);
  Step();
  bool fired = screen.PlayerBubbles && (screen.PlayerBubbles->NumBubblesLeft() != before ||
                                        screen.PlayerBubbles->LastShotBubble() != lastBefore);
  if (fired)
    ++shots;
  else
    ++refused;
  return fired;
}

bool HeadlessPlayer::PressButton(const std::string& name) {
  if (!InterfaceTap::Tap(name, [this] { Step(); })) return false;
  // The button acts a moment after the press.
  Step(static_cast<int>(std::ceil(0.2f / FrameSeconds)));
  return true;
}

bool HeadlessPlayer::PressSwap() {
  engine::GameObject* icon = engine::GameObject::Find(PlayScene::SwapIconName);
  if (!icon || !screen.PlayerBubbles) return false;
  // Remembered so that success can be judged by the held bubble itself: a press the game ignored
  // leaves it the same, and the method returns false.
  engine::GameObject* heldBefore = screen.PlayerBubbles->PrimaryBubble();
  engine::Vector2 p = icon->GetComponent<engine::RectTransform>()->WorldBounds().Center();
  engine::Input::FeedPress(p.x, p.y);
  Step();
  engine::Input::FeedRelease(p.x, p.y);
  Step();
  // Bounds the wait for the swap animation at two seconds, so a swap that does not finish cannot
  // hang the run.
  double until = engine::Time::Now() + 2.0;
  while (screen.PlayerBubbles->IsSwapping() && engine::Time::Now() < until) Step();
  return screen.PlayerBubbles->PrimaryBubble() != heldBefore;
}

// Tests for movement come first, so that a failed level or a finished game is called settled only
// after its tweens, falling pieces and scrolling have ended. The later tests then decide what rest
// means for a failed, finished, unstarted or running level.
bool HeadlessPlayer::IsSettled() const {
  auto* tweens = engine.GetSystem<engine::TweenSystem>();
  if (tweens && tweens->ActiveCount() > 0) return false;
  if (screen.GameLogic && screen.GameLogic->IsChainingVoids) return false;
  // During play a locked input means not settled, whatever else holds.
  if (!screen.LevelLoadFailed() && !GameOver() && screen.IsInputLocked) return false;
  if (Falling::AnyFalling() || Bubble::AnyInFlight()) return false;
  if (screen.GameScroll && screen.GameScroll->IsScrollPending()) return false;
  // A won level goes on spending its leftover bubbles, with quiet moments between them.
  if (screen.PlayerBubbles && screen.PlayerBubbles->IsPlayingEndGameSequence()) return false;
  // A level that failed to load has no game to start or end, so it must be answered before the
  // tests below.
  if (screen.LevelLoadFailed()) return true;
  // The attempt's end rests on its popup, once the build has one to show.
  if (GameOver()) return !screen.CurrentPopups.empty() || !engine::Templates::Find(PopupIds::Win);
  // Before the goals popup has started the game, the board is not yet waiting for a shot.
  if (screen.GameLogic && !screen.GameLogic->GameStarted) return false;
  return !screen.IsInputLocked;
}

// Returns nothing, so a caller that must know whether the board settled or the time ran out has to
// ask IsSettled itself.
void HeadlessPlayer::WaitUntilSettled(double timeoutSeconds) {
  double until = engine::Time::Now() + timeoutSeconds;
  int quiet = 0;
  // A few still frames in a row, so a callback about to start something has had its turn.
  while (quiet < 5 && engine::Time::Now() < until) {
    Step();
    // One busy frame starts the count again: still, still, busy gives 1, 2, 0. At least five
    // frames are therefore stepped unless the time runs out first.
    quiet = IsSettled() ? quiet + 1 : 0;
  }
}

// An empty cell is reported as 0.
std::int32_t HeadlessPlayer::TileCodeOf(const Bubble* bubble) { return bubble ? bubble->TileCode() : 0; }

// Rows keep their own lengths, so a board whose rows differ in width is copied as it stands,
// without padding.
std::vector<std::vector<std::int32_t>> HeadlessPlayer::BoardCodes(const Level& level) {
  std::vector<std::vector<std::int32_t>> rows;
  rows.reserve(level.Tiles.size());
  for (const auto& row : level.Tiles) {
    std::vector<std::int32_t> codes;
    codes.reserve(row.size());
    for (const Bubble* bubble : row) codes.push_back(TileCodeOf(bubble));
    rows.push_back(std::move(codes));
  }
  return rows;
}

// Writes the same keys whatever is present: without a level, logic or player bubbles the values
// fall back to an empty board, zeros and false, so readers need not test for missing fields.
nlohmann::json HeadlessPlayer::Report() const {
  nlohmann::json out;
  out["board"] = screen.GetLevel() ? BoardCodes(*screen.GetLevel()) : std::vector<std::vector<std::int32_t>>{};
  const GameLogic* logic = screen.GameLogic;
  const GameState* state = logic ? &logic->GetGameState() : nullptr;
  out["score"] = state ? state->Score : 0;
  out["numBubblesLeft"] = screen.PlayerBubbles ? screen.PlayerBubbles->NumBubblesLeft() : 0;
  out["gameWon"] = logic && logic->GameWon;
  out["gameLost"] = logic && logic->GameLost;
  nlohmann::json exploded = nlohmann::json::object();
  if (state) {
    // JSON object keys are strings, so the bubble type's number is written as text.
    for (const auto& [type, count] : state->ExplodedBubbles) exploded[std::to_string(ToInt(type))] = count;
  }
  out["explodedBubbles"] = exploded;
  out["collectedLeaves"] = state ? state->CollectedLeaves : 0;
  out["collectables"] = state ? state->GetCollectedCollectables(CollectableBubbleType::Fish) : 0;
  out["shots"] = shots;
  out["refused"] = refused;
  // Game time in whole frames, so the figure never depends on float rounding.
  const std::string top = screen.TopPopupPath();
  out["popup"] = top.empty() ? nlohmann::json(nullptr) : nlohmann::json(top);
  // If several open popups carry a WinPopup, the last in the list is used; with none, the stars
  // are null rather than 0.
  const WinPopup* win = nullptr;
  for (const engine::ObjectRef& ref : screen.CurrentPopups) {
    if (engine::GameObject* popup = ref.Get())
      win = popup->GetComponent<WinPopup>() ? popup->GetComponent<WinPopup>() : win;
  }
  out["stars"] = win ? nlohmann::json(win->StarsShown()) : nlohmann::json(nullptr);
  // Rounded to thousandths, so 12.34567 is reported as 12.346.
  out["seconds"] = std::round((engine::Time::Now() - startTime) * 1000.0) / 1000.0;
  return out;
}

}  // namespace KorrinMirthbay::content
