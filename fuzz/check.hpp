#pragma once

#include <cstdio>
#include <cstdlib>

// A broken rule stops the run with the rule's text, so the saved input tells its own story.
#define CHECK(rule)                                           \
    do {                                                      \
        if (!(rule)) {                                        \
            std::fprintf(stderr, "broken rule: %s\n", #rule); \
            std::abort();                                     \
        }                                                     \
    } while (false)
