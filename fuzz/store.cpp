// The settings file as the game meets it: any bytes at all in "gameinfo.ini". Opening and reading
// must never crash, every read is a finite number or the reader's default, and a save the game
// makes afterwards keeps every value it could read, with the new value in place.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check.hpp"
#include "engine/store.hpp"
#include "proof/store_generation.hpp"

namespace {

constexpr double kMissing = -12345.5;  // a default no file holds by chance

// One file per fuzzing process, on tmpfs where there is one; kept for the whole run (never freed,
// so the exit handler that removes it can still name it).
const std::filesystem::path& scratchFile() {
    static const std::filesystem::path* file = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        auto* made =
            new std::filesystem::path(base / ("aircup-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFile().parent_path(), ignored);
        });
        *made /= "gameinfo.ini";
        return made;
    }();
    return *file;
}

std::vector<double> readAll(const aircup::Store& store) {
    std::vector<double> values;
    for (const auto& k : aircup::proof::kGenerationKeys) {
        const double v = store.read(k.section, k.key, kMissing);
        CHECK(v == kMissing || std::isfinite(v));
        values.push_back(v);
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& file = scratchFile();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    aircup::Store store(file);
    store.open();
    std::vector<double> before = readAll(store);

    // The number text a value line could hold: whatever parses must print back to itself.
    double parsed = 0;
    if (aircup::Store::parseNumber({reinterpret_cast<const char*>(data), size}, parsed)) {
        double again = 0;
        CHECK(aircup::Store::parseNumber(aircup::Store::formatNumber(parsed), again));
        CHECK(again == parsed);
    }

    // The game saves one setting; the choice of key follows the input so every key gets its turn.
    const std::size_t changed = size % std::size(aircup::proof::kGenerationKeys);
    const double value = static_cast<double>(size) / 4;
    store.write(aircup::proof::kGenerationKeys[changed].section,
                aircup::proof::kGenerationKeys[changed].key, value);
    CHECK(store.close());
    before[changed] = value;

    store.open();
    CHECK(readAll(store) == before);
    store.close();
    return 0;
}
