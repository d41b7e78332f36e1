/*
 * Plans the levels of one layer as plain records, turns them into TCLevel children, builds these
 * against the layer's cell masks and puts the resulting chains in machining order.
 * buildWaterlineLevels or buildContourLevel has to run first: without children
 * calculateFromPattern finds no toolpath. The planned levels run from the top down and are built
 * in the opposite direction, since the cells marked at one height are a subset of those at the
 * next height up. After building, a bottom-up operation reverses the children, and the linking and
 * island steps that follow depend on that order. orderChains works on levels that are already
 * built.
 */
#include "toolpath/strategies/grid3d/tc_layer_grid_contour.h"

#include "toolpath/strategies/grid/grid_kernel_stamper.h"
#include "toolpath/strategies/grid3d/type_base_square_grid.h"
#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_tour.h"

#include "toolpath/core/calc_exception.h"
#include "toolpath/strategies/batch_allocator.h"

#include "foundation/core/process_exception.h"
#include "grid/number_arrays.h"
#include "foundation/platform/row_parallel.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

namespace kelvora::toolpath {

// Lists the levels from the top of the band to its floor, where x is the reference height. For a
// band from 10 to 7 with three steps of 1, x = 8.5 and insertReference set, a layer that is not
// the first gets 9, a reference at 8.5, then 8 and 7. A band lying wholly above the grid gets one
// AboveGrid level and no steps.
std::vector<ContourLevelPlan> planWaterlineLevels(const ContourLevelBand& band, double x, bool fillHorizontal,
                                                  bool useGeometryZ, bool insertReference)
{
    const double zL = band.z;
    const double zU = band.upperZ;
    if (zL > band.gridMaxZ)
        return {{zL, zU, zL, TCLevel::AboveGrid, false, false}};
    const int n = contourLevelCount(zU - zL, band.levelStep, false);
    // Without a positive step the whole band height serves as the step, so the heights below still
    // move down from zU.
    const double s = band.levelStep > 0.0 ? band.levelStep : zU - zL;
    const bool extra = fillHorizontal && useGeometryZ && !band.lastLayer;
    int count = band.firstLayer ? n + 1 : n;
    double prev = zU;
    int shift = 0;
    bool allAbove = true;
    bool pendingReference = true;
    bool track = false;
    std::vector<ContourLevelPlan> levels;
    // a reference level leaves the band above it as it was and plans its height again next
    auto reference = [&](double z, bool addModelCells) {
        levels.push_back({z, prev, z, TCLevel::Reference, false, addModelCells});
        // The next ordinary level in the list has to leave its area region behind: building runs
        // backwards through the list, so that level is finished just before this reference, which
        // works inside that area.
        track = true;
        shift = 1;
        ++count;
    };
    for (int i = 0; i < count; ++i) {
        // With zU = 10, s = 1 and n = 3, the first layer plans 10, 9, 8, 7 and a later layer 9, 8,
        // 7. After a reference, shift cancels the pass it used up. The maximum below keeps a last,
        // incomplete step on the floor: at zL = 7.5 the planned 7 becomes 7.5.
        const double planned = zU - ((band.firstLayer ? 0 : 1) + i - shift) * s;
        const double u = std::max(planned, zL);
        const double lower = std::max(u - s, zL);
        const bool atRef = std::fabs(x - u) <= 1e-6;
        const bool prevAtRef = std::fabs(x - prev) <= 1e-6;
        // Stays true until a level falls below the reference height; a level within 1e-6 of it
        // still counts as above.
        allAbove = allAbove && (atRef || u > x);
        // The reference height falls strictly between two levels, so it gets a level of its own.
        // Both neighbours are tested with the 1e-6 tolerance, or rounding could squeeze a
        // reference in beside a level already at that height.
        if (insertReference && !atRef && !prevAtRef && u < x && x < prev) {
            reference(x, true);
            insertReference = false;
            continue;
        }
        const bool lastPass = i == count - 1;
        const bool finishing = fillHorizontal || (band.roughing && (!band.lastLayer || band.finalLevel));
        const int kind = lastPass ? (finishing ? TCLevel::LastFill : TCLevel::Plain)
                                  : (fillHorizontal ? TCLevel::Fill : TCLevel::Plain);
        // An ordinary level exactly at the reference height is preceded by a reference there. The
        // next pass plans the same height again and, with pendingReference cleared, adds the level
        // itself.
        if (pendingReference && atRef && (kind == TCLevel::Plain || kind == TCLevel::Fill)) {
            reference(x, false);
            pendingReference = false;
        } else if (allAbove && kind == TCLevel::LastFill) {
            // No level went below the reference height, so the reference moves to the last level's
            // own height: a band from 10 to 7 with x = 5 gives 9, 8, a reference at 7 and the last
            // fill at 7. Clearing allAbove lets the repeated pass add that fill instead of another
            // reference.
            reference(u, false);
            allAbove = false;
        } else {
            levels.push_back({u, prev, lower, kind, track, false});
            track = false;
            prev = u;
            if (extra && kind == TCLevel::LastFill && lastPass)
                levels.push_back({u, u, std::max(u - s, zL - s), TCLevel::Pocket, false, false});
        }
    }
    return levels;
}

// A reference height below the band is raised to the band's floor, and upperZ is raised along with
// a reference above the band, so the level never ends up higher than its own upper limit.
ContourLevelPlan planContourLevel(const ContourLevelBand& band, double referenceZ)
{
    const double z = std::max(referenceZ, band.z);
    return {z, std::max(referenceZ, band.upperZ), z, TCLevel::Plain, false, false};
}

TCLayerGridContour::TCLayerGridContour(TypeBaseSquareGridContour* strategy)
    : TCLayerSquareGrid(strategy), m_contour(strategy), m_isWaterlineLayer(strategy->isWaterlineStrategy()),
      m_thirdLevelSwitch(m_isWaterlineLayer && strategy->ordersIslands())
{
    // The list only refers to islands collected from m_islandTree, so it must not own them;
    // orderByIslands clears the list and resets the tree separately.
    m_islandList.setOwnsChildren(false);
    m_islandList.clearAdoptChildren();
}

double TCLayerGridContour::levelStep() const
{
    return m_isWaterlineLayer ? m_contour->levelStep() : 1.0;
}

std::vector<TCLevel*> TCLayerGridContour::levels() const
{
    std::vector<TCLevel*> out;
    for (auto* c : children())
        out.push_back(static_cast<TCLevel*>(c));
    return out;
}

// Equal heights count as the same level. A reference put at the band's floor and the last fill
// there share z, upperZ and lowerZ, so both are first when the children run from the bottom up,
// whichever of them is the first child.
bool TCLayerGridContour::isFirstLevel(const TCLevel& level) const
{
    const auto* first = static_cast<const TCLevel*>(firstChild());
    return first
           && (first == &level
               || (first->z() == level.z() && first->upperZ() == level.upperZ() && first->lowerZ() == level.lowerZ()));
}

ContourLevelBand TCLayerGridContour::band() const
{
    ContourLevelBand b;
    b.z = zAt(0);
    b.upperZ = upperZAt(0);
    b.gridMaxZ = m_contour->options().gridMaxZ;
    b.levelStep = levelStep();
    b.firstLayer = isFirstLayer(*this);
    b.lastLayer = isLastLayer(*this);
    b.finalLevel = isFinalLevel();
    b.roughing = m_contour->useRoughingLayers();
    return b;
}

LevelContext TCLayerGridContour::levelContext() const
{
    LevelContext c;
    c.isWaterline = m_isWaterlineLayer;
    c.conventional = m_contour->isConventional();
    c.meander = m_contour->isMeander();
    c.useSort = m_contour->useSort();
    c.useSecondWorkMask = m_contour->useSecondWorkMask();
    c.closeReferenceAtEdges = m_contour->options().skipAmbientMethod == 0;
    c.referenceZWithSkin = m_contour->floorHeight();
    c.gridLinesPerStep = m_contour->gridLinesPerStep();
    c.regionKernel = &m_contour->regionKernel();
    c.secondRegionKernel = m_contour->useSecondWorkMask() ? &m_contour->secondRegionKernel() : nullptr;
    c.grid = m_contour->zGrid();
    const GridSourceSettings& spacing = m_contour->gridSettings();
    // The levels take their radii in grid cells, measured by the coarser of the two spacings: a
    // radius of 3 on spacings of 0.1 and 0.2 becomes 15. Without a spacing the radii are 0 and the
    // spacing 1, which avoids a division by zero.
    const double step = std::max(spacing.gridDistanceX, spacing.gridDistanceY);
    c.cutterRadius = step > 0.0 ? m_contour->options().cutterRadius / step : 0.0;
    c.cornerRadius = step > 0.0 ? m_contour->options().tipRadius / step : 0.0;
    c.gridSpacing = step > 0.0 ? step : 1.0;
    c.firstLevelSwitch = m_firstLevelSwitch;
    c.secondLevelSwitch = m_secondLevelSwitch;
    c.thirdLevelSwitch = m_thirdLevelSwitch;
    return c;
}

void TCLayerGridContour::appendLevels(const std::vector<ContourLevelPlan>& plans)
{
    const LevelContext context = levelContext();
    for (const ContourLevelPlan& p : plans) {
        auto* level = new TCLevel(m_contour, context);
        level->setLevel(p.z, p.upperZ, p.lowerZ, p.kind);
        level->setTrackAreaRegion(p.trackAreaRegion);
        level->setAddModelCells(p.addModelCells);
        append(level);
    }
}

void TCLayerGridContour::buildWaterlineLevels(double referenceZ, bool fillHorizontal, bool useGeometryZ,
                                              bool insertReference)
{
    removeAll();
    // The switches must be set before appendLevels, because levelContext copies them into the
    // context handed to each new level.
    m_firstLevelSwitch = fillHorizontal;
    m_secondLevelSwitch = useGeometryZ;
    appendLevels(planWaterlineLevels(band(), referenceZ, fillHorizontal, useGeometryZ, insertReference));
}

void TCLayerGridContour::buildContourLevel(double referenceZ)
{
    removeAll();
    appendLevels({planContourLevel(band(), referenceZ)});
}

int TCLayerGridContour::calculate(CalcProgressor& parent)
{
    // Set up before the base class runs, as calculateFromPattern and orderChains derive their own
    // progress from progress().
    progress() = CalcProgressor(parent, 100);
    return TCLayerSquareGrid::calculate(parent);
}

int TCLayerGridContour::calculateFromPattern()
{
    const std::vector<TCLevel*> all = levels();
    CalcProgressor steps(progress(), std::max<int>(1, int(all.size())));
    int result = TypeRoot::kNoToolpath;
    if (m_isWaterlineLayer) {
        const DoubleArray2D* grid = m_contour->zGrid();
        // The strategy's masks serve every layer in turn: a layer above left its cells marked
        // down to its own deepest level, which lies above every level of this one.
        for (BitBooleanArray2D* cells : {m_masks.level, m_masks.previousLevel, m_masks.savedLevel})
            if (cells)
                cells->setAll(false);
        if (!buildLevelsInParallel(all, steps, result)) {
            // deepest first: the level cells only grow upwards
            for (auto it = all.rbegin(); it != all.rend(); ++it) {
                TCLevel& level = **it;
                steps.advanceOrThrow(1);
                // The fill's two masks change roles before a Pocket or Fill level is built. Only
                // the pointers are swapped, so the exchange carries over to the levels above.
                if (m_firstLevelSwitch && (level.kind() == TCLevel::Pocket || level.kind() == TCLevel::Fill))
                    std::swap(m_masks.previousLevel, m_masks.savedLevel);
                // Each stamp adds to the cells of the deeper levels. A reference level stamps
                // nothing and leaves the cells as the level below it left them.
                if (level.kind() != TCLevel::Reference && grid && m_masks.level)
                    GridStamper(m_masks.level).markAtOrBelow(*grid, level.z(), true, 0.0001);
                if (level.build(steps, m_masks) == TypeRoot::kDone)
                    result = TypeRoot::kDone;
            }
        }
        // Only now may the order change: the loops above take the deepest level from the back of
        // the list.
        if (m_contour->isBottomUp())
            reverse();
    } else if (!all.empty()) {
        steps.advanceOrThrow(1);
        // A contour layer has a single level, which gets just these four masks; the others keep
        // the defaults of LevelMasks.
        LevelMasks contour;
        contour.excluded = m_masks.excluded;
        contour.traceSource = m_masks.traceSource;
        contour.model = m_masks.model;
        contour.outsideArea = m_masks.outsideArea;
        result = all.front()->build(steps, contour);
    }
    finishChains();
    if (!m_isWaterlineLayer && hasChildren())
        static_cast<TCLevel*>(firstChild())->orderContours();
    removeEmptyChildren();
    return result;
}

// Returns false only before any level is built or mask changed, so the caller can still build the
// levels one by one. True means that the levels were built; whether one of them gave a toolpath is
// told by result, which otherwise keeps the caller's value.
bool TCLayerGridContour::buildLevelsInParallel(const std::vector<TCLevel*>& all, CalcProgressor& steps, int& result)
{
    // The levels hand state on to the next one in three ways: the level cells (a union of
    // stamps, the same as one stamp at the highest height so far), the horizontal fill's two
    // masks, and the area region a tracking level peels for the reference level built after
    // it. Without the fill, every level but the references is built on its own from private
    // masks, on the calculation's threads; the references follow in order with the area they
    // would have met. Otherwise the levels are built one by one.
    const DoubleArray2D* grid = m_contour->zGrid();
    const LevelMasks& shared = m_masks;
    if (!grid || !shared.level || !shared.work || !shared.model || shared.previousLevel || shared.savedLevel
        || m_firstLevelSwitch || all.size() < 2)
        return false;
    const std::vector<TCLevel*> order(all.rbegin(), all.rend()); // deepest first
    for (const TCLevel* level : order)
        if (level->kind() == TCLevel::Reference && level->trackAreaRegion())
            return false;
    const int rows = shared.level->getNumRows();
    const int columns = shared.level->getNumColumns();

    // the height the level cells reach when each level is built, and the levels to build apart
    std::vector<double> cellsUpTo(order.size(), 0.0);
    std::vector<int> apart;
    double highest = 0.0;
    bool any = false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->kind() != TCLevel::Reference) {
            highest = any ? std::max(highest, order[i]->z()) : order[i]->z();
            any = true;
            apart.push_back(int(i));
        }
        cellsUpTo[i] = highest;
    }
    // the area each tracking level leaves: a later reference level works inside it
    std::vector<std::unique_ptr<BitBooleanArray2D>> areas(order.size());
    std::vector<int> results(order.size(), TypeRoot::kNoToolpath);
    auto buildApart = [&](int first, int last) {
        // The masks below belong to one call of this function and serve its levels in turn.
        // Results and areas go to slot i, which no other call touches, so the threads need no
        // lock.
        const data::PrivateAllocationScope privateAllocation;
        BitBooleanArray2D level, work, secondWork;
        level.resize(rows, columns, false);
        work.resize(rows, columns, false);
        if (shared.secondWork)
            secondWork.resize(rows, columns, false);
        for (int k = first; k <= last; ++k) {
            const std::size_t i = std::size_t(apart[std::size_t(k)]);
            TCLevel& l = *order[i];
            if (k > first)
                level.setAll(false);
            GridStamper(&level).markAtOrBelow(*grid, cellsUpTo[i], true, 0.0001);
            LevelMasks masks = shared;
            masks.level = &level;
            masks.work = &work;
            masks.secondWork = shared.secondWork ? &secondWork : nullptr;
            masks.area = nullptr;
            // A tracking level gets an area mask of its own, kept beyond this call, because the
            // reference level that needs it is built only after all threads are done.
            if (l.trackAreaRegion() && shared.area) {
                areas[i] = std::make_unique<BitBooleanArray2D>();
                areas[i]->resize(rows, columns, false);
                masks.area = areas[i].get();
            }
            // The workers do not report to the shared progress; cancelling is checked through
            // steps as the levels are handed out, so a level already begun runs to its end.
            CalcProgressor quiet;
            results[i] = l.build(quiet, masks);
        }
    };
    try {
        forEachChunk(int(apart.size()), 1, defaultThreadCount(), buildApart, [&](int) { return !steps.isCancelled(); });
    } catch (const ProcessException&) {
        throw CalcException(1);
    }
    steps.setStepOrThrow(int(apart.size()));
    // Points to the area left by the nearest tracking level below, or to the shared mask while
    // there is none; the comparisons below then spare copying that mask onto itself.
    const BitBooleanArray2D* area = shared.area;
    for (std::size_t i = 0; i < order.size(); ++i) {
        TCLevel& l = *order[i];
        if (areas[i])
            area = areas[i].get();
        if (l.kind() != TCLevel::Reference)
            continue;
        steps.advanceOrThrow(1);
        LevelMasks masks = shared;
        if (area != shared.area && shared.area)
            shared.area->copyFrom(*area);
        results[i] = l.build(steps, masks);
    }
    // what the masks hold after the levels, as the next layer finds them
    if (area != shared.area && shared.area)
        shared.area->copyFrom(*area);
    if (any)
        GridStamper(shared.level).markAtOrBelow(*grid, highest, true, 0.0001);
    for (int r : results)
        if (r == TypeRoot::kDone)
            result = TypeRoot::kDone;
    return true;
}

// Tours are finished before the empty ones are dropped, as finishing may change what they hold.
// Emptied levels remain here; calculateFromPattern removes them afterwards.
void TCLayerGridContour::finishChains()
{
    for (TCLevel* level : levels()) {
        for (auto* c : level->children())
            if (auto* tour = dynamic_cast<TCTour*>(c))
                tour->finishTour();
        level->removeEmptyChildren();
    }
}

// On a contour layer every chain is walked. On a waterline layer an outer tour is walked with the
// third argument true, in a bottom-up operation only on the first level, which is then the deepest
// one left. The remaining chains are walked only with a reduced plunge, and otherwise stay
// untouched.
void TCLayerGridContour::linkChain(TCChain& chain, const TCMovement* previous, const TCMovement* next, bool flag)
{
    if (!hasChildren())
        return;
    if (!m_isWaterlineLayer) {
        chain.walkMovementsForLayer(previous, next, false, flag);
        return;
    }
    const auto* tour = dynamic_cast<const TCTour*>(chain.parent());
    const auto* level = tour ? dynamic_cast<const TCLevel*>(tour->parent()) : nullptr;
    const bool first = m_contour->isBottomUp() ? level && isFirstLevel(*level) : true;
    if (tour && tour->isOuterTour() && first)
        chain.walkMovementsForLayer(previous, next, true, flag);
    else if (m_contour->plungeReduced())
        chain.walkMovementsForLayer(previous, next, false, flag);
}

namespace {

long long sequenceCount(const data::TreeComposite& sequence)
{
    return sequence.childCount();
}

} // namespace

void TCLayerGridContour::orderChains()
{
    const std::vector<TCLevel*> all = levels();
    progress2() = CalcProgressor(progress(), std::max<int>(1, int(all.size())));
    if (m_contour->isMeander())
        orientChildren(*m_contour);
    for (TCLevel* level : levels()) {
        progress2().advanceOrThrow(1);
        level->finishLevel(progress2(), *this);
    }
    removeEmptyChildren();
    // Islands are formed from the chains the levels hold, so this waits until every level is
    // finished and the empty ones are gone.
    if (m_isWaterlineLayer && m_thirdLevelSwitch)
        orderByIslands();
    restartClosedChains(true);
    TCLayerSquareGrid::orderChains();
}

void TCLayerGridContour::orderByIslands()
{
    const std::vector<TCLevel*> all = levels();
    const bool bottomUp = m_contour->isBottomUp();
    // Every chain already in the sequence or held by a level must be in the sequence at the end;
    // the assertion at the end catches one lost or added twice.
    long long expected = sequenceCount(sequence());
    for (TCLevel* level : all)
        expected += level->levelChains().childCount();

    auto moveReferenceChains = [&] {
        for (TCLevel* level : all)
            if (level->kind() == TCLevel::Reference) {
                for (auto* c : level->levelChains().children())
                    appendToSequence(static_cast<TCChain*>(c));
                level->levelChains().clear();
            }
    };
    // The references go first if exactly one of the two conditions holds: top-down with method 1,
    // or bottom-up with another method. In the other two cases they follow the islands.
    const bool referenceFirst = bottomUp != (m_contour->options().ambientLevelMethod == 1);
    if (referenceFirst)
        moveReferenceChains();

    const TCLevel* built = nullptr;
    auto buildIslands = [&](TCLevel* level) {
        if (level->buildIslands(built))
            built = level;
    };
    // Bottom-up children start with the deepest level, so both branches go from the highest level
    // to the deepest, and each level receives the last one above it that built islands.
    if (bottomUp)
        std::for_each(all.rbegin(), all.rend(), buildIslands);
    else
        std::for_each(all.begin(), all.end(), buildIslands);

    int depth = 0;
    std::vector<TCChain*> unassigned;
    auto nest = [&](TCLevel* level) { level->nestIslands(m_islandTree, depth, unassigned); };
    // Nesting runs the other way, from the deepest level to the highest in both branches, and
    // gathers the chains that found no island.
    if (bottomUp)
        std::for_each(all.begin(), all.end(), nest);
    else
        std::for_each(all.rbegin(), all.rend(), nest);

    m_islandTree.collectIslands(m_islandList, !bottomUp);
    for (auto* node : m_islandList.children())
        for (auto* c : static_cast<TCIsland*>(node)->chains().children())
            appendToSequence(static_cast<TCChain*>(c));
    // a chain no island took still has to be machined
    for (TCChain* chain : unassigned)
        appendToSequence(chain);
    if (!referenceFirst)
        moveReferenceChains();
    // The list is emptied before the tree, so it never refers to islands the tree has already
    // given up.
    m_islandList.clear();
    m_islandTree.reset();
    assert(sequenceCount(sequence()) == expected);
    (void)expected;
}

} // namespace kelvora::toolpath
