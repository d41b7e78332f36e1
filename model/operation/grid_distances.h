#pragma once
// The Z-grid spacing of a 3D operation along X and Y, from its strategy, cutter and precision
// values: the operation's grid and the operation dialog's read-outs both take it from here, so
// a figure the dialog shows is the one the calculation will use.

namespace kelvora {

struct GridDistanceInputs {
    int strategy = 0;            // a StrategyType
    double cuttingWidthMm = 0.0; // the cutter's cutting width (a hot wire: the area across)
    double outerDiameterMm = 0.0;
    double maximumDiameterMm = 0.0;
    double toolpathDistanceMm = 0.0; // between toolpath lines (contour only: the stepsize)
    double stepsizeMm = 0.0;         // along a toolpath line
    double precisionMm = 0.0;        // see toolpathPrecision
    int subsampling = 1;             // grid cells per toolpath step, at least 1 is used
    double skinMm = 0.0;
    bool ignoreSkinAcross = false; // hot-wire and horizontal cutters fit their own width
};

struct GridDistances {
    double xMm = 0.0;
    double yMm = 0.0;
};

GridDistances gridDistances(const GridDistanceInputs& in);

// The cell size of strategies that cut neither along X nor along Y: the smaller of distance and
// stepsize, refined by subsampling, fitted twice to the flutes.
double toolpathPrecision(double maximumDiameterMm, double skinMm, double toolpathDistanceMm, double stepsizeMm,
                         int subsampling);

} // namespace kelvora
