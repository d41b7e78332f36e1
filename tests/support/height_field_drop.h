#pragma once
// The exact drop of a round cutter onto a height field of square cells, each a flat-topped
// column (a bitmap's pixels at their depths), written for the tests and sharing no code with
// the grids it checks. Over one column the highest contact is its top's point nearest the axis
// (the profile rises with the distance from the axis, and the column's walls stand no higher than
// its top), so the drop is the highest top less the profile's height at its distance.

#include "support/drop_cutter_oracle.h"

#include <vector>

namespace kelvora::test {

struct HeightField {
    double x0 = 0.0, y0 = 0.0;       // mm, the first cell's lower corner
    double cellX = 1.0, cellY = 1.0; // mm
    int columns = 0, rows = 0;       // along X, along Y
    std::vector<double> z;           // the tops, row by row from y0 (mm)

    double top(int column, int row) const { return z[std::size_t(row) * std::size_t(columns) + std::size_t(column)]; }
};

// The tip's height where the cutter held vertically over (x, y) first touches a column, or
// kNoContact where it touches none.
double dropOnHeightField(const OracleCutter& cutter, const HeightField& field, double x, double y);

} // namespace kelvora::test
