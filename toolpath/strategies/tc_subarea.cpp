/*
 * Sorts chains into groups by the grid cells they cover. A first pass works on bounds alone,
 * merging areas that lie close enough; a second hands each chain to the first area containing its
 * box corner, which keeps the given order within an area.
 */
#include "toolpath/strategies/tc_subarea.h"

#include "toolpath/strategies/tc_chain.h"

namespace kelvora::toolpath {

GridIndexBox chainCellBox(const TCChain& chain)
{
    GridIndexBox box;
    for (const auto* c : chain.children()) {
        const auto* m = static_cast<const TCMovement*>(c);
        box.include(m->gridRow(), m->gridColumn());
    }
    return box;
}

std::vector<TCChain*> groupIntoSubareas(const std::vector<TCChain*>& chains)
{
    std::vector<TCSubarea> areas;
    for (TCChain* chain : chains) {
        TCSubarea area;
        area.includeChainBox(chainCellBox(*chain));
        areas.push_back(area);
        if (areas.size() < 2)
            continue;
        bool merged = true;
        // Each merge removes one area, so this ends. Another round is needed because grown bounds
        // may now reach areas that were too far off.
        while (merged) {
            merged = false;
            std::size_t s = areas.size() - 1;
            for (std::size_t c = s; c-- > 0;) {
                if (!areas[s].canMerge(areas[c]))
                    continue;
                // Only bounds are taken over; no area holds chains until the second pass.
                areas[c].absorb(areas[s]);
                areas.erase(areas.begin() + std::ptrdiff_t(s));
                s = c;
                merged = true;
            }
        }
    }
    std::vector<TCChain*> order;
    if (areas.size() <= 1)
        return order;
    for (TCChain* chain : chains) {
        const GridIndexBox box = chainCellBox(*chain);
        for (auto& area : areas)
            if (area.containsChainStart(box)) {
                area.addChain(chain);
                break;
            }
    }
    for (auto& area : areas)
        area.appendChainsTo(order);
    return order;
}

} // namespace kelvora::toolpath
