// SPDX-License-Identifier: MIT
#pragma once
// What reader.cpp's scan is built from, which no caller of reader.h needs:
// the switches for the vector paths and the classes of a block of bytes.

#include <cstdint>

// Whether the scan classifies bytes many at a time (SSE2 on every x86-64, and
// AVX2 where the processor has it). MinGW does not align the stack for
// 32-byte vectors: Windows builds stop at SSE2.
#if defined(__x86_64__) && defined(__SSE2__)
#define MST_READER_SIMD 1
#if !defined(_WIN32)
#define MST_READER_AVX2 1
#else
#define MST_READER_AVX2 0
#endif
#else
#define MST_READER_SIMD 0
#define MST_READER_AVX2 0
#endif

// 64 bytes from p classed for intreader's scan: bit i of digits for a digit
// at p[i], of blanks for a byte that read() skips, of signs for '-' or '+',
// of minus for '-'.
struct byte_classes {
    std::uint64_t digits, blanks, signs, minus;
};
