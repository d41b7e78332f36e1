// The medial axis of curves: the edges it keeps (square, corners of 135 degrees, separate
// curves, a curve with a hole), depths, the finished curves, the parabola sampler and the
// coordinate range check.

#include "toolpath/strategies/vector/medial_axis.h"

#include "toolpath/core/progress_steps.h"
#include "toolpath/strategies/vector/parabola_sampler.h"
#include "vector/curve_list.h"
#include "vector/polyline.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kelvora::toolpath {
namespace {

// Serves both as the permitted error of coordinates and as the length up to which an edge is
// ignored.
constexpr double kMedialTol = 1e-4;
constexpr double kPi = 3.14159265358979323846;

// The level is stored as the curve's mark; the tests use 1 for an outline and 2 for a hole inside
// it.
Polyline* addCurve(CurveList& list, std::initializer_list<Point3D> points, bool closed, int level)
{
    Polyline* c = addNewCurve(list);
    for (const Point3D& p : points)
        c->addPoint(p);
    c->setClosed(closed);
    c->setMark(level);
    return c;
}

Polyline* addRegularPolygon(CurveList& list, int corners, double radius, int level)
{
    Polyline* c = addNewCurve(list);
    for (int i = 0; i < corners; ++i) {
        // Corners run counterclockwise from the positive x axis, 45 degrees apart for eight
        // corners. The first one is not repeated, so the closing side depends on the closed flag.
        const double a = 2 * kPi * i / corners;
        c->addPoint(radius * std::cos(a), radius * std::sin(a), 0);
    }
    c->setClosed(true);
    c->setMark(level);
    return c;
}

// The raw edge curves longer than the tolerance.
std::vector<const Polyline*> longEdges(const CurveList& edges)
{
    // Length is measured in x and y between the end points only, so tiny edges do not disturb the
    // counts. The point count is tested first because the ends are dereferenced. The returned
    // pointers refer to curves of the list passed in and must not outlive them.
    std::vector<const Polyline*> out;
    for (const Polyline* c : edges)
        if (c->count() >= 2
            && c->firstPoint()->toPoint2D().distanceTo(c->lastPoint()->x, c->lastPoint()->y) > kMedialTol)
            out.push_back(c);
    return out;
}

TEST(MedialAxis, SquareGivesFourHalfDiagonals)
{
    // Stored with the first point repeated, and as a closed curve without the repeat: the
    // closing side counts in both.
    for (bool repeated : {true, false}) {
        SCOPED_TRACE(repeated ? "repeated first point" : "closed flag only");
        CurveList curves;
        if (repeated)
            addCurve(curves, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, false, 1);
        else
            addCurve(curves, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 1);
        CurveList edges;
        double largest = 0.0;
        // The factor 2 turns a distance from the outline into a depth, z = -2 * distance, while
        // the largest distance is reported without it.
        medial_detail::selectedEdgeCurves(curves, edges, 2.0, largest);
        const auto diagonals = longEdges(edges);
        ASSERT_EQ(diagonals.size(), 4u);
        for (const Polyline* d : diagonals) {
            // From a corner to the centre, z falling to -5 * 2.
            const Point3D* a = d->firstPoint();
            const Point3D* b = d->lastPoint();
            // An edge may be stored in either direction. The end farther from x = 5 is the corner:
            // its x is 0 or 10, a distance of 5, against 0 for the centre.
            const Point3D* corner = std::abs(a->x - 5) > std::abs(b->x - 5) ? a : b;
            const Point3D* centre = corner == a ? b : a;
            EXPECT_NEAR(centre->x, 5, kMedialTol);
            EXPECT_NEAR(centre->y, 5, kMedialTol);
            EXPECT_NEAR(centre->z, -10, kMedialTol);
            EXPECT_NEAR(std::abs(corner->x - 5), 5, kMedialTol);
            EXPECT_NEAR(std::abs(corner->y - 5), 5, kMedialTol);
            EXPECT_NEAR(corner->z, 0, kMedialTol);
        }
        EXPECT_NEAR(largest, 5, kMedialTol);

        CurveList out;
        double distance = 0.0;
        double depth = 0.0;
        ASSERT_TRUE(medialAxisCurves(nullptr, curves, out, 2.0, distance, depth));
        // The distance is that of the centre from the sides, 5, and the depth is the same value
        // times the factor 2.
        EXPECT_NEAR(distance, 5, kMedialTol);
        EXPECT_NEAR(depth, 10, kMedialTol);
        ASSERT_FALSE(out.empty());
        double deepest = 0.0;
        for (const Polyline* c : out)
            for (int i = 0; i < c->count(); ++i) {
                const Point3D& p = *c->getPoint(i);
                deepest = std::min(deepest, p.z);
                // On a diagonal, at the depth of its distance to the nearest side.
                EXPECT_NEAR(std::abs(p.x - 5), std::abs(p.y - 5), 1e-3);
                // For example, (2, 2) is 2 away from its nearest sides and must lie at z = -4.
                EXPECT_NEAR(p.z, -2 * std::min({p.x, p.y, 10 - p.x, 10 - p.y}), 1e-3);
            }
        EXPECT_NEAR(deepest, -10, kMedialTol);
    }
}

TEST(MedialAxis, SelectsEdgesByCornerAngleAndNesting)
{
    struct Case {
        const char* name;
        std::function<void(CurveList&)> make;
        // Applied to every stored point of the kept edges, not to the stretches between them.
        std::function<bool(double x, double y)> allowed; // where kept edges may lie
        // A lower limit, except that 0 demands that no long edge is kept at all.
        int minEdges;
    };
    const Case cases[] = {
        // 120-degree corners keep their edges; 135-degree corners lose them.
        {"hexagon", [](CurveList& l) { addRegularPolygon(l, 6, 10, 1); }, [](double, double) { return true; }, 6},
        {"octagon", [](CurveList& l) { addRegularPolygon(l, 8, 10, 1); },
         // No edge reaches a corner of the octagon (radius 10).
         [](double x, double y) { return std::hypot(x, y) < 9.99; }, 0},
        {"two separate squares",
         [](CurveList& l) {
             addCurve(l, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 1);
             // The second square starts 10 to the right of the first. Each has four half diagonals
             // of its own, hence at least 8 edges.
             addCurve(l, {{20, 0, 0}, {30, 0, 0}, {30, 10, 0}, {20, 10, 0}}, true, 1);
         },
         // Nothing between them.
         [](double x, double) { return x <= 10 + kMedialTol || x >= 20 - kMedialTol; }, 8},
        {"square with a hole",
         [](CurveList& l) {
             addCurve(l, {{0, 0, 0}, {30, 0, 0}, {30, 30, 0}, {0, 30, 0}}, true, 1);
             // The hole is listed clockwise, against the outline's counterclockwise order, and has
             // level 2.
             addCurve(l, {{10, 10, 0}, {10, 20, 0}, {20, 20, 0}, {20, 10, 0}}, true, 2);
         },
         // Only in the material between outline and hole.
         [](double x, double y) {
             // Rejects points inside the hole, such as (15, 15). The tolerance shrinks the
             // forbidden square, so a point at x = 10.00005, practically on the hole's side, still
             // passes.
             return !(x > 10 + kMedialTol && x < 20 - kMedialTol && y > 10 + kMedialTol && y < 20 - kMedialTol);
         },
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveList curves;
        c.make(curves);
        CurveList edges;
        double largest = 0.0;
        medial_detail::selectedEdgeCurves(curves, edges, 1.0, largest);
        const auto kept = longEdges(edges);
        EXPECT_GE(static_cast<int>(kept.size()), c.minEdges);
        // The comparison above holds for any count when the minimum is 0, so the empty case needs
        // its own check.
        if (c.minEdges == 0) {
            EXPECT_TRUE(kept.empty());
        }
        for (const Polyline* e : kept)
            for (int i = 0; i < e->count(); ++i)
                EXPECT_TRUE(c.allowed(e->getPoint(i)->x, e->getPoint(i)->y))
                    << e->getPoint(i)->x << ", " << e->getPoint(i)->y;
    }
}

TEST(MedialAxis, StrokeCarvedAtFortyFiveDegreesReachesHalfItsWidth)
{
    // A 10 mm wide stroke, 60 mm long.
    CurveList curves;
    addCurve(curves, {{0, 0, 0}, {60, 0, 0}, {60, 10, 0}, {0, 10, 0}}, true, 1);
    CurveList out;
    double distance = 0.0;
    double depth = 0.0;
    // The factor is depth per unit of distance from the side. At 45 degrees it is 1, so the middle
    // of the stroke, 5 from both long sides, lies 5 deep.
    const double k = 1.0 / std::tan(45.0 * kPi / 180.0);
    ASSERT_TRUE(medialAxisCurves(nullptr, curves, out, k, distance, depth));
    EXPECT_NEAR(depth, 5.0, kMedialTol);
    double deepest = 0.0;
    for (const Polyline* c : out)
        for (int i = 0; i < c->count(); ++i)
            deepest = std::min(deepest, c->getPoint(i)->z);
    EXPECT_NEAR(deepest, -5.0, kMedialTol);
}

TEST(MedialAxis, RefusesCoordinatesBeyondTheDiagramRange)
{
    // 30000 mm times 100000 does not fit 32 bits: it would have wrapped to a wrong place.
    CurveList curves;
    addCurve(curves, {{30000, 0, 0}, {30010, 0, 0}, {30010, 10, 0}}, true, 1);
    CurveList out;
    double distance = 0.0;
    double depth = 0.0;
    try {
        medialAxisCurves(nullptr, curves, out, 1.0, distance, depth);
        // FAIL returns from the test, so the checks further down are reached only by way of the
        // expected error.
        FAIL() << "no error";
    } catch (const MedialAxisRangeError& e) {
        EXPECT_EQ(e.code(), 3);
        // The message has to name the limit: 2147483647 / 100000 is about 21474.8.
        EXPECT_NE(std::string(e.what()).find("21474"), std::string::npos);
    }
    // A refused calculation must not leave curves behind in the output.
    EXPECT_TRUE(out.empty());

    CurveList inside;
    // Just within the range: 21474.5 * 100000 = 2147450000, which is still below 2147483647.
    addCurve(inside, {{21474, 0, 0}, {21474.5, 0, 0}, {21474.5, 0.5, 0}}, true, 1);
    EXPECT_NO_THROW(medialAxisCurves(nullptr, inside, out, 1.0, distance, depth));
}

TEST(MedialAxis, ParabolaSamplesStayWithinTheDeviation)
{
    // Focus (0, 1) over the x axis: y = (x^2 + 1) / 2.
    const auto y = [](double x) { return (x * x + 1) / 2; };
    for (double maxDeviation : {0.1, 0.001}) {
        SCOPED_TRACE(maxDeviation);
        // The arguments are the focus, two points of the straight line, and the start and end on
        // the curve, (-3, 5) and (2, 2.5). The start shows the rule: it is 5 above the axis and
        // hypot(3, 4) = 5 from the focus.
        const auto points = sampleParabola({0, 1}, {-5, 0}, {5, 0}, {-3, y(-3)}, {2, y(2)}, maxDeviation);
        // The two ends alone cannot do: at x = -0.5 their chord is at 3.75 and the curve at 0.625,
        // far beyond either deviation.
        ASSERT_GE(points.size(), 3u);
        EXPECT_DOUBLE_EQ(points.front().x, -3);
        EXPECT_DOUBLE_EQ(points.back().x, 2);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            EXPECT_NEAR(points[i].y, y(points[i].x), 1e-9);
            // The x values must rise strictly, since the slope below divides by their difference.
            EXPECT_LT(points[i].x, points[i + 1].x);
            // The curve between two samples stays within the deviation of their chord
            // (measured square to the chord).
            const double slope = (points[i + 1].y - points[i].y) / (points[i + 1].x - points[i].x);
            for (int k = 1; k < 20; ++k) {
                const double x = points[i].x + (points[i + 1].x - points[i].x) * k / 20.0;
                const double chord = points[i].y + slope * (x - points[i].x);
                // Dividing the vertical gap by sqrt(1 + slope^2) gives the distance square to the
                // chord; for a slope of 1 a gap of 0.1 counts as about 0.071. The factor 1.01
                // leaves one percent of slack.
                EXPECT_LE(std::abs(chord - y(x)) / std::sqrt(1 + slope * slope), maxDeviation * 1.01);
            }
        }
    }
}

TEST(MedialAxis, ReportsProgressAndStopsWhenCancelled)
{
    CurveList curves;
    addCurve(curves, {{0, 0, 0}, {60, 0, 0}, {60, 10, 0}, {0, 10, 0}}, true, 1);
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "running");
        test::FakeProgress progress;
        // Set before the calculation starts, so the cancelled run has to end in an exception and
        // not in a result.
        progress.cancel = cancel;
        // The root covers 0 to 100 in a single step, opened before it is handed on. The
        // calculation's share is therefore the whole range, and a completed run must end at 100.
        CalcProgressor root(&progress, 0.0, 100.0, 1);
        root.beginStep(1);
        CurveList out;
        double distance = 0.0;
        double depth = 0.0;
        if (cancel) {
            try {
                medialAxisCurves(&root, curves, out, 1.0, distance, depth);
                FAIL() << "not cancelled";
            } catch (const CalcException& e) {
                // Code 1 stands for cancelling, as distinct from the 3 of the range error.
                EXPECT_EQ(e.code(), 1);
            }
        } else {
            medialAxisCurves(&root, curves, out, 1.0, distance, depth);
            // Stops here if nothing was reported, before the last percentage is asked for.
            ASSERT_FALSE(progress.percents.empty());
            EXPECT_EQ(progress.lastPercent(), 100);
        }
    }
}

} // namespace
} // namespace kelvora::toolpath
