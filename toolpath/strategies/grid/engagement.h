#pragma once
// The feed a grid layer gives each new movement: lowered where the cutter takes more than a
// normal step-over (first paths of a layer, slots, descents), judged from the layer's record of
// machined cells, which it also keeps up to date; and the clearance of the machined surface
// around a point that links and ramps ask for. A grid layer owns one and forwards to it.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kelvora {
class DoubleArray2D;
} // namespace kelvora

namespace kelvora::data {
class TreeComposite;
} // namespace kelvora::data

namespace kelvora::toolpath {

class TCLayer;
class TCMovement;
class TypeBaseWithGridSrc;

// One grid cell of a movement with the movement's Z there.
struct GridSample {
    std::int32_t row = 0;
    std::int32_t column = 0;
    double z = 0.0;

    constexpr GridSample offsetRow(int n) const { return {row + n, column, z}; }
    constexpr GridSample offsetColumn(int n) const { return {row, column + n, z}; }
    constexpr GridSample offset(int dRow, int dColumn) const { return {row + dRow, column + dColumn, z}; }
};
GridSample toGridSample(const TCMovement& m);

// How two consecutive movements step over the grid, which decides the sides whose machined
// cells count: 0 same cell, 1 along the rows (column sides), 2 along the columns (row sides),
// 3..6 the larger steps (see stepCase).
int stepCase(const TCMovement& a, const TCMovement& b, int pathRowStep, int pathColumnStep);
// The case of a movement between its neighbours (either may be null).
int neighbourCase(const TCMovement& m, const TCMovement* previous, const TCMovement* next, int pathRowStep,
                  int pathColumnStep);
// The samples of a segment from a to b: every step for up to 5 steps along the major axis,
// else steps 0, 1, m / 2, m - 2, m - 1, m. The list is emptied first.
void segmentRasterCells(const GridSample& a, const GridSample& b, std::vector<GridSample>& cells);
// The cells of the digital line from (0, 0) to the perpendicular of (dx, dy) at length cells,
// pushed one cell outwards; (0, 0) itself left out. Empty when dx and dy are both 0.
void perpendicularProbeOffsets(double dx, double dy, int length, std::vector<std::pair<int, int>>& offsets);

// Switches the strategy decides at init and the layer at setLevels.
struct EngagementSettings {
    bool reduceFeedForChipLoad = false; // lower the feed by the machined-cell record
    bool chipLoadOnWaterline = false;   // lower the feed where a waterline enters an outer tour
    int probeHitLimit = 1;              // machined probe cells after which a probe side stops
};

class EngagementFeed {
public:
    // Neither is owned; both outlive the feed.
    EngagementFeed(TCLayer& layer, const TypeBaseWithGridSrc& strategy);
    virtual ~EngagementFeed() = default;

    void setSettings(const EngagementSettings& settings) { m_settings = settings; }
    const EngagementSettings& settings() const { return m_settings; }
    // The strategy's current Z-grid (not owned); rises read it.
    void setZGrid(const DoubleArray2D* grid) { m_grid = grid; }
    const DoubleArray2D* zGrid() const { return m_grid; }

    // Stores feedFactor in the movement and marks the cells of the move as machined.
    void applyFeedFactor(TCMovement& movement, const TCMovement* previous, const TCMovement* next, bool measure,
                         bool skipEngagement, bool fromLayerTop, bool noMarking);
    // In (0, 1]: 1 at the link height, else the layer's descent factor times the engagement.
    double feedFactor(const TCMovement& movement, const TCMovement* previous, const TCMovement* next,
                      bool withEngagement, bool fromLayerTop);
    double engagementFeedFactor(const TCMovement& movement, const TCMovement* previous, const TCMovement* next,
                                bool fromLayerTop);
    // Paths along rows or columns: the rises of machined cells at the path step beside it.
    double neighbourFeedFactor(const TCMovement& movement, const TCMovement* previous, const TCMovement* next);
    // Paths in any direction: probes across the travel direction.
    double probeFeedFactor(const TCMovement& movement, const TCMovement* previous, const TCMovement* next);
    // The lowest machined neighbour at one path step: z lowered to the movement's Z plus its
    // rise plus margin when that lies above the movement (true); false (z kept) when it stands
    // at or below the movement by margin or more; true (z kept) without machined neighbours.
    bool clearanceZ(const TCMovement& movement, double margin, double& z) const;

    // 1 up to a tenth of the cutting diameter, else the strategy's factor for the depth.
    double engagementFactor(double depth) const;
    // Grid Z of the cell clamped into the layer band at its row, minus z.
    double riseOver(int row, int column, double z) const;
    // A cell of the machined-cell record; the round layer carries columns across its seam.
    virtual bool isMachined(int row, int column) const;
    bool highestRiseAt(const GridSample& s, double& value) const;
    bool lowestRiseAt(const GridSample& s, double& value) const;
    virtual bool highestRiseAcrossColumns(const GridSample& s, int step, double& value) const;
    virtual bool lowestRiseAcrossColumns(const GridSample& s, int step, double& value) const;
    bool highestRiseAcrossRows(const GridSample& s, int step, double& value) const;
    bool lowestRiseAcrossRows(const GridSample& s, int step, double& value) const;
    bool lowestRiseAround(const GridSample& s, double& value) const;

    TCLayer& layer() const { return m_layer; }
    const TypeBaseWithGridSrc& strategy() const { return m_strategy; }

private:
    using RiseAt = bool (EngagementFeed::*)(const GridSample&, double&) const;
    bool riseAcross(const GridSample& s, int step, bool alongColumns, RiseAt riseAt, double& value) const;
    double waterlineFactor(const TCMovement& movement, const TCMovement* previous) const;
    double sideFactor(const TCMovement& m, int stepCase, bool always) const;
    bool isAtLinkZ(const TCMovement& m) const;
    int probeSide(const std::vector<std::pair<int, int>>& offsets, int sign, int& hits, double& depth,
                  const GridSample& cell) const;

    TCLayer& m_layer;
    const TypeBaseWithGridSrc& m_strategy;
    const DoubleArray2D* m_grid = nullptr;
    EngagementSettings m_settings;
    std::function<bool(const data::TreeComposite&)> m_isOuterTour;
};

} // namespace kelvora::toolpath
