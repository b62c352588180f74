/*
 * Compares level texts with the bot's recorded results, and turns those results into new LIMIT and
 * STARS lines. Balance gathers the usable levels, picks a supply for each, derives star thresholds
 * at that supply, and only then prints or writes. A record counts as current only while its hash
 * matches the level's text, so a rewritten level gets its records updated in the same pass.
 * CheckWarnings only reads and reports.
 */
#include "app/LevelBalancer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/BoundedFile.h"
#include "level/FileUtils.h"
#include "level/LevelSourceMap.h"

namespace KorrinMirthbay {

namespace {

// The whole stem has to be a number: "12.txt" gives 12, while "12a.txt" stops at the "a" and gives
// nothing. A number too large for int is refused as well.
std::optional<int> NumberOf(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  int number = 0;
  auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
  if (stem.empty() || error != std::errc() || end != stem.data() + stem.size()) return std::nullopt;
  return number;
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::string problem;
  return engine::BoundedFile::Read(file, problem);
}

// The text goes to a sibling file first and is then renamed over the level, so a write that breaks
// off halfway leaves the old level intact. The inner block closes the stream before the rename.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // Binary mode keeps line ends as they are, including the CR that WithLine preserves.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

// The text with the first line starting with keyword replaced by line (keeping a CR line end),
// or line added after the SIZE line.
std::string WithLine(const std::string& text, const std::string& keyword, const std::string& line) {
  // With limit 25, "SIZE 9\nLIMIT 0/30\n" becomes "SIZE 9\nLIMIT 0/25\n". If the LIMIT line is
  // missing, "SIZE 9\n" becomes "SIZE 9\nLIMIT 0/25\n". Other lines are copied unchanged, and a
  // last line without a newline does not gain one.
  std::string out;
  bool replaced = false;
  std::size_t start = 0;
  std::size_t sizeLineEnd = std::string::npos;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string current = text.substr(start, end - start);
    const bool crlf = !current.empty() && current.back() == '\r';
    // Only a match at the very start of the line counts, and only the first one; later lines with
    // the same keyword stay.
    if (!replaced && current.rfind(keyword, 0) == 0) {
      current = line + (crlf ? "\r" : "");
      replaced = true;
    }
    out += current;
    if (!last) out += '\n';
    if (text.compare(start, 5, "SIZE ") == 0) sizeLineEnd = out.size();
    start = end + 1;
  }
  if (!replaced) {
    // Without a SIZE line the new line goes to the top of the text.
    const std::size_t at = sizeLineEnd != std::string::npos ? sizeLineEnd : 0;
    out.insert(at, line + "\n");
  }
  return out;
}

// The number is padded to three places so columns line up: 0.456 gives " 46%" and 1.0 gives
// "100%".
std::string Percent(double rate) {
  char text[16];
  std::snprintf(text, sizeof text, "%3.0f%%", rate * 100.0);
  return text;
}

// A level's file, text and records, gathered before any supply is chosen.
struct Entry {
  std::filesystem::path File;
  std::string Text;
  LevelInfo Info;
  const BalanceRecord* Casual = nullptr;
  const BalanceRecord* Expert = nullptr;
  // Stays empty until ChooseLimit finds a supply; rateOf in Balance then falls back to the
  // recorded win rate.
  std::optional<int> Limit;
};

}  // namespace

std::vector<std::string> LevelBalancer::CheckWarnings(const std::filesystem::path& file, const BalanceFile& balance) {
  std::vector<std::string> lines;
  std::optional<int> number = NumberOf(file);
  if (!number) return lines;
  std::optional<std::string> text = ReadText(file);
  if (!text) return lines;
  LevelSourceMap map;
  LevelInfo info;
  try {
    info = FileUtils::ProcessSrcDataFromString(*text, file.string(), map);
  } catch (const std::exception&) {
    return lines;
  }
  // Warnings point at the STARS position the parser noted; a line or column below 1 is raised to 1
  // so the prefix stays a valid position.
  const std::string at = file.string() + ":" + std::to_string(std::max(map.Stars[0].Line, 1)) + ":" +
                         std::to_string(std::max(map.Stars[0].Column, 1)) + ": warning: ";
  const BalanceRecord* casual = balance.Find("casual", *number);
  const BalanceRecord* expert = balance.Find("expert", *number);
  const StarThresholds current{info.Star1Score, info.Star2Score, info.Star3Score};
  std::vector<std::string> warnings =
      BalanceRule::Warnings(*number, casual, expert, current, BalanceRule::HashText(*text));
  if (casual && balance.Breathers.count(*number)) {
    // Each neighbour is judged on its own, so a breather can draw two warnings here. A neighbour
    // without a casual record is passed over, and the tiny tolerance keeps rounding from turning
    // an exact match into a warning.
    for (int neighbour : {*number - 1, *number + 1}) {
      const BalanceRecord* other = balance.Find("casual", neighbour);
      if (other && casual->WinRate < BalanceRule::BreatherRate(other->WinRate) - 1e-9) {
        warnings.push_back("a breather, yet the casual model wins it " + Percent(casual->WinRate) + " against " +
                           Percent(other->WinRate) + " at level " + std::to_string(neighbour) + " (" +
                           Percent(BalanceRule::BreatherRate(other->WinRate)) + " wanted)");
      }
    }
  }
  for (const std::string& warning : warnings) lines.push_back(at + warning);
  return lines;
}

std::string LevelBalancer::WithStars(const std::string& text, const StarThresholds& thresholds) {
  return WithLine(text, "STARS ", "STARS " + thresholds.ToString());
}

std::string LevelBalancer::WithLimit(const std::string& text, int limit) {
  return WithLine(text, "LIMIT ", "LIMIT 0/" + std::to_string(limit));
}

// Returns the smallest supply at which both models reach their target rates, trying 1 upwards. If
// the rates first suffice at 18 and both records measured 40, the answer is 18. A negative
// neighbourRate means there is no neighbour to compare with.
std::optional<int> LevelBalancer::ChooseLimit(int level, const BalanceRecord& casual, const BalanceRecord& expert,
                                              double neighbourRate) {
  double aim = std::max(BalanceRule::CasualAim(level), BalanceRule::MinCasualRate(level) + BalanceRule::Margin);
  if (neighbourRate >= 0.0) aim = std::max(aim, BalanceRule::BreatherRate(neighbourRate + BalanceRule::Margin));
  // Margins can push the aim past a certain win, which no supply could meet, so it is capped at 1.
  aim = std::min(aim, 1.0);
  // A supply beyond what either model was measured with has no results behind it, so the smaller
  // measurement ends the search.
  const int most = std::min(casual.MeasuredSupply, expert.MeasuredSupply);
  for (int limit = 1; limit <= most; ++limit) {
    if (BalanceRule::WinRateAt(casual, limit) >= aim - 1e-9 &&
        BalanceRule::WinRateAt(expert, limit) >= BalanceRule::MinExpertRate + BalanceRule::Margin - 1e-9) {
      return limit;
    }
  }
  return std::nullopt;
}

// Unreadable or unparsable files set the exit code to 1 but do not stop the others. Levels with
// missing or outdated records are reported and left alone without affecting the code.
int LevelBalancer::Balance(const std::vector<std::filesystem::path>& files, BalanceFile& balance,
                           const std::filesystem::path& balancePath, bool write, std::int32_t pointsPerBubble) {
  int code = 0;
  std::map<int, Entry> entries;
  for (const auto& file : files) {
    std::optional<int> number = NumberOf(file);
    std::optional<std::string> text = ReadText(file);
    if (!number || !text) {
      std::cerr << file.string() << ": cannot be read as a numbered level\n";
      code = 1;
      continue;
    }
    Entry entry{file, *text, {}, balance.Find("casual", *number), balance.Find("expert", *number), std::nullopt};
    try {
      entry.Info = FileUtils::ProcessSrcDataFromString(*text, file.string());
    } catch (const std::exception& error) {
      std::cerr << error.what() << "\n";
      code = 1;
      continue;
    }
    const std::string hash = BalanceRule::HashText(*text);
    if (!entry.Casual || !entry.Expert) {
      std::printf("%3d  no recorded results of both player models; left as it is\n", *number);
      continue;
    }
    if (entry.Casual->TextHash != hash || entry.Expert->TextHash != hash) {
      std::printf("%3d  changed since the bot's results; run the bot on it again (left as it is)\n", *number);
      continue;
    }
    // The map orders the levels by number and keeps the first file if two names give the same
    // number, such as "7.txt" and "07.txt".
    entries.emplace(*number, std::move(entry));
  }
  // Ordinary levels first; a breather's aim depends on the rates its neighbours end up with.
  auto rateOf = [&](int level) {
    auto entry = entries.find(level);
    if (entry != entries.end() && entry->second.Limit)
      return BalanceRule::WinRateAt(*entry->second.Casual, *entry->second.Limit);
    const BalanceRecord* record = balance.Find("casual", level);
    return record ? record->WinRate : -1.0;
  };
  // The first pass fills in the limits of ordinary levels, which rateOf then uses in the second.
  // For a breather at 10, the aim follows the higher of the rates at 9 and 11; a level with no
  // record counts as -1.
  for (bool breathers : {false, true}) {
    for (auto& [number, entry] : entries) {
      if ((balance.Breathers.count(number) != 0) != breathers) continue;
      const double neighbours = breathers ? std::max(rateOf(number - 1), rateOf(number + 1)) : -1.0;
      entry.Limit = ChooseLimit(number, *entry.Casual, *entry.Expert, neighbours);
    }
  }
  int changed = 0;
  for (auto& [number, entry] : entries) {
    // When no supply meets the aims, the largest one measured for both models is used, and the
    // printed row is marked "short".
    const int limit = entry.Limit.value_or(std::min(entry.Casual->MeasuredSupply, entry.Expert->MeasuredSupply));
    const StarThresholds current{entry.Info.Star1Score, entry.Info.Star2Score, entry.Info.Star3Score};
    // Both records are restated at the chosen supply before thresholds are derived, because scores
    // and win rates depend on how many bubbles the player gets.
    const BalanceRecord casualAt = BalanceRule::AtLimit(*entry.Casual, limit, current, pointsPerBubble);
    const BalanceRecord expertAt = BalanceRule::AtLimit(*entry.Expert, limit, current, pointsPerBubble);
    const std::optional<StarThresholds> wanted = BalanceRule::FromRecords(casualAt, expertAt);
    // Thresholds already in line stay, so a fresh run does not churn every level by a few points.
    const StarThresholds stars = !wanted || BalanceRule::InLine(current, *wanted) ? current : *wanted;
    std::printf("%3d  LIMIT %2d%s  STARS %s%s  casual %s  expert %s%s\n", number, limit,
                limit == entry.Info.NumBubbles ? "     " : ("<-" + std::to_string(entry.Info.NumBubbles)).c_str(),
                stars.ToString().c_str(), stars == current ? "" : ("  (now " + current.ToString() + ")").c_str(),
                Percent(casualAt.WinRate).c_str(), Percent(expertAt.WinRate).c_str(),
                entry.Limit ? "" : "  short: measure with more bubbles to spare");
    // A level whose limit and stars both stay the same is not rewritten, so its file and records
    // remain untouched.
    if (!write || (limit == entry.Info.NumBubbles && stars == current)) continue;
    const std::string text = WithStars(WithLimit(entry.Text, limit), stars);
    if (!WriteText(entry.File, text)) {
      std::cerr << entry.File.string() << ": cannot be written\n";
      code = 1;
      continue;
    }
    ++changed;
    const std::string hash = BalanceRule::HashText(text);
    // The records are recomputed with the stars actually written, and take the new text's hash;
    // otherwise the next run would call these levels changed since the bot played them.
    for (const char* model : {"casual", "expert"}) {
      ModelResults& results = balance.Models[model];
      BalanceRecord record = BalanceRule::AtLimit(results.Levels[number], limit, stars, pointsPerBubble);
      record.TextHash = hash;
      results.Levels[number] = record;
    }
  }
  if (write) {
    try {
      // The records are saved once, after the loop, and only if a level was rewritten.
      if (changed > 0) balance.Save(balancePath);
    } catch (const std::exception& error) {
      std::cerr << error.what() << "\n";
      code = 1;
    }
    std::cerr << changed << " level file(s) rewritten\n";
  }
  return code;
}

}  // namespace KorrinMirthbay
