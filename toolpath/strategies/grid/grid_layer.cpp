/*
 * Calculates one Z level of a grid toolpath: the lines of a pattern are traced over the strategy's
 * Z-grid into tours of chains, which are then corrected, ordered, refined and given their links
 * and feeds. calculate runs these stages in a fixed order; once ordered, the chains stay in their
 * tours and also stand in a sequence that holds the order of travel. Tracing results are 0 for
 * something traced and 3 for nothing, while other values are handed up at once. The stages share
 * the strategy's selected grid, the record of machined cells and the progress pointers. Threaded
 * passes work on their own tour or chain, and the layer's tree is changed before or after them.
 */
#include "toolpath/strategies/grid/grid_layer.h"

#include "toolpath/strategies/grid/grid_tour.h"
#include "toolpath/strategies/grid/island.h"
#include "toolpath/strategies/grid/ramp.h"
#include "toolpath/strategies/grid3d/type_offset.h"
#include "toolpath/strategies/batch_allocator.h"
#include "toolpath/strategies/toolpath_strategy_pattern.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include "toolpath/core/calc_exception.h"

#include "foundation/core/process_exception.h"
#include "foundation/math/point2d.h"
#include "foundation/platform/row_parallel.h"
#include "vector/segment_math.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace kelvora::toolpath {

namespace {

// Restores the main tracing state of the strategy however a helix pass ends: per-column Y
// offsets on, no constant offset, the main Z-grid, no ring flag.
class HelixStateGuard {
public:
    // Building the guard changes nothing; the main state is put back when it goes out of scope, so
    // it has to be built before the first pass switches the grid.
    HelixStateGuard(TCLayerGridSrc& layer, TypeBaseWithGridSrc& strategy) : m_layer(layer), m_strategy(strategy) {}
    // A copy would reset the strategy a second time when it ended, possibly in the middle of a
    // pass.
    HelixStateGuard(const HelixStateGuard&) = delete;
    HelixStateGuard& operator=(const HelixStateGuard&) = delete;
    ~HelixStateGuard()
    {
        m_strategy.setLayerFlags(0);
        m_strategy.setRotaryYOffset(true, 0.0);
        m_strategy.selectZGrid(nullptr);
        m_layer.prepareCellRecord(false);
    }

private:
    TCLayerGridSrc& m_layer;
    TypeBaseWithGridSrc& m_strategy;
};

// A pattern of one tour: the lines of the given tour.
void copyTour(ToolpathStrategyPattern& to, const ToolpathStrategyPatternTour& from)
{
    ToolpathStrategyPatternTour& tour = to.addTour(from.kind());
    tour.assignLines(from);
    // The gap fill has to come along because buildToursTraced hands it to the traced tour as its
    // closing flag.
    tour.setGapFill(from.gapFill());
    tour.setLineType(from.lineType());
}

// The static cast relies on the pattern holding nothing but tours. The pointers are borrowed, so
// the pattern has to outlive the list.
std::vector<const ToolpathStrategyPatternTour*> patternTours(const ToolpathStrategyPattern& pattern)
{
    std::vector<const ToolpathStrategyPatternTour*> tours;
    for (const auto* c : pattern.children())
        tours.push_back(static_cast<const ToolpathStrategyPatternTour*>(c));
    return tours;
}

// Gives null for a node that is not a grid chain, and callers pass over those.
TCChainGridSrc* asGridChain(data::TreeComponent* c)
{
    return dynamic_cast<TCChainGridSrc*>(c);
}

} // namespace

// The strategy is dereferenced for the feed, so it must not be null.
TCLayerGridSrc::TCLayerGridSrc(TypeBaseWithGridSrc* strategy)
    : TCLayer(strategy), m_grid(strategy), m_feed(std::make_unique<EngagementFeed>(*this, *strategy))
{
}

TCLayerGridSrc::~TCLayerGridSrc() = default;

// The settings are read from the old feed before it is replaced, or they would be lost with it.
// The new feed must not be null, since it is used at once. Its Z-grid is not set here: feed()
// hands that over at the next use.
void TCLayerGridSrc::setEngagementFeed(std::unique_ptr<EngagementFeed> feed)
{
    const EngagementSettings settings = m_feed->settings();
    m_feed = std::move(feed);
    m_feed->setSettings(settings);
}

EngagementFeed& TCLayerGridSrc::feed()
{
    // the helix passes switch the grid the strategy reads (the feed pass reads it on several
    // threads: no write unless it changed)
    if (m_feed->zGrid() != m_grid->zGrid())
        m_feed->setZGrid(m_grid->zGrid());
    return *m_feed;
}

// Has to run before the level is traced, since it derives the per-level values. The probe hit
// limit is 2 only for a path step of 1 with fewer than 34 cutter grid rows: 33 rows give 2, 34
// give 1. The skin applies to the first layer alone and is 0 on the others. The feed gets its
// settings last because the limit is one of them.
void TCLayerGridSrc::setLevels(double z, double upperZ, bool isFinalLevel, int layerIndex)
{
    TCLayer::setLevels(z, upperZ, m_finalLevelOff ? false : isFinalLevel, layerIndex);
    const auto& g = m_grid->gridSettings();
    m_probeHitLimit = m_grid->pathStep() == 1 && g.cutterGridRows < 34 ? 2 : 1;
    m_roughingSkin = g.roughingSkin > 0.0 && isFirstLayer(*this) ? g.roughingSkin : 0.0;
    m_feed->setSettings({m_grid->reduceFeedForChipLoad(), m_grid->chipLoadOnWaterline(), m_probeHitLimit});
}

// The list is a snapshot, so callers can move chains between the tours or remove tours from the
// layer without disturbing their own loop. Children of another type are left out.
std::vector<TCTourGridSrc*> TCLayerGridSrc::tours() const
{
    std::vector<TCTourGridSrc*> list;
    for (auto* c : children())
        if (auto* t = dynamic_cast<TCTourGridSrc*>(c))
            list.push_back(t);
    return list;
}

// firstChain and nextChain share a position kept in the layer, so two walks cannot be nested.
// Taking the whole list first lets the loops over it insert chains or start another walk.
std::vector<TCChain*> TCLayerGridSrc::chainsInOrder()
{
    std::vector<TCChain*> list;
    for (TCChain* c = firstChain(); c; c = nextChain())
        list.push_back(c);
    return list;
}

int TCLayerGridSrc::calculate(CalcProgressor& parent)
{
    CalcProgressor steps(parent, 100);
    m_steps = &steps;
    // m_steps points to a local object, so it has to be null again on every way out, a thrown
    // cancel included.
    struct Clear {
        CalcProgressor*& p;
        ~Clear() { p = nullptr; }
    } clear{m_steps};

    steps.beginStep(m_weightBuild);
    if (m_grid->wrapRoughingLayers())
        m_grid->adaptColumnStepToLayer(z(), upperZ());
    const int reduced = m_grid->numReducedInitialPaths();
    // The margins are counted in grid cells: 2 reduced paths with a row step of 3 and a column
    // step of 4 give 6 rows and 8 columns. They are set before tracing, as the tours read the
    // layer.
    setMargins(reduced * m_grid->pathRowStep(), reduced * m_grid->pathColumnStep());
    if (m_grid->gridSettings().useHelixRotation) {
        calculateHelix();
    } else {
        prepareCellRecord(true);
        const int r = calculateFromPattern();
        // Nothing traced, result 3, leaves here as well, before the layer is ordered, refined or
        // finished.
        if (r != 0)
            return r;
    }
    hook();

    steps.beginStep(m_weightAdjust);
    if (m_grid->adjustMovementsEnabled())
        adjustMovements();
    hook();

    steps.beginStep(m_weightOrder);
    if (m_grid->useSort())
        orderChains();
    hook();

    steps.beginStep(m_weightRefine);
    if (m_grid->refineChainsEnabled())
        refine();
    finishCalculation();
    steps.setStepOrThrow(steps.count());
    return 0;
}

// The chain ends come first because they can split chains; the later steps fetch the chains anew
// and so see the pieces. The ten progress units are shared out as 2, 1 and 7, the last part going
// to completeChains, where the feed and link work is.
void TCLayerGridSrc::refine()
{
    CalcProgressor second(*m_steps, 10);
    m_refineSteps = &second;
    hook();
    refineChainEnds();
    second.advanceOrThrow(2);
    hook();
    linkNeighbourChains();
    second.advanceOrThrow(1);
    hook();
    second.beginStep(7);
    completeChains();
    hook();
    m_refineSteps = nullptr;
}

void TCLayerGridSrc::prepareCellRecord(bool resize)
{
    // The ring passes of a helix pass false and leave the record as it stands; the main pass sizes
    // it. The size is taken from the strategy, so the grid has to be selected before this call.
    if (!resize)
        return;
    if (m_grid->reduceFeedForChipLoad() || m_grid->gridSettings().usesRoughingRamping)
        sizeMachinedCells(m_grid->gridRows(), m_grid->gridColumns());
}

void TCLayerGridSrc::finishCalculation()
{
    emptyMachinedCells();
    finalize();
    m_grid->pool().clear();
    // The layer stays while the next ones are traced.
    renewPoolNodes();
}

// Chooses between cell and slanted tracing; round tracing is reached through buildToursTraced
// directly.
int TCLayerGridSrc::buildTours(bool cellStepping, const ToolpathStrategyPattern& pattern, bool silent)
{
    return buildToursTraced(pattern, silent, cellStepping ? TraceMode::Cells : TraceMode::Slanted);
}

int TCLayerGridSrc::buildToursTraced(const ToolpathStrategyPattern& pattern, bool silent, TraceMode mode)
{
    // Stands in as the parent when no calculation is running and m_steps is null. The tour
    // progress gets at least one step, so an empty pattern does not ask for zero.
    CalcProgressor none;
    CalcProgressor tourProgress(m_steps ? *m_steps : none, std::max(1, pattern.stepCount()));
    hook();
    // Every pattern tour is traced into a tour of its own, each on its own and in any order
    // on the calculation's threads: a tour reads the grids and the layer and writes only its
    // own chains, so the tours are the same for any number of threads. They all stand in the
    // layer first, since the tracing reads the layer's levels through the tree.
    const auto patterns = patternTours(pattern);
    const int count = int(patterns.size());
    std::vector<TCTourGridSrc*> traced(patterns.size());
    for (int i = 0; i < count; ++i) {
        traced[std::size_t(i)] = new TCTourGridSrc(m_grid, false);
        append(traced[std::size_t(i)]);
        traced[std::size_t(i)]->setClosingFlag(patterns[std::size_t(i)]->gapFill());
    }
    // Starts at 3, nothing traced, so that a tour the threads never reach after a cancel counts as
    // empty and not as a success.
    std::vector<int> results(patterns.size(), 3);
    auto traceOne = [&](int first, int last) {
        const data::PrivateAllocationScope privateAllocation;
        for (int i = first; i <= last; ++i) {
            TCTourGridSrc& tour = *traced[std::size_t(i)];
            const ToolpathStrategyPatternTour& p = *patterns[std::size_t(i)];
            results[std::size_t(i)] =
                mode == TraceMode::Round ? tour.tracePatternRound(p) : tour.tracePattern(p, mode == TraceMode::Cells);
        }
    };
    try {
        forEachChunk(count, 1, defaultThreadCount(), traceOne, [&](int) { return !tourProgress.isCancelled(); });
    } catch (const ProcessException&) {
        // Callers of the calculation deal in CalcException, so what the threads throw as a
        // ProcessException is translated here.
        throw CalcException(1);
    }
    if (!silent)
        tourProgress.setStepOrThrow(tourProgress.count());
    // One traced tour is enough for success: results 3, 0, 3 give 0 and 3, 3 give 3. The first
    // other value is returned as it is, before the empty tours are taken out.
    bool any = false;
    for (int r : results) {
        if (r == 0)
            any = true;
        else if (r != 3)
            return r;
    }
    // a pattern tour that gave nothing leaves no tour behind
    std::size_t k = 0;
    // k moves on only when the next traced tour is met, so tours an earlier helix pass left in the
    // layer are passed over even if empty. With old tours A and B and new tours T0 (empty) and T1,
    // k stays 0 over A and B, T0 raises it to 1 and is erased, and T1 is then compared with
    // traced[1]. eraseAt gives the following position, which keeps the loop valid.
    for (auto it = begin(); it != end();) {
        // the traced tours stand last, in their order
        const bool mine = k < traced.size() && *it == traced[k];
        k += mine ? 1 : 0;
        it = mine && traced[k - 1]->isEmpty() ? eraseAt(it) : std::next(it);
    }
    hook();
    finishChains();
    removeEmptyChildren();
    return any ? 0 : 3;
}

int TCLayerGridSrc::calculateFromPattern()
{
    return buildTours(m_grid->mainStrategy() != 5, m_grid->pattern(), false);
}

// Without a grid the pass counts as nothing traced, so a helix can do without either ring. The
// grid, offset and flag must be set before buildTours, since the tracing reads them from the
// strategy. The flag is cleared here after a normal return; after an exception the guard in
// calculateHelix does it.
int TCLayerGridSrc::runHelixPass(const DoubleArray2D* grid, bool perColumnOffsets, double constantOffset, bool resize,
                                 std::int32_t flag, const ToolpathStrategyPattern& pattern, bool silent)
{
    if (!grid)
        return 3;
    m_grid->selectZGrid(grid);
    m_grid->setRotaryYOffset(perColumnOffsets, constantOffset);
    prepareCellRecord(resize);
    m_grid->setLayerFlags(flag);
    const int r = buildTours(true, pattern, silent);
    m_grid->setLayerFlags(0);
    return r;
}

int TCLayerGridSrc::calculateHelixStart(const ToolpathStrategyPattern& pattern)
{
    return runHelixPass(m_grid->gridSettings().alternateGridA, false, 0.0, false, CalcRingStart, pattern, true);
}

int TCLayerGridSrc::calculateHelixEnd(const ToolpathStrategyPattern& pattern)
{
    const auto& g = m_grid->gridSettings();
    // Shifts the end ring by the full extent of the main grid: a path distance of 0.5 over 200
    // rows gives 100. The row count is the one saved in calculateHelix, because by now another
    // grid may be selected.
    const double offset = g.toolpathDistance * m_mainGridRows;
    return runHelixPass(g.alternateGridB, false, offset, false, CalcRingEnd, pattern, true);
}

int TCLayerGridSrc::calculateHelixMain()
{
    return runHelixPass(m_mainGrid, true, 0.0, true, 0, m_grid->pattern(), false);
}

int TCLayerGridSrc::calculateHelix()
{
    // The main grid and its row count are kept before the first pass selects another grid; the
    // main pass and the offset of the end ring depend on them.
    m_mainGrid = m_grid->zGrid();
    m_mainGridRows = m_grid->gridRows();
    // the operation's state is the main one again on every way out, a thrown cancel included
    HelixStateGuard guard(*this, *m_grid);
    const auto tours = patternTours(m_grid->pattern());
    ToolpathStrategyPattern ring;
    // For strategy type 11 the end ring is traced before the main part and the start ring after
    // it, and both rings take the last tour of the pattern in place of the first. Without tours
    // the ring pattern stays empty and the ring passes give 3.
    const bool endFirst = m_grid->strategyType() == 11;
    if (!tours.empty())
        copyTour(ring, endFirst ? *tours.back() : *tours.front());
    const int r1 = endFirst ? calculateHelixEnd(ring) : calculateHelixStart(ring);
    if (r1 != 0 && r1 != 3)
        return r1;
    const int r2 = calculateHelixMain();
    if (r2 != 0 && r2 != 3)
        return r2;
    const int r3 = endFirst ? calculateHelixStart(ring) : calculateHelixEnd(ring);
    if (r3 != 0 && r3 != 3)
        return r3;
    // A pass that traced nothing does not stop the others; 3 comes back only when none of the
    // three gave anything.
    return r1 == 3 && r2 == 3 && r3 == 3 ? 3 : 0;
}

// Boundary correction takes precedence: with it on, the chains are not clipped to the helix range.
// The correction stays within each chain and so runs on threads, while clipping can leave empty
// chains that are removed from the tree afterwards.
void TCLayerGridSrc::adjustChains()
{
    const auto& g = m_grid->gridSettings();
    if (g.hasBoundaryCorrection) {
        // each chain moves its own movements
        forEachChainOnThreads(
            chainsInOrder(),
            [](std::size_t, TCChain& c) {
                if (auto* chain = asGridChain(&c))
                    chain->applyBoundaryCorrection();
            },
            nullptr);
    } else if (g.useHelixRotation) {
        for (TCChain* c : chainsInOrder())
            if (auto* chain = asGridChain(c))
                chain->clipToHelixRange(g.helixStartX, g.helixEndX);
        removeEmptyChildren();
    }
}

void TCLayerGridSrc::orderChains()
{
    const int main = m_grid->mainStrategy();
    if (main == 2)
        joinTours(false);
    if (main == 5) {
        const auto* offset = dynamic_cast<const TypeOffset*>(m_grid);
        const bool keepsShortChains = offset && offset->fillsGaps();
        // Chains are joined within their tour before the tour is rotated, so the gaps compared are
        // those between joined chains. Directions and the joining of consecutive chains come
        // after, since they go by the new order.
        for (TCTourGridSrc* t : tours())
            t->joinChainsEitherWay();
        rotateClosedTours();
        for (TCTourGridSrc* t : tours()) {
            if (m_grid->isMeander())
                optimiseChainDirections(*t);
            t->joinConsecutiveChains();
            // The strips that fill the gaps between the passes are short chains: they stay.
            if (!keepsShortChains)
                t->removeDuplicatesAndShortChains(m_grid->gridLinesPerStep());
        }
        removeEmptyChildren();
        for (TCTourGridSrc* t : tours())
            if (t->closingFlag())
                t->sortChains(true, m_grid->isMeander());
    }
    removeEmptyChildren();
    CalcProgressor none;
    collectChains(m_steps ? *m_steps : none, nullptr, nullptr);
    if (m_grid->gridSettings().isFreeformArea)
        groupChainsByIsland();
    if (main == 5)
        restartClosedChains(m_grid->strategyType() == 16);
    TCLayer::orderChains();
}

// The sequence is recognised by its address. A chain inserted in its middle has to be told its
// sequence layer here, while the end goes through appendToSequence; in another composite a plain
// insert is enough.
void TCLayerGridSrc::placeChain(data::TreeComposite& target, data::TreeComposite::Position before, TCChain* chain)
{
    if (&target == &sequence()) {
        if (before == target.end())
            appendToSequence(chain);
        else {
            target.insert(before, chain);
            chain->setSequenceLayer(this);
        }
        return;
    }
    target.insert(before, chain);
}

// Merges the tours into one order of travel. The first tour goes in as it stands. Each later chain
// is placed behind the one chain of the previous tour it touches, if that is a short way, and at
// the end otherwise. The layer mark records that a chain follows a fitting neighbour, and
// repositionChains reads it.
void TCLayerGridSrc::collectChains(CalcProgressor& progress, data::TreeComposite* target, data::TreeComposite* source)
{
    data::TreeComposite& into = target ? *target : sequence();
    data::TreeComposite& from = source ? *source : *this;
    std::vector<TCTourGridSrc*> list;
    for (auto* c : from.children())
        if (auto* t = dynamic_cast<TCTourGridSrc*>(c))
            list.push_back(t);
    if (list.empty())
        return;
    CalcProgressor steps(progress, int(list.size()));
    const bool meander = m_grid->isMeander();
    auto chainsOf = [](TCTourGridSrc* t) {
        std::vector<TCChainGridSrc*> v;
        for (auto* c : t->children())
            if (auto* chain = asGridChain(c))
                v.push_back(chain);
        return v;
    };
    for (TCChainGridSrc* c : chainsOf(list.front())) {
        c->setLayerMark(false);
        placeChain(into, into.end(), c);
    }
    steps.advanceOrThrow(1);
    for (std::size_t t = 1; t < list.size(); ++t) {
        TCTourGridSrc* previous = list[t - 1];
        TCTourGridSrc* tour = list[t];
        TCTourGridSrc* before = t >= 2 ? list[t - 2] : nullptr;
        // With a single chain on either side there is no choice to make, so the tour order is
        // kept.
        const bool few = previous->childCount() < 2 || tour->childCount() < 2;
        for (TCChainGridSrc* c : chainsOf(tour)) {
            c->setLayerMark(false);
            if (few) {
                placeChain(into, into.end(), c);
                continue;
            }
            auto* last = static_cast<TCChain*>(into.lastChild());
            if (last && last->lastMovement() && c->firstMovement()
                && c->firstMovement()->sameCell(*last->lastMovement())) {
                c->setLayerMark(true);
                placeChain(into, into.end(), c);
                continue;
            }
            TCChainGridSrc* r = findTouchingChain(*c, previous, before);
            auto at = r ? into.find(r) : into.end();
            if (!r || at == into.end()) {
                placeChain(into, into.end(), c);
                continue;
            }
            // Turning a chain round has to save more than 1.0: with 10 forward, a reversed
            // distance of 9.5 keeps the direction and 8.5 reverses it.
            const bool reverse = meander && r->distanceTo(*c) > r->distanceTo(*c, true) + 1.0;
            auto after = std::next(at);
            if (after != into.end()) {
                const double fit = reverse ? r->distanceTo(*c, true) : r->distanceTo(*c);
                // The chain goes between r and its follower only if it is nearer to r than the
                // follower is. At distance 2, a follower at 5 is pushed back, while one at 1.5
                // stays and the chain goes to the end.
                if (!(fit < r->distanceTo(*static_cast<TCChain*>(*after)))) {
                    placeChain(into, into.end(), c);
                    continue;
                }
            }
            if (reverse)
                c->reverse();
            c->setLayerMark(true);
            placeChain(into, after, c);
        }
        if (m_grid->mainStrategy() == 5 && !tour->closingFlag())
            repositionChains(*tour, into, list, t);
        steps.advanceOrThrow(1);
    }
    if (meander)
        optimiseChainDirections(sequence());
}

// Tries to move the unmarked chains of a tour behind a marked chain of the same tour where the
// links get shorter. The present cost is the link from the chain before plus the link to the chain
// after, a neighbour that does not exist counting as 0. The tour must already be in the target.
void TCLayerGridSrc::repositionChains(TCTourGridSrc& tour, data::TreeComposite& target,
                                      const std::vector<TCTourGridSrc*>& list, std::size_t tourIndex)
{
    const bool meander = m_grid->isMeander();
    auto link = [](const TCChain* a, const TCChain* b, bool reversed) {
        return a && b ? a->distanceTo(*b, reversed) : 0.0;
    };
    auto neighbourTourTouches = [&](const TCChainGridSrc& c) {
        // For tour 0 the first index wraps round to a huge value, which the size test below passes
        // over.
        for (std::size_t k : {tourIndex - 1, tourIndex + 1}) {
            if (k >= list.size() || list[k]->closingFlag())
                continue;
            for (auto* o : list[k]->children())
                if (auto* other = asGridChain(o);
                    other && !other->layerMark() && c.touches(*other, m_grid->pathRowStep(), m_grid->pathColumnStep()))
                    return true;
        }
        return false;
    };
    std::vector<TCChainGridSrc*> chains;
    for (auto* c : tour.children())
        if (auto* chain = asGridChain(c))
            chains.push_back(chain);
    for (TCChainGridSrc* c : chains) {
        if (c->layerMark())
            continue;
        auto at = target.find(c);
        if (at == target.end())
            continue;
        auto* a = at == target.begin() ? nullptr : static_cast<TCChain*>(*std::prev(at));
        auto* b = std::next(at) == target.end() ? nullptr : static_cast<TCChain*>(*std::next(at));
        const double cost = link(a, c, false) + (b ? c->distanceTo(*b) : 0.0);
        double best = cost;
        bool reversed = false;
        TCChain* bestM = nullptr;
        for (TCChainGridSrc* m : chains) {
            if (m == c || !m->layerMark())
                continue;
            auto mAt = target.find(m);
            if (mAt == target.end() || std::next(mAt) == target.end())
                continue;
            auto* n = static_cast<TCChain*>(*std::next(mAt));
            const double t = m->distanceTo(*c);
            const double u = meander ? m->distanceTo(*c, true) : 0.0;
            const double v = meander ? std::min(t, u + 1.0) : t;
            // The link to m alone is a lower bound for the new cost, so m is dropped early when
            // even that does not save more than 1.0. With best 20, a link of 19.5 is dropped; one
            // of 4 with 6 on to n gives 10 and becomes the new best.
            if (!(best > v + 1.0))
                continue;
            double w = t + c->distanceTo(*n);
            // c reversed: from its first movement to n
            const double wr = u + c->distanceTo(*n, false, true) + 1.0;
            if (meander)
                w = std::min(w, wr);
            if (best > w + 1.0) {
                best = w;
                bestM = m;
                reversed = meander && w != t + c->distanceTo(*n);
            }
        }
        // A chain touching an unmarked chain of a neighbouring tour stays put, so that the two are
        // not torn apart.
        if (bestM && cost > best && !neighbourTourTouches(*c)) {
            if (reversed)
                c->reverse();
            target.moveNode(target.find(c), std::next(target.find(bestM)));
            // Once marked, it can take further chains of the tour behind itself.
            c->setLayerMark(true);
        }
    }
}

TCChainGridSrc* TCLayerGridSrc::findTouchingChain(const TCChainGridSrc& chain, TCTourGridSrc* previousTour,
                                                  TCTourGridSrc*)
{
    if (!previousTour)
        return nullptr;
    TCChainGridSrc* found = nullptr;
    for (auto* c : previousTour->children()) {
        auto* k = asGridChain(c);
        if (!k || !k->touches(chain, m_grid->pathRowStep(), m_grid->pathColumnStep()))
            continue;
        // A second touching chain makes the neighbour ambiguous, so none is given and the caller
        // appends the chain at the end.
        if (found)
            return nullptr;
        found = k;
    }
    return found;
}

void TCLayerGridSrc::groupChainsByIsland()
{
    // chains no island takes stay in the sequence, after the islands
    toolpath::groupChainsByIsland(sequence(), m_grid->pathStep());
}

void TCLayerGridSrc::joinTours(bool zeroGapOnly)
{
    const auto list = tours();
    for (std::size_t i = 1; i < list.size(); ++i) {
        TCTourGridSrc* p = list[i - 1];
        TCTourGridSrc* t = list[i];
        // The last chain of p is about to leave it, so p needs a second one in order not to end up
        // empty.
        if (p->childCount() < 2 || t->childCount() < 2)
            continue;
        auto* last = static_cast<TCChain*>(p->lastChild());
        auto* first = static_cast<TCChain*>(t->firstChild());
        const double d = last->distanceTo(*first);
        if (std::fabs(d) <= 1e-6 || (!zeroGapOnly && m_grid->canStayLowBetween(*last, *first))) {
            // Moves the last chain of p to the front of t, where it can be joined with the chain
            // it leads into.
            p->moveRangeTo(t->begin(), *t, p->lastNode(), p->end());
            t->joinConsecutiveChains();
        }
    }
}

void TCLayerGridSrc::rotateClosedTours()
{
    for (TCTourGridSrc* t : tours()) {
        if (t->childCount() < 2)
            continue;
        auto* first = static_cast<TCChain*>(t->firstChild());
        // Starts with the gap from the last chain back to the first, the one not travelled now.
        // With gaps A-B 1, B-C 9, C-D 2 and D-A 3 the candidate becomes C and the order C, D, A,
        // B, which travels 2, 3 and 1. Equal gaps leave the start where it is.
        double gap = static_cast<TCChain*>(t->lastChild())->distanceTo(*first);
        auto candidate = t->begin();
        for (auto it = std::next(t->begin()); it != t->end(); ++it) {
            const double d = static_cast<TCChain*>(*std::prev(it))->distanceTo(*static_cast<TCChain*>(*it));
            if (d > gap) {
                gap = d;
                candidate = it;
            }
        }
        if (candidate == t->begin())
            continue;
        // the largest gap becomes the one not travelled
        t->moveRangeTo(t->end(), *t, t->begin(), candidate);
        t->joinTouchingAndClean();
    }
}

void TCLayerGridSrc::refineChainEnds()
{
    CalcProgressor none;
    CalcProgressor local(m_refineSteps ? *m_refineSteps : none, 2);
    hook();
    const auto& g = m_grid->gridSettings();
    const bool walls = g.protectVerticalSurfaces || g.checkVerticalSurfacesRatio;
    // without the wall protection a straight cut would run through a wall's edge
    const bool steps = !walls && g.cornersAtSteps;
    // Round a rotary part the nodes lie in X, angle and radius, which the machine moves along
    // together, so the drop height bends between them as it does over a flat part.
    const bool bends = !g.cornersAtSteps;
    // Each chain reads only the grids and its own movements: the chains take their corners on
    // the calculation's threads.
    std::vector<TCChain*> chains = chainsInOrder();
    forEachChainOnThreads(
        chains,
        [&](std::size_t, TCChain& c) {
            auto* chain = asGridChain(&c);
            if (!chain)
                return;
            if (walls)
                chain->addWallLinks();
            else if (steps)
                chain->addStepCorners();
            if (bends)
                chain->addBendCorners();
            chain->addOffNodeDrops();
            chain->addRingMidpoints();
        },
        nullptr);
    local.advanceOrThrow(1);
    hook();
    // Where the path rises above the top in between, the pieces under it are machined as
    // chains of their own and the link between them clears what lies above the top. The
    // pieces are cut on the threads and placed in order after.
    std::vector<std::vector<std::unique_ptr<TCChain>>> tails(chains.size());
    forEachChainOnThreads(
        chains,
        [&tails](std::size_t k, TCChain& c) {
            auto* chain = asGridChain(&c);
            if (!chain)
                return;
            chain->trimEndsToTop();
            // Each cut gives back the rest of the path as a new chain, which is then examined in
            // turn until nothing is left to cut. Slot k belongs to chain k alone and the outer
            // list keeps its size, so the threads need no lock.
            while (TCChain* tail = chain->cutRunAboveTop()) {
                tails[k].emplace_back(tail);
                chain = asGridChain(tail);
                if (!chain)
                    break;
            }
        },
        nullptr);
    for (std::size_t k = 0; k < chains.size(); ++k) {
        TCChain* at = chains[k];
        for (std::unique_ptr<TCChain>& tail : tails[k]) {
            // Ownership passes to the tree. Moving on to the placed piece keeps the order: c with
            // tails t1 and t2 becomes c, t1, t2, where inserting behind c each time would swap
            // them.
            TCChain* placed = tail.release();
            placeAfter(*at, placed);
            at = placed;
        }
    }
    hook();
}

// The piece has to stand behind the chain in its tour and, if the layer uses a sequence, there
// too, or the order of travel would leave it out. The chain must have a parent.
void TCLayerGridSrc::placeAfter(TCChain& chain, TCChain* tail)
{
    data::TreeComposite* owner = chain.parent();
    owner->insert(std::next(owner->find(&chain)), tail);
    if (!usesSequence())
        return;
    const auto at = sequence().find(&chain);
    if (at != sequence().end())
        placeChain(sequence(), std::next(at), tail);
}

void TCLayerGridSrc::completeChains()
{
    CalcProgressor none;
    CalcProgressor local(m_refineSteps ? *m_refineSteps : none, 11);
    hook();
    for (TCChain* c : chainsInOrder())
        if (auto* chain = asGridChain(c))
            chain->shapeEntry();
    local.advanceOrThrow(1);
    hook();
    // walls between consecutive chains
    const auto& g = m_grid->gridSettings();
    const bool cornerLinks = g.cornersAtSteps && !g.protectVerticalSurfaces && !g.checkVerticalSurfacesRatio;
    const auto chains = chainsInOrder();
    for (std::size_t i = 1; i < chains.size(); ++i) {
        TCChain* p = chains[i - 1];
        TCChain* c = chains[i];
        if (!p->lastMovement() || !c->firstMovement())
            continue;
        bool inside = false;
        bool above = false;
        double extra = 0.0;
        m_grid->verticalWallStep(*c->firstMovement(), *p->lastMovement(), false, inside, above, extra);
        if (inside || above)
            c->prependMovement(TCMovement(*c->firstMovement(), extra, CalcWallStep));
        // The flags are cleared before the look from the other side. That call sees the wall step
        // just prepended, if there was one, as the first movement of c.
        inside = above = false;
        m_grid->verticalWallStep(*p->lastMovement(), *c->firstMovement(), false, inside, above, extra);
        if (inside || above)
            p->appendMovement(TCMovement(*p->lastMovement(), extra, CalcWallStep));
        else if (cornerLinks)
            addStepCornerLink(*p, *c);
    }
    holdChainEnds();
    local.advanceOrThrow(1);
    hook();
    addRamps();
    local.advanceOrThrow(1);
    hook();
    // the feed pass reads the strategy's current grid on several threads: hand it over first
    feed();
    linkAllChains();
    local.advanceOrThrow(1);
    hook();
    local.beginStep(6);
    finishLayerChains(local, m_grid->mainStrategy() == 5);
    hook();
    if (m_grid->mainStrategy() == 5 && m_grid->gridSettings().offsetSmoothTransitions)
        smoothTransitions();
}

void TCLayerGridSrc::addStepCornerLink(TCChain& p, TCChain& c)
{
    // The drop height between the two ends is not known: a link that climbs goes straight up
    // first, one that falls travels at the upper height and then goes straight down, as a step
    // at a wall's edge asks.
    const TCMovement& end = *p.lastMovement();
    const TCMovement& start = *c.firstMovement();
    // With the same X and Y the link is vertical already and needs no corner.
    if (std::hypot(start.x() - end.x(), start.y() - end.y()) <= 1e-9)
        return;
    // From z 2 up to 5, a point at z 5 is added above the end of p; from 5 down to 2, a point at z
    // 5 is added above the start of c. The level part thus runs at 5 both ways.
    if (start.z() - end.z() > TCChainGridSrc::kStepCornerRise)
        p.appendMovement(TCMovement(end, start.z(), CalcWallStep));
    else if (end.z() - start.z() > TCChainGridSrc::kStepCornerRise)
        c.prependMovement(TCMovement(start, end.z(), CalcWallStep));
}

void TCLayerGridSrc::addRamps()
{
    const auto& g = m_grid->gridSettings();
    if (!g.usesRoughingRamping)
        return;
    // with cutter-derived distances and on contours the machined cells do not tell where
    // material is left
    const bool open = !(m_grid->mainStrategy() == 7 || g.usesCutterToolpathDistance);
    RampSettings settings;
    settings.rampAngleDeg = g.rampingAngleDeg;
    settings.fluteDiameter = g.fluteDiameter;
    settings.cutterStep = open ? g.cutterCentreStep : 0.0;
    if (m_grid->isRotary() && m_grid->isFullRotation())
        settings.materialTop = [this](int row, int column) { return m_grid->topZ(row, column); };
    const EngagementFeed& clearance = feed();
    // Each ramp is given the chain before it, so the chains have to be handled in order of travel.
    TCChain* previous = nullptr;
    for (TCChain* c : chainsInOrder()) {
        settings.topZ = static_cast<const TCChainGridSrc*>(c)->rampTopZ();
        ChainRamp(*c, settings, &clearance).rampIn(open, previous);
        previous = c;
    }
    if (open)
        clearMachinedCells();
}

// This and the two calls below go through feed() so that a switched grid is noticed. On several
// threads that holds only if feed() was called once for the current grid beforehand, as
// completeChains does.
void TCLayerGridSrc::applyFeedFactor(TCMovement& movement, const TCMovement* previous, const TCMovement* next,
                                     bool measure, bool skipEngagement, bool fromLayerTop, bool noMarking)
{
    feed().applyFeedFactor(movement, previous, next, measure, skipEngagement, fromLayerTop, noMarking);
}

double TCLayerGridSrc::feedFactor(const TCMovement& movement, const TCMovement* previous, const TCMovement* next,
                                  bool withEngagement, bool fromLayerTop)
{
    return feed().feedFactor(movement, previous, next, withEngagement, fromLayerTop);
}

bool TCLayerGridSrc::clearanceZ(const TCMovement& movement, double margin, double& z)
{
    return feed().clearanceZ(movement, margin, z);
}

void TCLayerGridSrc::smoothTransitions()
{
    int number = 0;
    // Numbers the tours in layer order, so that two chains belong to consecutive tours exactly
    // when their tags differ by one.
    for (auto* c : children())
        c->setTag(number++);
    const auto chains = chainsInOrder();
    auto tourNumber = [](const TCChain* c) { return c->parent() ? c->parent()->tag() : -1; };
    for (std::size_t i = 1; i < chains.size(); ++i) {
        TCChain* P = chains[i - 1];
        TCChain* C = chains[i];
        // More than two movements are needed on both sides, so that at least two remain after one
        // is taken away.
        if (tourNumber(C) != tourNumber(P) + 1 || P->childCount() <= 2 || C->childCount() <= 2)
            continue;
        TCMovement* p = P->lastMovement();
        TCMovement* q = TCChain::movementAt(std::prev(P->lastNode()));
        TCMovement* r = C->firstMovement();
        TCMovement* s = TCChain::movementAt(std::next(C->begin()));
        if (p->samePlainXY(*q) || !q->hasCalcFlags(CalcCopy) || r->samePlainXY(*s) || !s->hasCalcFlags(CalcCopy))
            continue;
        const Point2D Q{q->x(), q->y()};
        const Point2D S{s->x(), s->y()};
        const Point2D Pp{p->x(), p->y()};
        const Point2D R{r->x(), r->y()};
        // Both end points are dropped here and the path runs from q straight to s. A reduced feed
        // must not vanish with them, so s takes the smallest factor: 0.5, 0.8 and 1.0 give 0.5. It
        // is set before the erasing, as p and r are recycled then.
        if (intersectSegmentsAt(Q, S, Pp, R, true, nullptr)) {
            if (p->isFeedReduced() || r->isFeedReduced())
                s->setFeedFactor(std::min({s->feedFactor(), p->feedFactor(), r->feedFactor()}));
            P->eraseAndRecycle(P->lastNode());
            C->eraseAndRecycle(C->begin());
            continue;
        }
        // A path distance of 2 gives a limit of 3.8, and ends more than 3.9 apart keep both
        // points.
        const double limit = 1.9 * m_grid->gridSettings().toolpathDistance;
        const double d = std::hypot(R.x - Pp.x, R.y - Pp.y);
        if (d > limit + 0.1)
            continue;
        // Gives the angle between the directions to the two neighbours, brought into the range
        // above -pi up to pi. A straight run through (0,0), (1,0), (2,0) gives pi and a full
        // reversal 0, so a smaller amount means a sharper corner. Coinciding points give 0 and
        // count as the sharpest.
        auto corner = [](const Point2D& at, const Point2D& from, const Point2D& to) {
            if ((at.x == from.x && at.y == from.y) || (at.x == to.x && at.y == to.y))
                return 0.0;
            double a = std::atan2(at.y - from.y, at.x - from.x) - std::atan2(at.y - to.y, at.x - to.x);
            while (a <= -M_PI)
                a += 2 * M_PI;
            while (a > M_PI)
                a -= 2 * M_PI;
            return a;
        };
        const double f = corner(Pp, Q, R);
        const double g = corner(R, Pp, S);
        // The sharper of the two corners is removed, the first point of C on a tie, and its
        // reduced feed passes to the next movement that stays.
        if (std::fabs(f) < std::fabs(g)) {
            if (p->isFeedReduced())
                r->setFeedFactor(std::min(r->feedFactor(), p->feedFactor()));
            P->eraseAndRecycle(P->lastNode());
        } else {
            if (r->isFeedReduced())
                s->setFeedFactor(std::min(s->feedFactor(), r->feedFactor()));
            C->eraseAndRecycle(C->begin());
        }
    }
}

} // namespace kelvora::toolpath
