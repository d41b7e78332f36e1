#pragma once
// Islands: rectangles of grid cells grown from the cell boxes of the chains that fall into
// them, nested below the islands of higher levels, with the chains assigned to each. Layers
// use them to machine one island completely before the next.

#include "toolpath/strategies/tree_composite.h"

#include "grid/grid_index_box.h"

#include <cstdint>
#include <memory>

namespace kelvora::toolpath {

class TCChain;

class TCIsland : public data::TreeComposite {
public:
    TCIsland();
    // mergeDistance: the largest gap in cells (rows or columns) at which two boxes still merge;
    // 0 merges only overlapping boxes.
    explicit TCIsland(int mergeDistance);
    // Deletes the child islands (when owned), never the chains.
    ~TCIsland() override;

    // Box emptied, chain list emptied (not owning), child list owning.
    void reset();
    // Box and merge distance of other, then a copy of each child island, recursively; the
    // level and the chains are not copied.
    void copyFrom(const TCIsland& other);
    bool overlaps(const TCIsland& other) const { return m_box.overlaps(other.m_box); }
    // The box holds the first corner (minRow, minColumn) of the chain's cell box.
    bool containsCorner(const TCChain& chain) const;
    bool canMerge(const GridIndexBox& a, const GridIndexBox& b) const;
    void addChain(const TCChain& chain);
    // At level 0 the first child that can merge takes the box and absorbs the children after
    // it that then can merge; without one a new child holds the box. Deeper levels pass the
    // box to every child.
    void addBox(const GridIndexBox& box);
    void mergeFollowing(Position position);
    // Descends through the first overlapping child until an island of level depth, and appends
    // the island there (level + 1). False when no island of that depth overlaps: the tree is
    // unchanged and the refused island is freed.
    bool insertNested(std::unique_ptr<TCIsland> island, int depth);
    // Descends through the first child whose box holds the chain's corner and appends the chain
    // to the leaf island reached. False when some island level has no such child: the chain is
    // not assigned, and the caller keeps it.
    bool assignChain(TCChain* chain);
    // Islands holding chains into target (not owning), parent first or children first.
    void collectIslands(data::TreeComposite& target, bool childrenFirst);
    // Parent before children: every island's chains go to the end of sequence, in order.
    void moveChainsTo(data::TreeComposite& sequence);

    TCIsland* childIsland(Position p) const { return static_cast<TCIsland*>(*p); }
    data::TreeComposite& chains() { return m_chains; }
    const data::TreeComposite& chains() const { return m_chains; }
    const GridIndexBox& box() const { return m_box; }
    void setBox(const GridIndexBox& box) { m_box = box; }
    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int mergeDistance() const { return m_mergeDistance; }
    // Counts the chains held in this island and every island below it.
    int chainCountDeep() const;

private:
    data::TreeComposite m_chains;
    GridIndexBox m_box;
    std::int32_t m_level = 0;
    std::int32_t m_mergeDistance = 1;
};

// The island order of a freeform layer: the chains of sequence are grouped into islands of
// their cell boxes (merging within mergeDistance cells); with two islands or more, the
// sequence is refilled island by island. Chains no island takes keep their place at the end.
// The sequence must not own its chains. Returns the number of islands.
int groupChainsByIsland(data::TreeComposite& sequence, int mergeDistance);

} // namespace kelvora::toolpath
