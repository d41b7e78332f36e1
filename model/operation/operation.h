#pragma once
// The 3D operation: machines the part's geometry on Z-grids with one of the strategies. It
// holds every strategy parameter with its default and accepted values, marks edited ones in
// the changed-parameter mask and copies them along a chain.

#include "foundation/math/point2d.h"
#include "toolpath/core/cutting_direction.h"
#include "model/operation/grid_distances.h"
#include "model/operation/operation_area.h"
#include "model/operation/operation_base.h"
#include "model/operation/operation_parameters.h"
#include "grid/tilt_transform.h"
#include "grid/twister.h"
#include "model/calc/grid_geometry.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace kelvora {

class BitBooleanArray2D;
class BitmapOperation;
struct Facet;
struct GridFrame;
struct OperationCalcState;
class OperationGridPipeline;

// Stored as a byte; 7 and 8 are unused and refused.
enum StrategyType : std::uint8_t {
    ParallelX = 0,
    ParallelY = 1,
    BlockOutsideIn = 2,
    BlockInsideOut = 3,
    CrosswiseXY = 4,
    WaterlineTopDown = 5,
    WaterlineBottomUp = 6,
    ContourOnly = 9,
    ParallelXReversed = 10,
    ParallelYReversed = 11,
    RadialClockwise = 12,
    RadialCounterClockwise = 13,
    CircularOutsideIn = 14,
    CircularInsideOut = 15,
    OffsetOutsideIn = 16,
    OffsetInsideOut = 17,
};
inline constexpr int kStrategyTypeCount = 18;

class Operation : public OperationBase {
public:
    enum MainStrategyType : int {
        Parallel = 0,
        Crosswise = 1,
        Block = 2,
        Circular = 3,
        Radial = 4,
        Offset = 5,
        Waterline = 6,
        Contour = 7,
    };

    // Roughing bits of the changed-parameter mask that the 3D setters record.
    static constexpr std::uint64_t kChangedRoughingLayerMethod = parameter::kRoughingLayer.bit;
    static constexpr std::uint64_t kChangedUseRoughingLayers = parameter::kUseRoughingLayers.bit;
    static constexpr std::uint64_t kChangedRoughingRamping = parameter::kRoughingRamping.bit;

    Operation(Part* part, Cutter* cutter);
    ~Operation() override;

    using OperationBase::copyFrom;
    virtual void copyFrom(const Operation& other);
    // From another 3D operation the 3D parameters, else the common ones.
    void copyParametersFrom(const OperationBase& source) override;
    Operation* asOperation() override { return this; }
    const Operation* asOperation() const override { return this; }
    // The bitmap operation this is, or null.
    virtual const BitmapOperation* asBitmapOperation() const { return nullptr; }

    double wrapAngle(const toolpath::TCMovementBaseData& move, const toolpath::TCMovementBaseData& previous,
                     double fullTurn) const override;
    bool isDataPresent() const override;
    int calculate(IProgress* progress, bool zGridOnly) override;
    void onPartChanged(int changeKind, bool quiet) override;
    void setUseRoughingLayers(bool on) override;
    void setRoughingLayerMethod(int method, double height) override;
    void setRoughingRamping(bool on, double angle, bool force) override;
    bool useRoughingLayers() const override;
    bool useRoughingRamping() const override;
    double defaultRoughingLayerHeight() const override;
    double setDefaultFreeMovementHeight() override;
    void onDistanceUnitChanged() override;
    bool isContinuousRotation() const override;
    bool setCutter(Cutter* cutter, bool clampSpindlespeed) override;
    int plungeRate() const override;
    double axisTiltAngle() const override { return m_axisTiltAngle; }
    void onCutterDiameterChanged() override;
    void onCutterShapeChanged() override;
    bool usesProjection() const override { return true; }
    bool needsGeometry() const override { return true; }

    // ---- grid geometry (operation_grid.cpp): spacing, cell counts, borders, machining box ----
    // Cutter widths as the grids see them, with the total skin (roughing skin + contour offset).
    double cuttingWidth(bool circumferential) const override;
    double cutterLength() const override;
    double clearanceDiameter(bool alongX) const override;
    double cutterDiameterX() const override;
    double cutterDiameterY(bool flutesOnly) const override;
    double cutterGridWidthX() const override;
    double cutterGridWidthY(bool flutesOnly) const override;
    double skinnedCuttingWidth() const override;
    double skinnedOuterDiameter() const override;
    double skinnedMinimumWidth() const override;
    double cutterOffsetDistance(double d) const override;
    double outerDistance(double d) const override;
    double fluteDistance(double d) const override;
    double toolpathDistanceFor(double d) const override;
    double toolpathDistanceFor() const { return toolpathDistanceFor(m_effectiveToolpathDistance); }
    void updateHalfToolpathDistance() override;
    // The stepsize for the contour strategy, the effective distance otherwise; a hot-wire or
    // horizontal cutter spans the area across its path.
    double gridToolpathDistance() const;
    double toolpathPrecision() const { return m_toolpathPrecision; }
    void updateToolpathPrecision();
    int linesPerToolpathDistance() const;
    int cellsPerStepsize() const;
    // Node spacing of the operation grid (mm). Rows run along X, columns along Y.
    double gridDistanceX() const override;
    double gridDistanceY() const override;
    GridDistances gridDistances() const;
    bool getCutterGridSize(int& nx, int& ny) const override;
    void getOperationGridSize(int& nx, int& ny) const override;
    // The cells whose centres carry toolpath points.
    void getAreaGridSize(int& nx, int& ny) const;
    void getGridCentreIndex(int& ix, int& iy) const override;
    void getAreaCellCounts(int& nx, int& ny) const;
    // Cutter, area and border cell counts in one call.
    gridgeom::GridCounts gridCounts() const;
    // Cells the grid reaches beyond the area at each side (negative: the border cuts inward).
    void getBorderCellCounts(int& sx, int& sy, int& ex, int& ey) const;
    void getBorderCellsOutsideData(int& sx, int& sy, int& ex, int& ey, bool bitmapWithoutMargins) const;
    // Translation from machine to grid coordinates: grid = machine + (x, y).
    void getGridOrigin(double& x, double& y, bool zeroY, bool unused = false) const;
    void getAreaOffset(double& dx, double& dy, bool flag) const override;
    Box3D& getMachiningBox(Box3D& box, bool flag, bool withZ, bool withBorders) const override;
    // Area length along X; a tilted tool adds the area's slanted height and half the cutter.
    double areaLengthX() const;
    int prepareCutterGrid() override;
    // Writes the values the grids read of this operation into their shared settings.
    void updateGridSettings() override;

    // ---- area, Z levels, rotary and tilt (operation_levels.cpp) ----
    double angleStep() const override;
    double areaMinA() const override;
    void getAreaAngleRange(double& minA, double& maxA) const override;
    Box3D& getAreaBox(Box3D& box) const override;
    double machiningDepth() const override;
    bool isInverseMilling() const override;
    // Area top and bottom as machined: inverse milling mirrors them about the block.
    double effectiveAreaTop() const;
    double effectiveAreaBottom() const;
    bool isAreaBottomAtBlockBottom() const;
    double inverseMillingShiftY() const;
    double lowestToolZ(bool useAmbient) const override;
    double lowestToolZWithSkin(bool useAmbient) const;
    double lowestMachiningZWithSkin() const;
    // Z given to cells without model: the lowest machining Z plus the roughing skin.
    double floorHeight() const override;
    double areaMachiningDepth() const;
    double tiltedFreeMovementHeight() const;
    double stayLowFreeMovementZ() const;
    double freeMovementZ() const override;
    // The highest Z the last calculation found (-DBL_MAX until one ran).
    void setHighestZFound(double z);
    void fillColumnZArrays(int columns);
    double columnLowestZ(int column) const;
    const DoubleArray& columnLowestZWithSkin() const;
    const DoubleArray& columnBlockBottom() const;
    const ToolTiltTransform& tiltTransform() const;
    // Brings the tilt record up to date with the part, the block and the area.
    void updateTiltTransform();
    void storeHelixDirection();
    int storedHelixDirection() const;
    int missingRowsToFullTurn() const;
    static int wrapRowIndex(int rows, int row, int column, int half, int missing);
    // Round strategies: the polar grid and what it is set up from.
    void updateStrategyHelpers() override;
    bool setupTwister(bool flag);
    // The round strategies' ray set as the operation's settings stand now.
    TwisterSetup twisterSetup() const;
    // The rings and rays of the round strategies' grid, also before the calculation made it.
    void roundGridCounts(int& rings, int& rays) const;
    const Twister& twister() const;
    void machineCornersBox(Box3D& box, double dX, double dY, double halfWidth) const;

    // Borders. Method 0 none, 1 extra for the cutter, 2 cutter stays within the area, 3 custom.
    void updateBorders(bool quiet);
    void getBorderValues(int& method, double& startX, double& startY, double& endX, double& endY) const;
    void getBorders(double& startX, double& startY, double& endX, double& endY) const;
    bool usesBorders() const;
    void defaultBorderValues(double& x, double& y) const;
    void bordersEqualDefault(bool& x, bool& y, bool* startX = nullptr, bool* startY = nullptr) const;
    void bordersAtLeastDefault(bool& x, bool& y, bool* startX = nullptr, bool* startY = nullptr) const;
    // Where the grid lines fall against the area edges: per edge a mode (0 the border cuts
    // inward, 1 plain, 2 the edge is the data's edge and the border covers the cutter), the
    // shifts that align the outer nodes with the edges, and whether an edge is complete.
    void updateBorderAlignment();
    void updateEdgeCompleteFlags();
    int borderEdgeMode(int edge) const;
    double borderShift(int edge) const;
    bool borderShiftsNeeded() const;
    bool isEdgeComplete(int edge) const;
    void updateParallelAngleTransforms();
    const Matrix4x4& minusParallelAngle() const;
    const Matrix4x4& plusParallelAngle() const;
    void updateRotatedGridEdges();
    // Edge offsets of the rotated grid: edge 0 minimum X, 1 maximum X (per row), 2 minimum Y,
    // 3 maximum Y (per column); axis 0 the X offset, 1 the Y offset.
    const DoubleArray& rotatedEdgeOffsets(int edge, int axis) const;

    // The machining area. A new area that differs from the current one is fitted to the
    // block when custom, invalidates the grids and carries over to the operations that take
    // the first operation's area.
    const OperationArea& area() const { return m_area; }
    void setArea(const OperationArea& area);
    // The area an editor of the operation dialog draws in place of the stored one while it is
    // open, so that its view shows what the dialog holds; null gives the stored one back.
    void setAreaOverride(const OperationArea* area);
    // What the views draw: the override while one is set, otherwise the area.
    const OperationArea& shownArea() const { return m_areaOverride ? *m_areaOverride : m_area; }
    // The area takes the block's shape (a cylinder or a box adapts its method).
    void setAreaMaterialBlock(const MaterialBlock& block);
    void setAreaMethod(int method);
    void resetAreaToBlock() { setAreaMethod(OperationArea::Block); }
    // Recomputes the area from its source after the part or its data changed.
    virtual void updateAreaFromData();
    // The script form of the freeform area: with first the polygons are cleared; a polygon's
    // text adds it, "END" fits the polygons to the block. Only while freeform is selected.
    void setFreeformAreaPolygon(const std::string& text, bool first);
    // The part's transformation applied to a custom area and a custom round-strategy centre;
    // with a block the area takes its shape.
    void transformArea(const Matrix4x4& transform, const MaterialBlock* block);
    void transformAreaBox(const Matrix4x4& transform, const MaterialBlock* block);
    void transformRoundStrategyCentre(const Matrix4x4& transform);
    // The area box with its top, in the unrolled frame of a rotary part; and plain.
    Box3D& getUnrolledBox(Box3D& box, bool fromZero) const;
    Box3D& getPlainBox(Box3D& box) const;
    int borderMethod() const { return m_borderMethod; }
    void setBorderMethod(int method);
    // Method 0 to 3 and the four border widths. Quiet stores without marking or invalidating.
    void setBorders(int method, double startX, double startY, double endX, double endY, bool quiet = false);
    double borderStartX() const { return m_borderStartX; }
    double borderStartY() const { return m_borderStartY; }
    double borderEndX() const { return m_borderEndX; }
    double borderEndY() const { return m_borderEndY; }

    // Strategy. strategy() is the effective one: a tilted part mills every non-square
    // strategy crosswise.
    void setStrategy(StrategyType s);
    StrategyType storedStrategy() const { return m_strategy; }
    StrategyType strategy() const;
    MainStrategyType mainStrategy() const;
    bool isSquareStrategy() const;
    bool isRoundStrategy() const;
    bool isParallelStrategy() const { return mainStrategy() == Parallel; }
    bool isCrosswiseStrategy() const { return mainStrategy() == Crosswise; }
    bool isBlockStrategy() const { return mainStrategy() == Block; }
    bool isCircularStrategy() const { return mainStrategy() == Circular; }
    bool isRadialStrategy() const { return mainStrategy() == Radial; }
    bool isOffsetStrategy() const { return mainStrategy() == Offset; }
    bool isWaterlineStrategy() const { return mainStrategy() == Waterline; }
    bool isContourStrategy() const { return mainStrategy() == Contour; }
    bool isWaterlineOrContourStrategy() const { return isWaterlineStrategy() || isContourStrategy(); }
    bool usesHighChipLoadFeed() const;
    bool usesRectangularGrid() const;
    bool isLoopStrategy() const;
    bool allowsMeander() const;
    bool isSpecialParallelX() const;
    bool isSpecialParallelY() const;
    // Cells the operation itself leaves out of its toolpath (pass 0, or 1 for the second
    // crosswise pass), with the operation-grid node of the mask's cell (0, 0); null when there
    // are none. The strategy inputs add them to their own skip masks.
    virtual const BitBooleanArray2D* ownSkipMask(int /*pass*/, int& /*firstRow*/, int& /*firstColumn*/) const
    {
        return nullptr;
    }

    // Stepsize, distance and the subsampling factor. Values within 0.0009 of the stored ones
    // count as unchanged.
    virtual bool setToolpathStepsizeDistance(double stepsize, double distance, int subsampling, bool withDistance);
    bool setToolpathStepsizeDistance(double stepsize, double distance, int subsampling);
    bool setToolpathStepsizeDistance(double stepsize, double distance);
    void resetToolpathStepsizeDistance(int subsampling);
    double defaultToolpathStepsize() const;
    double defaultToolpathDistance() const;
    static int defaultSubsampling(StrategyType s, bool laserProjection);
    int defaultSubsampling() const;
    double toolpathStepsize() const { return m_toolpathStepsize; }
    double toolpathDistance() const { return m_toolpathDistance; }
    double effectiveToolpathDistance() const { return m_effectiveToolpathDistance; }
    // The paths lie one cutter's flute diameter apart (within 1e-6): each path cuts a full
    // width, so that the ramps do not ask which cells were machined and the circular rings
    // keep their points closer together.
    bool usesCutterToolpathDistance() const;
    int storedToolpathSubsampling() const { return m_toolpathSubsampling; }
    int toolpathSubsampling() const;
    int linesPerDistance() const { return m_linesPerDistance; }
    bool hasToolpathDistance() const;
    bool isCircumferentialSpecialCutting() const;

    // Strategy options.
    void setSquareStrategyParallelAngle(double angle);
    double squareStrategyParallelAngle() const { return m_parallelAngle; }
    bool isParallelAngleUsed() const;
    void setUseHelixRotation(bool on);
    bool useHelixRotationFlag() const { return m_useHelixRotation; }
    bool useHelixRotation() const;
    int helixDirection() const;
    int directionSign() const;
    void setCrosswiseFirstXThenY(bool on);
    bool crosswiseFirstXThenY() const { return m_crosswiseFirstXThenY; }
    void setCircularSpiral(bool on);
    bool circularSpiral() const;
    void setRoundStrategyMachineCorners(bool on);
    bool roundStrategyMachineCorners() const;
    // The user's choice, without the corners that the area or the centre make necessary.
    bool storedRoundStrategyMachineCorners() const { return m_machineCorners; }
    void setRoundStrategyCentre(int method, const Point2D& centre);
    void setRoundStrategyCentre(int method, double x, double y) { setRoundStrategyCentre(method, Point2D(x, y)); }
    int roundStrategyCentreMethod() const { return m_centreMethod; }
    double roundStrategyCentreX() const;
    double roundStrategyCentreY() const;
    void setOffsetSmoothTransitions(bool on);
    bool offsetSmoothTransitions() const { return m_smoothTransitions; }
    void setOperationFillGaps(bool on);
    bool operationFillGaps() const { return m_fillGaps; }
    // 1 mm, or 0.05 inch.
    static constexpr double defaultWaterlineDistance(bool inch) { return inch ? 1.27 : 1.0; }
    void setWaterlineDistance(double distance);
    double waterlineDistance() const { return m_waterlineDistance; }
    void setWaterlineFillHorizontal(bool on);
    bool waterlineFillHorizontal() const { return m_fillHorizontal; }
    void setWaterlineFillHorizontalUseGeometryZ(bool on);
    bool waterlineFillHorizontalUseGeometryZ() const { return m_fillHorizontalGeometryZ; }
    void setContourOnlyIgnoreEnclosed(bool on);
    bool contourOnlyIgnoreEnclosed() const { return m_ignoreEnclosedContours; }
    void setContourOffset(double offset);
    double storedContourOffset() const { return m_contourOffset; }
    double contourOffset() const;

    // Roughing.
    void setRoughingSkin(double skin);
    double roughingSkin() const { return m_roughingSkin; }
    double totalSkin() const { return m_roughingSkin + contourOffset(); }
    void setRoughingProtectVerticalSurfaces(bool on);
    bool roughingProtectVerticalSurfaces() const { return m_protectVerticalSurfaces; }
    void setCompleteRoughingPerIsland(bool on);
    bool completeRoughingPerIsland() const { return m_completePerIsland; }
    bool storedUseRoughingLayers() const { return m_useRoughingLayers; }
    bool storedUseRoughingRamping() const { return m_useRoughingRamping; }

    // Direction, feeds and surface checks.
    void setOperationDirection(CuttingDirection direction);
    CuttingDirection operationDirection() const { return m_direction; }
    void setHighChipLoadRate(int percent);
    int storedHighChipLoadRate() const { return m_highChipLoadRate; }
    int highChipLoadRate() const;
    bool isPlungeRateReduced() const { return OperationBase::isPlungeRateReduced() || highChipLoadRate() < 100; }
    void setVerticalSurfacesRatio(int ratio);
    int verticalSurfacesRatio() const { return m_verticalSurfacesRatio; }
    void setCheckVerticalSurfacesRatio(bool on);
    bool checkVerticalSurfacesRatio() const { return m_checkVerticalSurfaces; }
    void setSkipAmbientMethod(int method);
    int skipAmbientMethod() const { return m_skipAmbientMethod; }
    void setSkipAmbientIgnoreEnclosed(bool on);
    bool skipAmbientIgnoreEnclosed() const { return m_skipAmbientIgnoreEnclosed; }

    // Tilt: rounded to hundredths of a degree.
    void setAxisTiltAngle(double angle);
    bool isTiltAngleActive() const;

    // Validation: the code of the first rule that fails (0 when all pass), kept as the status.
    // skipDataCheck: the caller (a bitmap operation) has checked its own data.
    int validate() override;
    int validate3D(bool skipDataCheck);
    // 0, or 1006 when the area leaves the material block.
    int isAreaInsideBlock() const;
    // False when roughing layers would start below the top of the material block.
    bool layeringStartsAtTop() const;
    std::vector<ItemWarning> getWarnings() const override;

    // Copies the edited parameters (the changed mask) to the chain's other geometry
    // operations, then clears the mask.
    void applyChangesToChain();
    void clearChanges();

    // ---- Calculation (operation_calculation.cpp; the bodies in model/calc/operation_grid_pipeline) ----
    // The grid pipelines: round strategies on the polar grid, rotary parts row by row, else
    // the rectangular grid. Each answers 0 or the calculation's result code. The pipeline's
    // driver calls these hooks, so an override replaces its step.
    virtual int calculateGrids(IProgress* progress, bool zGridOnly);
    virtual int prepareGrids(bool zGridOnly);
    virtual int prepareRotaryGrids(bool zGridOnly);
    virtual int prepareRoundGrids(bool zGridOnly);
    virtual int fillAuxiliaryGrids(IProgress* progress, double factor);
    virtual int fillInterGrid(IProgress* progress, double factor);
    virtual int fillRotaryGrids(IProgress* progress, bool zGridOnly, double factor);
    virtual void finishGrids();
    virtual int fillBitmapGrid(IProgress*, double) { return 0; }
    virtual int fillBitmapGridRows(IProgress*, int) { return 0; }
    void setProgressShares(bool zGridOnly);
    // The progress window moves on by share percent.
    void advanceProgress(int share);
    void computeMachiningWindow();
    void setPhase(int phase);
    // The triangle supply of the grid fills: false skips the triangle. skipTo receives the
    // index to continue from minus one.
    bool acceptGridTriangle(int index, Facet& triangle, int& skipTo);
    // The grids', the strategy's and the exact drop's memory (bytes) that a calculation still needs.
    std::uint64_t additionalMemoryNeeded(bool zGridOnly) const;
    // The copy of the part's facets that the exact drop between a round grid's rays keeps.
    std::uint64_t exactDropMemory() const;
    // What the grid fill keeps for the part's facets.
    std::uint64_t triangleFillMemory() const;
    void clearCalculatedData() override;
    InterZGrid* helixStartInterGrid() const;
    InterZGrid* helixEndInterGrid() const;
    // The effective helix is on and its extra passes are not running.
    bool isHelixMainPass() const;
    bool hasSupportTabs() const;
    // Cells of the operation grid whose node lies outside the block (grown by half a cell) drop
    // to the lowest machining level: for grids filled from a bitmap rather than triangles.
    void lowerCellsOutsideBlock();
    const OperationCalcState& calculationState() const { return calcState(); }

protected:
    // For the bitmap operation, which is a 3D operation of another type.
    Operation(int type, Part* part, Cutter* cutter);
    // The calculation's working state and steps, for the bitmap operation's own fills.
    OperationGridPipeline& pipeline() const;
    OperationCalcState& calcState() const;
    // Triangle k of the row fills in part coordinates: the part's geometry here; the bitmap
    // operation hands out its relief instead.
    virtual void rowFacet(std::size_t k, Facet& triangle) const;
    // Whether the polar rows drop cells beyond the block to the lowest level: only a bitmap's
    // relief ends at the block; a mesh goes on past it.
    virtual bool lowersRoundRowsOutsideBlock() const { return false; }
    // Whether the row triangles are the pixels of a picture, two per pixel row by row (columns
    // pixels in each of rows): the row fills then group neighbouring pixels into blocks.
    virtual bool rowTrianglesArePixels(std::uint64_t& columns, std::uint64_t& rows) const
    {
        columns = rows = 0;
        return false;
    }

private:
    // The pipeline narrows the area to the helix strips in place for its passes (and restores
    // it), records the grid Z range, takes the grid frame and works the row grids, the grid
    // settings and the triangle supply the operation keeps for its own pipeline.
    friend class OperationGridPipeline;
    void initialise();
    void areaChanged();
    int firstFailingRule(bool skipDataCheck);
    bool usesSpecialCutter() const;
    bool usesHotWireOrHorizontal() const;
    void recreateStrategyObject();
    void refresh(Invalidates what);
    // Stores value when it differs from field (doubles within the parameter's tolerance), marks
    // the parameter's bit and invalidates what it says. True when it changed.
    template <class T>
    bool assign(T& field, T value, const ParameterInfo& param)
    {
        if constexpr (std::is_floating_point_v<T>) {
            if (param.tolerance > 0.0 ? std::fabs(value - field) <= param.tolerance : value == field)
                return false;
        } else if (value == field) {
            return false;
        }
        field = value;
        markChanged(param.bit);
        refresh(param.invalidates);
        return true;
    }
    void applyChangesTo(Operation& target) const;
    GridFrame gridFrame() const;

    OperationArea m_area;
    std::unique_ptr<OperationArea> m_areaOverride;
    int m_borderMethod = 0;
    double m_borderStartX = 0.0;
    double m_borderStartY = 0.0;
    double m_borderEndX = 0.0;
    double m_borderEndY = 0.0;
    StrategyType m_strategy = ParallelX;
    double m_toolpathStepsize = 0.0;
    double m_toolpathDistance = 0.0;
    double m_effectiveToolpathDistance = 0.0;
    int m_toolpathSubsampling = 1;
    int m_linesPerDistance = 1;
    double m_parallelAngle = 0.0;
    bool m_useHelixRotation = false;
    bool m_crosswiseFirstXThenY = true;
    bool m_circularSpiral = false;
    bool m_machineCorners = false;
    int m_centreMethod = 1;
    Point2D m_customCentre;
    bool m_smoothTransitions = false;
    bool m_fillGaps = false;
    double m_waterlineDistance = defaultWaterlineDistance(false);
    bool m_fillHorizontal = false;
    bool m_fillHorizontalGeometryZ = false;
    bool m_ignoreEnclosedContours = false;
    double m_contourOffset = 0.0;
    double m_roughingSkin = 0.0;
    bool m_protectVerticalSurfaces = false;
    bool m_completePerIsland = false;
    CuttingDirection m_direction = CuttingDirection::Meander;
    int m_highChipLoadRate = 50;
    int m_verticalSurfacesRatio = 20;
    bool m_checkVerticalSurfaces = false;
    int m_skipAmbientMethod = 0;
    bool m_skipAmbientIgnoreEnclosed = true;
    double m_axisTiltAngle = 0.0;
    // The pipeline is made and destroyed in operation_calculation.cpp: the operation's own files
    // do not include its header, which would close an include loop with it.
    struct PipelineDeleter {
        void operator()(OperationGridPipeline* pipeline) const;
    };
    static std::unique_ptr<OperationGridPipeline, PipelineDeleter> makePipeline(Operation& operation);
    // The calculation's working state and steps; never null.
    std::unique_ptr<OperationGridPipeline, PipelineDeleter> m_pipeline;

    // Grid geometry, recomputed and never stored in the project file.
    void specialCutterAdjust(int& nx, int& ny, int value, bool alsoRotary) const;
    // The cutter's extent along X and Y as the borders see it.
    void cutterDimensions(double& x, double& y) const;
    void specialZeroing(double& startX, double& startY, double& endX, double& endY) const;
    Box3D areaBox() const;
    void dataBoxEdges(bool coincide[4], Box3D& dataBox) const;
    void fillTiltSettings(ToolTiltSettings& settings) const;
    // The tilt record's X offset of the area start.
    double tiltXOffset() const;
    double m_toolpathPrecision = 0.0;
};

Operation::MainStrategyType toMainStrategyType(int s);
StrategyType toStrategyType(Operation::MainStrategyType m);
bool isSquareStrategy(Operation::MainStrategyType m);
bool usesHighChipLoadFeed(Operation::MainStrategyType m);
bool usesRectangularGrid(Operation::MainStrategyType m);
bool isBlockStrategy(StrategyType s);
bool isOffsetStrategy(StrategyType s);
bool isParallelXType(StrategyType s);
bool isParallelYType(StrategyType s);
bool isLoopStrategy(StrategyType s, bool helix, bool circularSpiral);
bool allowsMeander(StrategyType s, bool helix, bool laserBitmap);

} // namespace kelvora
