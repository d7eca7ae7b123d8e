#include "engine/assets.hpp"

namespace aircup {

namespace {
template <class Map>
const typename Map::mapped_type* lookup(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

void AssetRegistry::addImage(std::string name, ImageAsset image) {
    images_.insert_or_assign(std::move(name), ImageEntry{{}, std::move(image)});
}
void AssetRegistry::addImage(std::string name, ImageMaker make) {
    images_.insert_or_assign(std::move(name), ImageEntry{std::move(make), std::nullopt});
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

const ImageAsset* AssetRegistry::image(std::string_view name) const {
    auto it = images_.find(name);
    if (it == images_.end()) return nullptr;
    ImageEntry& e = it->second;
    if (!e.image) e.image = e.make();
    return &*e.image;
}

const Pixmap* AssetRegistry::pixels(std::string_view name) const {
    auto it = images_.find(name);
    if (it == images_.end()) return nullptr;
    ImageEntry& e = it->second;
    if (e.image && e.image->pixels.empty() && e.make) e.image->pixels = e.make().pixels;
    return &image(name)->pixels;
}

void AssetRegistry::handOver(std::string_view name) const {
    auto it = images_.find(name);
    if (it == images_.end() || !it->second.make || !it->second.image) return;
    ImageAsset& a = *it->second.image;
    if (a.pixels.empty()) return;  // already handed over
    a.size = {a.pixels.width() * 1.0, a.pixels.height() * 1.0};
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
