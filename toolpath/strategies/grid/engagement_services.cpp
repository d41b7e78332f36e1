/*
 * Connects the grid layers' service interface to the engagement feed, the chain ramp and the
 * island grouping. The feed calls and rampIn need the layer's strategy and give a neutral answer
 * without one; otherwise they obtain this thread's feed from feedFor, with its settings freshly
 * read. orderByIsland works on a temporary composite of borrowed chains. installGridExtrasServices
 * makes the shared instance available to the layers.
 */
#include "toolpath/strategies/grid/engagement_services.h"

#include "toolpath/strategies/grid/engagement.h"
#include "toolpath/strategies/grid/grid_layer.h"
#include "toolpath/strategies/grid/island.h"
#include "toolpath/strategies/grid/ramp.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include <memory>

namespace kelvora::toolpath {

namespace {

// The feed of one grid layer, reading the layer's own machined-cell test.
class LayerFeed : public EngagementFeed {
public:
    // Dereferences the layer's strategy, so callers must have checked that there is one.
    explicit LayerFeed(TCLayerGridSrc& layer) : EngagementFeed(layer, *layer.gridStrategy()), m_gridLayer(layer) {}
    bool isMachined(int row, int column) const override { return m_gridLayer.isMachined(row, column); }
    TCLayerGridSrc& gridLayer() const { return m_gridLayer; }

private:
    TCLayerGridSrc& m_gridLayer;
};

// One feed per thread, rebuilt when the thread turns to another layer: the feed keeps only
// references and scratch lists, and its switches are read again on every call (the strategy
// and the layer set them while they calculate).
LayerFeed& feedFor(TCLayerGridSrc& layer)
{
    thread_local std::unique_ptr<LayerFeed> feed;
    // The strategy is compared too, because the base class holds a reference to it. A rebuild
    // destroys the old feed, so the returned reference must not be kept across calls.
    if (!feed || &feed->gridLayer() != &layer || &feed->strategy() != layer.gridStrategy())
        feed = std::make_unique<LayerFeed>(layer);
    const TypeBaseWithGridSrc& s = *layer.gridStrategy();
    feed->setSettings({s.reduceFeedForChipLoad(), s.chipLoadOnWaterline(), layer.probeHitLimit()});
    feed->setZGrid(s.zGrid());
    return *feed;
}

// Carries no data of its own and needs static lifetime, since its address is handed out below.
GridExtrasServices g_services;

} // namespace

void GridExtrasServices::applyFeedFactor(TCLayerGridSrc& layer, TCMovement& movement, const TCMovement* previous,
                                         const TCMovement* next, bool measure, bool skipEngagement,
                                         bool fromLayerTop, bool noMarking)
{
    if (layer.gridStrategy())
        feedFor(layer).applyFeedFactor(movement, previous, next, measure, skipEngagement, fromLayerTop, noMarking);
}

double GridExtrasServices::feedFactor(TCLayerGridSrc& layer, const TCMovement& movement, const TCMovement* previous,
                                      const TCMovement* next, bool withEngagement, bool fromLayerTop)
{
    // Without a strategy the movement's stored factor is returned unchanged.
    if (!layer.gridStrategy())
        return movement.feedFactor();
    return feedFor(layer).feedFactor(movement, previous, next, withEngagement, fromLayerTop);
}

bool GridExtrasServices::clearanceZ(TCLayerGridSrc& layer, const TCMovement& movement, double margin, double& z)
{
    // Without a strategy the answer matches the case of no machined neighbours: true, with z kept.
    return !layer.gridStrategy() || feedFor(layer).clearanceZ(movement, margin, z);
}

bool GridExtrasServices::rampIn(TCChain& chain, bool trackCells, const TCChain* previous)
{
    auto* layer = dynamic_cast<TCLayerGridSrc*>(chain.layer());
    const TypeBaseWithGridSrc* grid = layer ? layer->gridStrategy() : nullptr;
    // The emptiness test also protects the firstMovement() dereference below.
    if (!grid || chain.isEmpty())
        return false;
    const GridSourceSettings& g = grid->gridSettings();
    RampSettings settings;
    const auto* gridChain = dynamic_cast<const TCChainGridSrc*>(&chain);
    settings.topZ = gridChain ? gridChain->rampTopZ() : layer->upperZAt(chain.firstMovement()->gridRow());
    settings.rampAngleDeg = g.rampingAngleDeg;
    settings.fluteDiameter = g.fluteDiameter;
    settings.cutterStep = g.cutterCentreStep;
    if (!g.materialTopByColumn.empty()) {
        // The row is ignored. A column outside the list gets an infinite top, so it sets no limit.
        settings.materialTop = [grid](int, int column) {
            const auto& tops = grid->gridSettings().materialTopByColumn;
            return column >= 0 && column < int(tops.size()) ? tops[std::size_t(column)] : HUGE_VAL;
        };
    }
    // The feed is passed on only when cells are tracked; otherwise the ramp gets null.
    return ChainRamp(chain, settings, trackCells ? &feedFor(*layer) : nullptr).rampIn(trackCells, previous);
}

std::vector<TCChain*> GridExtrasServices::orderByIsland(const std::vector<TCChain*>& chains, int mergeDistance)
{
    data::TreeComposite sequence;
    // The chains stay their owner's: ownership is switched off before the first append.
    sequence.setOwnsChildren(false);
    sequence.clearAdoptChildren();
    for (TCChain* c : chains)
        sequence.append(c);
    std::vector<TCChain*> order;
    // Fewer than two groups yields an empty list rather than the input order. The cast relies on
    // the sequence still holding only chains after grouping.
    if (groupChainsByIsland(sequence, mergeDistance) >= 2) {
        for (data::TreeComponent* c : sequence.children())
            order.push_back(static_cast<TCChain*>(c));
    }
    sequence.clear();
    return order;
}

void installGridExtrasServices()
{
    setGridLayerServices(&g_services);
}

} // namespace kelvora::toolpath
