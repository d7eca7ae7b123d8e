#pragma once

#include "engine/assets.hpp"

// The builders behind buildAssets, one per group of art.
namespace aircup::art {

void addNationImages(AssetRegistry& assets);
void addPitchImages(AssetRegistry& assets);
void addMatchImages(AssetRegistry& assets);
void addMenuImages(AssetRegistry& assets);
void addSettingsImages(AssetRegistry& assets);
void addTournamentImages(AssetRegistry& assets);
void addPickerImages(AssetRegistry& assets);
void addPanelImages(AssetRegistry& assets);
void addFonts(AssetRegistry& assets);
void addSounds(AssetRegistry& assets);

// An image whose origin is its centre, or the given point.
inline ImageAsset centred(Pixmap p) {
    const Vec2 o{p.width() / 2.0, p.height() / 2.0};
    return {std::move(p), o};
}
inline ImageAsset anchored(Pixmap p, Vec2 origin) {
    return {std::move(p), origin};
}

}  // namespace aircup::art
