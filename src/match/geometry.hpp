#pragma once

#include <cstdint>
#include <string>

#include "engine/game.hpp"

namespace aircup {

// Sizes and speeds that differ between the two layouts.
struct MatchLayout {
    double paddleRadius;
    double ballRadius;
    double fingerOffset;    // the paddle aims this far left of the finger
    double rightTopSpeed;   // the human paddle
    double leftTopSpeed;    // the left paddle under a second human
    double border;          // topboarder and leftboarder
    double letterStartGap;  // goal letters enter this far beyond the right edge
    double letterSpeed;     // their speed at creation, leftward
};

// By layout, small first. 54.6 and 52.5 are 0.7 of the large speeds; the border is 39.53
// rounded.
inline constexpr MatchLayout kMatchLayouts[] = {
    {89, 33, 40, 54.6, 52.5, 40, 160.8, 67},
    {134, 49, 50, 78, 75, 59, 240, 100},
};

// The layout chooses the images, the body sizes, the speeds and the borders.
bool smallLayout(const Game& game);
const MatchLayout& matchLayout(const Game& game);

// Which bodies meet which: the ball meets paddles and walls, nothing else meets anything.
inline constexpr std::uint16_t kBallCategory = 0x0001;
inline constexpr std::uint16_t kPaddleCategory = 0x0002;
inline constexpr std::uint16_t kWallCategory = 0x0004;

// The field in screen units, from the pitch screen's size and the border globals.
struct Pitch {
    double W = 0, H = 0;  // the pitch screen
    double T = 0, L = 0;  // topboarder, leftboarder

    double fieldHeight() const { return H - 2 * T; }
    // The goal mouth: the middle 56 % of each end line.
    double mouthTop() const { return T + kMouthPost * fieldHeight(); }
    double mouthBottom() const { return H - T - kMouthPost * fieldHeight(); }
    bool inMouth(double y) const { return y > mouthTop() && y < mouthBottom(); }

    static constexpr double kMouthPost = 0.22;
};

Pitch pitchOf(const Game& game);

// What every entity of a match is made from, worked out once as the pitch screen starts: the
// field with the layout's borders, the layout's sizes and speeds, and the two paddles' faces and
// the opponent's strength from the nations handed over. Each entity reads this and nothing that
// another entity sets, so the order they are made in does not matter.
struct PitchSetup {
    Pitch pitch;
    MatchLayout layout{};
    bool small = false;
    std::string playerSprite, enemySprite;
    double difficulty = 0;
};

// Width and height of an image; `fallback` for a name the assets do not know.
Vec2 imageSize(const Game& game, const std::string& image, Vec2 fallback);

}  // namespace aircup
