#include "engine/frame_pacer.hpp"

namespace aircup {

LoopTurn playTurn(Game& game, FramePacer& pacer, std::int64_t now,
                  const std::function<void(Game&)>& runFrame, bool refresh) {
    LoopTurn turn;
    pacer.advance(now);
    if (game.modal()) {
        pacer.forgive();
        return turn;
    }
    while (pacer.due() && turn.ran < FramePacer::kMaxCatchUp) {
        runFrame(game);
        pacer.ran();
        ++turn.ran;
        if (game.modal() || game.ended()) break;
    }
    // A frame that stopped at a dialog never settled its picture: the last one stays under it.
    if (game.modal() || game.ended()) return turn;
    if (refresh && (pacer.undrawn() > 0 || game.moving())) {
        game.redraw(pacer.blend());
        pacer.drawn();
        turn.drew = true;
    }
    return turn;
}

}  // namespace aircup
