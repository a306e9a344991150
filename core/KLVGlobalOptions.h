// The hints and zoom options that every instance of a loaded bundle shares,
// and their stored form in the host application's user defaults: one double
// under "KLV Tessarune: %d" with the option's message index.
#pragma once

#include <cstdint>
#include <string>

extern int32_t gOptionHints;        // onscreen hints: 0 off, 1 on
extern int32_t gOptionZoomPercent;  // GUI zoom in percent, 70..400

inline constexpr int kDefaultZoomPercent = 100;
inline constexpr int kMinZoomPercent = 70;
inline constexpr int kMaxZoomPercent = 400;

std::string optionKey(int option);

// Hints are written as 1.0 (on) or -1.0 (off, so that it differs from a
// missing key); the zoom as the percent divided by 1000, inside 0..1 like
// every value under these keys.
void writeHintsOption(int32_t hints);
void writeZoomOption(int32_t percent);

// The start-up readings: a missing key gives hints on; -1.0 off; a value in
// 0..1 its integer part; anything above 1 on. A missing, non-finite or
// out-of-range zoom gives 100 %.
int32_t readHintsOption();
int32_t readZoomOption();

// A value in 0..1 that every instance of the bundle shares, under the same
// kind of key: clamped to 0..1, a clamped 0 written as -1.0 so that it
// differs from a missing key. Reading answers false with 0 for -1.0, true
// with the value for one in (0, 1], and false, leaving `value` alone, for
// anything else (a missing key among them).
void writeGlobalValue(int key, double value);
bool readGlobalValue(int key, double* value);
