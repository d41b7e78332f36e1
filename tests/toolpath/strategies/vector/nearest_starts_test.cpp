// The nearest start of many groups: the grid's answer against a search of every point left, as
// groups are taken one by one, on layouts where a grid goes wrong (ties on a lattice, every
// point in one place, one line thin, asked from far outside, points that are not numbers).

#include "toolpath/strategies/vector/nearest_starts.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace kelvora::toolpath {
namespace {

struct StartLayout {
    std::string name;
    std::vector<std::vector<Point3D>> groups;
};

std::vector<StartLayout> startLayouts()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> at(-40, 40);
    StartLayout scattered{"scattered groups of up to 30 points", {}};
    for (int g = 0; g < 300; ++g) {
        std::vector<Point3D> points;
        const double x = at(random), y = at(random);
        for (int k = 0; k <= g % 30; ++k)
            points.emplace_back(x + std::cos(k) * 2, y + std::sin(k) * 2, 0);
        scattered.groups.push_back(points);
    }
    StartLayout lattice{"lattice, every distance tied", {}};
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 15; ++j)
            lattice.groups.push_back({Point3D(i, j, 0), Point3D(i + 0.5, j, 0)});
    StartLayout onePlace{"every point in one place", {}};
    for (int g = 0; g < 50; ++g)
        onePlace.groups.push_back({Point3D(2, 3, 0)});
    StartLayout thin{"one line thin", {}};
    for (int g = 0; g < 200; ++g)
        thin.groups.push_back({Point3D(g * 0.7, 5, 0), Point3D(g * 0.7 + 3, 5, 0)});
    StartLayout broken{"points that are not numbers among good ones", {}};
    for (int g = 0; g < 60; ++g)
        broken.groups.push_back({Point3D(g, -g, 0)});
    broken.groups[7] = {Point3D(NAN, 0, 0), Point3D(7, -7, 0)};
    broken.groups.push_back({Point3D(NAN, NAN, 0)});
    broken.groups.push_back({Point3D(HUGE_VAL, 0, 0)});
    return {scattered, lattice, onePlace, thin, broken};
}

// The nearest group left as a search of every point finds it: the lowest index among equally
// near groups, none when no point is nearer than DBL_MAX.
int searchEveryPoint(const StartLayout& layout, const std::vector<bool>& left, const Point3D& from)
{
    int best = -1;
    double bestDistance = DBL_MAX;
    for (int g = 0; g < static_cast<int>(layout.groups.size()); ++g)
        if (left[static_cast<std::size_t>(g)])
            for (const Point3D& p : layout.groups[static_cast<std::size_t>(g)])
                if (const double d = std::hypot(p.x - from.x, p.y - from.y); d < bestDistance) {
                    bestDistance = d;
                    best = g;
                }
    return best;
}

TEST(NearestStarts, FindsWhatASearchOfEveryPointFindsAsGroupsAreTaken)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> near(-45, 45), far(-1e4, 1e4);
    for (const StartLayout& layout : startLayouts()) {
        SCOPED_TRACE(layout.name);
        NearestStarts starts(layout.groups);
        std::vector<bool> left(layout.groups.size(), true);
        Point3D from(0, 0, 0);
        for (std::size_t taken = 0;; ++taken) {
            // From the last group's point mostly, at times from far away.
            if (taken % 10 == 9)
                from = Point3D(far(random), far(random), 0);
            else if (taken % 10 == 4)
                from = Point3D(near(random), near(random), 0);
            const int expected = searchEveryPoint(layout, left, from);
            ASSERT_EQ(starts.nearest(from), expected) << "after " << taken << " taken";
            if (expected < 0)
                break;
            left[static_cast<std::size_t>(expected)] = false;
            starts.remove(expected);
            from = layout.groups[static_cast<std::size_t>(expected)].back();
        }
    }
}

} // namespace
} // namespace kelvora::toolpath
