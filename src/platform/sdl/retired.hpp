#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// Where textures go that a cache or a canvas lets go of. One that a frame may still draw (the
// frame being recorded, or the one on show, which a dialog draws again) is kept until the next
// frame begins; any other is freed at once.
class Retired {
  public:
    explicit Retired(std::function<bool(SDL_Texture*)> drawn) : drawn_(std::move(drawn)) {}
    void add(Texture t) {
        if (t && drawn_(t.get())) kept_.push_back(std::move(t));
    }
    void clear() { kept_.clear(); }

  private:
    std::function<bool(SDL_Texture*)> drawn_;
    std::vector<Texture> kept_;
};

// Caches whose entries (with a `texture` and a `used` mark) leave with the first frame that does
// not show them: that frame is the one on show, so nothing draws them any more.
template <class Map>
void keepUsed(Map& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.used) {
            it = entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

template <class Map>
void retireAll(Map& entries, Retired& retired) {
    for (auto& entry : entries)
        retired.add(std::move(entry.second.texture));
    entries.clear();
}

}  // namespace aircup::sdl
