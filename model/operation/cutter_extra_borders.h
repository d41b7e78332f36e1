#pragma once
// The borders of the "Extra for cutter" method: how far past the area the cutter centre goes so
// that the cutter clears the area's edge. The operation stores them and the operation dialog shows
// them for the values it holds; both compute them here.

namespace kelvora {

struct CutterExtraInputs {
    double cutterXMm = 0.0; // the cutter's extent along X and Y (its envelope, or a special
    double cutterYMm = 0.0; // cutter's width across its moves)
    double skinMm = 0.0;
    // The lines' angle to the X axis; 0 when the strategy does not turn its lines.
    double parallelAngleDeg = 0.0;
    double gridXMm = 0.0; // grid cell sizes, used only with an angle
    double gridYMm = 0.0;
};

struct CutterExtraBorders {
    double xMm = 0.0; // on the left and on the right
    double yMm = 0.0; // at the front and at the back
};

CutterExtraBorders cutterExtraBorders(const CutterExtraInputs& in);

// Whether the lines' angle turns the grid: only a square strategy on an untilted part without
// rotation axis, cut with an ordinary cutter, lays its lines at an angle.
bool parallelAngleUsed(double angleDeg, bool squareStrategy, bool rotaryPart, bool tiltedPart, bool specialCutter);

} // namespace kelvora
