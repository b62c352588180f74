/*
 * Checks script parsing and playing without starting the game. Parse turns a text and a source
 * name into commands, or throws a ScriptError that gives the name and the line; Run then plays the
 * commands on a target. The target here only records its calls and counts frames, so the tests
 * compare the log with the expected order and timing. Run's result tells whether a command failed
 * on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptRunner.h"

using namespace KorrinMirthbay;

namespace {

// Stands in for the game. Some entries carry the frame count at the time of the call, which shows
// how long the script waited before it. Two names are set to fail, "fail.png" for a screenshot and
// "Missing" for a tap, and both are logged before the failure is returned.
class RecordingTarget : public ScriptTarget {
public:
  void StepFrame(float) override { ++frames; }
  void Press(float x, float y) override {
    log.push_back("press " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " @" + std::to_string(frames));
  }
  void Move(float x, float y) override {
    log.push_back("move " + std::to_string(int(x)) + " " + std::to_string(int(y)));
  }
  void Release() override { log.push_back("release @" + std::to_string(frames)); }
  bool Screenshot(const std::string& path) override {
    log.push_back("shot " + path);
    return path != "fail.png";
  }
  void Key(engine::Key key) override { log.push_back("key " + std::to_string(static_cast<int>(key))); }
  void ResizeWindow(int w, int h) override { log.push_back("window " + std::to_string(w) + "x" + std::to_string(h)); }
  bool Tap(const std::string& name) override {
    log.push_back("tap " + name + " @" + std::to_string(frames));
    return name != "Missing";
  }
  bool WriteState(const std::string& path) override {
    log.push_back("state " + path);
    return true;
  }
  int frames = 0;
  std::vector<std::string> log;
};

TEST(ScriptRunnerTest, RunsCommandsInOrderWithWholeFrames) {
  // The comment line and the blank line must be skipped without becoming commands.
  auto commands = ScriptRunner::Parse(
      "# aim and shoot\npress 540 1500\n\nmove 500 1200\nwait 0.5\nrelease\nframes 3\nscreenshot out.png\n", "t");
  RecordingTarget target;
  EXPECT_TRUE(ScriptRunner::Run(commands, target));
  // Half a second makes 30 frames, at 60 a second, and "frames 3" adds three. The release is
  // stamped @30 because it comes before those three.
  EXPECT_EQ(target.frames, 33);
  EXPECT_EQ(target.log,
            (std::vector<std::string>{"press 540 1500 @0", "move 500 1200", "release @30", "shot out.png"}));
}

TEST(ScriptRunnerTest, MalformedLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message is searched for as a part of the error text, so only the beginning that matters
  // is listed. "t" is the source name handed to Parse.
  const Case cases[] = {
      {"wait\n", "t:1: wait needs seconds"},
      {"press 10\n", "t:1: expected a number for y"},
      {"wait 1\npress 2000 5\n", "t:2: x is outside"},
      {"jump\n", "t:1: unknown command 'jump'"},
      {"release now\n", "t:1: unexpected 'now'"},
      {"frames -1\n", "t:1: frames needs a count"},
      {"screenshot\n", "t:1: screenshot needs a file name"},
      {"key tab\n", "t:1: key needs one of escape, back, space, f11"},
      {"window 99999 10\n", "t:1: window needs a width from 120"},
      {"tap\n", "t:1: tap needs the name"},
      {"state\n", "t:1: state needs a file name"},
      {"tap A B\n", "t:1: unexpected 'B'"},
  };
  for (const Case& c : cases) {
    try {
      ScriptRunner::Parse(c.text, "t");
      // Reached only when Parse did not throw, that is when a malformed line was accepted.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptRunnerTest, KeysAndWindowSizesReachTheTarget) {
  RecordingTarget target;
  EXPECT_TRUE(ScriptRunner::Run(ScriptRunner::Parse("key escape\nkey back\nkey space\nkey f11\nwindow 900 700\n", "t"),
                                target));
  // The keys are logged as enum values, so this also pins their order in engine::Key; inserting
  // one before the last changes these numbers.
  EXPECT_EQ(target.log, (std::vector<std::string>{"key 0", "key 1", "key 2", "key 3", "window 900x700"}));
}

TEST(ScriptRunnerTest, BadBytesInAMessageAreEscapedAndALongTokenIsCut) {
  // The length is passed explicitly because a string built from the bare literal would end at the
  // NUL after "jump".
  const std::string withNul = std::string("jump\0ed\x1b[2J\n", 13);
  try {
    ScriptRunner::Parse(withNul, "t");
    ADD_FAILURE() << "accepted a NUL";
  } catch (const ScriptError& e) {
    // The doubled backslashes look for the visible text \x00 and \x1b, not for the raw bytes.
    EXPECT_NE(std::string(e.what()).find("unknown command 'jump\\x00ed\\x1b[2J'"), std::string::npos) << e.what();
  }
  const std::string huge(10 * 1024 * 1024, 'z');
  try {
    ScriptRunner::Parse("release " + huge + "\n", "t");
    ADD_FAILURE() << "accepted a huge token";
  } catch (const ScriptError& e) {
    const std::string message = e.what();
    // The token is 10 * 1024 * 1024 = 10485760 bytes long; the message must state that size while
    // staying short itself.
    EXPECT_LT(message.size(), 200u);
    EXPECT_NE(message.find("... (10485760 bytes)"), std::string::npos) << message.substr(0, 200);
  }
}

TEST(ScriptRunnerTest, AFailedScreenshotFailsTheRunButTheScriptGoesOn) {
  RecordingTarget target;
  EXPECT_FALSE(ScriptRunner::Run(ScriptRunner::Parse("screenshot fail.png\nframes 2\n", "t"), target));
  // The two frames after the failed screenshot are still played, although Run reports false.
  EXPECT_EQ(target.frames, 2);
}

}  // namespace

TEST(ScriptRunnerTest, TapsAndStateRunInOrderAndAMissingElementStopsTheScript) {
  RecordingTarget target;
  EXPECT_TRUE(ScriptRunner::Run(ScriptRunner::Parse("wait 0.1\ntap ReplayButton\nstate s.json\n", "t"), target));
  // 0.1 seconds are 6 frames, so the tap is stamped @6.
  EXPECT_EQ(target.log, (std::vector<std::string>{"tap ReplayButton @6", "state s.json"}));

  RecordingTarget stopped;
  EXPECT_FALSE(ScriptRunner::Run(ScriptRunner::Parse("tap Missing\nstate s.json\n", "t"), stopped));
  // Unlike a failed screenshot, a failed tap ends the script: the tap is logged, the state command
  // after it is not.
  EXPECT_EQ(stopped.log, (std::vector<std::string>{"tap Missing @0"}));
}
