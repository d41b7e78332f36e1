#pragma once
// The cutter ends the exact-drop tables run, each beside the tests' own drop-cutter of the same
// shape: a 3 mm ball, a bull nose, a flat end, a 90 degree V-bit and a 60 degree ball-tipped
// cone.

#include "grid/facet_cutter_drop.h"

#include "support/drop_cutter_oracle.h"

#include <cmath>

namespace kelvora::test {

struct CutterEndCase {
    const char* name;
    CutterEnd end;
    OracleCutter exact;
};

inline const CutterEndCase kCutterEndCases[] = {
    {"3 mm ball", {0.0, 3.0}, {OracleShape::Ball, 3.0}},
    {"bull nose, 1 mm flat, 2 mm corner", {1.0, 2.0}, {OracleShape::BullNose, 3.0, 1.0}},
    {"3 mm flat end", {3.0, 0.0}, {OracleShape::Flat, 3.0}},
    {"90 degree V-bit", {0.0, 0.0, 3.0, 1.0}, {OracleShape::Cone, 3.0, 0.0, 45.0}},
    {"60 degree cone, ball tip",
     {1.0, 0.0, 3.0, std::sqrt(3.0), 1.0 / std::cos(M_PI / 6.0)},
     {OracleShape::ConeBallTip, 3.0, 1.0, 30.0}},
};

} // namespace kelvora::test
