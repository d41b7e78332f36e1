#pragma once
// The calculation pipeline every strategy that builds its own tree shares: the fixed order of
// steps and their progress shares, the settings taken from the operation, the link distances,
// the decision whether the tool may stay low between two paths or must retract, and the final
// flattening of the tree into the result arrays. Subclasses fill in the steps.

#include "toolpath/core/pipeline_settings.h"
#include "toolpath/strategies/batch_allocator.h"
#include "toolpath/strategies/tc_holders.h"
#include "toolpath/strategies/tc_movement.h"

#include "foundation/math/point2d.h"
#include "grid/bit_array.h"

#include <functional>
#include <vector>

namespace kelvora {
class DoubleArray2D;
} // namespace kelvora

namespace kelvora::toolpath {

class TCChain;
class TCLayer;

class TypeBaseRoot : public TCSingle {
public:
    TypeBaseRoot();
    ~TypeBaseRoot() override;

    // TypeRoot
    void setOperation(OperationBase* operation, Part* part) override;
    int calculate(IProgress* progress) override;
    // releaseData, visited cells emptied, the tree cleared.
    void clear() override;

    // Pipeline steps.
    virtual PipelineSettings readSettings() const;
    virtual void initCalculation(const PipelineSettings& settings);
    virtual bool prepare() { return true; }
    virtual void reset();
    virtual int layerCount() const;
    virtual double depthOfCut() const = 0;
    virtual double layerStep() const;
    virtual double retractHeightFirst(int row) const;
    virtual double retractHeight(int row) const;
    virtual void linkChainsInLayer(TCChain& previous, TCChain& next) = 0;
    virtual bool isSkippedCell(int row, int column) const;
    virtual void setProgressWeights();
    virtual void prepareDistances();
    virtual int buildLayers() = 0;
    virtual void finishLayers() = 0;
    virtual void releaseData() = 0;
    virtual void storeResult();
    virtual void linkChainsBetweenLayers(TCChain& previous, TCChain& next) = 0;
    virtual void linkHeights(const TCMovement& a, const TCMovement& b, double ha, double hb, double& low, double& high,
                             bool* exact) const;
    virtual bool separatesLevels() const { return false; }
    virtual bool mayLinkDirectly(int, int, int, int) const { return true; }
    // A straight link from a to b at their heights stays on or above the machined surface.
    virtual bool directLinkClearsSurface(const TCMovement&, const TCMovement&) const { return true; }
    // Whether a hop to a neighbouring cell along a row or column may pass over ground higher than
    // its two nodes, so that a direct one must clear the surface (directLinkClearsSurface).
    virtual bool checksStraightNeighbourHops() const { return false; }
    // Where neither asks the surface, whether the drop height bends down between two nodes next
    // to each other along a row or column so far that a straight hop would pass under it.
    virtual bool straightHopDipsUnderDrop(const TCMovement&, const TCMovement&) const { return false; }
    // The flat movement order when the strategy connects chains across layers (sub-areas);
    // empty means tree order.
    const std::vector<TCChain*>& chainOrder() const { return m_chainOrder; }

    // Whether the tool stays low from chain end a to chain start b, and the two link heights.
    bool decideLink(const TCMovement& a, const TCMovement& b, double& h1, double& h2, bool planeOnly, bool allowDirect,
                    bool keepLevel, const BitBooleanArray2D* skipMask) const;
    bool mustLift(const TCMovement& a, const TCMovement& b, bool planeOnly) const;
    // False for two link movements; otherwise true unless the operation machines rotary and the
    // rotation axis would need extra turns between the two (the operation's wrap angle).
    bool isPlainLink(const TCMovement& a, const TCMovement& b) const;
    // The grid height at a fractional grid position, skipped cells left out.
    double heightAt(double row, double column) const;
    bool isSkippedNear(double row, double column) const;
    void linkOrRetract(bool direct, TCChain& previous, TCChain& next, double h1, double h2);
    void retractAtChainStart(TCChain& chain, bool first);
    void retractAtChainEnd(TCChain& chain, bool last);
    // Links consecutive layers, then the first retract before and the last after the tree.
    void linkLayers();
    void finishEachLayer();
    // Each layer's large rotary steps, and the step from one layer's end to the next start.
    void splitRotaryStepsBetweenLayers();

    // The layers in order.
    std::vector<TCLayer*> layerNodes() const;
    // Flattening (storeResult's two halves).
    void fillMovements();
    // The indices, ascending, of the records of the last fillMovements that came from ramp
    // points. The records do not keep the mark (the toolpath file stores their flags), so a
    // pass over the records that must tell ramps from other cuts reads it here before
    // changing them.
    const std::vector<std::size_t>& rampRecords() const { return m_rampRecords; }
    void fillLayerValues();

    data::BatchAllocator<TCMovement>& pool() { return m_pool; }
    void forgetChain(TCChain* chain);

    bool plungeReduced() const { return m_plungeReduced; }
    double plungeFactor() const { return m_plungeFactor; }
    double approachFactor() const { return m_approachFactor; }
    double roundedFeedRate() const { return m_roundedFeedRate; }
    bool cutterIsConical() const { return m_cutterIsConical; }
    double materialTopZ() const { return m_materialTopZ; }
    bool useRoughingLayers() const { return m_useRoughingLayers; }
    // Offset, Waterline or Contour: the grid layers treat chain entries differently.
    virtual bool isOffsetFamily() const { return false; }
    bool isChildStrategy() const { return m_isChildStrategy; }
    double positionTolerance() const { return m_positionTolerance; }
    double longLinkLimit() const { return m_longLinkLimit; }
    double stayLowDistance() const { return m_stayLowDistance; }
    double extendedStayLowDistance() const { return m_extendedStayLowDistance; }
    const PipelineSettings& settings() const { return m_settings; }
    double roundZ(double z) const { return m_settings.roundZ ? m_settings.roundZ(z) : z; }

protected:
    void setGrid(const DoubleArray2D* grid);
    void registerLayerCells(TCLayer& layer);
    void setRetractHeights(double first, double normal)
    {
        m_retractZFirst = first;
        m_retractZ = normal;
    }
    void setStayLowDistance(double d) { m_stayLowDistance = d; }
    // The three distances the link decision reads: stay low, its extended form, the long-link limit.
    void setLinkDistances(double stayLow, double extended, double longLink)
    {
        m_stayLowDistance = stayLow;
        m_extendedStayLowDistance = extended;
        m_longLinkLimit = longLink;
    }
    void setStepValue(double s) { m_stepValue = s; }

    std::vector<TCChain*> m_chainOrder;
    const DoubleArray2D* m_grid = nullptr;
    int m_gridRows = 0;
    int m_gridColumns = 0;
    int m_lastRow = -1;
    int m_lastColumn = -1;
    bool m_allowStayLow = true;
    bool m_alwaysStayLow = false;
    bool m_noNearLinks = false;
    bool m_liftOnRowChange = false;
    bool m_liftOnColumnChange = false;
    bool m_isFirstChild = false;
    bool m_isLastChild = false;
    double m_linkClearance = 0.0;
    std::vector<int> m_progressWeights{85, 5, 10};

private:
    void setLinkHeights(double& h1, double& h2, double u, double e, bool close, bool planeOnly) const;
    // The highest of the nodes on either side of the straight line between two nodes, where it
    // crosses the rows or columns between them (the ends left out).
    double maxBesideLine(int r0, int c0, int r1, int c1) const;
    // A link from a to b with the tool at heights ha and hb (model units).
    struct LinkQuery {
        const TCMovement* a = nullptr;
        const TCMovement* b = nullptr;
        double ha = 0.0;
        double hb = 0.0;
        bool planeOnly = false; // the link stays at the curve reference level
        bool exactTest = false; // make the exact test; it is made only when ha == hb
    };
    // u: the height the link runs at; e: the highest surface under it. exact: the test's
    // answer when it is made, false when it was asked for with ha != hb, else untouched.
    void linkHeightsAlong(const LinkQuery& query, double& u, double& e, bool& exact) const;
    bool withinLimit(double d, double limit) const { return d < limit || std::fabs(d - limit) <= 0.1; }
    TCMovement* makeRetract(const TCMovement& end, double h) const;

    data::BatchAllocator<TCMovement> m_pool;
    std::vector<std::size_t> m_rampRecords;
    PipelineSettings m_settings;
    const BitBooleanArray2D* m_skipMask = nullptr;
    bool m_isChildStrategy = false;
    bool m_useRoughingLayers = false;
    double m_curveReferenceZ = 0.0;
    double m_materialTopZ = 0.0;
    double m_retractZFirst = 0.0;
    double m_retractZ = 0.0;
    double m_stepValue = 0.0;
    double m_plungeFactor = 1.0;
    double m_plungeSlope = -0.5773502691896257;
    double m_approachFactor = 1.0;
    bool m_plungeReduced = false;
    double m_longLinkLimit = 0.0;
    double m_stayLowDistance = 0.0;
    double m_extendedStayLowDistance = 0.0;
    bool m_neverStayLow = false;
    double m_positionTolerance = 0.01;
    double m_roundedFeedRate = 0.0;
    BitBooleanArray2D m_visitedCells;
    bool m_cutterIsConical = false;
};

} // namespace kelvora::toolpath
