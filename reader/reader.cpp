// SPDX-License-Identifier: MIT
#include "reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digit(int c) { return c >= '0' && c <= '9'; }

refusal from_errno(int e) {
    refusal r;
    r.kind = refusal::found::no_open;
    r.error = e;
    return r;
}

// The file open, both sides. open_file opens path for reading, or reading
// and writing, never creating it; open_standard_input takes a copy of
// standard input, so that closing it leaves standard input to the program.
// Both answer a descriptor, or -1 with why set. read_file and close_file
// answer as POSIX read and close. A directory is refused on both platforms
// with the same reason, and so is anything but a stored file opened for
// writing.
#ifdef _WIN32

refusal unfit(unsigned mode, bool rw) {
    refusal r;
    if ((mode & _S_IFMT) == _S_IFDIR) {
        r = from_errno(EISDIR);
    } else if (rw && (mode & _S_IFMT) != _S_IFREG) {
        r.kind = refusal::found::not_regular;
        r.file = (mode & _S_IFMT) == _S_IFIFO   ? refusal::file_kind::fifo
                 : (mode & _S_IFMT) == _S_IFCHR ? refusal::file_kind::character_device
                                                : refusal::file_kind::other;
    }
    return r;
}

// Binary mode: text mode would end the input at a byte 0x1A and drop the CR
// of every CR LF, so the two platforms would read different numbers and
// columns from one file. Windows refuses to open a directory at all, with
// EACCES, which is told apart here from a file that may not be read.
int open_file(const char* path, bool rw, refusal& why) {
    int fd = ::_open(path, (rw ? _O_RDWR : _O_RDONLY) | _O_BINARY | _O_NOINHERIT);
    struct _stat st;
    if (fd < 0) {
        int e = errno;
        if (e == EACCES && ::_stat(path, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFDIR)
            e = EISDIR;
        why = from_errno(e);
        return -1;
    }
    if (::_fstat(fd, &st) == 0 && (why = unfit(st.st_mode, rw))) {
        ::_close(fd);
        return -1;
    }
    return fd;
}

// The copy is in binary mode, which is its own. A process started without
// standard input still has descriptor 0, on no handle (-1, or -2 for "no
// console"), and _dup would copy -1 as the handle of the process itself.
int open_standard_input(refusal& why) {
    const std::intptr_t h = ::_get_osfhandle(0);
    if (h == -1 || h == -2) {
        why = from_errno(EBADF);
        return -1;
    }
    int fd = ::_dup(0);
    struct _stat st;
    if (fd < 0) {
        why = from_errno(errno);
        return -1;
    }
    ::_setmode(fd, _O_BINARY);
    if (::_fstat(fd, &st) == 0 && (why = unfit(st.st_mode, false))) {
        ::_close(fd);
        return -1;
    }
    return fd;
}

long read_file(int fd, unsigned char* buf, std::size_t size) {
    return ::_read(fd, buf, static_cast<unsigned>(size));
}

void close_file(int fd) { ::_close(fd); }

#else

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

int open_file(const char* path, bool rw, refusal& why) {
    struct stat st;
    // The kind is checked before the open, so that a pipe or a device is not
    // opened for writing, and again after it, for a file swapped in between.
    if (rw) {
        if (::stat(path, &st) != 0) {
            why = from_errno(errno);
            return -1;
        }
        if ((why = unfit(st.st_mode, rw))) return -1;
    }
    int fd;
    do {
        fd = ::open(path, (rw ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        why = from_errno(errno);
        return -1;
    }
    // When fstat fails nothing is known against the file.
    if (::fstat(fd, &st) == 0 && (why = unfit(st.st_mode, rw))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int open_standard_input(refusal& why) {
    int fd = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
    struct stat st;
    if (fd < 0) {
        why = from_errno(errno);
        return -1;
    }
    if (::fstat(fd, &st) == 0 && (why = unfit(st.st_mode, false))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

long read_file(int fd, unsigned char* buf, std::size_t size) {
    for (;;) {
        ssize_t r = ::read(fd, buf, size);
        if (r >= 0 || errno != EINTR) return static_cast<long>(r);
    }
}

void close_file(int fd) { ::close(fd); }

#endif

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

// Bytes of a word that cannot be a number read for the message; a longer
// word is shown by its head alone. A number out of range is read no further
// either: it may never end.
constexpr long long token_read = 64;

} // namespace

const bool intreader::blank[256] = {false, false, false, false, false, false, false, false, false,
                                    true,  true,  true,  true,  true,  false, false, false, false,
                                    false, false, false, false, false, false, false, false, false,
                                    false, false, false, false, false, true};

intreader::~intreader() {
    if (fd >= 0) close_file(fd);
}

bool intreader::open(const char* path, bool rw) {
    fd = open_file(path, rw, failed_open);
    return fd >= 0;
}

bool intreader::open_stdin() {
    fd = open_standard_input(failed_open);
    return fd >= 0;
}

int intreader::refill() {
    if (done) return -1;
    // The buffer is about to be overwritten: keep what a refusal of the token
    // in progress may show, where it starts, its head and the bytes just
    // before the next buffer, where its tail may lie; and count the line
    // feeds that go.
    const std::size_t len = static_cast<std::size_t>(lim - buf);
    const long long next = base + static_cast<long long>(len);
    if (start >= base) locate(start, start_line, start_col);
    for (long long o = std::max(start, base);
         o < next && o - start < static_cast<long long>(refusal::whole); ++o)
        head[o - start] = buf[o - base];
    const std::size_t keep = std::min(len, refusal::part);
    const std::size_t old = std::min(before_len, refusal::part - keep);
    std::memmove(before + refusal::part - keep - old, before + refusal::part - old, old);
    std::memcpy(before + refusal::part - keep, buf + len - keep, keep);
    before_len = old + keep;
    lines += line_feeds(buf, len);
    for (std::size_t i = len; i > 0; --i)
        if (buf[i - 1] == '\n') {
            line_at = base + static_cast<long long>(i);
            break;
        }
    base = next;
    cur = lim = buf;
    buf[0] = 0;

    const long r = read_file(fd, buf, size);
    if (r > 0) {
        lim = buf + r;
        buf[r] = 0;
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

void intreader::locate(long long o, long long& line, long long& col) const {
    const unsigned char* const p = buf + (o - base);
    line = lines + 1 + line_feeds(buf, static_cast<std::size_t>(p - buf));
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
    const long long from = tok ? offset(tok) : start;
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
    case found::junk: r.kind = refusal::found::junk; break;
    case found::range: r.kind = refusal::found::range; break;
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
