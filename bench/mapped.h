// SPDX-License-Identifier: MIT
#pragma once

// A whole file as one span of bytes, the way a reader that cares about speed
// takes it: mapped (no copy into a buffer of its own), with the kernel told
// that it will be read front to back. Where it cannot be mapped (a pipe,
// an empty file, a system without mmap) it is read into memory instead.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>

#if __has_include(<sys/mman.h>)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define MST_BENCH_MMAP 1
#endif

namespace bench {

class mapped {
public:
    // Null data() when the file cannot be opened or read.
    explicit mapped(const char* path) {
#ifdef MST_BENCH_MMAP
        const int fd = ::open(path, O_RDONLY);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                             MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (p != MAP_FAILED) {
                ::madvise(p, static_cast<std::size_t>(st.st_size), MADV_SEQUENTIAL);
                map = static_cast<const char*>(p);
                len = static_cast<std::size_t>(st.st_size);
                ::close(fd);
                return;
            }
        }
        ::close(fd);
#endif
        std::FILE* f = std::fopen(path, "rb");
        if (f == nullptr) return;
        std::size_t cap = 1 << 16;
        buf.reset(new char[cap]);
        std::size_t got = 0;
        for (std::size_t n; (n = std::fread(buf.get() + got, 1, cap - got, f)) > 0;) {
            got += n;
            if (got == cap) {
                std::unique_ptr<char[]> more(new char[cap * 2]);
                std::copy(buf.get(), buf.get() + got, more.get());
                buf = std::move(more);
                cap *= 2;
            }
        }
        std::fclose(f);
        len = got;
    }
    ~mapped() {
#ifdef MST_BENCH_MMAP
        if (map != nullptr) ::munmap(const_cast<char*>(map), len);
#endif
    }
    mapped(const mapped&) = delete;
    mapped& operator=(const mapped&) = delete;

    const char* data() const { return map != nullptr ? map : buf.get(); }
    std::size_t size() const { return len; }

private:
    const char* map = nullptr;
    std::unique_ptr<char[]> buf;
    std::size_t len = 0;
};

} // namespace bench
