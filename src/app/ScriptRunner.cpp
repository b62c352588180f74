/*
 * Turns script text into a list of commands, then plays them in order on a ScriptTarget. Parse
 * checks each line's arguments and throws at the first mistake, so a script with an error yields
 * no list to run. Run turns waiting time into fixed frames and looks for a quit signal before each
 * command and each waited frame. A file that cannot be written is logged and the script goes on,
 * though it ends as failed; a tap without a target or a quit signal ends it at once.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <sstream>

#include "app/QuitSignals.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrintableText.h"

namespace KorrinMirthbay {

// The message starts with the place, as in "demo.txt:3: wait needs seconds from 0 to 3600".
ScriptError::ScriptError(const std::string& source, int line, const std::string& what)
    : std::runtime_error(source + ":" + std::to_string(line) + ": " + what) {}

namespace {

// The limit itself is allowed, so x may be 1080 and y 1920.
float ReadCoordinate(std::istringstream& in, const std::string& source, int line, const char* axis, float limit) {
  float value = 0.0f;
  // The test for a finite value has to come first: not-a-number compares false with both limits
  // below and would pass them.
  if (!(in >> value) || !std::isfinite(value))
    throw ScriptError(source, line, std::string("expected a number for ") + axis);
  if (value < 0.0f || value > limit) {
    throw ScriptError(source, line, std::string(axis) + " is outside the 1080 x 1920 reference screen");
  }
  return value;
}

// When nothing follows the word key, the name stays empty and ends in the same error as an unknown
// one.
engine::Key ReadKey(std::istringstream& in, const std::string& source, int line) {
  std::string name;
  in >> name;
  if (name == "escape") return engine::Key::Escape;
  if (name == "back") return engine::Key::Back;
  if (name == "space") return engine::Key::Space;
  if (name == "f11") return engine::Key::F11;
  throw ScriptError(source, line, "key needs one of escape, back, space, f11");
}

// Must be called after the command's own arguments have been read. A '#' counts only at the start
// of a line, so a comment behind a command, as in "frames 3 # pause", is rejected here.
void ExpectEnd(std::istringstream& in, const std::string& source, int line) {
  std::string extra;
  if (in >> extra) throw ScriptError(source, line, "unexpected '" + engine::PrintableText(extra) + "'");
}

// A quit signal ends the script between frames; the run did not finish, so it is no success.
bool Stopped() {
  engine::Log::Warning("The script was stopped by signal " + std::to_string(QuitSignals::Received()));
  return false;
}

}  // namespace

// The ranges, key names and screen size in this text repeat the checks in Parse and its helpers,
// so both have to be changed together.
const char* ScriptRunner::CommandHelp() {
  return "Script commands, one per line ('#' starts a comment):\n"
         "  wait SECONDS       run game frames of 1/60 s for that long (0 to 3600)\n"
         "  frames N           run N frames\n"
         "  press X Y          press the pointer at X Y\n"
         "  move X Y           move the held pointer to X Y\n"
         "  release            release the pointer where it is\n"
         "  tap NAME           press and release on the interface element of that object name\n"
         "  key NAME           press a key: escape, back, space or f11\n"
         "  window W H         resize the game window to W x H pixels (ignored when headless)\n"
         "  screenshot FILE    write the game's screen to FILE (.png)\n"
         "  windowshot FILE    write the whole window, the bars beside the game included\n"
         "  state FILE         write the scene, the open popups, the input lock and the save as JSON\n"
         "Coordinates are in the 1080 x 1920 reference screen, origin at the top-left, x to the right\n"
         "and y down, as in a screenshot, whatever the size of the window.\n";
}

// An empty text gives an empty list, which Run reports as a success.
std::vector<ScriptCommand> ScriptRunner::Parse(const std::string& text, const std::string& source) {
  std::vector<ScriptCommand> commands;
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(lines, raw)) {
    // Counted before blank lines and comments are skipped, so that the number in an error matches
    // the line in the file.
    ++lineNumber;
    std::istringstream in(raw);
    std::string word;
    if (!(in >> word) || word[0] == '#') continue;
    ScriptCommand c;
    c.Line = lineNumber;
    if (word == "wait") {
      c.Type = ScriptCommand::Kind::Wait;
      // Both ends are allowed: "wait 0" is valid and runs no frame.
      if (!(in >> c.Seconds) || !std::isfinite(c.Seconds) || c.Seconds < 0.0 || c.Seconds > 3600.0) {
        throw ScriptError(source, lineNumber, "wait needs seconds from 0 to 3600");
      }
    } else if (word == "frames") {
      c.Type = ScriptCommand::Kind::Frames;
      if (!(in >> c.Frames) || c.Frames < 0 || c.Frames > 1000000) {
        throw ScriptError(source, lineNumber, "frames needs a count from 0 to 1000000");
      }
    } else if (word == "press" || word == "move") {
      c.Type = word == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Move;
      c.X = ReadCoordinate(in, source, lineNumber, "x", 1080.0f);
      c.Y = ReadCoordinate(in, source, lineNumber, "y", 1920.0f);
    } else if (word == "release") {
      c.Type = ScriptCommand::Kind::Release;
    } else if (word == "screenshot" || word == "windowshot") {
      c.Type = word == "screenshot" ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::WindowShot;
      if (!(in >> c.Path)) throw ScriptError(source, lineNumber, word + " needs a file name");
    } else if (word == "key") {
      c.Type = ScriptCommand::Kind::Key;
      c.KeyName = ReadKey(in, source, lineNumber);
    } else if (word == "window") {
      c.Type = ScriptCommand::Kind::Window;
      if (!(in >> c.Width >> c.Height) || c.Width < 120 || c.Height < 160 || c.Width > 8192 || c.Height > 8192) {
        throw ScriptError(source, lineNumber, "window needs a width from 120 to 8192 and a height from 160 to 8192");
      }
    } else if (word == "tap") {
      c.Type = ScriptCommand::Kind::Tap;
      // Path holds the element's name here. It is read as one word, so the second word of a name
      // with a space is left for ExpectEnd to reject.
      if (!(in >> c.Path)) throw ScriptError(source, lineNumber, "tap needs the name of an interface element");
    } else if (word == "state") {
      c.Type = ScriptCommand::Kind::State;
      if (!(in >> c.Path)) throw ScriptError(source, lineNumber, "state needs a file name");
    } else {
      throw ScriptError(source, lineNumber, "unknown command '" + engine::PrintableText(word) + "'");
    }
    // Checked for each kind of command, those without arguments included: "release 5" fails with
    // "unexpected '5'".
    ExpectEnd(in, source, lineNumber);
    commands.push_back(std::move(c));
  }
  return commands;
}

// Returns true only if every command was carried out.
bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands, ScriptTarget& target) {
  bool ok = true;
  for (const ScriptCommand& c : commands) {
    if (QuitSignals::Received()) return Stopped();
    switch (c.Type) {
      case ScriptCommand::Kind::Wait: {
        // Whole frames of 1/60 s until the game time is reached, never one too many.
        long frames = std::lround(std::ceil(c.Seconds / kFrameTime - 1e-6));
        // Taking off 1e-6 before rounding up absorbs a small error of the division: 0.5 s is about
        // 30 frames and stays 30, while 0.51 s is 30.6 and becomes 31.
        for (long i = 0; i < frames; ++i) {
          if (QuitSignals::Received()) return Stopped();
          target.StepFrame(kFrameTime);
        }
        break;
      }
      case ScriptCommand::Kind::Frames:
        for (int i = 0; i < c.Frames; ++i) {
          // Asked before each frame, so a quit signal ends even a very long count within one
          // frame.
          if (QuitSignals::Received()) return Stopped();
          target.StepFrame(kFrameTime);
        }
        break;
      // Run steps no frame for the input commands. A press followed directly by a release reaches
      // the target with no game time between them, so a script that holds the pointer needs a wait
      // or frames in between.
      case ScriptCommand::Kind::Press: target.Press(c.X, c.Y); break;
      case ScriptCommand::Kind::Move: target.Move(c.X, c.Y); break;
      case ScriptCommand::Kind::Release: target.Release(); break;
      case ScriptCommand::Kind::Key: target.Key(c.KeyName); break;
      case ScriptCommand::Kind::Window: target.ResizeWindow(c.Width, c.Height); break;
      case ScriptCommand::Kind::Screenshot:
      case ScriptCommand::Kind::WindowShot:
        if (!(c.Type == ScriptCommand::Kind::Screenshot ? target.Screenshot(c.Path) : target.WindowShot(c.Path))) {
          engine::Log::Error("Could not write screenshot " + c.Path);
          // Remembered rather than returned, so the commands after it still run and the result is
          // false at the end.
          ok = false;
        }
        break;
      case ScriptCommand::Kind::Tap:
        if (!target.Tap(c.Path)) {
          engine::Log::Error("Line " + std::to_string(c.Line) + ": tap " + c.Path +
                             ": there is no active interface element named \"" + c.Path + "\"");
          // Ends the run here, so that later commands do not act on a screen the tap never
          // changed.
          return false;
        }
        break;
      case ScriptCommand::Kind::State:
        if (!target.WriteState(c.Path)) {
          engine::Log::Error("Could not write state file " + c.Path);
          // Treated like a failed screenshot: the script goes on but cannot succeed any more.
          ok = false;
        }
        break;
    }
  }
  return ok;
}

}  // namespace KorrinMirthbay
