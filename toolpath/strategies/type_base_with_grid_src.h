#pragma once
// The common base of the 3D strategies that work on a Z-grid: it takes the grid values and
// parameters of the operation, makes one layer node per roughing level, lets every layer
// calculate itself, groups the chains into sub-areas when each island is finished before the
// next, and connects chains and layers into one toolpath.
//
// Grid indexing: a cell is (row, column); the row runs along X (x = row * gridDistanceX), the
// column along Y (y = column * gridDistanceY).

#include "toolpath/core/grid_source_settings.h"
#include "toolpath/strategies/grid/layer_cut_record.h"
#include "toolpath/strategies/toolpath_strategy_pattern.h"
#include "toolpath/strategies/type_base_root.h"

#include "foundation/math/point2d.h"
#include "grid/bit_array.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kelvora::toolpath {

class AreaOutline;
class TCLayer;

class TypeBaseWithGridSrc : public TypeBaseRoot {
public:
    // The marker of the path-index operations: no further index.
    static constexpr int kNoIndex = -2147483647;

    TypeBaseWithGridSrc();
    ~TypeBaseWithGridSrc() override;

    std::uint64_t estimatedMemoryUse(int rows) const override;
    void initCalculation(const PipelineSettings& settings) override;
    // The grid has rows and columns.
    bool prepare() override;
    double depthOfCut() const override { return totalDepth(); }
    // Creates the layers, prepares the pattern and lets every layer calculate itself: 0 when a
    // layer made movements, 3 when none did, another layer code at once (tree cleared).
    int buildLayers() override;
    // The connect phase.
    void finishLayers() override;
    void releaseData() override;
    void linkChainsInLayer(TCChain& a, TCChain& b) override;
    void linkChainsBetweenLayers(TCChain& a, TCChain& b) override;

    virtual GridSourceSettings readGridSettings() const;

    // What the memory estimate counts: the grid's size, the cells between two points of a
    // path and between two paths, the grid distance along a path (mm), the depth and the layers.
    struct EstimateFigures {
        int rows = 0;
        int columns = 0;
        int pointStep = 1;
        int pathStep = 1;
        double cellMm = 0.0;
        double depthMm = 0.0; // from the area's top to its bottom
        std::uint64_t layers = 1;
        double cutterRadiusMm = 0.0; // what a layer's cut record reaches; 0: no record is kept
    };
    EstimateFigures estimateFigures(int rows) const;
    // What every calculation holds whatever its grid: its threads' buffers and the tree's
    // first chunks.
    static std::uint64_t calculationBaseMemory();
    // What the record of the layers' cuts holds while a roughing's layers are built.
    static std::uint64_t layerCutRecordBytes(const EstimateFigures& f);
    // The memory estimate's figures of the paths: the bytes each traced point holds while its
    // layer is traced, the length of the paths of one layer (mm) from its points, and the bytes
    // the movements kept along a millimetre of them take.
    virtual std::uint64_t tracedBytesPerPoint() const;
    virtual double estimatedPathLength(const EstimateFigures& f, double points) const;
    virtual double keptBytesPerPathMm() const;
    virtual void prepareStrategy() {}
    // The layer node this strategy uses.
    virtual TCLayer* createLayer() = 0;
    virtual double layerBuildStep() const { return layerStep(); }
    virtual void gridXY(int row, int column, double& x, double& y) const;
    // A traced point at the fractional grid position (row, column) beside the node (cellRow,
    // cellColumn); the node's gridXY moved by the fractions.
    virtual void gridPointXY(int cellRow, int cellColumn, double row, double column, double& x, double& y) const;

    virtual double totalDepth() const;
    bool isOffsetFamily() const override
    {
        return m_gridSettings.mainStrategy >= 5 && m_gridSettings.mainStrategy <= 7;
    }
    // One layer per roughing level, top first.
    void createLayers();
    void connect();
    // Vertical-surface links between the end of a and the start of b.
    void protectWallLink(TCChain* a, TCChain* b);
    // Whether the step from `from` up to `to` is steep, and the height of the inserted move.
    void verticalWallStep(const TCMovement& from, const TCMovement& to, bool checkLayerTop, bool& steepInside,
                          bool& steepAbove, double& extraHeight) const;
    double feedFactorForEngagement(double width) const;
    // The next toolpath line from index towards limit; kNoIndex when index equals limit.
    int nextPathIndex(int index, int limit, bool backwards, bool alongColumns) const;
    // The same rule for any step: forwards min(index + step, limit); backwards down to the
    // previous multiple of step (never past limit). So lines fall on the multiples of step plus
    // the last index, in either direction.
    static int stepTowards(int index, int limit, bool backwards, int step);

    // The diagonal step of a traced path from (a, b) towards (f, g): both marker values when both
    // coordinates are at their limits.
    std::pair<int, int> nextPathPoint(double a, double b, double f, double g, int signA, int signB, double slopeA,
                                      double slopeB) const;
    // The smallest (largest) grid value of the up to four cells around a fractional position.
    double lowestZAround(double row, double column) const;
    double highestZAround(double row, double column) const;
    // No grid value along the line rises more than 0.02 above the line between the two ends;
    // always clear when the stepsize is not larger than the distance between paths.
    bool isStraightLineClear(int row0, int column0, int row1, int column1) const;
    bool isInFirstRowMargin(int row) const { return row < m_pathRowStep; }
    bool isInLastRowMargin(int row) const { return m_lastRow - m_pathRowStep < row; }
    bool isInFirstColumnMargin(int column) const { return column < m_pathColumnStep; }
    bool isInLastColumnMargin(int column) const { return m_lastColumn - m_pathColumnStep < column; }
    // x and y from the grid position unless the movement is already placed.
    virtual void placeMovement(TCMovement& movement) const;
    // Same point, or same cell on a rotary part, or the stay-low test between the two; never
    // across cells outside the area.
    bool canStayLowBetween(const TCChain& a, const TCChain& b) const;
    // The cells outside the operation's area, for strategies that trace paths wherever the model
    // leads and cut them where they leave the area (null: none, or the grid keeps to the area).
    virtual const BitBooleanArray2D* outsideAreaCells() const { return nullptr; }
    // A freeform area's outline the cuts keep to (null: none), and where a movement's tool
    // centre lies in its plane.
    virtual const AreaOutline* areaOutline() const { return nullptr; }
    virtual Point2D outlinePoint(const TCMovementBaseData& m) const { return {m.x(), m.y()}; }
    // The straight move between the two leaves the outline, or passes a cell outside the area:
    // a concave area's notch between two pieces of one path, which no move at cutting depth may
    // cross.
    bool crossesOutsideArea(const TCMovement& a, const TCMovement& b) const;
    // The grid along the straight line between the two cells stays at or below the line.
    bool directLinkClearsSurface(const TCMovement& a, const TCMovement& b) const override;
    // Where the drop height bends down between the two (chordDipBound, judged from the grid's
    // nodes one step beyond each end on the hop's line), with both ends at the drop height of a
    // square grid's nodes.
    bool straightHopDipsUnderDrop(const TCMovement& a, const TCMovement& b) const override;

    const GridSourceSettings& gridSettings() const { return m_gridSettings; }
    bool useSubareas() const { return m_useSubareas; }
    bool hasSubareaOrder() const { return m_chainOrder.size() >= 2; }
    double layerTopZ() const { return m_layerTopZ; }
    double layerBottomZ() const { return m_layerBottomZ; }
    double firstLayerUpperZ() const { return m_firstLayerUpperZ; }
    int gridLinesPerStep() const { return m_gridLinesPerStep; }
    int pathStep() const { return m_pathStep; }
    int pathRowStep() const { return m_pathRowStep; }
    int pathColumnStep() const { return m_pathColumnStep; }

    // What the grid layers read of the strategy.
    ToolpathStrategyPattern& pattern() { return m_pattern; }
    // Cells a round-grid strategy has already machined; the tracing passes over them.
    const BitBooleanArray2D& processedCells() const { return m_processedCells; }
    BitBooleanArray2D& processedCells() { return m_processedCells; }
    const DoubleArray2D* zGrid() const { return m_grid; }
    int gridRows() const { return m_gridRows; }
    int gridColumns() const { return m_gridColumns; }
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }
    int strategyType() const { return m_gridSettings.strategyType; }
    int mainStrategy() const { return m_gridSettings.mainStrategy; }
    // Alternating directions allowed: meander cutting and the operation does not forbid it.
    bool isMeander() const
    {
        return m_gridSettings.cuttingDirection == CuttingDirection::Meander && m_gridSettings.allowsAlternatingPaths;
    }
    // Waterline, Circular and Offset: links may cut out between chains.
    bool isStrategyWithCutoutLinks() const
    {
        const int s = m_gridSettings.mainStrategy;
        return s == 3 || s == 5 || s == 6;
    }
    int numReducedInitialPaths() const { return m_gridSettings.numReducedInitialPaths; }
    double toolpathStepsize() const { return m_gridSettings.toolpathStepsize; }
    double entryClearance() const { return m_entryClearance; }
    // How high the stock over the movement stands when its layer starts: the layer's top where the
    // roughing layers calculated before it cut down to that top within the cutter's radius, else
    // the first layer's top there; the layer's top where no record is kept (one layer, rotary).
    double stockTopOver(const TCMovement& m, double layerTop) const;
    bool shapeEntries() const { return m_shapeEntries; }
    bool reduceFeedForChipLoad() const { return m_reduceFeedForChipLoad; }
    bool chipLoadOnWaterline() const { return m_chipLoadOnWaterline; }
    bool wrapRoughingLayers() const { return m_wrapRoughingLayers; }
    bool adjustMovementsEnabled() const { return m_adjustMovementsEnabled; }
    bool refineChainsEnabled() const { return m_refineChainsEnabled; }
    void setAdjustMovementsEnabled(bool on) { m_adjustMovementsEnabled = on; }
    void setRefineChainsEnabled(bool on) { m_refineChainsEnabled = on; }
    // The top of the material at a cell: the first layer's upper Z, on a cylinder block no
    // higher than the column's own top.
    double topZ(int row, int column) const;
    // The material's top over a cell on a rotary part: the column's entry of
    // materialTopByColumn, else the block's top; tilted strategies turn it into the tool's frame.
    virtual double materialTopAt(int row, int column) const;
    // The top of a grid row; a tilted part answers per row.
    virtual double rowTopZ(int row) const;
    // The link height at a grid row; a tilted part answers per row.
    virtual double linkZAt(int row) const;
    virtual int firstRowOfColumn(int) const { return 0; }
    // The border correction of a cell, when the grid has one there.
    virtual bool boundaryCorrection(int row, int column, double& dx, double& dy) const;
    // The Z-grid the tracing reads (the helix passes switch to the alternate grids); null
    // selects the operation's main grid again.
    void selectZGrid(const DoubleArray2D* grid);
    // The operation's rotary Y offsets that gridXY adds: per-column offsets on or off and a
    // constant offset (degrees).
    void setRotaryYOffset(bool perColumn, double constant);
    // Rotary roughing layers: the column step grows with the radius of the layer so the paths
    // keep their spacing on the surface; the pattern is laid out again.
    void adaptColumnStepToLayer(double z, double upperZ);
    // The pattern laid out again for the grid's columns after the column step changed.
    virtual void relayPattern(int columns, int remainder);

protected:
    // Calculates the layers from the top down, each once before() has set it up: each later one
    // finds where the roughing layers above it cut (layersAboveCutDownTo).
    int calculateLayers(const std::vector<TCLayer*>& layers, CalcProgressor& steps,
                        const std::function<void(TCLayer&)>& before = {});

    // Subclasses that move the band of their layers (the contour bases) set it after init.
    void setLayerBand(double topZ, double bottomZ, double firstLayerUpperZ)
    {
        m_layerTopZ = topZ;
        m_layerBottomZ = bottomZ;
        m_firstLayerUpperZ = firstLayerUpperZ;
    }

private:
    void linkChains(TCChain& a, TCChain& b, bool insideLayer);

    GridSourceSettings m_gridSettings;
    bool m_useSubareas = false;
    double m_layerTopZ = 0.0;
    double m_layerBottomZ = 0.0;
    double m_firstLayerUpperZ = 0.0;
    int m_gridLinesPerStep = 1;
    int m_pathStep = 1;
    int m_pathRowStep = 1;
    int m_pathColumnStep = 1;
    double m_entryClearance = 1.0;
    double m_tenthFluteDiameter = 0.0;
    double m_fluteDiameter = 0.0;
    double m_twiceFluteDiameter = 0.0;
    double m_highChipLoadFactor = 1.0;
    double m_chipLoadFactorNear = 1.0;
    double m_chipLoadFactorFar = 1.0;
    double m_verticalSurfaceRatioDepth = 0.0;
    BitBooleanArray2D m_processedCells;
    std::vector<std::uint64_t> m_workPoints;
    ToolpathStrategyPattern m_pattern;
    std::unique_ptr<LayerCutRecord> m_layerCuts; // while the layers are built
    const TCLayer* m_firstLayer = nullptr;       // with it
    const DoubleArray2D* m_mainGrid = nullptr;
    bool m_shapeEntries = true;
    bool m_reduceFeedForChipLoad = true;
    bool m_chipLoadOnWaterline = false;
    bool m_wrapRoughingLayers = false;
    bool m_adjustMovementsEnabled = true;
    bool m_refineChainsEnabled = true;
    bool m_perColumnYOffsets = true;
    double m_constantYOffset = 0.0;
};

} // namespace kelvora::toolpath
