#pragma once
// What changes when the game runs in a web browser (the WebAssembly build): the page owns the
// frame loop, there may be no threads, the save folder lives in the browser's own storage and
// is written back to it after every change, and a page cannot quit. On the desktop each call
// keeps the desktop's ordinary behaviour, so callers need no build switches of their own.
#include <functional>
#include <string>

namespace engine::Browser {

// True in the browser build.
bool InBrowser();
// Whether std::thread and std::async can start threads (a browser build without them cannot).
bool ThreadsAvailable();
// Whether the program may end itself: a page is closed by its player, never by the game.
bool CanQuit();
// Where the browser's storage is mounted and restored before the game starts ("" elsewhere).
std::string SaveFolder();
// Whether every file of the save folder is back from the browser's storage: the page brings
// the caches the first frame does not need (the music's) once that frame is on screen. Always
// true on the desktop.
bool SaveFolderRestored();
// Writes the save folder back to the browser's storage now (nothing on the desktop). Calls
// during a write are gathered into one more write once it ends, so none is lost.
void PersistSaveFolder();
// Calls frame() once per display refresh until it returns false. On the desktop it returns
// then; in a browser the page drives the frames and this never returns, and the caller's stack
// is dropped without its destructors: whatever frame() uses must live on the heap.
void RunFrames(std::function<bool()> frame);
// The screen's dots per inch as a phone counts them, 160 to each CSS pixel (0 outside a
// browser, where the caller keeps its own figure): a page's pixels are no display's own.
float DotsPerInch();
// Tells the page that the first frame is on screen (it hides its loading text and times the start).
void FirstFrameShown();

}  // namespace engine::Browser
