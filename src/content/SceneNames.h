#pragma once
// The names the scenes are registered and loaded under.
namespace KorrinMirthbay::content {

inline constexpr const char* kHomeSceneName = "Home";
inline constexpr const char* kLevelMapSceneName = "Levels";

}  // namespace KorrinMirthbay::content
