/*
 * Builds a whole game that tests drive frame by frame, using images made for their sizes. The
 * constructor registers those images, starts the game, passes through the tournament screen, fills
 * the globals for the match and leaves the pitch entered but not yet run. From then on touches are
 * only queued, so a test must call frames() to see their effect.
 */
#include "match/match_fixture.hpp"

#include "assets/parts.hpp"
#include "tournament/catalogue.hpp"

namespace aircup::testing {

namespace {

// Full widths; the tests work with halves, such as 267 / 2 = 133.5 for the large paddle.
constexpr int kLargePaddle = 267, kSmallPaddle = 179;
constexpr int kLargeBall = 98, kSmallBall = 66;

void addImage(AssetRegistry& assets, const std::string& name, int w, int h) {
    Pixmap p(w, h);
    // Dividing by 2.0 keeps the centre of an odd size exact: 133.5 for 267, not 133.
    assets.addImage(name, {std::move(p), {w / 2.0, h / 2.0}});
}

}  // namespace

std::string testPaddleImage(const std::string& nation, bool small) {
    return (small ? "h" : "s") + nation;
}

MatchGame::MatchGame(const MatchOptions& o)
    : t_({.display = o.display,
          .seed = o.seed,
          .wholeGame = true,
          .renderer = o.renderer,
          .clock = &clock_,
          .audio = &audio_,
          .assets = &assets_,
          .developerKeys = o.developerKeys}),
      game_(t_.game) {
    // Both sizes are needed, since playwidth picks one only after the game has started.
    for (const std::string& nation : {o.player, o.enemy}) {
        addImage(assets_, testPaddleImage(nation, false), kLargePaddle, kLargePaddle);
        addImage(assets_, testPaddleImage(nation, true), kSmallPaddle, kSmallPaddle);
    }
    addImage(assets_, "spr_ball", kLargeBall, kLargeBall);
    addImage(assets_, "spr_ball2", kSmallBall, kSmallBall);
    addImage(assets_, "yesobj", 300, 160);
    addImage(assets_, "quit_obj", 240, 110);
    addImage(assets_, "spr_G", 160, 200);
    if (o.pitchArt) art::addPitchImages(assets_);

    game_->start();

    Globals& gl = g();
    gl.playerlist = {o.player};
    if (o.multiplayer == 1) gl.playerlist.push_back(o.enemy);
    game_->gotoScreen("wcmain");
    game_->frame();
    const bool small = gl.playwidth == 1280;
    for (const Nation& n : kCatalogue) {
        // Leads from an image name back to its nation, with large and small names in separate
        // maps.
        gl.playname[testPaddleImage(std::string(n.name), false)] = std::string(n.name);
        gl.playname2[testPaddleImage(std::string(n.name), true)] = std::string(n.name);
    }
    gl.dif = o.dif;
    gl.playsec = o.playsec;
    gl.enemysprite = testPaddleImage(o.enemy, small);
    gl.playersprite = testPaddleImage(o.player, small);
    gl.multiplayer = o.multiplayer;
    gl.haveshownzoomtut = 1;
    game_->gotoScreen("wmplayground");
    game_->frame();  // the tournament screen's last frame; the pitch is entered at its end
}

void MatchGame::frames(int n) {
    for (int i = 0; i < n; ++i)
        game_->frame();
}

void MatchGame::down(int point, Vec2 at) {
    // Tests give pitch units, while the queue takes display positions.
    game_->input().queue({InputEvent::Type::TouchDown, point, game_->toDisplay(at)});
}

void MatchGame::move(int point, Vec2 at) {
    game_->input().queue({InputEvent::Type::TouchMove, point, game_->toDisplay(at)});
}

void MatchGame::up(int point) {
    game_->input().queue({InputEvent::Type::TouchUp, point, {}});
}

}  // namespace aircup::testing
