// SPDX-License-Identifier: MIT
// floor FILE
//
// The least work any program that reads a graph data file must do: one read
// of the whole file and one std::from_chars per integer. Prints the sum of
// every integer in the file (64 bits), so that nothing it reads can be
// optimised away and compare.sh can check that it read them all.
// Exit status: 0 printed, 1 usage, 2 a file that cannot be read or a byte
// that starts no integer.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: floor FILE\n", stderr);
        return 1;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr || std::fseek(f, 0, SEEK_END) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    const long size = std::ftell(f);
    std::rewind(f);
    if (size < 0) {
        std::perror(argv[1]);
        return 2;
    }
    std::unique_ptr<char[]> buf(new char[static_cast<std::size_t>(size) + 1]);
    const std::size_t got = std::fread(buf.get(), 1, static_cast<std::size_t>(size), f);
    std::fclose(f);

    const char* p = buf.get();
    const char* const end = p + got;
    std::int64_t sum = 0;
    for (;;) {
        while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
        if (p == end) break;
        if (*p == '+') ++p; // from_chars takes '-' but not '+'
        std::int32_t v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc()) {
            std::fprintf(stderr, "floor: %s: no integer at offset %ld\n", argv[1],
                         static_cast<long>(p - buf.get()));
            return 2;
        }
        sum += v;
        p = next;
    }
    std::printf("%lld\n", static_cast<long long>(sum));
    return 0;
}
