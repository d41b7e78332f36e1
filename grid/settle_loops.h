#pragma once
// The drop-cutter settling's loops, in the form for plain x86-64 and, side by side, four entries
// at a time for processors with AVX2 (gnu::target; the build itself targets plain x86-64): the
// same results either way. Only the drop-cutter pass (drop_cutter_pass.cpp) includes it.

#include "grid/number_arrays.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The AVX2 forms are compiled beside the plain ones; the pass picks one per processor.
#define KELVORA_AVX2_MASKS 1
#endif

namespace kelvora::settleloops {
// Internal to the one file that includes the header (drop_cutter_pass.cpp), on purpose: the
// compiler inlines file-local functions by other rules than inline ones other files may share,
// and the plain forms would compile differently.
namespace {

// Bit t set where a[t] + b[t] > level, for t < n <= 64; NO_VALUE sums stay below.
std::uint64_t beatsMask(const double* a, const double* b, int n, double level)
{
    std::uint64_t bits = 0;
    int t = 0;
#if defined(__SSE2__)
    const __m128d l = _mm_set1_pd(level);
    auto pairAt = [&](int u) {
        return _mm_movemask_pd(_mm_cmpgt_pd(_mm_add_pd(_mm_loadu_pd(a + u), _mm_loadu_pd(b + u)), l));
    };
    for (; t + 4 <= n; t += 4)
        bits |= std::uint64_t(pairAt(t) | pairAt(t + 2) << 2) << t;
    if (t + 2 <= n) {
        bits |= std::uint64_t(pairAt(t)) << t;
        t += 2;
    }
#endif
    for (; t < n; ++t)
        bits |= std::uint64_t(a[t] + b[t] > level) << t;
    return bits;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The first `count` of four 64-bit lanes, as a mask for masked loads.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i firstLanes(int count)
{
    return _mm256_cmpgt_epi64(_mm256_set1_epi64x(count), _mm256_setr_epi64x(0, 1, 2, 3));
}

// beatsMask four sums at a time: the same bits, for processors with AVX2 (the build itself
// targets plain x86-64).
[[gnu::target("avx2")]] inline std::uint64_t beatsMaskAvx2(const double* a, const double* b, int n, double level)
{
    std::uint64_t bits = 0;
    int t = 0;
    const __m256d l = _mm256_set1_pd(level);
    for (; t + 4 <= n; t += 4) {
        const __m256d sums = _mm256_add_pd(_mm256_loadu_pd(a + t), _mm256_loadu_pd(b + t));
        bits |= std::uint64_t(_mm256_movemask_pd(_mm256_cmp_pd(sums, l, _CMP_GT_OQ))) << t;
    }
    if (t < n) {
        // The last one to three sums: the lanes past n are not read (masked loads never fault)
        // and their bits are dropped.
        const __m256i lanes = firstLanes(n - t);
        const __m256d sums = _mm256_add_pd(_mm256_maskload_pd(a + t, lanes), _mm256_maskload_pd(b + t, lanes));
        const unsigned last = unsigned(_mm256_movemask_pd(_mm256_cmp_pd(sums, l, _CMP_GT_OQ)));
        bits |= std::uint64_t(last & ((1u << (n - t)) - 1)) << t;
    }
    return bits;
}

// Per lane of the result, the highest of the four lanes of s0, s1, s2 and s3 in turn.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d lanesMaxima(__m256d s0, __m256d s1, __m256d s2, __m256d s3)
{
    const __m256d a = _mm256_max_pd(_mm256_unpacklo_pd(s0, s1), _mm256_unpackhi_pd(s0, s1));
    const __m256d b = _mm256_max_pd(_mm256_unpacklo_pd(s2, s3), _mm256_unpackhi_pd(s2, s3));
    return _mm256_max_pd(_mm256_permute2f128_pd(a, b, 0x20), _mm256_permute2f128_pd(a, b, 0x31));
}
#endif

// Bit t set where v[2t] or v[2t + 1] > level, for t < n <= 64.
std::uint64_t pairAboveMask(const double* v, int n, double level)
{
    std::uint64_t bits = 0;
    int t = 0;
#if defined(__SSE2__)
    const __m128d l = _mm_set1_pd(level);
    for (; t + 2 <= n; t += 2) {
        const __m128d first = _mm_loadu_pd(v + 2 * t), second = _mm_loadu_pd(v + 2 * t + 2);
        const __m128d either = _mm_max_pd(_mm_unpacklo_pd(first, second), _mm_unpackhi_pd(first, second));
        bits |= std::uint64_t(_mm_movemask_pd(_mm_cmpgt_pd(either, l))) << t;
    }
#endif
    for (; t < n; ++t)
        bits |= std::uint64_t(std::max(v[2 * t], v[2 * t + 1]) > level) << t;
    return bits;
}

#if defined(KELVORA_AVX2_MASKS)
// pairAboveMask four pairs at a time, for processors with AVX2: the same bits.
[[gnu::target("avx2")]] std::uint64_t pairAboveMaskAvx2(const double* v, int n, double level)
{
    std::uint64_t bits = 0;
    int t = 0;
    const __m256d l = _mm256_set1_pd(level);
    for (; t + 4 <= n; t += 4) {
        const __m256d first = _mm256_loadu_pd(v + 2 * t), second = _mm256_loadu_pd(v + 2 * t + 4);
        // Pairs 0, 2, 1, 3 in turn, put back in order.
        const __m256d either = _mm256_permute4x64_pd(
            _mm256_max_pd(_mm256_unpacklo_pd(first, second), _mm256_unpackhi_pd(first, second)), 0xD8);
        bits |= std::uint64_t(_mm256_movemask_pd(_mm256_cmp_pd(either, l, _CMP_GT_OQ))) << t;
    }
    for (; t < n; ++t)
        bits |= std::uint64_t(std::max(v[2 * t], v[2 * t + 1]) > level) << t;
    return bits;
}
#endif

// The highest of v[0..n), n even, and the first index where v holds it.
double firstMaximum(const double* v, int n, int& at)
{
    double top = -std::numeric_limits<double>::infinity();
#if defined(__SSE2__)
    // Four running maxima, so that the maxima do not wait on each other.
    __m128d m0 = _mm_set1_pd(top), m1 = m0, m2 = m0, m3 = m0;
    int t = 0;
    for (; t + 8 <= n; t += 8) {
        m0 = _mm_max_pd(m0, _mm_loadu_pd(v + t));
        m1 = _mm_max_pd(m1, _mm_loadu_pd(v + t + 2));
        m2 = _mm_max_pd(m2, _mm_loadu_pd(v + t + 4));
        m3 = _mm_max_pd(m3, _mm_loadu_pd(v + t + 6));
    }
    for (; t < n; t += 2)
        m0 = _mm_max_pd(m0, _mm_loadu_pd(v + t));
    const __m128d m = _mm_max_pd(_mm_max_pd(m0, m1), _mm_max_pd(m2, m3));
    top = std::max(_mm_cvtsd_f64(m), _mm_cvtsd_f64(_mm_unpackhi_pd(m, m)));
    const __m128d l = _mm_set1_pd(top);
    for (int t = 0; t < n; t += 2)
        if (const int hit = _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(v + t), l))) {
            at = t + std::countr_zero(unsigned(hit));
            return top;
        }
#else
    for (int t = 0; t < n; ++t)
        top = std::max(top, v[t]);
#endif
    at = 0;
    while (at < n && v[at] != top)
        ++at;
    return top;
}

#if defined(KELVORA_AVX2_MASKS)
// Bit u set where v[u] == l, for u < 4.
[[gnu::target("avx2"), gnu::always_inline]] inline unsigned equalLanes(const double* v, __m256d l)
{
    return unsigned(_mm256_movemask_pd(_mm256_cmp_pd(_mm256_loadu_pd(v), l, _CMP_EQ_OQ)));
}

// firstMaximum four entries at a time, for processors with AVX2: the same running maxima, two
// to a register, so the same value (signed zeros included) and the same index.
[[gnu::target("avx2")]] double firstMaximumAvx2(const double* v, int n, int& at)
{
    const __m256d none = _mm256_set1_pd(-std::numeric_limits<double>::infinity());
    __m256d m01 = none, m23 = none;
    int t = 0;
    for (; t + 8 <= n; t += 8) {
        m01 = _mm256_max_pd(m01, _mm256_loadu_pd(v + t));
        m23 = _mm256_max_pd(m23, _mm256_loadu_pd(v + t + 4));
    }
    __m128d m0 = _mm256_castpd256_pd128(m01);
    for (; t < n; t += 2)
        m0 = _mm_max_pd(m0, _mm_loadu_pd(v + t));
    const __m128d m = _mm_max_pd(_mm_max_pd(m0, _mm256_extractf128_pd(m01, 1)),
                                 _mm_max_pd(_mm256_castpd256_pd128(m23), _mm256_extractf128_pd(m23, 1)));
    const double top = std::max(_mm_cvtsd_f64(m), _mm_cvtsd_f64(_mm_unpackhi_pd(m, m)));
    const __m256d l = _mm256_set1_pd(top);
    // Sixteen entries a step: the search ends at a place that varies from node to node, and
    // fewer steps mean fewer branches to guess.
    for (t = 0; t + 16 <= n; t += 16)
        if (const unsigned hit = equalLanes(v + t, l) | equalLanes(v + t + 4, l) << 4 | equalLanes(v + t + 8, l) << 8
                                 | equalLanes(v + t + 12, l) << 12) {
            at = t + std::countr_zero(hit);
            return top;
        }
    for (; t + 4 <= n; t += 4)
        if (const unsigned hit = equalLanes(v + t, l)) {
            at = t + std::countr_zero(hit);
            return top;
        }
    for (; t < n; ++t)
        if (v[t] == top) {
            at = t;
            return top;
        }
    at = n;
    return top;
}
#endif

// The pair of a CAD cell (its quarters qc, its height `cell`) and a cutter cell (quarters qg,
// widened to doubles)
// whose plain bound is `plain`: over each quarter the highest the mesh and the cutter stand
// there, never above the plain bound. Quarters below their cell belong to a cell raised after
// the fill (to a floor): it keeps the plain bound. Quarters above it (a cell clamped to the top)
// still bound the lower cell.
[[gnu::always_inline]] inline double settledPair(const float* qc, const double* qg, double cell, double plain)
{
#if defined(__SSE2__)
    const __m128 c = _mm_loadu_ps(qc);
    const __m128 half = _mm_max_ps(c, _mm_movehl_ps(c, c));
    if (double(_mm_cvtss_f32(_mm_max_ss(half, _mm_shuffle_ps(half, half, 1)))) < cell)
        return plain;
    const __m128d m = _mm_max_pd(_mm_add_pd(_mm_cvtps_pd(c), _mm_loadu_pd(qg)),
                                 _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(c, c)), _mm_loadu_pd(qg + 2)));
    return std::min(plain, std::max(_mm_cvtsd_f64(m), _mm_cvtsd_f64(_mm_unpackhi_pd(m, m))));
#else
    const float top = std::max(std::max(qc[0], qc[1]), std::max(qc[2], qc[3]));
    if (double(top) < cell)
        return plain;
    const double q = std::max(std::max(double(qc[0]) + qg[0], double(qc[1]) + qg[1]),
                              std::max(double(qc[2]) + qg[2], double(qc[3]) + qg[3]));
    return std::min(plain, q);
#endif
}

// Raises `settled` to min(plain bound, quarter bound) of every pair of one run of a cutter
// row whose plain bound beats it: profile and g the CAD heights and cutter values over the run,
// qc and qg the quarters of its first CAD and cutter cells.
double settleRun(const double* profile, const double* g, const float* qc, const double* qg, int n, double settled)
{
    for (int from = 0; from < n; from += 64) {
        for (std::uint64_t beats = beatsMask(profile + from, g + from, std::min(64, n - from), settled); beats != 0;
             beats &= beats - 1) {
            const int j = from + std::countr_zero(beats);
            const double v = profile[j] + g[j];
            if (v > settled && g[j] != NO_VALUE)
                settled = std::max(settled, settledPair(qc + 4 * j, qg + 4 * j, profile[j], v));
        }
    }
    return settled;
}

#if defined(KELVORA_AVX2_MASKS)
// Four pairs of a run: their CAD cells and plain bounds, and which of them beat a level.
struct PairGroup {
    __m256d cell, plain, beats;
};

// Pairs t .. t + 3 of a run (those below n when the group is not whole) against `level`. Whole
// groups load without masks. Gaps: the cutter's cells of the run may hold NO_VALUE, which never
// beats.
template <bool Whole, bool Gaps>
[[gnu::target("avx2"), gnu::always_inline]] inline PairGroup pairGroup(const double* profile, const double* g, int t,
                                                                       int n, __m256d level)
{
    // Past the run's end the masked loads read nothing and give 0: those lanes must not count.
    const __m256i lanes = Whole ? _mm256_set1_epi64x(-1) : firstLanes(n - t);
    PairGroup p;
    p.cell = Whole ? _mm256_loadu_pd(profile + t) : _mm256_maskload_pd(profile + t, lanes);
    const __m256d cutterCell = Whole ? _mm256_loadu_pd(g + t) : _mm256_maskload_pd(g + t, lanes);
    p.plain = _mm256_add_pd(p.cell, cutterCell);
    p.beats = _mm256_cmp_pd(p.plain, level, _CMP_GT_OQ);
    if (Gaps)
        p.beats = _mm256_and_pd(p.beats, _mm256_cmp_pd(cutterCell, _mm256_set1_pd(NO_VALUE), _CMP_NEQ_OQ));
    if (!Whole)
        p.beats = _mm256_and_pd(p.beats, _mm256_castsi256_pd(lanes));
    return p;
}

[[gnu::target("avx2"), gnu::always_inline]] inline bool anyBeats(__m256d beats)
{
    return !_mm256_testz_pd(beats, beats);
}

// Raises `best` to the bound of each pair of group p (pairs t .. t + 3) that beats `level`.
// Stale: some CAD cell may stand above its quarters (see settledPair).
template <bool Whole, bool Stale>
[[gnu::target("avx2"), gnu::always_inline]] inline void
settleGroup(const PairGroup& p, const float* qc, const double* qg, int t, int n, __m256d level, __m256d& best)
{
    // Each pair's four quarters, of the CAD cell alone (c) and summed with the cutter's (q), each
    // converted as it is loaded.
    __m256d c[4], q[4];
#pragma GCC unroll 4
    for (int u = 0; u < 4; ++u) {
        const float* cu = qc + 4 * std::size_t(t + u);
        const double* gu = qg + 4 * std::size_t(t + u);
        if (Whole) {
            c[u] = _mm256_cvtps_pd(_mm_loadu_ps(cu));
            q[u] = _mm256_add_pd(c[u], _mm256_loadu_pd(gu));
        } else {
            const int inRun = -int(t + u < n);
            c[u] = _mm256_cvtps_pd(_mm_maskload_ps(cu, _mm_set1_epi32(inRun)));
            q[u] = _mm256_add_pd(c[u], _mm256_maskload_pd(gu, _mm256_set1_epi64x(inRun)));
        }
    }
    const __m256d quarters = lanesMaxima(q[0], q[1], q[2], q[3]);
    // As std::min(plain, quarters) and std::max(best, bound): ties keep the first.
    __m256d bound = _mm256_min_pd(quarters, p.plain);
    if (Stale) {
        // A cell whose quarters all stand below it keeps the plain bound (see settledPair).
        const __m256d below = _mm256_cmp_pd(lanesMaxima(c[0], c[1], c[2], c[3]), p.cell, _CMP_LT_OQ);
        bound = _mm256_blendv_pd(bound, p.plain, below);
    }
    best = _mm256_max_pd(_mm256_blendv_pd(level, bound, p.beats), best);
}

// Tests the whole group of pairs t .. t + 3 and settles it if some pair beats `level`.
template <bool Gaps, bool Stale>
[[gnu::target("avx2"), gnu::always_inline]] inline void settleWholeGroup(const double* profile, const double* g,
                                                                         const float* qc, const double* qg, int t,
                                                                         int n, __m256d level, __m256d& best)
{
    const PairGroup p = pairGroup<true, Gaps>(profile, g, t, n, level);
    if (anyBeats(p.beats))
        settleGroup<true, Stale>(p, qc, qg, t, n, level, best);
}

// settleRun four pairs at a time, for processors with AVX2: a group of four in which some pair
// beats `level` raises the lanes of `best` to all four bounds at once, without a branch per pair
// (the others cannot raise it: their bound is at most their plain sum). The level stays where
// the node's settling started, which most nodes end at: a pair that beats it but not the height
// reached since costs a group's bounds, and a level raised after every run cost more in its
// reduction than those bounds. The same heights, as the maximum does not depend on the order.
// Groups are tested two at a time, as most of them hold no pair that beats. A run of four pairs
// or more ends with the whole group of its last four, which may take pairs of the group before
// again (a maximum does not mind), so that only runs shorter than a group need masked loads.
template <bool Gaps, bool Stale>
[[gnu::target("avx2"), gnu::always_inline]] inline void settleRunAvx2(const double* profile, const double* g,
                                                                      const float* qc, const double* qg, int n,
                                                                      __m256d level, __m256d& best)
{
    if (n < 4) {
        const PairGroup p = pairGroup<false, Gaps>(profile, g, 0, n, level);
        if (anyBeats(p.beats))
            settleGroup<false, Stale>(p, qc, qg, 0, n, level, best);
    } else {
        int t = 0;
        for (; t + 8 < n; t += 8) {
            const PairGroup p0 = pairGroup<true, Gaps>(profile, g, t, n, level);
            const PairGroup p1 = pairGroup<true, Gaps>(profile, g, t + 4, n, level);
            if (!anyBeats(_mm256_or_pd(p0.beats, p1.beats)))
                continue;
            if (anyBeats(p0.beats))
                settleGroup<true, Stale>(p0, qc, qg, t, n, level, best);
            if (anyBeats(p1.beats))
                settleGroup<true, Stale>(p1, qc, qg, t + 4, n, level, best);
        }
        if (t + 4 < n)
            settleWholeGroup<Gaps, Stale>(profile, g, qc, qg, t, n, level, best);
        settleWholeGroup<Gaps, Stale>(profile, g, qc, qg, n - 4, n, level, best);
    }
}
#endif

// The settling's loops in the form for plain x86-64 and, where the processor has AVX2, four
// entries at a time: the same results either way. A node is settled in one function of one form
// with all of them inlined (see DropCutterPass::settleRow). Each form keeps its own Best, the
// height a node's runs have reached from the level its settling started at.
struct BaseLoops {
    // The height reached, which the pairs after it are tested against.
    struct Best {
        double settled;
        explicit Best(double start) : settled(start) {}
        double level() const { return settled; }
        double height() const { return settled; }
    };
    static std::uint64_t sumsAbove(const double* a, const double* b, int n, double level)
    {
        return beatsMask(a, b, n, level);
    }
    static void settleRun(const double* profile, const double* g, const float* qc, const double* qg, int n, Best& best)
    {
        best.settled = settleloops::settleRun(profile, g, qc, qg, n, best.settled);
    }
    static std::uint64_t rowsAbove(const double* v, int n, double level) { return pairAboveMask(v, n, level); }
    static double bestOf(const double* v, int n, int& at) { return firstMaximum(v, n, at); }
};

#if defined(KELVORA_AVX2_MASKS)
// Gaps as for pairGroup: false where every cutter row is one run of values. Stale as for
// settleGroup.
template <bool Gaps, bool Stale>
struct Avx2Loops {
    // Four lanes of bounds, reduced once per node; the pairs are tested against the height the
    // node's settling started at (see settleRunAvx2).
    struct Best {
        double start;
        __m256d startLanes, lanes;
        [[gnu::target("avx2")]] explicit Best(double s) : start(s), startLanes(_mm256_set1_pd(s)), lanes(startLanes) {}
        double level() const { return start; }
        [[gnu::target("avx2")]] double height() const
        {
            const __m128d m = _mm_max_pd(_mm256_castpd256_pd128(lanes), _mm256_extractf128_pd(lanes, 1));
            return std::max(_mm_cvtsd_f64(m), _mm_cvtsd_f64(_mm_unpackhi_pd(m, m)));
        }
    };
    [[gnu::target("avx2")]] static std::uint64_t sumsAbove(const double* a, const double* b, int n, double level)
    {
        return beatsMaskAvx2(a, b, n, level);
    }
    [[gnu::target("avx2")]] static void settleRun(const double* profile, const double* g, const float* qc,
                                                  const double* qg, int n, Best& best)
    {
        settleRunAvx2<Gaps, Stale>(profile, g, qc, qg, n, best.startLanes, best.lanes);
    }
    [[gnu::target("avx2")]] static std::uint64_t rowsAbove(const double* v, int n, double level)
    {
        return pairAboveMaskAvx2(v, n, level);
    }
    [[gnu::target("avx2")]] static double bestOf(const double* v, int n, int& at) { return firstMaximumAvx2(v, n, at); }
};
#endif

// The next double below x, for finite x above -DBL_MAX.
double nextBelow(double x)
{
    if (x == 0)
        return -std::numeric_limits<double>::denorm_min();
    const auto bits = std::bit_cast<std::uint64_t>(x);
    return std::bit_cast<double>(x > 0 ? bits - 1 : bits + 1);
}

} // namespace
} // namespace kelvora::settleloops
