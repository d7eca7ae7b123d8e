#include "platform/sdl/text_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/gradient_cache.hpp"
#include "platform/sdl/texture_upload.hpp"

namespace aircup::sdl {

namespace {

constexpr std::size_t kMaxTexts = 1024;
constexpr std::size_t kMaxTextBytes = 96u << 20;
// Render sizes step by a quarter octave: a text is never resampled by more than about 9%.
constexpr double kSizeStep = 1.189207115;
constexpr int kMinPointSize = 4;
constexpr int kMaxPointSize = 400;

int bucketedSize(int pointSize, double pixelScale) {
    if (!(pixelScale > 0)) return pointSize;
    const double steps = std::round(std::log(pixelScale) / std::log(kSizeStep));
    const int size = static_cast<int>(std::lround(pointSize * std::pow(kSizeStep, steps)));
    return std::clamp(size, kMinPointSize, kMaxPointSize);
}

int ttfAlign(HAlign a) {
    switch (a) {
        case HAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case HAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// lround, without a call into the maths library for every channel of every pixel: x less its
// whole part is exact at these magnitudes.
long roundHalfAway(double x) {
    const long whole = long(x);
    const double part = x - double(whole);
    return part >= 0.5 ? whole + 1 : part <= -0.5 ? whole - 1 : whole;
}

// Each pixel's colour becomes the blend of the corners at its place; its coverage is kept and
// scaled by the blended opacity. The pixels are SDL_ttf's blended ones, ARGB8888.
void bake(SDL_Surface* s, const Corners& c) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    auto row = [s](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    };
    if (uniform(c)) {
        // One colour: the blend is that colour wherever it is taken, and a coverage scaled by
        // its opacity is rounded to the nearest level in whole numbers (it is never a half).
        const Uint32 rgb = Uint32(c[0].r) << 16 | Uint32(c[0].g) << 8 | c[0].b;
        for (int y = 0; y < s->h; ++y) {
            Uint32* px = row(y);
            for (int x = 0; x < s->w; ++x)
                px[x] = ((px[x] >> 24) * c[0].a + 127) / 255 << 24 | rgb;
        }
        return;
    }
    for (int y = 0; y < s->h; ++y) {
        const double v = (y + 0.5) / s->h;
        Uint32* px = row(y);
        for (int x = 0; x < s->w; ++x) {
            const double u = (x + 0.5) / s->w;
            const Blend k = cornerBlend(c, u, v);
            const Uint32 a = px[x] >> 24;
            px[x] = Uint32(roundHalfAway(a * k.a / 255)) << 24 | Uint32(roundHalfAway(k.r)) << 16 |
                    Uint32(roundHalfAway(k.g)) << 8 | Uint32(roundHalfAway(k.b));
        }
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const AssetRegistry& assets, Retired& retired)
    : renderer_(renderer), assets_(assets), retired_(retired) {}

TextCache::~TextCache() = default;

void TextCache::addFont(std::string name, FontAsset font) {
    extraFonts_.insert_or_assign(std::move(name), std::move(font));
    sizes_.clear();
}

const FontAsset* TextCache::fontAsset(std::string_view name) const {
    if (auto it = extraFonts_.find(name); it != extraFonts_.end()) return &it->second;
    return assets_.font(name);
}

TTF_Font* TextCache::open(std::string_view name, int pointSize) {
    std::string key = std::string(name) + "@" + std::to_string(pointSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second.get();
    if (failed_.count(key)) return nullptr;
    const FontAsset* asset = fontAsset(name);
    if (!asset) return nullptr;
    auto file = files_.find(asset->file);
    if (file == files_.end())
        file = files_.emplace(asset->file, std::make_unique<FontFile>(asset->file)).first;
    TTF_Font* font = file->second->open(pointSize);
    if (!font) {
        // Once per font: a missing face would otherwise report every frame.
        std::fprintf(stderr, "aircup: font %s (%s): %s\n", std::string(name).c_str(),
                     asset->file.c_str(), TTF_GetError());
        failed_.emplace(std::move(key), true);
        return nullptr;
    }
    return open_.emplace(std::move(key), Font(font)).first->second.get();
}

bool TextCache::measure(std::string_view font, std::string_view text, Vec2* size) {
    // The same texts are measured every frame (a score, a clock): the layout is asked once.
    std::string key;
    key.reserve(font.size() + text.size() + 1);
    key.append(font).push_back('\0');
    key.append(text);
    if (auto it = sizes_.find(key); it != sizes_.end()) {
        *size = it->second;
        return true;
    }
    const FontAsset* asset = fontAsset(font);
    TTF_Font* f = asset ? open(font, asset->pointSize) : nullptr;
    if (!f) {
        *size = {};
        return false;
    }
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string line(
            text.substr(start, end == std::string_view::npos ? end : end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    *size = {double(widest), double((lines - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f))};
    if (sizes_.size() >= kMaxTexts) sizes_.clear();
    sizes_.emplace(std::move(key), *size);
    return true;
}

SDL_Texture* TextCache::texture(std::string_view font, std::string_view text, HAlign align,
                                double pixelScale, const Corners* colors, Vec2* size) {
    *size = {};
    const FontAsset* asset = fontAsset(font);
    if (!asset || text.empty()) return nullptr;
    const int pointSize = bucketedSize(asset->pointSize, pixelScale);
    const bool multiline = text.find('\n') != std::string_view::npos;
    std::string key;
    key.reserve(font.size() + text.size() + 12);
    key.append(font).append("@").append(std::to_string(pointSize));
    key.push_back(multiline ? char('0' + static_cast<int>(align)) : '-');
    if (colors)
        for (const Color& c : *colors)
            key += {char(c.r), char(c.g), char(c.b), char(c.a)};
    key.push_back(colors ? '#' : '-');
    key.append(text);

    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        if (!measure(font, text, size) || size->x <= 0) return nullptr;
        return it->second->second.texture.get();
    }

    // Drawn before it is measured: where the text is drawn at its own size, the measure then
    // finds every glyph's metrics loaded with its pixels, where measured first each glyph would
    // be loaded twice, for its metrics and again for its pixels.
    Entry entry = render(font, text, align, pointSize, multiline, colors);
    if (!measure(font, text, size) || size->x <= 0) return nullptr;
    bytes_ += entry.bytes;
    lru_.emplace_front(key, std::move(entry));
    index_.emplace(std::move(key), lru_.begin());
    evict();
    return lru_.front().second.texture.get();
}

TextCache::Entry TextCache::render(std::string_view font, std::string_view text, HAlign align,
                                   int pointSize, bool multiline, const Corners* colors) {
    Entry entry;
    TTF_Font* f = open(font, pointSize);
    if (!f) return entry;
    const std::string s(text);
    SDL_Surface* surface = nullptr;
    if (multiline) {
        TTF_SetFontWrappedAlign(f, ttfAlign(align));
        surface = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    }
    if (!surface) return entry;
    Surface owned(surface);
    if (colors) bake(surface, *colors);
    entry.texture = uploadTexture(renderer_, surface);
    if (entry.texture) entry.bytes = std::size_t(surface->w) * surface->h * 4;
    return entry;
}

void TextCache::evict() {
    // The newest entry always stays: it is about to be drawn.
    while (lru_.size() > 1 && (lru_.size() > kMaxTexts || bytes_ > kMaxTextBytes)) {
        auto& last = lru_.back();
        bytes_ -= last.second.bytes;
        if (last.second.texture) retired_.add(std::move(last.second.texture));
        index_.erase(last.first);
        lru_.pop_back();
    }
}

void TextCache::releaseTextures() {
    for (auto& [key, entry] : lru_)
        if (entry.texture) retired_.add(std::move(entry.texture));
    dropTextures();
}

void TextCache::dropTextures() {
    index_.clear();
    lru_.clear();
    bytes_ = 0;
}

}  // namespace aircup::sdl
