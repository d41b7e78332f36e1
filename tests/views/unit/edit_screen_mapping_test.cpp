#include "views/edit/edit_screen_mapping.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// A 200 x 100 pixel view at 2 pixels per millimetre, panned by (3, 4) pixels, showing data
// centred at (10, 20, 5). The centre lands on pixel (3 + 100 - 1, 50 - 4 - 1).
constexpr double kMappingPixelsPerUnit = 2.0;
const Point3D kCentre{10.0, 20.0, 5.0};
const QRect kViewport(0, 0, 200, 100);
constexpr int kCentreX = 102;
constexpr int kCentreY = 45;

struct ViewCase {
    const char* name;
    int viewpoint;
    Point3D right; // world direction that runs to the right on the screen
    Point3D up;    // world direction that runs up on the screen
};

// How each standard view looks at the part: from below, behind and the left the horizontal
// axis is mirrored.
const ViewCase kViews[] = {
    {"top", 0, {1, 0, 0}, {0, 1, 0}},     {"front", 1, {1, 0, 0}, {0, 0, 1}}, {"right", 2, {0, 1, 0}, {0, 0, 1}},
    {"bottom", 3, {-1, 0, 0}, {0, 1, 0}}, {"back", 4, {-1, 0, 0}, {0, 0, 1}}, {"left", 5, {0, -1, 0}, {0, 0, 1}},
};

Point3D depthOnly(const ViewCase& view, double depthValue)
{
    // The axis that is neither right nor up is the depth axis.
    Point3D p = kCentre;
    if (view.right.x == 0 && view.up.x == 0)
        p.x = depthValue;
    else if (view.right.y == 0 && view.up.y == 0)
        p.y = depthValue;
    else
        p.z = depthValue;
    return p;
}

Point3D plus(Point3D p, const Point3D& dir, double length)
{
    p.x += dir.x * length;
    p.y += dir.y * length;
    p.z += dir.z * length;
    return p;
}

void expectPoint(const Point3D& expected, const Point3D& actual)
{
    EXPECT_DOUBLE_EQ(expected.x, actual.x);
    EXPECT_DOUBLE_EQ(expected.y, actual.y);
    EXPECT_DOUBLE_EQ(expected.z, actual.z);
}

TEST(EditScreenMapping, PixelsMapToTheViewsPlaneAndKeepTheDepthCoordinate)
{
    for (const ViewCase& view : kViews) {
        SCOPED_TRACE(view.name);
        const EditScreenMapping m =
            computeEditScreenMapping(view.viewpoint, kMappingPixelsPerUnit, kCentre, kViewport, 3, 4);
        const Point3D atCentre = depthOnly(view, 99.0);

        Point3D world{99.0, 99.0, 99.0};
        m.pixelToWorld(kCentreX, kCentreY, world);
        expectPoint(atCentre, world);

        world = Point3D{99.0, 99.0, 99.0};
        m.pixelToWorld(kCentreX + 10, kCentreY, world); // 10 px = 5 mm to the right
        expectPoint(plus(atCentre, view.right, 5.0), world);

        world = Point3D{99.0, 99.0, 99.0};
        m.pixelToWorld(kCentreX, kCentreY - 10, world); // 5 mm up
        expectPoint(plus(atCentre, view.up, 5.0), world);

        EXPECT_DOUBLE_EQ(50.0, m.viewSize); // 100 px at 0.5 mm
    }
}

TEST(EditScreenMapping, BoxRoundTripsThroughItsScreenRectangle)
{
    // Half-millimetre bounds land on whole pixels at 2 pixels per millimetre.
    const Box3D box = Box3D::fromValues(4.5, 12.0, -3.0, 16.0, 27.5, 8.5);
    for (const ViewCase& view : kViews) {
        SCOPED_TRACE(view.name);
        const EditScreenMapping m =
            computeEditScreenMapping(view.viewpoint, kMappingPixelsPerUnit, kCentre, kViewport, 3, 4);
        const QRect rect = m.boxToScreenRect(box);
        EXPECT_LT(rect.left(), rect.right());
        EXPECT_LT(rect.top(), rect.bottom());
        // Width and height in pixels are the box's extent along the screen axes.
        const double widthMm =
            std::abs(view.right.x) * (box.maxX - box.minX) + std::abs(view.right.y) * (box.maxY - box.minY);
        const double heightMm =
            std::abs(view.up.y) * (box.maxY - box.minY) + std::abs(view.up.z) * (box.maxZ - box.minZ);
        EXPECT_EQ(widthMm * kMappingPixelsPerUnit, rect.right() - rect.left());
        EXPECT_EQ(heightMm * kMappingPixelsPerUnit, rect.bottom() - rect.top());

        // A box far away takes the screen bounds back; the depth range is left alone.
        Box3D back = Box3D::fromValues(-100, -100, -100, 100, 100, 100);
        QRect last;
        m.applyScreenRectToBox(rect, true, true, true, true, back, last);
        EXPECT_EQ(rect, last);
        Box3D expected = box;
        if (view.right.x == 0 && view.up.x == 0) {
            expected.minX = -100;
            expected.maxX = 100;
        } else if (view.right.y == 0 && view.up.y == 0) {
            expected.minY = -100;
            expected.maxY = 100;
        } else {
            expected.minZ = -100;
            expected.maxZ = 100;
        }
        EXPECT_DOUBLE_EQ(expected.minX, back.minX);
        EXPECT_DOUBLE_EQ(expected.maxX, back.maxX);
        EXPECT_DOUBLE_EQ(expected.minY, back.minY);
        EXPECT_DOUBLE_EQ(expected.maxY, back.maxY);
        EXPECT_DOUBLE_EQ(expected.minZ, back.minZ);
        EXPECT_DOUBLE_EQ(expected.maxZ, back.maxZ);
    }
}

TEST(EditScreenMapping, DraggedLeftEdgeMovesTheBoundOnTheLeftOfTheScreenOnly)
{
    const Box3D box = Box3D::fromValues(4.0, 12.0, -3.0, 16.0, 28.0, 8.0);
    struct Case {
        int viewpoint;
        double Box3D::*moved;
        double expected; // the box's plane bound 2 mm (4 px) further left on the screen
    };
    const Case cases[] = {
        {0, &Box3D::minX, 2.0},  // top: the left edge is minimum X
        {3, &Box3D::maxX, 18.0}, // bottom: X runs right to left, the left edge is maximum X
        {5, &Box3D::maxY, 30.0}, // left: Y runs right to left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewpoint);
        const EditScreenMapping m =
            computeEditScreenMapping(c.viewpoint, kMappingPixelsPerUnit, kCentre, kViewport, 0, 0);
        QRect last = m.boxToScreenRect(box);
        // The tool reports a rectangle whose other edges are stale; only the left one is used.
        const QRect dragged(QPoint(last.left() - 4, 0), QPoint(0, 0));
        Box3D edited = box;
        m.applyScreenRectToBox(dragged, true, false, false, false, edited, last);
        Box3D expected = box;
        expected.*c.moved = c.expected;
        EXPECT_DOUBLE_EQ(expected.minX, edited.minX);
        EXPECT_DOUBLE_EQ(expected.maxX, edited.maxX);
        EXPECT_DOUBLE_EQ(expected.minY, edited.minY);
        EXPECT_DOUBLE_EQ(expected.maxY, edited.maxY);
        EXPECT_DOUBLE_EQ(expected.minZ, edited.minZ);
        EXPECT_DOUBLE_EQ(expected.maxZ, edited.maxZ);
        EXPECT_EQ(dragged.left(), last.left());
    }
}

TEST(EditScreenMapping, ViewWithoutStandardViewpointConvertsNothing)
{
    const EditScreenMapping m = computeEditScreenMapping(-1, kMappingPixelsPerUnit, kCentre, kViewport, 0, 0);
    Point3D world{1.0, 2.0, 3.0};
    m.pixelToWorld(50, 60, world);
    expectPoint(Point3D{1.0, 2.0, 3.0}, world);

    Box3D box = Box3D::fromValues(1, 2, 3, 4, 5, 6);
    QRect last;
    m.applyScreenRectToBox(QRect(0, 0, 30, 30), true, true, true, true, box, last);
    EXPECT_DOUBLE_EQ(1.0, box.minX);
    EXPECT_DOUBLE_EQ(5.0, box.maxY);
}

TEST(EditScreenMapping, AngleAboutTheRotationAxis)
{
    struct Case {
        double y, z, angle;
    };
    const Case cases[] = {
        {0, 1, 0},    {1, 0, 90},    {0, -1, 180}, {-1, 0, 270}, {1, 1, 45},
        {1, -1, 135}, {-1, -1, 225}, {-1, 1, 315}, {0, 0, 90},   {-2, -0.0, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << ", " << c.z);
        EXPECT_NEAR(c.angle, angleAboutXAxis(c.y, c.z), 1e-12);
    }
}

} // namespace
} // namespace kelvora
