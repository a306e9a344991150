// Two doubles that travel together through the reverb's inner loop: a pair of
// lines, or the left and right channel. SSE2 is part of every x86-64 machine;
// elsewhere the same operations run on plain doubles.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include <cmath>
#endif

struct KLVDoublePair {
#if defined(__SSE2__)
    __m128d v;

    static KLVDoublePair load(const double* p) { return {_mm_load_pd(p)}; }
    static KLVDoublePair make(double lo, double hi) { return {_mm_set_pd(hi, lo)}; }
    static KLVDoublePair splat(double x) { return {_mm_set1_pd(x)}; }
    void store(double* p) const { _mm_store_pd(p, v); }
    double lo() const { return _mm_cvtsd_f64(v); }
    double hi() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

    // Two consecutive samples of one channel, widened; stored back narrowed.
    static KLVDoublePair loadTwo(const double* p) { return {_mm_loadu_pd(p)}; }
    static KLVDoublePair loadTwo(const float* p)
    {
        return {_mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))))};
    }
    void storeTwo(double* p) const { _mm_storeu_pd(p, v); }
    void storeTwo(float* p) const
    {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(_mm_cvtpd_ps(v)));
    }

    // (a.lo, b.hi) and (a.hi, b.lo): the two ways of picking one lane from
    // each; (a.lo, b.lo) and (a.hi, b.hi): the lanes of two pairs side by side.
    static KLVDoublePair loHi(KLVDoublePair a, KLVDoublePair b) { return {_mm_move_sd(b.v, a.v)}; }
    static KLVDoublePair hiLo(KLVDoublePair a, KLVDoublePair b) { return {_mm_shuffle_pd(a.v, b.v, 1)}; }
    static KLVDoublePair los(KLVDoublePair a, KLVDoublePair b) { return {_mm_unpacklo_pd(a.v, b.v)}; }
    static KLVDoublePair his(KLVDoublePair a, KLVDoublePair b) { return {_mm_unpackhi_pd(a.v, b.v)}; }
    KLVDoublePair swapped() const { return {_mm_shuffle_pd(v, v, 1)}; }

    // Each lane as it is while its size is below `bound`, else 0: a NaN is
    // below nothing, and an infinity below no bound.
    KLVDoublePair withinBoundOrZero(double bound) const
    {
        const __m128d size = _mm_andnot_pd(_mm_set1_pd(-0.0), v);
        return {_mm_and_pd(_mm_cmplt_pd(size, _mm_set1_pd(bound)), v)};
    }

    friend KLVDoublePair operator+(KLVDoublePair a, KLVDoublePair b) { return {_mm_add_pd(a.v, b.v)}; }
    friend KLVDoublePair operator-(KLVDoublePair a, KLVDoublePair b) { return {_mm_sub_pd(a.v, b.v)}; }
    friend KLVDoublePair operator*(KLVDoublePair a, KLVDoublePair b) { return {_mm_mul_pd(a.v, b.v)}; }
#else
    double l, h;

    static KLVDoublePair load(const double* p) { return {p[0], p[1]}; }
    static KLVDoublePair make(double lo, double hi) { return {lo, hi}; }
    static KLVDoublePair splat(double x) { return {x, x}; }
    void store(double* p) const { p[0] = l, p[1] = h; }
    double lo() const { return l; }
    double hi() const { return h; }

    template <typename Sample> static KLVDoublePair loadTwo(const Sample* p) { return {double(p[0]), double(p[1])}; }
    template <typename Sample> void storeTwo(Sample* p) const { p[0] = Sample(l), p[1] = Sample(h); }

    static KLVDoublePair loHi(KLVDoublePair a, KLVDoublePair b) { return {a.l, b.h}; }
    static KLVDoublePair hiLo(KLVDoublePair a, KLVDoublePair b) { return {a.h, b.l}; }
    static KLVDoublePair los(KLVDoublePair a, KLVDoublePair b) { return {a.l, b.l}; }
    static KLVDoublePair his(KLVDoublePair a, KLVDoublePair b) { return {a.h, b.h}; }
    KLVDoublePair swapped() const { return {h, l}; }
    KLVDoublePair withinBoundOrZero(double bound) const
    {
        return {std::fabs(l) < bound ? l : 0.0, std::fabs(h) < bound ? h : 0.0};
    }

    friend KLVDoublePair operator+(KLVDoublePair a, KLVDoublePair b) { return {a.l + b.l, a.h + b.h}; }
    friend KLVDoublePair operator-(KLVDoublePair a, KLVDoublePair b) { return {a.l - b.l, a.h - b.h}; }
    friend KLVDoublePair operator*(KLVDoublePair a, KLVDoublePair b) { return {a.l * b.l, a.h * b.h}; }
#endif
};
