// How far apart the circular strategy's points lie along a ring, read back from the program.
// Walking a ring, the strategy keeps an angle and skips on to the last of the following angles
// that lie within the limit angle x = min(cap, 2 atan(t / 2 / r)) of it: cap = pi/8 on rings 0
// and 1 and pi/4 beyond, r the ring's radius, t the tangential grid distance, and a quarter of
// it where the paths lie a flute diameter apart (the points then stand about t / 4 apart
// instead of t). So every step along a ring is within x, or is one of the grid's own angle
// steps g, and one more grid angle would take it beyond x. On a gently sloped plate, at a
// stepsize of a fifth of a 1 mm ball, no chord is long enough to be sampled between its nodes,
// and the merging of redundant points, which joins the points of wide rings into straight
// cuts, leaves rings this tight alone: the program keeps the ring points the strategy chose.

#include "default_project_fixture.h"
#include "job_cutters.h"

#include "nc_test_meshes.h"

#include "drivers/cutter.h"
#include "foundation/math/point2d.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include "support/test_env.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

// A block side by side, its top rising from low at X 0 to high at X side.
std::vector<Facet> slopedPlate(double side, double low, double high)
{
    std::vector<Facet> mesh;
    const Point3D b0(0, 0, 0), b1(side, 0, 0), b2(side, side, 0), b3(0, side, 0);
    const Point3D t0(0, 0, low), t1(side, 0, high), t2(side, side, high), t3(0, side, low);
    auto quad = [&mesh](const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d) {
        mesh.push_back(facetThrough(a, b, c));
        mesh.push_back(facetThrough(a, c, d));
    };
    quad(b0, b3, b2, b1);
    quad(t0, t1, t2, t3);
    quad(b0, b1, t1, t0);
    quad(b1, b2, t2, t1);
    quad(b2, b3, t3, t2);
    quad(b3, b0, t0, t3);
    return mesh;
}

// The angle from a to b seen from the centre, in [0, pi].
double angleBetween(const Point3D& a, const Point3D& b, const Point2D& centre)
{
    const double d = std::fabs(std::atan2(a.y - centre.y, a.x - centre.x) - std::atan2(b.y - centre.y, b.x - centre.x));
    return d > std::numbers::pi ? 2.0 * std::numbers::pi - d : d;
}

// The steps along the rings of a program, against the limit angle of each ring.
struct RingSteps {
    int rings = 0;
    int steps = 0;
    int thinned = 0;  // steps wider than one grid angle
    int tooWide = 0;  // steps beyond both the limit and one grid angle
    int tooShort = 0; // steps one more grid angle would still keep within the limit
    std::string first;
};

// Every run of cutting moves along one ring (its points the same distance from the centre)
// between rmin and rmax mm from it, its steps against the limit of a tangential distance t on
// rings ringStep apart, with the grid's angles g apart.
RingSteps ringSteps(const DefaultJobCheck& check, const Point2D& centre, double rmin, double rmax, double ringStep,
                    double t, double g)
{
    constexpr double kPrinted = 0.0015; // mm a printed point may stand off its ring's point
    auto radius = [&](std::size_t k) { return std::hypot(check.moves[k].x - centre.x, check.moves[k].y - centre.y); };
    RingSteps out;
    auto note = [&out](int& count, const std::string& what) {
        if (count++ < 3)
            out.first += what + "\n";
    };
    for (std::size_t i = 0, end = 1; i < check.moves.size(); i = end, end = i + 1) {
        const double r = radius(i);
        while (end < check.moves.size() && check.feed[end] && std::fabs(radius(end) - r) < kPrinted)
            ++end;
        if (end - i < 4 || r < rmin || r > rmax)
            continue;
        ++out.rings;
        const double cap = std::lround(r / ringStep) > 1 ? std::numbers::pi / 4 : std::numbers::pi / 8;
        const double x = std::min(cap, 2.0 * std::atan(t / 2 / r));
        const double tol = 2.0 * kPrinted / r;
        std::vector<double> steps;
        for (std::size_t k = i + 1; k < end; ++k)
            if (std::hypot(check.moves[k].x - check.moves[k - 1].x, check.moves[k].y - check.moves[k - 1].y) > 1e-9)
                steps.push_back(angleBetween(check.moves[k - 1], check.moves[k], centre));
        for (std::size_t k = 0; k < steps.size(); ++k) {
            ++out.steps;
            out.thinned += steps[k] > g + tol;
            const bool wide = steps[k] > std::max(x, g) + tol;
            // the ring's ends are kept whatever the steps before them
            const bool shortOne = k > 0 && k + 1 < steps.size() && steps[k] + g <= x - tol;
            if (!wide && !shortOne)
                continue;
            const std::string at = "ring at " + std::to_string(r) + " mm, step " + std::to_string(k) + " of "
                                   + std::to_string(steps.size()) + ": " + std::to_string(steps[k]) + " rad, limit "
                                   + std::to_string(x) + ", grid " + std::to_string(g);
            note(wide ? out.tooWide : out.tooShort, at);
        }
    }
    return out;
}

TEST_F(NcDefaultProject, CircularRingPointsLieAQuarterOfTheStepApartWhenThePathsLieAFluteApart)
{
    constexpr double kSide = 20.0; // mm
    constexpr double kFlute = 1.0; // mm, the ball's diameter
    constexpr double kStep = 0.2;  // mm along the rings: the tangential grid distance
    const std::vector<Facet> facets = slopedPlate(kSide, 5.0, 6.0);
    struct Case {
        const char* name;
        StrategyType strategy;
        double distance; // mm between the rings
    };
    const Case cases[] = {
        {"a flute apart, outside in", CircularOutsideIn, kFlute},
        {"a flute apart, inside out", CircularInsideOut, kFlute},
        {"closer, outside in", CircularOutsideIn, 0.9 * kFlute},
    };
    const std::string folder = makeTempDir("nc_circular_ring_spacing");
    const JobCutter& ball = kJobCutters[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Cutter> cutter;
        double ringStep = 0.0; // mm between the grid's rings
        const DefaultJobCheck check =
            machineAndCheck(facets, folder + "/ring.nc",
                            [&](Part& part) {
                                cuttersAs(ball, 0.0, cutter, [&c](Operation& op) { op.setStrategy(c.strategy); })(part);
                                cutter->setTypeAndDimensions(CutterType::BallNose, kFlute, 0.0, 0.0);
                                ASSERT_EQ(part.numberOfOperations(), 1);
                                auto* op = dynamic_cast<Operation*>(part.firstOperation());
                                ASSERT_TRUE(op->setToolpathStepsizeDistance(kStep, c.distance));
                                ASSERT_NEAR(op->gridDistanceY(), kStep, 1e-9);
                                ringStep = op->gridDistanceX();
                            },
                            {.machineMoves = false, .block = false, .belowDrop = false, .keepMoves = true});
        ASSERT_TRUE(check.ran);
        ASSERT_GT(ringStep, 0.0);
        const bool apart = std::fabs(c.distance - kFlute) < 1e-9;
        // The grid's angles step by the tangential distance at the farthest an edge of the
        // area lies from the centre along X or Y: the block's half side and the cutter's radius
        // the borders add.
        const double g = 2.0 * std::atan(kStep / 2 / (kSide / 2 + kFlute / 2));
        const RingSteps s = ringSteps(check, Point2D(kSide / 2, kSide / 2), 0.5 * ringStep, kSide / 2 - kFlute,
                                      ringStep, apart ? kStep / 4 : kStep, g);
        EXPECT_EQ(s.tooWide, 0) << s.first;
        EXPECT_EQ(s.tooShort, 0) << s.first;
        // rings the limit thins, and rings that keep every angle of the grid
        EXPECT_GT(s.rings, 5);
        EXPECT_GT(s.thinned, 0);
        EXPECT_LT(s.thinned, s.steps);
    }
}

} // namespace
} // namespace kelvora::test
