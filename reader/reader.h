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
    // never creates or truncates a file, and refuses a directory.
    // REQUIRES: called once.
    bool open(const char* path, bool rw = false);

    // Reads the next integer as formatted stream extraction does: skips
    // whitespace (blank, \t, \n, \v, \f, \r), takes an optional sign and one
    // or more decimal digits, and stops at the first byte that is no digit.
    // Fails at end of input, on a byte that cannot start a number and on a
    // value outside the 32-bit signed range.
    // REQUIRES: open() succeeded.
    bool read(std::int32_t& v);

    // Says what the last read() found where WHAT was expected, as
    // ":LINE:COL: expected WHAT, found ...", also when that read succeeded and
    // the caller refuses the value. Returns error().
    const std::string& expected(std::string_view what);

    const std::string& error() const { return err; }

private:
    int peek();       // next byte, or -1 at end of input or on an error
    void take();      // consumes the byte peek() returned
    void note(int c); // keeps c as part of the text of the current token

    enum class found { number, end, junk, range, fault };

    int fd = -1;
    unsigned char buf[1 << 16];
    std::size_t at = 0, len = 0;
    bool done = false;   // no more bytes will come
    int fault_errno = 0; // set when reading failed rather than ended

    long line = 1, col = 1;          // position of the next byte
    long tline = 0, tcol = 0;        // where the last token started
    found last = found::end;
    std::string text;                // the last token's first bytes
    std::string err;
};
