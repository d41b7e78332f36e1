#pragma once
// An exact drop-cutter written for the tests: the lowest tip height at which a round cutter
// held vertically over (x, y) touches a triangle mesh without cutting into it. It shares no
// code with the grids or strategies it checks, so toolpaths and Z-grids can be compared with
// it point by point.
//
// The cutter is a profile h(r): the height of its lower surface above the tip at distance r
// from the axis, r <= radius. Every supported profile is non-decreasing and convex, so for a
// tip at c the height z(p) - h(|p - c|) over one triangle is concave in p and its maximum lies
// at one of three contacts, each found in closed form:
// - vertex: z(v) - h(d);
// - facet: the point of the cutter where the profile's slope equals the facet's, in the
//   facet's steepest direction, when that point lies inside the triangle;
// - edge: along the edge's line, the stationary point of m u - h(sqrt(d^2 + u^2)) on each
//   profile piece (sphere and cone in closed form; the torus of a bull-nose by bisection on the
//   monotone derivative, to rounding), the piece boundaries and the ends of the edge within
//   the cutter's disc.

#include "geometry/facet.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelvora {
class Cutter;
} // namespace kelvora

namespace kelvora::test {

enum class OracleShape {
    Flat,        // h = 0
    Ball,        // sphere of the cutter's radius
    BullNose,    // flat to tipRadius, then a torus of radius (radius - tipRadius); a tip as wide as
                 // the radius or wider: a sphere of tipRadius, cut off at the radius
    Cone,        // V-bit: h = r cot(halfAngle)
    ConeFlatTip, // flat to tipRadius, then the cone
    ConeBallTip, // sphere of radius tipRadius / cos(halfAngle) to tipRadius, then the tangent cone
};

struct OracleCutter {
    OracleShape shape = OracleShape::Ball;
    double radius = 3.0;       // mm, half the cutting diameter
    double tipRadius = 0.0;    // mm, see OracleShape
    double halfAngleDeg = 0.0; // degrees between the cone's flank and the axis

    // The cutting part of a milling cutter (types flat to conical with ball tip).
    static OracleCutter fromCutter(const Cutter& cutter);
    // Height of the lower surface above the tip at distance r (0 <= r <= radius).
    double height(double r) const;
};

// Tip height with no part of the mesh under the cutter.
inline constexpr double kNoContact = -DBL_MAX;

// The single contacts (kNoContact when the feature lies outside the cutter's disc, or the
// facet contact point outside the triangle, or the facet is vertical).
double vertexDrop(const OracleCutter& cutter, double x, double y, const Point3D& vertex);
double edgeDrop(const OracleCutter& cutter, double x, double y, const Point3D& a, const Point3D& b);
double facetDrop(const OracleCutter& cutter, double x, double y, const Facet& facet);

// The maximum over every contact of every facet: the exact tip height over (x, y).
double dropCutter(const OracleCutter& cutter, double x, double y, std::span<const Facet> facets);

// The same for facets ordered by their highest vertex, highest first: no contact of a facet lies
// above its highest vertex (the profile never drops below the tip), so the search stops at the
// first facet no higher than the best contact found.
double dropCutterHighestFirst(const OracleCutter& cutter, double x, double y, std::span<const Facet> facets);
// max(floor, dropCutterHighestFirst()) to the last bit, found faster: the search starts from
// floor, so that it stops at the first facet no higher and leaves out contacts that lie lower.
double dropCutterHighestFirstAbove(const OracleCutter& cutter, double x, double y, std::span<const Facet> facets,
                                   double floor);

struct OracleFacet;

// The facets made ready for many drops of cutters no wider than reach: what each contact needs
// that does not depend on where the cutter stands is worked out once (by the same operations, so
// a drop gives dropCutterHighestFirst's height to the last bit), and the facets are kept in 1 mm
// buckets, each holding, highest first, those whose box the disc of a cutter over it can reach.
class OracleIndex {
public:
    OracleIndex(std::span<const Facet> facets, double reach);
    ~OracleIndex();
    OracleIndex(const OracleIndex&) = delete;
    OracleIndex& operator=(const OracleIndex&) = delete;

    double drop(const OracleCutter& cutter, double x, double y) const;
    // max(floor, drop()) to the last bit, found faster: the search starts from floor and leaves
    // out every facet and contact no higher. A check that only asks whether the drop stands
    // above a height (the tool's own) passes that height.
    double dropAbove(const OracleCutter& cutter, double x, double y, double floor) const;
    // The highest vertex of the facets the drop at (x, y) asks: no drop there stands higher.
    double highest(double x, double y) const;

private:
    int column(double x) const;
    int row(double y) const;
    std::size_t bucket(int i, int j) const;

    std::vector<OracleFacet> m_facets; // highest first
    std::vector<std::size_t> m_start;  // per bucket where its members start, and the end
    std::vector<std::uint32_t> m_members;
    double m_x0 = 0.0, m_y0 = 0.0;
    int m_nx = 1, m_ny = 1;
};

// A part on the rotation axis (X) as a tool held along Z sees it at A = degrees: turned so that
// angle 0 looks down on +Z and 90 on +Y (normals are left as they were).
std::vector<Facet> turnedTo(std::span<const Facet> mesh, double degrees);

// The facets of a binary STL, read here byte by byte, independently of the program's readers.
std::vector<Facet> readBinaryStl(const std::string& path);
// The box of the facets' vertices.
Box3D boxOfFacets(std::span<const Facet> facets);

} // namespace kelvora::test
