// The support tab editor's arithmetic without a view: the record of a tab solid and the tab
// matrix rebuilt from it, the new tabs of a drawn rectangle and of a click, and the edits of the
// dialog's fields. Expected values come from the tab sizes put in and plain geometry.

#include "views/edit/geo_tab_record.h"

#include "foundation/math/angles.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/tab_shape.h"
#include "model/part/part.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kelvora {
namespace {

// The unit cube a tab file is scaled into, placed by m, as the part's tab builder makes a tab.
std::unique_ptr<Geometry> unitTab(const Matrix4x4& m)
{
    GeometryBuilder shape;
    const Point3D c[8] = {{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5},
                          {-0.5, -0.5, 0.5},  {0.5, -0.5, 0.5},  {0.5, 0.5, 0.5},  {-0.5, 0.5, 0.5}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
        shape.addFacet(c[f[0]], c[f[1]], c[f[2]], Point3D());
        shape.addFacet(c[f[0]], c[f[2]], c[f[3]], Point3D());
    }
    shape.transform(m);
    std::unique_ptr<Geometry> tab = shape.createGeometry();
    tab->setMatrix(m);
    tab->setTabShape("Block");
    tab->setTabType(Part::tabOrientationClass(m));
    tab->updateBounds();
    return tab;
}

void expectSameMatrix(const Matrix4x4& expected, const Matrix4x4& actual)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected.m[r][c], actual.m[r][c], 1e-6) << "row " << r << " column " << c;
}

// The midpoints of edges 0-1, 1-2 and 2-3 of the outline: the direction mark's two lines.
struct Mark {
    Point2D end1, tip, end2;
};

Mark directionMark(const Polyline& outline)
{
    auto mid = [&outline](int i) {
        const Point3D& a = *outline.getPoint(i);
        const Point3D& b = *outline.getPoint(i + 1);
        return Point2D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    };
    return {mid(0), mid(1), mid(2)};
}

TEST(GeoTabRecord, RecordOfATabSolidGivesItsSizesTurnAndMatrixBack)
{
    struct Case {
        double length, width, height, angleDeg;
        Point3D centre;
    };
    const Case cases[] = {
        {8, 3, 2, 0, {10, -4, 5}},     {8, 3, 2, 90, {-7, 2, 1}}, {5, 5, 1, 30, {0, 0, 0}},
        {12, 2, 4, -135, {3, 40, -2}}, {6, 4, 3, 180, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angleDeg);
        const Matrix4x4 placed = regularTabMatrix(c.length, c.width, c.height, c.angleDeg, c.centre);
        const std::unique_ptr<Geometry> tab = unitTab(placed);
        ASSERT_EQ(tab->getTabType(), GeoTabRegular);
        const GeoTabRecord record = geoTabRecordFromTab(*tab);
        EXPECT_EQ(record.source, tab.get());
        EXPECT_NEAR(record.width(), c.width, 1e-6);
        EXPECT_NEAR(record.length(), c.length, 1e-6);
        EXPECT_NEAR(record.box.sizeZ(), c.height, 1e-6);
        EXPECT_NEAR(record.box.centerX(), c.centre.x, 1e-6);
        EXPECT_NEAR(record.box.centerY(), c.centre.y, 1e-6);
        EXPECT_NEAR(record.box.centerZ(), c.centre.z, 1e-6);
        EXPECT_NEAR(std::remainder(record.angle * RAD_TO_DEG - c.angleDeg, 360.0), 0.0, 1e-6);
        // The footprint's corners: every one at half the diagonal from the centre.
        ASSERT_EQ(record.outline.count(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(
                std::hypot(record.outline.getPoint(i)->x - c.centre.x, record.outline.getPoint(i)->y - c.centre.y),
                std::hypot(c.length, c.width) / 2.0, 1e-6);
        // An unchanged record rebuilds the tab's own matrix, so applying it changes nothing.
        expectSameMatrix(placed, geoTabPlacement(record));
    }

    // A tab turned a quarter about Z the editor can only resize: its box in the world, its own
    // frame kept when it is rebuilt.
    const Matrix4x4 special = specialTabMatrix(4, 6, 3, 0, 0, 90, {5, 5, 2});
    const std::unique_ptr<Geometry> resizeOnly = unitTab(special);
    ASSERT_EQ(resizeOnly->getTabType(), GeoTabResizeOnly);
    GeoTabRecord record = geoTabRecordFromTab(*resizeOnly);
    EXPECT_NEAR(record.box.sizeX(), 6.0, 1e-6);
    EXPECT_NEAR(record.box.sizeY(), 4.0, 1e-6);
    EXPECT_NEAR(record.box.sizeZ(), 3.0, 1e-6);
    expectSameMatrix(special, geoTabPlacement(record));
    // Its X size (the world's) grown to 10 is the own frame's Y size.
    ASSERT_TRUE(setGeoTabLength(record, 10.0, true));
    expectSameMatrix(specialTabMatrix(4, 10, 3, 0, 0, 90, {5, 5, 2}), geoTabPlacement(record));
}

TEST(GeoTabRecord, ADrawnTabPointsFromTheSideItSticksOutOfTowardsTheGeometry)
{
    const Box3D reference = Box3D::fromValues(0, 0, 0, 40, 20, 10);
    struct Case {
        const char* where;
        Rect2D rect;
        bool rotary;
        double angle;
        Point2D towards; // the direction the mark points
    };
    const Case cases[] = {
        {"left", {-6, 8, 2, 12}, false, 270, {1, 0}},
        {"right", {36, 8, 44, 12}, false, 90, {-1, 0}},
        {"below", {18, -5, 22, 3}, false, 0, {0, 1}},
        {"above", {18, 17, 22, 25}, false, 180, {0, -1}},
        {"inside", {10, 5, 14, 9}, false, 180, {0, -1}},
        {"left of a rotary part", {-6, 8, 2, 12}, true, 270, {1, 0}},
        {"inside a rotary part", {10, 5, 14, 9}, true, 270, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_DOUBLE_EQ(drawnGeoTabAngle(c.rect, reference, c.rotary), c.angle);
        const GeoTabRecord tab = drawnGeoTab(c.rect, reference, c.rotary, 2.0, "Block");
        ASSERT_EQ(tab.outline.count(), 4);
        EXPECT_TRUE(tab.outline.isClosed());
        const Mark mark = directionMark(tab.outline);
        // The tip lies ahead of both ends in the direction the mark points.
        const double tip = mark.tip.x * c.towards.x + mark.tip.y * c.towards.y;
        EXPECT_GT(tip, mark.end1.x * c.towards.x + mark.end1.y * c.towards.y);
        EXPECT_GT(tip, mark.end2.x * c.towards.x + mark.end2.y * c.towards.y);
        EXPECT_NEAR(tab.box.sizeX(), c.rect.width(), 1e-9);
        EXPECT_NEAR(tab.box.sizeY(), c.rect.height(), 1e-9);
        if (c.rotary) {
            // On the axis, as high as it is wide across Y.
            EXPECT_NEAR(tab.box.centerY(), 0.0, 1e-9);
            EXPECT_NEAR(tab.box.centerZ(), 0.0, 1e-9);
            EXPECT_NEAR(tab.box.sizeZ(), c.rect.height(), 1e-9);
        } else {
            EXPECT_NEAR(tab.box.centerX(), (c.rect.minX + c.rect.maxX) / 2.0, 1e-9);
            EXPECT_NEAR(tab.box.centerZ(), 5.0, 1e-9);
            EXPECT_NEAR(tab.box.sizeZ(), 2.0, 1e-9);
        }
        EXPECT_FALSE(tab.hasZeroDimension());
    }
    // The same rectangle twice is the same tab.
    EXPECT_TRUE(drawnGeoTab({36, 8, 44, 12}, reference, false, 2, "Block")
                    .sameAs(drawnGeoTab({36, 8, 44, 12}, reference, false, 2, "Block")));
    EXPECT_FALSE(drawnGeoTab({36, 8, 44, 12}, reference, false, 2, "Block")
                     .sameAs(drawnGeoTab({36, 8, 44, 12}, reference, false, 2, "Cylinder")));
}

TEST(GeoTabRecord, AClickedTabIsTurnedAboutItsCentreAndSnappedWhenAxisAligned)
{
    const Point3D centre(20, -3, 4);
    struct Case {
        double angleDeg;
        bool axisAligned;
        double expectedDeg;
        double sizeX, sizeY; // of the box: width across, length along the tab
    };
    const Case cases[] = {
        {0, false, 0, 3, 8},
        {90, false, 90, 8, 3},
        {80, true, 90, 8, 3},
        {44, true, 0, 3, 8},
        {30, false, 30, 3 * std::cos(PI / 6) + 8 * std::sin(PI / 6), 3 * std::sin(PI / 6) + 8 * std::cos(PI / 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angleDeg << (c.axisAligned ? " aligned" : ""));
        const GeoTabRecord tab = clickedGeoTab(c.angleDeg * DEG_TO_RAD, 8, 3, 2, centre, c.axisAligned, "Block");
        EXPECT_NEAR(tab.angle * RAD_TO_DEG, c.expectedDeg, 1e-9);
        EXPECT_NEAR(tab.length(), 8, 1e-9);
        EXPECT_NEAR(tab.width(), 3, 1e-9);
        EXPECT_NEAR(tab.box.sizeX(), c.sizeX, 1e-9);
        EXPECT_NEAR(tab.box.sizeY(), c.sizeY, 1e-9);
        EXPECT_NEAR(tab.box.centerX(), centre.x, 1e-9);
        EXPECT_NEAR(tab.box.centerY(), centre.y, 1e-9);
        EXPECT_NEAR(tab.box.minZ, 3, 1e-9);
        EXPECT_NEAR(tab.box.maxZ, 5, 1e-9);
        // A new tab becomes a regular tab of exactly those sizes.
        const Matrix4x4 placed = geoTabPlacement(tab);
        const std::unique_ptr<Geometry> solid = unitTab(placed);
        EXPECT_EQ(solid->getTabType(), GeoTabRegular);
        EXPECT_TRUE(solid->getBoundingBox() == tab.box) << "within 1e-6";
    }
}

TEST(GeoTabRecord, FieldEditsRefuseInvertedRangesAndKeepTheOtherSizes)
{
    const GeoTabRecord start = clickedGeoTab(0, 8, 3, 2, {0, 0, 1}, false, "Block"); // x -1.5..1.5, y -4..4
    {
        GeoTabRecord tab = start;
        EXPECT_FALSE(setGeoTabEdge(tab, EdgeMinX, 1.5)) << "minimum onto the maximum";
        EXPECT_FALSE(setGeoTabEdge(tab, EdgeMaxY, -4.0));
        EXPECT_TRUE(tab.sameAs(start));
        EXPECT_TRUE(setGeoTabEdge(tab, EdgeMinX, -3.5));
        EXPECT_TRUE(setGeoTabEdge(tab, EdgeMaxY, 6.0));
        EXPECT_NEAR(tab.width(), 5.0, 1e-9);
        EXPECT_NEAR(tab.length(), 10.0, 1e-9);
        EXPECT_NEAR(tab.box.sizeZ(), 2.0, 1e-9);
    }
    struct ZCase {
        bool rotary;
        double minZ;
        bool taken;
    };
    for (const ZCase& c : {ZCase{false, 2.0, true}, ZCase{true, 2.0, false}, ZCase{false, 2.5, false}}) {
        GeoTabRecord tab = start; // z 0..2
        EXPECT_EQ(setGeoTabMinZ(tab, c.minZ, c.rotary), c.taken) << c.minZ << (c.rotary ? " rotary" : "");
    }
    {
        // A turned tab keeps its width when its length changes, and the reverse.
        GeoTabRecord tab = clickedGeoTab(30 * DEG_TO_RAD, 8, 3, 2, {5, 5, 1}, false, "Block");
        ASSERT_TRUE(setGeoTabLength(tab, 12.0, false));
        EXPECT_NEAR(tab.length(), 12.0, 1e-9);
        EXPECT_NEAR(tab.width(), 3.0, 1e-9);
        ASSERT_TRUE(setGeoTabWidth(tab, 1.0, false));
        EXPECT_NEAR(tab.length(), 12.0, 1e-9);
        EXPECT_NEAR(tab.width(), 1.0, 1e-9);
        EXPECT_NEAR(tab.box.centerX(), 5.0, 1e-9);
        EXPECT_NEAR(tab.box.centerY(), 5.0, 1e-9);
        EXPECT_FALSE(setGeoTabLength(tab, 0.0, false));
    }
    {
        // Axis-aligned: length is the X size, width the Y size.
        GeoTabRecord tab = start;
        ASSERT_TRUE(setGeoTabLength(tab, 7.0, true));
        ASSERT_TRUE(setGeoTabWidth(tab, 5.0, true));
        EXPECT_NEAR(tab.box.sizeX(), 7.0, 1e-9);
        EXPECT_NEAR(tab.box.sizeY(), 5.0, 1e-9);
    }
    {
        GeoTabRecord tab = start;
        EXPECT_FALSE(setGeoTabHeight(tab, 0.0, true));
        ASSERT_TRUE(setGeoTabHeight(tab, 0.0, false));
        EXPECT_NEAR(tab.box.minZ, 1.0, 1e-9);
        EXPECT_TRUE(tab.hasZeroDimension());
        ASSERT_TRUE(setGeoTabHeight(tab, 6.0, false));
        EXPECT_NEAR(tab.box.minZ, -2.0, 1e-9);
        EXPECT_NEAR(tab.box.maxZ, 4.0, 1e-9);
    }
    {
        // A quarter turn about the centre swaps the box's sides and keeps the tab's own sizes.
        GeoTabRecord tab = start;
        rotateGeoTab(tab, HALF_PI);
        EXPECT_NEAR(tab.box.sizeX(), 8.0, 1e-9);
        EXPECT_NEAR(tab.box.sizeY(), 3.0, 1e-9);
        EXPECT_NEAR(tab.length(), 8.0, 1e-9);
        EXPECT_TRUE(tab.isAxisParallel());
        rotateGeoTab(tab, 15 * DEG_TO_RAD);
        EXPECT_FALSE(tab.isAxisParallel());
        translateGeoTab(tab, 2, -1, 0.5);
        EXPECT_NEAR(tab.box.centerX(), 2.0, 1e-9);
        EXPECT_NEAR(tab.box.centerY(), -1.0, 1e-9);
        EXPECT_NEAR(tab.box.centerZ(), 1.5, 1e-9);
    }
}

// The mouse's resize handles on a tab turned by 30 degrees: a corner drag scales it in its own
// frame about its centre, a mirror across its own X axis turns it half round (its solid keeps
// pointing where its direction mark does), and a side drag moves only that side.
TEST(GeoTabRecord, MouseResizeWorksInTheTabsOwnFrame)
{
    const double a = 30 * DEG_TO_RAD;
    const Point3D centre(5, 5, 1);
    // The direction from the centre to the mark's tip, and the tab's own direction (+Y turned).
    auto markDirection = [](const GeoTabRecord& tab) {
        const Mark mark = directionMark(tab.outline);
        const Point2D d = mark.tip - Point2D(tab.box.centerX(), tab.box.centerY());
        return d / d.length();
    };
    auto tabDirection = [](const GeoTabRecord& tab) { return Point2D(-std::sin(tab.angle), std::cos(tab.angle)); };

    struct Case {
        const char* name;
        double width, height; // asked in the frame
        double angleDeg;      // after
    };
    const Case cases[] = {{"grow", 6, 12, 30}, {"mirror across X", 6, -12, 210}, {"mirror across Y", -6, 12, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoTabRecord tab = clickedGeoTab(a, 8, 3, 2, centre, false, "Block");
        const double frame = geoTabResizeFrame(tab, false);
        ASSERT_NEAR(frame, a, 1e-12);
        const Box3D before = geoTabFrameBounds(tab, frame);
        EXPECT_NEAR(before.sizeX(), 3, 1e-9);
        EXPECT_NEAR(before.sizeY(), 8, 1e-9);
        resizeGeoTabInFrame(tab, frame, c.width, c.height, true);
        EXPECT_NEAR(tab.angle * RAD_TO_DEG, c.angleDeg, 1e-9);
        EXPECT_NEAR(tab.width(), 6, 1e-9);
        EXPECT_NEAR(tab.length(), 12, 1e-9);
        EXPECT_NEAR(tab.box.centerX(), centre.x, 1e-9);
        EXPECT_NEAR(tab.box.centerY(), centre.y, 1e-9);
        EXPECT_NEAR(tab.box.sizeX(), 6 * std::cos(a) + 12 * std::sin(a), 1e-9) << "the box follows the outline";
        const Point2D mark = markDirection(tab);
        const Point2D own = tabDirection(tab);
        EXPECT_NEAR(mark.x, own.x, 1e-9);
        EXPECT_NEAR(mark.y, own.y, 1e-9);
    }
    {
        // Axis-aligned tabs resize along the plan's axes, whatever turn they carry.
        GeoTabRecord tab = clickedGeoTab(HALF_PI, 8, 3, 2, centre, true, "Block");
        EXPECT_EQ(geoTabResizeFrame(tab, true), 0.0);
        resizeGeoTabInFrame(tab, 0.0, 10, -4, false);
        EXPECT_NEAR(tab.box.sizeX(), 10, 1e-9);
        EXPECT_NEAR(tab.box.sizeY(), 4, 1e-9);
        EXPECT_NEAR(tab.angle, HALF_PI, 1e-12);
    }
    {
        // The side the mark points at, moved 2 mm outwards along the tab's direction: 2 mm
        // longer, as wide as before, its opposite side where it was.
        GeoTabRecord tab = clickedGeoTab(a, 8, 3, 2, centre, false, "Block");
        const Point3D& p1 = *tab.outline.getPoint(1);
        const Point3D& p2 = *tab.outline.getPoint(2);
        const Point2D dir = tabDirection(tab);
        const Point2D through = Point2D((p1.x + p2.x) / 2, (p1.y + p2.y) / 2) + dir * 2.0;
        moveGeoTabSide(tab, 1, through.x, through.y);
        EXPECT_NEAR(tab.length(), 10, 1e-9);
        EXPECT_NEAR(tab.width(), 3, 1e-9);
        EXPECT_NEAR(tab.box.centerX(), centre.x + dir.x, 1e-9);
        EXPECT_NEAR(tab.box.centerY(), centre.y + dir.y, 1e-9);
        EXPECT_NEAR(tab.angle, a, 1e-12);
    }
}

} // namespace
} // namespace kelvora
