#pragma once

namespace aircup {

class Game;
class SdlPlatform;

namespace web {

// Hands the frame loop to the browser, which calls one step per animation frame; the step runs
// the game frames that real time owes at 50 a second, shows the picture, and tells the page
// about the first frame, prompts and the end. The store is synced to IndexedDB after every
// write. Does not return: the page keeps running the game after main() has gone.
[[noreturn]] void runInBrowser(SdlPlatform& platform, Game& game);

}  // namespace web
}  // namespace aircup
