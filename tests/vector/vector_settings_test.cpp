/*
 * Checks how VectorSettings turns mirror, scale, rotation and pan into a placement, and how
 * ExtraCurves stores its options. VectorSettings reads its surroundings through a host interface,
 * so a fake host supplies the answers and counts the notifications. Setters leave the matrix out
 * of date, and updateMatrix has to run before points are placed or curves unwrapped. The
 * ExtraCurves test needs no host and works directly on settings objects.
 */
#include "vector/vector_settings.h"

#include "foundation/core/file.h"
#include "foundation/math/angles.h"
#include "foundation/settings/ini_settings.h"
#include "vector/extra_curves.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {

namespace {

// The public fields are the answers the interface gives back, so a test can change them between
// calls and see the settings react. The two counters record how often the settings call back.
class FakeHost : public IVectorPlacementHost {
public:
    VectorDataCollection& vectorDataCollection() override { return collection; }
    bool useVectorDataZValues() const override { return useZ; }
    bool usesRotationAxis() const override { return rotary; }
    bool usesPrewrappedVectorData() const override { return prewrapped; }
    double materialTop() const override { return 12.5; }
    void vectorPlacementChanged() override { ++changes; }
    void refreshVectorOperations() override { ++refreshes; }
    std::vector<double> vectorOperationRadialExtents() const override { return extents; }

    VectorDataCollection collection{true};
    bool useZ = false;
    bool rotary = false;
    bool prewrapped = false;
    int changes = 0;
    int refreshes = 0;
    std::vector<double> extents;
};

} // namespace

TEST(VectorSettings, SettersNormaliseAndNotifyOnlyOnChange)
{
    FakeHost host;
    VectorSettings s(host);
    struct Case {
        double in;
        double stored;
    };
    // Angles are brought into 0 up to 360: -90 gains a turn and 720 loses two. A tiny value such
    // as 1e-7 snaps to 0, but one equally close below 360 is kept as it is.
    for (const Case& c : {Case{-90, 270}, Case{720, 0}, Case{1e-7, 0}, Case{359.9999999, 359.9999999}}) {
        SCOPED_TRACE(c.in);
        s.setRotationZ(c.in);
        EXPECT_DOUBLE_EQ(s.getRotationZ(), c.stored);
    }
    // The rotations above also notified the host, so the count restarts before the scale is
    // tested.
    host.changes = 0;
    s.setScale(2, 2, 5);
    EXPECT_EQ(s.getScaleZ(), 1.0);
    EXPECT_EQ(host.changes, 1);
    // The host does not use Z values, so the Z scale of 5 counted as 1. Passing 1 now equals what
    // is in force, and no second notification follows.
    s.setScale(2, 2, 1);
    EXPECT_EQ(host.changes, 1);
    EXPECT_FALSE(s.isMatrixValid());
    s.setMirror(true, false, true);
    EXPECT_TRUE(s.getMirrorX());
    EXPECT_FALSE(s.getMirrorZ());
    host.useZ = true;
    // The call is repeated because the Z mirror was ignored while the host had Z values switched
    // off.
    s.setMirror(true, false, true);
    EXPECT_TRUE(s.getMirrorZ());
}

TEST(VectorSettings, MatrixMirrorsRotatesThenPans)
{
    FakeHost host;
    VectorSettings s(host);
    s.setMirror(true, false, false);
    s.setRotationZ(90);
    s.setPan(5, 7);
    s.updateMatrix();
    EXPECT_TRUE(s.isMatrixValid());
    Point3D p(1, 0, 0);
    s.placePoint(p);
    // (1, 0) mirrored to (-1, 0), turned by 90 degrees to (0, -1), then panned.
    EXPECT_NEAR(p.x, 5.0, 1e-12);
    // The order matters: turning first would give (0, 1), which an X mirror leaves alone, and the
    // pan would then end at y = 8 rather than 6.
    EXPECT_NEAR(p.y, 6.0, 1e-12);
    Point3D back = p;
    s.inverseMatrix().transformPoint(back.x, back.y, back.z);
    EXPECT_NEAR(back.x, 1.0, 1e-12);
    EXPECT_NEAR(back.y, 0.0, 1e-12);

    struct Flip {
        bool mx, my;
        double sx;
        bool flips;
    };
    // Orientation flips when an odd number of axes is reversed. Two mirrors cancel out, while one
    // mirror or one negative scale does not.
    for (const Flip& f : {Flip{true, true, 1, false}, Flip{true, false, 1, true}, Flip{false, false, -1, true}}) {
        VectorSettings t(host);
        t.setMirror(f.mx, f.my, false);
        t.setScale(f.sx, 1, 1);
        EXPECT_EQ(t.flipsOrientation(), f.flips);
    }
}

TEST(VectorSettings, RadialExtentAndOuterRadius)
{
    FakeHost host;
    VectorSettings s(host);
    EXPECT_EQ(s.radialExtent(), 0.0);
    host.extents = {3, 7, 5};
    // The largest extent counts, not the first or last, and an empty list gives 0 as seen above.
    EXPECT_EQ(s.radialExtent(), 7.0);
    EXPECT_EQ(s.outerRadius(), 12.5);
}

TEST(VectorSettings, UnwrapsPrewrappedCircleIntoStraightLine)
{
    FakeHost host;
    host.useZ = true;
    host.rotary = true;
    host.prewrapped = true;
    auto* vd = new VectorData();
    Polyline* circle = vd->addCurve();
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        const double t = TWO_PI * i / n;
        // The circle lies around the X axis at x = 3 with a point every 5 degrees, so its radius
        // about the rotation axis is 10 throughout.
        circle->addPoint(3.0, 10.0 * std::cos(t), 10.0 * std::sin(t));
    }
    circle->setClosed(true);
    circle->updateBounds();
    host.collection.add(vd);
    VectorSettings s(host);
    s.updateMatrix();
    s.unwrapCurves();
    EXPECT_NEAR(s.maxRadius(), 10.0, 1e-9);
    const Polyline* flat = s.unwrappedCurve(circle);
    ASSERT_NE(flat, nullptr);
    EXPECT_FALSE(flat->isClosed());
    // The flat line is open, so the start point appears again a full turn later, which makes 73
    // points from 72.
    EXPECT_EQ(flat->count(), n + 1);
    // Y is angle times radius, about 62.832. Summing the straight chords between points would give
    // about 62.812 and fail this tolerance.
    EXPECT_NEAR(flat->bounds().sizeY(), TWO_PI * 10.0, 1e-9);
    EXPECT_NEAR(flat->bounds().minZ, 10.0, 1e-9);
    EXPECT_NEAR(flat->bounds().maxZ, 10.0, 1e-9);

    CurveList list(CurveList::Ownership::Borrowing);
    list.addReference(circle);
    s.mapToUnwrapped(list);
    EXPECT_EQ(list[0], flat);

    host.prewrapped = false;
    // This empties the set that flat came from, so neither flat nor the list entry is used from
    // here on.
    s.unwrapCurves();
    EXPECT_TRUE(s.unwrappedCurves().empty());
    EXPECT_EQ(s.maxRadius(), 0.0);
}

TEST(ExtraCurves, RecordRulesAndProjectKeys)
{
    ExtraCurves e;
    EXPECT_FALSE(e.hasExtraCurves());
    IniSettings ini(File(std::filesystem::path("unused.ini")));
    ini.beginGroup("Operation");
    e.writeTo(ini, "Profile");
    // An object without extra curves writes no keys at all.
    EXPECT_FALSE(ini.contains("ProfileExtraCurveAtBlockEdge"));

    e.setSkipEnclosedCurves(true);
    // The option does not take effect while there are no extra curves.
    EXPECT_FALSE(e.skipsEnclosedCurves());
    e.setExtraCurveAtBlockEdge(true);
    e.writeTo(ini, "Profile");
    // The fallback is true, so reading false proves that the key was really written.
    EXPECT_FALSE(ini.getBool("ProfileExtraCurvesSelectionNoEnclosed", true));

    CurveList edges;
    addNewCurve(edges)->addPoint(0, 0, 0);
    addNewCurve(edges)->addPoint(1, 0, 0);
    e.setCurves(edges, CurveList(), 99);
    EXPECT_EQ(e.blockEdgeCount(), 2u);
    // The id of 99 belongs to the curves around a selection; with that list empty it is dropped
    // and reads 0.
    EXPECT_EQ(e.aroundSelectionId(), 0u);
    CurveList around;
    e.copyAroundSelectionCurvesTo(around);
    EXPECT_TRUE(around.empty());

    ExtraCurves f(e);
    f.setExtraCurveAtBlockEdgeOffset(5.0000005);
    e.setExtraCurveAtBlockEdgeOffset(5);
    // Offsets that differ by 0.0000005 count as equal. The stored curves take part in the
    // comparison too, as clearing them shows next.
    EXPECT_TRUE(e == f);
    f.clearCurves();
    EXPECT_FALSE(e == f);

    IniSettings old(File(std::filesystem::path("unused.ini")));
    old.beginGroup("Operation");
    old.setDouble("ProfileExtraCurvesOffset", 3);
    ExtraCurves g;
    g.readFrom(old, "Profile");
    // A single shared offset under the older key fills both offsets, but an offset alone does not
    // switch extra curves on.
    EXPECT_EQ(g.extraCurveAtBlockEdgeOffset(), 3.0);
    EXPECT_EQ(g.extraCurveAroundSelectionOffset(), 3.0);
    EXPECT_FALSE(g.hasExtraCurves());
}

} // namespace kelvora
