#pragma once
// One group of chains whose cell boxes overlap or touch, whatever layer they lie on. When an
// operation finishes each island through all its layers before the next, the grid-fed strategy
// machines sub-area after sub-area.

#include "grid/grid_index_box.h"

#include <vector>

namespace kelvora::toolpath {

class TCChain;

class TCSubarea {
public:
    virtual ~TCSubarea() = default;

    void includeChainBox(const GridIndexBox& box) { m_bounds.include(box); }
    // Joined when the larger of the row and column gaps is at most the merge distance.
    bool canMerge(const TCSubarea& other) const { return m_mergeDistance >= m_bounds.maxGap(other.m_bounds); }
    void absorb(const TCSubarea& other) { m_bounds.include(other.m_bounds); }
    bool containsChainStart(const GridIndexBox& chainBox) const
    {
        return m_bounds.contains(chainBox.minRow, chainBox.minColumn);
    }
    void addChain(TCChain* chain) { m_chains.push_back(chain); }
    void appendChainsTo(std::vector<TCChain*>& list)
    {
        list.insert(list.end(), m_chains.begin(), m_chains.end());
        m_chains.clear();
    }
    const GridIndexBox& bounds() const { return m_bounds; }

private:
    GridIndexBox m_bounds;
    int m_mergeDistance = 1;
    std::vector<TCChain*> m_chains; // not owned
};

// The box of the cells a chain's movements come from.
GridIndexBox chainCellBox(const TCChain& chain);

// Groups the chains (given in leaf order) into sub-areas; returns the chains sub-area by
// sub-area, or nothing when there is at most one sub-area.
std::vector<TCChain*> groupIntoSubareas(const std::vector<TCChain*>& chains);

} // namespace kelvora::toolpath
