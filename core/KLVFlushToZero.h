// For the length of a processing call the floating-point unit takes subnormal
// results and operands as zero, in single and double precision alike: no line,
// filter or output sample can then hold one, and no sample takes the slow
// path through them. The caller's mode comes back when the guard ends.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

class KLVScopedFlushToZero {
public:
#if defined(__SSE2__)
    // MXCSR: flush to zero (bit 15) and denormals are zero (bit 6).
    KLVScopedFlushToZero() : saved(_mm_getcsr()) { _mm_setcsr(saved | 0x8040u); }
    ~KLVScopedFlushToZero() { _mm_setcsr(saved); }
#elif defined(__aarch64__)
    // FPCR: flush to zero (bit 24), which covers operands and results.
    KLVScopedFlushToZero()
    {
        __asm__ __volatile__("mrs %0, fpcr" : "=r"(saved));
        __asm__ __volatile__("msr fpcr, %0" : : "r"(saved | (uint64_t{1} << 24)));
    }
    ~KLVScopedFlushToZero() { __asm__ __volatile__("msr fpcr, %0" : : "r"(saved)); }
#else
    // No known control word: the processor's offset is all there is.
    KLVScopedFlushToZero() = default;
#endif
    KLVScopedFlushToZero(const KLVScopedFlushToZero&) = delete;
    KLVScopedFlushToZero& operator=(const KLVScopedFlushToZero&) = delete;

private:
#if defined(__SSE2__)
    unsigned saved;
#elif defined(__aarch64__)
    uint64_t saved;
#endif
};
