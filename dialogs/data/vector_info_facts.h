#pragma once
// The facts the vector information dialog shows, worked out apart from its widgets: how the
// curves of a vector data split into open, closed and single points, and a file size as the
// whole kilobytes the dialog writes.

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
