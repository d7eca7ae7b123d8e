/*
 * Plays out what follows a goal: an image that shrinks and gives way to a real ball, and a row of
 * letters that crosses the pitch leftward. The letters form a chain: create starts a timer, the
 * timer raises a flag, and the next update spawns the successor at the same starting point. A
 * letter's index picks its images and braking and decides whether it has a successor. The index is
 * not among the saved fields; it comes back through the type name each letter is registered under.
 */
#include "match/goal.hpp"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/approx.hpp"
#include "engine/fields.hpp"
#include "match/ball.hpp"
#include "match/geometry.hpp"
#include "match/pitch.hpp"
#include "shell/names.hpp"

namespace aircup {

namespace {

constexpr double kSpawnStartSize = 5;
constexpr double kSpawnShrink = 0.12;  // 34 updates from 5 down to 1
constexpr double kSpawnFinalSize = 1;
constexpr std::string_view kSpawnImage = "spr_ballspawn";
constexpr std::string_view kSpawnImageSmall = "spr_ballspawn2";

struct LetterDef {
    std::string_view type;
    std::string_view image;
    std::string_view smallImage;
    double braking;  // per update over the right half
};
// The order is the order of entry: a letter's index_ is its place in this table.
constexpr std::array<LetterDef, kGoalLetters> kLetters{{
    {"goalletter_G", "spr_G", "spr_G2", 0.948},
    {"goalletter_O", "spr_O", "spr_O2", 0.95},
    {"goalletter_A", "spr_A", "spr_A2", 0.95},
    {"goalletter_L", "spr_L", "spr_L2", 0.95},
    {"goalletter_u", "spr_u", "spr_u2", 0.95},
}};
constexpr double kLetterBoost = 1.2;  // per update over the left half
constexpr int kLetterGapFrames = 8;
constexpr int kNextLetterTimer = 0;

constexpr auto kSpawnFields =
    fieldTable<Wmballspawn>(field("size", &Wmballspawn::size).within(0, kSpawnStartSize));

bool onThePitch(const Vec2& p) {
    return kPlaces.contains(p.x) && kPlaces.contains(p.y);
}

}  // namespace

void Wmballspawn::create(Game& game) {
    size = kSpawnStartSize;
    image = std::string(smallLayout(game) ? kSpawnImageSmall : kSpawnImage);
    xscale = yscale = size;
}

void Wmballspawn::update(Game& game) {
    size -= kSpawnShrink;
    xscale = yscale = size;
    // After 33 updates the size is 5 - 33 * 0.12 = 1.04, still too large; the 34th gives 0.92 and
    // makes the swap.
    if (approxLe(size, kSpawnFinalSize)) {
        game.spawn<Wmball>(x, y, pitchSetup(game));
        game.remove(*this);
    }
}

void Wmballspawn::keyPressed(Game& game, Key key) {
    if (game.developerKey(key, letterKey('r'))) game.restart();
}

void Wmballspawn::dumpFields(nlohmann::json& out) const {
    kSpawnFields.dump(*this, out);
}

void Wmballspawn::loadFields(Game&, const nlohmann::json& in) {
    kSpawnFields.load(*this, in);
}

// at() throws on an index outside the table, so the unchecked kLetters[index_] elsewhere stays in
// range.
GoalLetter::GoalLetter(int index) : Entity(std::string(kLetters.at(index).type)), index_(index) {}

void GoalLetter::create(Game& game) {
    const LetterDef& def = kLetters[index_];
    image = std::string(smallLayout(game) ? def.smallImage : def.image);
    hspeed = -matchLayout(game).letterSpeed;
    // Kept because x moves on with hspeed, while the next letter must enter where this one did.
    origin_ = {x, y};
    if (index_ + 1 < kGoalLetters) timers[kNextLetterTimer] = kLetterGapFrames;
}

void GoalLetter::timer(Game&, int index) {
    if (index == kNextLetterTimer && index_ + 1 < kGoalLetters) sendNext_ = true;
}

auto GoalLetter::fields() {
    return fieldTable<GoalLetter>(
        field("origin", &GoalLetter::origin_).savedOnly().checkedBy(onThePitch),
        field("sendnext", &GoalLetter::sendNext_).savedOnly());
}

void GoalLetter::saveFields(nlohmann::json& out) const {
    fields().save(*this, out);
}

void GoalLetter::loadFields(Game&, const nlohmann::json& in) {
    // update spawns index_ + 1 without testing it, so the flag must not get in for the last
    // letter: the constructor would throw on index 5.
    fields().load(*this, in);
    // The last letter sends none: it neither waits to send one nor is about to.
    if (index_ + 1 == kGoalLetters && (sendNext_ || timers[kNextLetterTimer] >= 0))
        throw FieldRefused("sendnext");
}

void registerGoalEntities(Game& game) {
    game.registerEntity<Wmballspawn>({kPitchScreen});
    // Each factory captures i by value; a reference would dangle once the loop has ended.
    for (int i = 0; i < kGoalLetters; ++i)
        game.registerEntity(std::string(kLetters[i].type),
                            [i] { return std::make_unique<GoalLetter>(i); }, {kPitchScreen});
}

void GoalLetter::update(Game& game) {
    // Sent from the update rather than the timer phase, so that the next letter's own timer
    // starts counting in the next frame, as the first letter's did: 8 frames apart each.
    if (sendNext_) {
        sendNext_ = false;
        game.spawn<GoalLetter>(origin_.x, origin_.y, index_ + 1);
    }
    // The factor changes the speed but not its sign, so a letter keeps moving left. In the large
    // layout G starts at -100 and has -94.8 after one update on the right half; exactly on the
    // centre line the boost already applies.
    hspeed *= approxGt(x, pitchOf(game).W / 2) ? kLetters[index_].braking : kLetterBoost;
    // An image the assets do not know has width 0 here, so its letter goes as soon as x is
    // negative.
    if (x < -imageSize(game, image, {0, 0}).x) game.remove(*this);
}

}  // namespace aircup
