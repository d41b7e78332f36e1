// Pocketing and V-carving of one curve group: ring distances and order, pockets too small,
// islands, zig-zag hatching at an angle, V-carving depth and the allowance correction.

#include "toolpath/strategies/vector/pocketing.h"

#include "vector/curve_list.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora::toolpath {
namespace {

// Bound in mm for ring distances and for hatch points against straight outlines. Checks against
// the round island use 0.011 instead, since its sides are chords.
constexpr double kPocketTol = 1e-3;

// The turn of the outline matters to the tests, so both vertex orders are written out from the
// same first corner. The level is stored as the curve's mark: 1 for an outline, 2 for the island
// below.
Polyline* addPocketRect(CurveList& list, double x0, double y0, double x1, double y1, bool ccw, int level = 1)
{
    Polyline* c = addNewCurve(list);
    if (ccw) {
        c->addPoint(x0, y0, 0);
        c->addPoint(x1, y0, 0);
        c->addPoint(x1, y1, 0);
        c->addPoint(x0, y1, 0);
    } else {
        c->addPoint(x0, y0, 0);
        c->addPoint(x0, y1, 0);
        c->addPoint(x1, y1, 0);
        c->addPoint(x1, y0, 0);
    }
    c->setClosed(true);
    c->setMark(level);
    return c;
}

// Distance of every ring of a pocket in the 20 x 20 square at the origin from its outline.
std::vector<double> groupRingDistances(const CurveList& group)
{
    std::vector<double> out;
    // A ring at distance d is 20 - 2d wide, so a width of 14 gives 3 and a width of 1.5 gives
    // 9.25. Only the width counts, so this holds for the 20 mm square alone.
    for (const Polyline* c : group)
        out.push_back((20.0 - c->bounds().sizeX()) / 2.0);
    return out;
}

TEST(Pocketing, OffsetRingsOfASquare)
{
    struct Case {
        const char* name;
        double stepover;
        std::vector<double> distances; // outermost first
    };
    // The centre lies 10 from the outline. Steps of 2 from the radius 3 reach 9, and 11 would be
    // past the centre. Steps of 2.5 reach 8, and 10.5 would be past it. As 2.5 is above 3 / sqrt 2
    // = 2.12, a last ring half a step on is expected, at 8 + 1.25 = 9.25.
    const Case cases[] = {
        {"stepover 2", 2.0, {3, 5, 7, 9}},
        {"stepover 2.5 above r / sqrt 2", 2.5, {3, 5.5, 8, 9.25}},
    };
    for (const Case& c : cases)
        for (bool insideOut : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (insideOut ? " inside out" : ""));
            CurveList group;
            addPocketRect(group, -10, -10, 10, 10, true);
            PocketSettings s;
            s.toolRadius = 3.0;
            s.stepover = c.stepover;
            s.cornerLimit = ringCornerLimit(3.0);
            s.insideOut = insideOut;
            ASSERT_TRUE(offsetPocket(nullptr, group, s));
            std::vector<double> got = groupRingDistances(group);
            std::vector<double> expected = c.distances;
            // Cutting inside out must change only the order, not the distances, so the same list
            // is expected backwards.
            if (insideOut)
                std::reverse(expected.begin(), expected.end());
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], expected[i], kPocketTol);
            for (const Polyline* ring : group)
                EXPECT_TRUE(ring->isClosed());
        }

    // Rings run counter-clockwise in the plain direction and clockwise reversed; cut inside
    // out, the material lies on their other side, so they turn the other way.
    for (int direction : {1, kDirectionReversed})
        for (bool insideOut : {false, true}) {
            SCOPED_TRACE(std::to_string(direction) + (insideOut ? " inside out" : ""));
            CurveList group;
            // The outline is drawn in the turn that goes with the direction: counter-clockwise for
            // 1, clockwise for the reversed one.
            addPocketRect(group, -10, -10, 10, 10, direction == 1);
            PocketSettings s;
            s.toolRadius = 3.0;
            s.stepover = 2.0;
            s.cornerLimit = ringCornerLimit(3.0);
            s.direction = direction;
            s.insideOut = insideOut;
            ASSERT_TRUE(offsetPocket(nullptr, group, s));
            ASSERT_EQ(group.size(), 4);
            // Each of the two switches flips the turn, so both together cancel: reversed and
            // inside out gives counter-clockwise rings again.
            for (const Polyline* ring : group)
                EXPECT_EQ(ring->isCounterClockwise(), (direction == 1) != insideOut);
        }

    // Smaller than the cutter: no paths.
    CurveList small;
    // A radius of 3 needs a width of 6, and this strip has 5, however long it is. The call still
    // returns true and leaves the group empty, so a pocket too small is a result and not a
    // failure.
    addPocketRect(small, 0, 0, 5, 30, true);
    PocketSettings s;
    s.toolRadius = 3.0;
    s.stepover = 1.0;
    s.cornerLimit = ringCornerLimit(3.0);
    ASSERT_TRUE(offsetPocket(nullptr, small, s));
    EXPECT_TRUE(small.empty());
}

TEST(Pocketing, RingsKeepClearOfIslandsAndFinishingFollows)
{
    CurveList group;
    addPocketRect(group, 0, 0, 40, 30, true, 1);
    // A circular island of radius 5 at (20, 15), clockwise.
    Polyline* island = addNewCurve(group);
    // The negative angle makes the island run clockwise, against its outline. With 72 chords of 5
    // degrees the sides lie up to 5 * (1 - cos 2.5) = 0.005 inside the true circle, which the
    // bound of 0.011 has to cover.
    for (int i = 0; i < 72; ++i) {
        const double a = -2 * 3.14159265358979 * i / 72;
        island->addPoint(20 + 5 * std::cos(a), 15 + 5 * std::sin(a), 0);
    }
    island->setClosed(true);
    island->setMark(2);
    PocketSettings s;
    s.toolRadius = 2.0;
    s.stepover = 1.5;
    s.cornerLimit = ringCornerLimit(2.0);
    s.finishingProfile = true;
    s.xyAllowance = 0.3;
    ASSERT_TRUE(offsetPocket(nullptr, group, s));
    ASSERT_GT(group.size(), 4);
    for (const Polyline* c : group)
        for (int i = 0; i < c->count(); ++i) {
            const Point3D& p = *c->getPoint(i);
            const double fromIsland = std::hypot(p.x - 20, p.y - 15) - 5;
            const double fromOutline = std::min({p.x, p.y, 40 - p.x, 30 - p.y});
            // The bound is the bare radius, without the allowance of 0.3, because the finishing
            // contours are in the same group and run at the radius only.
            EXPECT_GE(fromIsland, 2.0 - 0.011);
            EXPECT_GE(fromOutline, 2.0 - 1e-3);
        }
    // The finishing contours (radius only) come last: outline and island.
    const Polyline& last = *group[group.size() - 1];
    const Polyline& beforeLast = *group[group.size() - 2];
    // Takes the least distance to the outline or the island, whichever is nearer, so the same
    // check fits both finishing contours and does not depend on which of them comes last.
    const auto touchesRadius = [](const Polyline& c) {
        double nearest = 1e9;
        for (int i = 0; i < c.count(); ++i) {
            const Point3D& p = *c.getPoint(i);
            nearest = std::min({nearest, p.x, p.y, 40 - p.x, 30 - p.y, std::hypot(p.x - 20, p.y - 15) - 5});
        }
        return nearest;
    };
    EXPECT_NEAR(touchesRadius(last), 2.0, 0.011);
    EXPECT_NEAR(touchesRadius(beforeLast), 2.0, 0.011);
}

TEST(Pocketing, ParallelPocketRunsAtTheAngleInsideTheOutline)
{
    for (double angle : {0.0, 45.0}) {
        SCOPED_TRACE(angle);
        CurveList group;
        addPocketRect(group, 0, 0, 40, 30, true);
        PocketSettings s;
        s.toolRadius = 2.0;
        s.stepover = 1.5;
        s.parallelAngleDeg = angle;
        s.direction = kDirectionFree;
        parallelPocket(group, s);
        ASSERT_FALSE(group.empty());
        int rows = 0;
        for (const Polyline* c : group) {
            for (int i = 0; i < c->count(); ++i) {
                const Point3D& p = *c->getPoint(i);
                EXPECT_GE(std::min({p.x, p.y, 40 - p.x, 30 - p.y}), 2.0 - kPocketTol);
                if (i + 1 < c->count()) {
                    const Point3D& q = *c->getPoint(i + 1);
                    // Only long moves count as rows. Short links between rows, and short rows in
                    // the corners at 45 degrees, are left out of the angle check.
                    const double length = std::hypot(q.x - p.x, q.y - p.y);
                    // Long moves of the open hatch paths are rows, at the angle either way.
                    if (!c->isClosed() && length > 10) {
                        const double a = std::atan2(q.y - p.y, q.x - p.x) * 180 / 3.14159265358979;
                        // Rows may run either way, so angles are compared modulo 180. At 45
                        // degrees a row heading -135 gives 180 + 360 = 540, which leaves 0.
                        // Rounding can also leave a value just under 180, so both ends of the
                        // range pass.
                        const double off = std::fmod(std::abs(a - angle) + 360.0, 180.0);
                        EXPECT_TRUE(off < 0.01 || off > 179.99) << a;
                        ++rows;
                    }
                }
            }
        }
        // Without this the angle check could pass by never meeting a row.
        EXPECT_GT(rows, 5);
        // Without a finishing profile the contour pass at the radius closes the group.
        EXPECT_TRUE(group[group.size() - 1]->isClosed());
    }
}

TEST(Pocketing, VCarvingDepthAndAllowanceCorrection)
{
    EXPECT_NEAR(coneCotangent(45.0), 1.0, 1e-12);

    CurveList group;
    addPocketRect(group, 0, 0, 60, 10, true);
    double halfWidth = 0.0;
    double depth = 0.0;
    // The group is replaced by the carved paths. In a strip 10 wide the middle lies 5 from both
    // long sides, and with a cotangent of 1 the depth equals that half width.
    vCarveGroup(nullptr, group, coneCotangent(45.0), halfWidth, depth);
    EXPECT_NEAR(halfWidth, 5.0, 1e-4);
    EXPECT_NEAR(depth, 5.0, 1e-4);
    ASSERT_FALSE(group.empty());
    const auto deepest = [](const CurveList& list) {
        // Depths are negative, so the smallest z is the deepest. A list without points gives 0,
        // which fails the checks below.
        double z = 0.0;
        for (const Polyline* c : list)
            for (int i = 0; i < c->count(); ++i)
                z = std::min(z, c->getPoint(i)->z);
        return z;
    };
    EXPECT_NEAR(deepest(group), -5.0, 1e-4);

    // Allowance 0.2 with a sharp tip: the paths rise by 0.2; the finishing copy stays at full
    // depth and carries mark 1.
    CurveList finishing;
    // The group itself is raised, from -5 to -4.8, while the finishing list gets the paths at
    // their full depth. As that copy still cuts to 5, the returned depth stays 5.
    const double corrected = correctVCarveDepth(group, &finishing, 1.0, 0.0, 0.2, depth);
    EXPECT_NEAR(deepest(group), -4.8, 1e-4);
    EXPECT_NEAR(deepest(finishing), -5.0, 1e-4);
    ASSERT_FALSE(finishing.empty());
    EXPECT_EQ(finishing[0]->mark(0), 1);
    EXPECT_NEAR(corrected, 5.0, 1e-9);
    CurveList plain;
    appendCopies(group, plain);
    // The copies come from the group already raised, so the depth passed in is 4.8. With no
    // finishing list nothing cuts deeper than the raised paths, and the returned depth drops by
    // the allowance to 4.6.
    EXPECT_NEAR(correctVCarveDepth(plain, nullptr, 1.0, 0.0, 0.2, 4.8), 4.6, 1e-9);
}

} // namespace
} // namespace kelvora::toolpath
