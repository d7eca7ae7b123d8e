#include "tournament/catalogue.hpp"

namespace aircup {

const Nation* findNation(std::string_view name) {
    for (const Nation& n : kCatalogue)
        if (n.name == name) return &n;
    return nullptr;
}

const Nation& nationAtPaddleOrder(int position) {
    static const std::array<const Nation*, kNations> byOrder = [] {
        std::array<const Nation*, kNations> out{};
        for (const Nation& n : kCatalogue)
            out[n.paddleOrder] = &n;
        return out;
    }();
    return *byOrder[wrapPosition(position)];
}

namespace {
// Placeholder until the asset names land.
constexpr std::array<std::string_view, kNations> kFlagImages{};
constexpr std::array<std::string_view, kNations> kLargePaddleImages{};
constexpr std::array<std::string_view, kNations> kSmallPaddleImages{};

int orderOf(std::string_view name) {
    const Nation* n = findNation(name);
    return n ? n->paddleOrder : -1;
}
}  // namespace

std::string flagImage(std::string_view name) {
    const int i = orderOf(name);
    return i < 0 ? std::string() : std::string(kFlagImages[i]);
}

std::string largePaddleImage(std::string_view name) {
    const int i = orderOf(name);
    return i < 0 ? std::string() : std::string(kLargePaddleImages[i]);
}

std::string smallPaddleImage(std::string_view name) {
    const int i = orderOf(name);
    return i < 0 ? std::string() : std::string(kSmallPaddleImages[i]);
}

}  // namespace aircup
