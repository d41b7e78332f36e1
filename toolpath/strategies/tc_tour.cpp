/*
 * Orders, joins, filters and clips the chains of a tour, working in place on its child list.
 * Sorting fixes the sequence first, then the directions, and joins last, because turning a chain
 * can bring two ends together. Loops that erase continue from the returned position, whereas
 * joining and clipping leave emptied chains in the list until their pass is over.
 */
#include "toolpath/strategies/tc_tour.h"

#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/tc_subarea.h"

#include <cmath>

#include <iterator>

namespace kelvora::toolpath {

TCChain* TCTour::chainAt(Position p) const
{
    return static_cast<TCChain*>(*p);
}

void TCTour::finishTour()
{
    for (auto* c : children())
        static_cast<TCChain*>(c)->finishChain();
}

TCLayer* TCTour::layer() const
{
    return dynamic_cast<TCLayer*>(parent());
}

void TCTour::moveNearestToOriginFirst()
{
    if (childCount() < 2)
        return;
    auto distance = [](const GridIndexBox& b) { return std::hypot(double(b.minRow), double(b.minColumn)); };
    Position best = begin();
    double a = distance(chainCellBox(*chainAt(best)));
    for (Position it = std::next(begin()); it != end(); ++it) {
        const GridIndexBox box = chainCellBox(*chainAt(it));
        // The distance is never less than either coordinate, so a larger one rules the box out
        // without a root: with a = 5, corner (6, 0) is skipped, while (3, 3) at about 4.24 wins.
        if (!(a >= box.minRow && a >= box.minColumn))
            continue;
        const double d = distance(box);
        if (d < a) {
            a = d;
            best = it;
        }
    }
    if (best != begin())
        moveNode(best, begin());
}

void TCTour::removeDuplicatesAndShortChains(int minExtent)
{
    for (Position it = begin(); it != end();) {
        TCChain* chain = chainAt(it);
        // Comes before the count, so that repeated points cannot keep a short chain alive.
        chain->removeDuplicates();
        it = chain->childCount() <= 2 && chainCellBox(*chain).span() <= minExtent ? eraseAt(it) : std::next(it);
    }
}

void TCTour::sortChains(bool startNearOrigin, bool optimiseDirections)
{
    if (childCount() < 3)
        return;
    if (startNearOrigin)
        moveNearestToOriginFirst();
    // Everything up to q is settled. The nearest remaining chain moves in front of r and is the
    // next q; on equal distances the earlier chain stays.
    for (Position q = begin(); q != end() && std::next(q) != end(); ++q) {
        TCChain* Q = chainAt(q);
        Position r = std::next(q);
        double c = Q->distanceTo(*chainAt(r));
        Position best = r;
        for (Position s = std::next(r); s != end(); ++s) {
            TCChain* S = chainAt(s);
            // One axis alone is already farther than the best distance, so the full calculation is
            // spared.
            if (c < Q->endStartDeltaX(*S) || c < Q->endStartDeltaY(*S))
                continue;
            const double d = Q->distanceTo(*S);
            if (c > d) {
                best = s;
                c = d;
            }
        }
        if (best != r)
            moveNode(best, r);
    }
    if (optimiseDirections) {
        TCLayer::optimiseChainDirections(*this);
        joinTouchingChains();
    }
}

bool TCTour::joinTouchingChains()
{
    if (childCount() < 2)
        return false;
    bool joined = false;
    Position p = begin();
    for (Position n = std::next(p); n != end(); p = n++) {
        TCChain* P = chainAt(p);
        TCChain* N = chainAt(n);
        if (P->isEmpty() || N->isEmpty() || P->distanceTo(*N) > 1e-6)
            continue;
        // The shared point exists in both chains, so P gives up its copy. The rest of P then goes
        // in front of N, and N serves as P in the next step, which lets a whole row join in one
        // pass: touching chains of 4, 3 and 5 points end as one of 10.
        P->eraseAndRecycle(P->lastNode());
        P->moveAllTo(N->begin(), *N);
        joined = true;
    }
    if (joined)
        removeEmptyChildren();
    return joined;
}

void TCTour::removeDuplicatesAndSingles()
{
    for (Position it = begin(); it != end();) {
        TCChain* chain = chainAt(it);
        chain->removeDuplicates();
        it = chain->childCount() <= 1 ? eraseAt(it) : std::next(it);
    }
}

void TCTour::clipAtLevel(double z, bool removeAbove)
{
    for (auto* c : children())
        static_cast<TCChain*>(c)->splitAtLevel(z);
    // The margin keeps points lying on the level: clipping above z = 5 spares 5.00005 and takes
    // 5.0002.
    auto beyond = [&](const TCMovement* m) { return removeAbove ? m->z() > z + 1e-4 : m->z() < z - 1e-4; };
    for (Position it = begin(); it != end();) {
        TCChain* chain = chainAt(it);
        Position first = chain->begin();
        while (first != chain->end() && !beyond(TCChain::movementAt(first)))
            ++first;
        if (first == chain->end()) {
            ++it;
            continue;
        }
        Position last = first;
        while (std::next(last) != chain->end() && beyond(TCChain::movementAt(std::next(last))))
            ++last;
        const bool startsInside = first != chain->begin();
        const bool reachesEnd = std::next(last) == chain->end();
        // A tail goes in directly behind this chain, so the loop reaches it next and clips its
        // further runs.
        if (TCChain* tail = chain->cutRun(first, last))
            insert(std::next(it), tail);
        if (startsInside || reachesEnd)
            ++it;
    }
    removeEmptyChildren();
}

bool TCTour::isOuterTour() const
{
    return m_fullEngagementMark || (parent() && parent()->isFirstChild(this));
}

} // namespace kelvora::toolpath
