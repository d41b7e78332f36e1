#pragma once
// The bases of the square-grid strategies. TypeBaseSquareGrid places grid cells in the world
// (a grid turned by the Parallel angle, rotary Y as an angle) and holds what every grid
// strategy reads while it plans: the strategy byte, the cutting direction, line and sample
// steps, the skip masks and the floor. TypeBaseSquareGridTiltable (Parallel, Block, Offset)
// adds the tilted tool's band and per-row heights; TypeBaseSquareGridContour (Waterline,
// Contour) the kernels with which contour levels grow their regions.
//
// Grid indexing: cell (row, column), the row along X, the column along Y; "line step" is the
// number of cells between neighbouring toolpaths, "sample step" the cells between samples
// along one toolpath.

#include "toolpath/strategies/grid/grid_kernel.h"
#include "toolpath/strategies/grid/grid_source.h"
#include "toolpath/strategies/area_outline.h"
#include "toolpath/strategies/type_base_with_grid_src.h"
#include "toolpath/core/grid_strategy_inputs.h"
#include "toolpath/strategies/grid3d/steep_move_guard.h"

#include "grid/number_arrays.h"

#include <functional>
#include <memory>
#include <vector>

namespace kelvora::toolpath {

class ToolpathStrategyPatternTour;

// Inputs and the planning state shared by the square and the round bases.
class GridStrategyState {
public:
    // Kept for every following calculation; a crosswise parent shares one record with both
    // children.
    void setInputs(std::shared_ptr<const GridStrategyInputs> inputs);
    const GridStrategyInputs* inputs() const { return m_inputs.get(); }
    const StrategyOptions& options() const;

    // The StrategyType this object calculates; a crosswise parent sets its children's.
    int strategyByte() const { return m_strategyByte; }
    void setStrategyByte(int type) { m_strategyByte = type; }
    CuttingDirection cuttingDirection() const { return m_direction; }
    bool isConventional() const { return m_direction == CuttingDirection::Conventional; }
    bool isClimb() const { return m_direction == CuttingDirection::Climb; }
    // The ambient level plus the roughing skin: the reference level the waterline and contour
    // levels are built from.
    double floorHeight() const { return m_floorHeight; }

    // Lifts the cutting moves whose straight run could dip under the tool's arc between two
    // grid samples (see steep_move_guard.h); flat records of this strategy's result, with the
    // ramp marks the flattening gave them (empty: none).
    void guardSteepCuts(std::vector<TCMovementBaseData>& records, bool rotary, const std::vector<std::size_t>& ramps,
                        const SlantedCeiling& ceiling = {}) const;
    // Ends the cutting moves at a freeform area's outline (see outline_clip.h); the last step
    // on the records, as it leaves the ramp marks behind.
    void clipCutsToArea(std::vector<TCMovementBaseData>& records) const;
    // The freeform outline the cuts keep to (null: none), and a movement's tool centre there.
    const AreaOutline* keptOutline() const { return m_areaOutline.empty() ? nullptr : &m_areaOutline; }
    Point2D outlinePointOf(const TCMovementBaseData& m) const;

protected:
    void readState(const GridSourceSettings& grid);

    std::shared_ptr<const GridStrategyInputs> m_inputs;
    AreaOutline m_areaOutline;
    int m_strategyByte = -1; // -1: the operation's, read at every init
    CuttingDirection m_direction = CuttingDirection::Meander;
    double m_floorHeight = 0.0;
};

class TypeBaseSquareGrid : public TypeBaseWithGridSrc, public GridStrategyState {
public:
    const AreaOutline* areaOutline() const override { return keptOutline(); }
    Point2D outlinePoint(const TCMovementBaseData& m) const override { return outlinePointOf(m); }
    PipelineSettings readSettings() const override;
    GridSourceSettings readGridSettings() const override;
    void initCalculation(const PipelineSettings& settings) override;
    void storeResult() override;
    void gridXY(int row, int column, double& x, double& y) const override;
    void gridPointXY(int cellRow, int cellColumn, double row, double column, double& x, double& y) const override;
    // A helix places each movement by its own pass, whichever pass is running: the tours of
    // every pass are placed again when a later pass finishes its chains.
    void placeMovement(TCMovement& movement) const override;
    // Pattern building: the base's pattern emptied, then buildPattern.
    void prepareStrategy() override;
    virtual void buildPattern() {}

    int lastX() const { return m_lastRow; }
    int lastY() const { return m_lastColumn; }
    int countX() const { return m_gridRows; }
    int countY() const { return m_gridColumns; }
    int lineStepX() const { return pathRowStep(); }
    int lineStepY() const { return pathColumnStep(); }
    int sampleStepX() const { return gridLinesPerStep(); }
    int sampleStepY() const { return gridLinesPerStep(); }

protected:
    // From the grid's frame to the world: the area's corner, the turn of a rotated grid.
    // helixRow: the point lies on the helix itself, not on one of its rings.
    void placeInWorld(double& x, double& y) const;
    void placeInWorld(double& x, double& y, bool helixRow) const;
    // The skip mask the pipeline leaves out cells by; the first intermediate mask.
    virtual const BitBooleanArray2D* ambientSkipMask() const;
    // What holds down the lifted steep cuts: nothing but on a tilted part.
    virtual SlantedCeiling steepCeiling() const { return {}; }
};

class TypeBaseSquareGridTiltable : public TypeBaseSquareGrid, public ITiltableGridSource {
public:
    TypeBaseSquareGridTiltable();

    void initCalculation(const PipelineSettings& settings) override;
    double totalDepth() const override;
    double retractHeightFirst(int row) const override;
    double retractHeight(int row) const override;
    double linkZAt(int row) const override;
    double rowTopZ(int row) const override;
    void releaseData() override;
    // Links that would cut into the turned block are raised over it.
    void storeResult() override;
    // The same on records joined from several passes.
    void raiseLinksOverBlock(std::vector<TCMovementBaseData>& records) const;
    double layerBuildStep() const override;
    // A freeform area's cells, when no ambient cells are skipped: the skip mask then holds the
    // area alone, and no join or link may cross a concave area's outside.
    const BitBooleanArray2D* outsideAreaCells() const override;
    // The tiltable layer when the tool is tilted, the square one otherwise.
    TCLayer* createLayer() override;
    // The band's far limit: a steep cut lifted at the far side stays inside the band.
    SlantedCeiling steepCeiling() const override;

    // ITiltableGridSource
    const TiltBand& tiltBand() const override { return m_tiltBand; }
    double tiltRise() const override { return m_tiltRise; }
    void fillRowLevels(DoubleArray& levels, double baseZ, double add) const override;
    bool crossesTiltBoundary(const TCMovement& a, const TCMovement& b) const override;
    void placeTiltBoundaryPoint(TCMovement& movement, const TCMovement& a, const TCMovement& b) const override;

    bool isTilted() const { return m_isTilted; }
    double tiltedTopZ(int row, double z) const;
    double materialTopAt(int row, int column) const override;
    // Without tilt every entry is baseZ. Tilted: per row the tilted height of baseZ plus add,
    // limited to cap when capped; the first row the cap cut goes to capRow and capValue.
    void fillRowLevels(DoubleArray& values, double baseZ, double add, const double* cap, int* capRow,
                       double* capValue) const;

private:
    double tiltedHeight(double x, double z) const;
    double rowX(int row) const;
    void computeTiltFrame();

    bool m_isTilted = false;
    TiltBand m_tiltBand;
    double m_tiltedMaterialTopZ = 0.0;
    double m_tiltedMaterialTopX = 0.0; // the turned block's highest corner
    double m_tiltFreeLimitZ = 0.0;
    int m_boundaryRow = -1;
    double m_boundaryZ = 0.0;
    double m_boundaryX = 0.0;
    DoubleArray m_freeMovementZByRow;
    DoubleArray m_linkZByRow;
    DoubleArray m_topZByRow;
    double m_tiltRise = 0.0;
    double m_cosTilt = 1.0;
};

// A round kernel for region stamping: diameter in cells, the value it stamps and its variant.
// The kernels themselves are made from it (GridKernel::makeCircle).
struct GridKernelSpec {
    int diameter = 0; // 0: none
    int setValue = 0;
    int type = 0;
    constexpr bool operator==(const GridKernelSpec&) const = default;
};

class TCLayerGridContour;
struct LevelMasks;

class TypeBaseSquareGridContour : public TypeBaseSquareGrid {
public:
    TypeBaseSquareGridContour();

    void initCalculation(const PipelineSettings& settings) override;
    void releaseData() override;
    TCLayer* createLayer() override;

    // What the contour layers ask of their strategy; the Waterline strategy answers its own.
    virtual bool isWaterlineStrategy() const { return false; }
    virtual bool ordersIslands() const { return false; }
    virtual bool isBottomUp() const { return false; }
    virtual double levelStep() const { return 1.0; }
    // The area's own mask: the levels follow the model wherever its cells lead and end where
    // they leave the area.
    const BitBooleanArray2D* outsideAreaCells() const override;

    const GridKernelSpec& regionSettings() const { return m_regionSettings; }
    const GridKernelSpec& secondRegionSettings() const { return m_secondRegionSettings; }
    const GridKernel& regionKernel() const { return m_regionKernel; }
    const GridKernel& secondRegionKernel() const { return m_secondRegionKernel; }
    bool useSecondWorkMask() const { return m_useSecondWorkMask; }

protected:
    // The contour strategies' build: the layers, each given its levels by configure and the
    // masks, calculated in order with one progress step each. 0 when a layer made movements, 3
    // when none did, another layer result at once (children cleared).
    int buildContourLayers(const std::function<void(TCLayerGridContour&)>& configure, const LevelMasks& masks);

private:
    GridKernelSpec m_regionSettings;
    GridKernelSpec m_secondRegionSettings;
    GridKernel m_regionKernel;
    GridKernel m_secondRegionKernel;
    bool m_useSecondWorkMask = false;
    int m_preparationWeight = 2;
};

// The kernels of a contour level's second working region for a line step n (also used by the
// offset strategy's gap eroder): diameter n - 1 of type 2 for n 2 or 4, else n rounded up to
// odd, of type 2 when n is odd and above 4, else 0.
GridKernelSpec secondRegionKernelSpec(int n);

} // namespace kelvora::toolpath
