#include "app/LevelBalancer.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "engine/BoundedFile.h"
#include "level/FileUtils.h"
#include "level/LevelSourceMap.h"

namespace KorrinMirthbay {

namespace {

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

bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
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

}  // namespace

std::vector<std::string> LevelBalancer::CheckWarnings(const std::filesystem::path& file, const BalanceFile& balance) {
  std::vector<std::string> lines;
  std::optional<int> number = NumberOf(file);
  if (!number) return lines;
  auto record = balance.Levels.find(*number);
  std::optional<std::string> text = ReadText(file);
  if (!text) return lines;
  LevelSourceMap map;
  LevelInfo info;
  try {
    info = FileUtils::ProcessSrcDataFromString(*text, file.string(), map);
  } catch (const std::exception&) {
    return lines;
  }
  const std::string at = file.string() + ":" + std::to_string(std::max(map.Stars[0].Line, 1)) + ":" +
                         std::to_string(std::max(map.Stars[0].Column, 1)) + ": warning: ";
  if (record == balance.Levels.end()) {
    lines.push_back(at + "no recorded bot results for level " + std::to_string(*number));
    return lines;
  }
  const StarThresholds current{info.Star1Score, info.Star2Score, info.Star3Score};
  for (const std::string& warning : BalanceRule::Warnings(record->second, current, BalanceRule::HashText(*text))) {
    lines.push_back(at + warning);
  }
  return lines;
}

std::string LevelBalancer::WithStars(const std::string& text, const StarThresholds& thresholds) {
  const std::string line = "STARS " + thresholds.ToString();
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
    if (!replaced && current.rfind("STARS ", 0) == 0) {
      current = line + (crlf ? "\r" : "");
      replaced = true;
    }
    out += current;
    if (!last) out += '\n';
    if (text.compare(start, 5, "SIZE ") == 0) sizeLineEnd = out.size();
    start = end + 1;
  }
  if (!replaced) {
    const std::size_t at = sizeLineEnd != std::string::npos ? sizeLineEnd : 0;
    out.insert(at, line + "\n");
  }
  return out;
}

int LevelBalancer::Balance(const std::vector<std::filesystem::path>& files, const BalanceFile& balance, bool write) {
  int code = 0;
  int changed = 0;
  for (const auto& file : files) {
    std::optional<int> number = NumberOf(file);
    std::optional<std::string> text = ReadText(file);
    if (!number || !text) {
      std::cerr << file.string() << ": cannot be read as a numbered level\n";
      code = 1;
      continue;
    }
    LevelInfo info;
    try {
      info = FileUtils::ProcessSrcDataFromString(*text, file.string());
    } catch (const std::exception& error) {
      std::cerr << error.what() << "\n";
      code = 1;
      continue;
    }
    auto record = balance.Levels.find(*number);
    if (record == balance.Levels.end()) {
      std::printf("%3d  no recorded bot results; left as it is\n", *number);
      continue;
    }
    if (!record->second.TextHash.empty() && record->second.TextHash != BalanceRule::HashText(*text)) {
      std::printf("%3d  changed since the bot's results; run the bot on it again (left as it is)\n", *number);
      continue;
    }
    std::optional<StarThresholds> wanted = BalanceRule::FromRecord(record->second);
    if (!wanted) {
      std::printf("%3d  the bot never won it; left as it is\n", *number);
      continue;
    }
    const StarThresholds current{info.Star1Score, info.Star2Score, info.Star3Score};
    // Thresholds already in line stay as they are, so a fresh bot run does not churn every
    // level by a few points.
    const bool inLine = BalanceRule::InLine(current, *wanted);
    std::printf("%3d  STARS %s%s\n", *number, wanted->ToString().c_str(),
                inLine ? (current == *wanted ? "" : ("   (in line: " + current.ToString() + ")").c_str())
                       : ("   (now " + current.ToString() + ")").c_str());
    if (!write || inLine) continue;
    if (!WriteText(file, WithStars(*text, *wanted))) {
      std::cerr << file.string() << ": cannot be written\n";
      code = 1;
      continue;
    }
    ++changed;
  }
  if (write) std::cerr << changed << " level file(s) rewritten\n";
  return code;
}

}  // namespace KorrinMirthbay
