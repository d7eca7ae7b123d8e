#include <algorithm>
#include <cmath>
#include <string>

#include "assets/names.hpp"
#include "assets/parts.hpp"
#include "assets/raster.hpp"
#include "assets/strokefont.hpp"
#include "assets/ui.hpp"

namespace aircup::art {

namespace {

// Ball radii of the two layouts; the images are the ball's diameter across.
constexpr double kBallRadius = 49;
constexpr double kBallRadiusSmall = 33;
// Goal letters at the 1920 scale; the small set is 0.67 of it.
constexpr int kLetterWidth = 200;
constexpr int kLetterHeight = 260;

Sheet ball(double radius, double k) {
    const int size = static_cast<int>(std::lround(2 * radius));
    Sheet p(size, size, k);
    drawFootball(p, {size / 2.0, size / 2.0}, size / 2.0 - 0.5);
    return p;
}

// The marker where the next ball appears: a glowing ring that shrinks onto the ball's place.
Sheet spawnMarker(double radius, double k) {
    const int size = static_cast<int>(std::lround(2 * radius));
    Sheet p(size, size, k);
    const Vec2 c{size / 2.0, size / 2.0};
    const double r = size / 2.0 - 0.5;
    fillDisc(p, c, r, withAlpha(Color::hex(0xFFF6B0), 0.18));
    fillRing(p, c, r, r * 0.86, withAlpha(Color::hex(0xFFE45C), 0.9));
    fillRing(p, c, r * 0.62, r * 0.54, withAlpha(kWhite, 0.7));
    fillDisc(p, c, r * 0.12, withAlpha(kWhite, 0.9));
    return p;
}

Sheet goalLetter(char letter, double scale, double k) {
    const int w = static_cast<int>(std::lround(kLetterWidth * scale));
    const int h = static_cast<int>(std::lround(kLetterHeight * scale));
    Sheet p(w, h, k);
    TextLook look;
    look.height = h * 0.74;
    look.weight = 0.11;
    look.outline = 7 * scale;
    look.outlineColor = Color::hex(0x1A1A1A);
    const std::string text(1, letter);
    // A drop shadow first so the letters read over any band of the pitch.
    look.fill = withAlpha(kBlack, 0.35);
    TextLook shadowLook = look;
    shadowLook.outline = 0;
    shadowLook.weight = look.weight + look.outline / look.height;
    drawText(p, text, {w / 2.0 + 6 * scale, h / 2.0 + 8 * scale}, shadowLook);
    look.fill = Color::hex(0xFFD60A);
    drawText(p, text, {w / 2.0, h / 2.0}, look);
    return p;
}

}  // namespace

void addMatchImages(AssetRegistry& assets) {
    using namespace assets;
    assets.addImage(std::string(kBall), [=](double k) { return centred(ball(kBallRadius, k)); });
    assets.addImage(std::string(kBallSmall),
                    [=](double k) { return centred(ball(kBallRadiusSmall, k)); });
    assets.addImage(std::string(kBallSpawn),
                    [=](double k) { return centred(spawnMarker(kBallRadius, k)); });
    assets.addImage(std::string(kBallSpawnSmall),
                    [=](double k) { return centred(spawnMarker(kBallRadiusSmall, k)); });
    constexpr char kLetters[] = {'G', 'O', 'A', 'L', '!'};
    for (int i = 0; i < 5; ++i) {
        assets.addImage(std::string(kGoalLetters[i]),
                        [=](double k) { return centred(goalLetter(kLetters[i], 1, k)); });
        assets.addImage(std::string(kGoalLettersSmall[i]), [=](double k) {
            return centred(goalLetter(kLetters[i], kSmallSetScale, k));
        });
    }
}

}  // namespace aircup::art
