#pragma once
// The facts the data file information dialogs show, worked out apart from their widgets: how
// the curves of a vector data split into open, closed and single points, and a file size as the
// whole kilobytes the dialogs write.

#include <QString>

#include <cstdint>

namespace kelvora {

class VectorData;

struct VectorCurveCounts {
    int curves = 0;
    int open = 0;         // more than one point and not closed
    int closed = 0;       // closed flag, or 3+ points whose ends agree
    int singlePoints = 0; // exactly one point
    int points = 0;
};

VectorCurveCounts countVectorCurves(const VectorData& data);

// Bytes / 1024 rounded half up, with "," grouping: "1,234 KB".
QString kilobyteText(std::int64_t bytes);

} // namespace kelvora
