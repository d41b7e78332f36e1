#include "lowest_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_map>

namespace kelvora::test {
namespace {

constexpr double kCellSize = 0.25; // mm, the cells the passes are measured over
constexpr double kSample = 0.05;   // mm between the points taken along a cut
// The reach's highest drop is taken on rings round the point; between their samples it may lie a
// little higher (a sixteenth of a turn off the uphill direction: under 2 % of the rise), and where
// they miss a wall's edge denser rings are asked. A pass may stand the entry clearance (0.005 mm)
// over a layer's top, printed to a micrometre.
constexpr double kRingShortfall = 0.02;
constexpr double kPrintedSlack = 0.01;
constexpr double kAirAbove = 0.001; // mm over the block's top from which a move is in the air

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0.0;
    const std::size_t k = std::min(values.size() - 1, std::size_t(q * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(k), values.end());
    return values[k];
}

} // namespace

LowestPassReport lowestPasses(const std::vector<Point3D>& cuts, const std::vector<bool>& feed,
                              const BucketedFacets& index, const OracleCutter& cutter, double gridStep,
                              const Box3D& block, const CellReached& measured)
{
    const double floor = block.minZ - cutter.height(cutter.radius);
    // the lowest point of a cut over each cell
    std::unordered_map<long long, Point3D> lowest;
    // no cell narrower than the rows, so that each is crossed by a row of the finish
    const double cell = std::max(kCellSize, 1.05 * gridStep);
    auto key = [cell](double x, double y) {
        return (static_cast<long long>(std::floor(x / cell)) << 32)
               ^ static_cast<long long>(static_cast<unsigned int>(int(std::floor(y / cell))));
    };
    for (std::size_t k = 1; k < cuts.size(); ++k) {
        if (!feed[k])
            continue;
        const Point3D& a = cuts[k - 1];
        const Point3D& b = cuts[k];
        const int pieces = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / kSample)));
        for (int i = 0; i <= pieces; ++i) {
            const double t = double(i) / pieces;
            const Point3D p(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
            // cells that the block's side cuts through take no pass: along the side a cut may
            // run at a layer's level whose stock the passes beside the block took away
            const double cx = std::floor(p.x / cell) * cell, cy = std::floor(p.y / cell) * cell;
            if (p.z > block.maxZ + kAirAbove || cx < block.minX || cx + cell > block.maxX || cy < block.minY
                || cy + cell > block.maxY || (measured && !measured(cx, cy, cx + cell, cy + cell)))
                continue;
            auto [it, fresh] = lowest.try_emplace(key(p.x, p.y), p);
            if (!fresh && p.z < it->second.z)
                it->second = p;
        }
    }
    auto expected = [&](double x, double y) { return index.dropAbove(cutter, x, y, floor); };
    const double reach = 2.0 * std::numbers::sqrt2 * gridStep;
    // A rounded end's steep cut is lifted over its tip's arc through the cut's ends (a circle of
    // the ball's or the bull-nose's corner radius rho), which may rise above the higher end by
    // rho - sqrt(rho^2 - h^2) for the cut's run h, a diagonal step at most.
    const double rho = cutter.shape == OracleShape::Ball       ? cutter.radius
                       : cutter.shape == OracleShape::BullNose ? cutter.radius - cutter.tipRadius
                                                               : 0.0;
    const double run = std::min(std::numbers::sqrt2 * gridStep, rho);
    const double slack = kPrintedSlack + rho - std::sqrt(rho * rho - run * run);
    // the highest drop within reach, as far as needed to reach `wanted`: outer ring first, where
    // a slope rises most
    auto highestWithinReach = [&](const Point3D& p, double here, double wanted) {
        // first straight up the slope, where the drop rises most
        constexpr double kNudge = 0.02;
        const double gx = expected(p.x + kNudge, p.y) - here, gy = expected(p.x, p.y + kNudge) - here;
        const double g = std::hypot(gx, gy);
        // top never below the floor: each drop is asked only above it (the same maximum)
        double top = here;
        if (g > 0.0)
            top = index.dropAbove(cutter, p.x + reach * gx / g, p.y + reach * gy / g, top);
        // three rings, then, where a wall's edge may lie between their samples, eight dense ones
        for (int pass = 0; pass < 11 && top < wanted; ++pass) {
            const bool dense = pass >= 3;
            const int ring = dense ? 11 - pass : 3 - pass;
            const double r = reach * ring / (dense ? 8.0 : 3.0);
            const int n = dense ? 64 : 8 * ring;
            for (int j = 0; j < n && top < wanted; ++j) {
                const double a = 2.0 * std::numbers::pi * j / n;
                top = index.dropAbove(cutter, p.x + r * std::cos(a), p.y + r * std::sin(a), top);
            }
        }
        return top;
    };
    LowestPassReport report;
    std::vector<double> above, overBound;
    std::vector<std::pair<double, std::string>> worst;
    for (const auto& [cell, p] : lowest) {
        const double drop = index.drop(cutter, p.x, p.y);
        if (drop == kNoContact)
            continue; // no part within reach: the floor of the block beside it
        const double here = std::max(drop, floor);
        const double excess = p.z - here;
        ++report.cells;
        above.push_back(excess);
        // most cells lie close on the drop: the reach is asked only where one does not
        double over = excess - slack;
        if (over > 0.0) {
            const double rise = highestWithinReach(p, here, here + (excess - slack) / (1.0 + kRingShortfall)) - here;
            over = excess - (slack + rise * (1.0 + kRingShortfall));
        }
        overBound.push_back(over);
        if (over > 0.0) {
            ++report.overBound;
            char line[160];
            std::snprintf(line, sizeof line, "cell at (%.3f, %.3f): pass at z %.3f, exact drop %.3f, %.3f mm over\n",
                          p.x, p.y, p.z, here, over);
            worst.emplace_back(over, line);
        }
    }
    std::sort(worst.begin(), worst.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; k < std::min<std::size_t>(worst.size(), 3); ++k)
        report.worst += worst[k].second;
    report.p99 = quantile(above, 0.99);
    report.max = above.empty() ? 0.0 : *std::max_element(above.begin(), above.end());
    report.p99OverBound = quantile(overBound, 0.99);
    report.maxOverBound = overBound.empty() ? 0.0 : *std::max_element(overBound.begin(), overBound.end());
    return report;
}

} // namespace kelvora::test
