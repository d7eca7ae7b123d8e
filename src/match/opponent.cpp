/*
 * Steers the left paddle for the computer and predicts where the ball will cross its guard line.
 * updatePrediction leaves its result in the ball's i, nyx and nyy, and wcdefend reads it from
 * there, so it acts on whatever was stored last. runOpponent lets each routine overwrite the
 * velocity set before it; one that returns early leaves the earlier choice in force. An attack
 * lasts over several frames through the paddle's sx, sy and aim timer. The global difficulty
 * scales both speeds and distances.
 */
#include "match/opponent.hpp"

#include <algorithm>
#include <cmath>

#include "engine/approx.hpp"
#include "match/ball.hpp"
#include "match/geometry.hpp"
#include "match/paddle.hpp"
#include "shell/globals.hpp"

namespace aircup {

namespace {

// `difficulty` stays below this, so a weaker opponent waits further out and stops earlier.
constexpr double kStrengthCeiling = 60;
constexpr double kHomeDivisions = 12;
constexpr double kHomeShift = 2;
constexpr double kBackSpeedDivisor = 1.5;

constexpr double kAttackLead = 80;  // aim this far on the goal side of the ball
constexpr double kAttackSpeedFactor = 1.5;
constexpr double kAttackSpeedCap = 60;
constexpr int kAimFrames = 10;
constexpr int kTimerBusy = 2;  // a timer reading this or more is still running

constexpr double kDefendSpeedDivisor = 1.1;
constexpr double kGuardGap = 24;        // the guard line stands this far in front of the paddle
constexpr double kPredictMinSpeed = 1;  // slower leftward balls get no prediction

// Null for no ball as well as for several, so the opponent just falls back while the spawn marker
// is still shrinking.
Wmball* onlyBall(Game& game) {
    const auto balls = game.findAll<Wmball>();
    return balls.size() == 1 ? balls.front() : nullptr;
}

}  // namespace

void wcback(Game& game, Wmenemy& paddle) {
    const double d = globals(game).difficulty;
    const Pitch p = pitchOf(game);
    // At difficulty 40 the shift is 40 and the paddle halts within 80 of home; at 20 these are 80
    // and 100. The radius is never below d, more than one step of d / 1.5, so the paddle does not
    // jump across it.
    const double shift = std::fabs(d - kStrengthCeiling) * kHomeShift;
    const Vec2 home{p.L + (p.W - 2 * p.L) / kHomeDivisions + shift, p.H / 2};
    const double arrival = d + shift;
    const Vec2 at = paddle.position(game);
    if (approxLt(std::hypot(at.x - home.x, at.y - home.y), arrival))
        paddle.setVelocity(game, {0, 0});
    else
        phy_move_towards(game, paddle, home.x, home.y, d / kBackSpeedDivisor);
}

void wcfrontattack(Game& game, Wmenemy& paddle) {
    Wmball* ball = game.find<Wmball>();
    if (!ball) return;
    const Pitch p = pitchOf(game);
    const Vec2 b = ball->position(game);
    // The paddle's centre is held to its own half, but its rim reaches half a width past the
    // centre line, so a ball there still counts.
    if (!approxLt(b.x, p.W / 2 + paddleSize(game, paddle).x / 2)) return;
    if (paddle.timers[kHoldOffTimer] >= kTimerBusy) return;
    if (paddle.timers[kAimTimer] < kTimerBusy) {
        const double d = globals(game).difficulty;
        phy_move_towards(game, paddle, b.x - kAttackLead, b.y,
                         std::min(d * kAttackSpeedFactor, kAttackSpeedCap));
        const Vec2 v = paddle.velocity(game);
        paddle.sx = v.x;
        paddle.sy = v.y;
        paddle.timers[kAimTimer] = kAimFrames;
    } else {
        // wcback has just overwritten the velocity, so the charge must be set again each frame. It
        // keeps its old direction until the timer runs down and the next aim is taken.
        paddle.setVelocity(game, {paddle.sx, paddle.sy});
    }
}

void wcdefend(Game& game, Wmenemy& paddle) {
    // If no ball qualifies, defendtoy stays 0, which fails the height test below, and the paddle
    // keeps the velocity it had.
    paddle.lowesti = kNoInterception;
    paddle.defendtox = 0;
    paddle.defendtoy = 0;
    for (Wmball* ball : game.findAll<Wmball>()) {
        if (approxLt(ball->velocity(game).x, -kPredictMinSpeed) &&
            approxLt(ball->i, paddle.lowesti)) {
            paddle.lowesti = ball->i;
            paddle.defendtox = ball->nyx;
            paddle.defendtoy = ball->nyy;
        }
    }
    const double d = globals(game).difficulty;
    const Pitch p = pitchOf(game);
    const double w = paddleSize(game, paddle).x;
    // A stronger opponent reacts later: on a pitch 1920 wide, difficulty 40 answers a ball less
    // than 24 frames away, difficulty 20 one less than 48.
    if (!approxLt(paddle.lowesti * d, p.W / 2)) return;
    if (!approxGt(paddle.defendtoy, p.T + w / 2) || !approxLt(paddle.defendtoy, p.H - p.T - w / 2))
        return;
    const Vec2 at = paddle.position(game);
    const double dist = std::hypot(paddle.defendtox - at.x, paddle.defendtoy - at.y);
    // Never faster than the remaining distance, so the paddle stops on the point.
    phy_move_towards(game, paddle, paddle.defendtox, paddle.defendtoy,
                     std::min(d / kDefendSpeedDivisor, dist));
}

void runOpponent(Game& game, Wmenemy& paddle) {
    wcback(game, paddle);
    if (!onlyBall(game)) return;
    wcfrontattack(game, paddle);
    wcdefend(game, paddle);
}

double foldIntoBand(double y, double top, double bottom) {
    const double span = bottom - top;
    // A band without height has only its middle to offer, and a span of 0 would make fmod return
    // NaN.
    if (span <= 0) return (top + bottom) / 2;
    if (y >= top && y <= bottom) return y;
    // Mirror bounces repeat every two spans; the closed form needs no loop for far points.
    double m = std::fmod(y - top, 2 * span);
    // fmod keeps the sign of y - top. In the band 100 to 500, y = 40 gives -60, then 740, and
    // folds to 160; y = 620 gives 520 and folds to 380.
    if (m < 0) m += 2 * span;
    return m <= span ? top + m : top + 2 * span - m;
}

std::optional<Interception> predictInterception(Vec2 ball, Vec2 v, double guardX, double top,
                                                double bottom) {
    // This also keeps the division below away from a v.x of zero.
    if (!approxLt(v.x, -kPredictMinSpeed)) return std::nullopt;
    Interception out;
    // A ball at 900 with v.x = -20 and the guard at 200 gives 35 frames. One already past the
    // guard gets a negative i, which wcdefend ranks as most urgent.
    out.i = (guardX - ball.x) / v.x;
    out.nyx = ball.x + v.x * out.i;
    out.nyy = foldIntoBand(ball.y + v.y * out.i, top, bottom);
    return out;
}

void updatePrediction(Game& game, Wmball& ball) {
    const Pitch p = pitchOf(game);
    const Wmenemy* enemy = game.find<Wmenemy>();
    const double w = enemy ? paddleSize(game, *enemy).x : 2 * matchLayout(game).paddleRadius;
    const double b = ballSize(game, ball).x;
    // The band is drawn in by half the ball's size, since its centre turns back that far from the
    // wall.
    const auto hit = predictInterception(ball.position(game), ball.velocity(game),
                                         p.L + w / 2 + kGuardGap, p.T + b / 2, p.H - p.T - b / 2);
    // i alone switches a prediction off: wcdefend starts from the same kNoInterception and wants
    // less, so a leftover nyx and nyy are not used.
    if (hit) {
        ball.i = hit->i;
        ball.nyx = hit->nyx;
        ball.nyy = hit->nyy;
    } else {
        // Without a prediction the last place stays.
        ball.i = kNoInterception;
    }
}

}  // namespace aircup
