#pragma once
// A chart of the bot's figures per level for a designer: each player model's win rate as a
// line with its 95 % interval as whiskers, its stars per win as a thin line on the right-hand
// scale, the floors the casual model must keep, breathers marked, and the settings in the
// title; drawn by the game's own renderer offscreen and saved as PNG.
#include <set>
#include <string>
#include <vector>

namespace KorrinMirthbay {

struct PlotPoint {
  int Level = 0;
  int Runs = 0;
  double WinRate = 0.0;
  double StarsPerWin = 0.0;
};

struct PlotSeries {
  // "casual (aim 2 deg, ...), 200 runs, seed 7".
  std::string Label;
  std::vector<PlotPoint> Points;
};

class CurvePlot {
public:
  CurvePlot() = delete;

  static constexpr int Width = 1600;
  static constexpr int Height = 900;

  // The 95 % interval of a win rate measured over runs attempts (Wilson's score interval).
  static std::pair<double, double> Interval(double rate, int runs);

  // Up to two series, the first drawn on top. False, with the reason in problem, when the
  // picture cannot be drawn or written.
  static bool Write(const std::vector<PlotSeries>& series, const std::set<int>& breathers, const std::string& path,
                    std::string* problem);
};

}  // namespace KorrinMirthbay
