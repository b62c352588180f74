/*
 * Draws a level's board to an image by building a real session offscreen and reframing its camera.
 * The picture's height follows from the board's proportions, so fitting the view vertically also
 * fits it horizontally. Everything that is not board is hidden before the last frame is stepped,
 * and that frame is what gets saved.
 */
#include "app/LevelPicture.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/FrameCapture.h"
#include "app/HeadlessSession.h"
#include "bubbles/GameplayConstants.h"
#include "content/HeadlessPlayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"

namespace KorrinMirthbay {

namespace {

constexpr float kTile = GameScreen::TileSize;
// Room above the top row for the top line and the leaves, and below the lowest row.
constexpr float kAbove = kTile * 1.25f;
constexpr float kBelow = kTile * 0.75f;

// At least one column is assumed, which keeps HeightFor from dividing by zero; the extra 2% leaves
// a narrow edge at the sides.
float BoardWidth(const LevelInfo& level) {
  return kTile * static_cast<float>(std::max(level.Columns, 1)) * GameplayConstants::TileWidthMultiplier * 1.02f;
}

// Rows are one height step apart, so n rows span n - 1 steps. A single row has no step and is 2
// tiles high: 1.25 above plus 0.75 below.
float BoardHeight(const LevelInfo& level) {
  return kTile * static_cast<float>(std::max(level.Rows - 1, 0)) * GameplayConstants::TileHeightMultiplier + kAbove +
         kBelow;
}

void Hide(engine::GameObject* object) {
  if (object) object->SetActive(false);
}

}  // namespace

int LevelPicture::HeightFor(const LevelInfo& level, int width) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * BoardHeight(level) / BoardWidth(level))));
}

bool LevelPicture::Write(const LevelInfo& level, const GameConfiguration& config, const std::string& path, int width,
                         std::string* problem) {
  if (width < MinWidth || width > MaxWidth) {
    if (problem)
      *problem = "the width must be " + std::to_string(MinWidth) + " to " + std::to_string(MaxWidth) + " pixels";
    return false;
  }
  try {
    HeadlessSession::Options options;
    options.Target = engine::RenderTarget::Offscreen;
    options.Width = width;
    options.Height = HeightFor(level, width);
    HeadlessSession session(level, config, options);
    GameScreen& screen = session.Screen();
    // The board alone: no interface, no bubbles in the hand, no ground over the lowest rows.
    Hide(engine::GameObject::Find("Canvas"));
    Hide(engine::GameObject::Find("Ground"));
    Hide(engine::GameObject::Find("AimParticles"));
    Hide(engine::GameObject::Find("EnergyOrbParticles"));
    Hide(engine::GameObject::Find("EnergyOrbPartical"));
    if (PlayerBubbles* hand = screen.PlayerBubbles) {
      // The hand's bubbles are hidden only after another frame has run.
      session.Engine().Step(content::HeadlessPlayer::FrameSeconds);
      Hide(hand->PrimaryBubble());
      Hide(hand->SecondaryBubble());
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || screen.TilePositions().empty() || screen.TilePositions()[0].empty()) {
      if (problem) *problem = "the level has no board to draw";
      return false;
    }
    // The first row of positions is the top of the board and the last its lowest row; the margins
    // match those in BoardHeight.
    const float top = screen.TilePositions().front().front().y + kAbove;
    const float bottom = screen.TilePositions().back().front().y - kBelow;
    // The orthographic size is half the view's height. With top 6 and bottom -4 it is 5, centred
    // on y = 1.
    camera->SetOrthographicSize((top - bottom) * 0.5f);
    engine::Vector3 p = camera->GetTransform().Position();
    camera->GetTransform().SetPosition({0.0f, (top + bottom) * 0.5f, p.z});
    // One frame lets the sky refit to the new view.
    session.Engine().Step(content::HeadlessPlayer::FrameSeconds);
    return SaveRenderedFrame(session.Engine(), path, problem);
  } catch (const std::exception& error) {
    if (problem) *problem = error.what();
    return false;
  }
}

}  // namespace KorrinMirthbay
