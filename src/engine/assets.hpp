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

// A named image. Its size and origin are in screen units: one unit is one pixel of the image
// made at scale 1. A display that shows a unit larger than a pixel gets the image made at
// about its own scale, the same size in units with more pixels in it. The origin is the point
// of the image that an entity's position stands for (the centre unless the asset says otherwise).
struct ImageAsset {
    // Made at scale 1: the size is the pixels'.
    ImageAsset(Pixmap p = {}, Vec2 o = {})
        : pixels(std::move(p)), origin(o), size{double(pixels.width()), double(pixels.height())} {}
    ImageAsset(Pixmap p, Vec2 o, Vec2 unitSize) : pixels(std::move(p)), origin(o), size(unitSize) {}
    Pixmap pixels;  // empty once handed over to a renderer (AssetRegistry::handOver)
    Vec2 origin;
    Vec2 size;
    double width() const { return size.x; }
    double height() const { return size.y; }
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

// Draws an image when it is first needed, at `scale` pixels per unit (1, or one of
// AssetRegistry::imageScale's steps above it). Its size and origin in units must not depend on
// the scale: layout and the state dump read them.
using ImageMaker = std::function<ImageAsset(double scale)>;
// An image drawn at one pixel per unit whatever it is shown at (art that is only drawn into
// canvases of its own pixels).
using FixedImageMaker = std::function<ImageAsset()>;
// Synthesises a sound when it is first played.
using SoundMaker = std::function<SoundAsset()>;

// Every image, font and sound of the game under its name. Images and sounds given as makers are
// made the first time someone asks for them, so start-up makes only what the first screen shows
// and art a session never shows costs no memory. One thread (the game's) asks for assets.
class AssetRegistry {
  public:
    void addImage(std::string name, ImageAsset image);
    void addImage(std::string name, ImageMaker make);
    void addImage(std::string name, FixedImageMaker make);
    void addFont(std::string name, FontAsset font);
    void addSound(std::string name, SoundAsset sound);
    void addSound(std::string name, SoundMaker make);

    // nullptr when there is no asset of that name. An image's size and origin are always there;
    // its pixels may have been handed over.
    const ImageAsset* image(std::string_view name) const;
    // The image's pixels at `scale` (one of imageScale's steps), drawn again if they were handed
    // over or made at another scale; nullptr when there is no image of that name. An image
    // that draws only at 1 gives its pixels at 1 (the caller stretches them). `*madeAt` tells the
    // scale the pixels have.
    const Pixmap* pixels(std::string_view name, double scale = 1, double* madeAt = nullptr) const;
    // The caller keeps its own copy of the image's pixels (a texture): the registry frees its
    // copy if it can draw it again, so the art on show is not held twice.
    void handOver(std::string_view name) const;
    // The scale an image shown at `shown` pixels per unit is made at: 1 up to a little over 1
    // (every display up to the screens' own size, so their pictures stay as they are), above
    // that the nearest eighth, at most kMaxImageScale. Steps keep a resize from redrawing the
    // art at every size; the cap bounds its memory (the pixels grow as the scale squared).
    static double imageScale(double shown);
    static constexpr double kMaxImageScale = 3;
    // Images first made from now on (their size asked for before they are drawn) are made at
    // `scale`, the one the renderer last drew at, so they need not be drawn twice.
    void expectScale(double scale) const { expected_ = scale; }
    const FontAsset* font(std::string_view name) const;
    const SoundAsset* sound(std::string_view name) const;

    std::size_t imageCount() const { return images_.size(); }
    std::vector<std::string_view> imageNames() const;
    const std::map<std::string, FontAsset, std::less<>>& fonts() const { return fonts_; }

  private:
    struct ImageEntry {
        ImageMaker make;                  // none for images given ready-made
        bool scales = false;              // make draws at any scale, not only at 1
        std::optional<ImageAsset> image;  // once it is drawn
        double scale = 1;                 // of image's pixels, or of the ones handed over
    };
    ImageAsset& draw(ImageEntry& e, double scale) const;
    mutable double expected_ = 1;
    mutable std::map<std::string, ImageEntry, std::less<>> images_;
    std::map<std::string, FontAsset, std::less<>> fonts_;
    struct SoundEntry {
        SoundMaker make;
        std::optional<SoundAsset> sound;  // once it is made
    };
    mutable std::map<std::string, SoundEntry, std::less<>> sounds_;
};

}  // namespace aircup
