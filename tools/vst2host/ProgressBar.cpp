/*
 * Redraws one line of standard error in place, and only when the whole percentage changes.
 */
#include "ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kWidth = 40;

}  // namespace

ProgressBar::ProgressBar(std::string label, bool wanted) : label(std::move(label)), active(wanted && isatty(2))
{
}

ProgressBar::~ProgressBar()
{
    // A bar that never drew leaves no empty line behind.
    if (active && shownPercent >= 0)
        std::fputc('\n', stderr);
}

void ProgressBar::show(double share)
{
    const int percent = static_cast<int>(std::clamp(share, 0.0, 1.0) * 100.0);
    if (!active || percent == shownPercent)
        return;
    shownPercent = percent;
    // At 55 percent, 55 * 40 / 100 gives 22 marks and 18 dots.
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r%s [%s%s] %3d%%", label.c_str(), std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), percent);
    std::fflush(stderr);
}
