/*
 * Keeps the window's place as five numbers in one section of a small store file. Reading takes all
 * five or none, so a damaged or partial file counts as nothing remembered.
 */
#include "platform/app/window_memory.hpp"

#include <cmath>

#include "engine/store.hpp"

namespace aircup {

namespace {

constexpr const char* kSection = "window";
// The default for an absent entry. A 0 would pass for a real position, while NAN fails the
// isfinite check.
constexpr double kMissing = NAN;

}  // namespace

std::optional<WindowPlace> readWindowPlace(const std::filesystem::path& dataDir) {
    std::error_code ec;
    if (!std::filesystem::exists(dataDir / kWindowFile, ec)) return std::nullopt;
    Store store(dataDir / kWindowFile);
    StoreAccess s(store);
    const double x = s->read(kSection, "x", kMissing), y = s->read(kSection, "y", kMissing);
    const double w = s->read(kSection, "width", kMissing);
    const double h = s->read(kSection, "height", kMissing);
    const double full = s->read(kSection, "fullscreen", kMissing);
    for (double v : {x, y, w, h, full})
        if (!std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
    return WindowPlace{int(x), int(y), int(w), int(h), full != 0};
}

bool writeWindowPlace(const std::filesystem::path& dataDir, const WindowPlace& p) {
    Store store(dataDir / kWindowFile);
    store.open();
    store.write(kSection, "x", p.x);
    store.write(kSection, "y", p.y);
    store.write(kSection, "width", p.width);
    store.write(kSection, "height", p.height);
    store.write(kSection, "fullscreen", p.fullScreen ? 1 : 0);
    // The individual writes are not checked; the result of close is what the caller gets.
    return store.close();
}

}  // namespace aircup
