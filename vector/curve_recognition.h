#pragma once
// Small services on single curves: drill marks (a circle of the cutter's diameter or a cross of
// two equal lines), the curve under the mouse with the position on it, the one-line text form
// of a curve in project files, and curves from chains of integer grid points.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kelvora {

class CurveList;
class Polyline;
class PolylineTouchData;
struct CurveHit;
struct Point2D;
struct Point3D;

// A closed curve of at least 8 points, round within tol + 0.001, with an empty middle and points
// spread over the whole circle. diameter <= 0 accepts any diameter.
bool isCircle(const Polyline& curve, double diameter, double tol);
// A horizontal and a vertical two-point line of the same length (length when > 0) crossing at
// their midpoints.
bool isDrillCross(const Polyline& a, const Polyline& b, double length, double tol);

// What findCurveAt looks for: a curve passing within tol of (x, y).
struct CurveQuery {
    double x = 0.0;
    double y = 0.0;
    double tol = 0.0;
    bool closedOnly = false;       // only curves closed or nearly closed
    bool skipSinglePoints = false; // no curve of a single point
};

// The index of the first curve hit, or -1; hit, segmentStart and segmentEnd may be null.
int findCurveAt(const CurveList& list, const CurveQuery& query, CurveHit* hit, Point3D** segmentStart,
                Point3D** segmentEnd);
// Fills the record with the closed curve and segment under (x, y): the lengths of the segment
// before, of the hit segment and of the one after, and the distances along the hit segment
// to and from the picked position (touch values, stored as the bits of their doubles).
bool pickCurve(const CurveList& list, double x, double y, double tol, PolylineTouchData& record);

// "x;y" read as single-precision numbers. False without ";"; throws std::invalid_argument when a
// part does not start with a finite number and std::out_of_range beyond the single-precision range.
bool pointFromText(std::string_view text, Point2D& out);
// Points "x;y" separated by "|"; a trailing "|" closes the curve. A field whose number cannot
// be read is skipped; returns the number of skipped fields, so that the caller can warn.
int polylineFromText(std::string_view text, Polyline& curve);
// Two decimals per coordinate, repeated texts written once; a closed curve ends with "|".
// Returns the number of points written.
int polylineToText(const Polyline& curve, std::string& text);

// A vertex at every unit step between consecutive grid points (z 0).
void appendGridCurve(std::span<const std::array<int, 2>> points, Polyline& curve);

} // namespace kelvora
