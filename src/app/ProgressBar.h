#pragma once
// A one-line progress bar on stderr, redrawn in place; silent when stderr is not a terminal,
// so logs and pipes stay clean.
#include <chrono>
#include <cstddef>
#include <string>

namespace KorrinMirthbay {

class ProgressBar {
public:
  ProgressBar(std::string label, std::size_t total);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Advance(std::size_t done);
  // The line as drawn, for a given count: "label [#####.....] 12/40  3 s".
  std::string Line(std::size_t done, double seconds) const;

private:
  std::string label;
  std::size_t total;
  bool enabled;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point lastDrawn;
};

}  // namespace KorrinMirthbay
