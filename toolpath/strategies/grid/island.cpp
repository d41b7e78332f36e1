/*
 * Sorts chains into islands by the grid cells they cover, so that a sequence can be put in order
 * island by island. The chains' boxes are first grown and merged into child islands; after that
 * each chain goes to an island by one corner of its box, and moveChainsTo empties the tree back
 * into a sequence. insertNested builds deeper trees, in which an island's level is one more than
 * its parent's. An island normally owns its child islands but only refers to chains, so the chains
 * must outlive their stay in the tree.
 */
#include "toolpath/strategies/grid/island.h"

#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_subarea.h"

#include <cassert>
#include <vector>

namespace kelvora::toolpath {

TCIsland::TCIsland()
{
    m_chains.clearAdoptChildren();
    reset();
}

TCIsland::TCIsland(int mergeDistance) : TCIsland()
{
    m_mergeDistance = mergeDistance;
}

TCIsland::~TCIsland()
{
    clear();
    m_chains.clear();
}

// Leaves the child islands, the level and the merge distance as they are. The chain list gives up
// ownership before it is cleared, so clearing it cannot delete chains that belong elsewhere.
void TCIsland::reset()
{
    m_box.reset();
    m_chains.setOwnsChildren(false);
    m_chains.clear();
    setOwnsChildren(true);
}

// Overwrites the box but appends the children to those already present, so only an empty target
// becomes a true copy. Copied islands start at level 0 until insertNested gives them one.
void TCIsland::copyFrom(const TCIsland& other)
{
    m_box = other.m_box;
    m_mergeDistance = other.m_mergeDistance;
    for (const data::TreeComponent* child : other.children()) {
        auto* copy = new TCIsland(other.m_mergeDistance);
        append(copy);
        copy->copyFrom(*static_cast<const TCIsland*>(child));
    }
}

bool TCIsland::containsCorner(const TCChain& chain) const
{
    const GridIndexBox b = chainCellBox(chain);
    return !b.isEmpty() && m_box.contains(b.minRow, b.minColumn);
}

bool TCIsland::canMerge(const GridIndexBox& a, const GridIndexBox& b) const
{
    return a.overlaps(b) || (m_mergeDistance != 0 && a.maxGap(b) <= m_mergeDistance);
}

void TCIsland::addChain(const TCChain& chain)
{
    const GridIndexBox b = chainCellBox(chain);
    if (!b.isEmpty())
        addBox(b);
}

void TCIsland::addBox(const GridIndexBox& box)
{
    if (m_level != 0) {
        for (data::TreeComponent* child : children())
            static_cast<TCIsland*>(child)->addBox(box);
        return;
    }
    for (Position it = begin(); it != end(); ++it) {
        TCIsland* island = childIsland(it);
        if (canMerge(island->m_box, box)) {
            // The grown box may now reach later siblings, hence the merge that follows. With
            // distance 0 and islands over columns 0-2 and 6-8 of the same rows, a box over 1-7
            // grows the first to 0-7, which then absorbs the second and ends as 0-8.
            island->m_box.include(box);
            mergeFollowing(it);
            return;
        }
    }
    auto* island = new TCIsland(m_mergeDistance);
    island->m_box = box;
    append(island);
}

void TCIsland::mergeFollowing(Position position)
{
    for (Position q = position; q != end(); ++q) {
        TCIsland* kept = childIsland(q);
        for (Position s = std::next(q); s != end();) {
            if (canMerge(kept->m_box, childIsland(s)->m_box)) {
                kept->m_box.include(childIsland(s)->m_box);
                s = eraseAt(s);
            } else {
                ++s;
            }
        }
    }
}

bool TCIsland::insertNested(std::unique_ptr<TCIsland> island, int depth)
{
    if (!island)
        return false;
    // From a root at level 0, depth 0 appends directly below the root at level 1; depth 1 first
    // steps into the first overlapping child and appends there at level 2.
    TCIsland* current = this;
    while (current->m_level != depth) {
        TCIsland* next = nullptr;
        for (data::TreeComponent* child : current->children()) {
            if (static_cast<TCIsland*>(child)->overlaps(*island)) {
                next = static_cast<TCIsland*>(child);
                break;
            }
        }
        if (!next)
            return false; // island goes out of scope here: a refused island is freed
        current = next;
    }
    island->m_level = current->m_level + 1;
    current->append(island.release());
    return true;
}

bool TCIsland::assignChain(TCChain* chain)
{
    if (!chain)
        return false;
    TCIsland* current = this;
    while (current->hasChildren()) {
        TCIsland* next = nullptr;
        for (data::TreeComponent* child : current->children()) {
            if (static_cast<TCIsland*>(child)->containsCorner(*chain)) {
                next = static_cast<TCIsland*>(child);
                break;
            }
        }
        if (!next)
            return false;
        current = next;
    }
    // A tree without child islands takes the chain itself, whatever its box, because the descent
    // never starts.
    current->m_chains.append(chain);
    return true;
}

// The target must not own its elements, since the islands stay children of this tree.
void TCIsland::collectIslands(data::TreeComposite& target, bool childrenFirst)
{
    if (!childrenFirst && m_chains.hasChildren())
        target.append(this);
    for (data::TreeComponent* child : children())
        static_cast<TCIsland*>(child)->collectIslands(target, childrenFirst);
    if (childrenFirst && m_chains.hasChildren())
        target.append(this);
}

void TCIsland::moveChainsTo(data::TreeComposite& sequence)
{
    if (m_chains.hasChildren())
        m_chains.moveAllTo(sequence);
    for (data::TreeComponent* child : children())
        static_cast<TCIsland*>(child)->moveChainsTo(sequence);
}

int TCIsland::chainCountDeep() const
{
    int n = m_chains.childCount();
    for (const data::TreeComponent* child : children())
        n += static_cast<const TCIsland*>(child)->chainCountDeep();
    return n;
}

int groupChainsByIsland(data::TreeComposite& sequence, int mergeDistance)
{
    TCIsland root(mergeDistance);
    for (data::TreeComponent* c : sequence.children())
        root.addChain(*static_cast<TCChain*>(c));
    const int islands = root.childCount();
    // With fewer than two islands there is nothing to reorder, and the sequence has not been
    // touched yet.
    if (islands < 2)
        return islands;
    const int before = sequence.childCount();
    std::vector<TCChain*> unassigned;
    for (data::TreeComponent* c : sequence.children()) {
        auto* chain = static_cast<TCChain*>(c);
        if (!root.assignChain(chain))
            unassigned.push_back(chain);
    }
    const bool owned = sequence.children().ownsElements();
    // Ownership is off while the list is emptied, because the chains now sit in the islands and
    // are appended again below.
    sequence.setOwnsChildren(false);
    sequence.clear();
    sequence.setOwnsChildren(owned);
    root.moveChainsTo(sequence);
    // A chain without an island (an empty chain has no box) stays in the toolpath.
    for (TCChain* chain : unassigned)
        sequence.append(chain);
    assert(sequence.childCount() == before && "ordering by islands lost or doubled chains");
    (void)before;
    return islands;
}

} // namespace kelvora::toolpath
