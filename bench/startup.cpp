/*
 * Times Session::create() and one game frame together, once with the software renderer and once
 * with OpenGL, in a folder under the temporary directory that all iterations of a run share.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/app/session.hpp"
#include "platform/headless/automation.hpp"

namespace aircup {
namespace {

// From nothing to the first drawn frame of a headless run: assets, platform, game start.
void StartupToFirstFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "aircup_bench_startup";
    std::filesystem::create_directories(dir);
    CommandLine options;
    options.headless = true;
    options.seed = 1;
    options.renderer = state.range(0) ? "opengl" : "software";
    std::string error;
    for (auto _ : state) {
        // The session is local to the loop body, so its teardown is timed too, and it is gone
        // before the folder is removed.
        auto session = Session::create(
            options, dir, automationFor(options.headless, options.record, options.seed), &error);
        if (!session) {
            state.SkipWithError(error.c_str());
            break;
        }
        session->game().frame();
        benchmark::DoNotOptimize(session->game().frameCount());
        state.SetLabel(session->platform().rendererName());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(StartupToFirstFrame)->Arg(0)->Arg(1)->ArgName("opengl")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aircup
