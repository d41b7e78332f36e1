// Rasterising: the highest point of a triangle over a closed cell lies at a corner of the
// triangle clipped to the cell, i.e. at a triangle vertex, where an edge crosses a cell
// boundary, or at a cell corner inside the triangle. The fill visits exactly these points:
// vertices, the triangle's sections along every row boundary (with their values at each
// column boundary, the cell corners) and the edge crossings of every column boundary. A point
// on a boundary is written into the nodes on both sides.

#include "grid/cad_zgrid.h"

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"
#include "geometry/facet.h"
#include "foundation/platform/cpu_features.h"
#include "foundation/platform/huge_pages.h"
#include "foundation/platform/row_parallel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace kelvora {

namespace {

// A coordinate within this many cells above a boundary counts as on it.
constexpr double kOnBoundary = 1e-6;

double snapBlock(double z)
{
    return std::abs(z) < 1e-4 ? 0.0 : z;
}

// The highest of a cell's four quarters.
float topQuarter(const float* q)
{
    return std::max(std::max(q[0], q[1]), std::max(q[2], q[3]));
}

// Whether no cell of v[0..n) stands above the highest of its four quarters q[4i .. 4i + 3].
bool quartersBound(const float* q, const double* v, std::size_t n)
{
    bool ok = true;
    for (std::size_t i = 0; i < n; ++i)
        ok &= !(double(topQuarter(q + 4 * i)) < v[i]);
    return ok;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KELVORA_AVX2_QUARTERS 1
// quartersBound four cells at a time, for processors with AVX2: the same answer, as each
// maximum is taken in float and compared in double.
[[gnu::target("avx2")]] bool quartersBoundAvx2(const float* q, const double* v, std::size_t n)
{
    __m256d stale = _mm256_setzero_pd();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256 a = _mm256_loadu_ps(q + 4 * i);     // cells i and i + 1
        const __m256 b = _mm256_loadu_ps(q + 4 * i + 8); // cells i + 2 and i + 3
        // Per half: the maxima of quarters 0 and 2, then 1 and 3, of the two cells in turn.
        const __m256 pairs = _mm256_max_ps(_mm256_unpacklo_ps(a, b), _mm256_unpackhi_ps(a, b));
        // Lanes 0 and 1 of each half: cells i and i + 2 (low half), i + 1 and i + 3 (high half).
        const __m256 tops = _mm256_max_ps(pairs, _mm256_permute_ps(pairs, 0x4E));
        const __m128 inOrder = _mm_unpacklo_ps(_mm256_castps256_ps128(tops), _mm256_extractf128_ps(tops, 1));
        stale = _mm256_or_pd(stale, _mm256_cmp_pd(_mm256_cvtps_pd(inOrder), _mm256_loadu_pd(v + i), _CMP_LT_OQ));
    }
    return _mm256_testz_pd(stale, stale) && quartersBound(q + 4 * i, v + i, n - i);
}
#endif

} // namespace

CadZGrid::CadZGrid(bool clearBeforeFill) : m_clearBeforeFill(clearBeforeFill), m_threads(defaultThreadCount()) {}

void CadZGrid::reset()
{
    clear();
    m_noModelMask.clear();
    freeQuarterCells();
    m_nominalRows = -1;
    m_nominalColumns = -1;
    m_firstRow = m_firstColumn = m_lastRow = m_lastColumn = 0;
    m_hasBorder = false;
    m_borderRows = m_borderColumns = 0;
    updateWindowLimits();
    m_dirty = true;
}

void CadZGrid::releaseValues()
{
    clear();
    m_noModelMask.clear();
    freeQuarterCells();
    m_dirty = true;
}

void CadZGrid::setup(const CadGridFrame& frame)
{
    m_nominalRows = frame.nominalRows;
    m_nominalColumns = frame.nominalColumns;
    m_stepX = frame.stepX;
    m_stepY = frame.stepY;
    m_invStepX = 1.0 / frame.stepX;
    m_invStepY = 1.0 / frame.stepY;
    m_blockBottomZ = snapBlock(frame.blockBottomZ);
    m_blockTopZ = snapBlock(frame.blockTopZ);
    m_floorValue = frame.floorValue;
    m_bottomLimit = frame.bottomLimit;
    m_invertZ = frame.invertZ;
    m_hasBorder = (frame.invertZ || frame.wantBorder) && (frame.nominalRows > 2 || frame.nominalColumns > 2);
    restoreBorderOffsets();
    computeWindow();
    m_configured = true;
}

void CadZGrid::computeWindow()
{
    m_firstRow = -m_borderRows;
    m_firstColumn = -m_borderColumns;
    m_lastRow = m_nominalRows + m_borderRows - 1;
    m_lastColumn = m_nominalColumns + m_borderColumns - 1;
    updateWindowLimits();
}

void CadZGrid::updateWindowLimits()
{
    m_firstRowMinus1 = m_firstRow - 1;
    m_firstColumnMinus1 = m_firstColumn - 1;
    m_lastRowPlus1 = m_lastRow + 1;
    m_lastColumnPlus1 = m_lastColumn + 1;
}

void CadZGrid::restoreBorderOffsets()
{
    m_borderRows = m_hasBorder && m_nominalRows > 2 ? 1 : 0;
    m_borderColumns = m_hasBorder && m_nominalColumns > 2 ? 1 : 0;
}

void CadZGrid::allocate(bool masksEnabled)
{
    restoreBorderOffsets();
    if (m_hasBorder)
        allocate(m_nominalRows + 2 * m_borderRows, m_nominalColumns + 2 * m_borderColumns, masksEnabled);
    else
        allocate(m_nominalRows, m_nominalColumns, masksEnabled);
}

void CadZGrid::allocate(int rows, int columns, bool masksEnabled)
{
    resizeAndFill(rows, columns, NO_VALUE);
    dropQuarterCells();
    if (m_keepQuarters)
        allocateQuarterCells(std::size_t(rows) * std::size_t(columns) * 4);
    else
        freeQuarterCells();
    m_masksEnabled = masksEnabled;
    if (masksEnabled)
        m_noModelMask.resize(rows, columns, false);
    else
        m_noModelMask.clear();
}

void CadZGrid::allocateQuarterCells(std::size_t count)
{
    // The quarters only sharpen the drop-cutter: without the memory for them it goes on without.
    // The buffer of the last fill is reused when large enough; fresh memory is faulted in by
    // the worker threads that clear it.
    const bool fresh = count > m_quarters.capacity();
    if (!m_quarters.reserveUnset(count))
        return;
    float* const q = m_quarters.data();
    if (fresh)
        platform::adviseHugePages(q, count * sizeof(float));
    constexpr int kChunk = 1 << 16;
    const int chunks = int((count + kChunk - 1) / kChunk);
    forEachChunk(chunks, 1, m_threads, [&](int first, int last) {
        std::fill(q + std::size_t(first) * kChunk, q + std::min(count, std::size_t(last + 1) * kChunk),
                  -std::numeric_limits<float>::infinity());
    });
    m_quarters.setSize(count);
}

void CadZGrid::freeQuarterCells()
{
    m_quarters.release();
}

void CadZGrid::reallocate()
{
    // Dropping the border moved the nominal cells to (i, j); the fresh array is laid out with
    // its border again, as the window computed next expects.
    restoreBorderOffsets();
    allocate(m_rows, m_columns, m_masksEnabled);
}

void CadZGrid::allocateWithFloor(int rows, int columns, double floorValue, bool masksEnabled)
{
    m_hasBorder = false;
    m_borderRows = m_borderColumns = 0;
    allocate(rows, columns, masksEnabled);
    m_floorValue = floorValue;
    m_configured = true;
}

const float* CadZGrid::quarterCells(int row, int column) const
{
    if (m_quarters.empty() || m_quarters.size() != std::size_t(m_rows) * std::size_t(m_columns) * 4)
        return nullptr;
    return m_quarters.data() + index(row, column) * 4;
}

void CadZGrid::dropQuarterCells()
{
    m_quarters.setSize(0);
}

void CadZGrid::unboundQuartersBelow(int row, int column, double value)
{
    if (m_quarters.empty())
        return;
    float* q = m_quarters.data() + index(row, column) * 4;
    if (double(topQuarter(q)) < value)
        std::fill(q, q + 4, std::numeric_limits<float>::max());
}

bool CadZGrid::quartersBoundEveryCell(int threads) const
{
    const float* q = quarterCells(0, 0);
    if (!q)
        return false;
    const std::size_t cells = std::size_t(m_rows) * std::size_t(m_columns);
    const double* v = m_values.data();
    constexpr int kChunk = 1 << 14;
    const int chunks = int((cells + kChunk - 1) / kChunk);
    bool (*look)(const float*, const double*, std::size_t) = quartersBound;
#if defined(KELVORA_AVX2_QUARTERS)
    if (platform::hasAvx2())
        look = quartersBoundAvx2;
#endif
    std::atomic<bool> bound{true};
    forEachChunk(chunks, 1, threads, [&](int first, int last) {
        for (int chunk = first; chunk <= last && bound.load(std::memory_order_relaxed); ++chunk) {
            const std::size_t begin = std::size_t(chunk) * kChunk;
            const std::size_t end = std::min(cells, begin + kChunk);
            if (!look(q + 4 * begin, v + begin, end - begin))
                bound.store(false, std::memory_order_relaxed);
        }
    });
    return bound.load();
}

void CadZGrid::rasterizeTriangle(const Facet& facet)
{
    rasterizeInRows(facet, m_firstRow, m_lastRow);
}

namespace {

// Nodes at origin + index * step along each axis, each standing for its closed cell.
struct Lattice {
    double stepX, stepY, invStepX, invStepY;
    double originX = 0.0, originY = 0.0;
};

// floor and ceil to int for the lattice indices, cheaper than the library's rounding on plain
// x86-64. Values are first held within int's range, where both are exact.
int floorToInt(double g)
{
    g = std::clamp(g, -1e9, 1e9);
    const int k = int(g);
    return k - int(double(k) > g);
}

int ceilToInt(double g)
{
    g = std::clamp(g, -1e9, 1e9);
    const int k = int(g);
    return k + int(double(k) < g);
}

// Node index of a coordinate and whether it lies on the node's lower cell boundary.
bool nodeOf(double value, double origin, double inv, int& k)
{
    const double g = (value - origin) * inv + 0.5;
    k = floorToInt(g);
    return g - k <= kOnBoundary;
}

// The nearest float at or above z: a quarter never stands below the mesh. One float step up
// is one step of the bit pattern away from zero for positive values and towards it for
// negative ones; from either zero it is the least subnormal.
// Without branches: which way a raise goes follows the mesh, and a mispredicted branch per
// candidate point costs more than the few operations.
float roundUpToFloat(double z)
{
    const float f = float(z);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    const std::uint32_t below = 0u - std::uint32_t(double(f) < z);          // all ones when f < z
    const std::uint32_t step = std::uint32_t(std::int32_t(bits) >> 31 | 1); // +1, or -1 below zero
    return std::bit_cast<float>(bits + (step & below));
}

// The cells' heights as rows of one lattice pass: nodes [r0, r1] x [c0, c1] are writable,
// row(i) is null outside them and otherwise indexed by the column.
struct CellRows {
    double* values; // array cell (0, 0)
    std::size_t stride;
    int br, bc, r0, r1, c0, c1;

    double* row(int i) const
    {
        return i < r0 || i > r1 ? nullptr : values + std::size_t(i + br) * stride + std::size_t(bc);
    }
    // A height as stored, taken once for every node it raises.
    static double stored(double z) { return z; }
    static void raise(double* row, int j, double z)
    {
        double& cell = row[j];
        cell = z > cell ? z : cell; // a maximum that keeps the cell on NaN, stored without a branch
    }
    // Nodes j .. last of one row, or of two, each by next(node) in turn.
    template <bool two, class Next>
    static void raiseAlong(double* first, double* second, int j, int last, Next&& next)
    {
        for (; j <= last; ++j) {
            const double z = next(j);
            raise(first, j, z);
            if constexpr (two)
                raise(second, j, z);
        }
    }
};

// The cells and their quarters in one pass over the lattice of half the step: every point
// raised into quarter (a, b) lies in cell (a >> 1, b >> 1), so the cell takes it too, and the
// cell's own candidate points (its corners, the crossings of its boundaries) are among the
// quarters' ones. A cell then holds the highest point of its four quarters, as a double, and
// never stands above them. Limits in lattice nodes.
struct CellAndQuarterRows {
    float* quarters; // array cell (0, 0)
    double* values;
    std::size_t stride;
    int br, bc, r0, r1, c0, c1;

    struct Row {
        float* quarter = nullptr; // the row's first quarter of column half 0
        double* cell = nullptr;
        explicit operator bool() const { return quarter != nullptr; }
    };

    Row row(int a) const
    {
        if (a < r0 || a > r1)
            return {};
        const std::size_t cell = std::size_t((a >> 1) + br) * stride + std::size_t(bc);
        return {quarters + cell * 4 + std::size_t(a & 1) * 2, values + cell};
    }
    static double stored(double z) { return z; }
    static void raise(const Row& row, int b, double z)
    {
        float& q = row.quarter[(b >> 1) * 4 + (b & 1)];
        const float r = roundUpToFloat(z);
        q = r > q ? r : q;
        double& cell = row.cell[b >> 1];
        cell = z > cell ? z : cell;
    }
    // Nodes b .. last of one row, or of two, each by next(node) in turn.
    template <bool two, class Next>
    static void raiseAlong(const Row& first, const Row& second, int b, int last, Next&& next)
    {
        for (; b <= last; ++b) {
            const double z = next(b);
            raise(first, b, z);
            if constexpr (two)
                raise(second, b, z);
        }
    }
};

// The triangle's edges seen across the boundary lines of one axis: a is the coordinate a line
// fixes, b the one along it; per edge p to q with the differences q - p.
struct Edges {
    double pa[3], qa[3], pb[3], qb[3], pz[3], qz[3], da[3], db[3], dz[3];
};

template <bool alongX>
Edges edgesAcross(const Point3D* v)
{
    Edges e;
    for (int k = 0; k < 3; ++k) {
        const Point3D& p = v[k];
        const Point3D& q = v[k == 2 ? 0 : k + 1];
        e.pa[k] = alongX ? p.x : p.y;
        e.qa[k] = alongX ? q.x : q.y;
        e.pb[k] = alongX ? p.y : p.x;
        e.qb[k] = alongX ? q.y : q.x;
        e.pz[k] = p.z;
        e.qz[k] = q.z;
        e.da[k] = e.qa[k] - e.pa[k];
        e.db[k] = e.qb[k] - e.pb[k];
        e.dz[k] = q.z - p.z;
    }
    return e;
}

// The triangle's section with the line a = line: its two ends as (b, z), the lower b first. A
// section of one b (a vertical triangle) keeps its highest z at both ends. False when the
// line misses the triangle.
struct Section {
    double b0, z0, b1, z1;
};

[[gnu::always_inline]] inline bool sectionAt(const Edges& e, double line, Section& s)
{
    double bLo = 0.0, zLo = 0.0, bHi = 0.0, zHi = 0.0;
    bool any = false;
    auto take = [&](double b, double z) {
        if (!any) {
            bLo = bHi = b;
            zLo = zHi = z;
            any = true;
            return;
        }
        if (b < bLo || (b == bLo && z > zLo)) {
            bLo = b;
            zLo = z;
        }
        if (b > bHi || (b == bHi && z > zHi)) {
            bHi = b;
            zHi = z;
        }
    };
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
        if (e.da[k] == 0.0) {
            if (e.pa[k] == line) {
                take(e.pb[k], e.pz[k]);
                take(e.qb[k], e.qz[k]);
            }
            continue;
        }
        if ((e.pa[k] - line) * (e.qa[k] - line) > 0.0)
            continue;
        const double t = (line - e.pa[k]) / e.da[k];
        take(e.pb[k] + t * e.db[k], e.pz[k] + t * e.dz[k]);
    }
    if (!any)
        return false;
    s = {bLo, zLo, bHi, zHi};
    return true;
}

// Narrows [yLo, yHi] (relative to the lattice's origin) to the triangle's part over the slab
// of rows [r0 - 1.5, r1 + 1.5]: a point the fill writes into rows r0..r1 lies over rows
// [r0 - 0.5, r1 + 0.5], a step inside the slab, so rounding of this bound cannot lose one;
// the range keeps a step of margin as well. False when the triangle misses the slab.
bool yRangeNearRows(const Point3D* v, const Lattice& L, int r0, int r1, double& yLo, double& yHi)
{
    const double slabLo = L.originX + (r0 - 1.5) * L.stepX;
    const double slabHi = L.originX + (r1 + 1.5) * L.stepX;
    if (std::min({v[0].x, v[1].x, v[2].x}) >= slabLo && std::max({v[0].x, v[1].x, v[2].x}) <= slabHi)
        return true;
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    auto take = [&](double y) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    };
    for (int k = 0; k < 3; ++k) {
        const Point3D& p = v[k];
        const Point3D& q = v[k == 2 ? 0 : k + 1];
        if (p.x >= slabLo && p.x <= slabHi)
            take(p.y);
        for (const double x : {slabLo, slabHi})
            if ((p.x < x) != (q.x < x))
                take(p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y));
    }
    if (lo > hi)
        return false;
    yLo = std::max(yLo, lo - L.originY - L.stepY);
    yHi = std::min(yHi, hi - L.originY + L.stepY);
    return true;
}

// Raises every writable node of the lattice to the triangle's candidate points over its cell.
template <class Rows>
void rasterizeOnLattice(const Point3D* v, const Lattice& L, const Rows& rows)
{
    const int c0 = rows.c0, c1 = rows.c1;
    auto raise = [&](int i, int j, auto z) {
        if (j < c0 || j > c1)
            return;
        if (const auto r = rows.row(i))
            Rows::raise(r, j, z);
    };

    int vi[3], vj[3];
    for (int k = 0; k < 3; ++k) {
        const bool onRow = nodeOf(v[k].x, L.originX, L.invStepX, vi[k]);
        const bool onColumn = nodeOf(v[k].y, L.originY, L.invStepY, vj[k]);
        const auto z = Rows::stored(v[k].z);
        raise(vi[k], vj[k], z);
        if (onRow)
            raise(vi[k] - 1, vj[k], z);
        if (onColumn)
            raise(vi[k], vj[k] - 1, z);
        if (onRow && onColumn)
            raise(vi[k] - 1, vj[k] - 1, z);
    }
    // A triangle within one cell reaches its highest point there at a vertex.
    if (vi[0] == vi[1] && vi[1] == vi[2] && vj[0] == vj[1] && vj[1] == vj[2])
        return;

    const double minX = std::min({v[0].x, v[1].x, v[2].x}) - L.originX;
    const double maxX = std::max({v[0].x, v[1].x, v[2].x}) - L.originX;
    const double minY = std::min({v[0].y, v[1].y, v[2].y}) - L.originY;
    const double maxY = std::max({v[0].y, v[1].y, v[2].y}) - L.originY;

    // Row boundary b lies between rows b and b + 1 at x = origin + (b + 0.5) stepX; only those
    // next to a writable row matter.
    const int bFirst = std::max(ceilToInt(minX * L.invStepX - 0.5), rows.r0 - 1);
    const int bLast = std::min(floorToInt(maxX * L.invStepX - 0.5), rows.r1);
    Edges rowEdges; // only when a line needs them
    if (bFirst <= bLast)
        rowEdges = edgesAcross<true>(v);
    for (int b = bFirst; b <= bLast; ++b) {
        Section s;
        if (!sectionAt(rowEdges, L.originX + (b + 0.5) * L.stepX, s))
            continue;
        const auto below = rows.row(b);
        const auto above = rows.row(b + 1);
        auto raiseBoth = [&](int j, double height) {
            const auto z = Rows::stored(height);
            if (below)
                Rows::raise(below, j, z);
            if (above)
                Rows::raise(above, j, z);
        };
        for (int end = 0; end < 2; ++end) {
            const double y = end == 0 ? s.b0 : s.b1;
            const double z = end == 0 ? s.z0 : s.z1;
            int j;
            const bool onColumn = nodeOf(y, L.originY, L.invStepY, j);
            if (j >= c0 && j <= c1)
                raiseBoth(j, z);
            if (onColumn && j - 1 >= c0 && j - 1 <= c1)
                raiseBoth(j - 1, z);
        }
        if (!(s.b1 > s.b0))
            continue;
        // The cell corners along the section: corner m stands between columns m and m + 1, so
        // column m takes the higher of corners m - 1 and m, once per row.
        const int mFirst = std::max(ceilToInt((s.b0 - L.originY) * L.invStepY - 0.5), c0 - 1);
        const int mLast = std::min(floorToInt((s.b1 - L.originY) * L.invStepY - 0.5), c1);
        if (mFirst > mLast)
            continue;
        const double slope = (s.z1 - s.z0) / (s.b1 - s.b0);
        auto cornerZ = [&](int m) {
            const double yb = L.originY + (m + 0.5) * L.stepY;
            return s.z0 + (std::clamp(yb, s.b0, s.b1) - s.b0) * slope;
        };
        double previous = -HUGE_VAL;
        int m = mFirst;
        if (m < c0)
            previous = cornerZ(m++);
        // The rows' checks out of the loop: each corner then costs its height and two stores.
        auto next = [&](int k) {
            const double z = cornerZ(k);
            const auto h = Rows::stored(z > previous ? z : previous);
            previous = z;
            return h;
        };
        if (below && above)
            Rows::template raiseAlong<true>(below, above, m, mLast, next);
        else if (below || above)
            Rows::template raiseAlong<false>(below ? below : above, decltype(below){}, m, mLast, next);
        if (mLast < c1)
            raiseBoth(mLast + 1, previous);
    }

    // Column boundaries: only where the edges cross them; the sections' insides lie on row
    // boundaries already visited or inside one cell. A triangle reaching beyond the writable
    // rows only needs the lines over its part near them.
    double yLo = minY, yHi = maxY;
    if (!yRangeNearRows(v, L, rows.r0, rows.r1, yLo, yHi))
        return;
    const int mFirst = std::max(ceilToInt(yLo * L.invStepY - 0.5), c0 - 1);
    const int mLast = std::min(floorToInt(yHi * L.invStepY - 0.5), c1);
    Edges columnEdges;
    if (mFirst <= mLast)
        columnEdges = edgesAcross<false>(v);
    for (int m = mFirst; m <= mLast; ++m) {
        Section s;
        if (!sectionAt(columnEdges, L.originY + (m + 0.5) * L.stepY, s))
            continue;
        for (int end = 0; end < 2; ++end) {
            const double x = end == 0 ? s.b0 : s.b1;
            const auto z = Rows::stored(end == 0 ? s.z0 : s.z1);
            int i;
            const bool onRow = nodeOf(x, L.originX, L.invStepX, i);
            for (int r = onRow ? i - 1 : i; r <= i; ++r)
                if (const auto row = rows.row(r)) {
                    if (m >= c0)
                        Rows::raise(row, m, z);
                    if (m + 1 <= c1)
                        Rows::raise(row, m + 1, z);
                }
        }
    }
}

} // namespace

void CadZGrid::rasterizeInRows(const Facet& facet, int rowLo, int rowHi)
{
    const int r0 = std::max(rowLo, m_firstRow);
    const int r1 = std::min(rowHi, m_lastRow);
    if (r0 > r1)
        return;
    const int c0 = m_firstColumn;
    const int c1 = m_lastColumn;
    const std::size_t stride = std::size_t(m_columns);
    const Point3D v[3] = {facet.vertex0, facet.vertex1, facet.vertex2};
    const Lattice cells{m_stepX, m_stepY, m_invStepX, m_invStepY};
    const CellRows cellRows{m_values.data(), stride, m_borderRows, m_borderColumns, r0, r1, c0, c1};
    if (m_quarters.empty()) {
        rasterizeOnLattice(v, cells, cellRows);
        return;
    }
    // A lattice of half the step whose nodes lie a quarter step below and above the cell's node.
    const Lattice half{0.5 * m_stepX,    0.5 * m_stepY,   2.0 * m_invStepX,
                       2.0 * m_invStepY, -0.25 * m_stepX, -0.25 * m_stepY};
    rasterizeOnLattice(v, half,
                       CellAndQuarterRows{m_quarters.data(), m_values.data(), stride, m_borderRows, m_borderColumns,
                                          2 * r0, 2 * r1 + 1, 2 * c0, 2 * c1 + 1});
}

CadZGrid::RowBands CadZGrid::splitRowsByWork(std::span<const Facet> facets, int wanted) const
{
    const int windowRows = m_lastRow - m_firstRow + 1;
    // The window rows a facet may write. A point counts as on a row boundary (and goes into
    // both rows) within a millionth of a cell; a hundredth of a step beyond each x extreme
    // keeps those rows whatever the rounding.
    auto rowOf = [&](double x) {
        const double g = x * m_invStepX + 0.5;
        if (!(g >= m_firstRow)) // also NaN
            return 0;
        if (g >= m_lastRow + 1.0)
            return windowRows - 1;
        return int(std::floor(g)) - m_firstRow;
    };
    // The facets in parts of consecutive indices, each part on a thread with its own tallies,
    // so that no pass over the facets runs on one thread alone. The tallies per row stay
    // within a number per facet.
    const int count = int(facets.size());
    const int parts = std::clamp(std::min(count / 4096, count / windowRows), 1, 2 * m_threads);
    const int perPart = (count + parts - 1) / parts;
    // body(part, first facet, end of its facets) for every part.
    auto eachPart = [&](auto&& body) {
        forEachChunk(parts, 1, m_threads, [&](int first, int last) {
            for (int p = first; p <= last; ++p)
                body(p, p * perPart, std::min(count, (p + 1) * perPart));
        });
    };
    const std::size_t rowSlots = std::size_t(windowRows) + 1;

    // Per facet its rows; per part the work per row, as differences from the row before: a unit
    // per row, and a fixed part and its column lines in its first row.
    std::vector<std::pair<int, int>> spans(facets.size());
    std::vector<double> partChange(std::size_t(parts) * rowSlots, 0.0);
    eachPart([&](int p, int k0, int k1) {
        double* const change = partChange.data() + std::size_t(p) * rowSlots;
        for (int k = k0; k < k1; ++k) {
            const Facet& f = facets[std::size_t(k)];
            const int lo = rowOf(f.minX() - 0.01 * m_stepX);
            const int hi = rowOf(f.maxX() + 0.01 * m_stepX);
            spans[std::size_t(k)] = {lo, hi};
            const double once = float(2.0 + std::min((f.maxY() - f.minY()) * m_invStepY, double(m_columns)));
            change[std::size_t(lo)] += 1.0 + once;
            change[std::size_t(lo) + 1] -= once;
            change[std::size_t(hi) + 1] -= 1.0;
        }
    });
    std::vector<double> change(std::size_t(windowRows), 0.0);
    double total = 0.0, rowWork = 0.0;
    for (int r = 0; r < windowRows; ++r) {
        for (int p = 0; p < parts; ++p)
            rowWork += partChange[std::size_t(p) * rowSlots + std::size_t(r)];
        change[std::size_t(r)] = rowWork;
        total += rowWork;
    }

    RowBands split;
    std::vector<int> bandOfRow(static_cast<std::size_t>(windowRows));
    split.firstRow.push_back(0);
    double done = 0.0;
    for (int r = 0; r < windowRows; ++r) {
        bandOfRow[std::size_t(r)] = int(split.firstRow.size()) - 1;
        done += change[std::size_t(r)];
        if (done >= total * double(split.firstRow.size()) / wanted && r + 1 < windowRows
            && int(split.firstRow.size()) < wanted)
            split.firstRow.push_back(r + 1);
    }
    split.firstRow.push_back(windowRows);

    // Each band lists its facets in index order: every part counts its facets per band, takes
    // its slots after those of the parts before it and fills them in its own order.
    const int bands = split.bands();
    const std::size_t bandSlots = std::size_t(bands);
    std::vector<int> at(std::size_t(parts) * bandSlots, 0);
    auto bandsOf = [&](int k) {
        const auto [lo, hi] = spans[std::size_t(k)];
        return std::pair{bandOfRow[std::size_t(lo)], bandOfRow[std::size_t(hi)]};
    };
    eachPart([&](int p, int k0, int k1) {
        int* const n = at.data() + std::size_t(p) * bandSlots;
        for (int k = k0; k < k1; ++k) {
            const auto [b0, b1] = bandsOf(k);
            for (int b = b0; b <= b1; ++b)
                ++n[b];
        }
    });
    split.start.assign(bandSlots + 1, 0);
    int next = 0;
    for (int b = 0; b < bands; ++b) {
        split.start[std::size_t(b)] = next;
        for (int p = 0; p < parts; ++p) {
            int& slot = at[std::size_t(p) * bandSlots + std::size_t(b)];
            const int n = slot;
            slot = next;
            next += n;
        }
    }
    split.start[bandSlots] = next;
    split.order.resize(std::size_t(next));
    eachPart([&](int p, int k0, int k1) {
        int* const fillAt = at.data() + std::size_t(p) * bandSlots;
        for (int k = k0; k < k1; ++k) {
            const auto [b0, b1] = bandsOf(k);
            for (int b = b0; b <= b1; ++b)
                split.order[std::size_t(fillAt[b]++)] = k;
        }
    });
    return split;
}

void CadZGrid::rasterizeFacets(std::span<const Facet> facets, IProgress* progress, int progressStart, int progressEnd)
{
    if (facets.empty() || m_lastRow < m_firstRow)
        return;
    const int windowRows = m_lastRow - m_firstRow + 1;
    const int wanted = std::min(windowRows, m_threads == 1 ? 1 : m_threads * 8);
    if (wanted <= 1) {
        for (const Facet& f : facets)
            rasterizeTriangle(f);
        if (progress && !progress->setPercentage(progressEnd))
            throw ProcessException(1);
        return;
    }
    const RowBands split = splitRowsByWork(facets, wanted);
    const int bands = split.bands();
    ChunkProgress report;
    if (progress)
        report = [&](int done) {
            return progress->setPercentage(progressStart + done * (progressEnd - progressStart) / bands);
        };
    forEachChunk(
        bands, 1, m_threads,
        [&](int first, int last) {
            for (int b = first; b <= last; ++b) {
                const int rowLo = m_firstRow + split.firstRow[std::size_t(b)];
                const int rowHi = m_firstRow + split.firstRow[std::size_t(b) + 1] - 1;
                for (int k = split.start[std::size_t(b)]; k < split.start[std::size_t(b) + 1]; ++k)
                    rasterizeInRows(facets[std::size_t(split.order[std::size_t(k)])], rowLo, rowHi);
            }
        },
        report);
}

bool CadZGrid::reportRow(IProgress* progress, int progressStart, int progressEnd, int row, int rows)
{
    if (!progress)
        return true;
    const double p = progressStart + double(row + 1) * (progressEnd - progressStart) / rows;
    return progress->setPercentage(int(std::floor(p)));
}

GridResult CadZGrid::fillFromBitmap(IProgress* progress, int progressStart, int progressEnd, const BitmapPlacement& p)
{
    const int W = p.image.width;
    const int H = p.image.height;
    if (W <= 0 || H <= 0)
        return GridResult::Done;
    const double F = p.width / W * p.widthFactor / m_stepX;
    const double G = p.height / H / m_stepY;
    // Pixel x spans [x F, (x + 1) F] in cells from the image's first node (plus the shift).
    // Sampled, a node takes the pixel it counts in; as cell maxima, every pixel that reaches into
    // its cell (a pixel that only touches the cell's edge is its neighbour's), as it takes the
    // highest triangle over its cell: a cutter that reaches into a pixel but not the node
    // sampling it would otherwise pass it by.
    constexpr double kEdge = 1e-9;
    const double rowShift = p.cellMaxima ? p.rowShift : 0.0;
    const double columnShift = p.cellMaxima ? p.columnShift : 0.0;
    auto firstCell = [&p](double edge) {
        return p.cellMaxima ? int(std::floor(edge - 0.5 + kEdge)) + 1 : int(std::floor(edge));
    };
    auto lastCell = [&p](double edge, int first) {
        // sampled, every pixel covers at least one cell
        return p.cellMaxima ? int(std::ceil(edge + 0.5 - kEdge)) - 1 : std::max(first, int(std::floor(edge)) - 1);
    };
    for (int y = 0; y < H; ++y) {
        const int l0 = firstCell(y * G + columnShift);
        const int l1 = lastCell((y + 1) * G + columnShift, l0);
        for (int x = 0; x < W; ++x) {
            const int k0 = firstCell(x * F + rowShift);
            const int k1 = lastCell((x + 1) * F + rowShift, k0);
            const double grey = p.image.grey[std::size_t(x) + std::size_t(y) * std::size_t(W)];
            const double z = p.zAtGrey0 + grey * (p.zAtGrey1 - p.zAtGrey0);
            for (int dk = k0; dk <= k1; ++dk) {
                const int k = p.rowOffset + m_firstRow + dk;
                if (k < m_firstRow || k > m_lastRow)
                    continue;
                for (int dl = l0; dl <= l1; ++dl) {
                    int l = p.columnOffset + m_firstColumn + dl;
                    if (p.wrap)
                        l = wrapColumn(l, p.wrapExtra);
                    if (l < m_firstColumn || l > m_lastColumn)
                        continue;
                    double& cell = m_values[index(k + m_borderRows, l + m_borderColumns)];
                    cell = std::max(cell, z);
                }
            }
        }
        if (!reportRow(progress, progressStart, progressEnd, y, H)) {
            reset();
            return GridResult::Cancelled;
        }
    }
    return GridResult::Done;
}

void CadZGrid::setFloorCell(int row, int column, double value)
{
    set(row, column, value);
    unboundQuartersBelow(row, column, value);
    if (m_masksEnabled)
        m_noModelMask.setBit(row, column);
}

void CadZGrid::clampRow(int row, double top, double bottom, double floor, bool fillEmpty, double emptyValue)
{
    double* p = this->row(row);
    const int columns = std::min(getNumColumns(), m_columns);
    for (int c = 0; c < columns; ++c) {
        double& v = p[c];
        if (v == NO_VALUE) {
            if (m_masksEnabled)
                m_noModelMask.setBit(row, c);
            if (fillEmpty) {
                v = emptyValue;
                unboundQuartersBelow(row, c, v);
            }
        } else if (v > top) {
            v = top;
        } else if (v < bottom) {
            if (m_masksEnabled)
                m_noModelMask.setBit(row, c);
            v = floor;
            unboundQuartersBelow(row, c, v);
        }
    }
}

GridResult CadZGrid::clampAllRows(IProgress* progress, int progressStart, int progressEnd)
{
    const int rows = std::min(getNumRows(), m_rows);
    for (int i = 0; i < rows; ++i) {
        clampRow(i, m_blockTopZ, m_bottomLimit, m_floorValue, true, m_floorValue);
        if (!reportRow(progress, progressStart, progressEnd, i, rows)) {
            reset();
            return GridResult::Cancelled;
        }
    }
    return GridResult::Done;
}

void CadZGrid::erodeAndDropBorder(bool firstRowIsOwnNeighbour, bool onlyWhereEqual, double value)
{
    // The quarters keep the heights of the mesh; the eroded cells no longer do.
    dropQuarterCells();
    if (isEmpty())
        return;
    const int br = m_borderRows;
    const int bc = m_borderColumns;
    const std::size_t n = std::size_t(m_columns);
    // Originals of the row above and of the current row: the pass writes in place.
    std::vector<double> previous(row(firstRowIsOwnNeighbour ? br : 0), row(firstRowIsOwnNeighbour ? br : 0) + n);
    std::vector<double> current(n);
    for (int r = br; r <= m_rows - br - 1; ++r) {
        current.assign(row(r), row(r) + n);
        const double* next = r + 1 < m_rows ? row(r + 1) : nullptr;
        double* out = row(r);
        for (int c = bc; c <= m_columns - bc - 1; ++c) {
            const int k0 = std::max(c - 1, 0);
            const int k1 = std::min(c + 1, m_columns - 1);
            double m = DBL_MAX;
            for (int k = k0; k <= k1; ++k) {
                if (r > 0 || firstRowIsOwnNeighbour)
                    m = std::min(m, previous[std::size_t(k)]);
                m = std::min(m, current[std::size_t(k)]);
                if (next)
                    m = std::min(m, next[k]);
            }
            if (!onlyWhereEqual || m == value)
                out[c] = m;
        }
        previous.swap(current);
    }
    const int rows = getNumRows();
    const int columns = getNumColumns();
    if (br != 0 || bc != 0)
        for (int i = 0; i < rows; ++i)
            std::copy_n(row(i + br) + bc, columns, row(i));
    m_borderRows = 0;
    m_borderColumns = 0;
}

GridResult CadZGrid::invertZ(IProgress* progress, int progressStart, int progressEnd)
{
    dropQuarterCells();
    for (int r = 0; r < m_rows; ++r) {
        double* p = row(r);
        for (int c = 0; c < m_columns; ++c)
            if (p[c] != NO_VALUE)
                p[c] = m_blockTopZ - p[c] + m_blockBottomZ;
        if (!reportRow(progress, progressStart, progressEnd, r, m_rows)) {
            reset();
            return GridResult::Cancelled;
        }
    }
    return GridResult::Done;
}

void CadZGrid::mirrorColumns()
{
    dropQuarterCells();
    const int rows = std::min(getNumRows(), m_rows);
    const int columns = std::min(getNumColumns(), m_columns);
    for (int i = 0; i < rows; ++i)
        std::reverse(row(i), row(i) + columns);
}

GridResult CadZGrid::finishBottomSide(IProgress* progress, int progressStart, int progressEnd, bool invert, bool mirror,
                                      bool firstRowIsOwnNeighbour)
{
    erodeAndDropBorder(firstRowIsOwnNeighbour, false, NO_VALUE);
    if (invert && invertZ(progress, progressStart, progressEnd) != GridResult::Done)
        return GridResult::Cancelled;
    if (mirror)
        mirrorColumns();
    return GridResult::Done;
}

void CadZGrid::copyColumnWithMask(const CadZGrid& source, int sourceColumn, int column)
{
    dropQuarterCells();
    copyColumn(source, sourceColumn, column);
    if (m_masksEnabled && source.m_masksEnabled)
        m_noModelMask.copyColumn(source.m_noModelMask, sourceColumn, column);
}

void CadZGrid::mergeColumnWhereModel(const CadZGrid& source, int sourceColumn, int column)
{
    dropQuarterCells();
    if (source.m_masksEnabled) {
        mergeColumnMaxUnmasked(source, sourceColumn, column, source.m_noModelMask);
        return;
    }
    // Without a mask every cell of the source counts as model.
    const int rows = std::min(m_rows, source.m_rows);
    for (int r = 0; r < rows; ++r)
        set(r, column, std::max(get(r, column), source.get(r, sourceColumn)));
}

int CadZGrid::wrapColumn(int column, int extra) const
{
    const int columns = getNumColumns();
    if (column < 0)
        return extra + columns + column;
    if (column >= columns)
        return column - extra - columns;
    return column;
}

} // namespace kelvora
