#pragma once
// The layer of every strategy that works on a Z-grid. It traces the strategy's pattern into
// tours of chains of movements for its band (upper Z down to Z), then post-processes the chains:
// border and helix corrections, one machining sequence, island grouping for freeform areas, wall
// protection, entry shaping, ramps and links, and smooth transitions for Offset paths. The
// layer owns the engagement feed that lowers the feed of its movements and records the cells
// it machined.

#include "toolpath/strategies/grid/engagement.h"
#include "toolpath/strategies/grid/grid_chain.h"
#include "toolpath/strategies/tc_layer.h"

#include <memory>
#include <vector>

namespace kelvora {
class DoubleArray2D;
} // namespace kelvora

namespace kelvora::toolpath {

class TCTourGridSrc;
class ToolpathStrategyPattern;
class TypeBaseWithGridSrc;

class TCLayerGridSrc : public TCLayer {
public:
    explicit TCLayerGridSrc(TypeBaseWithGridSrc* strategy);
    ~TCLayerGridSrc() override;

    // TCLayer
    int calculate(CalcProgressor& progress) override;
    void setLevels(double z, double upperZ, bool isFinalLevel, int layerIndex) override;
    void applyFeedFactor(TCMovement& movement, const TCMovement* previous, const TCMovement* next, bool measure,
                         bool skipEngagement, bool fromLayerTop, bool noMarking) override;
    void orderChains() override;

    virtual double feedFactor(const TCMovement& movement, const TCMovement* previous, const TCMovement* next,
                              bool withEngagement, bool fromLayerTop);
    // Whether a ramp into the movement is needed; z (in-out) is the height it starts from.
    virtual bool clearanceZ(const TCMovement& movement, double margin, double& z);
    virtual void refineChainEnds();
    virtual void completeChains();
    virtual void addRamps();
    virtual void prepareCellRecord(bool resize);
    virtual int calculateHelix();
    virtual int calculateHelixStart(const ToolpathStrategyPattern& pattern);
    virtual int calculateHelixEnd(const ToolpathStrategyPattern& pattern);
    virtual int calculateHelixMain();
    virtual int calculateFromPattern();
    virtual void adjustMovements() { adjustChains(); }
    // After the entries and the corners of the links between chains are in place.
    virtual void holdChainEnds() {}
    virtual void adjustChains();
    // The one chain of previousTour that chain touches; null for none or several.
    virtual TCChainGridSrc* findTouchingChain(const TCChainGridSrc& chain, TCTourGridSrc* previousTour,
                                              TCTourGridSrc* tourBefore);
    // Whether a cell counts as machined (the round layer carries columns across its seam).
    virtual bool isMachined(int row, int column) const { return isCellMarked(row, column); }

    // 0 when some tour was traced, 3 when none; any other tour code at once.
    int buildTours(bool cellStepping, const ToolpathStrategyPattern& pattern, bool silent);
    // Moves the chains of the tours of source (null: this layer) into target (null: the chain
    // order), placing chains behind the chain of the previous tour they continue. A target
    // other than the chain order must neither own nor adopt the chains (their tours keep them).
    void collectChains(CalcProgressor& progress, data::TreeComposite* target, data::TreeComposite* source);
    void groupChainsByIsland();
    void joinTours(bool zeroGapOnly);
    void rotateClosedTours();
    void smoothTransitions();
    void finishCalculation();

    TypeBaseWithGridSrc* gridStrategy() const { return m_grid; }
    int probeHitLimit() const { return m_probeHitLimit; }
    double roughingSkin() const { return m_roughingSkin; }
    // The layer's tours in order.
    std::vector<TCTourGridSrc*> tours() const;
    std::vector<TCChain*> chainsInOrder();

protected:
    enum class TraceMode { Cells, Slanted, Round };

    // buildTours with the way every tour is traced.
    int buildToursTraced(const ToolpathStrategyPattern& pattern, bool silent, TraceMode mode);
    // Layers whose levels never end the planned depth (the tilted ones) report no final level.
    void setIsFinalLevelOverride(bool on) { m_finalLevelOff = on; }
    // A layer kind with its own rise queries hands in its feed.
    void setEngagementFeed(std::unique_ptr<EngagementFeed> feed);
    // The feed with the strategy's current Z-grid.
    EngagementFeed& feed();

    TypeBaseWithGridSrc* m_grid;

private:
    void refine();
    // A corner at the higher end of the link from p's end to c's start.
    static void addStepCornerLink(TCChain& p, TCChain& c);
    void placeChain(data::TreeComposite& target, data::TreeComposite::Position before, TCChain* chain);
    // A piece split off chain goes right after it, in its tour and in the chain order.
    void placeAfter(TCChain& chain, TCChain* tail);
    void repositionChains(TCTourGridSrc& tour, data::TreeComposite& target, const std::vector<TCTourGridSrc*>& tours,
                          std::size_t tourIndex);
    int runHelixPass(const DoubleArray2D* grid, bool perColumnOffsets, double constantOffset, bool resize,
                     std::int32_t flag, const ToolpathStrategyPattern& pattern, bool silent);

    int m_weightBuild = 60;
    int m_weightAdjust = 10;
    int m_weightOrder = 10;
    int m_weightRefine = 20;
    int m_probeHitLimit = 1;
    double m_roughingSkin = 0.0;
    bool m_finalLevelOff = false;
    std::unique_ptr<EngagementFeed> m_feed;
    // the layer's own progress counters while it calculates
    CalcProgressor* m_steps = nullptr;
    CalcProgressor* m_refineSteps = nullptr;
    // the grid and its rows the helix passes return to
    const DoubleArray2D* m_mainGrid = nullptr;
    int m_mainGridRows = 0;
};

} // namespace kelvora::toolpath
