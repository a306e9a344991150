#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Utf8, OnlyPrintableWellFormedCharactersAreKept)
{
    struct Case {
        const char* text;
        const char* dropped;   // bytes that are no UTF-8 left out
        const char* replaced;  // shown as U+FFFD
    };
    const Case cases[] = {
        {"a\tb\nc\rd", "abcd", "abcd"},                                // control characters
        {"\x7f\xc2\x85x\xe2\x80\xa8y", "xy", "xy"},                    // DEL, a C1 control, a line separator
        {"\xff\xfe" "ok", "ok", "\xef\xbf\xbd\xef\xbf\xbdok"},         // bytes that are no UTF-8
        {"\xc0\xaf", "", "\xef\xbf\xbd\xef\xbf\xbd"},                  // an overlong '/'
        {"\xed\xa0\x80", "", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
        {"A\xe2\x82", "A", "A\xef\xbf\xbd\xef\xbf\xbd"},               // a sequence cut short
        {"\xf4\x90\x80\x80", "", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::printable(c.text), c.dropped) << c.text;
        EXPECT_EQ(Utf8::printable(c.text, U'\uFFFD'), c.replaced) << c.text;
    }
}

TEST(Utf8, CharactersAreEncodedAndDecodedWhole)
{
    std::string text;
    for (char32_t character : {U'a', U'\u00e9', U'\u20ac', U'\U0001f3b9', char32_t(0xd800), char32_t(0x110000)})
        Utf8::append(text, character);
    EXPECT_EQ(text, "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9");  // the surrogate and the value past the end left out
    std::vector<char32_t> decoded;
    for (size_t position = 0; position < text.size();)
        decoded.push_back(Utf8::decode(text, position));
    EXPECT_EQ(decoded, (std::vector<char32_t>{U'a', U'\u00e9', U'\u20ac', U'\U0001f3b9'}));
}

TEST(Utf8, BoundariesNeverSplitACharacter)
{
    // "é€🎹": two, three and four bytes; then a stray byte, a character of its own.
    const std::string text = "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9\xff";
    std::vector<size_t> forward{0};
    while (forward.back() < text.size())
        forward.push_back(Utf8::nextBoundary(text, forward.back()));
    EXPECT_EQ(forward, (std::vector<size_t>{0, 2, 5, 9, 10}));
    std::vector<size_t> backward{text.size()};
    while (backward.back() > 0)
        backward.push_back(Utf8::previousBoundary(text, backward.back()));
    EXPECT_EQ(backward, (std::vector<size_t>{10, 9, 5, 2, 0}));
}
