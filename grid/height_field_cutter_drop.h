#pragma once
// The exact drop of a cutter's end onto a height field of square cells, each a flat-topped column
// (a bitmap relief's pixels at their depths): a polar grid over a relief holds the drop at its
// nodes only, and a straight cut between two of them asks here.

#include "grid/facet_cutter_drop.h"

#include <vector>

namespace kelvora {

struct CellHeightField {
    double x0 = 0.0, y0 = 0.0;       // mm, the first cell's lower corner
    double cellX = 1.0, cellY = 1.0; // mm
    int columns = 0, rows = 0;       // along X, along Y
    std::vector<double> tops;        // row by row from y0 (mm)
};

class HeightFieldCutterDrop {
public:
    // An end whose tip stands tipBelowCorner under the plane of its corner's centres.
    HeightFieldCutterDrop(CellHeightField field, CutterEnd end, double tipBelowCorner);

    // The tip's height where the end, lowered at (x, y), first touches a column; floor where it
    // touches none above floor (off the field).
    double tipZ(double x, double y, double floor) const;

private:
    CellHeightField m_field;
    CutterEnd m_end;
    double m_reach = 0.0;
    double m_tipBelowCorner = 0.0;
};

} // namespace kelvora
