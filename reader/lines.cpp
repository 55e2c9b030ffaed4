// SPDX-License-Identifier: MIT
// intreader's reading by lines and words (reader.h), for the formats whose
// line ends mean something; read() and the refusals are reader.cpp's.
#include <cassert>
#include <cstring>

#include "reader.h"

namespace {

// Bytes of a word read for a message or a comparison, as read() reads no
// further into a word that is no number.
constexpr long long word_read = 64;

} // namespace

const bool intreader::word_end[256] = {
    false, false, false, false, false, false, false, false, false, true,  true,  false,
    false, true,  false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, true,  false, false, false,
    false, false, false, false, false, false, false, false, true};

int intreader::skip_blanks_rest() {
    for (;;) {
        const int c = peek();
        if (c != ' ' && c != '\t') return c;
        take();
    }
}

bool intreader::line_end_rest() {
    const int c = peek();
    if (c < 0 && error == 0) return true;
    if (c == '\n') {
        take();
        return true;
    }
    if (c == '\r') {
        // Named as the token before it is taken, so that a refill keeps its
        // place and its byte.
        tok = nullptr;
        start = offset();
        cut = false;
        take();
        if (peek() == '\n') {
            take();
            return true;
        }
        end = start + 1;
        last = found::junk; // a CR alone
        return false;
    }
    mark_here();
    return false;
}

void intreader::skip_line() {
    while (peek() >= 0) {
        const void* lf = std::memchr(cur, '\n', static_cast<std::size_t>(lim - cur));
        if (lf != nullptr) {
            assert(may_move_to(static_cast<const unsigned char*>(lf) + 1));
            cur = static_cast<const unsigned char*>(lf) + 1;
            return;
        }
        assert(may_move_to(lim));
        cur = lim;
    }
}

bool intreader::glued() {
    take_word(tok ? token_start() : start, nullptr, 0);
    return false;
}

bool intreader::not_a_field() {
    mark_here();
    return false;
}

std::size_t intreader::word(char* w, std::size_t cap) {
    const int c = peek();
    if (c < 0 || c == '\n') {
        mark_here();
        return 0;
    }
    return take_word(offset(), w, cap);
}

void intreader::mark_here() {
    tok = nullptr;
    start = offset();
    end = start;
    cut = false;
    const int c = peek();
    if (c < 0) {
        last = error ? found::fault : found::end;
        return;
    }
    if (c == '\n') {
        last = found::line_end;
        return;
    }
    if (c == '\r') {
        take();
        if (peek() == '\n') {
            last = found::line_end;
            return;
        }
        end = start + 1;
        last = found::junk;
        return;
    }
    take_word(start, nullptr, 0);
}

std::size_t intreader::take_word(long long from, char* w, std::size_t cap) {
    tok = nullptr;
    start = from;
    cut = false;
    // The first byte belongs to the word whatever it is: a comma or a CR
    // where a word should stand is a word of its own.
    for (int c = peek(); c >= 0; c = peek()) {
        const long long n = offset() - from;
        if (n > 0 && word_end[c]) break;
        if (n == word_read) {
            cut = true;
            break;
        }
        if (w != nullptr && static_cast<std::size_t>(n) < cap) w[n] = static_cast<char>(c);
        take();
        if (n == 0 && word_end[c]) break;
    }
    end = offset();
    last = found::junk;
    return static_cast<std::size_t>(end - from) + (cut ? 1 : 0);
}
