#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads whitespace-separated decimal integers from a file, front to back,
// once, through one fixed buffer. It knows the line and column at which every
// number starts, so a caller that refuses a number can say where it stands.
//
// A caller prints "PROGRAM: FILE" followed by error(): error() begins with
// ": REASON" when the file could not be opened and with ":LINE:COL: expected
// ..., found ..." when a number was missing, malformed or refused.
class intreader {
public:
    intreader() = default;
    ~intreader();
    intreader(const intreader&) = delete;
    intreader& operator=(const intreader&) = delete;

    // Opens path for reading, or for reading and writing when rw is set. It
    // never creates or truncates a file, and refuses a directory. With rw set
    // the path must name a regular file (after links are followed); anything
    // else is refused without being opened.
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
    // may never end. After a failure the position in the input is unspecified.
    // REQUIRES: open() succeeded.
    bool read(std::int32_t& v);

    // Says what the last read() found where WHAT was expected, as
    // ":LINE:COL: expected WHAT, found ...", also when that read succeeded and
    // the caller refuses the value. Returns error().
    const std::string& expected(std::string_view what);

    const std::string& error() const { return err; }

private:
    // Next byte, or -1 at end of input or on an error.
    int peek() { return at < len ? buf[at] : refill(); }
    int refill();
    // Consumes the byte peek() returned; the caller keeps count of lines.
    void take() { ++at; }

    enum class found { number, end, junk, range, fault };

    int fd = -1;
    unsigned char buf[1 << 16];
    std::size_t at = 0, len = 0;
    bool done = false;   // no more bytes will come
    int fault_errno = 0; // set when reading failed rather than ended

    // Lines are counted where whitespace is skipped, the only place a line
    // feed can be taken; columns are offsets from the line's start.
    long long base = 0;              // file offset of buf[0]
    long long line_start = 0;        // file offset of the current line
    long line = 1;
    long long tline = 0, tcol = 0;   // where the last token started
    found last = found::end;
    // Longest token text shown in a message; a longer one ends in "...".
    static constexpr std::size_t shown = 24;
    // The last token's first bytes, one more than is shown so that a longer
    // token is known to be cut.
    char text[shown + 1];
    std::size_t tlen = 0;
    std::string err;
};
