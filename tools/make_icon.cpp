// Renders the game's title badge, drawn by the game's own asset code, into the icon theme's
// sizes: OUT/<N>x<N>/apps/aircup.png. Run at build time, so the icon always matches the game.
//
//   aircup_make_icon OUT [IMAGE]    (IMAGE: the asset to use, default the title badge)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/build.hpp"
#include "png_file.hpp"

namespace {

constexpr int kSizes[] = {256, 128, 64, 48, 32};
constexpr const char* kDefaultImage = "obj2014";

// The image centred on a square canvas of `size` pixels, shrunk (never enlarged) to fit it,
// by averaging the source pixels each target pixel covers, weighted by their opacity so that
// transparent surroundings do not darken the rim.
aircup::Pixmap fitSquare(const aircup::Pixmap& src, int size) {
    const double scale = std::min(1.0, double(size) / std::max(src.width(), src.height()));
    const double w = src.width() * scale, h = src.height() * scale;
    const double left = (size - w) / 2, top = (size - h) / 2;
    aircup::Pixmap out(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The target pixel's square in source pixels.
            const double sx0 = (x - left) / scale, sx1 = (x + 1 - left) / scale;
            const double sy0 = (y - top) / scale, sy1 = (y + 1 - top) / scale;
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = std::max(0, int(std::floor(sy0)));
                 sy < std::min(src.height(), int(std::ceil(sy1))); ++sy) {
                const double cy = std::min(sy1, sy + 1.0) - std::max(sy0, double(sy));
                for (int sx = std::max(0, int(std::floor(sx0)));
                     sx < std::min(src.width(), int(std::ceil(sx1))); ++sx) {
                    const double cover = cy * (std::min(sx1, sx + 1.0) - std::max(sx0, double(sx)));
                    if (cover <= 0) continue;
                    const aircup::Color c = src.at(sx, sy);
                    const double weight = cover * c.a;
                    r += weight * c.r;
                    g += weight * c.g;
                    b += weight * c.b;
                    a += weight;
                }
            }
            const double area = (sx1 - sx0) * (sy1 - sy0);
            if (a <= 0) continue;
            auto channel = [](double v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            out.set(x, y, {channel(r / a), channel(g / a), channel(b / a), channel(a / area)});
        }
    }
    return out;
}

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
    const aircup::ImageAsset* image = assets.image(name);
    if (!image || image->pixels.empty()) {
        std::fprintf(stderr, "aircup_make_icon: the game draws no image \"%s\"\n", name.c_str());
        return 1;
    }
    for (int size : kSizes) {
        const std::filesystem::path dir =
            out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::string error;
        if (!aircup::tools::writePng(fitSquare(image->pixels, size), dir / "aircup.png", &error)) {
            std::fprintf(stderr, "aircup_make_icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
