#pragma once
// The cutter shapes a between-node table runs: a ball, a bull nose (2 mm flat tip), a flat end, a
// 90 degree V-bit and a 90 degree cone with a ball tip meeting its flank 2 mm across, each of one
// diameter.

#include "drivers/cutter.h"

namespace kelvora::test {

struct CutterShape {
    const char* name;
    CutterType type;
    double tipDiameter; // mm
    double angle;       // degrees between a cone's flank and the axis
};

inline constexpr CutterShape kCutterShapes[] = {{"ball", CutterType::BallNose, 0.0, 0.0},
                                                {"bull nose", CutterType::BallNoseFlatTip, 2.0, 0.0},
                                                {"flat", CutterType::Flat, 0.0, 0.0},
                                                {"90 degree V-bit", CutterType::ConicalVBit, 0.0, 45.0},
                                                {"90 degree cone, ball tip", CutterType::ConicalBallTip, 2.0, 45.0}};

inline Cutter shapedCutter(const CutterShape& shape, double diameter)
{
    Cutter cutter(CutterType::BallNose, diameter);
    cutter.setTypeAndDimensions(shape.type, diameter, shape.tipDiameter, shape.angle);
    return cutter;
}

} // namespace kelvora::test
