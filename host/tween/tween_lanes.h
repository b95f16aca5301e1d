#pragma once

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Two doubles or four floats at once, as the playing list's passes take their rows and particle
// effects their particles: SSE2 where the machine has it, lane by lane elsewhere. The arithmetic
// is the same as on single values.
namespace host::tween_lanes {

using Double2 = double __attribute__((vector_size(16)));
using Float4 = float __attribute__((vector_size(16)));

inline Float4 Splat(float v) {
    return Float4{v, v, v, v};
}

template <class Vector, class T>
inline Vector Load(const T* at) {
    Vector v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <class Vector, class T>
inline void Store(T* at, Vector v) {
    std::memcpy(at, &v, sizeof v);
}

// The first two floats, and the last two, widened exactly.
inline Double2 WidenLow(Float4 v) {
#if defined(__SSE2__)
    return _mm_cvtps_pd(v);
#else
    return Double2{v[0], v[1]};
#endif
}

inline Double2 WidenHigh(Float4 v) {
#if defined(__SSE2__)
    return _mm_cvtps_pd(_mm_movehl_ps(v, v));
#else
    return Double2{v[2], v[3]};
#endif
}

// Four doubles rounded to floats, as a cast rounds each.
inline Float4 Narrow(Double2 low, Double2 high) {
#if defined(__SSE2__)
    return _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
#else
    return Float4{static_cast<float>(low[0]), static_cast<float>(low[1]),
                  static_cast<float>(high[0]), static_cast<float>(high[1])};
#endif
}

// A bit for each lane where a >= b.
inline int AtLeast(Double2 a, Double2 b) {
#if defined(__SSE2__)
    return _mm_movemask_pd(_mm_cmpge_pd(a, b));
#else
    return (a[0] >= b[0] ? 1 : 0) | (a[1] >= b[1] ? 2 : 0);
#endif
}

// Each lane held to [0, 1].
inline Float4 Clamp01(Float4 v) {
#if defined(__SSE2__)
    return _mm_min_ps(_mm_max_ps(v, Splat(0.f)), Splat(1.f));
#else
    for (int lane = 0; lane < 4; ++lane)
        v[lane] = v[lane] < 0.f ? 0.f : v[lane] > 1.f ? 1.f : v[lane];
    return v;
#endif
}

// A bit for each lane where a >= b.
inline int AtLeast(Float4 a, Float4 b) {
#if defined(__SSE2__)
    return _mm_movemask_ps(_mm_cmpge_ps(a, b));
#else
    int bits = 0;
    for (int lane = 0; lane < 4; ++lane) bits |= a[lane] >= b[lane] ? 1 << lane : 0;
    return bits;
#endif
}

}  // namespace host::tween_lanes
