/*
 * Walks a list of movements over the grid and appends the cutter stamps that lower the height
 * field along it. stamp() maps each movement to a grid point, gathers runs that stay in one cell,
 * and hands other cutting segments to cutSegment(), which stamps the start and inner cells and
 * leaves the end to whatever follows. The last two points and the minimum of an open run live in
 * members, so the walk continues from block to block; blocks must come in order, the final one
 * with last set.
 */
#include "model/simulation/movement_stamps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvora {

namespace {

constexpr double kZTolerance = 1e-6;

int sign(int v)
{
    return (v > 0) - (v < 0);
}

double snapZero(double dz)
{
    // A difference of 0.0000005 counts as level, so the exact comparisons of dz with 0 in
    // cutSegment ignore rounding noise.
    return std::fabs(dz) <= kZTolerance ? 0.0 : dz;
}

} // namespace

SimulationPoint SimulationPointMapping::operator()(const toolpath::TCMovementBaseData& movement) const
{
    SimulationPoint p;
    // Halves round up on both sides of zero: 2.5 gives 3 and -1.5 gives -1, where a plain cast
    // would truncate towards zero.
    p.row = int(std::floor((movement.x() + offsetX) / stepX + 0.5));
    p.column = int(std::floor((movement.y() + offsetY) / stepY + 0.5));
    p.z = movement.z();
    p.noCut = movement.isRapid();
    if (laser) {
        p.z -= bitmapLaser ? movement.fraction() * laserDepth : laserDepth;
        p.noCut = p.noCut || movement.hasFlags(toolpath::TCMovementBaseData::kNoCut);
    }
    return p;
}

MovementStamper::MovementStamper(const SimulationPointMapping& mapping, CutterZGrid& cutter,
                                 const toolpath::TCMovementBaseData& first)
    : m_mapping(mapping), m_cutter(cutter), m_current(mapping(first))
{
}

void MovementStamper::full(const SimulationPoint& p, double z)
{
    m_stamps->push_back({p.row, p.column, z, 0, HeightStamp::Full, 0});
}

// The segment rules: partial stamps at the inner cells, the full cutter at corners.
void MovementStamper::cutSegment(const SimulationPoint& p1, const SimulationPoint& p2, const SimulationPoint* p0,
                                 bool skipStart)
{
    using Stamp = HeightStamp;
    std::vector<HeightStamp>& stamps = *m_stamps;
    const int dRow = p2.row - p1.row;
    const int dColumn = p2.column - p1.column;
    const int sx = sign(dRow);
    const int sy = sign(dColumn);
    const double dz = snapZero(p2.z - p1.z);
    const bool diagonal = sx != 0 && sy != 0;
    const int n = std::max(std::abs(dRow), std::abs(dColumn));
    std::uint8_t sides = 0;
    // Descending towards +X sets MinusX alone, climbing sets PlusX alone; with dz at 0 both are
    // set, which forEachStampSpan takes as the whole cutter.
    if ((dz >= 0 && sx < 0) || (dz <= 0 && sx > 0))
        sides |= Stamp::MinusX;
    if ((dz >= 0 && sx > 0) || (dz <= 0 && sx < 0))
        sides |= Stamp::PlusX;
    if ((dz >= 0 && sy < 0) || (dz <= 0 && sy > 0))
        sides |= Stamp::MinusY;
    if ((dz >= 0 && sy > 0) || (dz <= 0 && sy < 0))
        sides |= Stamp::PlusY;
    if (diagonal)
        sides |= Stamp::Diagonal;
    if (sx != 0)
        sides |= Stamp::AlongX;
    if (!skipStart) {
        if (p0 == nullptr) {
            full(p1, p1.z);
        } else {
            const int sx0 = sign(p1.row - p0->row);
            const int sy0 = sign(p1.column - p0->column);
            const double dz0 = snapZero(p1.z - p0->z);
            const bool changed = sx0 != sx || sy0 != sy;
            // A straight crest, reached level or climbing and left level or falling, needs only
            // the line across the travel; a valley or a change of direction gets the full cutter.
            if (!diagonal && dz <= 0 && dz0 >= 0 && !changed)
                stamps.push_back({p1.row, p1.column, p1.z, 0, Stamp::CentreLine, sides});
            else if ((dz >= 0 && dz0 <= 0) || changed)
                full(p1, p1.z);
            else
                stamps.push_back({p1.row, p1.column, p1.z, 0, Stamp::Sides, sides});
        }
    }
    if (n < 2)
        return;
    std::uint8_t kind = Stamp::Sides;
    std::int32_t table = 0;
    if (dz == 0 && !diagonal) {
        kind = Stamp::CentreLine;
    } else if (n > 2 && ((sy == 0 && m_cutter.getNumRows() > 3) || (sx == 0 && m_cutter.getNumColumns() > 3))) {
        const IntArray& leading =
            sy == 0 ? m_cutter.leadingRowsForSlope(std::fabs(dz) / std::abs(dRow), sides & Stamp::PlusX)
                    : m_cutter.leadingColumnsForSlope(std::fabs(dz) / std::abs(dColumn), sides & Stamp::PlusY);
        std::vector<int> copy(std::size_t(leading.size()));
        for (int k = 0; k < leading.size(); ++k)
            copy[std::size_t(k)] = leading.get(k);
        // The stamps refer to the table by index, so it is copied into the block's own list and
        // does not depend on the cutter's array afterwards.
        m_leading->push_back(std::move(copy));
        table = std::int32_t(m_leading->size() - 1);
        kind = Stamp::Leading;
    }
    // The digital line, its end cell left out: the next segment or the end stamps it.
    const bool majorX = std::abs(dColumn) <= std::abs(dRow);
    const int major = majorX ? std::abs(dRow) : std::abs(dColumn);
    const int minor = majorX ? std::abs(dColumn) : std::abs(dRow);
    const double zStep = dz / major;
    int row = p1.row;
    int column = p1.column;
    std::int64_t advances = 0;
    for (int k = 1; k < major; ++k) {
        // Advances once the ideal line is more than half a cell ahead, ties waiting: with major 4
        // and minor 2 the inner cells step sideways at k = 2 only. The products are 64-bit because
        // they can outgrow int.
        if (2 * std::int64_t(k) * minor - 2 * advances * major > major) {
            ++advances;
            if (majorX)
                column += sy;
            else
                row += sx;
        }
        if (majorX)
            row += sx;
        else
            column += sy;
        stamps.push_back({row, column, p1.z + k * zStep, table, kind, sides});
    }
}

void MovementStamper::stamp(std::span<const toolpath::TCMovementBaseData> movements, bool last,
                            std::vector<HeightStamp>& stamps, LeadingTables& leading)
{
    stamps.clear();
    leading.clear();
    m_stamps = &stamps;
    m_leading = &leading;
    const bool laser = m_mapping.laser;
    for (const toolpath::TCMovementBaseData& movement : movements) {
        const SimulationPoint next = m_mapping(movement);
        const bool bothNoCut = m_current.noCut && next.noCut;
        const bool sameCell = m_current.row == next.row && m_current.column == next.column && !bothNoCut;
        bool skipStart = false;
        if (m_previousSameCell && !sameCell) {
            full(m_current, m_runningMinimum);
            skipStart = true;
        }
        // A cutter skips only segments with both ends marked, so a move from a rapid into material
        // is stamped; a laser goes by the target alone.
        if (bothNoCut || (laser && next.noCut)) {
            // nothing is cut
        } else if (sameCell) {
            // Heights 0, -2, -1 in one cell end as a single stamp at -2; the run starts from
            // m_current.z because that point lies in the cell too.
            m_runningMinimum = std::min(next.z, m_previousSameCell ? m_runningMinimum : m_current.z);
        } else {
            const bool useBefore = m_haveSegment && !m_previousSameCell;
            cutSegment(m_current, next, useBefore ? &m_before : nullptr, skipStart);
        }
        m_before = m_current;
        m_current = next;
        m_haveSegment = true;
        m_previousSameCell = sameCell;
    }
    if (last) {
        if (m_previousSameCell)
            full(m_current, m_runningMinimum);
        full(m_current, m_current.z);
    }
    m_stamps = nullptr;
    m_leading = nullptr;
}

} // namespace kelvora
