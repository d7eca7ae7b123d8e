#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/globals.hpp"
#include "support/test_game.hpp"
#include "tournament/planner.hpp"
#include "tournament/screen_recorder.hpp"

namespace aircup::testing {

// A started game that draws into a ScreenRecorder, whose players picked `humans`; enter()
// opens the tournament screen, which creates the cup. Both one-time hints count as seen unless
// a test brings them back.
struct ScreenCup {
    explicit ScreenCup(std::vector<std::string> humans, Vec2 display = {1920, 1080},
                       std::uint64_t seed = 1)
        : recorder(display),
          t({.display = display, .seed = seed, .wholeGame = true, .renderer = &recorder}) {
        game->start();
        g().playerlist = std::move(humans);
    }
    Planner& enter(bool hintsSeen = true) {
        game->gotoScreen("wcmain");
        frames(1);
        if (hintsSeen) g().playtutorial = g().haveshownzoomtut = 1;
        frames(1);  // a frame drawn with the hints as chosen
        return planner();
    }
    Planner& planner() { return *game->find<Planner>(); }
    Globals& g() { return globals(*game); }
    const Globals& g() const { return globals(*game); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->frame();
    }

    void touch(InputEvent::Type type, int point, Vec2 at = {}) {
        InputEvent e;
        e.type = type;
        e.point = point;
        e.pos = at;
        game->input().queue(e);
    }
    void down(int point, Vec2 at) { touch(InputEvent::Type::TouchDown, point, at); }
    void move(int point, Vec2 at) { touch(InputEvent::Type::TouchMove, point, at); }
    void up(int point) { touch(InputEvent::Type::TouchUp, point); }

    // The head fixture comes back from the pitch with these goals for its first and second
    // nation (the right-hand paddle plays the second when it is human, else the first), is
    // recorded, and the simulation catches up to the next human fixture.
    void recordHead(double first, double second) {
        Planner& p = planner();
        const bool secondOnRight = isHuman(*game, p.cup.mathplanner[1]);
        p.playerscore = secondOnRight ? second : first;
        p.enemyscore = secondOnRight ? first : second;
        p.wcaddmatch(*game);
        p.wcrendermatches(*game);
        p.cup.sortGroups();
    }

    // The knockout stage brought about by hand: `nations` hold the queue, each has played
    // `playedBefore` matches, and the stage they start is filled in.
    void atStage(std::vector<TeamName> nations, double playedBefore) {
        Planner& p = planner();
        p.cup.canrenderroundofsixteen = false;
        g().largestplayed = g().lowestplayed = 3;
        p.cup.mathplanner = nations;
        for (TeamName t : nations)
            p.cup.played[t] = playedBefore;
        if (playedBefore == 3) p.cup.roundofsixteen = nations;
        if (playedBefore == 4) p.cup.qfinals = nations;
        if (playedBefore == 5) p.cup.sfinals = nations;
    }

    ScreenRecorder recorder;
    TestGame t;
    std::unique_ptr<Game>& game = t.game;
};

}  // namespace aircup::testing
