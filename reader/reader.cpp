#include "reader.h"

#include <cerrno>
#include <cstdio>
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

// Why a file of this kind is refused, or null when it may be read. A file
// opened for writing must be a stored one: a program holding a named pipe
// open for writing is a writer itself and never sees its end, and a device
// may act on being opened.
const char* unfit(mode_t mode, bool rw) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (!rw || S_ISREG(mode)) return nullptr;
    if (S_ISFIFO(mode)) return "Not a regular file (a named pipe)";
    if (S_ISCHR(mode)) return "Not a regular file (a character device)";
    if (S_ISBLK(mode)) return "Not a regular file (a block device)";
#ifdef S_ISSOCK
    if (S_ISSOCK(mode)) return "Not a regular file (a socket)";
#endif
    return "Not a regular file";
}

} // namespace

intreader::~intreader() {
    if (fd >= 0) ::close(fd);
}

bool intreader::open(const char* path, bool rw) {
    auto refuse = [&](const char* why) {
        err = std::string(": ") + why;
        if (fd >= 0) ::close(fd);
        fd = -1;
        return false;
    };
    struct stat st;
    // The kind is checked before the open, so that a pipe or a device is not
    // opened for writing, and again after it, for a file swapped in between.
    if (rw) {
        if (::stat(path, &st) != 0) return refuse(std::strerror(errno));
        if (const char* why = unfit(st.st_mode, rw)) return refuse(why);
    }
    do {
        fd = ::open(path, (rw ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return refuse(std::strerror(errno));
    if (::fstat(fd, &st) != 0) return true; // nothing known against it
    if (const char* why = unfit(st.st_mode, rw)) return refuse(why);
    return true;
}

bool intreader::open_stdin() {
    // A copy, so that closing it leaves standard input to the program.
    fd = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
    const char* why = fd < 0 ? std::strerror(errno) : nullptr;
    struct stat st;
    if (!why && ::fstat(fd, &st) == 0) why = unfit(st.st_mode, false);
    if (!why) return true;
    err = std::string(": ") + why;
    if (fd >= 0) ::close(fd);
    fd = -1;
    return false;
}

int intreader::refill() {
    if (done) return -1;
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r > 0) {
            base += static_cast<long long>(len);
            at = 0;
            len = static_cast<std::size_t>(r);
            return buf[0];
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) fault_errno = errno;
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
            line_start = base + static_cast<long long>(at);
        }
        c = peek();
    }
    tline = line;
    tcol = base + static_cast<long long>(at) - line_start + 1;

    std::size_t n = 0; // bytes of the token kept in text
    auto keep = [&](found f) {
        tlen = n;
        last = f;
        return f == found::number;
    };

    if (c < 0) return keep(fault_errno ? found::fault : found::end);

    bool neg = false;
    if (c == '+' || c == '-') {
        neg = c == '-';
        text[n++] = static_cast<char>(c);
        take();
        c = peek();
    }
    if (!digit(c)) {
        // Keep the rest of the offending word for the message.
        while (c >= 0 && !space(c) && n < sizeof text) {
            text[n++] = static_cast<char>(c);
            take();
            c = peek();
        }
        return keep(found::junk);
    }

    // Accumulate as a negative number so that -2147483648 fits.
    const std::int64_t limit = neg ? INT32_MIN : -static_cast<std::int64_t>(INT32_MAX);
    std::int64_t acc = 0;
    bool over = false;
    while (digit(c)) {
        // Once out of range and with enough text kept for the message, the
        // rest of the token is left unread: it may never end.
        if (n < sizeof text) text[n++] = static_cast<char>(c);
        else if (over) break;
        if (!over) {
            acc = acc * 10 - (c - '0');
            over = acc < limit;
        }
        take();
        c = peek();
    }
    if (over) return keep(found::range);
    v = static_cast<std::int32_t>(neg ? acc : -acc);
    return keep(found::number);
}

const std::string& intreader::expected(std::string_view what) {
    std::string shown_text;
    for (std::size_t i = 0; i < tlen && i < shown; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\'' && c != '\\') {
            shown_text.push_back(static_cast<char>(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown_text += hex;
        }
    }
    if (tlen > shown) shown_text += "...";

    err = ':' + std::to_string(tline) + ':' + std::to_string(tcol) +
          ": expected " + std::string(what) + ", found ";
    switch (last) {
    case found::number: err += shown_text; break;
    case found::end: err += "end of file"; break;
    case found::junk: err += '\'' + shown_text + '\''; break;
    case found::range:
        err += shown_text + " (outside the 32-bit signed range)";
        break;
    case found::fault:
        err += std::string("a read error (") + std::strerror(fault_errno) + ')';
        break;
    }
    return err;
}
