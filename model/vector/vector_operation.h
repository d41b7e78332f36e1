#pragma once
// The vector operation: machines the project's 2D curves in four selections (profiling,
// pocketing, V-carving, drilling) in one calculation. Here its parameters with their unit
// defaults and limits, the curve selections and their generated curves (vector_operation_selection),
// profiling tabs and dog-bones (vector_operation_tabs), validation and warnings
// (vector_operation_validation) and the boxes and calculation (vector_operation_calculate).
// Its setters record no changed-parameter bits.

#include "model/vector/dogbones.h"
#include "toolpath/core/cutting_direction.h"
#include "model/operation/operation_base.h"
#include "model/vector/profiling_tabs.h"
#include "model/vector/vector_machining_modes.h"
#include "vector/curve_list.h"
#include "vector/extra_curves.h"
#include "vector/vector_data.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

class CurveNesting;
class Matrix4x4;
class Polyline;
class VectorCalculation;

// Where each phase of a calculation starts and ends, in percent of the whole: the projection
// grid, the tool-tip grid over it, the nesting of the curves and the toolpath.
struct VectorProgressMarks {
    int gridStart = 0;
    int gridEnd = 0;
    int interStart = 0;
    int interEnd = 0;
    int nestingStart = 0;
    int nestingEnd = 0;
    int toolpathStart = 0;
    int toolpathEnd = 100;
};

class VectorOperation : public OperationBase {
public:
    // Selection kinds.
    static constexpr int kProfile = 0;
    static constexpr int kPocket = 1;
    static constexpr int kVCarve = 2;
    static constexpr int kDrill = 3;
    // Selection methods.
    static constexpr int kSelectNone = 0;
    static constexpr int kSelectCustom = 1;
    static constexpr int kSelectAll = 2;
    static constexpr int kSelectFirstOperation = 3;
    static constexpr int kSelectLayer = 4;

    VectorOperation(Part* part, Cutter* cutter);
    ~VectorOperation() override;

    using OperationBase::copyFrom;
    virtual void copyFrom(const VectorOperation& other);
    // From another vector operation its parameters, else the common ones.
    void copyParametersFrom(const OperationBase& source) override;
    VectorOperation* asVectorOperation() override { return this; }
    const VectorOperation* asVectorOperation() const override { return this; }

    static double defaultMachiningDepthZ(bool inch) { return inch ? -1.27 : -1.0; }
    static double defaultDrillholeTolerance(bool inch) { return inch ? 0.127 : 0.1; }

    // --- Parameters ------------------------------------------------------------------------------
    // Returns whether the cutter is a laser.
    bool setLaserPassCount(int count);
    int laserPassCount() const;
    void setMachiningDepthZ(double depth);
    double machiningDepthZ() const;
    double storedMachiningDepthZ() const { return m_machiningDepth; }
    // The stored flag; whether the operation really projects is usesProjection.
    bool projectOnGeometry() const { return m_projectOnGeometry; }
    void setProjectOnGeometry(bool on);
    bool isProjectionPossible() const;
    bool isStartDepthPossible() const;
    bool isPrewrappedRotary() const;
    double projectionPrecision() const { return m_projectionPrecision; }
    void setProjectionPrecision(double precision);
    void setStartDepth(bool use, double depth);
    bool useStartDepth() const;
    bool storedUseStartDepth() const { return m_useStartDepth; }
    double startDepth() const { return m_startDepth; }
    // Block top plus the effective start depth.
    double referenceTopZ() const;
    bool usesVectorDataZValues() const;

    void setProfilingStrategy(ProfilingSide strategy);
    ProfilingSide storedProfilingStrategy() const { return m_profileStrategy; }
    // Outside/left and inside/right exchange on a rotary part with a block-edge profiling curve.
    ProfilingSide profilingSide() const;
    void setProfilingDirection(ProfilingDirection direction);
    ProfilingDirection profilingDirection() const { return m_profileDirection; }
    int profilingOrderFlag() const { return m_profileCurveOrder; }
    void setPocketingStrategy(PocketingStrategy strategy);
    PocketingStrategy pocketingStrategy() const { return m_pocketStrategy; }
    void setPocketingDirection(CuttingDirection direction);
    CuttingDirection pocketingDirection() const { return m_pocketDirection; }
    void setPocketingOrder(PocketOrder order);
    PocketOrder pocketingOrder() const { return m_pocketOrder; }
    void setPocketStepoverPercentage(int percent);
    int pocketStepoverPercentage() const { return m_pocketStepover; }
    void setParallelPocketAngle(double degrees);
    double parallelPocketAngle() const { return m_parallelPocketAngle; }
    void setVCarveDirection(CuttingDirection direction);
    CuttingDirection vCarveDirection() const { return m_vCarveDirection; }
    void setVCarveUseMaxDepth(bool on);
    bool vCarveUseMaxDepth() const { return m_vCarveUseMaxDepth; }
    void setVCarveStepoverPercentage(int percent);
    int vCarveStepoverPercentage() const { return m_vCarveStepover; }
    void setVCarveCurveDepth(double depth);
    double vCarveCurveDepth() const { return m_vCarveCurveDepth; }
    void setUsePeckDrilling(bool on);
    bool usePeckDrilling() const;
    bool storedUsePeckDrilling() const { return m_usePeckDrilling; }
    void setPeckDrillingDepth(double depth);
    double peckDrillingDepth() const { return m_peckDrillingDepth; }
    void setPeckDrillingRetractionLevel(double z);
    double peckDrillingRetractionLevel() const { return m_peckDrillingRetractionLevel; }
    void setDrillholeDiameterTolerance(double tolerance);
    double drillholeDiameterTolerance() const { return m_drillholeDiameterTolerance; }
    void setUseAllowance(bool on);
    bool useAllowance() const { return m_useAllowance; }
    void setXYAllowance(double allowance);
    double storedXYAllowance() const { return m_xyAllowance; }
    double xyAllowance() const { return m_useAllowance ? m_xyAllowance : 0.0; }
    void setUseFinishingProfile(bool on);
    bool useFinishingProfile() const { return m_useAllowance && m_useFinishingProfile; }
    void setFinishingProfileDirection(ProfilingDirection direction);
    ProfilingDirection finishingProfileDirection() const { return m_finishingProfileDirection; }
    int blockBorderMethod() const;
    void setBlockBorderMethod(int method);

    double effectiveCuttingDiameter() const;
    double pocketStepoverDistance() const;
    double vCarveStepoverDistance() const;
    double pocketStepoverClamped() const;
    double vCarveStepoverClamped() const;
    double vCarveMaxDepth() const;
    bool hasZeroAllowanceOrFinishing() const;
    bool isFreeDirectionPocketing() const;
    bool isFreeDirectionProfiling() const;
    double vCarveLayerStepover() const;
    double vCarveCleanupAllowance() const;
    // The XY allowance a clean-up keeps from the V-carved flanks of a cutter's V, for a limited
    // depth and a curve depth (mm), plus the V-carving's own allowance.
    static double cleanupXYAllowance(const Cutter& cutter, double limitedDepth, double curveDepth, double allowance);
    double maximumStepDistance() const;

    // --- What the toolpath engine asks -----------------------------------------------------------
    // The largest step along a path: projection, pocketing and V-carving steps (the argument
    // is not used: the operation's own stepovers decide).
    double toolpathDistanceFor(double) const override;
    double toolpathDistanceFor() const { return toolpathDistanceFor(0.0); }
    bool pocketingTourFlag() const { return isFreeDirectionPocketing(); }
    bool profilingTourFlag() const { return isFreeDirectionProfiling(); }
    // The width of the cutter's flat bottom: the tip of a conical cutter, else the flute.
    double cutterFlatWidth() const;
    // How far the tip of a conical cutter with a ball tip sits above the cone's apex.
    double ballTipOffset() const;
    double tabHeight() const { return tabHeightForPart(); }
    double tabWidth() const { return tabLengthForCutter(); }
    // The width the cutter cuts at a depth below its tip.
    double cutterWidthAtDepth(double depth) const;

    const std::set<std::string>& editorDataFilter(int kind) const;
    const std::set<std::string>& editorLayerFilter(int kind) const;
    void setEditorDataFilter(int kind, const std::set<std::string>& names);
    void setEditorLayerFilter(int kind, const std::set<std::string>& names);

    bool curvesZRange(const std::vector<Polyline*>& curves, double& low, double& high) const;
    bool areCurvesFlat(const std::vector<Polyline*>& curves) const;
    double curvesTopAboveBlock(const std::vector<Polyline*>& curves) const;
    double vCarveCurvesTopAboveBlock() const;

    // --- Curve selections ------------------------------------------------------------------------
    int selectMethod(int kind) const;
    const std::string& selectedLayer(int kind) const;
    const std::vector<Polyline*>& customCurves(int kind) const;
    ExtraCurves* extraCurveSelection(int index);
    const ExtraCurves* extraCurveSelection(int index) const;
    const ExtraCurves& generatedExtraCurves(int index) const { return *extraCurveSelection(index); }

    void getProfilingCurves(std::vector<Polyline*>& out, bool customOnly) const;
    void getPocketingCurves(std::vector<Polyline*>& out, bool customOnly) const;
    void getVCarveCurves(std::vector<Polyline*>& out, bool customOnly) const;
    void getDrillholeCurves(std::vector<Polyline*>& out, bool customOnly) const;
    void getCurvesOfKind(int kind, std::vector<Polyline*>& out, bool customOnly) const;
    void profilingCurvesWithExtras(std::vector<Polyline*>& out) const;
    // The usable curves method 2 (or 4 with a layer name) gives for a kind.
    void usableCurves(int kind, const std::string& layer, std::vector<Polyline*>& out) const;
    int countUsable(int kind, const std::string& layer = std::string()) const;

    void workingProfilingCurves(std::vector<Polyline*>& out, bool withExtras) const;
    void workingPocketingCurves(std::vector<Polyline*>& out, bool withExtras) const;
    void workingVCarveCurves(std::vector<Polyline*>& out, bool withExtras) const;
    void workingProfilingCurvesByClosed(std::vector<Polyline*>& out, bool closed) const;
    void allSelectedCurves(std::vector<Polyline*>& out, bool customOnly) const;

    int curveCount(bool customOnly = false) const;
    bool hasSelectedCurves() const { return curveCount() > 0; }
    bool hasCurvesToMachine() const;
    int profilingCurveCount() const;
    int pocketingCurveCount() const;
    int vCarveCurveCount() const;
    bool hasDrillCurves() const;
    bool hasOnlyVCarveCurves() const;
    bool usesCurve(const Polyline* curve) const;

    void setProfilingSelection(int method, const std::vector<Polyline*>& curves, const std::string& layer,
                               bool givenIsPrevious = false);
    void setPocketingSelection(int method, const std::vector<Polyline*>& curves, const std::string& layer,
                               bool givenIsPrevious = false);
    void setVCarveSelection(int method, const std::vector<Polyline*>& curves, const std::string& layer);
    void setDrillholeSelection(int method, const std::vector<Polyline*>& curves, const std::string& layer,
                               bool givenIsPrevious = false);
    void setSelectionOfKind(int kind, int method, const std::vector<Polyline*>& curves, const std::string& layer);
    void setExtraCurveSettings(int index, const ExtraCurves& settings);
    void setExtraCurveSettingsAndCurves(int index, const ExtraCurves& settings);
    void rebuildWorkingCurves(int kind);
    void rebuildAllWorkingCurves();

    static std::string customSelectionText(const std::vector<Polyline*>& curves);
    // Sets a custom (method 1) selection from an identifier text; returns the missing count.
    int setSelectionFromText(int kind, const std::string& text);
    void saveCustomSelectionsAsText();
    int restoreCustomSelectionsFromText(bool clearTexts);
    // A project curve by identifier, then (withProfilingExtras) a generated profiling extra
    // curve by its own or its source's identifier.
    Polyline* findCurveById(std::uint64_t id, bool withProfilingExtras) const;

    // 0 none, 1 single point, 2 half circle arc, 3 circle.
    int drillholeKind(const Polyline* curve) const;
    double drillholeCount() const;
    void classifyDrillholes();
    int removeNonDrillholes();

    void setupAsVCarveCleanup(const VectorOperation& vCarve);
    void setupVCarveOutlineOffset(const Cutter& cutter, bool outward);

    // The nestings of the working curves (profiling, pocketing, V-carving) of the calculation
    // in progress; empty outside a run.
    CurveNesting& nesting(int kind) const;

    // --- Dog-bones -------------------------------------------------------------------------------
    void setProfilingDogbonesMethod(int method, const std::vector<DogboneRecord>* list);
    int profilingDogbonesMethod() const;
    bool setDogboneSettings(const DogboneSettings& settings, bool invalidate);
    const DogboneSettings& dogboneSettings() const { return m_dogboneSettings; }
    const std::vector<DogboneRecord>& customDogbones() const { return m_customDogbones; }
    bool hasCustomDogbones() const { return !m_customDogbones.empty(); }
    bool checkCustomDogbones();
    void effectiveDogbones(std::vector<DogboneRecord>& out) const;
    void findAutomaticDogbones(std::vector<DogboneRecord>& out) const;
    void updateCustomDogboneGeometry();
    std::string customDogbonesText() const;
    int setCustomDogbonesFromText(const std::string& text);

    // --- Tabs ------------------------------------------------------------------------------------
    bool setProfilingTabsMethod(int method, const std::vector<TabRecord>* list);
    int profilingTabsMethod() const { return m_profileTabMethod; }
    bool setTabSettings(const ProfilingTabSettings& settings, bool invalidate);
    const ProfilingTabSettings& tabSettings() const { return m_tabSettings; }
    const std::vector<TabRecord>& customTabs() const { return m_customTabs; }
    bool hasCustomTabs() const { return !m_customTabs.empty(); }
    double tabHeightForPart() const;
    double tabLengthForCutter() const;
    bool checkCustomTabs();
    void placeCustomTabs();
    bool findAutomaticTabs(const ProfilingTabSettings& s, std::vector<TabRecord>& out) const;
    void effectiveTabs(std::vector<TabRecord>& out) const;
    std::string customTabsText() const;
    int setCustomTabsFromText(const std::string& text);

    // --- Boxes and calculation -------------------------------------------------------------------
    const Box3D& curvesBox() const { return m_curvesBox; }
    const Box3D& curvesBoxWithExtras() const { return m_curvesBoxWithExtras; }
    const Box3D& machiningBoxPlain() const { return m_machiningBoxPlain; }
    // The machining area with its unwrapped Y on a rotary part (getAreaBox gives Y 0 there).
    const Box3D& machiningBox() const { return m_machiningBox; }
    void updateBoxes();
    void machiningZRange(double& zLow, double& zHigh) const;
    // How far the machining depth reaches below the part's lower limit (the block bottom, or the
    // geometry's bottom while projecting), and how far the selected curves stick out of the
    // block in XY (only X counts on a rotary part); 0 when not, or without selected curves.
    double depthBelowBlock() const;
    double curvesOutsideBlock() const;
    // Below or outside the block by more than this (mm) is warned about.
    static constexpr double kBlockOverhangTolerance = 0.005;
    void zRangeOfBox(double& low, double& high, const Box3D& box) const;
    // The projection grid: cutter-half margins of cells around the plain machining box, whose
    // first node lies margin cells below the box's minimum in X and Y.
    // On a rotary part the columns are the area's angle steps from areaMinA, without margins.
    void projectionGridFrame(int& marginRows, int& marginColumns, int& rows, int& columns) const;
    // The angle-step columns of the projection grid on a rotary part; columnsPerTurn is the
    // number of steps in a turn when the area takes a full turn (the last column then repeats
    // the first one's angle), else 0.
    void rotaryGridColumns(int& columns, int& columnsPerTurn) const;
    // The calculation's crossing flags (model/calc/vector_calculation.h says which).
    bool intersectionFlag(int index) const;
    // The phases weighed by what they usually cost: the grids when the curves need the
    // geometry, the nesting by the curve counts (a logarithmic weight), the rest the toolpath.
    void setProgressMarks(bool zGridOnly);
    const VectorProgressMarks& progressMarks() const;

    // --- Operation interface ---------------------------------------------------------------------
    double setDefaultFreeMovementHeight() override;
    double wrapAngle(const toolpath::TCMovementBaseData& move, const toolpath::TCMovementBaseData& previous,
                     double fullTurn) const override;
    void getOperationGridSize(int& nx, int& ny) const override;
    double angleStep() const override;
    void getAreaAngleRange(double& minA, double& maxA) const override;
    Box3D& getAreaBox(Box3D& box) const override;
    double machiningDepth() const override;
    bool isDataPresent() const override;
    int validate() override;
    std::vector<ItemWarning> getWarnings() const override;
    int toolpathSize() const override;
    int plungeRate() const override;
    int calculate(IProgress* progress, bool zGridOnly) override;
    void onPartChanged(int changeKind, bool quiet) override;
    bool isInverseMilling() const override;
    void setUseRoughingLayers(bool on) override;
    void setRoughingLayerMethod(int method, double height) override;
    bool useRoughingLayers() const override;
    void setRoughingRamping(bool on, double angle, bool force) override;
    bool useRoughingRamping() const override;
    void setAlwaysStayLow(bool on) override;
    void clearCalculatedData() override;
    bool usesProjection() const override;
    bool needsGeometry() const override;
    void onDistanceUnitChanged() override;
    bool calculateMillingTime(std::int64_t& length, std::int64_t& time, std::int64_t& correctedTime,
                              int repeatCount) override;
    double ballHeight(const Cutter* cutter = nullptr) const override;
    double gridDistanceX() const override;
    double gridDistanceY() const override { return gridDistanceX(); }
    void getAreaOffset(double& dx, double& dy, bool flag) const override;
    bool isColletCollisionChecked() const override;
    void updateHalfToolpathDistance() override;

private:
    // The calculation drives the grid interface the base keeps for its concrete operations
    // (grid settings and origin, row grids, the surface's Z range).
    friend class VectorCalculation;
    void changed();
    void updateCutterGridKind();
    bool collectKind(int kind, std::vector<Polyline*>& out, bool customOnly, int depth) const;
    void setSelection(int kind, int method, const std::vector<Polyline*>& curves, const std::string& layer,
                      bool givenIsPrevious);
    void afterProfilingSelectionChange();
    // The kind's selected curves (profiling, pocketing, V-carving) placed, copied and sorted;
    // pocketing and V-carving curves lose their spikes. A calculation's working curves start
    // from these, and so do the curves generated around a selection.
    void placedWorkingCopies(int kind, CurveList& out) const;
    void generateExtraCurves(int kind);
    // The outline around the kind's working curves at the selection's offset (placed, then
    // brought back into vector-data coordinates).
    void makeAroundSelectionCurves(int kind, CurveList& working, CurveList& around);
    const Matrix4x4& placement() const;
    void placedCopy(const std::vector<Polyline*>& curves, CurveList& out) const;
    void dropVanishedCurves();
    Box3D placedBounds(const std::vector<Polyline*>& curves) const;
    bool isIslandCurve(const Polyline* curve) const;
    template <typename Make>
    int readCurveRecords(const std::string& text, std::size_t fieldCount, Make make) const;

    Box3D m_machiningBox = Box3D::emptyBox();
    Box3D m_machiningBoxPlain = Box3D::emptyBox();
    Box3D m_curvesBox = Box3D::emptyBox();
    Box3D m_curvesBoxWithExtras = Box3D::emptyBox();
    double m_placedCurvesExtent = 0.0;
    int m_laserPassCount = 1;
    double m_machiningDepth = -1.0;
    bool m_projectOnGeometry = false;
    double m_projectionPrecision = 0.0;
    bool m_cutterGridWithoutProjection = false;
    bool m_useStartDepth = false;
    double m_startDepth = 0.0;
    std::array<std::vector<Polyline*>, 4> m_customCurves;
    std::array<std::set<std::string>, 4> m_editorDataFilter;
    std::array<std::set<std::string>, 4> m_editorLayerFilter;
    std::array<int, 4> m_selectMethod = {0, 0, 0, 0};
    std::array<std::string, 4> m_selectedLayer;
    std::array<ExtraCurves, 3> m_selection;
    std::array<std::uint64_t, 3> m_aroundSelectionHash = {0, 0, 0};
    ProfilingDirection m_profileDirection = ProfilingDirection::ShortestRoute;
    ProfilingSide m_profileStrategy = ProfilingSide::OutsideLeft;
    int m_profileCurveOrder = 1;
    int m_profileTabMethod = 0;
    ProfilingTabSettings m_tabSettings;
    std::vector<TabRecord> m_customTabs;
    int m_profileDogboneMethod = 0;
    DogboneSettings m_dogboneSettings;
    std::vector<DogboneRecord> m_customDogbones;
    CuttingDirection m_pocketDirection = CuttingDirection::Meander;
    PocketingStrategy m_pocketStrategy = PocketingStrategy::Offset;
    PocketOrder m_pocketOrder = PocketOrder::Forward;
    int m_pocketStepover = 50;
    double m_parallelPocketAngle = 0.0;
    CuttingDirection m_vCarveDirection = CuttingDirection::Conventional;
    bool m_vCarveUseMaxDepth = true;
    int m_vCarveStepover = 5;
    double m_vCarveCurveDepth = 0.0;
    bool m_usePeckDrilling = false;
    double m_peckDrillingDepth = 0.0;
    double m_peckDrillingRetractionLevel = 0.0;
    double m_drillholeDiameterTolerance = 0.1;
    std::map<const Polyline*, int> m_drillholeKinds;
    bool m_useAllowance = false;
    double m_xyAllowance = 0.0;
    ProfilingDirection m_finishingProfileDirection = ProfilingDirection::Conventional;
    bool m_useFinishingProfile = false;
    int m_blockBorderMethod = 1;
    std::array<std::string, 4> m_savedCustomSelections;
    // The calculation is made and destroyed in vector_operation_calculate.cpp: the operation's
    // own files do not include its header, which would close an include loop with it.
    struct CalculationDeleter {
        void operator()(VectorCalculation* calculation) const;
    };
    static std::unique_ptr<VectorCalculation, CalculationDeleter> makeCalculation(VectorOperation& operation);
    // The calculation's working set, marks and flags; never null.
    std::unique_ptr<VectorCalculation, CalculationDeleter> m_calculation;
};

} // namespace kelvora
