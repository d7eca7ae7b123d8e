#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <SDL.h>

namespace aircup::sdl {

// One drawing call of a frame, as SDL will be asked for it, and what it can change on screen.
struct DrawOp {
    enum class Kind : std::uint8_t { Copy, Fill };
    Kind kind = Kind::Fill;
    SDL_Texture* texture = nullptr;  // Copy: drawn when the op is replayed
    // What the texture shows, so two frames compare by picture and not by a pointer that a
    // cache may have handed out again.
    std::uint64_t content = 0;
    SDL_FRect dst{};
    double angle = 0;  // SDL's, clockwise, about `centre` inside `dst`
    SDL_FPoint centre{};
    int flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};  // Copy: colour and alpha modulation; Fill: the colour
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect clip{};
    bool clipped = false;
    // Pixels it may touch, and pixels it leaves opaque whatever lay under them (w = 0: none).
    SDL_Rect bounds{};
    SDL_Rect cover{};
    // The texture's own (Copy): looked up once when the op is measured, not at every draw.
    Uint32 textureFormat = 0;
    int textureAccess = -1, textureW = 0, textureH = 0;

    bool samePicture(const DrawOp& o) const;
};

// A 64-bit FNV-1a hash for content keys, folded over any number of parts.
class ContentKey {
  public:
    ContentKey& add(std::string_view bytes);
    ContentKey& add(std::uint64_t v);
    ContentKey& add(double v);
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 14695981039346656037ull;
};

// Fills in the texture's format and size, and bounds and cover from the op's geometry, within
// `screen`. `opaqueTexture`: every texel of a Copy's texture is fully opaque. `cutToPixels`: the
// renderer puts a copy at its place cut to whole pixels toward zero (SDL's software renderer
// does), so an unstretched, unturned one touches exactly its own size from there.
void measure(DrawOp& op, const SDL_Rect& screen, bool opaqueTexture, bool cutToPixels = false);

// The rectangles whose pixels differ between a frame drawn by `before` and one drawn by `now`:
// ops matched in order between the two draw the same pixels, so only the unmatched ones' bounds
// can change. Merged into a few rectangles, none outside `screen`.
std::vector<SDL_Rect> damage(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now,
                             const SDL_Rect& screen);

// Merges rectangles that overlap or lie so close that one rectangle costs less than two, and
// keeps their number small.
void coalesce(std::vector<SDL_Rect>& rects);

// Draws one op inside a clip in the target's pixels by other means than SDL's, if it takes it.
using OwnDraw = std::function<bool(const DrawOp& op, const SDL_Rect& clip)>;

// Draws `ops` into the current target inside each of `rects` only, skipping what a later
// opaque op hides there. `own`, if given (the software path), is offered each op first, and an
// op that clipping cuts exactly (a fill, an unstretched unturned copy) is not drawn either where
// a later op's cover hides a good part of it. The renderer's clip is left off.
void replay(SDL_Renderer* r, const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& rects,
            const OwnDraw& own = nullptr);

// Draws one op now, inside its own clip.
void execute(SDL_Renderer* r, const DrawOp& op);

}  // namespace aircup::sdl
