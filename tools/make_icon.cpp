// Renders the game's title badge, drawn by the game's own asset code, into the icon theme's
// sizes: OUT/<N>x<N>/apps/aircup.png. Run at build time, so the icon always matches the game.
//
//   aircup_make_icon OUT [IMAGE]    (IMAGE: the asset to use, default the title badge)

#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/build.hpp"
#include "assets/icon.hpp"
#include "png_file.hpp"

namespace {

constexpr int kSizes[] = {256, 128, 64, 48, 32};
constexpr const char* kDefaultImage = "obj2014";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: aircup_make_icon OUT [IMAGE]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argc == 3 ? argv[2] : kDefaultImage;
    aircup::AssetRegistry assets;
    aircup::buildAssets(assets);
    const aircup::Pixmap* image = assets.pixels(name);
    if (!image || image->empty()) {
        std::fprintf(stderr, "aircup_make_icon: the game draws no image \"%s\"\n", name.c_str());
        return 1;
    }
    for (int size : kSizes) {
        const std::filesystem::path dir =
            out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::string error;
        if (!aircup::tools::writePng(aircup::fitSquare(*image, size), dir / "aircup.png", &error)) {
            std::fprintf(stderr, "aircup_make_icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
