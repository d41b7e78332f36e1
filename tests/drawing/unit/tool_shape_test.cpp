#include "drawing/toolpath/tool_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace kelvora {
namespace {

constexpr double kVolumeTol = 1e-3; // relative; the vertices are floats
// Absolute, unlike the volume tolerance. The largest coordinate checked is 100, where neighbouring
// floats lie about 7.6e-6 apart, so a much smaller value could fail on rounding alone.
constexpr double kLengthTol = 1e-5;

using V3 = std::array<double, 3>;

V3 meshVertex(const ToolMesh& mesh, std::size_t t, int corner)
{
    // Nine floats per triangle, three per corner, with no index list: corner 2 of triangle 1
    // starts at float 9 + 6 = 15.
    const float* v = &mesh.vertices[t * 9 + std::size_t(corner) * 3];
    return {v[0], v[1], v[2]};
}

// Signed volume by the divergence theorem: positive only when every triangle faces outwards.
double signedVolume(const ToolMesh& mesh)
{
    // Each triangle spans a tetrahedron with the origin, of signed volume a . (b x c) / 6. On a
    // closed surface the parts outside the solid cancel, so the sum does not depend on where the
    // origin lies.
    double volume = 0.0;
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const V3 a = meshVertex(mesh, t, 0), b = meshVertex(mesh, t, 1), c = meshVertex(mesh, t, 2);
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0])
                   + a[2] * (b[0] * c[1] - b[1] * c[0]))
                  / 6.0;
    }
    return volume;
}

// Every edge is met once in each direction: the surface has no hole and no flipped triangle.
bool isClosed(const ToolMesh& mesh)
{
    // Keyed by exact coordinates, so triangles that share an edge must produce identical floats
    // for its corners; a difference in the last bit leaves two unmatched edges. The tally is a net
    // one and an edge of no length cancels itself. A mesh without triangles passes, so callers
    // check the volume as well.
    std::map<std::pair<V3, V3>, int> edges;
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t)
        for (int k = 0; k < 3; ++k) {
            const V3 a = meshVertex(mesh, t, k), b = meshVertex(mesh, t, (k + 1) % 3);
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    return std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.second == 0; });
}

struct Bounds {
    // Starts inside out, so the first vertex replaces both ends; a mesh without vertices keeps lo
    // above hi.
    V3 lo{1e9, 1e9, 1e9};
    V3 hi{-1e9, -1e9, -1e9};
};
Bounds boundsOf(const ToolMesh& mesh)
{
    Bounds b;
    for (std::size_t k = 0; k < mesh.vertices.size(); ++k) {
        b.lo[k % 3] = std::min(b.lo[k % 3], double(mesh.vertices[k]));
        b.hi[k % 3] = std::max(b.hi[k % 3], double(mesh.vertices[k]));
    }
    return b;
}

// The area of a regular n-gon of circumradius 1, the cross-section of every round part.
double polygonArea(int n)
{
    // The n triangles around the centre have an area of sin(2 pi / n) / 2 each. For n = 24 this
    // gives 3.106 rather than pi, about 1.1 percent less, which is more than the volume tolerance:
    // the area of a true circle would fail the tests.
    return n / 2.0 * std::sin(2.0 * std::numbers::pi / n);
}
// A frustum (or cone, or cylinder) with n-gon ends of circumradius r1 and r2.
double frustum(int n, double r1, double r2, double h)
{
    // With r1 = r2 the bracket over 3 becomes r squared, a prism; with one radius 0 it leaves a
    // third of that, a cone.
    return polygonArea(n) * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3.0;
}

// The cutting length ends where the cylinder does and both diameters agree, so no shaft follows.
// Tips with a radius of their own need those fields set afterwards.
ToolDimensions upright(ToolDimensions::Tip tip, double diameter, double tipHeight, double cylinderHeight)
{
    ToolDimensions t;
    t.tip = tip;
    t.outerDiameter = t.maximumDiameter = diameter;
    t.fluteRadius = diameter / 2.0;
    t.tipHeight = tipHeight;
    t.cylinderHeight = cylinderHeight;
    t.cuttingLength = tipHeight + cylinderHeight;
    return t;
}

TEST(ToolShape, SolidsAreClosedAndHoldTheVolumeOfTheirPolygonPieces)
{
    using Tip = ToolDimensions::Tip;
    ToolDimensions shaft = upright(Tip::Flat, 6.0, 0.0, 20.0);
    // The cutting length stays 20 from upright(), so the widening from radius 3 to 5 begins there:
    // 20 + 2 + 30 gives the top of 52.
    shaft.multipleDiameters = true;
    shaft.maximumDiameter = 10.0;
    shaft.shaftTransitionHeight = 2.0;
    shaft.shaftLength = 30.0;
    ToolDimensions flatCone = upright(Tip::ConeFlatTip, 6.0, 4.0, 10.0);
    flatCone.tipRadius = 1.0;
    struct Case {
        const char* name;
        ToolMesh mesh;
        double volume;
        double top;    // highest z
        double radius; // widest distance from the axis
    } cases[] = {
        {"start marker", markerMesh(2.0, true), frustum(16, 0.0, 0.9, 2.4), 2.4, 0.9},
        {"end marker", markerMesh(2.0, false), frustum(16, 0.9, 0.0, 2.4), 2.4, 0.9},
        {"stand-in cylinder", toolMesh(ToolDimensions{}, false, 2.0, 40, DiscAxis::AlongX), frustum(16, 1.0, 1.0, 10.0),
         10.0, 1.0},
        {"flat end mill", toolMesh(upright(Tip::Flat, 6.0, 0.0, 20.0), true, 1.0, 24, DiscAxis::AlongX),
         frustum(24, 3.0, 3.0, 20.0), 20.0, 3.0},
        {"V-bit: cone from a point, no floor under the cylinder",
         toolMesh(upright(Tip::Cone, 6.0, 5.0, 10.0), true, 1.0, 24, DiscAxis::AlongX),
         frustum(24, 0.0, 3.0, 5.0) + frustum(24, 3.0, 3.0, 10.0), 15.0, 3.0},
        {"cone with a flat tip", toolMesh(flatCone, true, 1.0, 24, DiscAxis::AlongX),
         frustum(24, 1.0, 3.0, 4.0) + frustum(24, 3.0, 3.0, 10.0), 14.0, 3.0},
        {"shaft above the cutting length", toolMesh(shaft, true, 1.0, 24, DiscAxis::AlongX),
         frustum(24, 3.0, 3.0, 20.0) + frustum(24, 3.0, 5.0, 2.0) + frustum(24, 5.0, 5.0, 30.0), 52.0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(isClosed(c.mesh));
        EXPECT_NEAR(signedVolume(c.mesh), c.volume, kVolumeTol * c.volume);
        const Bounds b = boundsOf(c.mesh);
        EXPECT_NEAR(b.lo[2], 0.0, kLengthTol) << "the tip sits on the point";
        EXPECT_NEAR(b.hi[2], c.top, kLengthTol);
        // Holds only if a polygon corner lies on the +X axis. A 24-gon of radius 3 with a flat
        // side there would reach just 3 cos(7.5 degrees) = 2.974.
        EXPECT_NEAR(b.hi[0], c.radius, kLengthTol);
    }
}

TEST(ToolShape, RoundTipsSitOnThePointAndMeetTheCylinder)
{
    using Tip = ToolDimensions::Tip;
    ToolDimensions ball = upright(Tip::Ball, 6.0, 3.0, 12.0);
    ball.ballRadius = 3.0;
    ToolDimensions bullNose = upright(Tip::BallFlatTip, 6.0, 1.0, 12.0); // tip 4 mm, corner radius 1
    bullNose.tipRadius = 2.0;
    bullNose.ballRadius = 1.0;
    // The tip height is that of a cap of radius 10 where it is 3 wide: 10 - sqrt(100 - 9) = 0.461.
    ToolDimensions sphericalEnd = upright(Tip::BallFlatTip, 6.0, 10.0 - std::sqrt(91.0), 12.0);
    sphericalEnd.tipRadius = 10.0; // wider than the flute: a shallow cap of radius 10
    sphericalEnd.ballRadius = 10.0;
    ToolDimensions ballTip = upright(Tip::ConeBallTip, 6.0, 5.0, 10.0);
    ballTip.tipRadius = 0.5;
    ballTip.roundedTipRadius = 0.5 / std::cos(std::numbers::pi / 6.0); // 30 degree flanks
    // Comes to 0.5774 - 0.2887 = 0.2887: a sphere of radius 0.5774 standing on z = 0 is 0.5 from
    // the axis at that height.
    ballTip.roundedTipCentreHeight = ballTip.roundedTipRadius - 0.5 * std::tan(std::numbers::pi / 6.0);
    struct Case {
        const char* name;
        ToolDimensions tool;
        double top;
    } cases[] = {
        {"ball nose", ball, 15.0},
        {"flat tip with rounded corners", bullNose, 13.0},
        {"spherical end wider than the flute", sphericalEnd, sphericalEnd.tipHeight + 12.0},
        {"cone on a ball tip", ballTip, 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolMesh mesh = toolMesh(c.tool, true, 1.0, 32, DiscAxis::AlongX);
        EXPECT_TRUE(isClosed(mesh));
        // Arcs are cut into straight steps, so only the sign is checked here: it shows that the
        // triangles face outwards.
        EXPECT_GT(signedVolume(mesh), 0.0);
        const Bounds b = boundsOf(mesh);
        EXPECT_NEAR(b.lo[2], 0.0, kLengthTol);
        EXPECT_NEAR(b.hi[2], c.top, kLengthTol);
        EXPECT_NEAR(b.hi[0], 3.0, kLengthTol) << "nothing wider than the cutter";
    }
}

TEST(ToolShape, TipProfilesFollowTheSliceCountAndEndOnTheFluteRadius)
{
    struct Case {
        const char* name;
        ToolProfile profile;
        std::size_t points;
        ProfilePoint last;
    } cases[] = {
        // (64 / 4) x (1 / 2) = 8 arc steps after the axis point and the edge start
        {"rounded edge, 64 slices", roundedEdgeProfile(2.0, 1.0, 64), 10, {2.0, 1.0}},
        // (16 / 4) x (1 / 4) = 1, below 5: 4 steps
        {"rounded edge, few slices", roundedEdgeProfile(4.0, 1.0, 16), 6, {4.0, 1.0}},
        // 24 / 2 = 12 steps up to where the sphere of radius 5 is 3 wide: height 5 - 4
        {"spherical cap", sphericalCapProfile(5.0, 3.0, 24), 13, {3.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT leaves the test on a mismatch, so front() and back() are not reached on an empty
        // profile; the remaining cases are then skipped too.
        ASSERT_EQ(c.profile.size(), c.points);
        EXPECT_NEAR(c.profile.front().r, 0.0, kLengthTol);
        EXPECT_NEAR(c.profile.front().z, 0.0, kLengthTol);
        // The last point has to land on the outer radius at the tip height, otherwise a cylinder
        // placed on top would leave a step.
        EXPECT_NEAR(c.profile.back().r, c.last.r, kLengthTol);
        EXPECT_NEAR(c.profile.back().z, c.last.z, kLengthTol);
    }
}

TEST(ToolShape, DiscsLieAcrossTheirAxisOnThePoint)
{
    ToolDimensions disc;
    disc.kind = ToolDimensions::Kind::Disc;
    disc.outerDiameter = 40.0;
    disc.cuttingWidth = 4.0;
    // Each variant copies the plain disc and changes just what its case is about, so a difference
    // in the expected bounds comes from that change.
    ToolDimensions rounded = disc;
    rounded.roundedDisc = true;
    ToolDimensions wire = disc;
    wire.kind = ToolDimensions::Kind::HorizontalOrWire;
    ToolDimensions chainsaw = disc;
    chainsaw.chainsaw = true;
    chainsaw.freeLength = 100.0;
    struct Case {
        const char* name;
        ToolDimensions tool;
        bool trueCutter;
        DiscAxis axis;
        Bounds expected;
    } cases[] = {
        {"disc along X, raised onto the point", disc, true, DiscAxis::AlongX, {{-2, -20, 0}, {2, 20, 40}}},
        {"disc along Y", disc, true, DiscAxis::AlongY, {{-20, -2, 0}, {20, 2, 40}}},
        {"rounded disc", rounded, true, DiscAxis::AlongX, {{-2, -20, 0}, {2, 20, 40}}},
        {"hot wire or horizontal cutter stays centred", wire, true, DiscAxis::AlongX, {{-2, -20, -20}, {2, 20, 20}}},
        {"chainsaw blade up to the free length", chainsaw, true, DiscAxis::AlongX, {{-2, -20, 0}, {2, 20, 100}}},
        // Stand-ins of size 2: the disc kind is 10 wide and 2 thick, the others 2 wide and 10 thick.
        {"disc stand-in", disc, false, DiscAxis::AlongX, {{-1, -5, 0}, {1, 5, 10}}},
        {"wire stand-in", wire, false, DiscAxis::AlongX, {{-5, -1, -1}, {5, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolMesh mesh = toolMesh(c.tool, c.trueCutter, 2.0, 64, c.axis);
        // The boxes are symmetric across the axis, so a mirrored disc would have the same bounds.
        // Mirroring reverses the winding and makes the volume negative, while a rotation keeps its
        // sign.
        EXPECT_GT(signedVolume(mesh), 0.0) << "turned, not mirrored";
        const Bounds b = boundsOf(mesh);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.lo[std::size_t(k)], c.expected.lo[std::size_t(k)], kLengthTol) << k;
            EXPECT_NEAR(b.hi[std::size_t(k)], c.expected.hi[std::size_t(k)], kLengthTol) << k;
        }
    }
}

} // namespace
} // namespace kelvora
