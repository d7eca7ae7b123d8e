#pragma once

// One person at one real window: the game started under its own X server, driven with the
// mouse, watched through screenshots. Each screen the walk expects is recognised by colour
// families in regions given in that screen's own units, mapped to the window the way the game
// maps them (scaled to fill, letterboxed).

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/picture.hpp"
#include "window/process.hpp"
#include "window/x_display.hpp"

namespace aircup::xtest {

struct Units {
    double left = 0, top = 0, right = 0, bottom = 0;
    static Units around(double x, double y, double half) {
        return {x - half, y - half, x + half, y + half};
    }
};

// A region that must hold at least `atLeast` and at most `atMost` of a colour family.
struct Expect {
    std::string what;
    Units where;
    shots::Family family;
    double atLeast = 0;
    double atMost = 1;
};

// Where a screen of `screen` units lands on a display of `display` pixels.
struct View {
    double scale = 1, ox = 0, oy = 0;
    static View fit(double screenW, double screenH, double displayW, double displayH);
    shots::Box box(const Units& u) const;
    int px(double x) const;
    int py(double y) const;
};

// One step of a mouse gesture, in a screen's units; pauses in seconds.
struct Stroke {
    enum class Kind { Press, Move, Release, Pause };
    Kind kind;
    double x = 0, y = 0;
    static Stroke press(double x, double y) { return {Kind::Press, x, y}; }
    static Stroke move(double x, double y) { return {Kind::Move, x, y}; }
    static Stroke release() { return {Kind::Release}; }
    static Stroke pause(double seconds) { return {Kind::Pause, seconds}; }
};

// The screens' sizes in units on a display of that size, by the game's layout rules with the
// resolution setting on automatic.
View screenView(const std::string& screen, int displayW, int displayH);

// How the walk starts the game: in a window of the X screen's size (`--window`), or without a
// size, so that it opens full screen as a first start does or as the last run left it; with
// these arguments more; in a data folder of its own, or in `dataDir`, which it leaves in place.
struct WalkStart {
    bool gameChoosesSize = false;
    std::vector<std::string> args;
    std::filesystem::path dataDir;
};

class Walk {
  public:
    // `artefacts` keeps every screenshot (as PNG at the end), the game's output and the X log.
    Walk(const std::filesystem::path& game, int width, int height,
         const std::filesystem::path& artefacts, const WalkStart& start = {});
    ~Walk();

    const std::filesystem::path& dataDir() const { return data_; }
    proc::Child& game() { return *game_; }
    const XDisplay& display() const { return *x_; }
    // The game's window as last found; relocate() finds it again after it changed.
    const WindowPlace& window() const { return window_; }
    bool relocate();
    // Finds it again once its place or size is no longer the one last found: a change asked of
    // the game (a key) is made when the game comes to it. False when it stays so for `timeout`.
    bool relocateOnceChanged(std::chrono::milliseconds timeout);
    // Gives the keyboard's focus to the X screen itself, away from the game.
    void takeFocusAway();
    void focusGame();

    // Polls screenshots until one meets every expectation, keeps it as the artefact `name`
    // and returns it; after `timeout` fails the test with the shares last measured.
    std::optional<shots::Picture> expect(const std::string& name, const std::string& screen,
                                         const std::vector<Expect>& checks,
                                         std::chrono::milliseconds timeout);
    // The same without failing: whether such a screenshot came within `timeout`. It is kept,
    // and so is the last one looked at when none came, unless `timeout` is zero (a glance).
    bool await(const std::string& name, const std::string& screen,
               const std::vector<Expect>& checks, std::chrono::milliseconds timeout,
               std::string* report = nullptr);
    // The same for a screen told by more than the colours of its regions: `seen` judges each
    // screenshot and says why not in `why`.
    using Judge = std::function<bool(const shots::Picture&, std::string* why)>;
    bool await(const std::string& name, const Judge& seen, std::chrono::milliseconds timeout,
               std::string* report = nullptr);
    std::optional<shots::Picture> expect(const std::string& name, const Judge& seen,
                                         std::chrono::milliseconds timeout);
    // Whether a screenshot of `screen` meets every expectation; what it measured goes to `why`.
    bool meets(const shots::Picture& p, const std::string& screen,
               const std::vector<Expect>& checks, std::string* why = nullptr) const;
    // A screenshot kept as the artefact `name`.
    std::optional<shots::Picture> keep(const std::string& name);
    std::optional<shots::Picture> look();

    // Mouse actions at a point of `screen` in its units.
    void click(const std::string& screen, double x, double y);
    void press(const std::string& screen, double x, double y);
    void moveTo(const std::string& screen, double x, double y);
    void release();
    void key(const std::string& name);
    // Holds keys down together for `seconds`, then lets them go.
    void holdKeys(const std::vector<std::string>& names, double seconds);
    // A whole gesture in one go, so its timing does not wait on starting a program per step.
    void gesture(const std::string& screen, const std::vector<Stroke>& strokes);

  private:
    Judge judgeBy(const std::string& screen, const std::vector<Expect>& checks) const;
    std::string measure(const shots::Picture& p, const View& v, const std::vector<Expect>& checks,
                        bool* ok) const;
    std::filesystem::path artefact(const std::string& name, const char* ext) const;

    std::filesystem::path artefacts_, data_, scratch_;
    bool ownData_ = true;
    int width_, height_;
    int shots_ = 0;
    std::unique_ptr<XDisplay> x_;
    std::unique_ptr<proc::Child> game_;
    WindowPlace window_;
};

}  // namespace aircup::xtest
