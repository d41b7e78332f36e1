#pragma once
// Curves as integer paths for polygon clipping: the conversions at 10000 units per millimetre,
// small path utilities, the post-processing of pieces cut out of a source path, the cutting of
// areas into horizontal bands and the joining of trimmed pieces that cross.
//
// Terms: a path is closed when it has at least two points and its last point repeats the
// first in x and y (z is not compared); a piece is an open path cut out of a reference path.

#include "foundation/clip/clipper.h"

#include <cstdint>
#include <vector>

namespace kelvora {

class CurveList;
class Matrix4x4;
class Polyline;
struct Rect2D;

// Integer units per length unit.
inline constexpr double kPathScale = 10000.0;

// Truncation toward zero into a signed 32-bit integer, widened; values outside the 32-bit range
// (and NaN) become -2147483648, as the processor's conversion gives.
std::int64_t truncateTo32(double v);

// --- Conversions ----------------------------------------------------------------------------------
// Points closer than 2 units to the previous one in x and y are dropped; a closed curve gets its
// first point repeated at the end.
clip::Path64 polylineToPath(const Polyline& curve, const Matrix4x4* matrix = nullptr);
// Only a closed or nearly closed curve replaces out; false otherwise.
bool polylineToClosedPath(const Polyline& curve, clip::Path64& out);
// True when at least one path was appended.
bool polylinesToPaths(const CurveList& curves, clip::Paths64& out, bool includeClosed, bool includeOpen,
                      const Matrix4x4* matrix = nullptr);
// Appends the path's points, rounded to 3 decimals, to the existing points of curve.
void appendPathToPolyline(const clip::Path64& path, Polyline& curve, bool reverse, const Matrix4x4* matrix = nullptr);
void pathsToPolylines(const clip::Paths64& paths, CurveList& out);
// Skips empty paths and paths whose ends meet.
void openPathsToPolylines(const clip::Paths64& paths, CurveList& out, bool reverse, bool backwards,
                          const Matrix4x4* matrix = nullptr, bool mergeEnds = false);
void pathToClosedPolyline(const clip::Path64& path, Polyline& curve, bool reverse);
// Curves that do not end up closed are dropped.
void pathsToClosedPolylines(const clip::Paths64& paths, CurveList& out, bool reverse);
// Only the closed paths.
void closedPathsToClosedPolylines(const clip::Paths64& paths, CurveList& out, bool reverse);

// --- Path utilities -------------------------------------------------------------------------------
bool isPathClosed(const clip::Path64& path);
void closePath(clip::Path64& path);
void closePaths(clip::Paths64& paths);
void appendPath(const clip::Path64& source, clip::Path64& target, bool reversed);
// Indices from to to inclusive; nothing when to < from.
void appendPathRange(const clip::Path64& source, clip::Path64& target, int from, int to, bool reversed);
void appendPathCopies(const clip::Paths64& paths, clip::Paths64& target);
// Points 1 to n-1 of source go behind target; source keeps its first point.
void moveTail(clip::Path64& source, clip::Path64& target);
void movePaths(clip::Paths64& source, clip::Paths64& target);
double pointDistance(const clip::Point64& a, const clip::Point64& b);
int manhattanDistance(const clip::Point64& a, const clip::Point64& b);
Rect2D pathBounds(const clip::Path64& path);
Rect2D pathsBounds(const clip::Paths64& paths);
// Index of a vertex equal to the point, else of a segment it lies on within 2 units; -1 when none.
int pointIndexOnPath(const clip::Point64& point, const clip::Path64& path);
// First segment a-b of the path; 0 when there is none (-1 for a path below two points).
int segmentIndexOnPath(const clip::Point64& a, const clip::Point64& b, const clip::Path64& path);

// Segment tests on x and y; sameDirection and opposite choose which relations count.
bool segmentsEqual(const clip::Point64& a0, const clip::Point64& a1, const clip::Point64& b0, const clip::Point64& b1,
                   bool sameDirection, bool opposite);
bool segmentsOverlap(const clip::Point64& a0, const clip::Point64& a1, const clip::Point64& b0, const clip::Point64& b1,
                     bool sameDirection, bool opposite);
bool segmentsCoincide(const clip::Point64& a0, const clip::Point64& a1, const clip::Point64& b0,
                      const clip::Point64& b1);
bool sharesSegment(const clip::Path64& p, const clip::Path64& q, bool sameDirection, bool opposite);
bool overlapsSegment(const clip::Path64& p, const clip::Path64& q, bool sameDirection, bool opposite);

// --- Pieces of a source path ----------------------------------------------------------------------
// Turns the piece to run the way the reference does where they share a segment.
void matchOrientation(const clip::Path64& reference, clip::Path64& piece);
void matchOrientations(const clip::Path64& reference, clip::Paths64& pieces);
// Sorts the pieces by where they lie along the reference.
void sortPiecesAlong(const clip::Path64& reference, clip::Paths64& pieces);
void orderPiecesAlong(const clip::Path64& reference, clip::Paths64& pieces, bool joinSeam);
// Rejoins the two pieces a closed reference was split into at its start point (one pair at most).
void joinAtSeam(const clip::Path64& reference, clip::Paths64& pieces);
// The lowest point (then leftmost) becomes the first; cyclic order kept.
void rotateToLowestPoint(clip::Path64& path);

// --- Bands and crossings --------------------------------------------------------------------------
// Band borders along y in units from bounds (in units) every step (length units, at least
// 0.0001); the last entry is the top.
std::vector<std::int64_t> bandPositions(const Rect2D& bounds, double step);
void addBandClips(clip::Clipper64& clipper, const Rect2D& bounds, const std::vector<std::int64_t>& positions, bool even,
                  bool odd);
// The paths clipped to the even (or, with odd, the odd) bands.
void clipToBands(const clip::Paths64& paths, const Rect2D& bounds, const std::vector<std::int64_t>& positions,
                 clip::Paths64& out, bool odd);
// The areas cut into bands, ordered by the y of each piece's first (lowest) point; returns the
// band positions.
std::vector<std::int64_t> cutIntoBands(const clip::Paths64& paths, const Rect2D& bounds, double step,
                                       clip::Paths64& out);
// When A's last segment crosses B's first, both are cut back to the crossing and B is appended to
// A (B emptied); with B the same path as A, the path is closed at the crossing.
bool joinAtCrossing(clip::Path64& a, clip::Path64& b);
void joinCrossingPieces(clip::Paths64& paths);

} // namespace kelvora
