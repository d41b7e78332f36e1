/*
 * The tests drive one ViewCamera through its public calls and compare angles, pan, zoom and
 * history counts with values worked out by hand. The fixture gives it an 800 x 600 viewport and a
 * listener, so a test can check both the counts the camera holds and those it announced. Order
 * matters in many of them: choosing a standard viewpoint resets pan and zoom, so a test that wants
 * its own pan or zoom sets it afterwards. Return values differ by call: setViewpoint answers true
 * for a change, while pan and zoom answer true when nothing changed.
 */
#include "drawing/scene/view_camera.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <numbers>
#include <random>
#include <utility>

namespace kelvora {
namespace {

// In degrees. Angles can come back from a rotation through trigonometry, so they are not compared
// exactly.
constexpr double kAngleTol = 1e-6;
using kelvora::test::kExactPixelTol;

// The start value -1 equals no real count, so a listener that was never called cannot pass for one
// that reported {0, 0}.
struct Counts {
    int back = -1;
    int forward = -1;
    bool operator==(const Counts&) const = default;
};

// A camera in an 800 x 600 view that records the last history counts it emitted.
class Camera : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera.setViewport(QRect(0, 0, 800, 600));
        camera.setHistoryListener([this](int back, int forward) { last = {back, forward}; });
    }
    // Asks the camera itself, whereas last holds what the listener was told.
    Counts counts() const { return {camera.historyBackCount(), camera.historyForwardCount()}; }
    // Compares the three angles and not the rotation they make: 360 and 0 about X count as
    // different here.
    void expectAngles(double x, double y, double z) const
    {
        EXPECT_NEAR(camera.rotationX(), x, kAngleTol);
        EXPECT_NEAR(camera.rotationY(), y, kAngleTol);
        EXPECT_NEAR(camera.rotationZ(), z, kAngleTol);
    }

    ViewCamera camera;
    Counts last;
};

// Each round first spoils pan and zoom, so the reset shows.
TEST_F(Camera, StandardViewpointsResetPanAndZoomAndPushTheOldViewpoint)
{
    // The isometric and default viewpoints have fixed angles but no standard view of their own, so
    // the camera reports ViewFree for them.
    struct Case {
        int code;
        ViewAngles rotation;
        int standardView;
    };
    const Case cases[] = {
        {ViewTop, {0, 0, 0}, ViewTop},
        {ViewFront, {-90, 0, 0}, ViewFront},
        {ViewRight, {-90, -90, 0}, ViewRight},
        {ViewBottom, {0, 180, 0}, ViewBottom},
        {ViewBack, {-90, 180, 0}, ViewBack},
        {ViewLeft, {-90, 90, 0}, ViewLeft},
        {ViewIsometric, {-45, 35.3, 30}, ViewFree},
        {ViewDefault, {-75, 30, 7.6}, ViewFree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        camera.pan(15, -7, PanSet);
        camera.zoom(250, ZoomSet);
        camera.clearModified();
        // Read after the pan and zoom above, so that just the push made by setViewpoint is
        // counted.
        const int backBefore = camera.historyBackCount();
        EXPECT_TRUE(camera.setViewpoint(c.code));
        expectAngles(c.rotation.x, c.rotation.y, c.rotation.z);
        EXPECT_EQ(camera.standardView(), c.standardView);
        EXPECT_EQ(camera.panX(), 0.0);
        EXPECT_EQ(camera.panY(), 0.0);
        EXPECT_EQ(camera.zoomPercent(), 100.0);
        EXPECT_TRUE(camera.isModified());
        EXPECT_EQ(camera.historyBackCount(), backBefore + 1);
        EXPECT_FALSE(camera.setViewpoint(c.code)) << "the same viewpoint again changes nothing";
        EXPECT_EQ(camera.historyBackCount(), backBefore + 1) << "and pushes nothing";
    }
    EXPECT_FALSE(camera.setViewpoint(11));
    EXPECT_FALSE(camera.setViewpoint(-1));
}

// The history works as two stacks: a step back moves the current viewpoint to the forward side,
// and a step forward reverses this.
TEST_F(Camera, TopViewZoomWindowAndPreviousNextWalkTheHistory)
{
    const Viewpoint start = camera.viewpoint();
    camera.setViewpoint(ViewTop);
    EXPECT_EQ(last, (Counts{1, 0}));
    const Viewpoint top = camera.viewpoint();

    // A 200 x 150 window right of the centre fills the 800 x 600 view: zoom times 4.
    camera.zoomWindow(500, 200, 699, 349);
    EXPECT_NEAR(camera.zoomPercent(), 400.0, 1e-9);
    // The window's centre is (599, 274) in whole pixels and the view's is (399, 299). Horizontally
    // that gives -200 * 4 = -800. Vertically it gives -25 * 4 = -100: window y grows downwards and
    // pan y upwards, so a window above the centre needs a negative pan.
    EXPECT_NEAR(camera.panX(), (399 - 599) * 4.0, kExactPixelTol) << "the window's centre moves to the view centre";
    EXPECT_NEAR(camera.panY(), (274 - 299) * 4.0, kExactPixelTol);
    EXPECT_EQ(last, (Counts{2, 0}));
    const Viewpoint zoomed = camera.viewpoint();

    struct Step {
        int code;
        Counts counts;
        const Viewpoint* expected;
    };
    // The third step back and the third step forward meet an empty side, so counts and viewpoint
    // stay as they were.
    const Step steps[] = {
        {ViewPrevious, {1, 1}, &top}, {ViewPrevious, {0, 2}, &start}, {ViewPrevious, {0, 2}, &start},
        {ViewNext, {1, 1}, &top},     {ViewNext, {2, 0}, &zoomed},    {ViewNext, {2, 0}, &zoomed},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        camera.setViewpoint(s.code);
        EXPECT_EQ(counts(), s.counts);
        EXPECT_EQ(camera.viewpoint(), *s.expected);
    }
    camera.clearViewpointHistory();
    EXPECT_EQ(last, (Counts{0, 0}));
}

TEST_F(Camera, PreviousWhenTheOnlyBackEntryIsTheCurrentViewpointJustEmptiesIt)
{
    camera.pushViewpointHistory();
    EXPECT_EQ(counts(), (Counts{1, 0}));
    const Viewpoint before = camera.viewpoint();
    // The one back entry equals the current viewpoint, so it is dropped as no real step. Nothing
    // older is left to go to, and the forward side gets no entry either.
    EXPECT_FALSE(camera.setViewpoint(ViewPrevious));
    EXPECT_EQ(counts(), (Counts{0, 0}));
    EXPECT_EQ(last, (Counts{0, 0}));
    EXPECT_EQ(camera.viewpoint(), before);

    // A navigation gesture that ends without a change drops its own push.
    camera.pushViewpointHistory();
    camera.dropCurrentFromHistory();
    EXPECT_EQ(counts(), (Counts{0, 0}));
}

// The 99s sit in components the mode must ignore; one that leaked through would show in the
// expected angles.
TEST_F(Camera, RotationByModeCodes)
{
    struct Case {
        const char* name;
        int mode;
        ViewAngles by;
        double zoom;
        ViewAngles expected; // from the top view
    };
    // At zoom 4000 the 10 degrees shrink to a quarter, 2.5, while at 800 they act in full. About
    // Z, 190 becomes 190 - 360 = -170.
    const Case cases[] = {
        {"about X", RotateX, {10, 99, 99}, 100, {10, 0, 0}},
        {"about X damped at zoom 4000", RotateX, {10, 0, 0}, 4000, {2.5, 0, 0}},
        {"about X not damped at zoom 800", RotateX, {10, 0, 0}, 800, {10, 0, 0}},
        {"about Y", RotateY, {99, 30, 99}, 100, {0, 30, 0}},
        {"about Z wraps above 180", RotateZ, {99, 99, 190}, 100, {0, 0, -170}},
        {"X then Y as one rotation", RotateXYZ, {20, 30, 0}, 100, {20, 30, 0}},
        {"set", RotateSet, {-30, 45, 60}, 100, {-30, 45, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The viewpoint comes before the zoom, because setting it puts the zoom back to 100.
        camera.setViewpoint(ViewTop);
        camera.zoom(c.zoom, ZoomSet);
        camera.clearModified();
        camera.rotate(c.by.x, c.by.y, c.by.z, c.mode, true);
        expectAngles(c.expected.x, c.expected.y, c.expected.z);
        EXPECT_TRUE(camera.isModified());
        EXPECT_TRUE(camera.isFreeView());
    }

    // Angles set as given are recognised as the top view through the rotation record.
    camera.rotate(360, 0, 0, RotateSet, false);
    // An absolute angle is kept as 360, not folded to 0 as a relative turn would be.
    expectAngles(360, 0, 0);
    EXPECT_TRUE(camera.isTopView());
}

// Turning the pan (10, 0) by 90 degrees about Z gives (0, 10), so the same model point stays at
// the view's centre. A zero pan has nothing to turn and stays exactly zero.
TEST_F(Camera, RelativeRotationTurnsThePanWithTheModelAndAbsoluteNever)
{
    camera.setViewpoint(ViewTop);
    camera.rotate(0, 0, 90, RotateZ, false);
    EXPECT_EQ(camera.panX(), 0.0);
    EXPECT_EQ(camera.panY(), 0.0);

    camera.setViewpoint(ViewTop);
    camera.pan(10, 0, PanSet);
    camera.rotate(0, 0, 90, RotateZ, false);
    EXPECT_NEAR(camera.panX(), 0.0, kExactPixelTol);
    EXPECT_NEAR(camera.panY(), 10.0, kExactPixelTol);

    camera.rotate(-90, 0, 0, RotateSet, false);
    EXPECT_NEAR(camera.panX(), 0.0, kExactPixelTol);
    EXPECT_NEAR(camera.panY(), 10.0, kExactPixelTol);
    EXPECT_TRUE(camera.isFrontOrBackView());
}

TEST_F(Camera, RotationLockKeepsTheModelsZAxisUpright)
{
    camera.setRotationLockZAxis(true);
    camera.applyRotationLock();
    // The cross product of the rotated X and Y axes is the image of the model's Z axis. Its x part
    // is zero when that axis does not lean sideways on the screen.
    const auto zImage = [this] {
        const ViewRotation r = ViewRotation::fromAngles({camera.rotationX(), camera.rotationY(), camera.rotationZ()});
        return Point3D::cross(r.xAxis(), r.yAxis());
    };
    EXPECT_NEAR(zImage().x, 0.0, 1e-6) << "the default viewpoint is made upright";

    camera.setViewpoint(ViewFront);
    camera.rotate(0, 30, 0, RotateY, false);
    camera.rotate(20, 0, 0, RotateX, false);
    camera.rotate(5, 40, 77, RotateXYZ, false);
    EXPECT_NEAR(zImage().x, 0.0, 1e-6);
    // The X turns add to the front view's tilt: -90 + 20 + 5 = -65, and sin(65) is about 0.906.
    // The Y and Z turns must not change this.
    EXPECT_NEAR(zImage().y, std::sin(-(-90 + 20 + 5) * std::numbers::pi / 180), 1e-6) << "tilt adds up";
}

TEST(ViewRotation, AnglesReadBackAsSet)
{
    std::mt19937 random(28);
    std::uniform_real_distribution<double> angle(-179.0, 179.0);
    // Y stays clear of 90 degrees, where X and Z turn about the same axis and many angle triples
    // give one rotation.
    std::uniform_real_distribution<double> yAngle(-89.0, 89.0);
    for (int i = 0; i < 200; ++i) {
        const ViewAngles a{angle(random), yAngle(random), angle(random)};
        const ViewAngles b = ViewRotation::fromAngles(a).angles();
        ASSERT_NEAR(b.x, a.x, 1e-5) << i;
        ASSERT_NEAR(b.y, a.y, 1e-5) << i;
        ASSERT_NEAR(b.z, a.z, 1e-5) << i;
    }
    // At Y = 90 the X and Z read back may differ from 30 and 20, so the rotations are compared
    // instead.
    const ViewAngles folded = ViewRotation::fromAngles({30, 90, 20}).angles();
    EXPECT_NEAR(folded.y, 90.0, 1e-6);
    EXPECT_TRUE(ViewRotation::fromAngles(folded).equals(ViewRotation::fromAngles({30, 90, 20})));
    // The range excludes -180 and includes 180, which gives each direction one value.
    EXPECT_EQ(normalisedViewAngle(-180.0), 180.0);
    EXPECT_EQ(normalisedViewAngle(540.0), 180.0);
}

TEST_F(Camera, PanByModeCodes)
{
    camera.pan(10, 20, PanSet);
    EXPECT_TRUE(camera.pan(10, 20, PanSet)) << "unchanged";
    EXPECT_FALSE(camera.pan(1, 2, PanAdd));
    EXPECT_FALSE(camera.pan(5, 99, PanAddX));
    EXPECT_FALSE(camera.pan(99, 5, PanAddY));
    // 10 + 1 + 5 = 16 and 20 + 2 + 5 = 27; the 99s are ignored.
    EXPECT_EQ(camera.panX(), 16.0);
    EXPECT_EQ(camera.panY(), 27.0);
    EXPECT_FALSE(camera.pan(0, 0, PanReset));
    EXPECT_EQ(camera.panX(), 0.0);
    EXPECT_EQ(last, (Counts{1, 0})) << "the reset pushes the history";
}

TEST_F(Camera, ZoomByModeCodes)
{
    camera.pan(10, 0, PanSet);
    EXPECT_FALSE(camera.zoom(25, ZoomChangePercent));
    // A change of 25 percent multiplies by 1.25, and the pan grows with it from 10 to 12.5.
    EXPECT_NEAR(camera.zoomPercent(), 125.0, 1e-9);
    EXPECT_NEAR(camera.panX(), 12.5, kExactPixelTol);
    EXPECT_EQ(camera.panY(), 0.0);

    EXPECT_TRUE(camera.zoom(-200, ZoomChangePercent)) << "a factor of -1 is refused";
    EXPECT_TRUE(camera.zoom(0, ZoomSet)) << "zero is refused";
    EXPECT_TRUE(camera.zoom(-2, ZoomMultiply));
    EXPECT_NEAR(camera.zoomPercent(), 125.0, 1e-9);

    // The window point under the cursor stays: 800 x 600 has its centre at (399, 299).
    camera.pan(0, 0, PanSet);
    camera.zoom(100, ZoomSet);
    EXPECT_FALSE(camera.zoom(2, ZoomMultiplyAtPoint, 499, 249));
    EXPECT_EQ(camera.zoomPercent(), 200.0);
    // The cursor is 100 right of the centre and 50 above it. Doubling would carry its point to
    // (200, 100), so the pan takes back (100, 50).
    EXPECT_NEAR(camera.panX(), -100.0, kExactPixelTol);
    EXPECT_NEAR(camera.panY(), -50.0, kExactPixelTol);

    camera.clearViewpointHistory();
    EXPECT_FALSE(camera.zoom(0, ZoomReset));
    EXPECT_EQ(camera.zoomPercent(), 100.0);
    EXPECT_EQ(camera.panX(), 0.0);
    EXPECT_EQ(last, (Counts{1, 0}));
    EXPECT_TRUE(camera.zoom(0, ZoomReset)) << "already reset: nothing pushed";
    EXPECT_EQ(last, (Counts{1, 0}));
}

TEST_F(Camera, ResizeScalesThePanWithoutMarkingModified)
{
    camera.pan(100, -40, PanSet);
    camera.clearModified();
    camera.setViewport(QRect(0, 0, 400, 300));
    EXPECT_NEAR(camera.panX(), 50.0, kExactPixelTol);
    EXPECT_NEAR(camera.panY(), -20.0, kExactPixelTol);
    EXPECT_FALSE(camera.isModified());

    // A project saved from a 1000 x 1000 view opened in 500 x 400: the saved size acts once.
    ViewCamera opened;
    opened.setSavedViewSize(1000, 1000);
    opened.pan(100, 100, PanSet);
    opened.setViewport(QRect(0, 0, 500, 400));
    // The factors are 500 / 1000 = 0.5 and 400 / 1000 = 0.4, and the pan takes 0.4.
    EXPECT_NEAR(opened.panX(), 40.0, kExactPixelTol);
    EXPECT_TRUE(opened.savedViewSize().isNull());
    opened.setViewport(QRect(0, 0, 501, 401));
    EXPECT_NEAR(opened.panX(), 40.0, kExactPixelTol) << "a change of one pixel keeps the pan";
}

TEST_F(Camera, ModelViewScalesRotatesAndTranslates)
{
    camera.setViewport(QRect(0, 0, 400, 300));
    camera.setDataBox(Box3D::fromValues(0, 0, 0, 30, 40, 10), false);
    camera.updateDepth(50.0, 100.0);
    EXPECT_NEAR(camera.depth(), 299.0 * 2.0 * 1.5, 1e-9);
    camera.setViewpoint(ViewFront);
    camera.pan(5, 7, PanSet);
    const Matrix4x4& m = camera.computeModelView();
    // The shorter view side, 300, is divided by 50, the root of 30² + 40², giving 6 pixels per
    // model unit.
    EXPECT_NEAR(camera.scale(), 300.0 / 50.0, 1e-12) << "the X-Y face diagonal 50 is the largest";

    // In the front view the model's Z axis points up the screen.
    double x = 0, y = 0, z = 1;
    m.transformPoint(x, y, z);
    EXPECT_NEAR(x, 5.0, 1e-9);
    EXPECT_NEAR(y, 7.0 + 6.0, 1e-9);
    EXPECT_NEAR(z, -camera.depth() / 2.0, 1e-9);

    Point3D p;
    // Without the pan of (5, 7) the point lies 60 pixels right of the centre, and 60 / 6 = 10
    // units are added to the given point's x.
    EXPECT_TRUE(camera.windowToModel(200 + 5 + 60, 150 - 7, Point3D(1, 2, 3), p));
    EXPECT_NEAR(p.x, 1.0 + 10.0, 1e-9);
    EXPECT_NEAR(p.y, 2.0, 1e-9);
    EXPECT_NEAR(p.z, 3.0, 1e-9);
    camera.setViewpoint(ViewDefault);
    // The default view looks along no model axis; the call fails and clears p.
    EXPECT_FALSE(camera.windowToModel(10, 10, Point3D(1, 2, 3), p));
    EXPECT_EQ(p, Point3D());
}

} // namespace
} // namespace kelvora
