#pragma once
// While it lives, what libraries print on standard error goes nowhere: the sound and display
// libraries print lines of their own when there is no sound card or no display, and the game
// reports the same thing once, in its own words.
namespace engine {

class QuietStandardError {
public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
  int saved = -1;
};

}  // namespace engine
