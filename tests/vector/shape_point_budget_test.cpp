// A load keeps a bounded number of points however many the file's shapes ask for: past the
// first steps the rest is flattened coarser, past the last it is left out, and the load says so.
#include "vector/shape_point_budget.h"

#include "foundation/math/point3d.h"
#include "support/fake_progress.h"
#include "support/test_env.h"
#include "vector/io/vector_data_load.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace kelvora {
namespace {

TEST(ShapePointBudget, StepsCoarsenThenLeaveOutAndSaySo)
{
    constexpr int kOut = ShapePointBudget::kLeaveOut;
    ShapePointBudget budget({{100, 0}, {150, 20}});
    struct Shape {
        std::int64_t points;
        int cap; // the cap the budget gives this shape
    };
    const Shape shapes[] = {{60, 0}, {60, 0}, {20, 20}, {20, 20}, {5, kOut}, {5, kOut}};
    for (const Shape& s : shapes) {
        ASSERT_EQ(budget.cap(), s.cap) << budget.points();
        budget.add(s.cap, s.cap == kOut ? 0 : s.points);
    }
    ASSERT_EQ(budget.warnings().size(), 1u);
    EXPECT_EQ(budget.warnings()[0], "The drawing asks for more points than a load keeps: after the first 100 points, 2 "
                                    "curves were read coarser, with as few as 20 points each, and 2 shapes were left "
                                    "out.");
    EXPECT_TRUE(ShapePointBudget().warnings().empty());

    struct Thin {
        int count, cap;
        std::vector<int> kept; // the x of the kept points, which are 0, 1, 2, ...
    };
    const Thin thins[] = {{10, 4, {0, 3, 6, 9}},   {11, 4, {0, 4, 8, 10}}, {5, 0, {0, 1, 2, 3, 4}},
                          {5, 5, {0, 1, 2, 3, 4}}, {12, 2, {0, 11}},       {7, 3, {0, 3, 6}}};
    for (const Thin& t : thins) {
        std::vector<Point3D> points;
        for (int i = 0; i < t.count; ++i)
            points.emplace_back(i, 0, 0);
        thinToCap(points, t.cap);
        std::vector<int> kept;
        for (const Point3D& p : points)
            kept.push_back(int(p.x));
        EXPECT_EQ(kept, t.kept) << t.count << " to " << t.cap;
    }
}

// count circles of radius r, 10 mm apart along x, in a DXF.
std::string circlesDxf(int count, double r)
{
    std::ostringstream text;
    text.precision(17);
    text << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i)
        text << "0\nCIRCLE\n8\n0\n10\n" << 10 * i << "\n20\n0\n40\n" << r << "\n";
    text << "0\nENDSEC\n0\nEOF\n";
    return text.str();
}

struct BudgetLoad {
    LoadResult result = LoadResult::ExceptionWhileLoading;
    int curves = 0;
    std::int64_t points = 0;
    int firstPoints = 0, lastPoints = 0;
    std::vector<std::string> warnings;
};

BudgetLoad loadCircles(int count, double r)
{
    const std::string path = test::makeTempDir("point_budget") + "/circles.dxf";
    std::ofstream(path, std::ios::binary) << circlesDxf(count, r);
    test::FakeProgress progress;
    VectorDataLoad load(path);
    std::unique_ptr<VectorData> data;
    BudgetLoad out;
    out.result = load.load(progress, &data, false, nullptr, "");
    out.warnings = load.warnings();
    if (!data)
        return out;
    out.curves = data->curveCount();
    for (int i = 0; i < data->curveCount(); ++i) {
        const int n = data->curve(i)->count();
        out.points += n;
        out.firstPoints = i == 0 ? n : std::min(out.firstPoints, n);
        out.lastPoints = std::max(out.lastPoints, n);
    }
    return out;
}

// Circles of 49 km take some 7,000 points each at the reader's tolerance: 200 of them fit the
// budget's first step, 2,000 (a 60 kB file asking 14 M points) do not, and keep every circle,
// the later ones coarser, within the budget's second step.
TEST(ShapePointBudget, HugeCirclesPastTheBudgetLoadEveryCircleCoarserWithAWarning)
{
    constexpr double kRadius = 4.9e7;
    struct Case {
        int circles;
        bool warned;
    };
    for (const Case c : {Case{200, false}, Case{2000, true}}) {
        SCOPED_TRACE(c.circles);
        const BudgetLoad r = loadCircles(c.circles, kRadius);
        ASSERT_EQ(r.result, LoadResult::Loaded);
        EXPECT_EQ(r.curves, c.circles);
        EXPECT_EQ(!r.warnings.empty(), c.warned);
        if (!c.warned) {
            EXPECT_EQ(r.firstPoints, r.lastPoints);
            continue;
        }
        EXPECT_LE(r.points, 6'000'000 + 8'000);
        // The second step keeps at most 1,000 points a circle.
        EXPECT_LE(r.firstPoints, 1000);
        EXPECT_GE(r.lastPoints, 7000);
        ASSERT_EQ(r.warnings.size(), 1u);
        EXPECT_NE(r.warnings[0].find("after the first 4000000 points"), std::string::npos) << r.warnings[0];
        EXPECT_NE(r.warnings[0].find("with as few as 1000 points each."), std::string::npos) << r.warnings[0];
    }
}

} // namespace
} // namespace kelvora
