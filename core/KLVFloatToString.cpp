#include "KLVFloatToString.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kTextBudget = 8;  // characters, sign and point included

}  // namespace

void floatToString(int decimals, char* text, float value)
{
    double x = value;
    if (std::isnan(x)) {
        std::strcpy(text, "NaN");
        return;
    }

    // Round half away from zero at the requested decimals; the digits below
    // are truncated, so nudging x past the next step is enough.
    const double scale = std::trunc(std::pow(10.0, decimals));
    const double scaled = scale * x;
    const double fraction = scaled - std::trunc(scaled);
    if (fraction >= 0.49999)
        x = (scaled + 1.0) * std::pow(0.1, decimals);
    else if (fraction <= -0.49999)
        x = (scaled - 1.0) * std::pow(0.1, decimals);

    char buffer[kTextBudget + 1];
    int length = 0;
    int count = 0;  // characters the text will use: sign, digits, point
    if (x < 0.0) {
        if (x < -9999999.0) {
            std::strcpy(text, "Huge!");
            return;
        }
        buffer[length++] = '-';
        x = -x;
        count = 3;
    } else {
        if (x > 99999999.0) {
            std::strcpy(text, "Huge!");
            return;
        }
        count = 2;
    }

    // Integer digits from the least significant up, while the budget lasts.
    auto integer = static_cast<long long>(std::floor(x));
    char digits[kTextBudget];
    int numDigits = 0;
    digits[numDigits++] = static_cast<char>('0' + integer % 10);
    integer /= 10;
    while (integer >= 1 && count < kTextBudget) {
        digits[numDigits++] = static_cast<char>('0' + integer % 10);
        integer /= 10;
        ++count;
    }
    while (numDigits > 0)
        buffer[length++] = digits[--numDigits];
    buffer[length++] = '.';

    // Fraction digits fill the text up to exactly eight characters.
    if (count < kTextBudget) {
        const int numFractionDigits = kTextBudget - count;
        double rest = std::fmod(x, 1.0) * std::pow(10.0, numFractionDigits);
        for (int i = numFractionDigits - 1; i >= 0; --i) {
            if (rest > 0.0) {
                buffer[length + i] = static_cast<char>('0' + static_cast<int>(std::fmod(rest, 10.0)));
                rest /= 10.0;
            } else {
                buffer[length + i] = '0';
            }
        }
        length += numFractionDigits;
    }
    buffer[length] = '\0';

    if (decimals >= 0) {
        char* point = std::strchr(buffer, '.');
        if (decimals == 0)
            *point = '\0';
        else if (static_cast<int>(std::strlen(point + 1)) >= decimals)
            point[1 + decimals] = '\0';
    }
    std::strcpy(text, buffer);
}
