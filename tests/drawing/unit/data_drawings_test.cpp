// The maths of the data drawings and indicators, without OpenGL: curve vertices flat and
// wrapped, wrapped bitmap meshes, point sizes, the corner indicator's place, arcs of
// cylindrical areas, dog-bone markers and downward-face colours.

#include "drawing/data/drawing_bitmap.h"
#include "drawing/data/drawing_geometry.h"
#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_polyline.h"
#include "drawing/data/drawing_segment.h"
#include "drawing/data/drawing_vector_data.h"
#include "drawing/scene/drawing_orientator.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "model/vector/dogbones.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvora {
namespace {

// Degrees times this give radians, and times a radius an arc length: 2.5 degrees on radius 20 span
// 2.5 * kDeg * 20, about 0.873 in y.
constexpr double kDeg = std::numbers::pi / 180.0;

Polyline line(std::initializer_list<Point3D> points, bool closed)
{
    Polyline curve;
    for (const Point3D& p : points)
        curve.addPoint(p);
    curve.setClosed(closed);
    return curve;
}

// Without useZValues the points' own z is ignored and the radius stands in for it, so the first z
// is 10 - 1 = 9 plus the lift of 1e-5. With it the second point's 6 gives 6 - 1 = 5, and its x is
// 4 + 10 - 1 = 13.
TEST(CurveVertices, FlatCurvesLieOnTheBlockTopOrAtTheirOwnZ)
{
    const Polyline curve = line({{1, 2, 3}, {4, 5, 6}}, false);
    CurveVertexOptions o;
    o.radius = 10.0;
    o.offset = {-1, -1, -1};
    std::vector<Point3D> v = curveVertices(curve, o, true);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_DOUBLE_EQ(v[0].x, 0.0);
    EXPECT_DOUBLE_EQ(v[0].z, 9.0 + 1e-5) << "on the block top, lifted a little";

    o.useZValues = true;
    Matrix4x4 shift;
    shift.translate(10, 0, 0);
    o.transform = &shift;
    v = curveVertices(curve, o, true);
    EXPECT_DOUBLE_EQ(v[1].x, 13.0) << "the part's vector transformation applies";
    EXPECT_DOUBLE_EQ(v[1].z, 5.0 + 1e-5);

    // Prewrapped data is lifted along its radial direction.
    o.transform = nullptr;
    o.offset = {};
    o.prewrapped = true;
    // The point (0, 3, 4) lies 5 from the axis, so a lift of 0.001 splits into 0.001 * 3 / 5 =
    // 0.0006 in y and 0.0008 in z.
    v = curveVertices(line({{0, 3, 4}}, false), o, false);
    EXPECT_NEAR(v[0].y, 3.0006, 1e-12);
    EXPECT_NEAR(v[0].z, 4.0008, 1e-12);
}

// Wrapping reads y as arc length round the X axis. For lines a segment is cut into equal steps of
// at most one degree: 2.5 degrees need ceil(2.5) = 3 steps, so 4 vertices. For points the curve's
// own 2 vertices suffice, as no chord is drawn between them.
TEST(CurveVertices, WrappedCurvesStepAtMostOneDegree)
{
    const double radius = 20.0;
    CurveVertexOptions o;
    o.wrap = true;
    o.radius = radius;
    struct Case {
        const char* name;
        Polyline curve;
        bool forLines;
        std::size_t count;
    };
    const double y25 = 2.5 * kDeg * radius;
    const std::vector<Case> cases = {
        {"open, 2.5 degrees, lines", line({{0, 0, 0}, {10, y25, 0}}, false), true, 4},
        {"open, 2.5 degrees, points", line({{0, 0, 0}, {10, y25, 0}}, false), false, 2},
        {"closed, small steps", line({{0, 0, 0}, {5, 0.1, 0}, {5, 0.2, 0}}, true), true, 4},
        {"empty", Polyline(), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Point3D> v = curveVertices(c.curve, o, c.forLines);
        // Must stop the test on a mismatch, because v[0] and v.back() are read below.
        ASSERT_EQ(v.size(), c.count);
        if (c.count == 0)
            continue;
        const double r = radius + 0.001;
        EXPECT_NEAR(std::hypot(v[0].y, v[0].z), r, 1e-9) << "on the cylinder above the block";
        if (c.curve.isClosed()) {
            EXPECT_NEAR(std::hypot(v.back().x - v[0].x, v.back().y - v[0].y), 0.0, 1e-12) << "first point repeated";
        }
    }
    // The three steps of the 2.5-degree line are equal.
    const std::vector<Point3D> v = curveVertices(cases[0].curve, o, true);
    // Angle zero points along +Z and grows towards +Y, hence atan2(y, z). x is divided along with
    // the angle, so two of three steps bring it to 10 * 2 / 3.
    EXPECT_NEAR(std::atan2(v[1].y, v[1].z), 2.5 / 3 * kDeg, 1e-12);
    EXPECT_NEAR(v[2].x, 20.0 / 3, 1e-12);
    EXPECT_NEAR(std::atan2(v[3].y, v[3].z), 2.5 * kDeg, 1e-12);

    // A curve on a radius below 0.1 is wrapped on 0.1.
    o.radius = 0.0;
    // The floor keeps the division of y by the radius finite; the lift of 0.001 still comes on
    // top, giving 0.101.
    EXPECT_NEAR(curveVertices(line({{0, 0, 0}}, false), o, false)[0].z, 0.101, 1e-12);
}

TEST(BitmapMesh, WrappedSegmentsAndMeshRadius)
{
    struct Case {
        double degrees;
        int segments;
    };
    for (const Case& c : {Case{90, 23}, Case{720, 90}, Case{4, 1}, Case{360, 90}})
        EXPECT_EQ(bitmapWrapSegments(c.degrees), c.segments) << c.degrees;

    const double r0 = 10.0;
    const BitmapMesh wrapped = buildBitmapMesh(50.0, r0 * 90 * kDeg, 0.0, true, r0, 1.0, 0.5);
    EXPECT_EQ(wrapped.vertexCount(), 23u * 6);
    // Flat segments dip towards the axis at their middle. Dividing by the cosine of half a
    // segment's angle, here 90 / 23 / 2 = 1.96 degrees, puts the chord middles back on radius 10,
    // and 0.001 lifts them clear of it.
    EXPECT_NEAR(wrapped.radius, r0 / std::cos(90.0 / 23 / 2 * kDeg) + 0.001, 1e-5) << "chords outside the block";
    EXPECT_FLOAT_EQ(wrapped.vertices[wrapped.vertices.size() - 1], 0.5f) << "the last t is the used fraction";

    EXPECT_EQ(buildBitmapMesh(50.0, 20.0, 0.0, false, r0, 1.0, 1.0).vertexCount(), 6u);
    EXPECT_EQ(buildBitmapMesh(50.0, 20.0, 0.0, true, 0.0, 1.0, 1.0).vertexCount(), 0u) << "no radius";
    EXPECT_EQ(buildBitmapMesh(0.0, 20.0, 0.0, true, r0, 1.0, 1.0).vertexCount(), 0u) << "no width";
}

// Positions count from the viewport's centre. QRect's second corner is inclusive, so this one is
// 400 x 300 with its centre 200 and 150 from the edges. At ratio 1 the indicator's centre lies 40
// pixels in: 40 - 200 = -160 and 40 - 150 = -110.
TEST(Indicators, SizeAndCornerFollowThePixelRatio)
{
    const QRect viewport(QPoint(0, 0), QPoint(399, 299));
    EXPECT_EQ(indicatorCornerPosition(viewport, indicatorSize()), QPoint(-160, -110));
    setIndicatorPixelRatio(2.0);
    EXPECT_DOUBLE_EQ(indicatorSize(), 160.0);
    // 80 pixels from the left and bottom edges.
    EXPECT_EQ(indicatorCornerPosition(viewport, indicatorSize()), QPoint(80 - 200, 80 - 150));
    // The label shares the indicator's x and sits 2/9 of the size lower: 160 * 2 / 9 = 35.6, so
    // -105.6, which int cuts to -105.
    EXPECT_EQ(indicatorLabelPosition(viewport, indicatorSize()), QPoint(-120, int(-70 - 320.0 / 9)));
    // The ratio outlives the test, and the first check above counts on 1, so it has to be put
    // back.
    setIndicatorPixelRatio(1.0);
}

// The point count is twice the degrees plus three: 90 gives 183 and 360 gives 723. Angle 0 lies on
// +Z and 90 degrees on +Y, and the origin is subtracted, so x is 5 - 1 = 4.
TEST(SegmentDrawing, ArcsHaveTwoPiecesPerDegreeAndMatrixMirroring)
{
    const std::vector<Point3D> arc = segmentArc(5.0, 10.0, 0.0, 90.0, {1, 0, 0});
    EXPECT_EQ(arc.size(), 183u);
    EXPECT_NEAR(arc.front().z, 10.0, 1e-12);
    EXPECT_NEAR(arc.back().y, 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(arc.back().x, 4.0);
    EXPECT_EQ(segmentArc(0, 1, 0, 360, {}).size(), 723u);

    Drawing_Matrix matrix;
    Matrix4x4 m;
    m.scale(-1, 1, 1);
    matrix.setMatrix(m);
    EXPECT_TRUE(matrix.isMirrored());
    // This scale multiplies onto the first one, leaving (-1, -1, 1). Its determinant is positive
    // again, which is a half turn about Z and no mirroring.
    m.scale(1, -1, 1);
    matrix.setMatrix(m);
    EXPECT_FALSE(matrix.isMirrored()) << "two mirrors turn the faces back";
}

// The bone vector gives only the direction; the distance is the second argument. (3, 4) has length
// 5, so a distance of 2 moves the corner by 2 * 0.6 = 1.2 and 2 * 0.8 = 1.6. A zero vector has no
// direction and leaves the marker on the corner.
TEST(DogBoneMarkers, SitOnTheCornerMovedAlongTheBone)
{
    DogboneRecord bone;
    bone.corner = {10, 20};
    bone.boneVector = {3, 4};
    const Point2D p = Drawing_DogBones::markerPosition(bone, 2.0);
    EXPECT_NEAR(p.x, 11.2, 1e-12);
    EXPECT_NEAR(p.y, 21.6, 1e-12);
    bone.boneVector = {0, 0};
    EXPECT_EQ(Drawing_DogBones::markerPosition(bone, 2.0).x, 10.0);
}

// Both facets cover the same triangle with opposite winding and normals. Colours are stored per
// vertex, so the facets cannot share vertices even though their positions coincide.
TEST(DownwardFaces, FacetsPointingDownTakeTheInverseColour)
{
    GeometryBuilder builder;
    builder.addFacet(Point3D{0, 0, 0}, Point3D{1, 0, 0}, Point3D{0, 1, 0}, Point3D{0, 0, 1});
    builder.addFacet(Point3D{0, 0, 0}, Point3D{0, 1, 0}, Point3D{1, 0, 0}, Point3D{0, 0, -1});
    const std::unique_ptr<Geometry> geometry = builder.createGeometry();
    ASSERT_NE(geometry, nullptr);
    const std::vector<float> colours =
        facetOrientationColours(*geometry, nullptr, QColor(255, 0, 0), QColor(0, 255, 255));
    // Four floats per vertex, red first. Index v * 4 is therefore the red component, which is 1 in
    // the first colour and 0 in the inverse one, enough to tell them apart.
    ASSERT_EQ(colours.size(), std::size_t(geometry->getVertexCount()) * 4);
    for (std::uint64_t f = 0; f < 2; ++f)
        for (std::uint64_t v : geometry->getFacetIndices(f).vertices)
            EXPECT_EQ(colours[v * 4], f == 0 ? 1.0f : 0.0f) << "facet " << f;

    // Turned upside down by the placement, the first facet points down.
    Matrix4x4 flip;
    // Half a turn about X takes the normal (0, 0, 1) to (0, 0, -1), so the placement has to be
    // applied before the direction is judged.
    flip.rotateX(std::numbers::pi);
    const std::vector<float> flipped =
        facetOrientationColours(*geometry, &flip, QColor(255, 0, 0), QColor(0, 255, 255));
    EXPECT_EQ(flipped[geometry->getFacetIndices(0).vertices[0] * 4], 0.0f);
}

// The setters return whether the stored size changed. Zero is refused, and repeating 4.0 reports
// no change, while the sign is not restricted.
TEST(CurveTabs, TabSizesIgnoreZeroAndUnchangedValues)
{
    Drawing_CurveTabs tabs(nullptr, nullptr, nullptr, 0.0, Point3D{});
    EXPECT_FALSE(tabs.setTabLength(0.0));
    EXPECT_TRUE(tabs.setTabLength(4.0));
    EXPECT_FALSE(tabs.setTabLength(4.0));
    EXPECT_DOUBLE_EQ(tabs.tabLength(), 4.0);
    EXPECT_FALSE(tabs.setTabHeight(0.0));
    EXPECT_TRUE(tabs.setTabHeight(-1.5)) << "a negative height is a value like any other";
}

} // namespace
} // namespace kelvora
