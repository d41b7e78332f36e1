#pragma once
// The abstract base of every operation of a part: the cutter link and its observation, the
// common machining parameters with one setter protocol and a mask of edited parameters, the
// NC commands and chain link, the Z-grids and the strategy object it owns, the speed checks,
// the machine-fit warning and the milling-time estimate. The 3D, vector and bitmap
// operations add their own parameters.

#include "drivers/observer_cutter.h"
#include "foundation/math/box3d.h"
#include "model/project/item_warning.h"
#include "model/operation/nc_command_set.h"
#include "model/project/project_item.h"
#include "toolpath/core/calc_job.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class Cutter;
class CutterZGrid;
class InterZGrid;
class MillingMachine;
class Operation;
class OperationZGrid;
class VectorOperation;
struct ZGridSettings;
class Part;
class IProgress;

namespace toolpath {
class TCMovementBaseData;
class TypeRoot;
} // namespace toolpath

// Bits of the changed-parameter mask: which parameters were edited since it was cleared.
namespace changed {
inline constexpr std::uint64_t kCutter = 0x1;
inline constexpr std::uint64_t kSpeeds = 0x4;
inline constexpr std::uint64_t kPlungeRate = 0x2000000;
inline constexpr std::uint64_t kFreeMovementHeight = 0x8000000;
inline constexpr std::uint64_t kAlwaysStayLow = 0x10000000;
inline constexpr std::uint64_t kSort = 0x20000000;
inline constexpr std::uint64_t kShaftCollision = 0x40000000;
inline constexpr std::uint64_t kColletCollision = 0x80000000;
inline constexpr std::uint64_t kMotorCollision = 0x100000000;
} // namespace changed

class OperationBase : public ProjectItem, public Observer_Cutter, public ICalcOperation {
public:
    // Operation types, shared with the data kinds.
    static constexpr int kVector = 0;
    static constexpr int kGeometry = 1;
    static constexpr int kBitmap = 2;

    ~OperationBase() override;

    int type() const { return m_type; }
    bool isVectorOperation() const { return m_type == kVector; }
    bool isGeometryOperation() const { return m_type == kGeometry; }
    bool isBitmapOperation() const { return m_type == kBitmap; }
    Part* part() const { return m_part; }
    Cutter* cutter() const { return m_cutter; }
    bool usesLaser() const;
    bool usesRotationAxis() const;
    // The project's machine, or null.
    MillingMachine* millingMachine() const;

    // Negative values become 0; marks the speeds bit when either changed. Returns the
    // spindle speed used. Feedrates are mm/s.
    int setSpeeds(double feedrate, int spindlespeed);
    double feedrate() const { return m_feedrate; }
    int setDefaultSpeeds();
    // Lowered to the cutter's maximum, then clamped into the machine's range (the machine
    // wins when the two disagree).
    int clampSpindlespeed(int speed, const Cutter* cutter = nullptr) const;
    bool isFeedrateUsed() const;
    bool isSpindlespeedUsed() const;
    // 0, or 5 to 10 as the first failing check says.
    int validateSpeeds() const;

    void setPlungeRate(int percent);
    void setFreeMovementHeight(double height);
    double freeMovementHeight() const { return m_freeMovementHeight; }
    bool alwaysStayLow() const { return m_alwaysStayLow; }
    void setUseSort(bool on);
    void setCheckForShaftCollision(bool on);
    void setCheckForColletCollision(bool on);
    void setCheckForMotorCollision(bool on);
    bool checkForShaftCollision() const { return m_checkForShaftCollision; }
    bool checkForColletCollision() const { return m_checkForColletCollision; }
    bool checkForMotorCollision() const { return m_checkForMotorCollision; }
    bool isShaftCollisionChecked() const;
    bool isColletCollisionPossible() const;
    bool isMotorCollisionChecked() const;
    bool isMotorCollisionPossible() const;
    bool isAnyCollisionChecked() const;
    int roughingLayerMethod() const { return m_roughingLayerMethod; }
    double roughingLayerHeight() const;
    double roughingRampingAngle() const;

    void markChanged(std::uint64_t bits);
    bool isChanged(std::uint64_t bits) const { return (m_changedParameters & bits) == bits; }
    std::uint64_t changedParameters() const { return m_changedParameters; }
    void clearChangedParameters() { m_changedParameters = 0; }

    void invalidateToolpaths();
    void parametersChanged(bool updateCutterGrid);
    bool isToolpathCalculated(bool requireMovements = false) const override;
    bool isZGridCalculated() const;
    // Shown in that view with a grid or toolpath display whose data is out of date.
    bool needsCalculationForView(int view) const;
    bool isToolpathEmpty() const;
    bool hasCalculationWarnings() const;
    void collectCalculationWarnings();
    toolpath::TypeRoot* toolpathRoot() const { return m_toolpathRoot.get(); }
    // The concrete operation hands over its strategy object here.
    void setToolpathRoot(std::unique_ptr<toolpath::TypeRoot> root);
    // A new strategy object for the operation's kind and main strategy from the factory the
    // strategy library installed (model/operation/strategy_factory.h); null without one.
    static std::unique_ptr<toolpath::TypeRoot> createToolpathRoot(OperationBase& operation);
    int lastCalculationResult() const { return m_lastCalculationResult; }
    // A toolpath read from the toolpath file counts as a successful calculation (0).
    void setLastCalculationResult(int result) { m_lastCalculationResult = result; }

    OperationStartEndCommands& startEndCommands() { return m_startEndCommands; }
    const OperationStartEndCommands& startEndCommands() const { return m_startEndCommands; }
    void copyStartEndCommands(const OperationStartEndCommands& commands);

    OperationBase* chainedOperation() const { return m_startEndCommands.chainedOperation(); }
    // Links next after this operation, unlinking next's former predecessor. A link that
    // would close a cycle is refused (false, nothing changed). Otherwise true, or false when
    // a former predecessor had to be unlinked.
    bool setChainedOperation(OperationBase* next);
    bool removeFromChain();
    bool isInChain() const;

    void setMissingCutterName(const std::string& name);
    void clearMissingCutterName();
    const std::string& missingCutterName() const { return m_missingCutterName; }
    std::uint64_t missingCutterNameHash() const { return m_missingCutterNameHash; }
    void setFeedrateMissingInFile() { m_feedrateMissingInFile = true; }
    bool isFeedrateMissingInFile() const { return m_feedrateMissingInFile; }

    // Whole seconds of the last estimate, corrected and multiplied by the repeat count.
    std::int64_t estimatedMillingTime() const { return m_estimatedMillingTime; }
    double halfToolpathDistance() const { return m_halfToolpathDistance; }
    bool isOperationGridSizeCurrent() const;
    int angleStepsPerTurn() const;
    std::uint64_t allocatedGridAndToolpathMemory() const;
    std::uint64_t additionalMemoryFor(bool operationGrid, bool interGrid, bool toolpath) const;
    int toolpathMovementCount() const;
    double defaultProjectionPrecision(const Cutter* cutter = nullptr) const;

    // Cutter grid counts for the given spacing: odd, the cutter centre on the middle cell; 1 x 1
    // for a laser unless the nozzle must be checked (colletCheck) or force is set.
    void getCutterGridCounts(int& nx, int& ny, double dx, double dy, double skin, bool colletCheck, bool motorCheck,
                             bool force) const;
    // Width the cutter grid must cover: the diameter widened to the collet (laser nozzle) and
    // motor when they are checked, plus the skin on both sides.
    double cutterClearanceWidth(double skin, double diameter, bool colletCheck, bool motorCheck) const;
    // What the operation's grids read of it; updateGridSettings refreshes it.
    const ZGridSettings& gridSettings() const { return *m_zGridSettings; }

    OperationZGrid* operationZGrid() const { return m_operationZGrid.get(); }
    InterZGrid* interZGrid() const { return m_interZGrid.get(); }
    CutterZGrid* cutterZGrid() const { return m_cutterZGrid.get(); }

    // ProjectItem
    void setUnmodified() override;
    bool isModified() const override;
    bool isValid() override;

    // The values a new operation starts from and Restore Defaults shows: the unit's round
    // figure, 5 mm or 0.2 inch.
    static constexpr int kDefaultPlungeRate = 100;
    static constexpr double defaultFreeMovementHeight(bool inch) { return inch ? 5.08 : 5.0; }

    virtual double setDefaultFreeMovementHeight();
    virtual void onDistanceUnitChanged();
    virtual bool isContinuousRotation() const;
    // The jump of the A axis that a wrap-around movement makes; 0 for an ordinary movement.
    virtual double wrapAngle(const toolpath::TCMovementBaseData& move, const toolpath::TCMovementBaseData& previous,
                             double fullTurn) const = 0;
    // Length in mm and times in whole seconds, rounded up and never negative (wholeUnitsUp).
    // False when the toolpath has no movements or the feed rate is not positive (then no time
    // is reported).
    virtual bool calculateMillingTime(std::int64_t& length, std::int64_t& time, std::int64_t& correctedTime,
                                      int repeatCount);
    virtual bool setCutter(Cutter* cutter, bool clampSpindlespeed);
    virtual double ballHeight(const Cutter* cutter = nullptr) const;
    virtual double cuttingWidth(bool forArea) const;
    virtual double cutterLength() const;
    virtual double clearanceDiameter(bool alongX) const;
    virtual double cutterDiameterX() const;
    virtual double cutterDiameterY(bool flutesOnly) const;
    virtual double skinnedCuttingWidth() const;
    virtual double skinnedOuterDiameter() const;
    virtual double skinnedMinimumWidth() const;
    virtual double cutterGridWidthX() const;
    virtual double cutterGridWidthY(bool flutesOnly) const;
    // How far the cutter grid reaches beyond the machined geometry on each side, in X or in Y.
    double gridMargin(bool inX) const;
    virtual bool getCutterGridSize(int& nx, int& ny) const;
    virtual void getOperationGridSize(int& nx, int& ny) const = 0;
    virtual double gridDistanceX() const;
    virtual double gridDistanceY() const;
    virtual double angleStep() const = 0;
    virtual void getAreaAngleRange(double& minA, double& maxA) const = 0;
    virtual double areaMinA() const;
    virtual double toolpathDistanceFor(double d) const { return cutterOffsetDistance(d); }
    // Grid index of the cell that area grid cell 0 lies on.
    virtual void getGridCentreIndex(int& ix, int& iy) const;
    // Minus the minimum X and Y of the machining box.
    virtual void getAreaOffset(double& dx, double& dy, bool flag) const;
    virtual Box3D& getMachiningBox(Box3D& box, bool flag, bool withZ, bool withBorders) const;
    // From the toolpath's coordinates to the machine's: X, Y, Z mm and A degrees. Every strategy
    // hands back its movements in the part's own frame (a rotary part's Y the absolute angle),
    // so this is the part's zero point alone, A 0. The NC output and the animation's read-out
    // add it; the simulations, which work in the part's frame, take nothing off the movements.
    void getPartOffsets(double& x, double& y, double& z, double* a) const;
    virtual void updateHalfToolpathDistance() {}
    virtual Box3D& getDisplayBox(Box3D& box) const;
    virtual Box3D& getAreaBox(Box3D& box) const = 0;
    virtual double machiningDepth() const = 0;
    virtual bool isColletCollisionChecked() const;
    void copyFrom(const ProjectItem& other) override;
    virtual void copyFrom(const OperationBase& other);
    // Copies source's parameters as far as both operations are of one kind (the common
    // parameters at least): a new operation takes over an existing one's settings.
    virtual void copyParametersFrom(const OperationBase& source);
    // The 3D operation (geometry or bitmap) or the vector operation this is, else null: callers
    // that hold operations of any kind reach the kind's own members through these.
    virtual Operation* asOperation() { return nullptr; }
    virtual const Operation* asOperation() const { return nullptr; }
    virtual VectorOperation* asVectorOperation() { return nullptr; }
    virtual const VectorOperation* asVectorOperation() const { return nullptr; }
    virtual int validate();
    virtual std::vector<ItemWarning> getWarnings() const;
    virtual bool isDataPresent() const = 0;
    virtual int toolpathSize() const;
    virtual int plungeRate() const { return m_plungeRate; }
    bool isPlungeRateReduced() const { return plungeRate() < 100; }
    virtual int spindlespeed() const { return m_spindlespeed; }
    virtual double axisTiltAngle() const { return 0.0; }
    void invalidateGrids(bool updateCutterGrid) override;
    virtual void updateStrategyHelpers() {}
    // 0 done, 1 cancelled, 2 out of memory, 3 no toolpath; stored as the last result.
    int calculate(IProgress* progress, bool zGridOnly) override = 0;
    virtual void onPartChanged(int changeKind, bool quiet) = 0;
    virtual bool isInverseMilling() const = 0;
    // Lowest Z of the cutter tip, and the lowest Z the operation machines: cells below it
    // count as without model.
    virtual double lowestToolZ(bool useAmbient) const;
    virtual double lowestMachiningZ() const;
    // Z given to the cells without model.
    virtual double floorHeight() const { return lowestMachiningZ(); }
    // Absolute Z of free movements.
    virtual double freeMovementZ() const;
    // Operation grid cell (k, c) lies over intermediate grid cell (k - rowOffset, c - columnOffset).
    virtual void interGridOffset(int& rowOffset, int& columnOffset) const
    {
        getGridCentreIndex(rowOffset, columnOffset);
    }
    // Bytes a calculation still has to allocate.
    std::uint64_t additionalMemoryNeeded(bool zGridOnly) const override;
    // Fills the cutter Z-grid from the cutter and the grid settings: 0, or 2 out of memory.
    virtual int prepareCutterGrid();
    virtual void updateGridSettings();
    virtual void setUseRoughingLayers(bool on) = 0;
    virtual void setRoughingLayerMethod(int method, double height) = 0;
    virtual bool useRoughingLayers() const { return m_useRoughingLayers; }
    virtual void setRoughingRamping(bool on, double angle, bool force) = 0;
    virtual bool useRoughingRamping() const { return m_useRoughingRamping; }
    virtual double defaultRoughingLayerHeight() const;
    virtual void setAlwaysStayLow(bool on);
    bool useSort() const { return m_useSort; }
    void clearCalculatedData() override;
    virtual void resetCalculation(bool keepZGrid, bool keepToolpaths);
    virtual bool usesProjection() const = 0;
    virtual bool needsGeometry() const = 0;
    virtual double cutterOffsetDistance(double d) const;
    virtual double outerDistance(double d) const;
    virtual double fluteDistance(double d) const;

    // ICalcOperation: the scheduler runs the operation through these.
    std::string calcItemName() const override { return name(); }
    ICalcPart* calcPart() const override;
    bool isZGridDirty() const override;
    std::vector<std::int32_t> calculationWarningCodes() const override { return calculationWarnings(); }
    void hideResultDrawings() override;

    // Observer_Cutter
    void onCutterDiameterChanged() override;
    void onCutterShapeChanged() override;
    void onCutterFreeLengthChanged() override;
    void onCutterCuttingLengthChanged() override;
    void onCutterChanged() override {}

protected:
    OperationBase(int type, Part* part, Cutter* cutter);

    // The grids a calculation works on, for the concrete operations' pipelines: the shared
    // grid description, the row grids (the second pair) and a swap that puts other grids in
    // place of the operation and intermediate grids for a pass (swapping again restores them).
    OperationZGrid* rowZGrid() const { return m_secondOperationZGrid.get(); }
    InterZGrid* rowInterZGrid() const { return m_secondInterZGrid.get(); }
    void swapCalculationGrids(std::unique_ptr<OperationZGrid>& grid, std::unique_ptr<InterZGrid>& inter);
    void setGridOrigin(double x, double y)
    {
        m_gridOriginX = x;
        m_gridOriginY = y;
    }
    ZGridSettings& mutableGridSettings() { return *m_zGridSettings; }
    // The cutter grid fill with the caller's skin parts and sampling options.
    int prepareCutterGridWith(double skin, double contourOffset, bool specialAlongX, bool halfCellInward,
                              double holderClearance);

    // The fields the concrete operations set directly.
    bool m_useRoughingLayers = false;
    int m_roughingLayerMethod = 0;
    double m_roughingLayerHeight = 0.0;
    bool m_useRoughingRamping = false;
    double m_roughingRampingAngle = 5.0;
    double m_freeMovementHeight = defaultFreeMovementHeight(false);
    bool m_alwaysStayLow = false;
    bool m_useSort = true;
    double m_gridOriginX = 0.0;
    double m_gridOriginY = 0.0;
    double m_gridTopZ = 0.0;
    double m_gridBottomZ = 0.0;
    double m_halfToolpathDistance = 0.5;
    int m_lastCalculationResult = 3;

private:
    void attachCutter(Cutter* cutter);
    void detachCutter();

    std::unique_ptr<toolpath::TypeRoot> m_toolpathRoot;
    std::unique_ptr<ZGridSettings> m_zGridSettings; // shared by the operation's grids
    std::unique_ptr<OperationZGrid> m_operationZGrid;
    std::unique_ptr<OperationZGrid> m_secondOperationZGrid;
    std::unique_ptr<InterZGrid> m_interZGrid;
    std::unique_ptr<InterZGrid> m_secondInterZGrid;
    std::unique_ptr<CutterZGrid> m_cutterZGrid;
    Part* m_part;
    Cutter* m_cutter = nullptr;
    OperationStartEndCommands m_startEndCommands;
    std::uint64_t m_changedParameters = 0;
    int m_type;
    int m_plungeRate = kDefaultPlungeRate;
    double m_feedrate = 0.0;
    int m_spindlespeed = 0;
    bool m_checkForShaftCollision = true;
    bool m_checkForColletCollision = false;
    bool m_checkForMotorCollision = false;
    std::string m_missingCutterName;
    std::uint64_t m_missingCutterNameHash = 0;
    std::int64_t m_estimatedMillingTime = 0;
    bool m_feedrateMissingInFile = false;
};

// Steps of width that one pass of step covers: exact gives c + 1, else the next odd count.
int fitStepCount(double step, double width, bool exact);
double fittedDistance(double width, double step, double skin, bool ignoreSkin, bool exact);
int angleStepCount(double step, double total);
double fittedAngleStep(double step, double total);

} // namespace kelvora
