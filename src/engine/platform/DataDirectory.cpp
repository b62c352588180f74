#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"

#ifdef __ANDROID__
#include <SDL.h>
#endif

namespace engine {

namespace {

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

}  // namespace

std::string DefaultDataDirectory() {
  namespace fs = std::filesystem;
  // In a browser the save lives in the page's storage, mounted before the game starts.
  if (Browser::InBrowser()) return Browser::SaveFolder();
#ifdef __ANDROID__
  // On a phone the app's private storage is the only right place; SDL knows where it is.
  if (char* pref = SDL_GetPrefPath("KorrinMirthbay", "mirthbay")) {
    std::string directory = pref;
    SDL_free(pref);
    return directory;
  }
#endif
  fs::path base;
  // XDG says a relative value is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    base = fs::path(HomeDirectory()) / ".local" / "share";
  }
  fs::path directory = base / "mirthbay";
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) Log::Error("The data folder " + directory.string() + " could not be created: " + ec.message());
  return directory.string();
}

}  // namespace engine
