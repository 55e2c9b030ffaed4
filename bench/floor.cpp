// SPDX-License-Identifier: MIT
// floor FILE
//
// The least work any program that reads a graph data file must do: the
// file mapped once (mapped.h) and one std::from_chars per integer. Prints the sum of
// every integer in the file (64 bits), so that nothing it reads can be
// optimised away and compare.sh can check that it read them all.
// Exit status: 0 printed, 1 usage, 2 a file that cannot be read or a byte
// that starts no integer.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "mapped.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: floor FILE\n", stderr);
        return 1;
    }
    const bench::mapped file(argv[1]);
    if (file.data() == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    const char* const begin = file.data();
    const char* p = begin;
    const char* const end = p + file.size();
    std::int64_t sum = 0;
    for (;;) {
        while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
        if (p == end) break;
        if (*p == '+') ++p; // from_chars takes '-' but not '+'
        std::int32_t v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc()) {
            std::fprintf(stderr, "floor: %s: no integer at offset %ld\n", argv[1],
                         static_cast<long>(p - begin));
            return 2;
        }
        sum += v;
        p = next;
    }
    std::printf("%lld\n", static_cast<long long>(sum));
    return 0;
}
