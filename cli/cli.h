// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

struct refusal;
struct remarks;

// What the programs' drivers share: the GNU options --help and --version,
// the check that what they printed reached its reader, and, for the two tree
// programs, the refusal of a graph file and the sum of the keys.
namespace cli {

// Writes text, a program's --help, to standard output.
// Returns the exit status: 0, or 2 when it could not be written.
int help(const char* program, const char* text);

// Writes "PROGRAM (mst) VERSION" to standard output.
// Returns the exit status: 0, or 2 when it could not be written.
int version(const char* program);

// For a program that takes no operands: when --help or --version is among
// the arguments (before a "--"), answers it as above and returns the status;
// otherwise returns -1 and the program goes on, ignoring its arguments.
int only_options(int argc, char** argv, const char* program, const char* text);

// Flushes standard output. True when all that was written so far, through
// C's stream or through std::cout synchronised with it, reached the file; otherwise writes
// write_error() to standard error and returns false, and the program should end
// with status 2. When the stream failed before this call, the reason is errno as it stands, so a
// caller checks before other calls can change it (before a key wait, say).
bool flushed(const char* program);

// Writes message() of the refusal of file to standard error, with hint
// after it on the same line (limit_hint(), or empty). Returns the exit
// status of a refused file, 2.
// REQUIRES: r is a refusal.
int refused(const char* program, const char* file, const refusal& r, const std::string& hint);

// What the keys of a finished tree add up to, in 64 bits (N - 1 weights near
// the 32-bit minimum overflow 32 bits), and how many of them still hold the
// start key: those nodes no lighter edge reached, each of which added it.
struct tally {
    std::int64_t total = 0;
    std::int32_t kept = 0;
};

// The tally of keys[0..n-1]; n below 1 adds up to nothing.
tally add_up(const std::int32_t* keys, std::int32_t n, std::int32_t start_key);

// Writes the notes on likely mistakes in the file that a store noticed to
// standard error, in this order: arc_count_note(), trailing_note() (or
// empty_count_note() in its place), one_way_note(). They come before
// note_kept()'s.
void note_file(const char* program, const char* file, const remarks& seen);

// Writes start_key_note() to standard error when any node kept the start
// key, with hint as start_key_note() takes it.
void note_kept(const char* program, const tally& t, std::int32_t start_key, bool hint = false);

// Writes forest_note() to standard error when more than one tree grew: the
// note in note_kept()'s place for a run without a start key.
void note_forest(const char* program, std::int64_t trees);

// Writes not_connected_note() to standard error when parts is 2 or more:
// the note after note_kept()'s, hint as not_connected_note() takes it.
void note_parts(const char* program, std::int64_t parts, bool hint);

} // namespace cli
