// Support tabs: the support point search on the placed geometry, the automatic block and
// cylinder tabs with their sizes, tabs copied from the first part following its rotation,
// and the editor outlines. The unit shapes are a cube read from the supports folder the way
// the program reads them.

#include "model/part/geometry_tab_settings.h"

#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/tab_shape.h"
#include "model/settings/application_context.h"
#include "model/settings/context_load_control.h"
#include "model/part/orientation.h"
#include "model/part/part_geometry_settings.h"
#include "model/placement_fixture.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <cfloat>
#include <cmath>
#include <filesystem>

namespace kelvora {
namespace {

using test::expectBox;

class SilentLoadControl : public IContextLoadControl {
public:
    void driversDirectoryMissing() override {}
};

// The store belongs to the user's account and outlives the process, so it is emptied before a
// context is built and after it is gone. sync writes the change out at once for the next QSettings
// object to find.
void clearSettingsStore()
{
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
    raw.clear();
    raw.sync();
}

// Has to run before loadPreferences, which picks up the folder from the store.
void storeLocation(const std::string& key, const std::string& path)
{
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
    raw.setValue(QString::fromStdString("8.1/Preferences/File Locations/" + key), QString::fromStdString(path));
    raw.sync();
}

// An application context whose "Block" and "Cylinder" shapes are the unit cube.
class ShapeContext {
public:
    // The order counts: empty store, shape files, folder locations, then loadPreferences to read
    // the locations, and loadSupportTabShapes last, as it needs the supports folder. gtest's
    // ASSERT macros cannot be used in a constructor, so a failure is noted by EXPECT and
    // construction goes on.
    ShapeContext()
    {
        clearSettingsStore();
        const std::string supports = test::makeTempDir("tab_supports");
        const std::string cube = test::readFileBytes(test::dataPath("geometry/data/stl/cube-binary.stl"));
        EXPECT_TRUE(test::writeFileBytes(supports + "/Block.stl", cube));
        EXPECT_TRUE(test::writeFileBytes(supports + "/Cylinder.stl", cube));
        storeLocation("DriversLocation", test::makeTempDir("tab_drivers"));
        storeLocation("SupportsLocation", supports);
        m_context = std::make_unique<ApplicationContext>();
        SilentLoadControl control;
        m_context->loadPreferences(control);
        EXPECT_TRUE(m_context->loadSupportTabShapes());
    }
    // The context goes first, so that anything it might still store while closing is wiped as
    // well.
    ~ShapeContext()
    {
        m_context.reset();
        clearSettingsStore();
    }

private:
    std::unique_ptr<ApplicationContext> m_context;
};

class GeometryTabsTest : public test::PlacementTest {
protected:
    // No test passes this on: it just has to be alive while tabs are built, so that their shapes
    // are found. As a member of the derived class it is built after the base's constructor and
    // gone before the base's destructor.
    ShapeContext shapes;
};

// A name without a tab gives an empty box instead of a null dereference.
Box3D tabBox(Part& part, const std::string& name)
{
    Geometry* tab = part.geometryTabs().findByName(name);
    return tab ? tab->getBoundingBox() : Box3D::emptyBox();
}

// The box covers X 10 to 40 and Y 5 to 25. From (0, 15) the perpendicular meets the left edge at
// (10, 15); from (0, 0) no edge has a foot within its length, so the nearest corner, (10, 5), is
// taken.
TEST_F(GeometryTabsTest, SupportSearchFindsOutlinePointsAndRefusesInsideTargets)
{
    addBoxGeometry();
    const PartGeometrySettings& settings = part->geometrySettings();
    Point3D support;
    Point2D direction;
    // beside the left face: the foot on the face's edge, pointing at the target
    ASSERT_TRUE(settings.findSupport({0, 15}, support, &direction, nullptr));
    EXPECT_NEAR(support.x, 10.0, 1e-9);
    EXPECT_NEAR(support.y, 15.0, 1e-9);
    EXPECT_TRUE(direction.x == -1.0 && direction.y == 0.0);
    // beyond the end of every edge: the nearest vertex
    ASSERT_TRUE(settings.findSupport({0, 0}, support, &direction, nullptr));
    EXPECT_NEAR(support.x, 10.0, 1e-9);
    EXPECT_NEAR(support.y, 5.0, 1e-9);
    // all geometry outside the limiting box: nothing
    const Box3D away = Box3D::fromValues(100, 100, -10, 200, 200, 10);
    EXPECT_FALSE(settings.findSupport({0, 15}, support, &direction, &away));

    Point3D minX, maxX, minY, maxY;
    // Several corners of a box share each extreme, so the test checks just the coordinate along
    // the searched axis and leaves open which corner is returned.
    settings.extremePoints(&minX, &maxX, &minY, &maxY, nullptr);
    EXPECT_DOUBLE_EQ(minX.x, 10.0);
    EXPECT_DOUBLE_EQ(maxX.x, 40.0);
    EXPECT_DOUBLE_EQ(minY.y, 5.0);
    EXPECT_DOUBLE_EQ(maxY.y, 25.0);
}

// (5, 5) lies inside the triangle, since 5 + 5 < 30, so no outline point has a tab direction
// leading outward to it.
TEST_F(GeometryTabsTest, TargetInsideAFlatTopFacetFails)
{
    project->addGeometry(test::loadStlGeometry({Facet::fromVertices({0, 0, 0}, {30, 0, 0}, {0, 30, 0})}, "flat"));
    part->updateBoundings(true);
    Point3D support;
    EXPECT_FALSE(part->geometrySettings().findSupport({5, 5}, support, nullptr, nullptr));
}

TEST_F(GeometryTabsTest, RegularBlockTabsOnAFlatPartWithASixMillimetreCutter)
{
    addBoxGeometry();
    // The tab lengths below are multiples of this diameter: at 6 mm, 8.1 mm stick out and 0.9 mm
    // reach into the part.
    EXPECT_DOUBLE_EQ(part->maxClearanceDiameter(true), 6.0);
    part->setGeometryTabMethod(1);
    ASSERT_EQ(part->geometryTabs().count(), 4);
    EXPECT_TRUE(part->hasActiveTabs());
    EXPECT_FALSE(part->hasFreeTabs());
    // length 1.35 * 6 beyond the extreme vertex plus 0.15 * 6 into the part, width
    // min(30, 20) / 10, height min(10, 1)
    const Box3D left = tabBox(*part, "left");
    EXPECT_NEAR(left.minX, 10.0 - 8.1, 1e-5);
    EXPECT_NEAR(left.maxX, 10.0 + 0.9, 1e-5);
    EXPECT_NEAR(left.centerX(), 10.0 - 3.6, 1e-5);
    EXPECT_NEAR(left.sizeY(), 2.0, 1e-5);
    EXPECT_NEAR(left.sizeZ(), 1.0, 1e-5);
    // the anchor's height is kept inside the support box
    EXPECT_GE(left.minZ, -3.0 - 1e-6);
    EXPECT_LE(left.maxZ, 7.0 + 1e-6);
    const Box3D back = tabBox(*part, "back");
    EXPECT_NEAR(back.minY, 25.0 - 0.9, 1e-5);
    EXPECT_NEAR(back.maxY, 25.0 + 8.1, 1e-5);
    // Width is measured across the tab's own direction: along X here, along Y for the left tab.
    EXPECT_NEAR(back.sizeX(), 2.0, 1e-5);
    // the tabs count in the part's boxes, not in the data box
    part->updateBoundings(true);
    EXPECT_NEAR(part->dataAndTabsBox().minX, 1.9, 1e-5);
    EXPECT_DOUBLE_EQ(part->dataBox().minX, 10.0);
    // a new block rebuilds them; method 0 removes them
    MaterialBlock block = part->materialBlock();
    Box3D lower = kBox;
    // The tabs could reach up to 7 before; a block with its top at 2 forces them lower.
    lower.maxZ = 2.0;
    block.setCustom(true, lower, 0, 0);
    part->setMaterialBlock(block, true);
    EXPECT_LE(tabBox(*part, "left").maxZ, 2.0 + 1e-6);
    part->setGeometryTabMethod(0);
    EXPECT_EQ(part->geometryTabs().count(), 0);
}

// A turned part gets two tabs on the axis instead of four around the outline. Their diameter is a
// third of the largest radius: hypot(20, 5) = 20.62 gives 6.87. They reach 3.44 from the axis
// while the bars start at 10, so the tabs anchor at X 0 and 50, with 0.9 inside.
TEST_F(GeometryTabsTest, CylinderTabsOfARingAnchorAtTheBlockEnds)
{
    // two bars off the axis: nothing reaches the tube around it
    std::vector<Facet> ring = test::boxFacets(Box3D::fromValues(0, 10, -5, 50, 20, 5));
    for (const Facet& f : test::boxFacets(Box3D::fromValues(0, -20, -5, 50, -10, 5)))
        ring.push_back(f);
    project->addGeometry(test::loadStlGeometry(ring, "ring"));
    enableRotationAxis();
    part->setUseRotationAxis(true, false);
    part->updateBoundings(true);
    part->setGeometryTabMethod(1);
    ASSERT_EQ(part->geometryTabs().count(), 2);
    const double d = std::hypot(20.0, 5.0) / 3.0;
    const Box3D left = tabBox(*part, "left");
    EXPECT_NEAR(left.minX, -8.1, 1e-5);
    EXPECT_NEAR(left.maxX, 0.9, 1e-5);
    EXPECT_NEAR(left.sizeY(), d, 1e-5);
    EXPECT_NEAR(left.centerZ(), 0.0, 1e-5);
    const Box3D right = tabBox(*part, "right");
    EXPECT_NEAR(right.minX, 49.1, 1e-5);
    EXPECT_NEAR(right.maxX, 58.1, 1e-5);
}

// Method 2 leaves the tabs to addTab, and method 3 takes them over from the first part. Turning
// the copy by 90 degrees about Z carries the tab's centre from (50, 0) to (0, 50).
TEST_F(GeometryTabsTest, CopiedTabsOfTheFirstPartFollowTheCopysRotation)
{
    addBoxGeometry();
    part->setGeometryTabMethod(2);
    GeometryTabSettings& builder = part->geometryTabSettings();
    ASSERT_TRUE(builder.addTab("Block", regularTabMatrix(4, 2, 1, 0, {50, 0, 0}), "special"));
    // The supports folder holds no Cone, so the call fails and the list stays at one tab.
    EXPECT_FALSE(builder.addTab("Cone", Matrix4x4(), "missing"));
    ASSERT_EQ(part->geometryTabs().count(), 1);
    EXPECT_EQ(part->geometryTabs().get(0)->getTabType(), 1); // laid flat by 90 degrees about X: upright

    Part* second = project->part(project->addNewPart(drivers.ball));
    second->setGeometryTabMethod(3);
    ASSERT_EQ(second->geometryTabs().count(), 1);
    EXPECT_TRUE(second->geometryTabs().get(0)->getBoundingBox().center().equals({50, 0, 0}, 1e-5));
    EXPECT_FALSE(second->copyGeometryTabsFrom(*part)); // equal tabs: nothing to do

    second->geometrySettings().setRotation(0, 0, 90);
    second->updateBoundings(true);
    EXPECT_TRUE(second->geometryTabs().get(0)->getBoundingBox().center().equals({0, 50, 0}, 1e-5));

    // a change of the first part's tabs reaches the copy
    part->setGeometryTabMethod(1);
    EXPECT_EQ(part->geometryTabs().count(), 4);
    EXPECT_EQ(second->geometryTabs().count(), 4);
}

// setTabShapeAndPlacement answers 0 when nothing differs, 1 when the tab was changed and -1 when
// the shape is unknown.
TEST_F(GeometryTabsTest, ReshapingAndMovingTabs)
{
    addBoxGeometry();
    part->setGeometryTabMethod(2);
    GeometryTabSettings& builder = part->geometryTabSettings();
    const Matrix4x4 placement = regularTabMatrix(5, 2, 1, 0, {0, 0, 0});
    ASSERT_TRUE(builder.addTab("Block", placement, "t"));
    Geometry* tab = part->geometryTabs().get(0);
    EXPECT_NEAR(tabScale(*tab).x, 2.0, 1e-9);
    EXPECT_EQ(builder.setTabShapeAndPlacement(tab, &placement, "Block"), 0);
    const Matrix4x4 moved = regularTabMatrix(5, 2, 1, 0, {10, 0, 0});
    EXPECT_EQ(builder.setTabShapeAndPlacement(tab, &moved, "Block"), 1);
    EXPECT_NEAR(tab->getBoundingBox().centerX(), 10.0, 1e-5);
    EXPECT_EQ(builder.setTabShapeAndPlacement(tab, nullptr, "Cone"), -1);

    Matrix4x4 shift;
    shift.translate(0, 20, 0);
    builder.moveAllTabs(shift);
    EXPECT_NEAR(part->geometryTabs().get(0)->getBoundingBox().centerY(), 20.0, 1e-5);
}

TEST_F(GeometryTabsTest, DefaultSizesHeightsAndClickPlacement)
{
    addBoxGeometry();
    const GeometryTabSettings& builder = part->geometryTabSettings();
    // The full length is the 8.1 mm outside plus the 0.9 mm inside the part;
    // defaultTabLength(true) gives the outer share alone.
    const TabSize size = builder.defaultTabSize();
    EXPECT_NEAR(size.length, 9.0, 1e-9);
    EXPECT_NEAR(size.width, 2.0, 1e-9);
    EXPECT_NEAR(size.height, 1.0, 1e-9);
    EXPECT_NEAR(builder.defaultTabLength(true), 8.1, 1e-9);

    const Box3D tab = Box3D::fromValues(4, 14, 0, 6, 16, 2);
    // The result is the height of the tab's centre. The range runs from -3 to 7 and the tab is 2
    // high, so the top gives 7 - 1 = 6, the middle 2 and the bottom -3 + 1 = -2. Method 7 leaves
    // the tab at its present 1.
    EXPECT_DOUBLE_EQ(builder.tabHeightPosition(1, tab), 6.0);
    EXPECT_DOUBLE_EQ(builder.tabHeightPosition(2, tab), 2.0);
    EXPECT_DOUBLE_EQ(builder.tabHeightPosition(3, tab), -2.0);
    EXPECT_DOUBLE_EQ(builder.tabHeightPosition(7, tab), 1.0);
    const double onSupport = builder.tabHeightPosition(0, tab);
    EXPECT_GE(onSupport, -2.0);
    EXPECT_LE(onSupport, 6.0);

    Point3D centre;
    double orientation = 0.0;
    // The tab is 10 long with 1 inside the part, so its centre lies 10 / 2 - 1 = 4 outside the
    // face: 10 - 4 = 6. The angle runs clockwise from +Y, which makes outward along -X 1.5 * PI.
    ASSERT_TRUE(builder.newTabPosition({0, 15}, 10, 1, centre, orientation));
    EXPECT_NEAR(centre.x, 6.0, 1e-9);
    EXPECT_NEAR(centre.y, 15.0, 1e-9);
    EXPECT_NEAR(orientation, 1.5 * PI, 1e-9);

    enableRotationAxis();
    part->setUseRotationAxis(true, false);
    // On a turned part the tab goes to an end on the axis: 40 + 4 = 44. Outward is now +X, a
    // quarter turn.
    ASSERT_TRUE(builder.newTabPosition({35, 0}, 10, 1, centre, orientation));
    EXPECT_TRUE(centre.equals({44, 0, 0}, 1e-9));
    EXPECT_NEAR(orientation, HALF_PI, 1e-12);
}

TEST_F(GeometryTabsTest, OldSupportBecomesATabOfTheSameBox)
{
    addBoxGeometry();
    const Box3D old = Box3D::fromValues(0, 0, 0, 2, 4, 1);
    Point3D corners[8];
    // The bits of the index pick the sides, bit 0 for X, bit 1 for Y and bit 2 for Z, so corner 5
    // is (2, 0, 1).
    for (int i = 0; i < 8; ++i)
        corners[i] = {i & 1 ? old.maxX : old.minX, i & 2 ? old.maxY : old.minY, i & 4 ? old.maxZ : old.minZ};
    GeometryBuilder shape;
    const OldSupportTab tab =
        part->geometryTabSettings().tabFromOldSupport(0, "LeftBridge", corners, Matrix4x4(), shape);
    EXPECT_EQ(tab.shapeName, "Block");
    EXPECT_EQ(tab.loadCode, loadResultCode(LoadResult::Loaded));
    shape.transform(tab.placement);
    expectBox(shape.getBounds(), old, 1e-6);

    Polyline outline;
    part->setGeometryTabMethod(2);
    ASSERT_TRUE(part->geometryTabSettings().addTab("Block", regularTabMatrix(5, 2, 1, 0, {0, 0, 0}), "t"));
    GeometryTabSettings::tabOutline(outline, *part->geometryTabs().get(0));
    ASSERT_EQ(outline.count(), 4);
    EXPECT_TRUE(outline.isClosed());
    // The outline is the tab seen from above: 2 wide in X and 5 long in Y about its centre.
    Box3D footprint = Box3D::emptyBox();
    for (int i = 0; i < 4; ++i)
        footprint.extend(*outline.getPoint(i));
    expectBox(footprint, Box3D::fromValues(-1, -2.5, 0, 1, 2.5, 0), 1e-9);
}

// The start moves counterclockwise round the corners by quarter turns: 0 gives (0, 0), HALF_PI (3,
// 0) and PI (3, 2), while -HALF_PI counts as three quarters and gives (0, 2).
TEST(TabOutlineTest, RectangleOutlineStartsByAngle)
{
    struct Case {
        double angle;
        Point2D first;
    };
    for (const Case& c : {Case{0.0, {0, 0}}, Case{-HALF_PI, {0, 2}}, Case{PI, {3, 2}}, Case{HALF_PI, {3, 0}}}) {
        Polyline outline;
        GeometryTabSettings::rectangleOutline(0, 0, 3, 2, outline, c.angle);
        ASSERT_EQ(outline.count(), 4);
        EXPECT_TRUE(outline.isClosed());
        EXPECT_NEAR(outline.firstPoint()->x, c.first.x, 1e-12);
        EXPECT_NEAR(outline.firstPoint()->y, c.first.y, 1e-12);
    }
}

} // namespace
} // namespace kelvora
