#include "platform/sdl/page_warmer.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace aircup::sdl {
namespace {

#if defined(__linux__)
struct Mapping {
    explicit Mapping(std::size_t pages)
        : page(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          bytes(pages * page),
          base(static_cast<unsigned char*>(
              mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {}
    ~Mapping() {
        if (base != MAP_FAILED) munmap(base, bytes);
    }
    std::size_t resident() const {
        std::vector<unsigned char> in(bytes / page);
        if (mincore(base, bytes, in.data()) != 0) return 0;
        std::size_t n = 0;
        for (unsigned char c : in)
            n += c & 1;
        return n;
    }
    std::size_t page, bytes;
    unsigned char* base;
};

// A buffer that does not start or end on a page gets every page it touches, and keeps every
// byte it held; a buffer warmed again, or a warmer that goes before its pages are in, waits.
TEST(PageWarmer, FaultsInEveryPageOfTheBufferAndWritesNothing) {
    Mapping m(64);
    ASSERT_NE(m.base, MAP_FAILED);
    if (madvise(m.base, m.page, 23 /* MADV_POPULATE_WRITE */) != 0)
        GTEST_SKIP() << "this kernel cannot fault pages in on request";
    m.base[m.page + 7] = 42;
    const std::size_t before = m.resident();
    {
        PageWarmer warmer;
        warmer.warm(m.base + m.page + 100, 40 * m.page);
        warmer.warm(m.base + m.page + 100, 40 * m.page);
    }
    EXPECT_EQ(m.resident(), before + 40)
        << "the 41 pages from the second on, one of them in before";
    EXPECT_EQ(m.base[m.page + 7], 42);
    for (std::size_t i = m.page + 8; i < 42 * m.page; ++i)
        ASSERT_EQ(m.base[i], 0) << "byte " << i;
}
#endif

TEST(PageWarmer, NothingToWarmIsNoWork) {
    PageWarmer warmer;
    warmer.warm(nullptr, 4096);
    int one = 1;
    warmer.warm(&one, 0);
    warmer.finish();
    warmer.finish();
    EXPECT_EQ(one, 1);
}

}  // namespace
}  // namespace aircup::sdl
