#pragma once
// What a part keeps for its material-removal simulation: the five simulation objects and the
// user's settings (resolution, comparison checks and tolerances, the chosen operations).

#include "model/simulation/part_simulation_3d_grid.h"
#include "model/simulation/part_simulation_grid.h"
#include "model/simulation/part_simulation_triangulator.h"

#include <vector>

namespace kelvora {

class OperationBase;
class Part;

struct PartSimulation {
    explicit PartSimulation(Part* part)
        : grid(part), comparisonGrid(part), triangulator(part), voxelGrid(part), voxelTriangulator(part)
    {
    }

    PartSimulationGrid grid;
    PartSimulationComparisonGrid comparisonGrid;
    PartSimulationTriangulator triangulator;
    PartSimulation3DGrid voxelGrid;
    PartSimulation3DTriangulator voxelTriangulator;

    int resolution = 1000; // cells along the block's longest side
    bool checkForRemoved = false;
    bool checkForRest = false;
    bool useDefaultToleranceForRemoved = true;
    bool useDefaultToleranceForRest = true;
    double toleranceForRemoved = 0.0;
    double toleranceForRest = 0.0;
    std::vector<OperationBase*> simulatedOperations;
    bool modified = true;

    // The user's settings only: the simulated list names the other part's operations.
    void copySettingsFrom(const PartSimulation& other)
    {
        resolution = other.resolution;
        checkForRemoved = other.checkForRemoved;
        checkForRest = other.checkForRest;
        useDefaultToleranceForRemoved = other.useDefaultToleranceForRemoved;
        useDefaultToleranceForRest = other.useDefaultToleranceForRest;
        toleranceForRemoved = other.toleranceForRemoved;
        toleranceForRest = other.toleranceForRest;
    }
};

} // namespace kelvora
