/*
 * Checks the cutting of UTF-8 text to a byte limit. A table runs each text through textCutLength
 * and copyTextCut, which must agree on the bytes kept; a cut that would fall inside a character
 * moves back to its start. The second test covers a null source and a source inside the
 * destination buffer.
 */
#include "KLVTextCut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(TextCut, CutsNeverSplitACharacter)
{
    struct CutCase {
        const char* what;
        std::string text;
        size_t maxBytes;
        size_t kept;
    };
    // With 22 letters and a two-byte character, a limit of 23 falls between its bytes, so 22 stay.
    const CutCase cases[] = {
        {"fits", "Hall", 23, 4},
        {"plain letters", "abcdefghijklmnopqrstuvwxyz", 23, 23},
        {"two bytes across the end", std::string(22, 'a') + "\xc3\xa9", 23, 22},
        {"two bytes at the end", std::string(21, 'a') + "\xc3\xa9" "b", 23, 23},
        {"three bytes across the end", std::string(21, 'a') + "\xe2\x82\xac", 23, 21},
        {"four bytes across the end", std::string(20, 'a') + "\xf0\x9f\x8e\xb5", 23, 20},
        {"four bytes that fit", std::string(19, 'a') + "\xf0\x9f\x8e\xb5" "b", 23, 23},
        // Bytes that are no UTF-8 are cut where they stand.
        {"a run of stray continuation bytes", std::string(30, '\x80'), 23, 23},
        {"nothing may stay", "\xe2\x82\xac", 2, 0},
        {"no room", "abc", 0, 0},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(textCutLength(c.text.c_str(), c.maxBytes), c.kept) << c.what;
        char buffer[64];
        // The filler makes a missing terminator show in the string comparison.
        std::memset(buffer, 'z', sizeof buffer);
        EXPECT_EQ(copyTextCut(buffer, c.maxBytes, c.text.c_str()), c.kept) << c.what;
        EXPECT_EQ(std::string(buffer), c.text.substr(0, c.kept)) << c.what;
    }
}

TEST(TextCut, ANullTextIsEmptyAndATextMayComeFromItsOwnBuffer)
{
    char buffer[16] = "left over";
    EXPECT_EQ(copyTextCut(buffer, 15, nullptr), 0u);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "Cathedral");
    // Source and destination overlap: the text moves three bytes down over itself.
    copyTextCut(buffer, 15, buffer + 3);
    EXPECT_STREQ(buffer, "hedral");
    copyTextCut(buffer, 15, buffer);
    EXPECT_STREQ(buffer, "hedral");
}

}  // namespace
