#pragma once
// The strategy of every vector operation: the four curve selections (pocketing, V-carving,
// profiling, drilling) become line patterns through the strategist, and one line-source layer
// turns them into movements depth pass by depth pass. TypeBaseWithLineSrc is the part of the
// pipeline a strategy fed by lines needs: settings, link distances, chain links and finishing.

#include "model/calc/vector_working_set.h"
#include "toolpath/strategies/type_base_root.h"
#include "toolpath/strategies/toolpath_strategy_pattern.h"
#include "toolpath/strategies/vector/curve_transfer.h"
#include "toolpath/strategies/vector/polyline_strategist.h"
#include "toolpath/strategies/vector/tc_line_src.h"

#include <cfloat>
#include <vector>

namespace kelvora::toolpath {

// What the vector strategy reads of its operation, part, cutter and machine beyond the pipeline.
struct VectorStrategySettings {
    StrategistSettings strategist;
    CollectSettings collect;
    double blockTopZ = 0.0;       // mm
    double blockBottomZ = 0.0;    // mm
    double machiningDepthZ = 0.0; // mm below the top reference, 0 or negative
    bool useStartDepth = false;
    double startDepth = 0.0;          // mm added to the block top
    double lowestAllowedZ = -DBL_MAX; // block bottom less the cutter's margin
    bool useVCarveMaxDepth = false;
    double vCarveCurveDepth = 0.0; // mm
    // With the curves' own Z: how far the highest V-carving curve lies above the block top (mm,
    // negative below it); the grooves start there.
    double vCarveTopOffset = 0.0;
    double usableConeDepth = 0.0; // mm of the cutter's cone that cuts
    int roughingLayerMethod = 0;  // 0 the cone depth, 1 a custom height
    bool pocketingTourFlag = false;
    bool profilingTourFlag = false;
    bool isLaser = false;
    bool alwaysStayLow = false;
    double linkClearance = 0.0; // mm
    double fluteDiameter = 0.0; // mm
    double tipDiameter = 0.0;   // mm
    double xyStepValue = 0.0;   // mm
    bool excludeDogBones = false;
    bool projectOnGeometry = false; // the paths follow the geometry's surface
    bool needsGeometry = false;     // projected, or kept low over the geometry
    double toolpathDistance = 0.0;  // mm between the nodes of the geometry grid
    int gridMarginRows = 0;         // grid nodes below the machining area's minimum X
    int gridMarginColumns = 0;      // and Y
    // On a rotary part the grid's columns are angle steps from startAngleDeg; a full turn has
    // gridColumnsPerTurn steps (0 otherwise).
    double gridAngleStepDeg = 0.0;
    int gridColumnsPerTurn = 0;
    std::vector<TabRecord> tabs;
    double tabWidth = 0.0;  // mm added to the cutting diameter
    double tabHeight = 0.0; // mm above the block bottom
    std::vector<DogBoneRecord> dogBones;
    PeckSettings peck;       // startZ and retractZ relative to the block top
    bool useRamping = false; // plunges are ramped at rampAngleDeg
    double rampAngleDeg = 5.0;
    // On a part that uses the rotation axis: the radius the curves are wrapped onto and the
    // angle (degrees) of the machining area's unwrapped minimum Y.
    double rotaryRadius = 0.0; // mm
    double startAngleDeg = 0.0;
};

// One depth pass; relative values are below the top reference Z.
struct DepthPass {
    double top = 0.0;
    double bottom = 0.0;
    double bottomOther = 0.0;
    double bottomVCarve = 0.0;
    double topAbs = 0.0;
    double bottomAbs = 0.0;
    double bottomOtherAbs = 0.0;
    double bottomVCarveAbs = 0.0;
    double floorOther = 0.0;
    double floorVCarveShift = 0.0;
    double floorVCarveFlat = 0.0;
    bool cutsOther = false;
    bool cutsVCarve = false;
};

class TypeBaseWithLineSrc : public TypeBaseRoot, public IVectorWorkingSetUser {
public:
    TypeBaseWithLineSrc();
    ~TypeBaseWithLineSrc() override;

    // The curves of the run the operation's calculation hands over (null outside a run).
    void setWorkingSet(const VectorWorkingSet* set) override;
    std::uint64_t estimatedMemoryUse(int rows) const override;
    PipelineSettings readSettings() const override;
    void initCalculation(const PipelineSettings& settings) override;
    double depthOfCut() const override;
    void linkChainsInLayer(TCChain& previous, TCChain& next) override;
    void prepareDistances() override;
    void finishLayers() override;
    void releaseData() override;
    void linkChainsBetweenLayers(TCChain& previous, TCChain& next) override;
    void linkHeights(const TCMovement& a, const TCMovement& b, double ha, double hb, double& low, double& high,
                     bool* exact) const override;
    virtual void buildLineSources(CalcProgressor& progress) = 0;
    // Back to part coordinates after flattening.
    void storeResult() override;

    // The operation's vector settings; a test fills them by hand.
    virtual VectorStrategySettings readVectorSettings() const;
    const VectorStrategySettings& vectorSettings() const { return m_vector; }
    ToolpathStrategyPattern& pattern() { return m_pattern; }
    double topReferenceZ() const { return m_topReferenceZ; }
    double freeMovementZ() const { return m_freeMovementZ; }
    bool alignChainDirections() const { return m_alignChainDirections; }
    Point2D patternOrigin() const { return {m_transfer.originX, m_transfer.originY}; }
    // A point of the part (mm) in pattern coordinates: on a rotary part its Y becomes the angle.
    Point2D toPatternXY(const Point2D& p) const;
    const TransferSettings& transferSettings() const { return m_transfer; }
    CurveGroups& vCarveGroups() { return m_vCarveGroups; }
    bool vCarveHasNestedRegions() const { return m_vCarveHasNestedRegions; }
    bool hasDrilling() const { return m_hasDrilling; }
    // The stay-low distance, its extended form and the long-link limit of ordinary links and of
    // links between the rings of a pocket cut with a conical cutter.
    double normalStayLowDistance() const { return m_normalLinks.stayLow; }
    double conicalStayLowDistance() const { return m_conicalLinks.stayLow; }
    double conicalLongLinkLimit() const { return m_conicalLinks.longLink; }

protected:
    void linkChains(TCChain& previous, TCChain& next, bool withinLayer);
    // The four selections from the handed-over working set: its nestings (pocketing, V-carving,
    // profiling) and its drill holes.
    void collectSelectedCurves(CurveGroups& pocketing, CurveGroups& vCarving, CurveGroups& profiling,
                               CurveGroups& drilling) const;
    // The curves the four selections give, for the memory estimate.
    virtual int selectedCurveCount() const;
    // Consecutive rings of one pocket cut with a conical cutter.
    bool usesConicalLinks(const TCChain& previous, const TCChain& next) const;

    struct LinkDistances {
        double stayLow = 0.0;
        double extended = 0.0;
        double longLink = 0.0;
    };

    VectorStrategySettings m_vector;
    const VectorWorkingSet* m_workingSet = nullptr;
    ToolpathStrategyPattern m_pattern;
    TransferSettings m_transfer;
    CurveGroups m_vCarveGroups;
    CurveGroups m_conicalPocketGroups;
    double m_vCarveTopOffset = 0.0;
    double m_topReferenceZ = 0.0;
    double m_freeMovementZ = 0.0;
    bool m_alignChainDirections = false;
    bool m_hasProfiling = false;
    bool m_hasPocketing = false;
    bool m_hasVCarving = false;
    bool m_hasDrilling = false;
    bool m_hasNonVCarving = false;
    bool m_vCarveHasNestedRegions = false;
    bool m_needsGeometry = false;
    LinkDistances m_normalLinks;
    LinkDistances m_conicalLinks;
};

class TypePolyline : public TypeBaseWithLineSrc {
public:
    TypePolyline();
    ~TypePolyline() override;

    void reset() override;
    double depthOfCut() const override;
    void setProgressWeights() override;
    int buildLayers() override;
    void releaseData() override;
    void buildLineSources(CalcProgressor& progress) override;

    // The four selections as groups of curve copies in machine coordinates (not yet placed); the
    // model's selections fill them.
    virtual void collectCurves(CurveGroups& pocketing, CurveGroups& vCarving, CurveGroups& profiling,
                               CurveGroups& drilling) const;

    const std::vector<DepthPass>& passes() const { return m_passes; }
    // Fills a pass's absolute values and floors from its relative ones: below the top reference,
    // or, for paths at the curves' own Z, the curves' heights (and the V-carving curves' top).
    void placePass(DepthPass& pass) const;
    double lowestZ() const { return m_lowestZ; }
    double vCarveDepth() const { return m_vCarveDepth; }
    // The depth the V-bit would reach without any limit (last calculation; 0 before one).
    double maxVCarveDepth() const { return m_vCarveMaxDepth; }
    double vCarveCurveDepth() const { return m_vector.vCarveCurveDepth; }
    double vCarveStepDown() const { return 0.95 * m_vector.usableConeDepth; }
    bool vCarveNeedsFlatArea() const { return m_vCarveMaxDepth - m_vector.vCarveCurveDepth > m_vCarveDepth; }
    bool vCarveDeeperThanCutter() const;
    bool vCarveExceedsLayer() const;
    bool vCarveNeedsLayers() const { return vCarveNeedsFlatArea() || vCarveExceedsLayer(); }
    // Percent of the layer-building progress the line sources take, by the kinds the last
    // calculation found.
    int lineSourceShare() const;

private:
    struct SelectedCurves {
        CurveGroups pocketing;
        CurveGroups vCarving;
        CurveGroups profiling;
        CurveGroups drilling;
    };
    // The four selections placed, cleaned and clipped, with the has-flags they give.
    void collectLineSourceCurves();
    void makeDepthPasses();

    std::vector<DepthPass> m_passes;
    SelectedCurves m_selected;
    double m_bottomZ = 0.0;
    double m_lowestZ = 0.0;
    double m_vCarveMaxHalfWidth = 0.0;
    double m_vCarveMaxDepth = 0.0;
    double m_vCarveDepth = 0.0;
    double m_lowestCurveZ = DBL_MAX;
};

} // namespace kelvora::toolpath
