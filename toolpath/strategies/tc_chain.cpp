/*
 * Keeps the movements of one path in order and cleans them up by merging, thinning, splitting and
 * re-feeding them. New movements come from the strategy's pool when there is a strategy and from
 * the heap otherwise, and eraseAndRecycle makes the same choice when it takes one out.
 * capFeedsToDescents, markCellsUsed and walkMovementsForLayer look up the owning layer through the
 * parents and do nothing on a chain outside one. Erasing a movement ends its position, so the
 * walks step on first or go on from the position the erase returns.
 */
#include "toolpath/strategies/tc_chain.h"

#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/type_base_root.h"

#include "foundation/math/point3d.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kelvora::toolpath {

TCChain::TCChain(TypeBaseRoot* strategy) : m_strategy(strategy)
{
    setRecursive(false);
}

TCChain::~TCChain()
{
    // a chain order that lists this chain must not keep a dangling entry
    if (m_sequenceLayer)
        m_sequenceLayer->forgetChain(this);
    // The strategy is held by a plain pointer and called here, so it must outlive its chains.
    if (m_strategy)
        m_strategy->forgetChain(this);
}

void TCChain::reverse()
{
    ToolpathComposite::reverse();
    // Turned round, the chain is entered where it used to be left, so the two neighbour copies
    // change places with the order.
    std::swap(m_linkFrom, m_linkTo);
}

data::TreeComponent* TCChain::append(data::TreeComponent* child)
{
    // The cast is unchecked: with a strategy set, child must be a TCMovement. The same holds for
    // prepend and insert.
    if (m_strategy)
        static_cast<TCMovement*>(child)->addCalcFlags(m_strategy->layerFlags());
    return ToolpathComposite::append(child);
}

data::TreeComponent* TCChain::prepend(data::TreeComponent* child)
{
    if (m_strategy)
        static_cast<TCMovement*>(child)->addCalcFlags(m_strategy->layerFlags());
    return ToolpathComposite::prepend(child);
}

TCChain::Position TCChain::insert(Position position, data::TreeComponent* child)
{
    if (m_strategy)
        static_cast<TCMovement*>(child)->addCalcFlags(m_strategy->layerFlags());
    return ToolpathComposite::insert(position, child);
}

void TCChain::finalize()
{
    m_linkFrom.reset();
    m_linkTo.reset();
}

// Kind and tag go with the moved range; the link copies and the layer mark do not. The new chain
// has no place yet, so the caller must put it somewhere or delete it.
TCChain* TCChain::split(Position first, Position last)
{
    auto* chain = new TCChain(m_strategy);
    chain->setKind(m_kind);
    chain->setTag(tag());
    moveRangeTo(chain->end(), *chain, first, last);
    return chain;
}

TCMovement* TCChain::appendMovement(const TCMovement& value)
{
    TCMovement* m = m_strategy ? m_strategy->pool().acquire(value) : new TCMovement(value);
    append(m);
    return m;
}

TCMovement* TCChain::prependMovement(const TCMovement& value)
{
    TCMovement* m = m_strategy ? m_strategy->pool().acquire(value) : new TCMovement(value);
    prepend(m);
    return m;
}

// Stores copies, so the links stay readable after a neighbour is changed or deleted, but they do
// not follow its later edits. A null or empty neighbour leaves the earlier copy standing; finalize
// clears both.
void TCChain::setLinkMovements(const TCChain* previous, const TCChain* next)
{
    auto store = [](std::unique_ptr<TCMovement>& slot, const TCMovement* source) {
        if (!source)
            return;
        if (!slot)
            slot = std::make_unique<TCMovement>();
        slot->copyFrom(*source);
    };
    if (previous)
        store(m_linkFrom, previous->lastMovement());
    if (next)
        store(m_linkTo, next->firstMovement());
}

void TCChain::renewMovements()
{
    // One composite child is enough to leave the chain alone, because the renewal below casts
    // every child to a movement unchecked.
    for (const data::TreeComponent* c : children())
        if (c->asComposite())
            return;
    children().renew([](const data::TreeComponent& node) -> data::TreeComponent* {
        return new TCMovement(static_cast<const TCMovement&>(node));
    });
    // The old nodes are gone by now, so pointers to movements taken before the call must not be
    // used after it.
    resetCursors();
    for (std::unique_ptr<TCMovement>* link : {&m_linkFrom, &m_linkTo})
        if (*link)
            *link = std::make_unique<TCMovement>(**link);
}

bool TCChain::isClosed() const
{
    const TCMovement* a = firstMovement();
    const TCMovement* b = lastMovement();
    // A chain of a single movement is compared with itself here; an empty one is not closed.
    return a && b && a->samePlainXY(*b);
}

double TCChain::distanceTo(const TCChain& other, bool endToEnd, bool startToStart) const
{
    // Without flags the path runs from this end to the other's start. If both flags are set,
    // endToEnd wins and startToStart has no effect.
    const TCMovement* from = startToStart && !endToEnd ? firstMovement() : lastMovement();
    const TCMovement* to = endToEnd ? other.lastMovement() : other.firstMovement();
    // An empty chain on either side gives 0.0, which a caller cannot tell from chains that touch.
    if (!from || !to)
        return 0.0;
    return m_strategy->movementLength(from->base(), to->base(), to->base().isWrapAround());
}

bool TCChain::isShorterReversed(const TCChain& other) const
{
    // Reversing must save more than 1.0, so near ties keep their direction. With 5.0 to the
    // other's start, an end at 3.5 gives true (5.0 > 4.5) and an end at 4.2 gives false (5.0 <
    // 5.2).
    return distanceTo(other) > distanceTo(other, true) + 1.0;
}

double TCChain::endStartDeltaX(const TCChain& other) const
{
    // Both chains must hold a movement: unlike distanceTo, this and endStartDeltaY do not test for
    // empty ones.
    return std::fabs(lastMovement()->x() - other.firstMovement()->x());
}

double TCChain::endStartDeltaY(const TCChain& other) const
{
    return m_strategy->stepoverY(lastMovement()->base(), other.firstMovement()->base());
}

TCLayer* TCChain::layer() const
{
    // Climbs to the nearest layer, so a chain inside another composite, itself within a layer,
    // finds it too.
    for (data::TreeComposite* p = parent(); p; p = p->parent())
        if (auto* l = dynamic_cast<TCLayer*>(p))
            return l;
    return nullptr;
}

int TCChain::layerIndex() const
{
    const TCLayer* l = layer();
    return l ? l->layerIndex() : -1;
}

TCChain::Position TCChain::eraseAndRecycle(Position position)
{
    TCMovement* m = movementAt(position);
    // Ownership is switched off while the node is unlinked, so that the erase does not delete m
    // before it is handed to the pool or deleted below.
    setOwnsChildren(false);
    Position next = eraseAt(position);
    setOwnsChildren(true);
    if (m_strategy)
        m_strategy->pool().release(m);
    else
        delete m;
    return next;
}

TCChain* TCChain::cutRun(Position first, Position last)
{
    TCChain* tail = nullptr;
    Position after = std::next(last);
    // Only a run with movements on both sides needs a second chain. Cutting B to C out of A B C D
    // E leaves A here and returns D E; cutting A to B leaves C D E here and returns null.
    if (first != begin() && after != end())
        tail = split(after, end());
    // The end is worked out again because after a split the position in after belongs to the tail,
    // while the one following last is this chain's end.
    erase(first, std::next(last));
    updateBounds();
    if (tail)
        tail->updateBounds();
    return tail;
}

TCMovement* TCChain::removeDuplicates()
{
    Position it = begin();
    if (it == end())
        return nullptr;
    Position prev = it++;
    while (it != end()) {
        TCMovement* p = movementAt(prev);
        TCMovement* c = movementAt(it);
        if (p->isUndefined()) {
            // a movement without a position is dropped; its data must not travel on into the
            // following movement
            eraseAndRecycle(prev);
        } else if (p->samePlain(*c)) {
            // The later node survives with the earlier one's data, so in a run of equal points the
            // first one's data is passed along to the last node. The parent is set again after the
            // copy.
            c->copyFrom(*p);
            c->setParent(this);
            eraseAndRecycle(prev);
        }
        prev = it++;
    }
    // The loop judges only a movement that has a follower, so the last one is checked here. If it
    // goes too, the chain may be empty and the result null.
    if (movementAt(prev)->isUndefined())
        eraseAndRecycle(prev);
    return lastMovement();
}

void TCChain::capFeedsToDescents()
{
    const TCLayer* l = layer();
    if (!l || childCount() < 2)
        return;
    const TCMovement* previous = nullptr;
    for (auto* c : children()) {
        auto* m = static_cast<TCMovement*>(c);
        // The cap only lowers: a descent factor of 0.4 brings 1.0 down to 0.4 and leaves 0.3
        // alone. Rapid and full-feed movements keep theirs but still serve as the start of the
        // next slope.
        if (previous && !m->isRapid() && !m->hasAnyCalcFlag(CalcFullFeed))
            m->setFeedFactor(std::min(m->feedFactor(), l->descentFeedFactor(*m, previous)));
        previous = m;
    }
}

bool TCChain::isRedundant(const TCMovement& a, const TCMovement& b, const TCMovement& c, const TCLayer* layer) const
{
    // The move from a to c keeps c's feed: it must not go down faster than its own descent takes.
    // Two moves each too shallow to count as going down can make one that does.
    return b.sameFeed(c) && b.sameFraction(c)
           && Point3D::isOnSegment(b.basePosition(), a.basePosition(), c.basePosition(), 0.001, 0.0001, 0.001)
           && !(layer && c.feedFactor() > layer->descentFeedFactor(c, &a) + 1e-9);
}

namespace {

// mm: how far a movement left out may stand above the straight move that replaces it (the
// program's printed resolution).
constexpr double kDroppedRise = 0.001;

// Whether the straight move from a to c passes no lower than every point between them (in
// order) by more than kDroppedRise, judged where each lies along the move in the plane.
bool passesOverAll(const Point3D& a, const Point3D& c, const std::vector<Point3D>& points, std::size_t first,
                   std::size_t last)
{
    const double dx = c.x - a.x, dy = c.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // With a and c at the same place in the plane there is no direction to measure along, and the
    // move counts as passing over.
    if (length2 <= 1e-18)
        return true;
    for (std::size_t k = first; k < last; ++k) {
        const Point3D& p = points[k];
        // Where the point lies along the move, held to its ends. For a move from x 0, z 0 to x 10,
        // z 10, a point at x 5 has t 0.5: z 5.0005 passes and z 5.002 does not.
        const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
        if (p.z > a.z + t * (c.z - a.z) + kDroppedRise)
            return false;
    }
    return true;
}

} // namespace

void TCChain::removeRedundantPoints(const TCChain* previous, const TCChain* next)
{
    // A point goes where it lies on the line between its kept neighbours, and where the
    // straight move between them stays over every point left out between them so far: judged
    // against the line alone, points removed one after another let the move sink a little
    // further under the heights each time. A later pass (the layer's own, after the chains
    // were completed) no longer knows the points left out before it: the movements kept for
    // them stay.
    std::vector<Position> nodes;
    std::vector<Point3D> points;
    nodes.reserve(std::size_t(childCount()));
    points.reserve(std::size_t(childCount()));
    for (Position it = begin(); it != end(); ++it) {
        nodes.push_back(it);
        points.push_back(movementAt(it)->basePosition());
    }
    const std::size_t n = nodes.size();
    std::vector<char> kept(n, 1);
    const TCMovement* before = previous ? previous->lastMovement() : nullptr;
    const TCMovement* after = next ? next->firstMovement() : nullptr;
    // Stays null unless the strategy reduces plunges, and isRedundant then skips its descent
    // check.
    const TCLayer* descents = m_strategy && m_strategy->plungeReduced() ? layer() : nullptr;
    // Indices run from -1 (the previous chain's last movement) to n (the next chain's first).
    auto movement = [&](std::ptrdiff_t i) {
        return i < 0 ? before : std::size_t(i) >= n ? after : movementAt(nodes[std::size_t(i)]);
    };
    auto clearOfDropped = [&](std::ptrdiff_t a, std::ptrdiff_t c) {
        return passesOverAll(movement(a)->basePosition(), movement(c)->basePosition(), points, std::size_t(a + 1),
                             std::size_t(std::min<std::ptrdiff_t>(c, std::ptrdiff_t(n))));
    };
    // A movement an earlier pass kept for the heights it dropped stays: this pass does not
    // know them. One this pass keeps for its own is marked so for the next.
    std::vector<char> held(n);
    // Read once, before the sweeps: a mark that mayDrop sets in this call does not hold the point
    // here, and a later sweep may try it again with other neighbours.
    for (std::size_t k = 0; k < n; ++k)
        held[k] = movementAt(nodes[k])->hasCalcFlags(CalcHoldsDropped);
    auto mayDrop = [&](std::ptrdiff_t a, std::ptrdiff_t b, std::ptrdiff_t c) {
        if (held[std::size_t(b)])
            return false;
        if (clearOfDropped(a, c))
            return true;
        // Reached only for a point that isRedundant has already accepted, so the mark means the
        // dropped heights alone keep it.
        movementAt(nodes[std::size_t(b)])->addCalcFlags(CalcHoldsDropped);
        return false;
    };
    bool removed = true;
    while (removed) {
        removed = false;
        // -2 means no movement, since -1 already stands for the previous chain's last one.
        std::ptrdiff_t a = -2;
        std::ptrdiff_t b = before ? -1 : -2;
        for (std::ptrdiff_t c = 0; c < std::ptrdiff_t(n); ++c) {
            if (!kept[std::size_t(c)])
                continue;
            if (a >= -1 && b >= 0 && isRedundant(*movement(a), *movement(b), *movement(c), descents)
                && mayDrop(a, b, c)) {
                kept[std::size_t(b)] = 0;
                removed = true;
                // Clearing a keeps the next point from being tested in this sweep, so no two
                // neighbours go at once. Five points on a level line, without neighbour chains,
                // lose 1 and 3 in the first sweep and 2 in the second; the third finds nothing and
                // ends the loop.
                a = -2;
            } else {
                a = b;
            }
            b = c;
        }
        // Without a next chain the last movement has no follower to be judged against and stays.
        if (!after)
            continue;
        std::ptrdiff_t last = std::ptrdiff_t(n) - 1;
        while (last >= 0 && !kept[std::size_t(last)])
            --last;
        std::ptrdiff_t beforeLast = last - 1;
        while (beforeLast >= 0 && !kept[std::size_t(beforeLast)])
            --beforeLast;
        // Needs two kept movements of this chain, so the pass cannot empty it.
        if (beforeLast >= 0 && isRedundant(*movement(beforeLast), *movement(last), *after, descents)
            && mayDrop(beforeLast, last, std::ptrdiff_t(n))) {
            kept[std::size_t(last)] = 0;
            removed = true;
        }
    }
    // Erased only now, because the sweeps still look movements up through nodes.
    for (std::size_t k = 0; k < n; ++k)
        if (!kept[k])
            eraseAndRecycle(nodes[k]);
}

void TCChain::splitAtLevel(double z)
{
    if (childCount() < 2)
        return;
    for (Position it = std::next(begin()); it != end(); ++it) {
        const TCMovement* p = movementAt(std::prev(it));
        const TCMovement* c = movementAt(it);
        const TCMovement* lo = p->z() <= c->z() ? p : c;
        const TCMovement* hi = lo == p ? c : p;
        // Strict on both sides: a movement already at z gets no second one, and the division below
        // cannot be by zero.
        if (!(lo->z() < z && z < hi->z()))
            continue;
        // Share of the way up from the lower end. From z 2 to z 6, level 3 gives 0.25, so x from
        // 10 to 18 becomes 12.
        const double f = (z - lo->z()) / (hi->z() - lo->z());
        TCMovement m = TCMovement::copyOf(*lo);
        // Adding 0.5 and taking the floor rounds to the nearest cell for falling indices too: from
        // row 10 to row 7 at 0.25 the step of -0.75 becomes -1, giving row 9.
        m.setGridIndex(lo->gridRow() + int(std::floor((hi->gridRow() - lo->gridRow()) * f + 0.5)),
                       lo->gridColumn() + int(std::floor((hi->gridColumn() - lo->gridColumn()) * f + 0.5)));
        m.base().setPosition(lo->x() + (hi->x() - lo->x()) * f, lo->y() + (hi->y() - lo->y()) * f, z);
        TCMovement* inserted = m_strategy ? m_strategy->pool().acquire(m) : new TCMovement(m);
        insert(it, inserted);
    }
}

void TCChain::raiseTo(double z)
{
    // The crossing points must exist first. Otherwise a move from z 2 to z 6 raised to 3 would
    // climb from its very start, not from where the path reaches 3.
    splitAtLevel(z);
    for (auto* c : children()) {
        auto* m = static_cast<TCMovement*>(c);
        if (m->z() < z)
            m->setZ(z);
    }
}

void TCChain::restartNearest(const TCMovement& m)
{
    if (childCount() < 3)
        return;
    Position best = begin();
    double bestDistance = m_strategy->movementLength(m.base(), firstMovement()->base(), true);
    // The last movement is left out: the chain must be closed, with its end repeating the start.
    for (Position it = std::next(begin()); std::next(it) != end(); ++it) {
        const TCMovement* c = movementAt(it);
        // Measures the full length only when neither the X offset nor the Y stepover alone already
        // reaches the best distance.
        if (!(bestDistance > std::fabs(m.x() - c->x()) && bestDistance > m_strategy->stepoverY(m.base(), c->base())))
            continue;
        const double d = m_strategy->movementLength(m.base(), c->base(), true);
        if (d < bestDistance) {
            bestDistance = d;
            best = it;
        }
    }
    if (best == begin())
        return;
    // The repeated end must go before the turn, or it would land in the middle. A B C D A with C
    // nearest becomes A B C D, then C D A B, and the copied start closes it as C D A B C.
    eraseAndRecycle(lastNode());
    moveRangeTo(end(), *this, begin(), best);
    appendMovement(TCMovement::copyOf(*firstMovement()));
}

bool TCChain::insertRotarySteps(const TCMovement& p, const TCMovement& c, Position position)
{
    if (!m_strategy || !m_strategy->isPlainLink(p, c))
        return false;
    // 360 to 0 flagged as a wrap goes on turning: one position, nothing to split
    if (m_strategy->samePosition(p.base(), c.base()))
        return false;
    // nor does a step across the seam of a full turn: the axis stands still while X moves
    if (c.base().sameY(p.base(), m_strategy->isFullRotation(), 360.0))
        return false;
    const double dy = std::fabs(c.y() - p.y());
    if (dy < 180.0 - 1e-4)
        return false;
    // For steps up to a full turn each piece stays under half a turn: 200 degrees make two of 100,
    // 270 two of 135, 300 three of 100.
    const int pieces = dy > 270.0 ? 3 : 2;
    // Whole-number division drops the remainder, which falls to the last piece: 7 rows in two
    // pieces put the new movement 3 rows on and leave 4.
    const int rowStep = (c.gridRow() - p.gridRow()) / pieces;
    const int columnStep = (c.gridColumn() - p.gridColumn()) / pieces;
    for (int k = 1; k < pieces; ++k) {
        const double f = double(k) / pieces;
        TCMovement m;
        m.copyFrom(c);
        m.setGridIndex(p.gridRow() + k * rowStep, p.gridColumn() + k * columnStep);
        m.base().setZ(p.z() + (c.z() - p.z()) * f);
        m.base().setX(p.x() + (c.x() - p.x()) * f);
        m.base().setY(p.y() + (c.y() - p.y()) * f);
        // The copy brought c's initial position along; it has to match the new place.
        m.calc().initialX = m.x();
        m.calc().initialY = m.y();
        insert(position, m_strategy->pool().acquire(m));
    }
    return true;
}

void TCChain::splitLargeRotarySteps()
{
    if (!m_strategy || !m_strategy->isRotary() || childCount() < 2)
        return;
    for (Position it = std::next(begin()); it != end(); ++it) {
        const TCMovement previous = *movementAt(std::prev(it));
        // New movements go in before it, so the walk continues from the same movement and does not
        // split the pieces again.
        insertRotarySteps(previous, *movementAt(it), it);
    }
}

void TCChain::markCellsUsed(Position first, Position last)
{
    TCLayer* l = layer();
    if (!l)
        return;
    // last itself is not marked, unlike in cutRun, where last belongs to the run.
    for (Position it = first; it != last; ++it)
        l->markCell(movementAt(it)->gridRow(), movementAt(it)->gridColumn());
}

void TCChain::collectMovements(std::vector<TCMovement*>& out) const
{
    out.clear();
    out.reserve(children().size());
    for (auto* c : children())
        out.push_back(static_cast<TCMovement*>(c));
}

void TCChain::walkMovementsForLayer(const TCMovement* previous, const TCMovement* next, bool firstFlag,
                                    bool stopAtDerived)
{
    TCLayer* owner = layer();
    if (!owner || isEmpty())
        return;
    const bool roughing = m_strategy && m_strategy->useRoughingLayers();
    const bool gridOption = m_strategy && m_strategy->isOffsetFamily();
    const TCMovement* before = previous;
    bool isFirst = true;
    for (Position it = begin(); it != end(); ++it) {
        TCMovement* m = movementAt(it);
        Position following = std::next(it);
        const TCMovement* after = following != end() ? movementAt(following) : next;
        if (!m->hasAnyCalcFlag(CalcFullFeed)) {
            // Only the first movement that is not at full feed can be the entry, and only with a
            // previous chain's end before it and a link point that is not the chain's own.
            const bool entry =
                isFirst && before && m->hasAnyCalcFlag(CalcLinkPoint) && !m->hasAnyCalcFlag(CalcOwnLinkPoint);
            owner->applyFeedFactor(*m, before, after, firstFlag, entry && !roughing, stopAtDerived || entry,
                                   stopAtDerived || (gridOption && entry));
            isFirst = false;
            // The copied movement gets its feed before the walk stops. One at full feed is skipped
            // above and does not stop it.
            if (stopAtDerived && m->hasAnyCalcFlag(CalcCopy))
                return;
        }
        before = m;
    }
}

namespace {

// B stands above the straight move from A to C at B's angle: dropping B would take the tool
// below the height B was placed at.
bool aboveChord(const TCMovement& A, const TCMovement& B, const TCMovement& C)
{
    const double span = C.gridColumn() - A.gridColumn();
    const double t = span != 0.0 ? (B.gridColumn() - A.gridColumn()) / span : 0.0;
    return A.z() + (C.z() - A.z()) * t < B.z() - 1e-6;
}

} // namespace

void TCChain::thinNearAxis(double distance, int subsampling)
{
    // subsampling is a divisor below, so values under 1 are turned away here.
    if (childCount() < 3 || subsampling < 1)
        return;
    auto monotonic = [](double a, double b, double c, bool strict) {
        return strict ? ((a < b && b < c) || (a > b && b > c)) : ((a <= b && b <= c) || (a >= b && b >= c));
    };
    Position a = begin();
    Position b = std::next(a);
    for (Position c = std::next(b); c != end(); c = std::next(b)) {
        const TCMovement& A = *movementAt(a);
        const TCMovement& B = *movementAt(b);
        const TCMovement& C = *movementAt(c);
        const double maxZ = std::max({std::fabs(A.z()), std::fabs(B.z()), std::fabs(C.z())});
        // Angle and column span are measured from A, which stays while points after it go, so
        // repeated drops cannot add up past 22.5 degrees. The allowed span shrinks away from the
        // axis: with distance 10, maxZ 2 and subsampling 4, 16 columns pass (5 > 4) and 20 do not.
        // The test for maxZ 0 comes first to avoid dividing by it.
        const bool drop =
            B.sameFeed(C) && B.sameFraction(A) && B.sameFraction(C) && maxZ <= distance / 2
            && monotonic(A.gridColumn(), B.gridColumn(), C.gridColumn(), true)
            && monotonic(A.gridRow(), B.gridRow(), C.gridRow(), false) && monotonic(A.z(), B.z(), C.z(), false)
            && std::fabs(C.y() - A.y()) * M_PI / 180.0 < M_PI / 8.0
            && (maxZ == 0.0 || distance / maxZ > std::abs(A.gridColumn() - C.gridColumn()) / double(subsampling))
            && !aboveChord(A, B, C);
        if (drop) {
            // b becomes the old C while a stays, so the next round tests C between A and the
            // movement after it.
            b = eraseAndRecycle(b);
        } else {
            a = b;
            b = c;
        }
    }
}

} // namespace kelvora::toolpath
