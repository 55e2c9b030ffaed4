#pragma once

#include <cstddef>
#include <cstdint>

#include "refusal.h"

// Reads whitespace-separated decimal integers from a file, front to back,
// once, through one fixed buffer. The reading itself keeps only where the
// last token started; a refusal recovers its line, column and bytes from
// that offset, so nothing is spent on a message until one is made.
class intreader {
public:
    intreader() = default;
    ~intreader();
    intreader(const intreader&) = delete;
    intreader& operator=(const intreader&) = delete;

    // Opens path for reading, or for reading and writing when rw is set. It
    // never creates or truncates a file, and refuses a directory. With rw set
    // the path must name a regular file (after links are followed); anything
    // else is refused without being opened. On refusal not_opened() says why.
    // REQUIRES: called once.
    bool open(const char* path, bool rw = false);

    // Reads standard input instead, from where it stands; it stays open
    // after the reader goes.
    // REQUIRES: called once, instead of open().
    bool open_stdin();

    // Reads the next integer as formatted stream extraction does: skips
    // whitespace (blank, \t, \n, \v, \f, \r), takes an optional sign and one
    // or more decimal digits, and stops at the first byte that is no digit.
    // Fails at end of input, on a byte that cannot start a number and on a
    // value outside the 32-bit signed range. Such a value is refused without
    // reading its token past the bytes kept for the message, since the token
    // may never end. After a failure the position in the input is unspecified. Such a value is refused without
    // reading its token past the bytes kept for the message, since the token
    // may never end. After a failure the position in the input is unspecified.
    // REQUIRES: open() succeeded.
    bool read(std::int32_t& v);

    // The refusal of what the last read() found where `want` was wanted,
    // also when that read succeeded and the caller refuses the value.
    // REQUIRES: read() was called.
    refusal refuse(wanted want) const;

    // Why open() failed.
    refusal not_opened() const;

private:
    // Next byte, or -1 at end of input or on an error.
    int peek() { return at < len ? buf[at] : refill(); }
    int refill();
    // Consumes the byte peek() returned; the caller keeps count of lines.
    void take() { ++at; }
    long long offset() const { return base + static_cast<long long>(at); }
    // Byte at file offset o of the last token.
    // REQUIRES: o lies in the token's first refusal::whole bytes, or in its
    // last refusal::part bytes.
    unsigned char byte_at(long long o) const;

    enum class found { number, end, junk, range, fault };

    int fd = -1;
    int error = 0; // errno of a failed read
    refusal failed_open;
    unsigned char buf[1 << 16];
    std::size_t at = 0, len = 0;
    bool done = false; // no more bytes will come

    // Lines are counted where whitespace is skipped, the only place a line
    // feed can be taken, so the line of the last token is `line` until the
    // next read().
    long long base = 0;       // file offset of buf[0]
    long long line_start = 0; // file offset of the current line
    long long line = 1;

    // The last token: [start, end) in file offsets, and what it was.
    long long start = 0, end = 0;
    found last = found::end;
    bool cut = false; // the token goes on past what was read

    // Bytes a refill took out of the buffer that a refusal may still show:
    // the last `part` bytes before buf[0], and the head of the token in
    // progress (the first `whole` bytes from `start`).
    unsigned char before[refusal::part];
    std::size_t before_len = 0;
    unsigned char head[refusal::whole];
};
