#include "assets/build.hpp"

#include "assets/parts.hpp"

namespace aircup {

void buildAssets(AssetRegistry& assets) {
    art::addNationImages(assets);
}

}  // namespace aircup
