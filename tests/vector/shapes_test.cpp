#include "vector/polyline.h"
#include "vector/shapes/arc_shape.h"
#include "vector/shapes/bezier_curve_shape.h"
#include "vector/shapes/ellipse_shape.h"
#include "vector/shapes/point_shape.h"
#include "vector/shapes/polyline_shape.h"
#include "vector/shapes/rect_shape.h"
#include "vector/shapes/spline_curve_shape.h"

#include "foundation/math/angles.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvora {
namespace {

// Golden values were worked out separately from the flattening rules in double precision;
// the same arithmetic gives the same numbers up to the last bits of the trigonometry.
constexpr double kGoldenTol = 1e-12;
using kelvora::test::kExactLengthTol;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Golden {
    int index; // negative: from the end
    double x, y;
};

void expectShapeGolden(const std::vector<Point3D>& pts, size_t count, const std::vector<Golden>& golden)
{
    ASSERT_EQ(pts.size(), count);
    for (const Golden& g : golden) {
        const size_t i = g.index < 0 ? pts.size() + g.index : static_cast<size_t>(g.index);
        SCOPED_TRACE(g.index);
        EXPECT_NEAR(pts[i].x, g.x, kGoldenTol);
        EXPECT_NEAR(pts[i].y, g.y, kGoldenTol);
    }
}

ArcShape arc(double r, double startRad, double endRad, bool ccw)
{
    ArcShape a;
    a.set({0, 0, 0}, r, startRad, endRad, ccw);
    return a;
}

TEST(ArcShape, SegmentCountsAndPointsFollowTheChordRule)
{
    struct Case {
        const char* name;
        double r, start, end;
        bool ccw;
        double tol;
        size_t count;
        std::vector<Golden> golden;
    };
    const double d350 = 350 * DEG_TO_RAD;
    const double d10 = 10 * DEG_TO_RAD;
    const Case cases[] = {
        {"full circle: 222 segments raised to 224",
         10,
         0,
         TWO_PI,
         true,
         0.001,
         225,
         {{0, 10, 0},
          {1, 9.996066263830528, 0.2804625627586896},
          {56, 0, 10},
          {223, 9.996066263830528, -0.2804625627586898},
          {224, 10, 0}}},
        {"tiny arc keeps one segment",
         0.01,
         0,
         0.1,
         true,
         0.001,
         2,
         {{1, 0.009950041652780258, 0.0009983341664682815}}},
        {"quarter turn, coarse tolerance", 10, 0, HALF_PI, true, 5.0, 2, {{1, 0, 10}}},
        {"three eighths, coarse tolerance: one segment per quarter",
         10,
         0,
         3 * PI / 4,
         true,
         5.0,
         3,
         {{1, 3.8268343236508984, 9.238795325112868}, {2, -7.071067811865475, 7.0710678118654755}}},
        {"350 to 10 degrees counter-clockwise runs over 20",
         10,
         d350,
         d10,
         true,
         0.001,
         13,
         {{0, 9.84807753012208, -1.7364817766693128}, {6, 10, 0}, {12, 9.848077530122081, 1.736481776669299}}},
        {"350 to 10 degrees clockwise runs over 340",
         10,
         d350,
         d10,
         false,
         0.001,
         211,
         {{0, 9.84807753012208, -1.7364817766693128}, {105, -10, 0}, {-1, 9.848077530122081, 1.7364817766693013}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArcShape a = arc(c.r, c.start, c.end, c.ccw);
        a.setChordTolerance(c.tol);
        const std::vector<Point3D> pts = a.approximation();
        ASSERT_EQ(pts.size(), c.count);
        for (const Golden& g : c.golden) {
            const size_t i = g.index < 0 ? pts.size() + g.index : static_cast<size_t>(g.index);
            EXPECT_NEAR(pts[i].x, g.x, kGoldenTol) << g.index;
            EXPECT_NEAR(pts[i].y, g.y, kGoldenTol) << g.index;
        }
    }
}

TEST(ArcShape, NormalisesAngles)
{
    struct Case {
        const char* name;
        double start, end;
        bool ccw;
        double wantStart, wantEnd;
    };
    const Case cases[] = {
        {"counter-clockwise end below start gains a turn", 1.0, 0.5, true, 1.0, 0.5 + TWO_PI},
        {"negative start moves up a turn", -1.0, 0.5, true, -1.0 + TWO_PI, 0.5 + TWO_PI},
        {"clockwise keeps its order", 1.0, 0.5, false, 1.0, 0.5},
        {"more than a full turn becomes the full turn", 0.5, 0.5 + 3 * TWO_PI, true, 0.0, TWO_PI},
        {"far angles come back without hanging", 1e15, 1e15 + 1.0, true, std::fmod(1e15, TWO_PI), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArcShape a = arc(1, c.start, c.end, c.ccw);
        EXPECT_NEAR(a.startAngle(), c.wantStart, 1e-9);
        if (c.wantEnd != 0.0) {
            EXPECT_NEAR(a.endAngle(), c.wantEnd, 1e-9);
        }
        EXPECT_GE(a.startAngle(), 0.0);
        EXPECT_LT(a.startAngle(), TWO_PI);
    }
}

TEST(ArcShape, ExtrusionTowardMinusZMirrorsX)
{
    ArcShape a;
    a.set({10, 0, 0}, 1, 0, TWO_PI, true);
    a.setNormal({0, 0, -1});
    const std::vector<Point3D> pts = a.approximation();
    ASSERT_FALSE(pts.empty());
    double cx = 0.0;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        cx += pts[i].x;
    EXPECT_NEAR(cx / (pts.size() - 1), -10.0, kExactLengthTol);
    EXPECT_NEAR(pts[0].x, -11.0, kExactLengthTol); // angle 0 points along -X in the world
}

TEST(ArcShape, PlacementScaleWidensTheTolerance)
{
    // At a quarter scale the shape is flattened with four times the tolerance in its own units,
    // so the placed circle has as many points as a circle of the placed size.
    ArcShape big = arc(40, 0, TWO_PI, true);
    Matrix4x4 quarter;
    quarter.scale(0.25, 0.25, 1);
    big.setPlacement(quarter);
    const std::vector<Point3D> placed = big.approximation();
    EXPECT_DOUBLE_EQ(big.toleranceScale(), 4.0);
    EXPECT_EQ(placed.size(), arc(10, 0, TWO_PI, true).approximation().size());
    EXPECT_NEAR(placed[0].x, 10.0, kExactLengthTol);
}

TEST(ArcShape, DegenerateRadiiGiveFinitePoints)
{
    struct Case {
        const char* name;
        double r;
        size_t count;
    };
    // A radius at or below the tolerance fits any chord: one segment per quarter turn.
    const Case cases[] = {{"radius 0", 0.0, 5},
                          {"radius below half the tolerance", 1e-5, 5},
                          {"radius at the tolerance", 0.001, 5},
                          {"negative radius", -1e-4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Point3D> pts = arc(c.r, 0, TWO_PI, true).approximation();
        ASSERT_EQ(pts.size(), c.count);
        for (const Point3D& p : pts)
            EXPECT_LE(std::abs(p.x) + std::abs(p.y), 2 * std::abs(c.r) + kExactLengthTol);
    }
}

TEST(ArcShape, RefusesNonFiniteValuesAndBoundsHugeRadii)
{
    EXPECT_TRUE(arc(kNaN, 0, 1, true).approximation().empty());
    ArcShape a;
    a.set({kNaN, 0, 0}, 1, 0, 1, true);
    EXPECT_TRUE(a.approximation().empty());
    EXPECT_TRUE(arc(1, 0, std::numeric_limits<double>::infinity(), true).approximation().empty());
    ArcShape zeroNormal = arc(1, 0, 1, true);
    zeroNormal.setNormal({0, 0, 0});
    EXPECT_TRUE(zeroNormal.approximation().empty());
    // Past 10 m the chord may stand 1e-7 of the radius off the arc, which no machine resolves
    // over such a distance: a full turn takes pi / acos(1 - 1e-7) = 7025 segments at any size,
    // 7028 as full turns come in multiples of four.
    EXPECT_EQ(ArcShape::segmentCount(1e15, TWO_PI, 0.001), 7028);
    EXPECT_EQ(ArcShape::segmentCount(4.9e7, TWO_PI, 0.001), 7028);
    // Up to that size the tolerance holds: pi / acos(1 - 0.001 / r) is 7025 at 10 m, 1571 at 0.5 m.
    EXPECT_EQ(ArcShape::segmentCount(1e4, TWO_PI, 0.001), 7028);
    EXPECT_EQ(ArcShape::segmentCount(500, TWO_PI, 0.001), 1572);
}

TEST(EllipseShape, ParameterTable)
{
    struct Case {
        const char* name;
        double ratio;
        size_t size;
        double s1, quarter, secondLast;
    };
    const Case cases[] = {
        {"ratio 0.5: steps grow toward the minor axis", 0.5, 193, 0.024194264908655384, HALF_PI, 6.258991042270931},
        {"ratio 1: equal steps", 1.0, 225, 0.028049934407051724, HALF_PI, TWO_PI - 0.028049934407051724},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EllipseShape e;
        e.set({0, 0, 0}, {10, 0, 0}, c.ratio, 0, TWO_PI, true);
        const std::vector<Point3D> pts = e.approximation();
        const std::vector<double>& s = e.parameterTable();
        ASSERT_EQ(s.size(), c.size);
        EXPECT_NEAR(s[1], c.s1, kGoldenTol);
        EXPECT_NEAR(s[s.size() / 4], c.quarter, kGoldenTol);
        EXPECT_NEAR(s[s.size() - 2], c.secondLast, kGoldenTol);
        EXPECT_EQ(pts.size(), s.size());
        EXPECT_NEAR(pts.front().x, pts.back().x, kExactLengthTol);
    }
}

// Ellipses metres to kilometres across are stepped by the chord tolerance: between two table
// parameters the ellipse stays within the tolerance of its chord, and the table holds about as
// many parameters as the tolerance needs, the integral of sqrt(k / 8t) along the curve (k the
// curvature), not the hundreds of thousands that the weighted steps give such ellipses. The
// tolerance is 0.001, or 1e-7 of the major radius where that is more: no machine resolves
// less over such a distance.
TEST(EllipseShape, LargeEllipsesAreSteppedByTheChordTolerance)
{
    struct Case {
        const char* name;
        double a, ratio;
    } cases[] = {
        {"circle of 40 m", 20000, 1.0},
        {"ellipse of 100 m", 50000, 0.3},
        {"thin ellipse of 100 m", 50000, 0.001},
        {"needle of 90 km", 4.5e7, 1e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double t = std::max(0.001, 1e-7 * c.a);
        EllipseShape e;
        e.set({0, 0, 0}, {c.a, 0, 0}, c.ratio, 0, TWO_PI, true);
        const std::vector<Point3D> pts = e.approximation();
        const std::vector<double>& s = e.parameterTable();
        ASSERT_EQ(pts.size(), s.size());
        const double a = c.a, b = c.a * c.ratio;
        const auto at = [&](double u) { return Point2D(a * std::cos(u), b * std::sin(u)); };
        double worst = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            const Point2D p = at(s[i - 1]), q = at(s[i]);
            const double len = std::hypot(q.x - p.x, q.y - p.y);
            for (int k = 1; k < 16; ++k) {
                const Point2D m = at(s[i - 1] + (s[i] - s[i - 1]) * k / 16.0);
                worst = std::max(worst, std::abs((q.x - p.x) * (p.y - m.y) - (p.x - m.x) * (q.y - p.y)) / len);
            }
        }
        EXPECT_LE(worst, t * 1.02);
        double needed = 0.0;
        const int steps = 2000000;
        for (int k = 0; k < steps; ++k) {
            const double u = (k + 0.5) * TWO_PI / steps;
            const double v = std::hypot(a * std::sin(u), b * std::cos(u));
            needed += std::sqrt(a * b / (v * v * v) / (8 * t)) * v * TWO_PI / steps;
        }
        EXPECT_LT(double(s.size()), 1.6 * needed + 16);
        EXPECT_GT(double(s.size()), needed);
    }
}

TEST(EllipseShape, PartialArcsRotationAndReversal)
{
    EllipseShape e;
    // Major axis along +Y: the ellipse is turned by 90 degrees and moved to its center.
    e.set({5, 5, 1}, {0, 10, 0}, 0.5, 0, HALF_PI, true);
    const std::vector<Point3D> up = e.approximation();
    ASSERT_GE(up.size(), 3u);
    EXPECT_NEAR(up.front().x, 5.0, kExactLengthTol);
    EXPECT_NEAR(up.front().y, 15.0, kExactLengthTol);
    EXPECT_NEAR(up.front().z, 1.0, kExactLengthTol);
    EXPECT_NEAR(up.back().x, 0.0, kExactLengthTol);
    EXPECT_NEAR(up.back().y, 5.0, kExactLengthTol);
    // A quarter of the 193-value table lies strictly inside, plus the two ends.
    EXPECT_EQ(up.size(), 49u);

    EllipseShape down;
    down.set({5, 5, 1}, {0, 10, 0}, 0.5, HALF_PI, 0, false);
    const std::vector<Point3D> back = down.approximation();
    ASSERT_EQ(back.size(), up.size());
    for (size_t i = 0; i < up.size(); ++i)
        EXPECT_TRUE(back[i].equals(up[up.size() - 1 - i], 1e-12)) << i;
}

TEST(EllipseShape, DegenerateEllipsesGiveTheirLineOrPoint)
{
    struct Case {
        const char* name;
        Point3D major;
        double ratio;
        double extentX; // half the length along X of what is drawn
    };
    const Case cases[] = {
        {"ratio 0 is the major axis there and back", {10, 0, 0}, 0.0, 10.0},
        {"negative ratio", {10, 0, 0}, -0.5, 10.0},
        {"zero-length major axis is its center", {0, 0, 0}, 0.5, 0.0},
        {"ratio 2 overflows the weights", {10, 0, 0}, 2.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EllipseShape e;
        e.set({1, 2, 0}, c.major, c.ratio, 0, TWO_PI, true);
        const std::vector<Point3D> pts = e.approximation();
        ASSERT_EQ(pts.size(), 5u);
        double maxX = 0.0;
        for (const Point3D& p : pts) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            maxX = std::max(maxX, std::abs(p.x - 1));
        }
        EXPECT_NEAR(maxX, c.extentX, kExactLengthTol);
    }
    EllipseShape nan;
    nan.set({0, 0, 0}, {10, 0, 0}, kNaN, 0, TWO_PI, true);
    EXPECT_TRUE(nan.approximation().empty());
}

TEST(BezierCurveShape, SubdivisionGolden)
{
    BezierCurveShape b;
    b.set(Point3D(0, 0, 0), Point3D(0, 10, 0), Point3D(10, 10, 0), Point3D(10, 0, 0));
    const std::vector<Point3D> pts = b.approximation();
    expectShapeGolden(pts, 129, {{1, 0.0018215179443359375, 0.2325439453125}, {64, 5.0, 7.5}, {128, 10, 0}});

    // A quarter scale multiplies all three tolerances by four.
    Matrix4x4 quarter;
    quarter.scale(0.25, 0.25, 1);
    b.setPlacement(quarter);
    EXPECT_EQ(b.approximation().size(), 65u);
}

TEST(BezierCurveShape, FlatAndClosedCurves)
{
    BezierCurveShape straight;
    straight.set(Point2D(0, 0), Point2D(3, 0), Point2D(7, 0), Point2D(10, 0));
    EXPECT_EQ(straight.approximation().size(), 2u);

    // Start equals end: the chord has no length, so only the box test can stop the halving.
    BezierCurveShape loop;
    loop.set(Point2D(0, 0), Point2D(0, 10), Point2D(10, 10), Point2D(0, 0));
    const std::vector<Point3D> pts = loop.approximation();
    EXPECT_GT(pts.size(), 3u);
    EXPECT_TRUE(pts.front().equals(pts.back(), 0.0));
}

// The cubic evaluated by its Bernstein form, at many parameters: no point of it may lie farther
// from the flattened polyline than the chord tolerance (0.001). The S-shaped curve has its
// midpoint on its chord, the others bulge to one side, turn back on themselves or overshoot
// their ends along the chord.
TEST(BezierCurveShape, StaysWithinTheChordToleranceEverywhere)
{
    struct Case {
        const char* name;
        Point2D p0, p1, p2, p3;
    } cases[] = {
        {"S, midpoint on the chord", {20, 50}, {35, 80}, {65, 20}, {80, 50}},
        {"S, steep", {0, 0}, {0, 40}, {10, -40}, {10, 0}},
        {"arch", {0, 0}, {0, 10}, {10, 10}, {10, 0}},
        {"loop", {0, 0}, {30, 20}, {-20, 20}, {10, 0}},
        {"overshoot along the chord", {0, 0}, {-5, 0}, {15, 0}, {10, 0}},
        // Past 10 m across the tolerance is 1e-7 of the size (10 mm at 100 km), which no
        // machine resolves finer over such a distance: a few thousand points, not millions.
        {"arch of 100 km", {0, 0}, {0, 1e8}, {1e8, 1e8}, {1e8, 0}},
        {"S of 80 km", {2e7, 5e7}, {3.5e7, 8e7}, {6.5e7, 2e7}, {8e7, 5e7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BezierCurveShape b;
        b.set(c.p0, c.p1, c.p2, c.p3);
        const std::vector<Point3D> pts = b.approximation();
        ASSERT_GE(pts.size(), 2u);
        double worst = 0.0;
        for (int k = 0; k <= 2000; ++k) {
            const double t = k / 2000.0, u = 1.0 - t;
            const double x = u * u * u * c.p0.x + 3 * u * u * t * c.p1.x + 3 * u * t * t * c.p2.x + t * t * t * c.p3.x;
            const double y = u * u * u * c.p0.y + 3 * u * u * t * c.p1.y + 3 * u * t * t * c.p2.y + t * t * t * c.p3.y;
            double best = 1e9;
            for (std::size_t i = 1; i < pts.size(); ++i) {
                const double ax = pts[i - 1].x, ay = pts[i - 1].y;
                const double dx = pts[i].x - ax, dy = pts[i].y - ay;
                const double len2 = dx * dx + dy * dy;
                const double s = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
                best = std::min(best, std::hypot(x - ax - s * dx, y - ay - s * dy));
            }
            worst = std::max(worst, best);
        }
        const double size = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x}) - std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
        EXPECT_LE(worst, std::max(0.001, 1e-7 * size) * (1 + 1e-9));
        EXPECT_LE(pts.size(), 10'000u);
    }
}

TEST(BezierCurveShape, RefusesNonFiniteAndBoundsTheDepth)
{
    BezierCurveShape nan;
    nan.set(Point3D(0, 0, 0), Point3D(kNaN, 10, 0), Point3D(10, 10, 0), Point3D(10, 0, 0));
    EXPECT_TRUE(nan.approximation().empty());
    // Finite but so large that the chord distance overflows: never flat.
    BezierCurveShape huge;
    huge.set(Point3D(0, 0, 0), Point3D(0, 1e300, 0), Point3D(1e300, 1e300, 0), Point3D(1e300, 0, 0));
    const std::vector<Point3D> pts = huge.approximation();
    EXPECT_LE(pts.size(), (1u << BezierCurveShape::kMaxDepth) + 1);
}

SplineCurveShape spline(std::initializer_list<Point3D> cps, std::initializer_list<double> knots, int degree)
{
    SplineCurveShape s;
    s.setDegree(degree);
    for (const Point3D& p : cps)
        s.addControlPoint(p);
    for (double k : knots)
        s.addKnot(k);
    return s;
}

TEST(SplineCurveShape, SamplingGolden)
{
    struct Case {
        const char* name;
        SplineCurveShape shape;
        int samples;
        size_t count;
        std::vector<Golden> golden;
    };
    Case cases[] = {
        {"clamped cubic",
         spline({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}, 3),
         80,
         80,
         {{0, 0, 0},
          {1, 0.3797468354430379, 0.370214120992457},
          {40, 15.18987341772152, 5.0000101411855855},
          {79, 30, 10}}},
        {"quadratic with interior knots",
         spline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {30, 20, 0}},
                {0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1}, 2),
         50,
         53,
         {{1, 1.5660141607663471, 0.033319450229071214}, {26, 15, 10}, {52, 30, 20}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shape.sampleCount(1.0), c.samples);
        expectShapeGolden(c.shape.approximation(), c.count, c.golden);
    }
}

TEST(SplineCurveShape, MalformedSplinesYieldNothing)
{
    struct Case {
        const char* name;
        SplineCurveShape shape;
    };
    Case cases[] = {
        {"too few knots", spline({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}}, {0, 0, 0, 1, 1}, 3)},
        {"one control point", spline({{1, 1, 0}}, {0, 0, 1, 1}, 1)},
        {"degree 0", spline({{0, 0, 0}, {1, 1, 0}}, {0, 1, 2}, 0)},
        {"knots out of order", spline({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, {0, 0, 1, 0.5, 1, 1}, 2)},
        {"NaN control point", spline({{0, 0, 0}, {kNaN, 10, 0}, {20, 0, 0}}, {0, 0, 0, 1, 1, 1}, 2)},
        {"NaN knot", spline({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, {0, 0, 0, kNaN, 1, 1}, 2)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.shape.isWellFormed());
        EXPECT_FALSE(c.shape.malformedReason().empty());
        EXPECT_TRUE(c.shape.approximation().empty());
    }
}

TEST(SplineCurveShape, SampleCountIsBounded)
{
    // Kilometres of control polygon with tiny legs would ask for billions of samples.
    SplineCurveShape s;
    s.setDegree(1);
    s.addControlPoint({0, 0, 0});
    s.addControlPoint({0.001, 0, 0});
    s.addControlPoint({0.002, 0.001, 0});
    s.addControlPoint({1e9, 0, 0});
    // The unit of length widens with the polygon as the chord tolerance does (1e-7 of its
    // length, 100 for 1e9 and a unit of 1 standing for 0.001): steps of a fifth of it.
    EXPECT_EQ(s.sampleCount(1.0), 50'000);
    // All control points on one spot: no length, no division by it.
    SplineCurveShape point = spline({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, {0, 0, 0, 1, 1, 1}, 2);
    EXPECT_EQ(point.sampleCount(1.0), 9);
    const std::vector<Point3D> pts = point.approximation();
    ASSERT_FALSE(pts.empty());
    EXPECT_TRUE(pts.front().equals({1, 1, 0}, kExactLengthTol));
}

TEST(SplineCurveShape, MissingWeightsAreOne)
{
    SplineCurveShape s = spline({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, {0, 0, 0, 1, 1, 1}, 2);
    s.addWeight(1.0);
    const std::vector<Point3D> pts = s.approximation();
    EXPECT_EQ(s.weights().size(), 3u);
    ASSERT_FALSE(pts.empty());
    EXPECT_TRUE(pts.front().equals({0, 0, 0}, kExactLengthTol));
    EXPECT_TRUE(pts.back().equals({20, 0, 0}, kExactLengthTol));
}

TEST(SimpleShapes, PointsLinesRectanglesAndPolylines)
{
    PointShape point(Point2D(1, 2));
    EXPECT_EQ(point.approximation().size(), 1u);

    LineSegmentShape line(Point3D(0, 0, 0), Point3D(5, 0, 1));
    EXPECT_EQ(line.approximation().size(), 2u);

    RectShape rect;
    rect.set(1, 2, 3, 4, 0, 0);
    const std::vector<Point3D> r = rect.approximation();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_TRUE(r[2].equals({4, 6, 0}, 0.0));
    EXPECT_TRUE(r[4].equals(r[0], 0.0));
    rect.set(1, 2, 3, 4, 0.5, 0.5);
    EXPECT_TRUE(rect.approximation().empty());
    rect.set(1, 2, 3, 4, 0.5, 0);
    EXPECT_EQ(rect.approximation().size(), 5u);

    PolylineShape poly;
    poly.addPoint(Point2D(0, 0));
    poly.addPoint(Point2D(1, 0));
    poly.setZ(3);
    Polyline out;
    out.setLayerName("kept");
    out.addPoint(9, 9, 9);
    poly.toPolyline(out);
    ASSERT_EQ(out.count(), 2);
    EXPECT_EQ(out.getPoint(1)->z, 3.0);
    EXPECT_FALSE(out.isClosed());
    EXPECT_EQ(out.layerName(), "kept");

    PolylineShape nan;
    nan.addPoint(Point3D(0, kNaN, 0));
    EXPECT_TRUE(nan.approximation().empty());
}

TEST(VectorDataShape, CloneCopiesBaseAndGeometryButNotTolerances)
{
    ArcShape a = arc(2, 0, 1, true);
    a.setName("Layer");
    a.setNormal({0, 0, -1});
    Matrix4x4 m;
    m.translate(1, 2, 3);
    a.setPlacement(m);
    a.setChordTolerance(0.5);
    const std::unique_ptr<VectorDataShape> copy = a.clone();
    const auto* c = dynamic_cast<const ArcShape*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "Layer");
    EXPECT_TRUE(c->hasPlacement());
    EXPECT_EQ(c->normal(), Point3D(0, 0, -1));
    EXPECT_EQ(c->radius(), 2.0);
    EXPECT_EQ(c->chordTolerance(), 0.001);

    // The clone's own placement acts first, the multiplied one after it.
    Matrix4x4 scale;
    scale.scale(2, 2, 2);
    copy->multiplyPlacement(scale);
    EXPECT_EQ(copy->placement().translation(), Point3D(2, 4, 6));
    copy->multiplyPlacement(Matrix4x4());
    Matrix4x4 undo;
    undo.translate(-2, -4, -6);
    undo.scale(0.5, 0.5, 0.5);
    copy->multiplyPlacement(undo);
    EXPECT_FALSE(copy->hasPlacement());
}

} // namespace
} // namespace kelvora
