// SPDX-License-Identifier: MIT
// Says what it was started with, for the runner's tests: each argument on a
// line of its own in brackets on standard output; with the first argument
// "cat", standard input's bytes on standard error, then "<end>" at its end or
// "<error>" when it cannot be read. The exit status is the argument count.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) std::printf("[%s]\n", argv[i]);
    if (argc > 1 && std::strcmp(argv[1], "cat") == 0) {
        int c;
        while ((c = std::getchar()) != EOF) std::fputc(c, stderr);
        std::fputs(std::ferror(stdin) ? "<error>" : "<end>", stderr);
    }
    return argc - 1;
}
