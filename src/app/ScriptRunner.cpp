#include "app/ScriptRunner.h"

#include <cmath>
#include <sstream>

#include "app/QuitSignals.h"
#include "engine/Log.h"
#include "engine/PrintableText.h"

namespace KorrinMirthbay {

ScriptError::ScriptError(const std::string& source, int line, const std::string& what)
    : std::runtime_error(source + ":" + std::to_string(line) + ": " + what) {}

namespace {

float ReadCoordinate(std::istringstream& in, const std::string& source, int line, const char* axis, float limit) {
  float value = 0.0f;
  if (!(in >> value) || !std::isfinite(value)) throw ScriptError(source, line, std::string("expected a number for ") + axis);
  if (value < 0.0f || value > limit) {
    throw ScriptError(source, line, std::string(axis) + " is outside the 1080 x 1920 reference screen");
  }
  return value;
}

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

std::vector<ScriptCommand> ScriptRunner::Parse(const std::string& text, const std::string& source) {
  std::vector<ScriptCommand> commands;
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(lines, raw)) {
    ++lineNumber;
    std::istringstream in(raw);
    std::string word;
    if (!(in >> word) || word[0] == '#') continue;
    ScriptCommand c;
    c.Line = lineNumber;
    if (word == "wait") {
      c.Type = ScriptCommand::Kind::Wait;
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
    } else if (word == "screenshot") {
      c.Type = ScriptCommand::Kind::Screenshot;
      if (!(in >> c.Path)) throw ScriptError(source, lineNumber, "screenshot needs a file name");
    } else if (word == "tap") {
      c.Type = ScriptCommand::Kind::Tap;
      if (!(in >> c.Path)) throw ScriptError(source, lineNumber, "tap needs the name of an interface element");
    } else if (word == "state") {
      c.Type = ScriptCommand::Kind::State;
      if (!(in >> c.Path)) throw ScriptError(source, lineNumber, "state needs a file name");
    } else {
      throw ScriptError(source, lineNumber, "unknown command '" + engine::PrintableText(word) + "'");
    }
    ExpectEnd(in, source, lineNumber);
    commands.push_back(std::move(c));
  }
  return commands;
}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands, ScriptTarget& target) {
  bool ok = true;
  for (const ScriptCommand& c : commands) {
    if (QuitSignals::Received()) return Stopped();
    switch (c.Type) {
      case ScriptCommand::Kind::Wait: {
        // Whole frames of 1/60 s until the game time is reached, never one too many.
        long frames = std::lround(std::ceil(c.Seconds / kFrameTime - 1e-6));
        for (long i = 0; i < frames; ++i) {
          if (QuitSignals::Received()) return Stopped();
          target.StepFrame(kFrameTime);
        }
        break;
      }
      case ScriptCommand::Kind::Frames:
        for (int i = 0; i < c.Frames; ++i) {
          if (QuitSignals::Received()) return Stopped();
          target.StepFrame(kFrameTime);
        }
        break;
      case ScriptCommand::Kind::Press: target.Press(c.X, c.Y); break;
      case ScriptCommand::Kind::Move: target.Move(c.X, c.Y); break;
      case ScriptCommand::Kind::Release: target.Release(); break;
      case ScriptCommand::Kind::Screenshot:
        if (!target.Screenshot(c.Path)) {
          engine::Log::Error("Could not write screenshot " + c.Path);
          ok = false;
        }
        break;
      case ScriptCommand::Kind::Tap:
        if (!target.Tap(c.Path)) {
          engine::Log::Error("Line " + std::to_string(c.Line) + ": tap " + c.Path + ": there is no active interface element named \"" +
                             c.Path + "\"");
          return false;
        }
        break;
      case ScriptCommand::Kind::State:
        if (!target.WriteState(c.Path)) {
          engine::Log::Error("Could not write state file " + c.Path);
          ok = false;
        }
        break;
    }
  }
  return ok;
}

}  // namespace KorrinMirthbay
