// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the tests of the two graph programs, mstcli and mstlist, share: the
// words of their output, the graph most cases start from, and the note on
// nodes that kept the start key.
namespace mst::test {

// The text before each program's total. Each holds one byte of ISO 8859-2
// (0xB1, 0xB3); the literals are split so that the hex escape cannot take
// the letters after it.
inline const std::string mstcli_caption = "wartosc minimalnego drzewa rozpinaj\xb1"
                                          "cego: ";
inline const std::string mstlist_caption = "Suma wag sciezek wchodzacych w sk\xb3"
                                           "ad drzewa wynosi: ";

// Three nodes, each edge under both ends; the tree weighs 3 (1-3, 3-2).
inline const std::string triangle = "3\n2 2 5 3 1\n2 1 5 3 2\n2 1 1 2 2\n";

// mstcli's whole standard output for this total.
inline std::string mstcli_line(const std::string& total) { return mstcli_caption + total + "\n"; }

// The line PROGRAM writes on standard error when `kept` nodes kept start
// key k, with its line feed; "" when none did.
inline std::string kept_note(std::string_view program, std::int64_t kept, std::int64_t k) {
    if (kept == 0) return "";
    const std::string key = std::to_string(k);
    const std::string head = std::string(program) + ": " + std::to_string(kept) +
                             (kept == 1 ? " node" : " nodes") + " kept the start key " + key +
                             ": no pair lighter than " + key;
    if (kept == 1) return head + " reached it; it added " + key + " to the total\n";
    return head + " reached them; each added " + key + " to the total\n";
}

} // namespace mst::test
