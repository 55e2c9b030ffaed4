// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "refusal.h"

// The reader's file access, one file per platform (file_posix.cpp,
// file_windows.cpp). A directory is refused on both platforms with the same
// reason, and so is anything but a stored file opened for writing.
namespace file {

// Opens path for reading, or reading and writing, never creating it.
// Answers a descriptor, or -1 with why set.
int open_file(const char* path, bool rw, refusal& why);

// A copy of standard input, so that closing it leaves standard input to the
// program. Answers a descriptor, or -1 with why set.
int open_standard_input(refusal& why);

// As POSIX read and close.
long read_file(int fd, unsigned char* buf, std::size_t size);
void close_file(int fd);

// True when fd is a regular file, which can be read on and read again.
bool regular_file(int fd);

// As POSIX lseek (whence SEEK_SET or SEEK_CUR), in 64 bits on both sides.
long long seek_file(int fd, long long to, int whence);

// The refusal of a file that could not be opened, for errno e.
inline refusal from_errno(int e) {
    refusal r;
    r.kind = refusal::found::no_open;
    r.error = e;
    return r;
}

} // namespace file
