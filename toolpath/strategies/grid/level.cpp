/*
 * Turns the cell masks of one height level into tours of contour chains, then orders them and
 * groups them by island. build prepares the masks and traces contours; on a waterline level
 * traceWork peels the work mask ring by ring, otherwise one trace is enough. finishLevel then
 * sorts and joins the chains and passes them to the layer or to the level's own list. buildIslands
 * and nestIslands work from that list, so they come after finishLevel. The tours own the chains,
 * while the level list and the island trees only refer to them.
 */
#include "toolpath/strategies/grid/level.h"

#include "toolpath/strategies/grid/grid_kernel.h"
#include "toolpath/strategies/grid/grid_layer.h"
#include "toolpath/strategies/grid/grid_tour.h"
#include "toolpath/strategies/grid/level_shortcuts.h"
#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/tc_subarea.h"
#include "toolpath/strategies/tc_tour.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include "grid/bit_array.h"
#include "grid/number_arrays.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

namespace kelvora::toolpath {

namespace {

TCChain* chainAt(data::TreeComponent* node)
{
    return static_cast<TCChain*>(node);
}

TCTourGridSrc* tourAt(data::TreeComponent* node)
{
    return static_cast<TCTourGridSrc*>(node);
}

// The cell of inner's first movement lies inside the closed polyline through outer's cells
// (even-odd crossings along the row direction), and outer's box holds inner's.
bool chainEncloses(const TCChain& outer, const TCChain& inner)
{
    // An empty chain has no first or last movement to read, and a chain never encloses itself.
    if (outer.isEmpty() || inner.isEmpty() || &outer == &inner)
        return false;
    if (!chainCellBox(outer).containsBox(chainCellBox(inner)))
        return false;
    const double pr = inner.firstMovement()->gridRow();
    const double pc = inner.firstMovement()->gridColumn();
    bool inside = false;
    // Starting from the last movement adds the closing edge, so an open chain is tested as if it
    // were closed.
    const TCMovement* previous = outer.lastMovement();
    for (const data::TreeComponent* node : outer.children()) {
        const auto* m = static_cast<const TCMovement*>(node);
        const double r0 = previous->gridRow();
        const double c0 = previous->gridColumn();
        const double r1 = m->gridRow();
        const double c1 = m->gridColumn();
        // The first test is true only when the edge's ends lie on different sides of the column
        // pc, which also keeps c1 - c0 from being zero in the division. The strict comparison
        // assigns a vertex lying exactly on pc to one side, so it is not counted twice.
        if ((c0 > pc) != (c1 > pc) && pr < r0 + (pc - c0) * (r1 - r0) / (c1 - c0))
            inside = !inside;
        previous = m;
    }
    return inside;
}

int chainCount(const data::TreeComposite& level)
{
    int n = 0;
    for (const data::TreeComponent* t : level.children())
        n += static_cast<const data::TreeComposite*>(t)->childCount();
    return n;
}

} // namespace

// Gives at least one level. A band within 0.01 of a whole number of steps is rounded, so that
// noise adds no extra level: with a step of 3, heights 9.005 and 8.995 both give 3. Any other
// remainder needs a further level, so a height of 10 gives 4. The negated comparison also sends a
// NaN step to the single level.
int contourLevelCount(double bandHeight, double levelStep, bool contourLayer)
{
    if (contourLayer || !(levelStep > 0.0))
        return 1;
    const double rest = std::fmod(bandHeight, levelStep);
    if (std::fabs(rest) <= 0.01 || std::fabs(rest - levelStep) <= 0.01)
        return std::max(1, int(std::lround(bandHeight / levelStep)));
    return std::max(1, int(std::ceil(bandHeight / levelStep)));
}

TCLevel::TCLevel(TypeBaseWithGridSrc* strategy, const LevelContext& context)
    : m_strategy(strategy), m_context(context), m_contourer(0, true, std::max(1, context.gridLinesPerStep), 3)
{
    m_levelChains.setOwnsChildren(false);
    m_levelChains.clearAdoptChildren();
    m_islands.setOwnsChildren(false);
    m_contourer.setAngleRule(5, false, false);
}

TCLevel::~TCLevel()
{
    // The list only links to chains held by the tours, so its links are dropped before the tours
    // are destroyed with the base class.
    m_levelChains.clear();
    // Islands handed to a layer belong to it; those still here were never handed over.
    m_islands.setOwnsChildren(true);
}

void TCLevel::setLevel(double z, double upperZ, double lowerZ, int kind)
{
    m_z = z;
    m_upperZ = upperZ;
    m_lowerZ = lowerZ;
    m_kind = kind;
}

TCTourGridSrc* TCLevel::newTour()
{
    return new TCTourGridSrc(m_strategy, true);
}

TCChain* TCLevel::newChain()
{
    return new TCChainGridSrc(m_strategy);
}

// Returns 0 when at least one tour holds a chain and 3 when the level stays empty. The masks are
// working storage: work, area, secondWork and savedLevel may be overwritten here, so their earlier
// contents must not be needed afterwards.
int TCLevel::build(CalcProgressor& progress, const LevelMasks& masks)
{
    CalcProgressor own(progress, 100);
    m_ringPasses = 0;
    m_contourer.setMask(masks.outsideArea);
    m_outsideArea = masks.outsideArea;
    // The small tolerance lets a level that rounding puts just under the reference height still
    // count as high: with a reference of 10, a height of 9.99995 does.
    const bool high = m_z >= m_context.referenceZWithSkin - 1e-4;
    if (m_trackAreaRegion && masks.area) {
        masks.area->setAll(true);
        m_areaRegion.setSource(masks.area, m_context.regionKernel);
        m_areaRegion.analyse();
    }
    if (m_context.isWaterline && m_kind != Plain && masks.work) {
        BitBooleanArray2D& work = *masks.work;
        const bool second = m_context.useSecondWorkMask && masks.secondWork;
        m_workRegion.setSource(masks.work, m_context.regionKernel);
        if (second)
            m_secondWorkRegion.setSource(masks.secondWork, m_context.secondRegionKernel);
        const BitBooleanArray2D* from = m_kind == Reference ? masks.model : masks.level;
        if (from)
            work.copyFrom(*from);
        bool closeEdges = false;
        if (m_kind == Reference) {
            if (masks.area)
                work.andWith(*masks.area);
            closeEdges = m_context.closeReferenceAtEdges;
        }
        if (m_context.firstLevelSwitch && m_kind != Reference && masks.savedLevel && masks.level)
            masks.savedLevel->copyFrom(*masks.level);
        if (m_addModelCells && masks.model)
            work.combine(*masks.model, BitOr);
        // The region is analysed before the previous level, the model and the excluded cells are
        // taken out, so the analysis sees the full region while the contours follow only the cells
        // that remain.
        m_workRegion.analyse();
        if (m_kind != Reference) {
            if ((m_kind == Pocket || m_kind == Fill) && masks.previousLevel)
                work.combine(*masks.previousLevel, BitAndNot);
            if (high && m_kind != AboveGrid && masks.model)
                work.combine(*masks.model, BitAndNot);
        }
        if (masks.excluded)
            work.combine(*masks.excluded, BitAndNot);
        // Copied only once all the exclusions are in, so both masks start from the same cells. The
        // second one is then worked on with its own kernel and traced after the peeling ends.
        if (second)
            masks.secondWork->copyFrom(work);
        m_contourer.setAllBorders(closeEdges);
        m_contourer.trace(work);
        traceWork(masks, own);
    } else {
        const BitBooleanArray2D* source = m_context.isWaterline ? masks.level : masks.model;
        m_contourer.setAllBorders(false);
        if (source)
            m_contourer.trace(*source);
        own.setStepOrThrow(33);
        if (m_trackAreaRegion && masks.area)
            m_areaRegion.takeContours(m_contourer);
        smoothInsideArea();
        own.setStepOrThrow(66);
        makeTours(false, false);
    }
    own.setStepOrThrow(100);
    // makeTours appends a tour even when the contourer holds no inner curves, so empty tours must
    // go before the result is decided.
    removeEmptyChildren();
    return hasChildren() ? 0 : 3;
}

// Repeats one cycle until no contour is left: the regions take the current contours, the contours
// are smoothed into tours, and the work mask is traced again. Expects build to have traced the
// work mask once already, because the loop starts from the curves in the contourer.
void TCLevel::traceWork(const LevelMasks& masks, CalcProgressor& progress)
{
    BitBooleanArray2D& work = *masks.work;
    const bool useSecond = m_context.useSecondWorkMask && masks.secondWork;
    const bool plain = !m_context.secondLevelSwitch;
    bool second = false;
    // Each pass clears at least the traced ring; the limit only guards against a kernel that
    // clears nothing, which would otherwise trace the same ring for ever.
    const int limit = ringPassLimit(work.getNumRows(), work.getNumColumns());
    for (int pass = 1; m_contourer.curveCount() > 0 && pass <= limit; ++pass) {
        m_ringPasses = pass;
        progress.setStepOrThrow(std::clamp(m_workRegion.progress(), 0, 99));
        // For kinds with this bit set, the second ring switches the state for good: it and all
        // later rings use the exact form unless secondLevelSwitch is off. Only the tour of the
        // second ring gets the engagement mark.
        const bool mark = (m_kind & 0x2) != 0 && pass == 2;
        if (mark)
            second = true;
        // The regions must take the contours before smoothInsideArea changes them, and every
        // active region has to see the same ring.
        m_workRegion.takeContours(m_contourer);
        if (useSecond)
            m_secondWorkRegion.takeContours(m_contourer);
        if (m_trackAreaRegion && masks.area)
            m_areaRegion.takeContours(m_contourer);
        smoothInsideArea();
        // A pocket makes no tours until the second state is reached. Its rings are still taken
        // from the regions, so the peeling moves on without output.
        if (m_kind != Pocket && !second)
            makeTours(false, false);
        else if (second)
            makeTours(false, !plain);
        if (mark && hasChildren())
            tourAt(lastChild())->setFullEngagementMark(true);
        m_contourer.reset();
        // Later rings are traced with all borders on, whatever build chose for the first one.
        m_contourer.setAllBorders(true);
        m_contourer.trace(work);
    }
    if (useSecond) {
        m_contourer.reset();
        m_contourer.setAllBorders(false);
        // What is left in the second mask after the peeling becomes one more tour, with its
        // closing flag set. A pocket that never reached the second state leaves it out.
        m_contourer.trace(*masks.secondWork);
        if (m_contourer.curveCount() > 0) {
            smoothInsideArea();
            if (!(m_kind == Pocket && !second))
                makeTours(true, second && !plain);
        }
    }
}

void TCLevel::smoothInsideArea()
{
    // The paths keep to the area (the peeling has taken the whole rings): the raw staircases end
    // at its cells, before smoothing leaves only their corners.
    m_contourer.splitAtMask();
    m_contourer.smooth();
}

void TCLevel::makeTours(bool closed, bool exact)
{
    auto* tour = newTour();
    // The tour joins the level before it is filled, so an exception while its chains are made does
    // not leave it without an owner.
    append(tour);
    tour->setClosingFlag(closed);
    for (int i = 0; i < m_contourer.innerCount(); ++i) {
        if (const GridCurve* curve = m_contourer.innerCurve(i))
            appendContourChain(*tour, *curve, exact);
    }
    if (!m_context.conventional)
        tour->reverse();
}

// Makes one chain from one curve. Exact and non-waterline curves take each height from the grid;
// other waterline curves run flat at the level's height. The chain is reversed when the context is
// not conventional, and its bounds are updated last, once all its points are in.
void TCLevel::appendContourChain(TCTourGridSrc& tour, const GridCurve& curve, bool exact)
{
    TCChain* chain = newChain();
    tour.append(chain);
    const DoubleArray2D* grid = m_context.grid;
    auto gridZ = [&](double r, double c) {
        if (!grid || grid->isEmpty())
            return m_z;
        // Contour points may lie outside the grid, so the position is held to the last row and
        // column before interpolating.
        const double rr = std::clamp(r, 0.0, double(grid->getLastRow()));
        const double cc = std::clamp(c, 0.0, double(grid->getLastColumn()));
        return grid->interpolate(rr, cc);
    };
    // a waterline keeps its level's height, and a contour runs at it beside the part: their
    // moves between nodes keep off the model (a smoothed corner cut across a slot's end)
    const bool atLevel = !exact && grid && !grid->isEmpty() && m_context.cutterRadius > 0.0;
    std::vector<GridPoint> points = curve.points();
    if (atLevel) {
        // a closed curve's move back to its start too
        const bool closed = curve.isClosed() && points.size() > 1;
        if (closed)
            points.push_back(points.front());
        const LevelCutter cutter{m_context.cutterRadius, m_context.cornerRadius, m_context.gridSpacing};
        points = keepMovesOffModel(*grid, m_z, cutter, m_outsideArea, points);
        // Drops the start point that was repeated for the closing move. This relies on the
        // adjusted path still ending at that point.
        if (closed)
            points.pop_back();
    }
    for (const GridPoint& p : points) {
        TCMovement m;
        if (exact || !m_context.isWaterline) {
            const double r = p.x;
            const double c = p.y;
            const double g = gridZ(r, c);
            // An exact waterline point follows the grid but stays within the level's band: with
            // heights -5 and -8, a grid value of -6.5 is kept, -9 becomes -8 and -3 becomes -5.
            // Without waterline only the level's height bounds it from below, so at -5 a grid
            // value of -3 is kept and -7 becomes -5. Taking min and max lets the two band heights
            // come in either order.
            const double z = m_context.isWaterline ? std::clamp(g, std::min(m_lowerZ, m_z), std::max(m_lowerZ, m_z))
                                                   : std::max(m_z, g);
            // The movement is tied to the nearest cell but keeps its fractional position: row 12.6
            // belongs to cell 13 and is still stored as 12.6.
            m = TCMovement::atCell(int(std::floor(r + 0.5)), int(std::floor(c + 0.5)), z, 0);
            m.setGridPosition(r, c);
        } else {
            m = TCMovement::atCell(p.x, p.y, m_z, CalcCopy);
        }
        if (m_strategy)
            m_strategy->placeMovement(m);
        chain->appendMovement(m);
    }
    if (!m_context.conventional)
        chain->reverse();
    chain->updateBounds();
}

// Sorting comes before joining, because only neighbours in the list are joined. Duplicates and
// single movements are removed last, which can empty a tour, so empty tours are cleared again
// before anything is handed over.
void TCLevel::finishLevel(CalcProgressor& progress, TCLayer& layer)
{
    CalcProgressor own(progress, 2);
    for (data::TreeComponent* node : children()) {
        TCTourGridSrc* tour = tourAt(node);
        tour->sortChains(m_context.meander);
        tour->joinConsecutiveChains();
        tour->removeDuplicatesAndSingles();
    }
    removeEmptyChildren();
    own.advanceOrThrow(1);
    if (!hasChildren())
        return;
    const bool toLevel = m_context.isWaterline && m_context.thirdLevelSwitch;
    if (auto* gridLayer = dynamic_cast<TCLayerGridSrc*>(&layer)) {
        gridLayer->collectChains(own, toLevel ? &m_levelChains : nullptr, this);
        return;
    }
    for (data::TreeComponent* t : children()) {
        for (data::TreeComponent* c : tourAt(t)->children()) {
            // Only a link is added; the tour keeps the chain, so the tours must live as long as
            // this list is used.
            if (toLevel)
                m_levelChains.append(c);
            else
                layer.appendToSequence(chainAt(c));
        }
    }
}

// Starts from a copy of the previous level's islands and grows it with this level's chains. It
// must run before the previous level's nestIslands, which empties the tree copied here. Returns
// false for a reference level, which has no islands.
bool TCLevel::buildIslands(const TCLevel* previousLevel)
{
    if (m_kind == Reference)
        return false;
    // The tree owns its islands while it grows, since merging erases absorbed ones. Ownership is
    // dropped afterwards because nestIslands hands the islands over one at a time.
    m_islands.setOwnsChildren(true);
    if (previousLevel)
        m_islands.copyFrom(previousLevel->m_islands);
    for (data::TreeComponent* c : m_levelChains.children())
        m_islands.addChain(*chainAt(c));
    m_islands.setOwnsChildren(false);
    return true;
}

// Levels have to be nested in order, since each one hangs its islands below those at the given
// depth and then raises the depth for the next. The chains are assigned after the islands are in
// place, so they can reach the new leaves.
void TCLevel::nestIslands(TCIsland& layerTree, int& depth, std::vector<TCChain*>& unassigned)
{
    if (m_kind == Reference)
        return;
    // The level's tree does not own its top islands: each goes to the layer's tree, or is
    // freed when no island there takes it.
    while (m_islands.hasChildren()) {
        std::unique_ptr<TCIsland> island(static_cast<TCIsland*>(m_islands.firstChild()));
        m_islands.popFront();
        layerTree.insertNested(std::move(island), depth);
    }
    assignChainsToLayer(layerTree, unassigned);
    ++depth;
}

void TCLevel::assignChainsToLayer(TCIsland& layerTree, std::vector<TCChain*>& unassigned)
{
    if (m_kind == Reference)
        return;
    for (data::TreeComponent* c : m_levelChains.children()) {
        if (!layerTree.assignChain(chainAt(c)))
            unassigned.push_back(chainAt(c));
    }
    m_levelChains.clear();
}

// Orders the contours of a non-waterline level so that enclosed chains come before those around
// them. Chains are first peeled into tours by nesting, then moved outwards where nothing holds
// them back, and finally regrouped around the chains that enclose them.
void TCLevel::orderContours()
{
    if (m_context.isWaterline || !hasChildren())
        return;
    const int before = chainCount(*this);
    // Peel: chains that enclose another chain of the last tour move to a new tour after it.
    for (bool moved = true; moved;) {
        moved = false;
        TCTourGridSrc* last = tourAt(lastChild());
        if (last->childCount() < 2)
            break;
        // The outer chains are collected first and moved afterwards, so the list is not changed
        // while it is compared. With A around B around C, the first pass moves A and B out and the
        // second moves A again, leaving the tours C, B, A.
        std::vector<TCChain*> outer;
        for (data::TreeComponent* a : last->children()) {
            for (data::TreeComponent* b : last->children()) {
                if (chainEncloses(*chainAt(a), *chainAt(b))) {
                    outer.push_back(chainAt(a));
                    break;
                }
            }
        }
        if (outer.empty())
            break;
        TCTourGridSrc* next = newTour();
        append(next);
        for (TCChain* c : outer)
            last->moveRangeTo(next->end(), *next, last->find(c), std::next(last->find(c)));
        moved = true;
    }
    // Sink: chains of a tour that nothing of the next tour encloses go down into it.
    if (childCount() >= 3) {
        // The first tour is left alone. Going forwards, a chain moved into the next tour is tested
        // again there, so it can travel several tours towards the end.
        for (Position t = std::next(begin()); std::next(t) != end(); ++t) {
            TCTourGridSrc* a = tourAt(*t);
            TCTourGridSrc* b = tourAt(*std::next(t));
            a->clearChildLinks();
            for (data::TreeComponent* c : a->children()) {
                bool enclosed = false;
                for (data::TreeComponent* u : b->children())
                    enclosed = enclosed || chainEncloses(*chainAt(u), *chainAt(c));
                c->setTag(enclosed ? 0 : 1);
            }
            for (Position c = a->begin(); c != a->end();) {
                // The next position is taken before the move, because moving the chain takes its
                // node out of this list.
                Position following = std::next(c);
                if ((*c)->tag() == 1)
                    a->moveRangeTo(b->end(), *b, c, following);
                c = following;
            }
        }
    }
    if (m_context.useSort) {
        for (Position t = std::next(begin()); t != end(); ++t)
            tourAt(*t)->sortChains(false);
    }
    // When every tour after the first holds one chain, the order is already a plain nest and the
    // regrouping is skipped.
    bool single = true;
    for (Position t = std::next(begin()); t != end(); ++t)
        single = single && tourAt(*t)->childCount() == 1;
    if (!single) {
        data::TreeComposite first;
        data::TreeComposite middle;
        data::TreeComposite last;
        for (data::TreeComposite* w : {&first, &middle, &last}) {
            w->setOwnsChildren(false);
            w->clearAdoptChildren();
        }
        tourAt(lastChild())->moveAllTo(last);
        tourAt(firstChild())->moveAllTo(first);
        // Walks from the outer tours to the inner ones, so an enclosing chain is placed before the
        // chains inside it look for their tour.
        for (Position t = std::prev(lastNode()); t != begin(); --t)
            tourAt(*t)->moveAllTo(middle);
        removeEmptyChildren();
        for (TreeComponent* n : children())
            n->setTag(0);
        while (last.hasChildren()) {
            TCTourGridSrc* own = newTour();
            append(own);
            last.moveRangeTo(own->end(), *own, last.begin(), std::next(last.begin()));
        }
        // Puts each chain just before the first single-chain tour that encloses it. With O around
        // M1 and M2, a and b in M1 and c in M2, the middle group gives M1, M2, O; the first group
        // then gives (a, b), M1, c, M2, O. With flag set, chains with the same encloser share one
        // tour, recognised by tag 1, and such tours are not searched as enclosers.
        auto place = [&](data::TreeComposite& group, bool flag) {
            std::vector<TCChain*> homeless;
            while (group.hasChildren()) {
                TCChain* c = chainAt(group.firstChild());
                c->setTag(0);
                Position r = begin();
                for (; r != end(); ++r) {
                    TCTourGridSrc* t = tourAt(*r);
                    if (t->tag() == 0 && t->childCount() == 1 && chainEncloses(*chainAt(t->firstChild()), *c))
                        break;
                }
                if (r == end()) {
                    // A chain that nothing encloses is set aside and joins the last tour once the
                    // group is done. The group does not own it, so popping it only removes the
                    // link.
                    homeless.push_back(c);
                    group.popFront();
                    continue;
                }
                TCTourGridSrc* target = nullptr;
                if (!flag || r == begin() || tourAt(*std::prev(r))->tag() == 0) {
                    target = newTour();
                    target->setTag(flag ? 1 : 0);
                    insert(r, target);
                } else {
                    target = tourAt(*std::prev(r));
                }
                group.moveRangeTo(target->end(), *target, group.begin(), std::next(group.begin()));
            }
            if (!hasChildren())
                append(newTour());
            for (TCChain* c : homeless)
                tourAt(lastChild())->append(c);
        };
        place(middle, false);
        place(first, true);
        for (TreeComponent* n : children())
            n->setTag(0);
    }
    assert(chainCount(*this) == before && "ordering contours lost or doubled chains");
    (void)before;
}

} // namespace kelvora::toolpath
