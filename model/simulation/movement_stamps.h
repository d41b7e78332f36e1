#pragma once
// Turns a movement list into the height field's stamps: the walk over the movements (runs of
// movements within one cell, rapids) and the segment rules that pick a stamp per crossed cell.
// The height field (part_simulation_grid.cpp) applies them; height_stamp.* says how.

#include "model/simulation/height_stamp.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <cfloat>
#include <span>
#include <vector>

namespace kelvora {

// One movement converted to the grid.
struct SimulationPoint {
    int row = 0;
    int column = 0;
    double z = 0.0;
    bool noCut = false;
};

// Where a movement lands on the grid (the nearest node) and how deep it cuts.
struct SimulationPointMapping {
    double stepX = 1.0;   // mm per row
    double stepY = 1.0;   // mm per column
    double offsetX = 0.0; // mm added to a movement's X before dividing by the step
    double offsetY = 0.0;
    bool laser = false;
    bool bitmapLaser = false; // the burn depth follows the movement's fraction
    double laserDepth = 0.0;  // mm below a laser movement

    SimulationPoint operator()(const toolpath::TCMovementBaseData& movement) const;
};

// The stamps of one movement list, made block by block so that a caller can apply one block
// while the next is made. Partial stamps at a segment's inner cells, the full cutter at corners
// and ends; a run of movements within one cell is stamped once at its lowest Z.
class MovementStamper {
public:
    // The cutter's leading tables are read while stamping sloped segments.
    MovementStamper(const SimulationPointMapping& mapping, CutterZGrid& cutter,
                    const toolpath::TCMovementBaseData& first);

    // Replaces the stamps and leading tables by those of the movements that follow the ones
    // already walked; last also stamps the end of the list.
    void stamp(std::span<const toolpath::TCMovementBaseData> movements, bool last, std::vector<HeightStamp>& stamps,
               LeadingTables& leading);

private:
    void full(const SimulationPoint& p, double z);
    void cutSegment(const SimulationPoint& p1, const SimulationPoint& p2, const SimulationPoint* p0, bool skipStart);

    SimulationPointMapping m_mapping;
    CutterZGrid& m_cutter;
    std::vector<HeightStamp>* m_stamps = nullptr;
    LeadingTables* m_leading = nullptr;
    // The walk, continued over the blocks.
    SimulationPoint m_current;
    SimulationPoint m_before;
    bool m_haveSegment = false;
    bool m_previousSameCell = false;
    double m_runningMinimum = DBL_MAX;
};

} // namespace kelvora
