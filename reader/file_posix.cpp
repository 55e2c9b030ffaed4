// SPDX-License-Identifier: MIT
// The reader's file access on POSIX systems.
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file.h"

namespace {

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

} // namespace

namespace file {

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

bool regular_file(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

long long seek_file(int fd, long long to, int whence) {
    return static_cast<long long>(::lseek(fd, static_cast<off_t>(to), whence));
}

} // namespace file
