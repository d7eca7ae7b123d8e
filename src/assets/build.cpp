#include "assets/build.hpp"

namespace aircup {

void buildAssets(AssetRegistry&) {}

}  // namespace aircup
