/*
 * Checks the corner computation of box drawings with plain numbers, then the translucency,
 * rotation and modified state that one box drawing keeps and passes to another.
 */
#include "drawing/data/drawing_box.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(DrawingBox, CornersRelativeToTheOriginAndTurnedAboutX)
{
    // A working area of 600 x 400 x 100 centred on the scene origin.
    const Box3D area = Box3D::fromValues(0, 0, 0, 600, 400, 100);
    const std::array<Point3D, 8> c = boxCorners(area, Point3D{300, 200, 50}, 0.0);
    EXPECT_EQ(c[0], (Point3D{-300, -200, -50}));
    EXPECT_EQ(c[2], (Point3D{300, 200, -50}));
    EXPECT_EQ(c[6], (Point3D{300, 200, 50}));
    EXPECT_EQ(c[7], (Point3D{-300, 200, 50}));
    EXPECT_EQ(boxCorners(area, Point3D{}, 360.0), boxCorners(area, Point3D{}, 0.0)) << "360 leaves it unrotated";
    // At 90 degrees (y, z) becomes (-z, y), so the far corner (600, 400, 100) lands on (600, -100,
    // 400).
    EXPECT_EQ(boxCorners(area, Point3D{}, 90.0)[6], (Point3D{600, -100, 400}));
}

TEST(DrawingBox, TranslucencyRotationAndCopiedState)
{
    DrawingStyle style;
    Drawing_Box box(&style);
    EXPECT_FALSE(box.isTranslucent());
    EXPECT_FLOAT_EQ(box.faceAlpha(), 0.25f);
    // The box is already opaque, so setting the same value must not mark it modified.
    box.setTranslucent(false);
    EXPECT_FALSE(box.isModified());
    box.setTranslucent(true);
    EXPECT_TRUE(box.isModified());
    box.setRotation(360.0);
    EXPECT_FALSE(box.isRotated());
    box.setRotation(-30.0);
    EXPECT_TRUE(box.isRotated());

    Drawing_WorkingArea area(&style, [] { return nullptr; });
    EXPECT_FALSE(area.isVisible()) << "the working area starts hidden";
    EXPECT_FALSE(area.isModified());
    // Taking over the translucency also shows the hidden working area and marks it modified; no
    // separate setVisible call is made.
    area.copyTranslucencyFrom(box);
    EXPECT_TRUE(area.isTranslucent());
    EXPECT_TRUE(area.isVisible());
    EXPECT_TRUE(area.isModified());
}

} // namespace
} // namespace kelvora
