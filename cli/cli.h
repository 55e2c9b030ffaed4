// SPDX-License-Identifier: MIT
#pragma once

// What the three programs share on the command line: the GNU options --help
// and --version, and the check that what they printed reached its reader.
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

} // namespace cli
