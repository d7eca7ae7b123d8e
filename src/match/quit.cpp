/*
 * Lets the player abandon a match and then start over. A fading button on the pitch switches to
 * looseroom when tapped, and looseroom shows a notice with a button that restarts the game. That
 * second button works in two steps: a press arms it and the release restarts, unless a press
 * elsewhere has disarmed it in between. Both buttons test touches against the same image-sized
 * rectangle, and both save and load through a field table.
 */
#include "match/quit.hpp"

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"
#include "shell/globals.hpp"
#include "shell/names.hpp"

namespace aircup {

namespace {

constexpr double kOfferStartAlpha = 0.7;
// After 52 updates alphas is 0.7 - 0.676 = 0.024, still above kOfferGoneBelow; the 53rd brings it
// to 0.011 and removes the offer before alpha could turn negative.
constexpr double kOfferFade = 0.013;  // per update: gone in the 53rd
constexpr double kOfferGoneBelow = 0.02;
constexpr double kQuestionRise = 228;  // the question stands this far above the button
constexpr std::string_view kQuestion = "Quit and lose?";
constexpr std::string_view kQuestionFont = "font0";
constexpr Color kQuestionColour = Color::hex(0xFFFFFF);

constexpr std::string_view kQuitImage = "quit_obj";
constexpr Color kQuitHeldTint = Color::hex(0x0000FF);

constexpr std::string_view kLostImage = "spr_lost";
constexpr Vec2 kLostMessageAt{960, 420};
constexpr Vec2 kLooseroomQuitAt{960, 820};

// The rectangle of an image centred on the entity, as the quit controls test presses.
Rect centredRect(const Game& game, const Entity& e) {
    const ImageAsset* img = game.assets().image(e.image);
    // With an unknown image both halves are 0 and the rectangle shrinks to the point (x, y).
    const double hw = img ? img->width() / 2 : 0, hh = img ? img->height() / 2 : 0;
    return {e.x - hw, e.y - hh, e.x + hw, e.y + hh};
}

// What looseroom shows: the abandoned match's notice.
class LostMessage final : public Entity {
  public:
    LostMessage() : Entity("lostmessage") {}
    void create(Game&) override { image = std::string(kLostImage); }
};

constexpr auto kYesFields = fieldTable<Yesobj>(field("alphas", &Yesobj::alphas).within(kFraction));
constexpr auto kQuitFields =
    fieldTable<QuitObj>(field("canrestart", &QuitObj::canrestart).within(kFlagNumber));

}  // namespace

void Yesobj::create(Game&) {
    alphas = kOfferStartAlpha;
    alpha = alphas;
    image = std::string(kOfferImage);
}

bool Yesobj::hitTest(const Game& game, Vec2 p) const {
    return centredRect(game, *this).contains(p);
}

// Answers touch point 0 only; the loop in update takes a new press from any point.
void Yesobj::pressed(Game& game, int point) {
    if (point == 0) game.gotoScreen(kLooseroomScreen);
}

void Yesobj::update(Game& game) {
    alphas -= kOfferFade;
    alpha = alphas;
    if (alphas < kOfferGoneBelow) game.remove(*this);
    // The update that fades the offer out still takes a tap on it.
    const Rect r = centredRect(game, *this);
    for (int t = 0; t < kTouchPoints; ++t)
        if (game.input().touch(t).pressed && r.contains(game.touchPos(t)))
            game.gotoScreen(kLooseroomScreen);
}

void Yesobj::draw(Game&, Draw& d) {
    TextStyle text;
    text.halign = HAlign::Center;
    text.colors = corners(kQuestionColour);
    text.alpha = alphas;
    d.text(kQuestionFont, x, y - kQuestionRise, kQuestion, text);
    ImageStyle style;
    style.alpha = alphas;
    d.image(image, x, y, style);
}

void Yesobj::dumpFields(nlohmann::json& out) const {
    kYesFields.dump(*this, out);
}

// Only alphas is restored: draw reads it directly, and the next update copies it into alpha.
void Yesobj::loadFields(Game&, const nlohmann::json& in) {
    kYesFields.load(*this, in);
}

void QuitObj::create(Game&) {
    canrestart = 0;
    image = std::string(kQuitImage);
}

bool QuitObj::hitTest(const Game& game, Vec2 p) const {
    return centredRect(game, *this).contains(p);
}

// Clears the tint that held set, so the button stays coloured only while held keeps running after
// this. A new press outside by any touch point disarms it, even while another finger rests on it.
void QuitObj::beginUpdate(Game& game) {
    tint = kWhite;
    const Rect r = centredRect(game, *this);
    for (int t = 0; t < kTouchPoints; ++t)
        if (game.input().touch(t).pressed && !r.contains(game.touchPos(t))) canrestart = 0;
}

void QuitObj::pressed(Game&, int) {
    canrestart = 1;
}

void QuitObj::held(Game& game, int) {
    if (canrestart == 1 && globals(game).haveshownzoomtut == 1) tint = kQuitHeldTint;
}

void QuitObj::released(Game& game, int) {
    // Needs both an armed button and haveshownzoomtut at 1, the same test that held uses for the
    // tint, so a tinted button is one whose release restarts.
    if (canrestart == 1 && globals(game).haveshownzoomtut == 1) game.restart();
}

// Restarts at once, whatever canrestart and haveshownzoomtut hold.
void QuitObj::back(Game& game) {
    game.restart();
}

void QuitObj::focusTargets(const Game& game, std::vector<FocusTarget>& out) const {
    out.push_back({centredRect(game, *this)});
}

void QuitObj::dumpFields(nlohmann::json& out) const {
    kQuitFields.dump(*this, out);
}

void QuitObj::loadFields(Game&, const nlohmann::json& in) {
    kQuitFields.load(*this, in);
}

void registerQuitEntities(Game& game) {
    game.registerEntity<Yesobj>({kPitchScreen});
    game.registerEntity<QuitObj>({kTournamentScreen, kLooseroomScreen});
    game.registerEntity<LostMessage>({kLooseroomScreen});
}

void createLooseroom(Game& game) {
    game.spawn<LostMessage>(kLostMessageAt.x, kLostMessageAt.y);
    game.spawn<QuitObj>(kLooseroomQuitAt.x, kLooseroomQuitAt.y);
}

}  // namespace aircup
