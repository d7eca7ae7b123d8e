#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "engine/draw.hpp"
#include "platform/sdl/font_file.hpp"
#include "platform/sdl/retired.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// Fonts by asset name and texts rendered once into textures, kept in a bounded
// least-recently-used cache. A text is rendered near the pixel size it is shown at, so a
// scaled text stays sharp; sizes are bucketed so a pulsing scale does not render every frame.
// A text in one colour is white, tinted when drawn, unless the renderer asks for the colour
// baked in as it does for four corner colours: drawing it is then a plain copy however often it
// is shown.
class TextCache {
  public:
    // Textures the cache lets go are handed to `retired`: a frame drawn later may still use them.
    TextCache(SDL_Renderer* renderer, const AssetRegistry& assets, Retired& retired);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // A font the platform uses for itself (the dialog), besides the registry's.
    void addFont(std::string name, FontAsset font);

    // Size in units at scale 1; false for an unknown or unreadable font.
    bool measure(std::string_view font, std::string_view text, Vec2* size);

    struct Entry {
        Texture texture;  // null for a text with nothing to draw
        std::size_t bytes = 0;
    };
    // The text as a texture, rendered at about `pixelScale` times its size in units: white, or
    // blending `colors` from corner to corner. Multi-line texts align their lines by `align`.
    // `size` is what `measure` gives. Null when there is nothing to draw.
    SDL_Texture* texture(std::string_view font, std::string_view text, HAlign align,
                         double pixelScale, const Corners* colors, Vec2* size);

    // Every texture is gone with a lost device.
    void dropTextures();
    // Every texture goes (to `retired`): the texts of a screen leave with it.
    void releaseTextures();
    // Textures come from `renderer` from now on (a device made again); the fonts stay open.
    void useDevice(SDL_Renderer* renderer) {
        dropTextures();
        renderer_ = renderer;
    }
    std::size_t size() const { return lru_.size(); }

  private:
    const FontAsset* fontAsset(std::string_view name) const;
    TTF_Font* open(std::string_view name, int pointSize);
    Entry render(std::string_view font, std::string_view text, HAlign align, int pointSize,
                 bool multiline, const Corners* colors);
    void evict();

    SDL_Renderer* renderer_;
    const AssetRegistry& assets_;
    Retired& retired_;
    std::map<std::string, FontAsset, std::less<>> extraFonts_;
    // Before the fonts: each reads its file's bytes until it is closed.
    std::map<std::string, std::unique_ptr<FontFile>> files_;  // by path
    std::map<std::string, Font, std::less<>> open_;           // "name@size"
    std::map<std::string, bool, std::less<>> failed_;
    std::unordered_map<std::string, Vec2> sizes_;  // "font\0text"

    using Lru = std::list<std::pair<std::string, Entry>>;
    Lru lru_;
    std::unordered_map<std::string, Lru::iterator> index_;
    std::size_t bytes_ = 0;
};

}  // namespace aircup::sdl
