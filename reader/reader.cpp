// SPDX-License-Identifier: MIT
#include "reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "reader_impl.h"

#if MST_READER_SIMD
#include <immintrin.h>
#endif

#include "file.h"

// glibc's header is written in C (its _Bool), which GCC takes in C++ as well
// and Clang does not: Clang asks through its runtime.
#if MST_READER_AVX2 && defined(__has_include) && !defined(__clang__)
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define MST_READER_GLIBC_FEATURES 1
#endif
#endif
#ifndef MST_READER_GLIBC_FEATURES
#define MST_READER_GLIBC_FEATURES 0
#endif

namespace {

bool space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digit(int c) { return c >= '0' && c <= '9'; }

// Line feeds in [p, p + n), counted in blocks of 255 into one byte each,
// which the compiler turns into compares of 16 or more bytes at a time.
long long line_feeds(const unsigned char* p, std::size_t n) {
    long long total = 0;
    while (n > 0) {
        const std::size_t m = n < 255 ? n : 255;
        std::uint8_t c = 0;
        for (std::size_t i = 0; i < m; ++i) c += p[i] == '\n';
        total += c;
        p += m;
        n -= m;
    }
    return total;
}

// Counts tokens as intreader::read() splits them, blanks, then an optional
// sign and digits up to the first byte that is no digit, in input that
// read() took as numbers, and stops at the start of token `want`.
class token_scan {
public:
    explicit token_scan(long long k) : want(k) {}

    // Takes the next n bytes of the input; true once the token is found.
    bool eat(const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i, ++at) {
            const unsigned char c = p[i];
            if (in_number) {
                if (digit(c)) continue;
                in_number = false;
            }
            if (space(c)) {
                if (c == '\n') {
                    ++lines;
                    line_from = at + 1;
                }
                continue;
            }
            if (seen == want) {
                line = lines + 1;
                col = at - line_from + 1;
                return true;
            }
            ++seen;
            in_number = true; // a sign is followed by a digit here
        }
        return false;
    }

    long long line = 0, col = 0;

private:
    long long want;
    long long seen = 0;
    long long at = 0;        // offset of the next byte from the start
    long long lines = 0;     // line feeds before it
    long long line_from = 0; // offset just past the last of them
    bool in_number = false;
};

// Bytes of a word that cannot be a number read for the message; a longer
// word is shown by its head alone. A number is read no further either: it
// may never end.
constexpr auto token_read = static_cast<long long>(refusal::longest);

#if MST_READER_SIMD
// The low nibbles of the top n bytes of 8, for a number of n digits that
// ends the 8 bytes; all 8 for more digits (9 and 10, whose head is added
// apart, and up to 15, whose value is not used).
constexpr std::uint64_t low_digits[16] = {
    0,
    0x0f00000000000000u,
    0x0f0f000000000000u,
    0x0f0f0f0000000000u,
    0x0f0f0f0f00000000u,
    0x0f0f0f0f0f000000u,
    0x0f0f0f0f0f0f0000u,
    0x0f0f0f0f0f0f0f00u,
    0x0f0f0f0f0f0f0f0fu,
    0x0f0f0f0f0f0f0f0fu,
    0x0f0f0f0f0f0f0f0fu,
    0x0f0f0f0f0f0f0f0fu,
    0x0f0f0f0f0f0f0f0fu,
    0x0f0f0f0f0f0f0f0fu,
    0x0f0f0f0f0f0f0f0fu,
    0x0f0f0f0f0f0f0f0fu,
};

// The classes of the 64 bytes from p, which must all be readable. Bytes
// are compared as signed ones moved so that the class sits at the bottom of
// the range: the digits (and the blanks \t..\r) are then the least values.
byte_classes masks_sse2(const unsigned char* p) {
    std::uint64_t d = 0, b = 0, s = 0, m = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i dx = _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - '0')));
        const __m128i is_d = _mm_cmplt_epi8(dx, _mm_set1_epi8(static_cast<char>(0x80 + 10)));
        const __m128i bx = _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - '\t')));
        const __m128i is_b =
            _mm_or_si128(_mm_cmplt_epi8(bx, _mm_set1_epi8(static_cast<char>(0x80 + 5))),
                         _mm_cmpeq_epi8(x, _mm_set1_epi8(' ')));
        const __m128i is_m = _mm_cmpeq_epi8(x, _mm_set1_epi8('-'));
        const __m128i is_s = _mm_or_si128(is_m, _mm_cmpeq_epi8(x, _mm_set1_epi8('+')));
        d |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(is_d))} << (16 * i);
        b |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(is_b))} << (16 * i);
        s |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(is_s))} << (16 * i);
        m |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(is_m))} << (16 * i);
    }
    return {d, b, s, m};
}
#endif

#if MST_READER_AVX2
__attribute__((target("avx2,bmi,bmi2"))) byte_classes masks_avx2(const unsigned char* p) {
    std::uint64_t d = 0, b = 0, s = 0, m = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * i));
        const __m256i dx = _mm256_add_epi8(x, _mm256_set1_epi8(static_cast<char>(0x80 - '0')));
        const __m256i is_d = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(0x80 + 10)), dx);
        const __m256i bx = _mm256_add_epi8(x, _mm256_set1_epi8(static_cast<char>(0x80 - '\t')));
        const __m256i is_b =
            _mm256_or_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(0x80 + 5)), bx),
                            _mm256_cmpeq_epi8(x, _mm256_set1_epi8(' ')));
        const __m256i is_m = _mm256_cmpeq_epi8(x, _mm256_set1_epi8('-'));
        const __m256i is_s = _mm256_or_si256(is_m, _mm256_cmpeq_epi8(x, _mm256_set1_epi8('+')));
        d |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(is_d))} << (32 * i);
        b |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(is_b))} << (32 * i);
        s |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(is_s))} << (32 * i);
        m |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(is_m))} << (32 * i);
    }
    return {d, b, s, m};
}
#endif

// The most this build and processor have; paths are in that order. The C
// library of GNU systems has asked the processor already as the program
// started, and keeps the answers: asking again costs several CPUID
// instructions, each a trap to the hypervisor in a virtual machine. Other
// systems ask through the compiler's runtime.
intreader::path best_built() {
#if MST_READER_AVX2
#if MST_READER_GLIBC_FEATURES
    if (CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2))
        return intreader::path::avx2;
#else
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("bmi2"))
        return intreader::path::avx2;
#endif
#endif
    return MST_READER_SIMD ? intreader::path::sse2 : intreader::path::plain;
}

// Allocates nothing: it runs when the first reader opens, where a test may
// have memory fail.
intreader::path best_path() {
    const intreader::path best = best_built();
    if (const char* asked = std::getenv("MST_READER_PATH"))
        for (const intreader::path p :
             {intreader::path::plain, intreader::path::sse2, intreader::path::avx2})
            if (p <= best && std::strcmp(asked, intreader::name(p)) == 0) return p;
    return best;
}

intreader::path& path_in_use() {
    static intreader::path p = best_path();
    return p;
}

} // namespace

std::vector<intreader::path> intreader::paths() {
    const path best = best_built();
    std::vector<path> have;
    for (const path p : {path::plain, path::sse2, path::avx2})
        if (p <= best) have.push_back(p);
    return have;
}

void intreader::force(path p) { path_in_use() = p; }

intreader::path intreader::current() { return path_in_use(); }

const char* intreader::name(path p) {
    switch (p) {
    case path::sse2: return "sse2";
    case path::avx2: return "avx2";
    case path::plain: break;
    }
    return "plain";
}

template <class Masks>
void intreader::scan(Masks masks) {
    entry* e = queue;
    const unsigned char* from = cur;
    // The block of 64 bytes from p; p never passes lim, whose byte (a 0 of
    // the padding) ends every scan. A block holds at most 32 numbers.
    for (const unsigned char* p = cur; e <= queue + queue_len - 32;) {
        const byte_classes m = masks(p);
        // A sign that a digit follows, and a blank or the block's start
        // comes before: p is where the reader stands, a blank follows the
        // block before, or a sign and its digits start the block.
        const std::uint64_t sign = m.signs & (m.digits >> 1) & ((m.blanks << 1) | 1);
        const std::uint64_t other = ~(m.digits | m.blanks | sign);
        // Only what comes before the first byte that is none of those; a
        // number is taken when a blank ends it, so one that runs into that
        // byte is left to read_plain().
        const std::uint64_t clean = (other & (0 - other)) - 1;
        std::uint64_t starts = m.digits & ~(m.digits << 1) & clean;
        std::uint64_t ends = ~m.digits & (m.digits << 1) & clean;
        const std::uint64_t negative = (sign & m.minus) << 1; // at the first digit
        // Each number whose end the block holds; its sign looked at only in
        // blocks that have a '-' before a number.
        auto take = [&](auto with_minus) {
            while (ends != 0) {
                // A number starts before each end: neither mask is 0 here.
                const auto j = static_cast<unsigned>(__builtin_ctzll(starts));
                const auto k = static_cast<unsigned>(__builtin_ctzll(ends));
                const unsigned len = k - j;
                // The 8 bytes that end with the digits, all but theirs
                // masked off, digits turned into their values on the way.
                // Past 10 digits the value is not used.
                std::uint64_t x;
                std::memcpy(&x, p + k - 8, 8);
                x &= low_digits[len & 15];
                x = x * 2561 >> 8;
                x = (x & 0x00ff00ff00ff00ffu) * 6553601 >> 16;
                x = (x & 0x0000ffff0000ffffu) * 42949672960001u >> 32;
                std::uint64_t neg = 0;
                if constexpr (decltype(with_minus)::value) neg = negative >> j & 1;
                if (len > 8) {
                    if (len > 10) return;
                    std::uint64_t lead = p[j] & 15u;
                    if (len == 10) lead = lead * 10 + (p[j + 1] & 15u);
                    x += lead * 100000000;
                    if (x > 2147483647u + neg) return;
                }
                if constexpr (decltype(with_minus)::value) x = (x ^ (0 - neg)) + neg;
                *e++ = {from, p + k, static_cast<std::int32_t>(x)};
                from = p + k;
                starts &= starts - 1;
                ends &= ends - 1;
            }
        };
        if (negative == 0)
            take(std::false_type{});
        else
            take(std::true_type{});
        if (ends != 0 || other != 0) break;
        // Digits that run to the block's end start the next block, their
        // sign with them, unless they fill this one.
        std::size_t step = 64;
        if (starts != 0) {
            const int j = __builtin_ctzll(starts);
            if (j == 0) break;
            step = static_cast<std::size_t>(j) - (sign >> (j - 1) & 1);
            if (step == 0) break;
        }
        p += step;
    }
    e->from = nullptr;
}

bool intreader::read_more(std::int32_t& v) {
    forget();
    if (how != path::plain) {
        if (how == path::avx2)
            scan_avx2();
        else
            scan_sse2();
        if (ahead->from == cur) return read(v);
    }
    return read_plain(v);
}

void intreader::scan_sse2() {
#if MST_READER_SIMD
    scan([](const unsigned char* p) { return masks_sse2(p); });
#endif
}

// Everything the scan calls is compiled in here, bit scans and all, for
// processors with AVX2 (which all have BMI1 and BMI2 too, as paths() checks).
#if MST_READER_AVX2
__attribute__((target("avx2,bmi,bmi2"), flatten))
#endif
void intreader::scan_avx2() {
#if MST_READER_AVX2
    scan([](const unsigned char* p) { return masks_avx2(p); });
#endif
}

const bool intreader::blank[256] = {false, false, false, false, false, false, false, false, false,
                                    true,  true,  true,  true,  true,  false, false, false, false,
                                    false, false, false, false, false, false, false, false, false,
                                    false, false, false, false, false, true};

intreader::~intreader() {
    if (fd >= 0) file::close_file(fd);
}

bool intreader::allocate() {
    mem.reset(new (std::nothrow) unsigned char[front + size + pad]);
    if (!mem) {
        failed_open.kind = refusal::found::memory;
        return false;
    }
    std::memset(mem.get(), 0, front);
    buf = mem.get() + front;
    how = path_in_use();
    // The buffer starts empty: its first byte is the 0 after no data.
    std::memset(buf, 0, pad);
    cur = lim = buf;
    return true;
}

bool intreader::open(const char* file_path, bool rw) {
    if (!allocate()) return false;
    fd = file::open_file(file_path, rw, failed_open);
    if (fd >= 0) opened();
    return fd >= 0;
}

bool intreader::open_stdin() {
    if (!allocate()) return false;
    fd = file::open_standard_input(failed_open);
    if (fd >= 0) opened();
    return fd >= 0;
}

void intreader::opened() {
    regular = file::regular_file(fd);
    if (regular) origin = file::seek_file(fd, 0, SEEK_CUR);
    copying = origin < 0;
}

void intreader::keep_copy(std::size_t len) {
    if (copied + len > copy_limit) return no_copy();
    // Blocks as long as the buffer: the data of one refill spans at most two.
    for (std::size_t i = 0; i < len;) {
        const std::size_t at = copied % size;
        if (at == 0) {
            std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[size]);
            if (!block) return no_copy(); // the places are a nicety: go on without
            try {
                // Every block the limit allows has room at once: the list
                // never moves either.
                if (copy.empty()) copy.reserve(copy_limit / size);
                copy.push_back(std::move(block));
            } catch (const std::bad_alloc&) {
                return no_copy();
            }
        }
        const std::size_t n = std::min(len - i, size - at);
        std::memcpy(copy.back().get() + at, buf + i, n);
        copied += n;
        i += n;
    }
}

int intreader::refill() {
    if (done) return -1;
    // The buffer is about to be overwritten: keep what a refusal of the token
    // in progress may show, where it starts, its head and the bytes just
    // before the next buffer, where its tail may lie; and count the line
    // feeds that go.
    const std::size_t len = static_cast<std::size_t>(lim - buf);
    const long long next = base + static_cast<long long>(len);
    if (copying) keep_copy(len);
    // The line feeds before the token's start are counted once, for its
    // place and for the buffer's count both.
    const std::size_t to_start =
        start >= base ? std::min(static_cast<std::size_t>(start - base), len) : 0;
    const long long feeds = line_feeds(buf, to_start);
    if (start >= base) locate(start, feeds, start_line, start_col);
    for (long long o = std::max(start, base);
         o < next && o - start < static_cast<long long>(refusal::whole); ++o)
        head[o - start] = buf[o - base];
    const std::size_t keep = std::min(len, refusal::part);
    const std::size_t old = std::min(before_len, refusal::part - keep);
    std::memmove(before + refusal::part - keep - old, before + refusal::part - old, old);
    std::memcpy(before + refusal::part - keep, buf + len - keep, keep);
    before_len = old + keep;
    lines += feeds + line_feeds(buf + to_start, len - to_start);
    for (std::size_t i = len; i > 0; --i)
        if (buf[i - 1] == '\n') {
            line_at = base + static_cast<long long>(i);
            break;
        }
    base = next;
    cur = lim = buf;
    forget();
    std::memset(buf, 0, pad);

    const long r = file::read_file(fd, buf, size);
    if (r > 0) {
        lim = buf + r;
        std::memset(buf + r, 0, pad);
        return buf[0];
    }
    if (r < 0) error = errno;
    done = true;
    return -1;
}

bool intreader::read_rest(std::int32_t& v) {
    tok = nullptr;
    int c = peek();
    while (space(c)) {
        take();
        c = peek();
    }
    start = offset();
    cut = false;
    auto finish = [&](found f) {
        end = offset();
        last = f;
        return f == found::number;
    };

    if (c < 0) return finish(error ? found::fault : found::end);

    bool neg = false;
    if (c == '+' || c == '-') {
        neg = c == '-';
        take();
        c = peek();
    }
    if (!digit(c)) {
        // Take the rest of the offending word, within bounds, for the message.
        while (c >= 0 && !space(c)) {
            if (offset() - start == token_read) {
                cut = true;
                break;
            }
            take();
            c = peek();
        }
        return finish(found::junk);
    }

    // Accumulate as a negative number so that -2147483648 fits.
    const std::int64_t limit = neg ? INT32_MIN : -static_cast<std::int64_t>(INT32_MAX);
    std::int64_t acc = 0;
    bool over = false;
    while (digit(c)) {
        if (offset() - start == token_read) {
            cut = true;
            break;
        }
        if (!over) {
            acc = acc * 10 - (c - '0');
            over = acc < limit;
        }
        take();
        c = peek();
    }
    // Out of range within its first bytes, the number is refused for that.
    if (over) return finish(found::range);
    if (cut) return finish(found::too_long);
    v = static_cast<std::int32_t>(neg ? acc : -acc);
    return finish(found::number);
}

void intreader::locate(long long o, long long& line, long long& col) const {
    locate(o, line_feeds(buf, static_cast<std::size_t>(o - base)), line, col);
}

void intreader::locate(long long o, long long feeds, long long& line, long long& col) const {
    const unsigned char* const p = buf + (o - base);
    line = lines + 1 + feeds;
    long long from = line_at;
    for (const unsigned char* q = p; q != buf; --q)
        if (q[-1] == '\n') {
            from = offset(q);
            break;
        }
    col = o - from + 1;
}

unsigned char intreader::byte_at(long long o, long long from) const {
    if (o >= base) return buf[o - base];
    if (o >= base - static_cast<long long>(before_len))
        return before[static_cast<long long>(refusal::part) - (base - o)];
    return head[o - from];
}

refusal intreader::refuse(wanted want) const {
    // A token the inline path read lies whole in the buffer.
    const long long from = tok ? token_start() : start;
    const long long to = tok ? offset() : end;
    refusal r;
    r.want = want;
    if (from >= base) {
        locate(from, r.line, r.col);
    } else {
        r.line = start_line;
        r.col = start_col;
    }
    switch (last) {
    case found::number: r.kind = refusal::found::number; break;
    case found::end: r.kind = refusal::found::end; return r;
    case found::line_end: r.kind = refusal::found::line_end; return r;
    case found::junk: r.kind = refusal::found::junk; break;
    case found::range: r.kind = refusal::found::range; break;
    case found::too_long: r.kind = refusal::found::too_long; break;
    case found::fault:
        r.kind = refusal::found::fault;
        r.error = error;
        return r;
    }

    const long long n = to - from;
    auto bytes = [&](long long a, long long b) {
        std::string s;
        for (long long o = a; o < b; ++o) s.push_back(static_cast<char>(byte_at(o, from)));
        return s;
    };
    constexpr auto whole = static_cast<long long>(refusal::whole);
    constexpr auto part = static_cast<long long>(refusal::part);
    if (cut) {
        r.head = bytes(from, from + std::min(n, whole));
        r.gap = true;
    } else if (n <= whole) {
        r.head = bytes(from, to);
    } else {
        r.head = bytes(from, from + part);
        r.tail = bytes(to - part, to);
        r.gap = true;
    }
    if (r.kind == refusal::found::junk && r.head.compare(0, 3, "\xef\xbb\xbf") == 0)
        r.kind = refusal::found::bom;
    return r;
}

refusal intreader::not_opened() const { return failed_open; }

bool intreader::trailing(long long& line, long long& col) {
    for (;;) {
        while (blank[*cur]) take();
        if (cur != lim) break;
        // Only a regular file may be read on: a pipe or a terminal could
        // keep the program waiting for bytes that never come.
        if (!regular || refill() < 0) return false;
    }
    long long l = 0, c = 0;
    locate(offset(), l, c);
    // The mark counts only as the input's very last byte. Where that cannot
    // be known without waiting, it is taken for the mark.
    if (*cur == 0x1a) {
        take();
        if (cur == lim && (!regular || refill() < 0)) return false;
    }
    line = l;
    col = c;
    return true;
}

bool intreader::token_place(long long k, long long& line, long long& col) {
    token_scan scan(k);
    auto done_at = [&] {
        line = scan.line;
        col = scan.col;
        return true;
    };
    if (origin >= 0) {
        // The buffer is read over: nothing more is read after this.
        done = true;
        cur = lim = buf;
        forget();
        if (file::seek_file(fd, origin, SEEK_SET) != origin) return false;
        for (;;) {
            const long r = file::read_file(fd, buf, size);
            if (r <= 0) return false;
            if (scan.eat(buf, static_cast<std::size_t>(r))) return done_at();
        }
    }
    if (!copying) return false;
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (scan.eat(copy[i].get(), std::min(size, copied - i * size))) return done_at();
    if (scan.eat(buf, static_cast<std::size_t>(lim - buf))) return done_at();
    return false;
}
