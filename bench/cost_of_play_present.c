/* Counts the frames a program shows. Loaded with LD_PRELOAD into the game, it wraps the ways
 * SDL puts a picture on screen (SDL_RenderPresent; SDL_UpdateWindowSurface and its rectangles
 * form, when the program draws into the window's surface) and keeps, in a small file named by
 * AIRCUP_PRESENT_STATS that the measuring script reads while the game runs: the number of
 * presents, the wall-clock times of the first and the last, the time of the first one that
 * showed a picture (not a screen of one colour), the presents before it, and the pixels sent.
 * Shared memory, so counting costs the game no system call. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

struct present_stats {
    volatile uint64_t presents;
    volatile uint64_t first_ns; /* CLOCK_REALTIME, as the script's clock */
    volatile uint64_t last_ns;
    volatile uint64_t picture_ns; /* 0 until a picture was shown */
    volatile uint64_t blank_presents;
    volatile uint64_t pixels;
};

static struct present_stats* stats;
static int tried;
static int inside; /* a present that SDL makes of the other kind is counted once */

static uint64_t now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
}

static void open_stats(void) {
    tried = 1;
    const char* path = getenv("AIRCUP_PRESENT_STATS");
    if (!path) return;
    const int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0) return;
    if (ftruncate(fd, sizeof *stats) == 0) {
        void* p = mmap(NULL, sizeof *stats, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p != MAP_FAILED) stats = p;
    }
    close(fd);
}

/* One colour all over, sampled on a grid. */
static int blank(const Uint8* pixels, int w, int h, int pitch) {
    if (!pixels || w < 1 || h < 1) return 1;
    const Uint32 first = *(const Uint32*)pixels & 0xFFFFFFu;
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 7)
            if ((((const Uint32*)(pixels + (size_t)y * pitch))[x] & 0xFFFFFFu) != first) return 0;
    return 1;
}

static void count(int shows_picture, uint64_t pixels) {
    if (!tried) open_stats();
    if (!stats) return;
    const uint64_t t = now_ns();
    if (stats->presents == 0) stats->first_ns = t;
    if (!stats->picture_ns) {
        if (shows_picture)
            stats->picture_ns = t;
        else
            stats->blank_presents = stats->blank_presents + 1;
    }
    stats->pixels = stats->pixels + pixels;
    stats->last_ns = t;
    stats->presents = stats->presents + 1;
}

static int needs_look(void) {
    if (!tried) open_stats();
    return stats && !stats->picture_ns;
}

static int surface_shows_picture(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    return s && s->format->BytesPerPixel == 4 && !blank(s->pixels, s->w, s->h, s->pitch);
}

static uint64_t window_pixels(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return (uint64_t)w * (uint64_t)h;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    int picture = 1;
    uint64_t pixels = 0;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0) pixels = (uint64_t)w * (uint64_t)h;
    if (needs_look() && w > 0 && h > 0) {
        Uint8* buffer = malloc((size_t)w * h * 4);
        picture = buffer &&
                  SDL_RenderReadPixels(renderer, NULL, SDL_PIXELFORMAT_ARGB8888, buffer, w * 4) == 0 &&
                  !blank(buffer, w, h, w * 4);
        free(buffer);
    }
    inside = 1;
    if (real) real(renderer);
    inside = 0;
    count(picture, pixels);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*real)(SDL_Window*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int picture = inside || !needs_look() || surface_shows_picture(window);
    const int result = real ? real(window) : -1;
    if (!inside) count(picture, window_pixels(window));
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
    static int (*real)(SDL_Window*, const SDL_Rect*, int);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    const int picture = inside || !needs_look() || surface_shows_picture(window);
    const int result = real ? real(window, rects, n) : -1;
    uint64_t pixels = 0;
    for (int i = 0; i < n; ++i)
        pixels += (uint64_t)rects[i].w * (uint64_t)rects[i].h;
    if (!inside) count(picture, pixels);
    return result;
}
