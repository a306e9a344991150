// The host parameters whose values the host changed since its GUI object
// last heard of them: each once, in the order of its first change. The
// host's threads note changes; its main thread takes them and tells the GUI
// object, which reads the value as it is then.
#pragma once

#include <mutex>
#include <string>
#include <vector>

class AAXParameterUpdates {
public:
    void note(const char* identifier);
    std::vector<std::string> take();
    void clear();

private:
    std::mutex lock;
    std::vector<std::string> pending;  // at most one entry per parameter
};
