/*
 * Plays parsed commands into a game. Frames run only in the frames, tap and until commands,
 * through frame(), which settles open dialogs on both sides; the other commands queue input or
 * answers, switch autoplay or write a file between frames. Events queued after the last of those
 * frames therefore see no frame from this run. An ended game or a false from the frame hook stops
 * the run with success, while a missed until or a failed file write returns at once with its
 * script line.
 */
#include "platform/headless/script_runner.hpp"

#include <nlohmann/json.hpp>

#include "engine/files.hpp"
#include "platform/headless/exit_status.hpp"

namespace aircup {

namespace {

// A dialog whose answer opens another one, over and over, must not hang the runner: after this
// many in a row the frame loop goes on (and stays held until the next settle).
constexpr int kMaxDialogsInARow = 1000;

bool writeDump(const Game& game, const std::string& path, std::string* why) {
    // A player's name may be any bytes; the dump stays valid JSON.
    const std::string text =
        game.dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // A tool reading the dump finds the last whole one or this one, never a part.
    return replaceFile(path, text, /*durable=*/false, why);
}

}  // namespace

// A message uses up no queued answer. With "Ann" and a cancel queued, three prompts in a row get
// Ann, cancel and cancel: the third finds the queue empty, and nullopt cancels.
void ModalAnswers::settle(Game& game) {
    for (int n = 0; n < kMaxDialogsInARow && game.modal(); ++n) {
        if (game.modal()->kind == Modal::Kind::Message) {
            game.answerModal(std::nullopt);
            continue;
        }
        std::optional<std::string> answer;
        if (!answers_.empty()) {
            answer = std::move(answers_.front());
            answers_.pop_front();
        }
        game.answerModal(std::move(answer));
    }
}

bool ScriptRunner::frame() {
    // Answers a dialog left open from before; the answer may end the game, so ended() is tested
    // after it.
    answers_.settle(game_);
    if (game_.ended() || stopped_) return false;
    game_.frame();
    // A prompt opened by this frame is answered here, so its answer must be queued before the
    // frame runs; one queued later goes to a later prompt.
    answers_.settle(game_);
    // stopped_ is never reset, so one false ends the run for later commands as well.
    if (afterFrame_ && !afterFrame_(game_)) stopped_ = true;
    return !game_.ended() && !stopped_;
}

bool ScriptRunner::frames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i)
        if (!frame()) return false;
    return true;
}

void ScriptRunner::touch(InputEvent::Type type, int point, Vec2 pos) {
    InputEvent e;
    e.type = type;
    e.point = point;
    e.pos = pos;
    game_.input().queue(e);
}

void ScriptRunner::key(InputEvent::Type type, Key k) {
    InputEvent e;
    e.type = type;
    e.key = k;
    game_.input().queue(e);
}

ScriptOutcome ScriptRunner::failure(const ScriptCommand& c, int status,
                                    const std::string& why) const {
    return {status, "script line " + std::to_string(c.line) + ": " + why};
}

ScriptOutcome ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    using K = ScriptCommand::Kind;
    using T = InputEvent::Type;
    // Frames are painted only while a picture is still to come: a shot, or the T key, which
    // saves the last finished frame.
    const auto takesPicture = [](const ScriptCommand& c) {
        return c.kind == K::Shot ||
               ((c.kind == K::Press || c.kind == K::Hold) && c.key == letterKey('t'));
    };
    std::size_t picturesLeft = 0;
    for (const ScriptCommand& c : commands)
        picturesLeft += takesPicture(c);
    for (const ScriptCommand& c : commands) {
        if (game_.ended() || stopped_) break;
        // Called before the count drops, so a shot still counts for itself: for frames, shot,
        // frames the hook hears true, true, false.
        if (paint_) paint_(picturesLeft > 0);
        picturesLeft -= takesPicture(c);
        bool goesOn = true;
        switch (c.kind) {
            case K::Frames:
                goesOn = frames(c.count);
                break;
            case K::Down:
                touch(T::TouchDown, c.point, c.pos);
                break;
            case K::Move:
                touch(T::TouchMove, c.point, c.pos);
                break;
            case K::Up:
                touch(T::TouchUp, c.point);
                break;
            case K::Tap:
                touch(T::TouchDown, 0, c.pos);
                goesOn = frame();
                // The release is queued after the first frame, so down and up fall in separate
                // frames and a tap costs two. It uses point 0, the same one a held "down 0" uses.
                touch(T::TouchUp, 0);
                goesOn = goesOn && frame();
                break;
            case K::Press:
                // The engine applies one edge of a key per frame, so the release waits a frame.
                key(T::KeyDown, c.key);
                key(T::KeyUp, c.key);
                break;
            case K::Hold:
                key(T::KeyDown, c.key);
                break;
            case K::Release:
                key(T::KeyUp, c.key);
                break;
            case K::Stick: {
                InputEvent e;
                e.type = T::Stick;
                e.point = c.point;
                e.pos = c.pos;
                game_.input().queue(e);
                break;
            }
            case K::Answer:
                answers_.queue(c.text);
                break;
            case K::Cancel:
                answers_.queue(std::nullopt);
                break;
            case K::Until: {
                std::uint64_t n = 0;
                // A screen already showing costs no frame. If the game ends while waiting, goesOn
                // turns false and the run succeeds without the screen.
                while (goesOn && game_.screen() != c.text) {
                    // With a count of 3, n is 0, 1 and 2 for the three frames; the screen is
                    // looked at once more, then n == 3 fails.
                    if (n++ == c.count)
                        return failure(c, kExitUntilMissed,
                                       "screen \"" + c.text + "\" not reached in " +
                                           std::to_string(c.count) + " frames (still on \"" +
                                           game_.screen() + "\")");
                    goesOn = frame();
                }
                break;
            }
            case K::Autoplay:
                game_.setAutoplay(c.on);
                break;
            case K::Shot: {
                Renderer* r = game_.renderer();
                std::string why;
                if (!r) why = "nothing is drawn in this run";
                if (!r || !r->savePng(c.text, &why))
                    return failure(c, kExitFailure,
                                   "cannot save the shot \"" + c.text +
                                       "\": " + (why.empty() ? "unknown error" : why));
                break;
            }
            case K::Dump: {
                std::string why;
                if (!writeDump(game_, c.text, &why))
                    return failure(c, kExitFailure, "cannot dump to \"" + c.text + "\": " + why);
                break;
            }
        }
        if (!goesOn) break;
    }
    return {};
}

void runUntilEnded(Game& game) {
    ModalAnswers none;
    while (true) {
        // Settled before ended() is tested, since cancelling a dialog may end the game. Nothing is
        // queued in none, so each prompt is cancelled.
        none.settle(game);
        if (game.ended()) return;
        game.frame();
    }
}

}  // namespace aircup
