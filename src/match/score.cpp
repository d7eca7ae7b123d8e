#include "match/score.hpp"

namespace aircup {

namespace {
MatchHost* host(Game& game) {
    for (Entity* e : game.entities())
        if (auto* h = dynamic_cast<MatchHost*>(e)) return h;
    return nullptr;
}
}  // namespace

void countGoal(Game& game, Scorer scorer) {
    if (MatchHost* h = host(game)) h->addGoal(game, scorer);
}

void offerFirstGoal(Game& game) {
    if (MatchHost* h = host(game)) h->unlockFirstGoal(game);
}

}  // namespace aircup
