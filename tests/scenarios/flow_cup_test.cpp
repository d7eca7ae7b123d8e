#include <gtest/gtest.h>

#include "scenarios/flow_cup_support.hpp"

namespace aircup::scenario {
namespace {

// How one single player's cup ended, read from the dump after its last match.
enum class End { Champion, RunnerUp, Bronze, Knockout, Groups };

struct Cup {
    End end;
    std::vector<const nlohmann::json*> matches;  // the dump after each of its matches
};

// Splits the dumps into cups: a cup's last match is the one after which it is finished.
std::vector<Cup> cups(const std::vector<nlohmann::json>& dumps) {
    std::vector<Cup> out;
    std::vector<const nlohmann::json*> current;
    for (const nlohmann::json& d : dumps) {
        current.push_back(&d);
        const nlohmann::json& p = planner(d);
        if (!finished(p)) continue;
        const std::string me = d["globals"]["playerlist"][0];
        End end = End::Knockout;
        if (d["globals"]["winnerteam"] == me) {
            end = End::Champion;
        } else if (d["globals"]["secteam"] == me) {
            end = End::RunnerUp;
        } else if (p["bronze1t"] == me || p["bronze2t"] == me) {
            end = End::Bronze;
        } else if (!contains(p["roundofsixteen"], me)) {
            end = End::Groups;
        }
        out.push_back({end, current});
        current.clear();
    }
    return out;
}

double score(const nlohmann::json& dump, const char* side) {
    return planner(dump)[side].get<double>();
}

// The built-in player plays a hundred matches at the hardest difficulty (at the default one it
// wins most cups), cup after cup, on the 1920 layout: it wins cups, goes out in the groups and
// plays bronze matches after a lost semi-final, and every cup reaches its podium and starts
// again. The store counts exactly the matches played.
TEST(FlowCupScenario, TheBuiltInPlayerPlaysCupAfterCupAndTheStoreCountsEveryMatch) {
    CupRun run("[WC]\nplaysec = 15\ndif = 5\n");
    const RunResult r = run.run("autoplay on\n" + run.matches(100), "1920x1080", 4);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(run.dumps.size(), 100u);

    const std::vector<Cup> all = cups(run.dumps);
    std::map<End, int> ends;
    for (const Cup& c : all) {
        ++ends[c.end];
        const nlohmann::json& last = *c.matches.back();
        const nlohmann::json& p = planner(last);
        EXPECT_TRUE(p["show"] == 1) << "the podium shows after the last match";
        switch (c.end) {
            case End::Champion:
                EXPECT_EQ(c.matches.size(), 7u);
                EXPECT_GT(score(last, "playerscore"), score(last, "enemyscore"));
                EXPECT_EQ(last["globals"]["bronzematch"], 0);
                break;
            case End::Bronze:
                // Three group matches, round of 16, quarter-final, the lost semi-final, bronze.
                EXPECT_EQ(c.matches.size(), 7u);
                EXPECT_EQ(last["globals"]["bronzematch"], 1);
                EXPECT_LT(score(*c.matches[5], "playerscore"), score(*c.matches[5], "enemyscore"));
                break;
            case End::Groups:
                EXPECT_EQ(c.matches.size(), 3u);
                break;
            default:
                break;
        }
    }
    EXPECT_GE(ends[End::Champion], 1);
    EXPECT_GE(ends[End::Groups], 1);
    EXPECT_GE(ends[End::Bronze], 1);
    ASSERT_GE(all.size(), 3u);

    // Each match is counted once, as its dump shows it.
    double goals = 0, against = 0, won = 0, lost = 0, playtime = 0;
    for (const nlohmann::json& d : run.dumps) {
        const double mine = score(d, "playerscore"), theirs = score(d, "enemyscore");
        goals += mine;
        against += theirs;
        won += mine > theirs;
        lost += mine < theirs;
        playtime += planner(d)["playtime"].get<double>() / 10000;
        EXPECT_EQ(d["globals"]["goalsscored"].get<double>(), goals);
        EXPECT_EQ(d["globals"]["gameswon"].get<double>(), won);
    }
    auto stored = run.ini();
    const auto& stat = stored["statistic"];
    EXPECT_EQ(stat.at("gamesplayed"), 100);
    EXPECT_EQ(stat.at("goalsscored"), goals);
    EXPECT_EQ(stat.at("goalsletin"), against);
    EXPECT_EQ(stat.at("gameswon"), won);
    EXPECT_EQ(stat.at("gameslost"), lost);
    EXPECT_NEAR(stat.at("playtime"), playtime, 1e-6);
    EXPECT_EQ(stat.at("tournamentswon"), ends[End::Champion]);
    // Every cup begun was picked by the single player; the last one may still be running.
    const double started = stat.at("tournamentssplayed");
    EXPECT_TRUE(started == all.size() || started == all.size() + 1) << started;
}

// A single player who lost the semi-final gives the bronze match up through the forfeit button:
// it is recorded 0-3, nothing is counted for it, and the podium and the restart follow.
TEST(FlowCupScenario, ASinglePlayerForfeitsThePendingBronzeMatch) {
    constexpr int kSeed = 8;
    // First find, with the built-in player, the match after which a bronze match is pending.
    CupRun probe;
    ASSERT_EQ(probe.run("autoplay on\n" + probe.matches(80), "640x360", kSeed).status, 0);
    int semi = -1;
    for (int i = 0; i < static_cast<int>(probe.dumps.size()) && semi < 0; ++i) {
        const nlohmann::json& p = planner(probe.dumps[i]);
        const std::string me = probe.dumps[i]["globals"]["playerlist"][0];
        if (bronzePending(p) && (p["bronze1t"] == me || p["bronze2t"] == me)) semi = i;
    }
    ASSERT_GE(semi, 0) << "no semi-final was lost in 80 matches";
    const nlohmann::json& before = probe.dumps[semi];

    // The same run up to that match, then the player lifts a finger on the forfeit button:
    // the quit button at (1720, 90) mirrored, a 280 x 180 area from (20, 20) to (300, 200).
    CupRun run;
    const std::string script = "autoplay on\n" + run.matches(semi + 1) +
                               "autoplay off\nup 0\nframes 20\n" + "tap " +
                               pixel(before, 160, 110) + "\nframes 2\ndump forfeit.json\n" +
                               "autoplay on\nuntil wcmainmenu 2000\ndump menu.json\n";
    const RunResult r = run.run(script, "640x360", kSeed);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(run.dumps.size(), static_cast<std::size_t>(semi + 1));
    EXPECT_EQ(run.dumps.back(), before) << "the two runs went apart";

    const nlohmann::json after = run.box.json("forfeit.json");
    const nlohmann::json& p = planner(after);
    const std::string me = after["globals"]["playerlist"][0];
    ASSERT_TRUE(finished(p));
    EXPECT_EQ(p["bronze1t"] == me ? p["bronze1score"] : p["bronze2score"], 0);
    EXPECT_EQ(p["bronze1t"] == me ? p["bronze2score"] : p["bronze1score"], 3);
    EXPECT_NE(p["bronzewinner"], me);
    EXPECT_EQ(after["screen"], "wcmain");

    // Two taps of the built-in player: the podium goes, then the game starts again, and the
    // main menu reads totals that know nothing of the forfeit.
    const nlohmann::json menu = run.box.json("menu.json");
    EXPECT_EQ(menu["screen"], "wcmainmenu");
    EXPECT_EQ(menu["globals"]["gamesplayed"], semi + 1);
    EXPECT_EQ(run.ini()["statistic"]["gamesplayed"], semi + 1);
}

// Two players pick two nations of group 1 and the built-in player plays every match of their
// cup: when the two meet, the second nation of the fixture holds the right-hand paddle with
// both paddles human, and no statistic or achievement is counted in the whole cup.
TEST(FlowCupScenario, TwoHumansMeetInASeveralPlayerCupThatCountsNothing) {
    // Brazil is centred when the picker opens; one nation to the right is Cameroon.
    const std::string settings =
        "[WC]\nplaysec = 15\nmult = 1\n[lastc]\nmid = 5\n[tutorial]\ngotm = 1\n";
    const std::string pick =
        "frames 1\ntap 1330 680\nframes 5\n"  // Play
        "answer Ann\ntap 960 700\nframes 2\n"
        "down 0 1200 700\nframes 1\nmove 0 1100 700\nframes 1\nmove 0 1000 700\nframes 1\n"
        "move 0 900 700\nframes 1\nmove 0 876 700\nframes 1\nmove 0 876 700\nframes 1\nup 0\n"
        "frames 120\nanswer Bob\ntap 960 700\nframes 2\n";
    // Find where the pick button is and how many matches the cup takes.
    CupRun menu(settings);
    ASSERT_EQ(menu.run("frames 1\ndump menu.json\n", "1920x1080").status, 0);
    const nlohmann::json shown = menu.box.json("menu.json");
    std::string play;
    for (const auto& e : shown["entities"])
        if (e["type"] == "playbutton")
            play = pixel(shown, (e["bbox"][0].get<double>() + e["bbox"][2].get<double>()) / 2,
                         (e["bbox"][1].get<double>() + e["bbox"][3].get<double>()) / 2);
    ASSERT_FALSE(play.empty());
    std::string script = pick;
    script.replace(script.find("1330 680"), 8, play);

    CupRun probe(settings);
    // A draw under which every match of the cup ends: the second human here never touches the
    // ball, so a level knockout between the two, or a ball left on the second's half (after the
    // first one's goal), would hold the match for ever.
    constexpr int kSeed = 2;
    ASSERT_EQ(probe.run(script + "dump picked.json\n", "1920x1080", kSeed).status, 0);
    const nlohmann::json picked = probe.box.json("picked.json");
    std::string startAt;
    for (const auto& e : picked["entities"])
        if (e["type"] == "pickbutton")
            startAt = pixel(picked, (e["bbox"][0].get<double>() + e["bbox"][2].get<double>()) / 2,
                            (e["bbox"][1].get<double>() + e["bbox"][3].get<double>()) / 2);
    ASSERT_FALSE(startAt.empty());
    ASSERT_EQ(picked["globals"]["playerlist"], (std::vector<std::string>{"Brazil", "Cameroon"}));
    script += "tap " + startAt + "\nuntil wcmain 100\nautoplay on\n";

    ASSERT_EQ(probe.run(script + probe.matches(16), "1920x1080", kSeed).status, 0);
    int last = -1;
    for (int i = 0; i < static_cast<int>(probe.dumps.size()) && last < 0; ++i)
        if (finished(planner(probe.dumps[i]))) last = i;
    ASSERT_GE(last, 0) << "the cup did not finish in 16 matches";

    CupRun run(settings);
    const RunResult r =
        run.run(script + run.matches(last + 1) + "until wcmainmenu 2000\ndump menu.json\n",
                "1920x1080", kSeed);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(run.dumps.size(), static_cast<std::size_t>(last + 1));
    bool met = false;
    for (const nlohmann::json& d : run.dumps) {
        EXPECT_EQ(d["globals"]["playerlist"].size(), 2u);
        EXPECT_EQ(d["globals"]["goalsscored"], 0);
        EXPECT_TRUE(d["globals"]["achieveturn"].empty()) << d["globals"]["achieveturn"];
        if (d["globals"]["multiplayer"] == 1) {
            met = true;
            // Brazil v Cameroon: Cameroon, the second nation, has the right-hand paddle.
            const nlohmann::json& images = planner(d)["playsprite"];
            EXPECT_EQ(d["globals"]["playersprite"], images["Cameroon"]);
            EXPECT_EQ(d["globals"]["enemysprite"], images["Brazil"]);
        }
    }
    EXPECT_TRUE(met) << "the two humans never met";
    EXPECT_TRUE(finished(planner(run.dumps.back())));
    const nlohmann::json end = run.box.json("menu.json");
    EXPECT_EQ(end["screen"], "wcmainmenu");
    EXPECT_EQ(end["globals"]["gamesplayed"], 0);
    EXPECT_EQ(run.ini()["statistic"].count("gamesplayed"), 0u);
}

}  // namespace
}  // namespace aircup::scenario
