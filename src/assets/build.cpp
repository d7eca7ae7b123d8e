/*
 * Fills the given registry by passing it to each part in turn, from the nation images to the fonts
 * and, last, the sounds.
 */
#include "assets/build.hpp"

#include "assets/parts.hpp"

namespace aircup {

void buildAssets(AssetRegistry& assets) {
    art::addNationImages(assets);
    art::addPitchImages(assets);
    art::addMatchImages(assets);
    art::addMenuImages(assets);
    art::addSettingsImages(assets);
    art::addTournamentImages(assets);
    art::addPickerImages(assets);
    art::addPanelImages(assets);
    art::addFonts(assets);
    art::addSounds(assets);
}

}  // namespace aircup
