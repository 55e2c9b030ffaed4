// SPDX-License-Identifier: MIT
// The consumer's own console, unrelated to the one the programs use.
const char* console_name() { return "consumer console"; }
