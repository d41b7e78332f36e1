#pragma once
// The rotary and sorting settings every strategy object starts a calculation with.

#include <array>

namespace kelvora::toolpath {

// What init takes from the operation, its part and the machine. The model fills it; this
// library sits below the project model and cannot ask the operation itself.
struct RootSettings {
    bool useSort = false;           // the operation's sorting flag
    bool rotary = false;            // the part uses a rotation axis
    bool rotaryMachining = false;   // the operation machines rotary
    double areaAngleRangeDeg = 0.0; // maximum minus minimum area angle
    double rotationRange = 360.0;   // the postprocessor's A rounding of 360
    std::array<double, 3> partOffsets{0.0, 0.0, 0.0};
};

} // namespace kelvora::toolpath
