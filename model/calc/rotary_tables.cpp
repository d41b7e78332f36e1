/*
 * Works out, for each facet turned about the X axis, the range of angles at which it can meet a
 * band in Y, and keeps the rotation of every angle step. Ranges start full and are narrowed facet
 * by facet; buildBlocks then merges them by pixel and by block, so it has to run after the ranges
 * are computed and setupBlocks has sized the table. setCurrentAngle fixes the angle that the
 * visibility and skip queries test, together with the one half a turn away. The step table is
 * separate: it is rebuilt as a whole, and a step must be selected before facets are transformed by
 * it.
 */
#include "model/calc/rotary_tables.h"

#include "foundation/math/angles.h"
#include "geometry/facet.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Angles are whole hundredths of a degree, so a full turn of 36000 still fits in 16 bits.
constexpr std::uint16_t kHalfTurn = 18000;
constexpr std::uint16_t kFullTurn = 36000;

double normalisedDegrees(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    return a;
}

// Lower ends round down and upper ends up, so rounding only widens a range: 12.345 degrees becomes
// 1234 as a lower end and 1235 as an upper one.
std::uint16_t toHundredths(double degrees, bool up)
{
    const double v = up ? std::ceil(degrees * 100.0) : std::floor(degrees * 100.0);
    return static_cast<std::uint16_t>(std::clamp(v, 0.0, double(kFullTurn)));
}

// The direction of (y, z) in the A convention: pi/2 minus its angle, in degrees 0..360.
double aAngle(double y, double z)
{
    // Measured from +Z towards +Y: (0, 1) gives 0 and (1, 0) gives 90.
    return normalisedDegrees((HALF_PI - std::atan2(z, y)) * RAD_TO_DEG);
}

} // namespace

bool isWrapping(const AngleRange& range)
{
    // A range through zero has its ends swapped: 35000 to 1000 runs from 350 degrees over 0 to 10.
    return range.hi < range.lo;
}

bool isFullRange(const AngleRange& range)
{
    return range.lo == 0 && range.hi == kFullTurn;
}

// Widens range to cover other, including any gap between them. False means range is full and
// further merging is pointless. A wrapping and a plain range have no common min/max form, so that
// mix becomes the full turn.
bool mergeRange(AngleRange& range, const AngleRange& other)
{
    if (isFullRange(range))
        return false;
    if (isWrapping(range) == isWrapping(other)) {
        range.lo = std::min(range.lo, other.lo);
        range.hi = std::max(range.hi, other.hi);
        return true;
    }
    range = kFullAngleRange;
    return false;
}

bool rangeContains(const AngleRange& range, std::uint16_t value)
{
    if (isWrapping(range))
        return value >= range.lo || value <= range.hi;
    return range.lo <= value && value <= range.hi;
}

bool FacetAngleRanges::resize(std::uint64_t n)
{
    if (n != m_count) {
        m_ranges.clear();
        m_ranges.resize(n);
        m_count = n;
    }
    // Until its range is computed, an entry counts as visible at every angle.
    std::fill(m_ranges.begin(), m_ranges.end(), kFullAngleRange);
    return true;
}

void FacetAngleRanges::clear()
{
    m_ranges.clear();
    m_count = 0;
    m_blocks.clear();
    m_blockScratch.clear();
    m_blocksActive = false;
    m_blocksPerRow = m_rowLength = m_rowCount = m_entriesPerRow = m_blockSize = 0;
}

void FacetAngleRanges::setCurrentAngle(double degrees)
{
    m_currentAngle = degrees;
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A non-zero multiple of 360 is kept as 36000, not 0, so the end of a turn stays distinct from
    // its start.
    if (a == 0.0 && degrees != 0.0)
        a = 360.0;
    m_current = static_cast<std::uint16_t>(a * 100.0);
    m_opposite = static_cast<std::uint16_t>((m_current + kHalfTurn) % kFullTurn);
}

void FacetAngleRanges::computeFacetRange(std::uint64_t index, const Facet& triangle, const Box3D& band)
{
    computeRange(index, triangle, band, nullptr);
}

void FacetAngleRanges::computeRange(std::uint64_t index, const Facet& triangle, const Box3D& band,
                                    const double* centreOffset)
{
    AngleRange& entry = m_ranges[index];
    double a[3], s[3], t[3];
    const Point3D* corners[3] = {&triangle.vertex0, &triangle.vertex1, &triangle.vertex2};
    for (int k = 0; k < 3; ++k) {
        double y = corners[k]->y;
        double z = corners[k]->z;
        bool onAxis = y == 0.0 && z == 0.0;
        // With an offset, the corner is taken relative to that centre and its angle is negated
        // below. The subtraction leaves rounding residue, hence a tolerance in place of the exact
        // zero test.
        if (centreOffset) {
            y -= centreOffset[0];
            z -= centreOffset[1];
            onAxis = std::hypot(y, z) <= 1e-4;
        }
        const double r = std::hypot(y, z);
        // a corner on the axis, or within the band's width of it, is touched at every angle
        if (onAxis || r <= std::abs(band.minY) || r <= std::abs(band.maxY)) {
            entry = kFullAngleRange;
            return;
        }
        a[k] = centreOffset ? normalisedDegrees(-aAngle(y, z)) : aAngle(y, z);
        // The early return above keeps both ratios within -1 to 1. These are the angles by which a
        // corner at radius r may lean and still reach the band's edges: r 10 with a band of -1 to
        // 1 gives about -5.74 and 5.74.
        s[k] = std::asin(band.minY / r) * RAD_TO_DEG;
        t[k] = std::asin(band.maxY / r) * RAD_TO_DEG;
    }
    // Brings corners on both sides of zero together: 350, 10 and 5 become -10, 10 and 5.
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            if (j != k && a[k] - a[j] > 180.0)
                a[k] -= 360.0;
    // Corners still half a turn or more apart surround the axis: 0, 120 and 240 become 0, 120 and
    // -120, and 120 to -120 spans 240.
    for (int k = 0; k < 3; ++k)
        for (int j = k + 1; j < 3; ++j)
            if (std::abs(a[k] - a[j]) >= 180.0) {
                entry = kFullAngleRange;
                return;
            }
    double u = a[0] - t[0];
    double m = a[0] - s[0];
    for (int k = 1; k < 3; ++k) {
        u = std::min(u, a[k] - t[k]);
        m = std::max(m, a[k] - s[k]);
    }
    if (std::abs(m - u) >= 180.0) {
        entry = kFullAngleRange;
        return;
    }
    // Each end is normalised on its own, so a negative lower end yields a wrapping range: -5.74 to
    // 5.74 is stored as about 35426 to 574.
    entry.lo = toHundredths(normalisedDegrees(u), false);
    entry.hi = toHundredths(normalisedDegrees(m), true);
}

bool FacetAngleRanges::isVisible(std::uint64_t index) const
{
    const AngleRange& r = m_ranges[index];
    return rangeContains(r, m_current) || rangeContains(r, m_opposite);
}

bool FacetAngleRanges::isVisibleAtCurrent(std::uint64_t index) const
{
    return rangeContains(m_ranges[index], m_current);
}

// Length of the unbroken run of invisible facets from start; end is inclusive, and the first
// visible facet stops the count.
std::uint64_t FacetAngleRanges::countInvisibleFrom(std::uint64_t start, std::uint64_t end) const
{
    std::uint64_t n = 0;
    for (std::uint64_t i = start; i <= end && i < m_count && !isVisible(i); ++i)
        ++n;
    return n;
}

void FacetAngleRanges::setupBlocks(std::uint64_t rowLength, std::uint64_t rowCount)
{
    m_rowLength = rowLength;
    m_rowCount = rowCount;
    m_entriesPerRow = 2 * rowLength;
    // About the square root of the row length in blocks, with the size rounded up: 10 pixels give
    // 4 blocks of 3, the last holding one pixel. Blocks of a single pixel would save nothing, so
    // they are switched off.
    m_blocksPerRow = static_cast<std::uint64_t>(std::ceil(std::sqrt(static_cast<double>(rowLength))));
    m_blockSize = m_blocksPerRow > 0 ? (rowLength + m_blocksPerRow - 1) / m_blocksPerRow : 0;
    m_blocksActive = m_blockSize > 1;
    if (!m_blocksActive) {
        m_blocks.clear();
        m_blockScratch.clear();
        return;
    }
    m_blockScratch.assign(m_blocksPerRow, kFullAngleRange);
    m_blocks.assign(rowCount, m_blockScratch);
}

void FacetAngleRanges::buildBlocks()
{
    // Two triangles make a pixel. The even entry takes the union of both, and the blocks below
    // read only even entries; the odd entry keeps its own range.
    for (std::uint64_t i = 0; i + 1 < m_count; i += 2)
        mergeRange(m_ranges[i], m_ranges[i + 1]);
    if (!m_blocksActive)
        return;
    for (std::uint64_t row = 0; row < m_rowCount; ++row) {
        for (std::uint64_t j = 0; j < m_blocksPerRow; ++j) {
            const std::uint64_t first = j * m_blockSize;
            if (first >= m_rowLength)
                break;
            const std::uint64_t last = std::min(first + m_blockSize, m_rowLength);
            const std::uint64_t base = row * m_entriesPerRow;
            // Blocks past the last facet keep the full range from setupBlocks, so they are not
            // skipped.
            if (base + 2 * first >= m_count)
                break;
            AngleRange merged = m_ranges[base + 2 * first];
            for (std::uint64_t p = first + 1; p < last && base + 2 * p < m_count; ++p)
                if (!mergeRange(merged, m_ranges[base + 2 * p]))
                    break;
            m_blocks[row][j] = merged;
        }
    }
}

// Returns false when the rest of the block can be skipped, true when the facet must be looked at;
// skipCount is written only with false.
bool FacetAngleRanges::canSkip(std::uint64_t triangleIndex, std::uint64_t& skipCount, bool onlyAtBlockStart) const
{
    if (!m_blocksActive)
        return true;
    const std::uint64_t pixel = triangleIndex / 2;
    const std::uint64_t row = pixel / m_rowLength;
    const std::uint64_t column = pixel % m_rowLength;
    const std::uint64_t position = column % m_blockSize;
    if (onlyAtBlockStart && position != 0)
        return true;
    if (row >= m_rowCount)
        return true;
    const AngleRange& block = m_blocks[row][column / m_blockSize];
    if (rangeContains(block, m_current) || rangeContains(block, m_opposite))
        return true;
    // Counts the triangles after the even one of this pixel: with rows of 10 and blocks of 3,
    // triangle 6 gives 5, which are 7 to 11. The row end shortens the last block.
    skipCount = 2 * std::min(m_rowLength - column, m_blockSize - position) - 1;
    return false;
}

int LayerStepTable::setup(double startAngle, double angleStep, bool useOffsets, double offsetTotal, bool reverseOffsets)
{
    m_startAngle = startAngle;
    m_angleStep = angleStep;
    m_useOffsets = useOffsets;
    m_offsetTotal = offsetTotal;
    m_reverseOffsets = reverseOffsets;
    return rebuild();
}

int LayerStepTable::rebuild()
{
    clear();
    const int count = m_stepsPerTurn ? m_stepsPerTurn() : 0;
    // Runs to count inclusive, so the table has an entry for the closing step as well; with no
    // step callback it holds just step 0.
    for (int i = 0; i <= count; ++i) {
        Matrix4x4 rotation;
        rotation.rotateX(angleAt(i) * DEG_TO_RAD);
        m_rotations.push_back(rotation);
        if (m_useOffsets)
            m_offsets.push_back(offsetAt(i, count));
        Matrix4x4 inverse;
        inverse.rotateX(-angleAt(i) * DEG_TO_RAD);
        m_inverseRotations.push_back(inverse);
    }
    m_lastIndex = count;
    return m_lastIndex;
}

void LayerStepTable::clear()
{
    m_rotations.clear();
    m_inverseRotations.clear();
    m_offsets.clear();
    // The pointer refers into m_rotations and would dangle after the rebuild, so a step must be
    // selected again; until then transformFacet leaves facets unchanged.
    m_currentRotation = nullptr;
    m_lastIndex = 0;
}

void LayerStepTable::select(int index)
{
    // The index must lie within 0 to the last index; it is not checked here.
    m_currentIndex = index;
    m_currentRotation = &m_rotations[static_cast<std::size_t>(index)];
    m_currentOffset = offsetsApply() ? m_offsets[static_cast<std::size_t>(index)] : 0.0;
}

double LayerStepTable::offsetAt(int i, int count) const
{
    if (count == 0)
        return 0.0;
    // With a total of 8 over 4 steps, step 1 gives 2, or 6 when reversed.
    return (m_reverseOffsets ? count - i : i) * m_offsetTotal / count;
}

void LayerStepTable::rotateYZ(int index, double& y, double& z) const
{
    m_rotations[static_cast<std::size_t>(index)].transformYZ(y, z);
}

void LayerStepTable::inverseRotateYZ(int index, Point3D& p) const
{
    m_inverseRotations[static_cast<std::size_t>(index)].transformYZ(p.y, p.z);
}

void LayerStepTable::transformFacet(Facet& f) const
{
    if (!m_currentRotation)
        return;
    f.transform(*m_currentRotation, false);
    // The part moves back by the step's offset; addHelixInputs hands the same offsets on as the
    // tool's advance along X.
    if (offsetsApply())
        f.translate(-m_currentOffset, 0.0, 0.0);
}

void LayerStepTable::transformNormal(Facet& f) const
{
    // Only the rotation applies, as a shift does not change a direction.
    if (m_currentRotation)
        f.normal.transformNormal(*m_currentRotation);
}

} // namespace kelvora
