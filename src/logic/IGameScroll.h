#pragma once
// What the match engine asks of the board scroller. The scroller implements it; tests fake it.
namespace KorrinMirthbay {

class IGameScroll {
public:
  virtual ~IGameScroll() = default;
  // (Re)starts the scroll routine: 0.5 s after the latest request the board moves by the change
  // of its lowest row and the input lock is released.
  virtual void PerformScroll() = 0;
};

}  // namespace KorrinMirthbay
