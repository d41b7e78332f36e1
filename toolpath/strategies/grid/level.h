#pragma once
// One horizontal level of a contour layer (Waterline, Contour): it traces the contours of its
// cell masks, peels a waterline's working region ring by ring (pocketing at that Z), turns
// every contour into a chain and the rings into tours, builds the island tree the layer nests
// its levels by, and for Contour orders its contours by enclosure.

#include "toolpath/strategies/grid/grid_kernel_region.h"
#include "toolpath/strategies/grid/island.h"
#include "toolpath/strategies/toolpath_composite.h"

#include "grid/grid_contourer.h"

#include <cstdint>
#include <vector>

namespace kelvora {
class BitBooleanArray2D;
class DoubleArray2D;
} // namespace kelvora

namespace kelvora::toolpath {

class GridKernel;
class TCChain;
class TCLayer;
class TCTourGridSrc;
class TypeBaseWithGridSrc;

// Levels of a contour layer's band: 1 for a Contour layer or a step not above 0; otherwise
// the band over the step, rounded when it divides within 0.01, else rounded up.
int contourLevelCount(double bandHeight, double levelStep, bool contourLayer);

// The cell masks a contour layer hands its levels (owned by the strategy's build).
struct LevelMasks {
    BitBooleanArray2D* excluded = nullptr; // may be null
    BitBooleanArray2D* traceSource = nullptr;
    BitBooleanArray2D* model = nullptr;
    BitBooleanArray2D* area = nullptr;
    BitBooleanArray2D* level = nullptr;
    BitBooleanArray2D* previousLevel = nullptr;
    BitBooleanArray2D* savedLevel = nullptr;
    BitBooleanArray2D* work = nullptr;
    BitBooleanArray2D* secondWork = nullptr;
    // The cells outside the operation's area (may be null): every path ends where it enters them.
    const BitBooleanArray2D* outsideArea = nullptr;
};

// What a level reads of its strategy and contour layer; the contour layer fills it.
struct LevelContext {
    bool isWaterline = true;
    bool conventional = false; // cutting direction conventional: contours keep their orientation
    bool meander = false;      // alternating directions allowed
    bool useSort = false;
    bool useSecondWorkMask = false;
    bool closeReferenceAtEdges = true; // the operation skips no ambient cells
    double referenceZWithSkin = 0.0;   // the strategy's floor height
    int gridLinesPerStep = 1;
    const GridKernel* regionKernel = nullptr;       // peels the working region
    const GridKernel* secondRegionKernel = nullptr; // the second working region's
    const DoubleArray2D* grid = nullptr;            // the strategy's current Z-grid
    double cutterRadius = 0.0;      // in grid spacings; 0 leaves a waterline's smoothed moves as they are
    double cornerRadius = 0.0;      // the cutter's rounded end (a ball's), in grid spacings; 0: a flat end
    double gridSpacing = 1.0;       // mm
    bool firstLevelSwitch = false;  // fill horizontal areas
    bool secondLevelSwitch = false; // with the geometry's Z
    bool thirdLevelSwitch = false;  // order waterline chains island by island
};

class TCLevel : public ToolpathComposite {
public:
    // Kind codes set by the contour layer; bit 0x2 marks the levels whose second ring cuts at
    // full engagement.
    enum Kind : int { Reference = 1, Pocket = 2, Plain = 4, Fill = 6, LastFill = 14, AboveGrid = 15 };

    TCLevel(TypeBaseWithGridSrc* strategy, const LevelContext& context);
    ~TCLevel() override;

    void setLevel(double z, double upperZ, double lowerZ, int kind);
    // 0 when the level made a tour, else 3. Throws CalcException(1) when cancelled.
    int build(CalcProgressor& progress, const LevelMasks& masks);
    // Cuts the traced curves where they leave the area, then smooths them.
    void smoothInsideArea();
    // One tour from the contourer's current contours.
    void makeTours(bool closed, bool exact);
    // Tours sorted, joined and cleaned; the chains then go to levelChains (waterline islands)
    // or to the layer's chain order.
    void finishLevel(CalcProgressor& progress, TCLayer& layer);

    // The level's island tree from the previous level's and its chains; false for a reference.
    bool buildIslands(const TCLevel* previousLevel);
    // Hands the top islands to the layer's tree at depth (a refused island is freed), assigns
    // the level's chains there and increases depth. Chains no island takes go to unassigned.
    void nestIslands(TCIsland& layerTree, int& depth, std::vector<TCChain*>& unassigned);
    void assignChainsToLayer(TCIsland& layerTree, std::vector<TCChain*>& unassigned);
    // Contour strategy: groups and orders the contours by enclosure.
    void orderContours();

    double z() const { return m_z; }
    double upperZ() const { return m_upperZ; }
    double lowerZ() const { return m_lowerZ; }
    int kind() const { return m_kind; }
    bool trackAreaRegion() const { return m_trackAreaRegion; }
    void setTrackAreaRegion(bool on) { m_trackAreaRegion = on; }
    bool addModelCells() const { return m_addModelCells; }
    void setAddModelCells(bool on) { m_addModelCells = on; }
    data::TreeComposite& levelChains() { return m_levelChains; }
    TCIsland& islands() { return m_islands; }
    const LevelContext& context() const { return m_context; }
    // Passes of the last build's ring loop.
    int ringPasses() const { return m_ringPasses; }
    // Upper bound on the ring loop's passes over a mask of that size: every pass clears at least
    // the boundary cells, so a real peel never gets near it.
    static int ringPassLimit(int rows, int columns) { return rows + columns + 2; }

protected:
    // The tour and chain kinds the level fills.
    virtual TCTourGridSrc* newTour();
    virtual TCChain* newChain();

private:
    void traceWork(const LevelMasks& masks, CalcProgressor& progress);
    void appendContourChain(TCTourGridSrc& tour, const GridCurve& curve, bool exact);

    TypeBaseWithGridSrc* m_strategy;
    LevelContext m_context;
    double m_z = 0.0;
    double m_upperZ = 0.0;
    double m_lowerZ = 0.0;
    std::int32_t m_kind = 0;
    bool m_trackAreaRegion = false;
    bool m_addModelCells = false;
    data::TreeComposite m_levelChains;
    TCIsland m_islands;
    GridContourer m_contourer;
    const BitBooleanArray2D* m_outsideArea = nullptr; // the build's, while it runs
    GridRegion m_areaRegion;
    GridRegion m_workRegion;
    GridRegion m_secondWorkRegion;
    int m_ringPasses = 0;
};

} // namespace kelvora::toolpath
