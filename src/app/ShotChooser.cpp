#include "app/ShotChooser.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ShotValuer.h"

namespace KorrinMirthbay {

ShotChooser::ShotChooser(std::uint64_t seed, double n, bool s) : rng(seed), noise(n), swaps(s) {}

void ShotChooser::AddOptions(const BotBoard& board, std::int32_t code, bool energy, bool swap,
                             std::vector<Option>& options) {
  // Runs of neighbouring angles that land in the same slot.
  struct Span {
    BotLanding Landing;
    float From = 0.0f;
    float To = 0.0f;
  };
  std::vector<Span> spans;
  const SlotGrid grid(board);
  const int count = static_cast<int>(std::lround((MaxDegrees - MinDegrees) / StepDegrees)) + 1;
  for (int i = 0; i < count; ++i) {
    const float degrees = MinDegrees + StepDegrees * static_cast<float>(i);
    std::optional<BotLanding> landing = ShotPredictor::Predict(board, grid, degrees);
    if (!landing) continue;
    if (!spans.empty() && spans.back().Landing.SameSlot(*landing) && spans.back().To + StepDegrees * 1.5f > degrees) {
      spans.back().To = degrees;
    } else {
      spans.push_back({*landing, degrees, degrees});
    }
  }
  for (const Span& span : spans) {
    BotOutcome outcome = ShotValuer::Simulate(board, span.Landing, code, energy);
    Option option;
    option.Choice.Swap = swap;
    option.Choice.Degrees = (span.From + span.To) * 0.5f;
    option.Choice.Predicted = span.Landing;
    option.Choice.Value = ShotValuer::Value(outcome);
    // A narrow span is easy to miss: a single angle is worth a little less than a wide one.
    const double width = std::min(1.0, (span.To - span.From) / 3.0);
    option.Score = option.Choice.Value - 0.5 * (1.0 - width);
    options.push_back(option);
  }
}

BotChoice ShotChooser::Choose(const BotBoard& board) {
  std::vector<Option> options;
  AddOptions(board, board.HeldCode, board.HeldIsEnergy, false, options);
  if (swaps && board.CanSwap && board.NextCode != board.HeldCode)
    AddOptions(board, board.NextCode, false, true, options);
  std::uniform_real_distribution<double> jitter(0.0, 1.0);
  Option* best = nullptr;
  for (Option& option : options) {
    // A swap costs a moment and gives the next bubble away: only worth it for a clear gain.
    option.Score += jitter(rng) * noise - (option.Choice.Swap ? 0.5 : 0.0);
    if (!best || option.Score > best->Score) best = &option;
  }
  if (!best) return BotChoice{};
  return best->Choice;
}

}  // namespace KorrinMirthbay
