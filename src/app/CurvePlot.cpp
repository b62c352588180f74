#include "app/CurvePlot.h"

#include "app/BotStatistics.h"

namespace KorrinMirthbay {

bool CurvePlot::Write(const std::vector<BotStatistics>&, const std::set<int>&, const std::string&, std::string* problem) {
  if (problem) *problem = "not drawn yet";
  return false;
}

}  // namespace KorrinMirthbay
