#include <memory>

#include "platform/app/data_dir.hpp"
#include "platform/app/run_game.hpp"
#include "platform/app/session.hpp"
#include "platform/headless/exit_status.hpp"

namespace aircup {

// The page plays one game in its canvas: scripts, headless runs and recordings are the
// desktop's, and their code is not in the page's download.
int runGame(CommandLine o) {
    if (o.script || o.headless || o.record)
        return reportFailure(kExitUsage, "the browser build plays in its page only");
    std::string why;
    const auto dataDir = prepareDataDir(o.dataDir, &why);
    if (!dataDir) return reportFailure(kExitUsage, why);
    auto session = Session::create(o, *dataDir, nullptr, &why);
    if (!session) return reportFailure(kExitFailure, why);
    // The page calls the game's steps after this call has gone: the loop leaves it by a
    // JavaScript exception, which runs the destructors of every frame it passes through on its
    // way out. So the page's one session is kept beyond them, as long as the page.
    static std::unique_ptr<Session> pageSession;
    pageSession = std::move(session);
    pageSession->runWindowed();
    return kExitOk;
}

}  // namespace aircup
