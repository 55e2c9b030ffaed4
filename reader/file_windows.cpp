// SPDX-License-Identifier: MIT
// The reader's file access on Windows, through the C runtime's POSIX-like
// calls.
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "file.h"

namespace {

refusal unfit(unsigned mode, bool rw) {
    refusal r;
    if ((mode & _S_IFMT) == _S_IFDIR) {
        r = file::from_errno(EISDIR);
    } else if (rw && (mode & _S_IFMT) != _S_IFREG) {
        r.kind = refusal::found::not_regular;
        r.file = (mode & _S_IFMT) == _S_IFIFO   ? refusal::file_kind::fifo
                 : (mode & _S_IFMT) == _S_IFCHR ? refusal::file_kind::character_device
                                                : refusal::file_kind::other;
    }
    return r;
}

} // namespace

namespace file {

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

bool regular_file(int fd) {
    struct _stat st;
    return ::_fstat(fd, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
}

long long seek_file(int fd, long long to, int whence) { return ::_lseeki64(fd, to, whence); }

} // namespace file
