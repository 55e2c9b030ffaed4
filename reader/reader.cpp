#include "reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
           c == '\r';
}

bool digit(int c) { return c >= '0' && c <= '9'; }

// Why a file of this mode is refused: its errno, or the kind of file that
// is not a regular one; nothing (kind nothing) when it may be read. A file
// opened for writing must be a stored one: a program holding a named pipe
// open for writing is a writer itself and never sees its end, and a device
// may act on being opened.
refusal unfit(mode_t mode, bool rw) {
    refusal r;
    if (S_ISDIR(mode)) {
        r.kind = refusal::found::no_open;
        r.error = EISDIR;
    } else if (rw && !S_ISREG(mode)) {
        r.kind = refusal::found::not_regular;
        r.file = S_ISFIFO(mode)  ? refusal::file_kind::fifo
                 : S_ISCHR(mode) ? refusal::file_kind::character_device
                 : S_ISBLK(mode) ? refusal::file_kind::block_device
                                 : refusal::file_kind::other;
#ifdef S_ISSOCK
        if (S_ISSOCK(mode)) r.file = refusal::file_kind::socket;
#endif
    }
    return r;
}

// Bytes of a word that cannot be a number read for the message; a longer
// word is shown by its head alone. A number out of range is read no further
// either: it may never end.
constexpr long long token_read = 64;

} // namespace

intreader::~intreader() {
    if (fd >= 0) ::close(fd);
}

bool intreader::open(const char* path, bool rw) {
    auto refuse = [&](const refusal& why) {
        failed_open = why;
        if (fd >= 0) ::close(fd);
        fd = -1;
        return false;
    };
    auto from_errno = [](int e) {
        refusal r;
        r.kind = refusal::found::no_open;
        r.error = e;
        return r;
    };
    struct stat st;
    // The kind is checked before the open, so that a pipe or a device is not
    // opened for writing, and again after it, for a file swapped in between.
    if (rw) {
        if (::stat(path, &st) != 0) return refuse(from_errno(errno));
        if (const refusal why = unfit(st.st_mode, rw)) return refuse(why);
    }
    do {
        fd = ::open(path, (rw ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return refuse(from_errno(errno));
    if (::fstat(fd, &st) != 0) return true; // nothing known against it
    if (const refusal why = unfit(st.st_mode, rw)) return refuse(why);
    return true;
}

bool intreader::open_stdin() {
    // A copy, so that closing it leaves standard input to the program.
    fd = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
    refusal why;
    struct stat st;
    if (fd < 0) {
        why.kind = refusal::found::no_open;
        why.error = errno;
    } else if (::fstat(fd, &st) == 0) {
        why = unfit(st.st_mode, false);
    }
    if (!why) return true;
    failed_open = why;
    if (fd >= 0) ::close(fd);
    fd = -1;
    return false;
}

int intreader::refill() {
    if (done) return -1;
    // The buffer is about to be overwritten: keep what a refusal of the token
    // in progress may show, its head and the bytes just before the next
    // buffer, where its tail may lie.
    const long long next = base + static_cast<long long>(len);
    for (long long o = std::max(start, base);
         o < next && o - start < static_cast<long long>(refusal::whole); ++o)
        head[o - start] = buf[o - base];
    const std::size_t keep = std::min(len, refusal::part);
    const std::size_t old = std::min(before_len, refusal::part - keep);
    std::memmove(before + refusal::part - keep - old, before + refusal::part - old, old);
    std::memcpy(before + refusal::part - keep, buf + len - keep, keep);
    before_len = old + keep;
    base = next;
    at = len = 0;

    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r > 0) {
            len = static_cast<std::size_t>(r);
            return buf[0];
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) error = errno;
        done = true;
        return -1;
    }
}

// Flattened so that refill() is inlined whatever the C library makes of
// read(2): under _FORTIFY_SOURCE its wrapper grows, GCC then keeps refill()
// apart and the loop below costs 2% more instructions on the largest graph.
[[gnu::flatten]] bool intreader::read(std::int32_t& v) {
    int c = peek();
    while (space(c)) {
        take();
        if (c == '\n') {
            ++line;
            line_start = offset();
        }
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
        // Once out of range and long enough for the message, the rest of
        // the token is left unread: it may never end.
        if (over && offset() - start == token_read) {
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
    if (over) return finish(found::range);
    v = static_cast<std::int32_t>(neg ? acc : -acc);
    return finish(found::number);
}

unsigned char intreader::byte_at(long long o) const {
    if (o >= base) return buf[o - base];
    if (o >= base - static_cast<long long>(before_len))
        return before[static_cast<long long>(refusal::part) - (base - o)];
    return head[o - start];
}

refusal intreader::refuse(wanted want) const {
    refusal r;
    r.want = want;
    r.line = line;
    r.col = start - line_start + 1;
    switch (last) {
    case found::number: r.kind = refusal::found::number; break;
    case found::end: r.kind = refusal::found::end; return r;
    case found::junk: r.kind = refusal::found::junk; break;
    case found::range: r.kind = refusal::found::range; break;
    case found::fault:
        r.kind = refusal::found::fault;
        r.error = error;
        return r;
    }

    const long long n = end - start;
    auto bytes = [&](long long from, long long to) {
        std::string s;
        for (long long o = from; o < to; ++o) s.push_back(static_cast<char>(byte_at(o)));
        return s;
    };
    constexpr auto whole = static_cast<long long>(refusal::whole);
    constexpr auto part = static_cast<long long>(refusal::part);
    if (cut) {
        r.head = bytes(start, start + std::min(n, whole));
        r.gap = true;
    } else if (n <= whole) {
        r.head = bytes(start, end);
    } else {
        r.head = bytes(start, start + part);
        r.tail = bytes(end - part, end);
        r.gap = true;
    }
    if (r.kind == refusal::found::junk && r.head.compare(0, 3, "\xef\xbb\xbf") == 0)
        r.kind = refusal::found::bom;
    return r;
}

refusal intreader::not_opened() const { return failed_open; }
