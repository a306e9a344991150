// Display delegates: the text a host shows for a parameter's real value.
#pragma once

#include "AAX_CString.h"

#include <cstdio>
#include <memory>
#include <string>

// Formats a real value as text. Derived classes build the full string and pass it to setCut, which
// applies the host's length limit in one place.
template <typename T> class AAX_IDisplayDelegate {
public:
    virtual ~AAX_IDisplayDelegate() = default;
    // Lets a parameter own its own copy without knowing the concrete delegate type.
    virtual std::unique_ptr<AAX_IDisplayDelegate> Clone() const = 0;
    // Cuts the text to `maxLength` characters.
    virtual bool ValueToString(T value, int32_t maxLength, AAX_CString* text) const = 0;

protected:
    static bool setCut(const std::string& full, int32_t maxLength, AAX_CString* text)
    {
        // A negative length must be refused here: cast to size_t it would become huge and cut
        // nothing. Zero is accepted and gives an empty text.
        if (!text || maxLength < 0)
            return false;
        text->Set(full.substr(0, static_cast<std::size_t>(maxLength)).c_str());
        return true;
    }
};

template <typename T> class AAX_CBinaryDisplayDelegate final : public AAX_IDisplayDelegate<T> {
public:
    AAX_CBinaryDisplayDelegate(const char* falseText, const char* trueText) : falseText(falseText), trueText(trueText)
    {
    }
    std::unique_ptr<AAX_IDisplayDelegate<T>> Clone() const override
    {
        return std::make_unique<AAX_CBinaryDisplayDelegate>(*this);
    }
    bool ValueToString(T value, int32_t maxLength, AAX_CString* text) const override
    {
        // The this-> is required, since setCut lives in a base class that depends on T.
        return this->setCut(value ? trueText : falseText, maxLength, text);
    }

private:
    std::string falseText, trueText;
};

// The number with Precision decimals, followed by Spacing blanks.
template <typename T, unsigned Precision, unsigned Spacing>
class AAX_CNumberDisplayDelegate final : public AAX_IDisplayDelegate<T> {
public:
    std::unique_ptr<AAX_IDisplayDelegate<T>> Clone() const override
    {
        return std::make_unique<AAX_CNumberDisplayDelegate>(*this);
    }
    bool ValueToString(T value, int32_t maxLength, AAX_CString* text) const override
    {
        char number[64];
        // snprintf stops at 63 characters plus the terminator, so a huge value is shortened, not
        // overrun.
        std::snprintf(number, sizeof number, "%.*f", int(Precision), double(value));
        // With Precision 2 and Spacing 1, 3.14159 becomes "3.14 "; a maxLength of 3 leaves "3.1".
        return this->setCut(std::string(number) + std::string(Spacing, ' '), maxLength, text);
    }
};
