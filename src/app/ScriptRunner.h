#pragma once
// Runs a script of timed input and screenshot commands against a running game, for
// end-to-end tests and for recording what the game looks like:
//   wait SECONDS       run game frames (1/60 s each) for that much game time
//   frames N           run N frames
//   press X Y          press the pointer at X Y
//   move X Y           move the held pointer to X Y
//   release            release the pointer where it is
//   screenshot FILE    write the current screen to FILE (.png)
//   key NAME           press a key: escape, back (Android), space, f11
//   window W H         resize the game window to W x H pixels (ignored when headless)
//   windowshot FILE    write the whole window, bars beside the game included (the screen when headless)
//   tap NAME           press and release at the centre of the topmost active interface
//                      element of that object name ("ReplayButton"); an error if there is none
//   state FILE         write the game's state to FILE as one JSON object: the scene's name,
//                      the open popups bottom to top, whether input is locked, and the save
// Coordinates are in the 1080 x 1920 reference space with the origin at the top-left, as
// in a screenshot. Blank lines and lines starting with '#' are ignored.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace KorrinMirthbay {

// What a script drives: the real game, or a fake in tests.
class ScriptTarget {
public:
  virtual ~ScriptTarget() = default;
  virtual void StepFrame(float dt) = 0;
  virtual void Press(float referenceX, float referenceY) = 0;
  virtual void Move(float referenceX, float referenceY) = 0;
  virtual void Release() = 0;
  virtual bool Screenshot(const std::string& path) = 0;
  virtual void Key(engine::Key /*key*/) {}
  virtual void ResizeWindow(int /*width*/, int /*height*/) {}
  virtual bool WindowShot(const std::string& path) { return Screenshot(path); }
  // False when no active interface element has that name.
  virtual bool Tap(const std::string& name) = 0;
  // False when the file could not be written.
  virtual bool WriteState(const std::string& path) = 0;
};

struct ScriptCommand {
  enum class Kind { Wait, Frames, Press, Move, Release, Screenshot, Tap, State, Key, Window, WindowShot };
  Kind Type = Kind::Wait;
  double Seconds = 0.0;
  int Frames = 0;
  float X = 0.0f;
  float Y = 0.0f;
  std::string Path;
  engine::Key KeyName = engine::Key::Escape;
  int Width = 0;
  int Height = 0;
  int Line = 0;
};

class ScriptError : public std::runtime_error {
public:
  ScriptError(const std::string& source, int line, const std::string& what);
};

class ScriptRunner {
public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // Parses the whole script first, so a typo at the end fails before anything runs.
  static std::vector<ScriptCommand> Parse(const std::string& text, const std::string& sourceName);
  // The commands and the coordinate space, for `script --help`.
  static const char* CommandHelp();
  // Runs the commands; returns false when a screenshot or state file could not be written,
  // and stops with false at a tap whose element does not exist.
  static bool Run(const std::vector<ScriptCommand>& commands, ScriptTarget& target);
};

}  // namespace KorrinMirthbay
