#pragma once
// The grid layers' services from this part of the engine: the engagement feed and clearance
// through an EngagementFeed on each layer, ramps through ChainRamp and the island order of a
// freeform layer through TCIsland. Installed at start-up with the strategy factory.

#include "toolpath/strategies/grid/grid_source.h"

namespace kelvora::toolpath {

class GridExtrasServices : public IGridLayerServices {
public:
    void applyFeedFactor(TCLayerGridSrc& layer, TCMovement& movement, const TCMovement* previous,
                         const TCMovement* next, bool measure, bool skipEngagement, bool fromLayerTop,
                         bool noMarking) override;
    double feedFactor(TCLayerGridSrc& layer, const TCMovement& movement, const TCMovement* previous,
                      const TCMovement* next, bool withEngagement, bool fromLayerTop) override;
    bool clearanceZ(TCLayerGridSrc& layer, const TCMovement& movement, double margin, double& z) override;
    bool rampIn(TCChain& chain, bool trackCells, const TCChain* previous) override;
    std::vector<TCChain*> orderByIsland(const std::vector<TCChain*>& chains, int mergeDistance) override;
};

// The program-wide instance as the grid layers' services.
void installGridExtrasServices();

} // namespace kelvora::toolpath
