/*
 * Keeps doubles as decimal text under string keys, through the macos preference functions; a read
 * gives nothing unless the whole stored text parses as one number in range.
 */
#include "NSUserDefaults.h"

#include "KLVPreferenceFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

NSUserDefaults* NSUserDefaults::standardUserDefaults()
{
    static NSUserDefaults defaults(program_invocation_short_name);
    return &defaults;
}

std::optional<double> NSUserDefaults::doubleForKey(const std::string& key) const
{
    const auto text = macos::readPreference(domainName, key, macos::PreferenceType::Double);
    if (!text)
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text->c_str(), &end);
    if (end == text->c_str() || *end != '\0' || errno == ERANGE)
        return std::nullopt;
    return value;
}

bool NSUserDefaults::setDouble(double value, const std::string& key)
{
    char text[32];
    // Seventeen significant digits let strtod recover the same finite double; the longest such
    // text has 24 characters and fits.
    std::snprintf(text, sizeof text, "%.17g", value);
    return macos::writePreference(domainName, key, macos::PreferenceType::Double, text);
}
