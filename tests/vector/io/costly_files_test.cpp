// Files of a few kilobytes that once cost gigabytes or lost their geometry, read through the
// loads the program uses (tests/vector/data/readers/make_fixtures.py made them and says what
// they hold): huge circles load as every circle at a bounded number of points, blocks nested in
// blocks load every copy, and VRML nodes named by USE are placed again where they are used.
#include "geometry/geometry_builder.h"
#include "geometry/io/file_geometry.h"
#include "geometry/io/geometry_load.h"
#include "support/fake_progress.h"
#include "support/test_env.h"
#include "vector/io/vector_data_load.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

struct CostlyLoad {
    LoadResult result = LoadResult::ExceptionWhileLoading;
    std::uint64_t items = 0; // curves or facets
    Box3D bounds;
    std::int64_t points = 0;   // of all curves
    double worstSagitta = 0.0; // of the circle rows: the largest chord's distance from its circle
    std::vector<std::string> warnings;
};

// The largest distance between a chord of the closed curve and a circle of radius r through its
// points, with the curve's own box centre as the circle's centre.
double chordSagitta(const Polyline& curve, double r)
{
    double longest = 0.0;
    for (int i = 0; i < curve.count(); ++i) {
        const Point3D& a = *curve.getPoint(i);
        const Point3D& b = *curve.getPoint((i + 1) % curve.count());
        longest = std::max(longest, std::hypot(b.x - a.x, b.y - a.y));
    }
    return r - std::sqrt(r * r - longest * longest / 4.0);
}

CostlyLoad loadCostlyVector(const std::string& path, double circleRadius)
{
    CostlyLoad out;
    test::FakeProgress progress;
    VectorDataLoad load(path);
    std::unique_ptr<VectorData> data;
    out.result = load.load(progress, &data, false, nullptr, "");
    out.warnings = load.warnings();
    if (!data)
        return out;
    out.items = std::uint64_t(data->curveCount());
    out.bounds = data->getBoundingBox();
    for (int i = 0; i < data->curveCount(); ++i) {
        out.points += data->curve(i)->count();
        if (circleRadius > 0.0)
            out.worstSagitta = std::max(out.worstSagitta, chordSagitta(*data->curve(i), circleRadius));
    }
    return out;
}

CostlyLoad loadCostlyGeometry(const std::string& path)
{
    CostlyLoad out;
    test::FakeProgress progress;
    GeometryLoad load(path);
    GeometryBuilder builder;
    out.result = load.loadFile(progress, &builder);
    if (load.getFile())
        out.warnings = load.getFile()->loadWarnings();
    out.items = builder.getFacetCount();
    out.bounds = builder.getBounds();
    return out;
}

TEST(CostlyFiles, LoadWhatTheyHoldAtABoundedCost)
{
    constexpr double kDxfRadius = 4.9e7;
    // An SVG's user unit is a quarter millimetre.
    constexpr double kSvgRadius = 1.9e8 * 0.25;
    constexpr double kSvgStep = 10.0 * 0.25;
    struct Case {
        const char* file;
        bool vector;
        std::uint64_t items;
        Box3D bounds;
        double circleRadius; // > 0: every curve is a circle of this radius, its points counted
    };
    const Case cases[] = {
        {"huge_circles.dxf", true, 100, Box3D::fromValues(-kDxfRadius, -kDxfRadius, 0, 990 + kDxfRadius, kDxfRadius, 0),
         kDxfRadius},
        {"huge_circles.svg", true, 100,
         Box3D::fromValues(-kSvgRadius, -kSvgRadius, 0, 99 * kSvgStep + kSvgRadius, kSvgRadius, 0), kSvgRadius},
        // 200 rows of 300 circles of radius 0.5, 2 apart, in a block inserted once.
        {"nested_panel.dxf", true, 60'000, Box3D::fromValues(-0.5, -0.5, 0, 598.5, 398.5, 0), 0.0},
        // Four levels of 45 copies over one triangle of legs 1, each level 45 times the last
        // one's step further apart (2, 90, 4050, 182250) along x, y, z and x again.
        {"nested_faces.dxf", false, 45 * 45 * 45 * 45,
         Box3D::fromValues(0, 0, 0, 44 * 182'250 + 44 * 2 + 1, 44 * 90 + 1, 44 * 4050), 0.0},
        // A 10 mm cube at the origin and its two USEs 20 and 40 mm along x.
        {"use_cube_v1.wrl", false, 36, Box3D::fromValues(-5, -5, -5, 45, 5, 5), 0.0},
        {"use_cube_v2.wrl", false, 36, Box3D::fromValues(-5, -5, -5, 45, 5, 5), 0.0},
        // A triangle of legs 10 and the same corners again by coord USE, 5 mm up.
        {"shared_coord_v2.wrl", false, 2, Box3D::fromValues(0, 0, 0, 10, 10, 5), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = test::dataPath(std::string("vector/data/readers/") + c.file);
        const CostlyLoad r = c.vector ? loadCostlyVector(path, c.circleRadius) : loadCostlyGeometry(path);
        EXPECT_EQ(r.result, LoadResult::Loaded);
        EXPECT_EQ(r.items, c.items);
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        const double tol = std::max(1e-6, 1e-9 * std::abs(c.bounds.maxX - c.bounds.minX));
        EXPECT_TRUE(r.bounds.minCorner().equals(c.bounds.minCorner(), tol))
            << r.bounds.minX << " " << r.bounds.minY << " " << r.bounds.minZ;
        EXPECT_TRUE(r.bounds.maxCorner().equals(c.bounds.maxCorner(), tol))
            << r.bounds.maxX << " " << r.bounds.maxY << " " << r.bounds.maxZ;
        if (c.circleRadius > 0.0) {
            // Hundreds of kilometres of circle at 0.001 mm would be half a million points each;
            // no machine resolves finer than 1e-7 of such a size, which takes some 7,000.
            EXPECT_LE(r.points, 100 * 8'000);
            EXPECT_LE(r.worstSagitta, 1.02e-7 * c.circleRadius);
        }
    }
}

} // namespace
} // namespace kelvora
