// The geometry behind the freeform area's point tools: where an inserted point goes, what a box
// of deleted points leaves, turning about the bounds' centre, the angle steps of a drawn edge,
// the resize factors with their modifiers, and the export file name. Expected values are worked
// out by hand from the figures in each case.

#include "views/edit/freeform_polygon_edit.h"

#include "foundation/math/rect2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <numbers>

namespace kelvora::test {
namespace {

Polyline closedPolygon(const std::vector<Point2D>& points)
{
    Polyline polygon;
    for (const Point2D& p : points)
        polygon.addPoint(p, 0.0);
    polygon.setClosed(true);
    polygon.updateBounds();
    return polygon;
}

// Two squares: (0,0)-(10,10) and (20,0)-(30,10).
std::vector<Polyline> twoSquares()
{
    return {closedPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), closedPolygon({{20, 0}, {30, 0}, {30, 10}, {20, 10}})};
}

TEST(FreeformPolygonEdit, APointGoesIntoTheNearestEdgeOfTheNearestPolygon)
{
    struct Case {
        double x, y;
        int polygon, index; // where the new point lands
    };
    const Case cases[] = {
        {5, -1, 0, 1},   // below the first square's bottom edge (0 -> 1)
        {11, 5, 0, 2},   // right of its right edge (1 -> 2)
        {5, 10.5, 0, 3}, // above its top edge (2 -> 3)
        {-2, 4, 0, 4},   // left of its closing edge (3 -> 0): appended after the last point
        {18, 5, 1, 4},   // nearer the second square's left edge (3 -> 0) than the first's right
        {25, 12, 1, 3},  // above the second square
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        std::vector<Polyline> polygons = twoSquares();
        const PolygonVertex v = insertPointNearestEdge(polygons, c.x, c.y);
        ASSERT_EQ(v.polygon, c.polygon);
        ASSERT_EQ(v.point, c.index);
        const Polyline& changed = polygons[static_cast<std::size_t>(c.polygon)];
        EXPECT_EQ(changed.count(), 5);
        EXPECT_EQ(*changed.getPoint(c.index), Point3D(c.x, c.y, 0.0));
        EXPECT_EQ(polygons[static_cast<std::size_t>(1 - c.polygon)].count(), 4);
    }
    std::vector<Polyline> none;
    EXPECT_FALSE(insertPointNearestEdge(none, 1, 1).isValid());
}

TEST(FreeformPolygonEdit, ABoxRemovesItsPointsAndPolygonsLeftWithFewerThanThree)
{
    std::vector<Polyline> polygons = twoSquares();
    polygons.push_back(closedPolygon({{40, 0}, {50, 0}, {55, 5}, {50, 10}, {40, 10}})); // a pentagon
    // The first box takes the first square's right corners, the second the pentagon's tip.
    const int removed = deletePointsInRect(polygons, Rect2D::fromCorners(5, -1, 12, 11))
                        + deletePointsInRect(polygons, Rect2D::fromCorners(54, 4, 56, 6));
    EXPECT_EQ(removed, 3);
    ASSERT_EQ(polygons.size(), 2u); // the first square kept 2 points and went
    EXPECT_EQ(polygons[0].count(), 4);
    EXPECT_DOUBLE_EQ(polygons[0].bounds().minX, 20.0);
    EXPECT_EQ(polygons[1].count(), 4);
    EXPECT_DOUBLE_EQ(polygons[1].bounds().maxX, 50.0); // bounds follow the removal
    // A point on the box's edge counts as inside.
    EXPECT_EQ(deletePointsInRect(polygons, Rect2D::fromCorners(30, 10, 35, 15)), 1);
    EXPECT_EQ(polygons[0].count(), 3);
}

TEST(FreeformPolygonEdit, TurningKeepsTheBoundsCentreAndUndoesItself)
{
    Polyline rect = closedPolygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    rotateAboutBoundsCentre(rect, std::numbers::pi / 2);
    // A quarter turn about (2, 1): the 4 x 2 rectangle stands 2 x 4 about the same centre, and
    // its first corner (0, 0) moves to (3, -1).
    EXPECT_NEAR(rect.bounds().minX, 1.0, 1e-12);
    EXPECT_NEAR(rect.bounds().maxX, 3.0, 1e-12);
    EXPECT_NEAR(rect.bounds().minY, -1.0, 1e-12);
    EXPECT_NEAR(rect.bounds().maxY, 3.0, 1e-12);
    EXPECT_NEAR(rect.getPoint(0)->x, 3.0, 1e-12);
    EXPECT_NEAR(rect.getPoint(0)->y, -1.0, 1e-12);
    Polyline square = closedPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const Polyline before = square;
    rotateAboutBoundsCentre(square, 0.3);
    rotateAboutBoundsCentre(square, -0.3);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(square.getPoint(i)->equals(*before.getPoint(i), 1e-9)) << i;
}

TEST(FreeformPolygonEdit, DrawnEdgesSnapToMultiplesOfTheStepAndKeepTheirLength)
{
    struct Case {
        double degrees; // direction of the pointer from the anchor
        double step;
        double expected;
    };
    const Case cases[] = {{10, 15, 15}, {7, 15, 0},    {-8, 15, -15}, {12, 5, 10},
                          {13, 5, 15},  {33.4, 1, 33}, {179, 15, 180}};
    const Point2D anchor(3, -2);
    const double length = 7.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const double a = c.degrees * std::numbers::pi / 180.0;
        const Point2D p =
            snapDirection(anchor, {anchor.x + length * std::cos(a), anchor.y + length * std::sin(a)}, c.step);
        const double e = c.expected * std::numbers::pi / 180.0;
        EXPECT_NEAR(p.x, anchor.x + length * std::cos(e), 1e-9);
        EXPECT_NEAR(p.y, anchor.y + length * std::sin(e), 1e-9);
    }
}

TEST(FreeformPolygonEdit, ResizeFactorsFollowThePointerAndTheModifiers)
{
    // Centre (0, 0), grabbed point (2, 1), one pixel 0.1 mm.
    struct Case {
        const char* name;
        Point2D pointer;
        bool shift, shiftCtrl;
        bool apply;
        double fx, fy;
    };
    const double k = std::sqrt(17.0 / 5.0); // |(4, 1)| / |(2, 1)|
    const Case cases[] = {
        {"free", {4, 3}, false, false, true, 2.0, 3.0},
        {"past the centre mirrors", {-2, 1}, false, false, true, -1.0, 1.0},
        {"on the centre column", {0.05, 2}, false, false, true, 1.0, 2.0},
        {"unchanged", {2, 1}, false, false, false, 1.0, 1.0},
        {"keep aspect", {4, 1}, true, false, true, k, k},
        {"keep aspect, mirrored in y", {4, -1}, true, false, true, k, -k},
        {"keep y size (moved more in x)", {5, 2}, true, true, true, 2.5, 1.0},
        {"keep x size (moved more in y)", {3, 4}, true, true, true, 1.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResizeFactors f = resizeFactors({0, 0}, {2, 1}, c.pointer, 0.1, c.shift, c.shiftCtrl);
        EXPECT_EQ(f.apply, c.apply);
        EXPECT_NEAR(f.fx, c.fx, 1e-12);
        EXPECT_NEAR(f.fy, c.fy, 1e-12);
    }
    // A point on the centre line has no factor along that axis.
    const ResizeFactors flat = resizeFactors({0, 0}, {2, 0}, {4, 3}, 0.1, false, false);
    EXPECT_DOUBLE_EQ(flat.fy, 1.0);
    EXPECT_DOUBLE_EQ(flat.fx, 2.0);
}

TEST(FreeformPolygonEdit, TheExportNameHoldsNoPathOrForbiddenCharacters)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Roughing 3D"), QStringLiteral("Roughing 3D")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral(".._.._etc_passwd")},
        {QStringLiteral("C:\\parts\\a"), QStringLiteral("C__parts_a")},
        {QStringLiteral("a*b?c\"d<e>f|g"), QStringLiteral("a_b_c_d_e_f_g")},
        {QStringLiteral("tab\there\nnew"), QStringLiteral("tab_here_new")},
        {QStringLiteral("  padded  "), QStringLiteral("padded")},
        {QStringLiteral(".."), QString()},
        {QString(), QString()},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(exportFileName(name), expected) << name.toStdString();
}

} // namespace
} // namespace kelvora::test
