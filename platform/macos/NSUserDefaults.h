// The host application's standard user defaults: doubles by key, stored in
// the preferences domain named after the running program.
#pragma once

#include <optional>
#include <string>

class NSUserDefaults {
public:
    static NSUserDefaults* standardUserDefaults();

    // The stored double, or nothing when the key is missing or holds a value
    // of another type.
    std::optional<double> doubleForKey(const std::string& key) const;
    bool setDouble(double value, const std::string& key);

    // Every write already reaches the disk; kept for the callers' rhythm.
    bool synchronize() { return true; }

    const std::string& domain() const { return domainName; }

private:
    explicit NSUserDefaults(std::string domain) : domainName(std::move(domain)) {}
    std::string domainName;
};
