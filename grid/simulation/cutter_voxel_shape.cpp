/*
 * Turns a cutter's profile into a bit volume, resamples that volume at an angle and packs the
 * result into one run per layer and row. The volume holds half a tool: layer 0 is the axis, and
 * runOf mirrors the others when it reads. voxelise fills the shape's own bits, while rotateFrom
 * and transposeFrom write bits to a separate target and keep only angle and origins in the object.
 * buildRuns comes last, because it crops those origins in place.
 */
#include "grid/simulation/cutter_voxel_shape.h"

#include "drivers/cutter.h"
#include "foundation/core/progress.h"
#include "grid/cutter_zgrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

constexpr int kFine = 9; // oversampling of the source that rotations sample from

// Start takes the upper 16 bits and length the lower 16, so both must lie in 0..65535. Start 3
// with length 5 packs to 0x00030005.
std::int32_t packRun(int start, int length)
{
    return std::int32_t(std::uint32_t(std::uint16_t(start)) << 16 | std::uint16_t(length));
}

// An odd extent has a true middle cell at n / 2, which the centring in rotateFrom relies on.
int makeOdd(int n)
{
    return n % 2 == 0 ? n + 1 : n;
}

// Fraction and origin of a fractional grid position: an almost whole value snaps to it.
void splitPosition(double g, double& fraction, int& origin)
{
    const double r = std::round(g);
    if (std::fabs(g - r) <= 1e-4) {
        fraction = 0.0;
        origin = int(r);
        return;
    }
    // For g = 4.3 the fraction is 0.7 and the origin 5, so origin - fraction gives g back.
    fraction = 1.0 - (g - std::floor(g));
    origin = int(std::ceil(g));
}

} // namespace

// A shape that feeds rotateFrom needs k equal to kFine, because rotateFrom divides the extents by
// kFine. A single-profile shape ignores count and keeps one layer.
int CutterVoxelShape::voxelise(const Cutter& cutter, int count, int rows, int columns, double cellSize,
                               bool specialAlongX, int k)
{
    m_sourceCount = count;
    const int n = m_singleProfile ? 1 : count;
    const int half = n / 2;
    rows *= k;
    columns *= k;
    resize(half + 1, rows, columns, false);
    m_halfCount = half;
    m_rowOrigin = rows / 2;
    m_columnOrigin = k / 2;
    m_angle = 0.0;
    const double g = cellSize / k;
    CutterZGrid profile;
    profile.calculate(cutter, n, rows, cellSize, g, specialAlongX);
    const double length = cutter.getCuttingLength();
    for (int i = 0; i <= half; ++i) {
        // Only rows up to the middle are read from the profile, and each fill is repeated in the
        // mirrored row. With 9 rows, j = 4 is its own mirror.
        for (int j = 0; j <= m_rowOrigin && j < rows; ++j) {
            const double h = profile.get(half + i, j);
            if (h == NO_VALUE || length < -h - 1e-4)
                continue;
            // Rounds the height -h to the nearest cell: g = 0.1 and h = -0.34 give 3.9, so columns
            // from 3 upwards are set.
            const int r = int(std::floor((-h + g / 2.0) / g));
            if (r < columns) {
                getRow(i, j).setBitRange(r, columns - r);
                getRow(i, rows - j - 1).setBitRange(r, columns - r);
            }
        }
    }
    return 0;
}

// The absolute values make the box fit in every quadrant. A 10 x 20 rectangle gives 13 x 23 at
// angle 0 and 23 x 13 after a quarter turn.
std::pair<int, int> CutterVoxelShape::rotatedSize(double a, double b, double angleRad)
{
    const double c = std::fabs(std::cos(angleRad));
    const double s = std::fabs(std::sin(angleRad));
    return {makeOdd(int(std::lround(a * c + b * s)) + 2), makeOdd(int(std::lround(a * s + b * c)) + 2)};
}

// Looks up the source cell for each target cell instead of pushing source bits forward, which
// would leave holes. Sizes, origins and angle are set before the loop, so a cancelled call has
// already changed them and leaves the target partly filled.
bool CutterVoxelShape::rotateFrom(const CutterVoxelShape& source, IProgress* progress, BitBooleanArray3D& target,
                                  int& sizeOut, int& sizeOut2, double angleRad)
{
    m_sourceCount = source.m_sourceCount;
    m_halfCount = source.m_halfCount;
    const int a = source.getNumRows();
    const int b = source.getNumColumns();
    const auto [n, m] = rotatedSize(a / double(kFine), b / double(kFine), angleRad);
    sizeOut = n;
    sizeOut2 = m;
    m_angle = angleRad;
    const double s = std::sin(angleRad);
    const double c = std::cos(angleRad);
    double rowFraction = 0.0;
    double columnFraction = 0.0;
    // The halves are whole cells, as in the sampling below, so the origin is the tip's cell.
    splitPosition((b / -18.0) * s + n / 2, rowFraction, m_rowOrigin);
    splitPosition((b / -18.0) * c + m / 2, columnFraction, m_columnOrigin);
    const int layers = source.getNumSlices();
    target.resize(layers, n, m, false);
    const int centreRow = source.m_rowOrigin;
    const int centreColumn = (b - 1) / 2;
    for (int j = 0; j < n; ++j) {
        if (progress != nullptr && progress->isCancelled())
            return false;
        // Adding the fraction moves the sampling grid so that the tip falls on the whole cell
        // stored as origin.
        const double u = j - (rowFraction + n / 2);
        for (int i = 0; i < m; ++i) {
            const double t = i - (columnFraction + m / 2);
            const int sa = int(std::lround(kFine * u * c - kFine * t * s)) + centreRow;
            const int sb = int(std::lround(kFine * u * s + kFine * t * c)) + centreColumn;
            if (sa < 0 || sa >= a || sb < 0 || sb >= b)
                continue;
            // The turn is about X and leaves the layer alone, so one source position serves every
            // layer.
            for (int layer = 0; layer < layers; ++layer)
                if (source.get(layer, sa, sb))
                    target.setBit(layer, j, i);
        }
    }
    return true;
}

void CutterVoxelShape::transposeFrom(const CutterVoxelShape& source, const BitBooleanArray3D& sourceBits,
                                     BitBooleanArray3D& target)
{
    m_sourceCount = source.m_sourceCount;
    m_halfCount = source.m_halfCount;
    // A source at 30 degrees serves as the shape at 60 degrees once Y and Z are exchanged, which
    // saves a second resampling.
    m_angle = std::numbers::pi / 2.0 - source.m_angle;
    m_rowOrigin = source.m_columnOrigin;
    m_columnOrigin = source.m_rowOrigin;
    const int layers = sourceBits.getNumSlices();
    const int rows = sourceBits.getNumRows();
    const int columns = sourceBits.getNumColumns();
    target.resize(layers, columns, rows, false);
    for (int layer = 0; layer < layers; ++layer)
        for (int y = 0; y < rows; ++y) {
            const BitRow row = sourceBits.getRow(layer, y);
            for (int z = 0; z < columns; ++z)
                if (row.get(z))
                    target.setBit(layer, z, y);
        }
}

// Works in two passes, since the common leading gap is known only after every row was measured.
// The origins are shifted relative to their current values, so a second call without setting them
// anew would shift them twice.
void CutterVoxelShape::buildRuns(const BitBooleanArray3D& volume, int columns, int rows)
{
    m_layerCount = volume.getNumSlices();
    m_runs.assign(std::size_t(m_layerCount), {});
    rows = std::min(rows, volume.getNumRows());
    int first = -1;
    int last = -1;
    for (int y = 0; y < rows; ++y)
        if (volume.anyInRow(y)) {
            if (first < 0)
                first = y;
            last = y;
        }
    if (first < 0) {
        m_usedRows = m_usedColumns = m_rowLimit = m_columnLimit = 0;
        m_firstRow = 0;
        return;
    }
    m_usedRows = last - first + 1;
    m_rowLimit = last + 1;
    m_firstRow = first;
    int leadingGap = columns;
    int trailingGap = columns;
    for (int layer = 0; layer < m_layerCount; ++layer) {
        auto& runs = m_runs[std::size_t(layer)];
        runs.resize(std::size_t(m_usedRows), 0);
        for (int y = first; y <= last; ++y) {
            const BitRow row = volume.getRow(layer, y);
            const int e = row.firstIndexOf(true);
            if (e < 0 || e >= columns)
                continue;
            // The run spans the first to the last set bit, so empty cells between them count as
            // set.
            const int end = std::min(row.lastIndexOf(true), columns - 1);
            runs[std::size_t(y - first)] = packRun(e, end - e + 1);
            leadingGap = std::min(leadingGap, e);
            trailingGap = std::min(trailingGap, columns - 1 - end);
        }
    }
    // With 10 columns and bits only in 3..6, both gaps are 3, the used width is 4, the run starts
    // at 0 and the column origin drops by 3.
    m_rowOrigin -= first;
    m_columnOrigin -= leadingGap;
    m_columnLimit = columns - trailingGap;
    m_usedColumns = m_columnLimit - leadingGap;
    if (leadingGap > 0 || trailingGap > 0)
        for (auto& runs : m_runs)
            for (auto& packed : runs) {
                int start = int(std::uint32_t(packed) >> 16);
                int length = int(std::uint32_t(packed) & 0xffffu);
                // An empty row has start 0; subtracting the gap would wrap it to a large unsigned
                // start.
                if (length == 0)
                    continue;
                start -= leadingGap;
                packed = packRun(start, std::min(length, m_usedColumns));
            }
}

int CutterVoxelShape::storedLayer(int layer) const
{
    // With 4 stored layers, indices 0..6 map to 3, 2, 1, 0, 1, 2, 3, so the axis sits in the
    // middle.
    return m_singleProfile ? 0 : std::abs(layer + 1 - m_layerCount);
}

// Positions outside the cropped table give an empty run, so callers may probe beyond the shape.
std::pair<int, int> CutterVoxelShape::runOf(int layer, int row) const
{
    if (row < 0 || row >= m_usedRows || m_layerCount == 0)
        return {0, 0};
    const int stored = storedLayer(layer);
    if (stored < 0 || stored >= m_layerCount)
        return {0, 0};
    const std::uint32_t packed = std::uint32_t(m_runs[std::size_t(stored)][std::size_t(row)]);
    return {int(packed >> 16), int(packed & 0xffffu)};
}

// Goes through runOf over the full width, so the axis layer counts once and the other stored
// layers twice.
std::int64_t CutterVoxelShape::countSetVoxels() const
{
    std::int64_t total = 0;
    for (int x = 0; x < sizeX(); ++x)
        for (int y = 0; y < m_usedRows; ++y)
            total += runOf(x, y).second;
    return total;
}

} // namespace kelvora
