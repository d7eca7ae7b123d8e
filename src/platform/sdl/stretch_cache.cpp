/*
 * Makes a stretched copy of a picture on the second frame in a row that asks for it, then returns
 * that copy while it is kept. stretched() notes a miss in asked_, endFrame() moves the notes to
 * askedBefore_, and only a key found there gets a texture, so endFrame() has to run once per
 * frame.
 */
#include "platform/sdl/stretch_cache.hpp"

#include "platform/sdl/draw_list.hpp"

namespace aircup::sdl {

SDL_Texture* StretchCache::stretched(SDL_Texture* source, std::uint64_t content, int w, int h) {
    const std::uint64_t key =
        ContentKey().add(content).add(std::uint64_t(w)).add(std::uint64_t(h)).value();
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.used = true;
        return it->second.texture.get();
    }
    // A failed creation below leaves no note, so that size counts as new again next frame.
    if (!askedBefore_.count(key)) {
        asked_.insert(key);
        return nullptr;
    }
    Texture t(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    // Read before the target changes, as the clip calls act on the current target.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, t.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);
    // Neutral tint and no blending store the source's own colour and alpha, unmixed with the new
    // texture's undefined contents.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(source, &mode);
    SDL_SetTextureScaleMode(t.get(), mode);
    return entries_.emplace(key, Entry{std::move(t), true}).first->second.texture.get();
}

void StretchCache::clear() {
    retireAll(entries_, retired_);
    asked_.clear();
    askedBefore_.clear();
}

void StretchCache::endFrame() {
    keepUsed(entries_);
    // A size asked for in frames 1 and 3 but not in 2 is new again in 3.
    askedBefore_.swap(asked_);
    asked_.clear();
}

}  // namespace aircup::sdl
