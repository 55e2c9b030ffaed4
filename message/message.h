// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "refusal.h"

// Every line the programs write to standard error, made in one place so
// that they say the same thing the same way: the refusal of a graph file,
// the notes on likely mistakes in one, mstcli's usage message and option errors, and the
// write error of any program. Lines come without their final line feed; the
// caller writes them.

// "PROGRAM: FILE: REASON" when the file could not be opened or read, or
// memory could not be had ("not enough memory for N nodes", "... N pairs",
// or "not enough memory to read it" when no amount is given), else
// "PROGRAM: FILE:LINE:COL: expected WHAT, found WHAT". FILE is quoted as
// quote_name() does.
// REQUIRES: r is a refusal (r.kind is not nothing).
std::string message(std::string_view program, std::string_view file, const refusal& r);

// A file name as GNU tools show one in a diagnostic (in the C locale): bare
// when it holds only letters, digits and harmless punctuation; in single
// quotes when it holds blanks, shell characters or a colon (which would run
// into ":LINE:COL"), a quote inside written '\''; a name with a single quote
// and no other special byte but blanks in double quotes; control bytes and
// bytes of 0x80 and above as $'\n' or $'\ooo' between the quoted parts.
std::string quote_name(std::string_view name);

// A command-line argument quoted within a line, always between quotes:
// 'ARG' when quote_name() would leave it bare, else as quote_name() quotes
// it, so that a line feed or a quote in it cannot break the line.
std::string quote_arg(std::string_view arg);

// "PROGRAM: K node(s) kept the start key KEY: no pair lighter than KEY
// reached it/them; it/each added KEY to the total": the total printed is
// then no tree weight. With hint (mstcli, on a connected graph whose pairs
// all have their match), the way to that weight after it: "; --forest
// gives the weight of the minimum spanning tree".
// REQUIRES: kept >= 1.
std::string start_key_note(std::string_view program, std::int64_t kept, std::int64_t key,
                           bool hint = false);

// "PROGRAM: FILE:LINE:COL: note: text after the last node's block is
// ignored", at the text's first byte.
std::string trailing_note(std::string_view program, std::string_view file, long long line,
                          long long col);

// "PROGRAM: FILE:LINE:COL: note: N pairs are listed under one end only, the
// first here; each is followed only from the node that lists it" (for one
// pair: "1 pair is listed ...; it is followed ..."), at the first one's
// target. Without a place (line 0), "PROGRAM: FILE: note: N pairs are listed
// under one end only; each ...".
// REQUIRES: count >= 1.
std::string one_way_note(std::string_view program, std::string_view file, std::int64_t count,
                         long long line, long long col);

// The usage message of mstcli without a file: "Podaj plik z dnymi:", then
// "NAME plik_danych" on a second line, NAME as the program was started.
std::string usage(std::string_view name);

// "PROGRAM: WHAT (try PROGRAM --help)": a command line the program cannot
// run, such as an unknown option or two options that exclude each other.
std::string usage_error(std::string_view program, std::string_view what);

// usage_error() for an argument that looks like an option and is none:
// "unknown option ARG", ARG quoted as quote_name() does.
std::string unknown_option(std::string_view program, std::string_view arg);

// usage_error() for an option that takes a value given none: "option
// 'NAME' needs a value", NAME quoted by quote_arg().
std::string missing_value(std::string_view program, std::string_view option);

// usage_error() for two options that cannot be given together: "A and B
// cannot be used together".
std::string exclusive(std::string_view program, std::string_view a, std::string_view b);

// usage_error() for a start key that is no 32-bit integer: "invalid start
// key 'ARG'", ARG quoted by quote_arg().
std::string bad_start_key(std::string_view program, std::string_view arg);

// What mstcli adds to a refusal of a file that could not be opened when
// the file's name followed an option that takes no word after a blank but
// could have taken it after '=': " (did you mean OPTION=WORD?)", as in
// "--trace heap" for "--trace=heap".
std::string meant_hint(std::string_view option, std::string_view word);

// "PROGRAM: FILE: --dot=steps draws graphs of up to LIMIT nodes; this one
// has N": a graph without a node count in the file (a list of edges) past
// what --dot=steps draws.
std::string too_many_to_draw(std::string_view program, std::string_view file, std::int64_t limit,
                             std::int64_t n);

// What mstcli adds to a refusal of a node count too large for --dot=steps
// (node_count_drawn), as to too_many_to_draw(): " (try --trace)"; empty
// for any other refusal.
std::string drawn_hint(const refusal& r);

// What mstcli adds to a refusal at one of its fixed tables' limits (a node
// count or an edge count past them): " (mstcli --unbounded takes larger
// graphs)"; empty for any other refusal.
std::string limit_hint(const refusal& r);

// one_way_note() when the pairs could not be counted: "PROGRAM: FILE: note:
// some pairs are listed under one end only; each is followed only from the
// node that lists it".
std::string one_way_uncounted_note(std::string_view program, std::string_view file);

// "PROGRAM: FILE: note: the problem line claims M arcs; the file has K": a
// DIMACS file whose arcs are not as many as its problem line says.
std::string arc_count_note(std::string_view program, std::string_view file, std::int64_t claimed,
                           std::int64_t arcs);

// What trailing_note() becomes when the node count read was 0 or less, as
// when a list of edges is read as a graph data file: "PROGRAM:
// FILE:LINE:COL: note: the node count is COUNT, so the graph is empty and the
// rest is ignored (a list of edges? try --format=edges)".
std::string empty_count_note(std::string_view program, std::string_view file, long long line,
                             long long col, std::int64_t count);

// "PROGRAM: note: the total is that of a minimum spanning forest of N
// trees", when Prim's loop grew more than one tree.
// REQUIRES: trees >= 2.
std::string forest_note(std::string_view program, std::int64_t trees);

// "PROGRAM: note: the graph is not connected (N parts)", when the pairs
// taken as undirected split the graph; with hint, mstcli's way on after it:
// "; --forest gives the weight of its spanning forest".
// REQUIRES: parts >= 2.
std::string not_connected_note(std::string_view program, std::int64_t parts, bool hint);

// usage_error() for a word of --trace=WHAT that is neither heap nor pairs:
// "invalid trace 'WORD'", the word alone, quoted by quote_arg().
std::string bad_trace(std::string_view program, std::string_view word);

// usage_error() for a format that is none of the program's: "invalid format
// 'ARG'", ARG quoted by quote_arg().
std::string bad_format(std::string_view program, std::string_view arg);

// usage_error() for a start key with a format that reads as a forest:
// "--start-key applies to --format=adjacency only".
std::string start_key_format(std::string_view program);

// "PROGRAM: note: 'ARG' after the file name is ignored; options go before
// it", for an option given after the file, ARG quoted by quote_arg().
std::string after_file_note(std::string_view program, std::string_view arg);

// What a program says when memory ran out where no count of nodes or pairs
// names what was wanted: "PROGRAM: not enough memory". Plain text, so that
// it can be written without allocating.
inline constexpr const char* no_memory = "not enough memory";

// "PROGRAM: write error: REASON", REASON as strerror(error) says it.
std::string write_error(std::string_view program, int error);
