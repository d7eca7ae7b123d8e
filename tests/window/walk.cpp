/*
 * Runs the game on an X display of its own, sends it mouse and keyboard input through xdotool and
 * judges screenshots by their colour shares. Input and checks both turn a screen's units into
 * window pixels with screenView(), from width_ and height_; mouse actions then add the corner held
 * in window_. The constructor and relocate() set these fields, so after the window changes one of
 * the relocate calls must come before the next click or check. await() does the polling and files
 * the picture, and expect() turns a miss into a test failure.
 */
#include "window/walk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace aircup::xtest {

namespace {

// The game's layout rules (shell/layout.cpp) with the resolution setting on automatic.
constexpr double kDesignW = 1920, kDesignH = 1080;
constexpr double kLowWidth = 1280, kHighWidth = 1920;
constexpr double kPickerMinH = 1060, kTournamentMinH = 1000, kMaxH = 1400;

constexpr auto kWindowTimeout = std::chrono::seconds(30);
constexpr auto kPollGap = std::chrono::milliseconds(60);

std::filesystem::path makeTemp(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / stem).string() + "_XXXXXX";
    // mkdtemp writes the chosen name over the six X's in place, so pattern afterwards holds the
    // folder's real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

}  // namespace

// The smaller ratio makes the whole screen fit, and the rest is split into two equal bars. A
// 1920x1080 screen on a 1024x768 display gets scale 0.533 and is 576 pixels high, so oy is 96 and
// ox is 0.
View View::fit(double screenW, double screenH, double displayW, double displayH) {
    View v;
    v.scale = std::min(displayW / screenW, displayH / screenH);
    v.ox = (displayW - screenW * v.scale) / 2;
    v.oy = (displayH - screenH * v.scale) / 2;
    return v;
}

int View::px(double x) const {
    return int(std::lround(ox + x * scale));
}
int View::py(double y) const {
    return int(std::lround(oy + y * scale));
}

// Each edge is rounded on its own, so regions that share an edge in units share it in pixels too,
// without gap or overlap.
shots::Box View::box(const Units& u) const {
    return {px(u.left), py(u.top), px(u.right), py(u.bottom)};
}

View screenView(const std::string& screen, int displayW, int displayH) {
    const double a = double(displayH) / displayW;
    // A screen not named below keeps 1920x1080 units on any display.
    double w = kDesignW, h = kDesignH;
    if (screen == "wcpick") {
        // The height follows the display's shape within limits. On 1024x768 it would be 1440 and
        // is cut to 1400, so the width decides the scale and narrow bars remain above and below.
        h = std::round(std::clamp(a * kHighWidth, kPickerMinH, kMaxH));
    } else if (screen == "wcmain") {
        // The lower limit differs from the picker's: on 1920x1020 this screen is 1020 units high,
        // the picker 1060.
        h = std::round(std::clamp(a * kHighWidth, kTournamentMinH, kMaxH));
    } else if (screen == "wmplayground") {
        // Two widths only, and no limit on the height: 1280x720 gets 1280x720 units at scale 1,
        // while 1600x900 gets 1920x1080 units at scale 0.833.
        w = displayW <= kLowWidth ? kLowWidth : kHighWidth;
        h = std::round(a * w);
    }
    return View::fit(w, h, displayW, displayH);
}

Walk::Walk(const std::filesystem::path& game, int width, int height,
           const std::filesystem::path& artefacts, const WalkStart& start)
    : artefacts_(artefacts), width_(width), height_(height) {
    std::error_code ec;
    // Whatever the folder held is deleted, so walks must not share an artefact folder.
    std::filesystem::remove_all(artefacts_, ec);
    std::filesystem::create_directories(artefacts_);
    ownData_ = start.dataDir.empty();
    data_ = ownData_ ? makeTemp("aircup_window_data") : start.dataDir;
    scratch_ = makeTemp("aircup_window_shots");
    x_ = std::make_unique<XDisplay>(width, height, artefacts_ / "xvfb.log");

    proc::Spec spec;
    spec.argv = {game.string(), "--data-dir", data_.string(), "--verbose"};
    if (!start.gameChoosesSize)
        spec.argv.insert(spec.argv.end(),
                         {"--window", std::to_string(width) + "x" + std::to_string(height)});
    spec.argv.insert(spec.argv.end(), start.args.begin(), start.args.end());
    // In a sanitizer build, leaks stay unchecked here: the X and OpenGL driver libraries leak at
    // exit and are unloaded before the report, so they cannot be told apart from ours (the
    // headless tests check the game's own). Memory errors still end the game with a report.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // detect_leaks=0 goes after the caller's own options, because the later of two settings of one
    // flag counts.
    spec.env = {x_->env(),
                {"SDL_AUDIODRIVER", "dummy"},
                {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
    spec.out = artefacts_ / "game.out";
    spec.err = artefacts_ / "game.err";
    game_ = std::make_unique<proc::Child>(spec);
    const auto place = x_->waitForWindow("aircup", kWindowTimeout);
    // A throw from here on does not run ~Walk(), but the members are still destroyed. game_ is
    // declared after x_, so the game is ended before its display.
    if (!place) throw std::runtime_error("the game's window did not appear");
    window_ = *place;
    // The size found replaces the size asked for: a game that chooses its own size need not match
    // it, and every conversion of units depends on these two.
    width_ = window_.width;
    height_ = window_.height;
    if (!start.gameChoosesSize && (window_.width != width || window_.height != height))
        throw std::runtime_error("the window is " + std::to_string(window_.width) + "x" +
                                 std::to_string(window_.height));
    focusGame();
}

bool Walk::relocate() {
    const auto place = x_->waitForWindow("aircup", kWindowTimeout);
    if (!place) return false;
    window_ = *place;
    width_ = window_.width;
    height_ = window_.height;
    return true;
}

bool Walk::relocateOnceChanged(std::chrono::milliseconds timeout) {
    const auto same = [](const WindowPlace& a, const WindowPlace& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    const WindowPlace was = window_;
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The game may make its change in steps (full screen off, the size, the place): the place
    // it ends in is the one found twice running.
    std::optional<WindowPlace> last;
    while (relocate()) {
        // Comparing with `was` keeps two equal looks before the change from counting. If the
        // window goes from 1920x1080 to 1280x1080 and then 1280x720, only the second look at
        // 1280x720 returns true.
        if (!same(window_, was) && last && same(window_, *last)) return true;
        last = window_;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(kPollGap);
    }
    return false;
}

// key() and holdKeys() name no window, so their keys go to whichever holds the focus. Call this
// after takeFocusAway() before typing to the game again.
void Walk::focusGame() {
    x_->xdotool({"windowfocus", std::to_string(window_.id)});
}

void Walk::takeFocusAway() {
    // Without a window manager the screen's root window can hold the focus itself.
    const std::string root = x_->tool({"xdotool", "search", "--maxdepth", "0", "--name", ""});
    x_->xdotool({"windowfocus", std::to_string(std::stoul(root))});
}

// Everything goes into one xdotool command, so starting a second program does not lengthen the
// hold. Up and Right for half a second become: keydown Up Right sleep 0.500000 keyup Up Right.
void Walk::holdKeys(const std::vector<std::string>& names, double seconds) {
    std::vector<std::string> args{"keydown"};
    args.insert(args.end(), names.begin(), names.end());
    args.insert(args.end(), {"sleep", std::to_string(seconds), "keyup"});
    args.insert(args.end(), names.begin(), names.end());
    x_->xdotool(args);
}

Walk::~Walk() {
    // The game ends first, so it is no longer writing its data when gameinfo.ini is copied, and
    // the copy comes before the folder is removed. The file operations here take an error code
    // because a destructor must not throw.
    if (game_) game_->stop();
    std::error_code ec;
    std::filesystem::copy_file(data_ / "gameinfo.ini", artefacts_ / "gameinfo.ini",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ownData_) std::filesystem::remove_all(data_, ec);
    // Screenshots were kept raw for speed; as artefacts they are worth the PNG.
    const bool convert = proc::onPath("convert");
    for (const auto& entry : std::filesystem::directory_iterator(artefacts_, ec)) {
        if (entry.path().extension() != ".ppm" || !convert) continue;
        std::filesystem::path png = entry.path();
        png.replace_extension(".png");
        proc::Spec spec;
        spec.argv = {"convert", entry.path().string(), png.string()};
        // The raw picture goes only once its PNG was made; otherwise the .ppm stays as the
        // artefact.
        if (proc::run(spec).ok()) std::filesystem::remove(entry.path(), ec);
    }
    x_.reset();
    std::filesystem::remove_all(scratch_, ec);
}

// The number is the current shots_, so callers raise it before asking for a new name: the third
// picture, kept as "menu", becomes 03-menu.ppm.
std::filesystem::path Walk::artefact(const std::string& name, const char* ext) const {
    char number[8];
    std::snprintf(number, sizeof number, "%02d-", shots_);
    return artefacts_ / (number + name + ext);
}

std::optional<shots::Picture> Walk::look() {
    return x_->grab(window_, scratch_ / "look.ppm");
}

std::optional<shots::Picture> Walk::keep(const std::string& name) {
    ++shots_;
    const auto file = artefact(name, ".ppm");
    return x_->grab(window_, file);
}

std::string Walk::measure(const shots::Picture& p, const View& v, const std::vector<Expect>& checks,
                          bool* ok) const {
    std::ostringstream report;
    *ok = true;
    // The loop goes on after a miss, so the report shows every region's share. A share of 0.25
    // where 0.3 is wanted is marked BAD and makes the whole result false.
    for (const Expect& e : checks) {
        const double s = p.share(v.box(e.where), e.family);
        const bool good = s >= e.atLeast && s <= e.atMost;
        *ok = *ok && good;
        report << "  " << (good ? "ok  " : "BAD ") << e.what << ": " << shots::familyName(e.family)
               << " " << s << " (wanted " << e.atLeast << " to " << e.atMost << ")\n";
    }
    return report.str();
}

bool Walk::meets(const shots::Picture& p, const std::string& screen,
                 const std::vector<Expect>& checks, std::string* why) const {
    bool ok = false;
    const std::string report = measure(p, screenView(screen, width_, height_), checks, &ok);
    if (why) *why = report;
    return ok;
}

Walk::Judge Walk::judgeBy(const std::string& screen, const std::vector<Expect>& checks) const {
    // Screen and checks are copied into the judge, so it may outlive the caller's arguments, but
    // it holds `this` and must not outlive the walk.
    return [this, screen, checks](const shots::Picture& p, std::string* why) {
        return meets(p, screen, checks, why);
    };
}

bool Walk::await(const std::string& name, const std::string& screen,
                 const std::vector<Expect>& checks, std::chrono::milliseconds timeout,
                 std::string* report) {
    return await(name, judgeBy(screen, checks), timeout, report);
}

bool Walk::await(const std::string& name, const Judge& judge, std::chrono::milliseconds timeout,
                 std::string* report) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::string last = "  no screenshot could be taken\n";
    const auto scratch = scratch_ / "poll.ppm";
    bool seen = false;
    while (!seen) {
        // A failed grab leaves `last` as it was, so the report still tells of the latest picture
        // judged.
        if (auto p = x_->grab(window_, scratch)) seen = judge(*p, &last);
        if (seen) break;
        if (!game_->running()) {
            last += "  the game has ended\n";
            break;
        }
        // The deadline comes after the look, so even a zero timeout judges one screenshot.
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(kPollGap);
    }
    if (report) *report = last;
    // A glance (no timeout) that did not find the screen is not worth keeping.
    if (!seen && timeout.count() == 0) return false;
    ++shots_;
    std::error_code ec;
    // Each grab overwrites the same scratch file and polling stops at the first match, so the
    // picture filed under `name` is the one that was accepted.
    std::filesystem::rename(scratch, artefact(seen ? name : name + "-NOT-SEEN", ".ppm"), ec);
    return seen;
}

std::optional<shots::Picture> Walk::expect(const std::string& name, const std::string& screen,
                                           const std::vector<Expect>& checks,
                                           std::chrono::milliseconds timeout) {
    return expect(name, judgeBy(screen, checks), timeout);
}

std::optional<shots::Picture> Walk::expect(const std::string& name, const Judge& seen,
                                           std::chrono::milliseconds timeout) {
    std::string report;
    // Works because shots_ has not moved since await() filed the picture, so artefact() gives the
    // same path again.
    if (await(name, seen, timeout, &report)) return shots::Picture::loadPpm(artefact(name, ".ppm"));
    ADD_FAILURE() << "the screen \"" << name << "\" was not seen within " << timeout.count()
                  << " ms:\n"
                  << report;
    return std::nullopt;
}

void Walk::click(const std::string& screen, double x, double y) {
    const View v = screenView(screen, width_, height_);
    // xdotool counts from the X screen's corner. With the window at (100, 50) and scale 0.5
    // without bars, the point (960, 580) is sent as 580 340.
    x_->xdotool({"mousemove", std::to_string(window_.x + v.px(x)),
                 std::to_string(window_.y + v.py(y)), "click", "1"});
}

// The button stays down until release(), so moveTo() calls in between drag.
void Walk::press(const std::string& screen, double x, double y) {
    const View v = screenView(screen, width_, height_);
    x_->xdotool({"mousemove", std::to_string(window_.x + v.px(x)),
                 std::to_string(window_.y + v.py(y)), "mousedown", "1"});
}

void Walk::moveTo(const std::string& screen, double x, double y) {
    const View v = screenView(screen, width_, height_);
    x_->xdotool(
        {"mousemove", std::to_string(window_.x + v.px(x)), std::to_string(window_.y + v.py(y))});
}

void Walk::release() {
    x_->xdotool({"mouseup", "1"});
}

void Walk::key(const std::string& name) {
    x_->xdotool({"key", name});
}

void Walk::gesture(const std::string& screen, const std::vector<Stroke>& strokes) {
    const View v = screenView(screen, width_, height_);
    std::vector<std::string> args;
    auto to = [&](const Stroke& s) {
        args.insert(args.end(), {"mousemove", std::to_string(window_.x + v.px(s.x)),
                                 std::to_string(window_.y + v.py(s.y))});
    };
    for (const Stroke& s : strokes) {
        switch (s.kind) {
            case Stroke::Kind::Press:
                to(s);
                args.insert(args.end(), {"mousedown", "1"});
                break;
            case Stroke::Kind::Move:
                to(s);
                break;
            // No position is sent: the button comes up where the last press or move left the
            // pointer.
            case Stroke::Kind::Release:
                args.insert(args.end(), {"mouseup", "1"});
                break;
            case Stroke::Kind::Pause:
                // A pause carries its seconds in x, so this value must not go through the view.
                args.insert(args.end(), {"sleep", std::to_string(s.x)});
                break;
        }
    }
    x_->xdotool(args);
}

}  // namespace aircup::xtest
