// Tapers: how a parameter's normalised value maps to its real value.
#pragma once

#include <cmath>
#include <memory>

template <typename T> class AAX_ITaperDelegate {
public:
    virtual ~AAX_ITaperDelegate() = default;
    virtual std::unique_ptr<AAX_ITaperDelegate> Clone() const = 0;
    virtual T NormalizedToReal(double normalized) const = 0;
    virtual double RealToNormalized(T real) const = 0;
};

// Off below one half, on from one half up.
template <typename T> class AAX_CBinaryTaperDelegate final : public AAX_ITaperDelegate<T> {
public:
    std::unique_ptr<AAX_ITaperDelegate<T>> Clone() const override
    {
        return std::make_unique<AAX_CBinaryTaperDelegate>(*this);
    }
    T NormalizedToReal(double normalized) const override { return static_cast<T>(normalized >= 0.5); }
    double RealToNormalized(T real) const override { return real ? 1.0 : 0.0; }
};

// A straight line from `minimum` to `maximum`. Precision is the number of
// decimals the real value is rounded to; 0 leaves it as it is.
template <typename T, int Precision> class AAX_CLinearTaperDelegate final : public AAX_ITaperDelegate<T> {
public:
    AAX_CLinearTaperDelegate(T minimum, T maximum) : minimum(minimum), maximum(maximum) {}

    std::unique_ptr<AAX_ITaperDelegate<T>> Clone() const override
    {
        return std::make_unique<AAX_CLinearTaperDelegate>(*this);
    }
    T NormalizedToReal(double normalized) const override
    {
        double real = minimum + normalized * (double(maximum) - double(minimum));
        if constexpr (Precision > 0) {
            const double scale = std::pow(10.0, Precision);
            real = std::round(real * scale) / scale;
        }
        return static_cast<T>(real);
    }
    double RealToNormalized(T real) const override
    {
        return maximum == minimum ? 0.0 : (double(real) - double(minimum)) / (double(maximum) - double(minimum));
    }

private:
    T minimum, maximum;
};
