// A one-line progress bar on standard error, drawn only when that is a
// terminal and the job is long enough to wait for.
#pragma once

#include <string>

class ProgressBar {
public:
    ProgressBar(std::string label, bool wanted);
    ~ProgressBar();  // ends the line
    void show(double share);

private:
    std::string label;
    bool active;
    int shownPercent = -1;
};
