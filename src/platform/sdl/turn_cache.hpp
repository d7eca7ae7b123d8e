#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/retired.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// Pictures turned by the game itself for the software renderer. SDL turns a texture by making a
// turned surface of it at every copy (once for each rectangle the copy is clipped to), sampling
// every pixel through its general path, and then blends that surface; a ball that spins cost a
// fifth of a frame so. Here the turned picture is sampled once a frame in one tight pass and
// then copied as an unturned one, which the damage rectangles clip as cheaply as any other.
class TurnCache {
  public:
    struct Turned {
        SDL_Texture* texture = nullptr;  // null: this cache does not turn that one, SDL does
        std::uint64_t content = 0;       // what the turned picture shows
        SDL_Rect at{};                   // where it lands, in whole pixels of the target
    };

    // What is let go of while the frame on show may still draw it is handed to `retired`.
    TurnCache(SDL_Renderer* renderer, Retired& retired) : renderer_(renderer), retired_(retired) {}

    // `source` (a streaming ARGB texture showing `content`) drawn at `dst`, mirrored by `flip`,
    // then turned by `angle` degrees clockwise about `centre` (a point of `dst`).
    Turned turned(SDL_Texture* source, std::uint64_t content, const SDL_FRect& dst, double angle,
                  SDL_FPoint centre, int flip);
    // Ends a frame: what it did not show goes, its textures kept for the next turns.
    void endFrame();
    void clear() {
        retireAll(entries_, retired_);
        reaches_.clear();
        spare_.clear();
    }
    void useDevice(SDL_Renderer* renderer) {
        entries_.clear();
        reaches_.clear();
        spare_.clear();
        renderer_ = renderer;
    }

  private:
    struct Entry {
        Texture texture;
        SDL_Rect at{};
        bool used = true;
    };
    // How far from its middle a source picture has texels that are not clear, by its content
    // (negative: none).
    struct Reach {
        double texels = 0;
        bool used = true;
    };
    double reach(std::uint64_t content, const Uint8* pixels, int pitch, int w, int h);
    // A texture of that size for a new turned picture: a spare one, else a new one.
    Texture texture(int w, int h);

    SDL_Renderer* renderer_;
    Retired& retired_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_map<std::uint64_t, Reach> reaches_;
    // Textures of turns no frame draws any more. A ball turns to a new angle every frame: its
    // texture of the frame before last is filled again rather than one made and freed.
    struct Spare {
        Texture texture;
        int w = 0, h = 0;
    };
    std::vector<Spare> spare_;
};

}  // namespace aircup::sdl
