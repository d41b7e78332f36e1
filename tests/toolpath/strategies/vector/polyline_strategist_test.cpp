// The strategist: outside profiles with allowance and finishing pass, merged outlines of
// overlapping curves, open curves, group ordering, the block rectangle clip, the exclusion area,
// and pocketing and V-carving through prepare / restore away from the origin.

#include "toolpath/strategies/vector/polyline_strategist.h"

#include "vector/curve_list.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelvora::toolpath {
namespace {

// Adds a counter-clockwise rectangle starting at its lower left corner. The bounds are updated
// once all points are in, and the curve is returned so that a test can still turn its start or set
// its mark.
Polyline* addStrategistRect(CurveList& list, double x0, double y0, double x1, double y1)
{
    Polyline* c = addNewCurve(list);
    c->addPoint(x0, y0, 0);
    c->addPoint(x1, y0, 0);
    c->addPoint(x1, y1, 0);
    c->addPoint(x0, y1, 0);
    c->setClosed(true);
    c->updateBounds();
    return c;
}

// Signed distance from the outline: positive outside, negative inside. For a square from 0 to 20,
// the point (-3, 10) gives 3 and (3, 10) gives -3.
double distanceToRect(const Point3D& p, double x0, double y0, double x1, double y1)
{
    // At most one of the two differences is positive, and between the sides the 0 wins. Outside a
    // corner both dx and dy are positive, and hypot gives the distance to the corner itself.
    const double dx = std::max({x0 - p.x, 0.0, p.x - x1});
    const double dy = std::max({y0 - p.y, 0.0, p.y - y1});
    if (dx > 0 || dy > 0)
        return std::hypot(dx, dy);
    return -std::min({p.x - x0, x1 - p.x, p.y - y0, y1 - p.y});
}

// Smallest and largest distance of the curve's vertices from the rectangle's outline.
std::pair<double, double> distanceRange(const Polyline& c, double x0, double y0, double x1, double y1)
{
    // The first vertex replaces both start values. A curve without points returns them unchanged,
    // far from anything the tests expect. When both results are the same, every vertex lies at one
    // distance.
    double lo = 1e300;
    double hi = -1e300;
    for (int i = 0; i < c.count(); ++i) {
        const double d = distanceToRect(*c.getPoint(i), x0, y0, x1, y1);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

// The area reaches 200 each way and holds every shape used here, so the rectangle clip cuts
// nothing unless a test makes it smaller. The profiling strategy and side keep their defaults,
// which the outside profile tests rely on.
StrategistSettings baseSettings()
{
    StrategistSettings s;
    s.areaRect = Rect2D::fromCorners(-200, -200, 200, 200);
    s.toolRadius = 3.0;
    s.fluteRadius = 3.0;
    s.cornerRadius = 3.0;
    return s;
}

// The curves are moved into the new group, so the caller's list must not be used for them
// afterwards.
CurveGroups oneGroup(CurveList&& list)
{
    CurveGroups g;
    g.push_back(std::make_unique<CurveList>(std::move(list)));
    return g;
}

TEST(PolylineStrategist, OutsideProfileWithAllowanceAndFinishingPass)
{
    StrategistSettings s = baseSettings();
    s.xyAllowance = 0.5;
    s.useFinishingProfile = true;
    // far from the origin: the centring must not move the result
    CurveList list;
    addStrategistRect(list, 100, 50, 120, 70);
    CurveGroups groups = oneGroup(std::move(list));
    PolylineStrategist strategist(s);
    strategist.profile(groups);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0]->size(), 2);
    // The first path keeps the allowance, 3 + 0.5 = 3.5, and the finishing pass runs at the
    // radius, 3. Equal lowest and highest distances also show that corners are rounded: a sharp
    // corner would have a vertex at 3.5 * sqrt 2 = 4.95.
    const auto [lo1, hi1] = distanceRange(*(*groups[0])[0], 100, 50, 120, 70);
    EXPECT_NEAR(lo1, 3.5, 2e-3);
    EXPECT_NEAR(hi1, 3.5, 2e-3);
    const auto [lo2, hi2] = distanceRange(*(*groups[0])[1], 100, 50, 120, 70);
    EXPECT_NEAR(lo2, 3.0, 2e-3);
    EXPECT_NEAR(hi2, 3.0, 2e-3);
    EXPECT_TRUE((*groups[0])[0]->isClosed());
    // the finishing pass runs the other way round
    EXPECT_NE((*groups[0])[0]->isCounterClockwise(), (*groups[0])[1]->isCounterClockwise());
}

TEST(PolylineStrategist, OverlappingCurvesMergeIntoOneOutline)
{
    CurveList list;
    addStrategistRect(list, 0, 0, 10, 10);
    addStrategistRect(list, 5, 5, 15, 15);
    CurveGroups groups = oneGroup(std::move(list));
    PolylineStrategist strategist(baseSettings());
    strategist.profile(groups);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0]->size(), 1);
    const Box3D& b = (*groups[0])[0]->bounds();
    // The two squares together span 0 to 15, and the radius of 3 widens that to -3 and 18. Two
    // separate profiles would already have failed the size check.
    EXPECT_NEAR(b.minX, -3, 2e-3);
    EXPECT_NEAR(b.maxX, 18, 2e-3);
}

TEST(PolylineStrategist, InsideProfileAndOpenLine)
{
    StrategistSettings s = baseSettings();
    s.profilingStrategy = 2;
    s.profilingSide = 2;
    CurveList list;
    addStrategistRect(list, 0, 0, 20, 20);
    CurveGroups groups = oneGroup(std::move(list));
    PolylineStrategist(s).profile(groups);
    ASSERT_EQ(groups.size(), 1u);
    // The distances are signed, so -3 means a path 3 inside the outline. A path on the wrong side
    // would give +3.
    const auto [lo, hi] = distanceRange(*(*groups[0])[0], 0, 0, 20, 20);
    EXPECT_NEAR(lo, -3.0, 2e-3);
    EXPECT_NEAR(hi, -3.0, 2e-3);

    CurveList line;
    Polyline* c = addNewCurve(line);
    c->addPoint(0, 0, 0);
    c->addPoint(20, 0, 0);
    c->updateBounds();
    CurveGroups open = oneGroup(std::move(line));
    PolylineStrategist(baseSettings()).profile(open);
    ASSERT_EQ(open.size(), 1u);
    ASSERT_GE(open[0]->size(), 1);
    const Polyline& path = *(*open[0])[0];
    EXPECT_FALSE(path.isClosed());
    // one side only, 3 away
    for (int i = 0; i < path.count(); ++i)
        EXPECT_NEAR(std::fabs(path.getPoint(i)->y), 3.0, 2e-3);
    // The line lies on y = 0, so y is itself the signed distance. The absolute values alone would
    // accept a path that changes sides, so each sign is compared with that of the first point.
    // Which side is taken is left open.
    const double side = path.getPoint(0)->y;
    for (int i = 0; i < path.count(); ++i)
        EXPECT_EQ(path.getPoint(i)->y > 0, side > 0);
}

TEST(PolylineStrategist, OrderGroupsStartsLowestAndGoesNearest)
{
    CurveGroups groups;
    // The groups are given out of order. (0, 0) and (10, 0) are equally low and the smaller x goes
    // first. From there (5, 5) is 7.07 away and (10, 0) is 10 away, so the middle group comes
    // second.
    for (auto [x, y] : {std::pair{10.0, 0.0}, {0.0, 0.0}, {5.0, 5.0}}) {
        auto g = std::make_unique<CurveList>();
        Polyline* c = addNewCurve(*g);
        c->addPoint(x, y, 0);
        c->updateBounds();
        groups.push_back(std::move(g));
    }
    groups.push_back(std::make_unique<CurveList>()); // an empty group goes
    PolylineStrategist::orderGroups(groups, false, false);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ((*groups[0])[0]->firstPoint()->x, 0.0);
    EXPECT_EQ((*groups[1])[0]->firstPoint()->x, 5.0);
    EXPECT_EQ((*groups[2])[0]->firstPoint()->x, 10.0);
}

// Many groups, as a drawing of many circles gives: after the first, each group is the one left
// whose start lies nearest the last group's end (the earlier one of equally near groups), and a
// circle starts at its vertex nearest that end. Circles on a lattice tie everywhere; open
// chains may be turned round.
TEST(PolylineStrategist, ManyGroupsGoEachTimeToTheNearestStartLeft)
{
    CurveGroups groups;
    // Curves are recognised by address, so this test needs the ordering to move the groups about
    // without copying their curves.
    std::vector<const Polyline*> inputOrder;
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j) {
            auto g = std::make_unique<CurveList>();
            Polyline* c = addNewCurve(*g);
            // Every third row is shifted by 0.25, which breaks some of the lattice's ties and
            // leaves the others, so both clear choices and ties are met.
            const double cx = i * 10.0 + (j % 3 == 0 ? 0.25 : 0.0), cy = j * 10.0;
            // Some cells hold an open chain of two points instead of a circle, spread over the
            // lattice so that the two kinds are mixed along the way.
            if ((i + j) % 7 == 0) {
                c->addPoint(cx - 3, cy, 0);
                c->addPoint(cx + 3, cy + 1, 0);
            } else {
                for (int k = 0; k < 16; ++k)
                    c->addPoint(cx + 3 * std::cos(k * M_PI / 8), cy + 3 * std::sin(k * M_PI / 8), 0);
                c->setClosed(true);
            }
            c->updateBounds();
            inputOrder.push_back(c);
            groups.push_back(std::move(g));
        }
    // What each curve may start at, taken before the ordering moves any start.
    auto startsOf = [](const Polyline* c) {
        std::vector<Point3D> points;
        // A closed curve can be entered at any vertex, an open chain only at its two ends.
        if (c->isClosed()) {
            for (int k = 0; k < c->count(); ++k)
                points.push_back(*c->getPoint(k));
        } else {
            points = {*c->firstPoint(), *c->lastPoint()};
        }
        return points;
    };
    std::vector<std::vector<Point3D>> starts;
    for (const Polyline* c : inputOrder)
        starts.push_back(startsOf(c));

    PolylineStrategist::orderGroups(groups, true, true);
    ASSERT_EQ(groups.size(), inputOrder.size());
    std::vector<bool> left(inputOrder.size(), true);
    auto indexOf = [&](const Polyline* c) {
        return static_cast<std::size_t>(std::find(inputOrder.begin(), inputOrder.end(), c) - inputOrder.begin());
    };
    // The first group is taken as it comes; the check covers each step after it.
    left[indexOf(groups[0]->front())] = false;
    for (std::size_t placed = 1; placed < groups.size(); ++placed) {
        const Polyline& previous = *groups[placed - 1]->front();
        // A closed curve ends where it starts. An open chain ends at its last point, read after
        // the ordering, so a chain that was turned round counts with its new end.
        const Point3D from = previous.isClosed() ? *previous.firstPoint() : *previous.lastPoint();
        double nearest = DBL_MAX;
        std::size_t expected = 0;
        // Searches in input order, and the strict comparison keeps the first of equally near
        // groups, which is the tie rule the ordering must follow.
        for (std::size_t k = 0; k < inputOrder.size(); ++k)
            if (left[k])
                for (const Point3D& p : starts[k])
                    if (const double d = std::hypot(p.x - from.x, p.y - from.y); d < nearest) {
                        nearest = d;
                        expected = k;
                    }
        const Polyline* chosen = groups[placed]->front();
        ASSERT_EQ(indexOf(chosen), expected) << "group " << placed;
        const Point3D start = *chosen->firstPoint();
        // Exact equality is meant: both sides apply the same formula to the same stored
        // coordinates. Comparing distances and not vertices lets either of two equally near
        // vertices of a circle be the start.
        EXPECT_EQ(std::hypot(start.x - from.x, start.y - from.y), nearest) << "group " << placed;
        left[expected] = false;
    }
}

TEST(PolylineStrategist, ClosedCurveStartsAtItsBestVertex)
{
    CurveGroups groups;
    groups.push_back(std::make_unique<CurveList>());
    // The start is moved away from (4, 4) first, so that the ordering has to bring it back. With
    // no earlier group to come from, the lowest left corner is expected.
    addStrategistRect(*groups[0], 4, 4, 8, 8)->rotateStart(2);
    PolylineStrategist::orderGroups(groups, true, false);
    EXPECT_EQ(groups[0]->front()->firstPoint()->x, 4.0);
    EXPECT_EQ(groups[0]->front()->firstPoint()->y, 4.0);
}

TEST(PolylineStrategist, RectangleClipKeepsInsideCurvesAndCutsCrossingOnes)
{
    StrategistSettings s = baseSettings();
    s.areaRect = Rect2D::fromCorners(0, 0, 50, 50);
    // With strategy 0 the path is expected on the curve itself, without an offset, so a square
    // wholly inside the area must come back closed with its 4 vertices.
    s.profilingStrategy = 0;
    CurveList list;
    addStrategistRect(list, 10, 10, 20, 20);
    CurveGroups inside = oneGroup(std::move(list));
    PolylineStrategist(s).profile(inside);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_TRUE((*inside[0])[0]->isClosed());
    EXPECT_EQ((*inside[0])[0]->count(), 4);

    CurveList crossing;
    // This rectangle runs from x = 40 to 60 across the edge of the area at 50, so the part beyond
    // has to go.
    addStrategistRect(crossing, 40, 10, 60, 20);
    CurveGroups cut = oneGroup(std::move(crossing));
    PolylineStrategist(s).profile(cut);
    ASSERT_EQ(cut.size(), 1u);
    for (const Polyline* c : *cut[0])
        for (int i = 0; i < c->count(); ++i)
            EXPECT_LE(c->getPoint(i)->x, 50.0 + 1e-6);
}

TEST(PolylineStrategist, ExclusionAreaCutsPathsAway)
{
    StrategistSettings s = baseSettings();
    s.profilingStrategy = 0;
    s.excludeArea = true;
    // The polygon covers x from -5 to 5 and y from 5 to 15, so it lies across the middle of the
    // square's left side, at x = 0.
    s.exclusionPolygon = {{-5, 5}, {5, 5}, {5, 15}, {-5, 15}};
    CurveList list;
    addStrategistRect(list, 0, 0, 20, 20);
    CurveGroups groups = oneGroup(std::move(list));
    PolylineStrategist(s).profile(groups);
    ASSERT_EQ(groups.size(), 1u);
    for (const Polyline* c : *groups[0])
        for (int i = 0; i < c->count(); ++i) {
            const Point3D& p = *c->getPoint(i);
            // The region is narrowed by 1e-3 on each side, because the cut ends lie on the
            // polygon's border and must not count as inside it.
            EXPECT_FALSE(p.x < 5 - 1e-3 && p.x > -5 + 1e-3 && p.y > 5 + 1e-3 && p.y < 15 - 1e-3);
        }
}

TEST(PolylineStrategist, PocketAwayFromTheOriginKeepsRingsInside)
{
    StrategistSettings s = baseSettings();
    s.pocketingStepover = 2.0;
    CurveList list;
    addStrategistRect(list, 100, 100, 120, 120);
    CurveGroups groups = oneGroup(std::move(list));
    PolylineStrategist(s).pocket(nullptr, groups, false, false);
    ASSERT_EQ(groups.size(), 1u);
    std::vector<double> distances;
    for (const Polyline* c : *groups[0]) {
        const auto [lo, hi] = distanceRange(*c, 100, 100, 120, 120);
        EXPECT_LE(hi, -3.0 + 2e-3);
        // The highest signed distance belongs to the vertex nearest the outline, so its negative
        // is how far in the ring lies.
        distances.push_back(-hi);
    }
    // The order of the rings is not under test here. Sorted, they should be 3, 5, 7 and 9, with
    // the centre 10 from the outline; the first, the last and the count are checked.
    std::sort(distances.begin(), distances.end());
    ASSERT_EQ(distances.size(), 4u);
    EXPECT_NEAR(distances[0], 3.0, 2e-3);
    EXPECT_NEAR(distances[3], 9.0, 2e-3);
}

TEST(PolylineStrategist, VCarvedStrokeReachesHalfItsWidth)
{
    StrategistSettings s = baseSettings();
    s.coneHalfAngleDeg = 45.0;
    CurveList list;
    addStrategistRect(list, 50, 0, 150, 10)->setMark(1);
    CurveGroups groups = oneGroup(std::move(list));
    double halfWidth = 0;
    double depth = 0;
    // Half width and depth come back through the last two arguments. The stroke is 10 wide, so its
    // middle lies 5 from each long side, and at 45 degrees the depth is the same 5.
    PolylineStrategist(s).vCarve(nullptr, groups, halfWidth, depth);
    EXPECT_NEAR(halfWidth, 5.0, 1e-3);
    EXPECT_NEAR(depth, 5.0, 1e-3);
    ASSERT_FALSE(groups.empty());
    double lowest = 0;
    for (const auto& g : groups)
        for (const Polyline* c : *g)
            for (int i = 0; i < c->count(); ++i) {
                lowest = std::min(lowest, c->getPoint(i)->z);
                // The stroke begins at x = 50, so a result left in centred coordinates would fail
                // here even with the right depth.
                EXPECT_GE(c->getPoint(i)->x, 50.0 - 1e-3);
            }
    // The paths themselves must reach the reported depth, with z negative below the surface.
    EXPECT_NEAR(lowest, -5.0, 1e-3);
}

} // namespace
} // namespace kelvora::toolpath
