/* Counts the frames a program shows. Loaded with LD_PRELOAD into the game, it wraps
 * SDL_RenderPresent and keeps, in a small file named by AIRCUP_PRESENT_STATS that the measuring
 * script reads while the game runs, the number of presents and the wall-clock times of the first
 * and the last. Shared memory, so counting costs the game no system call. */
#define _GNU_SOURCE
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
};

static struct present_stats* stats;
static int tried;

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

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (real) real(renderer);
    if (!tried) open_stats();
    if (!stats) return;
    const uint64_t t = now_ns();
    if (stats->presents == 0) stats->first_ns = t;
    stats->last_ns = t;
    stats->presents = stats->presents + 1;
}
