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
    images_.insert_or_assign(std::move(name), std::move(image));
}
void AssetRegistry::addFont(std::string name, FontAsset font) {
    fonts_.insert_or_assign(std::move(name), std::move(font));
}
void AssetRegistry::addSound(std::string name, SoundAsset sound) {
    sounds_.insert_or_assign(std::move(name), std::move(sound));
}

const ImageAsset* AssetRegistry::image(std::string_view name) const {
    return lookup(images_, name);
}
const FontAsset* AssetRegistry::font(std::string_view name) const {
    return lookup(fonts_, name);
}
const SoundAsset* AssetRegistry::sound(std::string_view name) const {
    return lookup(sounds_, name);
}

}  // namespace aircup
