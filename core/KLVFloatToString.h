#pragma once

// Writes `value` with `decimals` decimals into `text` (at most 8 characters,
// or "Huge!" beyond -9999999..99999999). Rounds half away from zero with a
// threshold of 0.49999; the caller's buffer needs 9 bytes.
void floatToString(int decimals, char* text, float value);
