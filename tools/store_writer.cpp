// Writes generation after generation of values through the game's store, the way the game does
// (open, read, raise, close), and announces each generation on standard output just before the
// close that makes it durable. The crash-safety test kills it at random moments and checks that
// the file it leaves is one whole generation: the announced one or the one before.
//
//   aircup_store_writer FILE [GENERATIONS]    (no GENERATIONS: until killed)
//
// Exit status 0 when the generations are written, 1 when the file it found was not a whole
// generation (so a fault shows even without the test looking), 2 on a bad command line.

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/store.hpp"
#include "proof/store_generation.hpp"

namespace {

void announce(long generation) {
    char line[32];
    auto [end, ec] = std::to_chars(line, line + sizeof line - 1, generation);
    *end++ = '\n';
    for (const char* p = line; p < end;) {
        const ssize_t n = ::write(STDOUT_FILENO, p, static_cast<std::size_t>(end - p));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::exit(1);  // nobody listens any more
        p += n;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: aircup_store_writer FILE [GENERATIONS]\n");
        return 2;
    }
    long remaining = -1;
    if (argc == 3) {
        const std::string text = argv[2];
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), remaining);
        if (ec != std::errc() || ptr != text.data() + text.size() || remaining < 0) {
            std::fprintf(stderr, "aircup_store_writer: bad generation count \"%s\"\n", argv[2]);
            return 2;
        }
    }

    aircup::Store store(argv[1]);
    for (; remaining != 0; remaining > 0 ? --remaining : 0) {
        store.open();
        const long found = aircup::proof::storedGeneration(store);
        if (found < 0) {
            std::fprintf(stderr, "aircup_store_writer: %s is not one whole generation\n", argv[1]);
            return 1;
        }
        aircup::proof::advanceGeneration(store, found);
        announce(found + 1);
        if (!store.close()) return 1;
    }
    return 0;
}
