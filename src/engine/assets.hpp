#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/pixmap.hpp"

namespace aircup {

// A named image. One screen unit is one pixel of the image at scale 1; the origin is the point
// of the image that an entity's position stands for (the centre unless the asset says otherwise).
struct ImageAsset {
    ImageAsset(Pixmap p = {}, Vec2 o = {}) : pixels(std::move(p)), origin(o) {}
    Pixmap pixels;  // empty once handed over to a renderer (AssetRegistry::handOver)
    Vec2 origin;
    Vec2 size;  // kept when the pixels are handed over
    double width() const { return pixels.empty() ? size.x : pixels.width(); }
    double height() const { return pixels.empty() ? size.y : pixels.height(); }
};

// A TrueType face at a point size; `file` is a full path.
struct FontAsset {
    std::string file;
    int pointSize = 24;
};

// Mono 16-bit PCM.
struct SoundAsset {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0; }
};

// Draws an image when it is first needed.
using ImageMaker = std::function<ImageAsset()>;
// Synthesises a sound when it is first played.
using SoundMaker = std::function<SoundAsset()>;

// Every image, font and sound of the game under its name. Images and sounds given as makers are
// made the first time someone asks for them, so start-up makes only what the first screen shows
// and art a session never shows costs no memory. One thread (the game's) asks for assets.
class AssetRegistry {
  public:
    void addImage(std::string name, ImageAsset image);
    void addImage(std::string name, ImageMaker make);
    void addFont(std::string name, FontAsset font);
    void addSound(std::string name, SoundAsset sound);
    void addSound(std::string name, SoundMaker make);

    // nullptr when there is no asset of that name. An image's size and origin are always there;
    // its pixels may have been handed over.
    const ImageAsset* image(std::string_view name) const;
    // The image's pixels, drawn again if they were handed over; nullptr when there is no image of
    // that name.
    const Pixmap* pixels(std::string_view name) const;
    // The caller keeps its own copy of the image's pixels (a texture): the registry frees its
    // copy if it can draw it again, so the art on show is not held twice.
    void handOver(std::string_view name) const;
    const FontAsset* font(std::string_view name) const;
    const SoundAsset* sound(std::string_view name) const;

    std::size_t imageCount() const { return images_.size(); }
    std::vector<std::string_view> imageNames() const;
    const std::map<std::string, FontAsset, std::less<>>& fonts() const { return fonts_; }

  private:
    struct ImageEntry {
        ImageMaker make;                  // none for images given ready-made
        std::optional<ImageAsset> image;  // once it is drawn
    };
    mutable std::map<std::string, ImageEntry, std::less<>> images_;
    std::map<std::string, FontAsset, std::less<>> fonts_;
    struct SoundEntry {
        SoundMaker make;
        std::optional<SoundAsset> sound;  // once it is made
    };
    mutable std::map<std::string, SoundEntry, std::less<>> sounds_;
};

}  // namespace aircup
