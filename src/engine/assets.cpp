/*
 * Keeps images, fonts and sounds by name, and makes those given as makers on first request.
 * image() fills an entry once; pixels() redraws its pixels when the scale differs or handOver()
 * has freed them, while size and origin stay as first made. These lookups are const but change
 * mutable maps, so they must not run on several threads at once.
 */
#include "engine/assets.hpp"

#include <algorithm>
#include <cmath>

namespace aircup {

namespace {
template <class Map>
const typename Map::mapped_type* lookup(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

void AssetRegistry::addImage(std::string name, ImageAsset image) {
    // A name added again replaces the whole entry, along with any picture already made for it.
    images_.insert_or_assign(std::move(name), ImageEntry{{}, false, std::move(image)});
}
void AssetRegistry::addImage(std::string name, ImageMaker make) {
    images_.insert_or_assign(std::move(name), ImageEntry{std::move(make), true, std::nullopt});
}
void AssetRegistry::addImage(std::string name, FixedImageMaker make) {
    images_.insert_or_assign(
        std::move(name),
        ImageEntry{[make = std::move(make)](double) { return make(); }, false, std::nullopt});
}
void AssetRegistry::addFont(std::string name, FontAsset font) {
    fonts_.insert_or_assign(std::move(name), std::move(font));
}
void AssetRegistry::addSound(std::string name, SoundAsset sound) {
    sounds_.insert_or_assign(std::move(name), SoundEntry{{}, std::move(sound)});
}
void AssetRegistry::addSound(std::string name, SoundMaker make) {
    sounds_.insert_or_assign(std::move(name), SoundEntry{std::move(make), std::nullopt});
}

double AssetRegistry::imageScale(double shown) {
    // Up to a sixteenth over 1 the stretch cannot be seen; NaN reads as 1 too.
    if (!(shown > 1.0625)) return 1;
    // The limit of 1.0625 is halfway to the first step, 1.125. A value of 1.3 gives 10.4 eighths,
    // rounded to 10, so 1.25; 5 is capped at 3.
    return std::min(kMaxImageScale, std::round(shown * 8) / 8);
}

ImageAsset& AssetRegistry::draw(ImageEntry& e, double scale) const {
    // Needs an entry with a maker, as calling an empty std::function throws. Ready-made entries
    // hold their image from the start and never get here.
    e.image = e.make(scale);
    e.scale = scale;
    return *e.image;
}

const ImageAsset* AssetRegistry::image(std::string_view name) const {
    auto it = images_.find(name);
    if (it == images_.end()) return nullptr;
    ImageEntry& e = it->second;
    if (!e.image) draw(e, e.scales ? expected_ : 1);
    return &*e.image;
}

const Pixmap* AssetRegistry::pixels(std::string_view name, double scale, double* madeAt) const {
    auto it = images_.find(name);
    if (it == images_.end()) return nullptr;
    ImageEntry& e = it->second;
    const double want = e.scales ? scale : 1;
    if (!e.image) {
        // Comparing doubles exactly works because the steps are eighths, which a double holds
        // without rounding.
        draw(e, want);
    } else if (e.make && (e.image->pixels.empty() || e.scale != want)) {
        // Only the pixels change: the size and origin in units are the scale's own already.
        e.image->pixels = e.make(want).pixels;
        e.scale = want;
    }
    if (madeAt) *madeAt = e.scale;
    return &e.image->pixels;
}

void AssetRegistry::handOver(std::string_view name) const {
    auto it = images_.find(name);
    // An image without a maker keeps its pixels, since nothing could draw them again.
    if (it == images_.end() || !it->second.make || !it->second.image) return;
    ImageAsset& a = *it->second.image;
    a.pixels = Pixmap();
}
std::vector<std::string_view> AssetRegistry::imageNames() const {
    std::vector<std::string_view> names;
    names.reserve(images_.size());
    for (const auto& [name, entry] : images_)
        names.push_back(name);
    return names;
}
const FontAsset* AssetRegistry::font(std::string_view name) const {
    return lookup(fonts_, name);
}
const SoundAsset* AssetRegistry::sound(std::string_view name) const {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return nullptr;
    SoundEntry& e = it->second;
    if (!e.sound) e.sound = e.make();
    return &*e.sound;
}

}  // namespace aircup
