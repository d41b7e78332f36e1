/*
 * Turns a strategy, cutter and precision values into the grid's cell size along X and Y. Each
 * requested distance goes through fittedDistance with the matching cutter dimension, and the
 * strategy then decides which result belongs to which axis.
 */
#include "model/operation/grid_distances.h"

#include "model/operation/operation.h"
#include "model/operation/operation_base.h"

#include <algorithm>

namespace kelvora {

namespace {

// These strategies take the toolpath distance as X spacing and the stepsize as Y spacing; those in
// cutsAlongY swap the two.
bool cutsAlongX(int strategy)
{
    return strategy == ParallelY || strategy == ParallelYReversed || strategy == CircularOutsideIn
           || strategy == CircularInsideOut;
}

bool cutsAlongY(int strategy)
{
    return strategy == ParallelX || strategy == ParallelXReversed || strategy == RadialClockwise
           || strategy == RadialCounterClockwise;
}

} // namespace

GridDistances gridDistances(const GridDistanceInputs& in)
{
    // Zero or negative subsampling counts as 1, which keeps the divisions below defined.
    const int k = std::max(in.subsampling, 1);
    const double across =
        fittedDistance(in.cuttingWidthMm, in.toolpathDistanceMm / k, in.skinMm, in.ignoreSkinAcross, false);
    const double along = fittedDistance(in.outerDiameterMm, in.stepsizeMm / k, in.skinMm, false, false);
    if (cutsAlongX(in.strategy))
        return {across, along};
    if (cutsAlongY(in.strategy))
        return {along, across};
    // No further division by k here: toolpathPrecision() has already applied the subsampling.
    const double cell = fittedDistance(in.maximumDiameterMm, in.precisionMm, in.skinMm, false, false);
    return {cell, cell};
}

double toolpathPrecision(double maximumDiameterMm, double skinMm, double toolpathDistanceMm, double stepsizeMm,
                         int subsampling)
{
    const int k = std::max(subsampling, 1);
    const auto flute = [&](double d) { return fittedDistance(maximumDiameterMm, d, skinMm, false, false); };
    // Dividing by k can leave an unfitted size, hence the second fitting.
    return flute(flute(std::min(toolpathDistanceMm, stepsizeMm)) / k);
}

} // namespace kelvora
