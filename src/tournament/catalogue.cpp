/*
 * Finds nations by exact name or picker position and gives the names of their images. A name is
 * looked up in kCatalogue, and the paddleOrder found there is the index into the image table.
 */
#include "tournament/catalogue.hpp"

#include "assets/names.hpp"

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
    // Wrapping lets a position run past either end: -1 reads slot 31 and 32 reads slot 0.
    return *byOrder[wrapPosition(position)];
}

namespace {
// The art is listed in paddle-image order; every nation must find its own images there.
static_assert([] {
    // Two nations sharing a paddleOrder fail this check, as one entry cannot carry both names; in
    // byOrder such a pair would leave a null slot.
    for (const Nation& n : kCatalogue)
        if (assets::kNationImages[n.paddleOrder].nation != n.name) return false;
    return true;
}());

int orderOf(std::string_view name) {
    const Nation* n = findNation(name);
    return n ? n->paddleOrder : -1;
}
}  // namespace

std::string flagImage(std::string_view name) {
    const int i = orderOf(name);
    return i < 0 ? std::string() : std::string(assets::kNationImages[i].flag);
}

std::string largePaddleImage(std::string_view name) {
    const int i = orderOf(name);
    return i < 0 ? std::string() : std::string(assets::kNationImages[i].large);
}

std::string smallPaddleImage(std::string_view name) {
    const int i = orderOf(name);
    return i < 0 ? std::string() : std::string(assets::kNationImages[i].small);
}

}  // namespace aircup
