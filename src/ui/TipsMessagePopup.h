#pragma once
// A message with a title and, for coins and lives, the amount with its icon; the accept
// button runs the action the opener gave (which closes the popups it wants closed).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/LocalizedText.h"
#include "engine/Sprite.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

enum class TipsEnum : std::int32_t { Tips_Info = 0, Tips_Gold = 1, Tips_Life = 2 };

class TipsMessagePopup : public Popup {
public:
  engine::Text* titleText = nullptr;
  engine::Text* contentText = nullptr;
  engine::GameObject* content = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* mount = nullptr;
  engine::SpritePtr life;
  engine::SpritePtr gold;
  std::function<void()> onAcceptAction;

  void SetInfo(TipsEnum type, engine::LocalizedText titlestring, engine::LocalizedText contentstring,
               std::int32_t mountnum, std::function<void()> onAccept);
  void OnAcceptButtonPressed();
  const char* TypeName() const override { return "TipsMessagePopup"; }
};

}  // namespace KorrinMirthbay
