// One store access as the end of a match makes several (open, raise a count, close): on a free
// data folder, where it costs the write and its fsync, and while another program holds the
// folder's lock, where the change waits and the access must cost a few milliseconds at most,
// never a stall that grows with the writes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/store.hpp"

namespace aircup {
namespace {

struct Folder {
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "aircup-bench-store-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_StoreAccess(benchmark::State& state) {
    const bool locked = state.range(0) != 0;
    Folder folder;
    FolderLock other(folder.path / "aircup.lock");
    if (locked && !other.acquire(std::chrono::milliseconds(0))) state.SkipWithError("no lock");
    {
        Store store(folder.path / "gameinfo.ini");
        // The first access of a run waits longer once; the figure is for every one after it.
        { StoreAccess first(store); }
        for (auto _ : state) {
            StoreAccess s(store);
            benchmark::DoNotOptimize(s->add("statistic", "gamesplayed", 1));
        }
        // Freed before the store ends, so what waits is written at once, not after a wait.
        if (locked) other.release();
    }
    state.SetLabel(locked ? "lock held by another program" : "free folder");
}
BENCHMARK(BM_StoreAccess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aircup
