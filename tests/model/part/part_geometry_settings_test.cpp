// The part's placement of the shared geometry: combinations of scale, mirror, rotation,
// centring and inversion give boxes equal to those of the placed facets, normals that agree
// with the placed corners, and the reflection flag; and the orientation frame's angles.

#include "model/part/part_geometry_settings.h"

#include "foundation/math/angles.h"
#include "model/part/orientation.h"
#include "model/placement_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
namespace {

using test::expectBox;

// A box and a tetrahedron whose slanted face tells a correct normal transform from a wrong one.
std::vector<Facet> boxAndWedge()
{
    // The box spans x 10..40, y 5..25, z -3..7. The wedge reaches x 60, y 0 and z 10, so the two
    // together span x 10..60, y 0..25, z -3..10.
    std::vector<Facet> facets = test::boxFacets(Box3D::fromValues(10, 5, -3, 40, 25, 7));
    const Point3D o(50, 0, 0), a(60, 0, 0), b(50, 10, 0), c(50, 0, 10);
    // Corners run counter-clockwise seen from outside, so the winding gives outward normals: (b -
    // o) x (a - o) points along -Z here, and the slanted face a, b, c faces (1, 1, 1).
    facets.push_back(Facet::fromVertices(o, b, a));
    facets.push_back(Facet::fromVertices(o, a, c));
    facets.push_back(Facet::fromVertices(o, c, b));
    facets.push_back(Facet::fromVertices(a, b, c));
    return facets;
}

class PartGeometrySettingsTest : public test::PlacementTest {
protected:
    void SetUp() override
    {
        project->addGeometry(test::loadStlGeometry(boxAndWedge(), "wedge"));
        // Boxes are brought up to date here, so a test starts with valid boundings and can see a
        // setter invalidate them.
        part->updateBoundings(true);
    }
};

TEST_F(PartGeometrySettingsTest, NormalsFollowTheInverseTransposeAndBoxesMatchThePlacedFacets)
{
    struct Case {
        const char* name;
        Point3D scale;
        bool mx, my, mz;
        Point3D rotation;
        bool centre;
        // True for an odd number of axis flips, whether from a mirror or a negative scale; two
        // mirrors cancel out.
        bool reflected;
    };
    // Unequal scales are what expose a wrong normal. With scale (2, 0.5, 3) the slanted face's
    // normal (1, 1, 1) must become parallel to (0.5, 2, 1/3); multiplying it by the scale instead
    // would give (2, 0.5, 3), which is not perpendicular to the placed face.
    const Case cases[] = {
        {"identity", {1, 1, 1}, false, false, false, {0, 0, 0}, false, false},
        {"scaled", {2, 0.5, 3}, false, false, false, {0, 0, 0}, false, false},
        {"mirror x", {1, 1, 1}, true, false, false, {0, 0, 0}, false, true},
        {"mirror x y", {1, 1, 1}, true, true, false, {0, 0, 0}, false, false},
        {"rotated", {1, 1, 1}, false, false, false, {30, -20, 75}, false, false},
        {"scaled and turned", {1, 3, 1}, false, false, false, {0, 0, 30}, false, false},
        {"all with centring", {1.5, 2, 0.5}, false, false, true, {10, 45, -60}, true, true},
        {"negative scale", {-1, 1, 1}, false, false, false, {0, 90, 0}, false, true},
    };
    PartGeometrySettings& settings = part->geometrySettings();
    // The cases share one settings object, so each sets every placement value and nothing carries
    // over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.setScale(c.scale.x, c.scale.y, c.scale.z);
        settings.setMirror(c.mx, c.my, c.mz);
        settings.setRotation(c.rotation.x, c.rotation.y, c.rotation.z);
        settings.setCenteringGeometry(c.centre);
        // Inversion is switched together with centring, so only the "all with centring" case
        // covers it. The flag expected there comes from the Z mirror alone.
        settings.setInverseMilling(c.centre);
        part->updateBoundings(true);
        EXPECT_EQ(settings.isReflected(), c.reflected);

        Box3D ofFacets = Box3D::emptyBox();
        Facet f;
        for (std::size_t i = 0; i < settings.facetCount(); ++i) {
            settings.facet(i, f, true);
            for (const Point3D& p : {f.vertex0, f.vertex1, f.vertex2})
                ofFacets.extend(p);
            // the placed normal is perpendicular to the placed corners and, unless the
            // placement reflects (which turns the winding), on the side the winding gives
            Facet fromCorners = f;
            // Recomputed on a copy, so f keeps the normal that the placement delivered.
            fromCorners.computeNormal(true);
            const double agreement = Point3D::dot(f.normal, fromCorners.normal);
            EXPECT_NEAR(agreement, c.reflected ? -1.0 : 1.0, 1e-5) << "facet " << i;
            Facet normalOnly;
            // The normal-only query must agree with the full facet query.
            settings.facetNormal(i, normalOnly);
            EXPECT_TRUE(normalOnly.normal.equals(f.normal, 1e-9));
        }
        // Under rotation, a box made from the turned corners of the unplaced box would generally
        // be too large, so the comparison is with the placed vertices themselves.
        expectBox(settings.geometryBox(), ofFacets, 1e-4);
        expectBox(part->dataBox(), ofFacets, 1e-4);
    }
}

TEST_F(PartGeometrySettingsTest, ZeroScaleIsStoredAsOneAndCentringMovesTheBoxToTheOrigin)
{
    PartGeometrySettings& settings = part->geometrySettings();
    settings.setScale(0, 2, 2);
    EXPECT_DOUBLE_EQ(settings.scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(settings.scaleY(), 2.0);
    // Y and Z still scale by 2, although X fell back to 1.
    EXPECT_TRUE(settings.isScaled());
    settings.setScale(1, 1, 1);
    settings.setCenteringGeometry(true);
    part->updateBoundings(true);
    // x 10..60, y 0..25, z -3..10 centred on the origin
    expectBox(settings.geometryBox(), Box3D::fromValues(-25, -12.5, -6.5, 25, 12.5, 6.5), 1e-4);
}

TEST_F(PartGeometrySettingsTest, ChangesAreReportedAndEqualValuesAreNot)
{
    PartGeometrySettings& settings = part->geometrySettings();
    // Clears the flag left by loading the geometry, so that only the setters below can raise it.
    project->setUnmodified();
    settings.setRotation(0, 0, 0);
    settings.setMirror(false, false, false);
    EXPECT_FALSE(part->isModified());
    EXPECT_TRUE(part->areBoundingsValid());
    settings.setRotation(0, 0, 90);
    EXPECT_TRUE(part->isModified());
    EXPECT_FALSE(part->areBoundingsValid());
    part->updateBoundings(true);
    // turned 90 degrees about Z: x -25..0 (from y 0..25), y 10..60
    expectBox(settings.geometryBox(), Box3D::fromValues(-25, 10, -3, 0, 60, 10), 1e-4);
}

TEST(PartGeometrySettingsEmptyTest, ProjectWithoutGeometryKeepsZeroRadius)
{
    // Declared before the project, so it is destroyed after it.
    test::ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    Part* part = project.part(0);
    part->updateBoundings(true);
    EXPECT_DOUBLE_EQ(part->geometrySettings().geometryMaxRadius(), 0.0);
    EXPECT_FALSE(part->geometrySettings().geometryBox().isValid());
    Point3D minX, maxY;
    part->geometrySettings().extremePoints(&minX, nullptr, nullptr, &maxY, nullptr);
    // Without facets the extremes keep the start values of a minimum and maximum search, so they
    // must not be read as coordinates.
    EXPECT_EQ(minX.x, DBL_MAX);
    EXPECT_EQ(maxY.y, -DBL_MAX);
}

TEST(OrientationTest, AnglesRoundTripThroughTheFrame)
{
    const Point3D cases[] = {{30, 0, 0}, {0, 0, -180}, {10, 20, 30}, {-45, 60, 120}, {90, 0, 0}, {0, -30, -90}};
    // Differs from the input only in the second case: -180 and 180 degrees about Z are the same
    // turn, and 180 is the form returned.
    const Point3D expected[] = {{30, 0, 0}, {0, 0, 180}, {10, 20, 30}, {-45, 60, 120}, {90, 0, 0}, {0, -30, -90}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Orientation frame(cases[i]);
        double ax = 0, ay = 0, az = 0;
        frame.anglesDegrees(ax, ay, az);
        EXPECT_NEAR(ax, expected[i].x, 1e-6);
        EXPECT_NEAR(ay, expected[i].y, 1e-6);
        EXPECT_NEAR(az, expected[i].z, 1e-6);
        // The angles must also be recoverable from the matrix alone, not just from the frame.
        Matrix4x4 m;
        frame.toMatrix(m);
        EXPECT_TRUE(Orientation::anglesOfMatrix(m).equals(expected[i], 1e-6));
    }
}

TEST(OrientationTest, UprightTurnsAboutTheVerticalKeepingTheTilt)
{
    Orientation a(20, 0, 0);
    Orientation b(20, 0, 0);
    // With the upright flag set, the Z and Y calls are expected to produce the same turn.
    a.rotateZ(10, true);
    b.rotateY(10, true);
    EXPECT_EQ(a, b);
    // the tilt of the Z direction from the vertical stays 20 degrees
    EXPECT_NEAR(a.zAxis().z, std::cos(20.0 * DEG_TO_RAD), 1e-9);
    // Rules out a turn that did nothing, which would pass both checks above.
    EXPECT_FALSE(a == Orientation(20, 0, 0));
    Orientation c;
    // Without the flag this is a plain right-handed turn about X, taking Z from (0, 0, 1) to (0,
    // -sin 90, cos 90).
    c.rotateX(90, false);
    EXPECT_TRUE(c.zAxis().equals({0, -1, 0}, 1e-9));
}

} // namespace
} // namespace kelvora
