#pragma once

#include <string>

// A text that the host hands to the plug-in to fill.
class AAX_CString {
public:
    void Set(const char* text) { value = text ? text : ""; }
    const char* Get() const { return value.c_str(); }
    std::size_t Length() const { return value.size(); }

private:
    std::string value;
};
