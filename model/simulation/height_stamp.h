#pragma once
// One stamp of the cutter into the height field, the cutter cells each kind of stamp covers,
// and the runs of equal stamps along an axis in which a stamp may leave a cell to its
// neighbour because the neighbour provably cuts that node at least as deep. Which stamps a
// movement list makes is decided in movement_stamps.cpp; this file only applies them.

#include "grid/cutter_zgrid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

struct HeightStamp {
    // In the order the stamp choice tries them.
    enum Kind : std::uint8_t { Full, CentreLine, Leading, Sides };
    enum SideBit : std::uint8_t { MinusX = 1, PlusX = 2, MinusY = 4, PlusY = 8, Diagonal = 16, AlongX = 32 };
    int row;
    int column;
    double z;
    std::int32_t table; // Leading: index into the block's leading tables
    std::uint8_t kind;
    std::uint8_t sides;
    // Links to the neighbouring stamps of a run (a RunStep, or -1), set by StampRunTables::link.
    std::int8_t previousStep = -1;
    std::int8_t nextStep = -1;
};
static_assert(sizeof(HeightStamp) == 24);

using LeadingTables = std::vector<std::vector<int>>;

// Calls spans(cutterRow, firstColumn, lastColumn) for the cutter cells the stamp covers, rows
// clipped to [rowLo, rowHi]; spans may be empty. A leading stamp gives single cells.
template <class Spans>
void forEachStampSpan(const HeightStamp& s, const LeadingTables& tables, const CutterZGrid& cutter, int rowLo,
                      int rowHi, Spans&& spans)
{
    using S = HeightStamp;
    const int cr = cutter.getNumRows() / 2;
    const int cc = cutter.getNumColumns() / 2;
    const int lastR = cutter.getNumRows() - 1;
    const int lastC = cutter.getNumColumns() - 1;
    auto rows = [&](int r0, int r1, int cLo, int cHi) {
        for (int r = std::max(r0, rowLo); r <= std::min(r1, rowHi); ++r)
            spans(r, std::max(cLo, cutter.lowestColumnOfRow(r)), std::min(cHi, cutter.highestColumnOfRow(r)));
    };
    const bool minusX = s.sides & S::MinusX;
    const bool plusX = s.sides & S::PlusX;
    const bool minusY = s.sides & S::MinusY;
    const bool plusY = s.sides & S::PlusY;
    switch (s.kind) {
    case S::Full: rows(0, lastR, 0, lastC); return;
    case S::CentreLine:
        if (s.sides & S::AlongX)
            rows(cr, cr, 0, lastC);
        else
            rows(0, lastR, cc, cc);
        return;
    case S::Leading: {
        const std::vector<int>& lead = tables[std::size_t(s.table)];
        if (s.sides & S::AlongX) {
            for (int c = 0; c <= lastC; ++c) {
                const int r = lead[std::size_t(c)];
                if (r >= 0 && r <= lastR && r >= rowLo && r <= rowHi)
                    spans(r, c, c);
            }
        } else {
            for (int r = std::max(0, rowLo); r <= std::min(lastR, rowHi); ++r)
                if (lead[std::size_t(r)] >= 0 && lead[std::size_t(r)] <= lastC)
                    spans(r, lead[std::size_t(r)], lead[std::size_t(r)]);
        }
        return;
    }
    default: break;
    }
    if ((minusX && plusX) || (minusY && plusY)) {
        rows(0, lastR, 0, lastC);
    } else if (s.sides & S::Diagonal) {
        if (minusX) {
            rows(0, cr, 0, lastC);
            rows(cr + 1, lastR, minusY ? 0 : cc, minusY ? cc : lastC);
        } else if (plusX) {
            rows(cr, lastR, 0, lastC);
            rows(0, cr - 1, minusY ? 0 : cc, minusY ? cc : lastC);
        }
    } else if (minusX) {
        rows(0, cr, 0, lastC);
    } else if (plusX) {
        rows(cr, lastR, 0, lastC);
    } else if (minusY) {
        rows(0, lastR, 0, cc);
    } else if (plusY) {
        rows(0, lastR, cc, lastC);
    }
}

// For one stamp shape (kind and sides) and one axis: the shape's cells as lines along the
// axis, and per line and direction the thresholds that say which cells a neighbouring stamp
// covers at least as deep, kept monotone along the line (see makeEnvelope).
struct StampRunTable {
    struct Line {
        int across; // the cutter column (lines along X) or row (lines along Y)
        int start;  // first cutter row (column) of the line
        int length;
        int offset; // into the threshold arrays
        // Per direction: +1 thresholds non-decreasing along the line, -1 non-increasing.
        std::array<std::int8_t, 2> forwardOrder{};
        std::array<std::int8_t, 2> backwardOrder{};
    };
    bool alongX = true;
    bool useful = false; // some cell can be left to a neighbour
    std::vector<Line> lines;
    // Per direction (0 forward along the axis, 1 backward): for a cell A of the earlier stamp,
    // leave A when (z_next - z_this) rounded up reaches forward[A]; for a cell B of the later
    // stamp, leave B when backward[B] lies below (z_this - z_previous) rounded down.
    std::array<std::vector<double>, 2> forward;
    std::array<std::vector<double>, 2> backward;
};

// Run steps: a neighbouring stamp one cell away along +X, -X, +Y or -Y.
enum RunStep : std::int8_t { StepPlusX = 0, StepMinusX = 1, StepPlusY = 2, StepMinusY = 3 };

class StampRunTables {
public:
    explicit StampRunTables(const CutterZGrid& cutter) : m_cutter(cutter) {}

    // Links consecutive stamps of equal shape one cell apart along an axis (not leading
    // stamps, whose single cells gain nothing), building the tables they need.
    void link(std::vector<HeightStamp>& stamps, const LeadingTables& leading);
    const StampRunTable& table(const HeightStamp& s, bool alongX) const { return *m_tables[key(s, alongX)]; }

private:
    static std::size_t key(const HeightStamp& s, bool alongX)
    {
        return (std::size_t(s.kind) * 64 + s.sides) * 2 + alongX;
    }
    const StampRunTable& build(const HeightStamp& s, bool alongX, const LeadingTables& leading);

    const CutterZGrid& m_cutter;
    std::array<std::unique_ptr<StampRunTable>, 4 * 64 * 2> m_tables;
};

// Consecutive stamps applied together: a run of stamps each linked to the next by one step,
// or a single stamp. Nodes [rowMin, rowMax] x [columnMin, columnMax] hold all it can reach.
struct StampGroup {
    std::uint32_t first;
    std::uint32_t count;
    std::int8_t step; // the run's RunStep, -1 for a single stamp
    int rowMin;
    int rowMax;
    int columnMin;
    int columnMax;
};

// The stamps in groups, runs only where linked. A link into or out of a run along another step
// is not used: keeping cells never changes the heights.
void groupStamps(const std::vector<HeightStamp>& stamps, const CutterZGrid& cutter, bool runs,
                 std::vector<StampGroup>& groups);

// A rectangle of grid nodes, inside the grid.
struct GridBand {
    int firstRow;
    int lastRow;
    int firstColumn;
    int lastColumn;
};

// Lowers the band's nodes by the stamps (in any order: nodes only take minima). With runs,
// linked stamps leave out the cells their neighbours cut as deep; the groups must come from
// groupStamps with runs.
void applyStamps(DoubleArray2D& grid, const std::vector<HeightStamp>& stamps, const std::vector<StampGroup>& groups,
                 const LeadingTables& leading, const CutterZGrid& cutter, const StampRunTables* runs,
                 const GridBand& band);
// The same over the grid rows [firstRow, lastRow], grouping the stamps itself.
void applyStamps(DoubleArray2D& grid, const std::vector<HeightStamp>& stamps, const LeadingTables& leading,
                 const CutterZGrid& cutter, const StampRunTables* runs, int firstRow, int lastRow);

} // namespace kelvora
