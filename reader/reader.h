// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "refusal.h"

// Reads whitespace-separated decimal integers from a file, front to back,
// through one fixed buffer; only token_place() reads the input again, from
// its start. Where the processor allows, a scan of the buffer lists up to
// 64 numbers ahead of the one read (the look-ahead list, below). The
// reading itself keeps only where the last token started; a refusal
// recovers its line, column and bytes from that offset, so nothing is spent
// on a message until one is made.
//
// The buffer is allocated by open(), off the stack, so that a reader may
// live on a small one; until then cur and lim point at zeros of no buffer.
class intreader {
public:
    intreader() = default;
    ~intreader();
    intreader(const intreader&) = delete;
    intreader& operator=(const intreader&) = delete;

    // Opens file_path for reading, or for reading and writing when rw is
    // set. It never creates or truncates a file, and refuses a directory.
    // With rw set the path must name a regular file (after links are
    // followed); anything else is refused without being opened. On refusal
    // not_opened() says why, which is a memory refusal when the buffer could
    // not be had.
    // REQUIRES: called once.
    bool open(const char* file_path, bool rw = false);

    // Reads standard input instead, from where it stands; it stays open
    // after the reader goes. Fails as open() does.
    // REQUIRES: called once, instead of open().
    bool open_stdin();

    // Reads the next integer as formatted stream extraction does: skips
    // whitespace (blank, \t, \n, \v, \f, \r), takes an optional sign and one
    // or more decimal digits, and stops at the first byte that is no digit.
    // Fails at end of input, on a byte that cannot start a number, on a value
    // outside the 32-bit signed range and on a number of more than
    // refusal::longest bytes, sign and leading zeros included: such a number
    // is read no further than that, since it may never end. After a failure
    // the position in the input is unspecified.
    // REQUIRES: open() succeeded.
    bool read(std::int32_t& v) {
        // Inline, the common case: the next number of those the last scan
        // of the buffer found (scan()), unless cur has moved since. A build
        // without a scan leaves the list empty, and reads on in read_more().
        const entry* const e = ahead;
        if (e->from == cur) {
            ahead = e + 1;
            tok = cur;
            cur = e->end;
            last = found::number;
            v = e->v;
            return true;
        }
        return read_more(v);
    }

    // How read() finds numbers: byte by byte (plain, every build), or by
    // classifying 64 bytes at a time with SSE2 or AVX2, where the build and
    // the processor have them. All read the same numbers and refuse the same
    // bytes. The best one is taken, unless the environment variable
    // MST_READER_PATH names another this machine has (for tests).
    enum class path : std::uint8_t { plain, sse2, avx2 };

    // The paths this build and processor have, plain first.
    static std::vector<path> paths();

    // Readers opened from now on read by p; for tests.
    // REQUIRES: p is one of paths().
    static void force(path p);

    // The path readers opened now take.
    static path current();

    // "plain", "sse2" or "avx2".
    static const char* name(path p);

    // The refusal of what the last read() found where `want` was wanted,
    // also when that read succeeded and the caller refuses the value.
    // REQUIRES: read() was called.
    refusal refuse(wanted want) const;

    // Why open() failed.
    refusal not_opened() const;

    // Where text after the last number read begins, when there is any: the
    // first byte that is not blank, unless it is a single 0x1A that ends the
    // input (a DOS end-of-file mark). On a regular file it reads on as far as
    // that takes; on a pipe, a terminal or a device it looks only at bytes
    // already read, so that it never waits for more.
    // REQUIRES: the last read() succeeded.
    bool trailing(long long& line, long long& col);

    // Line and column of token k (0 for the first) of the input, split as
    // read() splits it: read again from where the reader started, on a
    // regular file, or from the copy of the bytes read that it keeps of any
    // other input, up to copy_limit bytes. False when neither can be done.
    // REQUIRES: read() succeeded on tokens 0..k; trailing() may have run.
    bool token_place(long long k, long long& line, long long& col);

    // Input that cannot be read again is copied as it is read up to this
    // many bytes, for token_place(), or as far as memory allows. The copy
    // never holds more than this, nor does it ever take more memory than
    // this and its list of blocks, copy_limit / size pointers reserved at
    // the first: it grows a buffer's length at a time, and nothing is moved
    // as it grows.
    static constexpr std::size_t copy_limit = std::size_t{1} << 28;

    // Copies nothing from here on: token_place() then finds places in
    // regular files only. For a caller that never asks for them.
    void no_copy() {
        copying = false;
        copy = decltype(copy)();
        copied = 0;
    }

    // Bytes of the input the copy holds now.
    std::size_t copy_size() const { return copied; }

    // Reading by lines and words, for formats whose line ends mean
    // something (lines.cpp). Here a blank is ' ' or '\t' only; a line ends
    // at "\n", at "\r\n" or at the end of the input; a word runs up to a
    // blank, a comma, a line end or the end of the input. The last token
    // for refuse() is what the last of them read or stopped at; a refusal
    // at a line end says "end of line".

    // Skips blanks and returns the byte that follows, without taking it;
    // -1 at the end of the input (or when reading failed).
    int skip_blanks() {
        while (*cur == ' ' || *cur == '\t') take();
        return cur != lim ? *cur : skip_blanks_rest();
    }

    // Takes c when it is the byte that skip_blanks() returned.
    // REQUIRES: skip_blanks() ran just before.
    bool take_if(int c) {
        if (*cur != c) return false;
        take();
        return true;
    }

    // Takes a line end, or sees the end of the input, and returns true; at
    // anything else returns false, with that as the last token.
    // REQUIRES: skip_blanks() ran just before.
    bool line_end() {
        if (*cur == '\n') {
            take();
            return true;
        }
        return line_end_rest();
    }

    // Takes the rest of the line, its line end included.
    void skip_line();

    // Reads a decimal integer, as read() does, that is a word of its own:
    // it ends at a blank, a comma, a line end or the end of the input.
    // False when it is none: the last token is then the whole word (a
    // number glued to more, such as "2.5", is refused as one), or the line
    // end or end of input that stands here.
    // REQUIRES: skip_blanks() ran just before.
    bool field(std::int32_t& v) {
        const unsigned char c = *cur;
        if (c - 48u >= 10 && c != '-' && c != '+') return not_a_field();
        // Byte by byte: the lines' own blanks and line ends stand between
        // the numbers, so a list scanned ahead would be left at each one.
        if (!read_plain(v)) return false;
        // After a number, cur stands at lim only at the end of the input.
        if (word_end[*cur] || cur == lim) return true;
        return glued();
    }

    // Takes the word that stands here as the last token, copies its first
    // `cap` bytes to w and returns its length; a word of more than 64 bytes
    // is read no further and counts as 65. 0 at a line end or at the end of
    // the input, which are then the last token and are not taken.
    // REQUIRES: skip_blanks() ran just before.
    std::size_t word(char* w, std::size_t cap);

    // True when reading the input failed (what read as its end was none).
    bool failed() const { return error != 0; }

    // Makes what stands here the last token, for a refusal: the word (its
    // first byte whatever it is), a line end or the end of the input. Where
    // the reading goes on from afterwards is unspecified.
    // REQUIRES: skip_blanks() ran just before.
    void mark_here();

private:
    bool read_plain(std::int32_t& v) {
        // The common case, inline where no scan() is built: a number of at
        // most 10 digits, in range, that ends inside the buffer. The byte
        // after the data is 0, which is neither blank nor digit, so the
        // scans stop at the buffer's end without a bounds check, and nothing
        // is counted or copied for a message that may never be made. Every
        // other case (a refill, the end of the input, a longer or
        // out-of-range number, a byte that starts no number) is read again
        // from the token's first byte by read_rest(), which keeps every rule.
        const unsigned char* p = cur;
        while (blank[*p]) ++p;
        const unsigned char* const t = p;
        bool neg = false;
        if (*p == '-' || *p == '+') neg = *p++ == '-';
        // Up to 7 digits at once: the 8 bytes from p, each digit turned
        // into its value, and the first byte that is no digit found by a
        // carry into its top bit (bytes past it may carry further; only
        // the first counts).
        std::uint64_t b;
        std::memcpy(&b, p, 8);
        b ^= 0x3030303030303030u;
        const std::uint64_t stop = ((b + 0x7676767676767676u) | b) & 0x8080808080808080u;
        static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
        const int len = std::countr_zero(stop) / 8;
        if (len >= 1 && len <= 7 && p + len != lim) {
            // The digits moved to the top bytes, the most significant
            // first, then folded pairwise: 2, 4, then 8 digits a lane.
            std::uint64_t x = b << (64 - 8 * len);
            x = (x & 0x0f0f0f0f0f0f0f0fu) * 2561 >> 8;
            x = (x & 0x00ff00ff00ff00ffu) * 6553601 >> 16;
            x = (x & 0x0000ffff0000ffffu) * 42949672960001u >> 32;
            assert(may_move_to(p + len));
            cur = p + len;
            tok = t;
            last = found::number;
            v = static_cast<std::int32_t>(neg ? 0 - x : x);
            return true;
        }
        unsigned d = *p - 48u;
        if (d < 10) {
            std::uint64_t acc = d;
            const unsigned char* q = p + 1;
            for (; (d = *q - 48u) < 10; ++q) acc = acc * 10 + d;
            if (q != lim && q - p <= 10 && acc <= 2147483647u + neg) {
                assert(may_move_to(q));
                cur = q;
                tok = t;
                last = found::number;
                v = static_cast<std::int32_t>(neg ? 0 - acc : acc);
                return true;
            }
        }
        assert(may_move_to(t));
        cur = t;
        return read_rest(v);
    }

    // Scans the buffer from cur for the next numbers, then reads one, by
    // read_plain() when the scan found none.
    bool read_more(std::int32_t& v);
    bool read_rest(std::int32_t& v);
    int skip_blanks_rest();
    bool line_end_rest();
    bool glued();
    bool not_a_field();
    // Takes the word from file offset `from`, which the buffer holds or
    // which `start` names, to its end as the last token, a junk one.
    // Copies its first cap bytes to w (when w is not null); returns its
    // length, one more when it was cut short.
    std::size_t take_word(long long from, char* w, std::size_t cap);
    // True for the bytes that end a word: ' ', '\t', ',', '\r', '\n'.
    static const bool word_end[256];
    // Next byte, or -1 at end of input or on an error.
    int peek() { return cur != lim ? *cur : refill(); }
    int refill();
    // Consumes the byte peek() returned.
    void take() {
        assert(may_move_to(cur + 1));
        ++cur;
    }
    long long offset(const unsigned char* p) const { return base + (p - buf); }
    long long offset() const { return offset(cur); }
    // Line and column of file offset o, from the line feeds counted so far.
    // REQUIRES: o lies in the buffer or just past its data.
    void locate(long long o, long long& line, long long& col) const;
    // The same, given the line feeds in the buffer before o.
    void locate(long long o, long long feeds, long long& line, long long& col) const;
    // Byte at file offset o of the last token, which starts at `from`.
    // REQUIRES: o lies in the token's first refusal::whole bytes, or in its
    // last refusal::part bytes.
    unsigned char byte_at(long long o, long long from) const;

    enum class found : std::uint8_t { number, end, junk, range, too_long, fault, line_end };

    // True for the bytes that separate numbers: blank, \t, \n, \v, \f, \r.
    static const bool blank[256];

    // Allocates the buffer; false, with failed_open set, when it cannot.
    bool allocate();
    // Sets up rewinding or copying for token_place() on an open fd.
    void opened();
    // Adds the buffer's data to the copy, or gives the copy up.
    void keep_copy(std::size_t len);

    int fd = -1;
    int error = 0;         // errno of a failed read
    bool regular = false;  // the input is a regular file
    long long origin = -1; // its offset where reading began; -1: unknown
    bool copying = false;  // the bytes read are copied into `copy`
    // The bytes of every buffer refilled over, the first `copied` bytes of
    // blocks of `size` bytes each.
    std::vector<std::unique_ptr<unsigned char[]>> copy;
    std::size_t copied = 0;
    refusal failed_open;
    static constexpr std::size_t size = 1 << 16;
    // Zeros after the data: read() looks at 8 bytes at once, scan() at 64
    // from any byte up to the end of the data. A 0 is neither blank nor
    // digit: every scan stops at it.
    static constexpr std::size_t pad = 64;
    // What cur and lim point at before the buffer is allocated.
    static constexpr unsigned char none[pad] = {};
    // Bytes before the buffer, which scan() may load with a number's digits
    // and then ignores.
    static constexpr std::size_t front = 8;
    std::unique_ptr<unsigned char[]> mem; // front, the buffer's size, pad
    unsigned char* buf = nullptr;         // data in [buf, lim), then pad zeros
    const unsigned char* cur = none;      // the next byte to read
    const unsigned char* lim = none;
    bool done = false; // no more bytes will come
    path how = path::plain;

    // Numbers found ahead by scan(), read() takes them in order while cur
    // stands at the `from` of the next: blanks, then digits up to `end`, a
    // blank after them. A null `from` ends the list. Whatever else moves
    // cur moves it forward, past the next entry's `from` (may_move_to(),
    // asserted wherever cur moves); a refill or a rewind, which may leave
    // it where it was over other bytes, empties the list (forget()).
    struct entry {
        const unsigned char* from;
        const unsigned char* end;
        std::int32_t v;
    };
    static constexpr std::size_t queue_len = 64;
    entry queue[queue_len + 1] = {};
    const entry* ahead = queue;
    void forget() {
        queue[0].from = nullptr;
        ahead = queue;
    }
    // True when cur may be moved to `to` by anything but read()'s take of
    // the next entry: it stays, or the list is empty, or `to` lies past the
    // next entry's start, where read() will never take that entry.
    bool may_move_to(const unsigned char* to) const {
        return to == cur || ahead->from == nullptr || to > ahead->from;
    }
    // Fills the list from cur, as far as it has room and the bytes are
    // blanks and numbers in range of at most 10 digits that a blank ends,
    // signed or not.
    // masks(p) classes the 64 bytes from p (byte_classes, reader_impl.h).
    template <class Masks>
    void scan(Masks masks);
    void scan_sse2();
    void scan_avx2();
    long long base = 0; // file offset of buf[0]

    // Lines are not counted as the bytes go by: a refill counts the line
    // feeds of the buffer it is about to overwrite, and a refusal counts
    // those before its token in the buffer that holds it.
    long long lines = 0;   // line feeds before buf[0]
    long long line_at = 0; // file offset just past the last of them, or 0

    // The last token and what it was: in the buffer when the inline path
    // read it, from the first byte at or after tok that is not blank up to
    // cur, else [start, end) in file offsets (tok null).
    const unsigned char* tok = nullptr;
    // File offset of the last token's first byte, when tok is set.
    long long token_start() const {
        const unsigned char* t = tok;
        while (blank[*t]) ++t;
        return offset(t);
    }
    long long start = 0, end = 0;
    found last = found::end;
    bool cut = false; // the token goes on past what was read
    // Where `start` stands, kept by the refill that took its buffer away.
    long long start_line = 1, start_col = 1;

    // Bytes a refill took out of the buffer that a refusal may still show:
    // the last `part` bytes before buf[0], and the head of the token in
    // progress (the first `whole` bytes from `start`).
    unsigned char before[refusal::part];
    std::size_t before_len = 0;
    unsigned char head[refusal::whole];
};
