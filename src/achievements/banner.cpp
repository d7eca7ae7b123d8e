/*
 * Queues unlock banners in the shared list achieveturn, shows the front one and removes it when
 * its time is up. create appends the banner's id, and while that id is first, beforeDrawing counts
 * frames and overlay draws the box. update removes the banner once the count passes the limit, and
 * destroy takes the id off the front, which hands the display to the next in line.
 */
#include "achievements/banner.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/approx.hpp"
#include "engine/fields.hpp"
#include "shell/globals.hpp"

namespace aircup {

namespace {

constexpr double kShowSeconds = 1.7;
constexpr double kSpawnY = -64;
constexpr double kDesignWidth = 1920;
constexpr double kTextTop = 4;
constexpr double kPadding = 4;
constexpr double kFrame = 4;

constexpr Corners kFrameColors{Color::hex(0x00FF00), Color::hex(0x008000), Color::hex(0xC0C0C0),
                               Color::hex(0xFF0000)};
constexpr Color kBoxColor = Color::hex(0xFFFFFF);
// The box is white, so the text needs a dark colour of its own to be read.
constexpr Color kTextColor = Color::hex(0x000000);

bool isFirst(const Game& game, EntityId id) {
    const auto& queue = globals(game).achieveturn;
    return !queue.empty() && queue.front() == id;
}

constexpr auto kBannerFields =
    fieldTable<AchievementObj>(field("achivementtext", &AchievementObj::achivementtext),
                               field("destroydos", &AchievementObj::destroydos).within(kCounts));

}  // namespace

AchievementObj& spawnBanner(Game& game, std::string_view text) {
    AchievementObj& banner = game.spawn<AchievementObj>(game.screenSize().x / 2, kSpawnY);
    banner.achivementtext = std::string(text);
    return banner;
}

void AchievementObj::create(Game& game) {
    globals(game).achieveturn.push_back(id());
    destroydos = 0;
}

void AchievementObj::update(Game& game) {
    const auto& queue = globals(game).achieveturn;
    // A main-menu entry starts a new queue; a banner left out of it would never show.
    const bool queued = std::find(queue.begin(), queue.end(), id()) != queue.end();
    // At 60 frames a second the count must pass 102. Waiting banners are not counted, so time
    // spent in the queue does not shorten their turn.
    if (!queued || approxGt(destroydos, game.fps() * kShowSeconds)) game.remove(*this);
}

void AchievementObj::destroy(Game& game) {
    auto& queue = globals(game).achieveturn;
    // Only a banner at the front pops the queue: one removed because a new queue left it out must
    // not take another banner's turn.
    if (isFirst(game, id())) queue.erase(queue.begin());
}

void AchievementObj::beforeDrawing(Game& game) {
    // The banner's time on show is counted in the frames that show it.
    if (isFirst(game, id())) destroydos += 1;
}

void AchievementObj::overlay(Game& game, Draw& d) {
    if (!isFirst(game, id())) return;
    const double width = game.display().x;
    const double dx = width / 2;
    const double s = width / kDesignWidth;
    const Vec2 size = d.textSize("font9", achivementtext);
    const double sw = size.x * s, sh = size.y * s;
    // Text scales with the display, padding and frame do not. On a display 960 wide s is 0.5, so
    // text measured 200 wide gives a half box of 54 and a box from 426 to 534.
    const double halfBox = sw / 2 + kPadding;
    // The frame is drawn first and the box covers its middle, leaving a rim of 4 at the sides and
    // bottom; the top rim lies above the display.
    d.rect({dx - halfBox - kFrame, -kFrame, dx + halfBox + kFrame, sh + kTextTop + kPadding},
           kFrameColors);
    d.rect({dx - halfBox, 0, dx + halfBox, sh + kTextTop}, corners(kBoxColor));
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Top;
    style.xscale = s;
    style.yscale = s;
    style.colors = corners(kTextColor);
    d.text("font9", dx, kTextTop, achivementtext, style);
}

void AchievementObj::dumpFields(nlohmann::json& out) const {
    kBannerFields.dump(*this, out);
}

void AchievementObj::loadFields(Game&, const nlohmann::json& in) {
    kBannerFields.load(*this, in);
}

std::vector<std::string> achieveturnTexts(const Game& game) {
    std::vector<std::string> out;
    // An id that does not lead to a banner is skipped.
    for (EntityId id : globals(game).achieveturn)
        if (const auto* b = dynamic_cast<const AchievementObj*>(game.entity(id)))
            out.push_back(b->achivementtext);
    return out;
}

}  // namespace aircup
