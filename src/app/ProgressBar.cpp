/*
 * Draws progress by going back to the start of the stderr line and writing over it, and wipes that
 * line on destruction. Whether stderr is a terminal is decided once, at construction.
 */
#include "app/ProgressBar.h"

#include <unistd.h>

#include <cstdio>

namespace KorrinMirthbay {

ProgressBar::ProgressBar(std::string l, std::size_t t)
    : label(std::move(l)),
      total(t),
      enabled(isatty(STDERR_FILENO) != 0),
      start(std::chrono::steady_clock::now()),
      lastDrawn(start) {}

ProgressBar::~ProgressBar() {
  if (enabled) std::fputs("\r\033[K", stderr);
}

std::string ProgressBar::Line(std::size_t done, double seconds) const {
  constexpr std::size_t width = 30;
  // 12 of 40 gives 12 * 30 / 40 = 9 marks and 21 dots. A total of 0 shows a full bar instead of
  // dividing by zero. done must not exceed total, as the subtraction below is unsigned.
  const std::size_t filled = total > 0 ? done * width / total : width;
  std::string bar(filled, '#');
  bar.append(width - filled, '.');
  return label + " [" + bar + "] " + std::to_string(done) + "/" + std::to_string(total) + "  " +
         std::to_string(static_cast<long>(seconds)) + " s";
}

void ProgressBar::Advance(std::size_t done) {
  if (!enabled) return;
  auto now = std::chrono::steady_clock::now();
  // A few redraws a second are enough for the eye and cost nothing.
  if (done < total && now - lastDrawn < std::chrono::milliseconds(100)) return;
  lastDrawn = now;
  std::fprintf(stderr, "\r%s\033[K", Line(done, std::chrono::duration<double>(now - start).count()).c_str());
  std::fflush(stderr);
}

}  // namespace KorrinMirthbay
