// Renders the game's title badge, drawn by the game's own asset code, as the game's icons. Run
// at build time, so the icons always match the game.
//
//   aircup_make_icon OUT [IMAGE]   the icon theme's sizes, OUT/<N>x<N>/apps/aircup.png (IMAGE:
//                                  another of the game's images to use instead of the badge)
//   aircup_make_icon --web OUT     the browser build's OUT/icon-192.png, OUT/icon-512.png (what a
//                                  phone installs the page with) and OUT/favicon.ico

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/build.hpp"
#include "assets/icon.hpp"
#include "png_file.hpp"

namespace {

constexpr int kSizes[] = {256, 128, 64, 48, 32};
constexpr int kWebSizes[] = {192, 512};
constexpr int kFaviconSizes[] = {16, 32};
constexpr const char* kDefaultImage = "obj2014";

// An .ico file of PNG pictures, which every browser reads.
std::vector<std::uint8_t> icoFile(const std::vector<std::vector<std::uint8_t>>& pngs,
                                  const std::vector<int>& sizes) {
    std::vector<std::uint8_t> out;
    auto put16 = [&](unsigned v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put16(0);  // reserved
    put16(1);  // an icon
    put16(unsigned(pngs.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(pngs.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        out.push_back(std::uint8_t(sizes[i] % 256));  // 0 stands for 256
        out.push_back(std::uint8_t(sizes[i] % 256));
        out.push_back(0);  // no palette
        out.push_back(0);
        put16(1);   // colour planes
        put16(32);  // bits per pixel
        put32(std::uint32_t(pngs[i].size()));
        put32(offset);
        offset += std::uint32_t(pngs[i].size());
    }
    for (const auto& png : pngs)
        out.insert(out.end(), png.begin(), png.end());
    return out;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "aircup_make_icon: %s\n", why.c_str());
    return 1;
}

int writeWebIcons(const aircup::AssetRegistry& assets, const std::filesystem::path& out) {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    std::string error;
    for (int size : kWebSizes)
        if (!aircup::tools::writePng(aircup::gameIcon(assets, size),
                                     out / ("icon-" + std::to_string(size) + ".png"), &error))
            return fail(error);
    std::vector<std::vector<std::uint8_t>> pngs;
    std::vector<int> sizes(std::begin(kFaviconSizes), std::end(kFaviconSizes));
    for (int size : sizes) {
        pngs.push_back(aircup::tools::encodePng(aircup::gameIcon(assets, size)));
        if (pngs.back().empty()) return fail("cannot compress the favicon");
    }
    if (!aircup::tools::writeFile(icoFile(pngs, sizes), out / "favicon.ico", &error))
        return fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool web = argc == 3 && std::string(argv[1]) == "--web";
    if (!web && (argc < 2 || argc > 3)) {
        std::fprintf(stderr, "usage: aircup_make_icon OUT [IMAGE] | aircup_make_icon --web OUT\n");
        return 2;
    }
    aircup::AssetRegistry assets;
    aircup::buildAssets(assets);
    if (web) return writeWebIcons(assets, argv[2]);
    const std::filesystem::path out = argv[1];
    const std::string name = argc == 3 ? argv[2] : kDefaultImage;
    const aircup::Pixmap* image = assets.pixels(name);
    if (!image || image->empty()) return fail("the game draws no image \"" + name + "\"");
    for (int size : kSizes) {
        const std::filesystem::path dir =
            out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::string error;
        const aircup::Pixmap icon = name == kDefaultImage ? aircup::gameIcon(assets, size)
                                                          : aircup::fitSquare(*image, size);
        if (!aircup::tools::writePng(icon, dir / "aircup.png", &error)) return fail(error);
    }
    return 0;
}
