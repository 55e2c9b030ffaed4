// SPDX-License-Identifier: MIT
// heap_misuse NAME: makes the call outside indexed_heap's preconditions that
// misuse.h names NAME, in a build with MST_HEAP_CHECKS, for the process
// runner to see how the program ends. heap_misuse proper: every member within
// its preconditions. Exit status: 0 when the program was not ended and, for
// proper use and a row that is no misuse, everything came out right; 1 when
// it came out wrong; 2 for an unknown NAME.
#include <cstdio>
#include <string_view>

#include "misuse.h"

int main(int argc, char** argv) {
    using namespace mst::test::misuse;
    if (argc != 2) {
        std::fputs("usage: heap_misuse NAME\n", stderr);
        return 2;
    }
    if (std::string_view(argv[1]) == "proper") return proper_use() ? 0 : 1;
    const rule* r = find(argv[1]);
    if (r == nullptr) {
        std::fprintf(stderr, "heap_misuse: no misuse named %s\n", argv[1]);
        return 2;
    }
    small s;
    return r->act(s) ? 0 : 1;
}
