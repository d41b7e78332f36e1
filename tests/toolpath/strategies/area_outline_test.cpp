// Cuts end at a freeform area's outline: rows across an L, a holed square and rows that leave
// the outline between their nodes, each checked against the stretches of the row that lie
// inside the outline, worked out here from the rings; everything outside goes straight up,
// over at the lift height and straight down.

#include "toolpath/strategies/area_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kelvora::toolpath {
namespace {

constexpr double kLift = 30.0;
constexpr double kDepth = -1.0;
constexpr double kApproach = 1.0; // where the feed down to a chain's start begins, in the stock

using Span = std::pair<double, double>; // from X to X along a row

const OutlineRings kLShape = {{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}};
const OutlineRings kHoledSquare = {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{8, 8}, {12, 8}, {12, 12}, {8, 12}}};

// A program: a rapid to above the first point and down at feed to just above the stock, then
// cuts through the points, the given rows joined by cuts (a meander staying low), and a rapid
// up at the end.
std::vector<TCMovementBaseData> program(const std::vector<Point2D>& points)
{
    std::vector<TCMovementBaseData> moves;
    TCMovementBaseData above(points.front().x, points.front().y, kLift);
    above.setRapid();
    moves.push_back(above);
    TCMovementBaseData approach(points.front().x, points.front().y, kApproach);
    approach.setNoCut();
    moves.push_back(approach);
    for (const Point2D& p : points)
        moves.emplace_back(p.x, p.y, kDepth);
    TCMovementBaseData up(points.back().x, points.back().y, kLift);
    up.setRapid();
    moves.push_back(up);
    return moves;
}

// A row at y from x0 to x1, a node every step (the grid's nodes).
std::vector<Point2D> row(double y, double x0, double x1, double step)
{
    std::vector<Point2D> points;
    const int n = int(std::lround(std::fabs(x1 - x0) / step));
    for (int k = 0; k <= n; ++k)
        points.emplace_back(x0 + (x1 - x0) * k / n, y);
    return points;
}

// How far p lies outside the rings (0 on or inside them).
double outsideBy(const OutlineRings& rings, double x, double y)
{
    double nearest = 1e300;
    bool inside = false;
    for (const auto& ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Point2D a = ring[i], b = ring[(i + 1) % ring.size()];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            const double ex = b.x - a.x, ey = b.y - a.y;
            const double t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)));
        }
    return inside ? 0.0 : nearest;
}

bool cuts(const TCMovementBaseData& m)
{
    return !m.isNonCutting();
}

// The cut stretches along the rows at y, joined where they meet.
std::vector<Span> cutSpans(const std::vector<TCMovementBaseData>& moves, double y)
{
    std::vector<Span> spans;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        const TCMovementBaseData &a = moves[i - 1], &b = moves[i];
        // a move onto a cut cuts, but for the plunge straight down onto it
        const bool plunge = std::hypot(b.x() - a.x(), b.y() - a.y()) < 1e-9;
        if (cuts(b) && !plunge && std::fabs(a.y() - y) < 1e-9 && std::fabs(b.y() - y) < 1e-9)
            spans.emplace_back(std::min(a.x(), b.x()), std::max(a.x(), b.x()));
    }
    std::sort(spans.begin(), spans.end());
    std::vector<Span> joined;
    for (const Span& s : spans)
        if (!joined.empty() && s.first <= joined.back().second + 1e-9)
            joined.back().second = std::max(joined.back().second, s.second);
        else
            joined.push_back(s);
    return joined;
}

struct RowCase {
    const char* name;
    OutlineRings rings;
    std::vector<Point2D> points;
    double y;                 // the row checked
    std::vector<Span> inside; // its stretches inside the rings
    bool lowStart = false;    // the first point is a link's, at cutting depth
};

TEST(AreaOutlineClip, CutsKeepTheirStretchesInsideAndLiftOverTheRest)
{
    std::vector<RowCase> cases;
    // grid nodes 2 mm apart from outside the outline, across the L's arm and its notch
    cases.push_back({"from outside across the L's arm", kLShape, row(15, -1, 23, 2), 15, {{0, 10}}});
    cases.push_back({"across the L's foot", kLShape, row(5, -1, 23, 2), 5, {{0, 20}}});
    // across the hole: out at its near side and back in at its far side, the nodes 3 mm apart
    cases.push_back({"across a hole", kHoledSquare, row(10, 1, 19, 3), 10, {{1, 8}, {12, 19}}});
    // a meander whose low step between the rows runs outside the L: the step is no cut
    {
        std::vector<Point2D> meander = row(5, 2, 22, 4);
        for (const Point2D& p : row(15, 22, 2, 4))
            meander.push_back(p);
        cases.push_back({"a meander's step outside, first row", kLShape, meander, 5, {{2, 20}}});
        cases.push_back({"a meander's step outside, second row", kLShape, meander, 15, {{2, 10}}});
    }
    // a row wholly outside, then one inside: only the second is cut
    {
        std::vector<Point2D> both = row(25, 2, 18, 4);
        for (const Point2D& p : row(5, 18, 2, 4))
            both.push_back(p);
        cases.push_back({"a row wholly outside", kLShape, both, 25, {}});
        cases.push_back({"the row inside after it", kLShape, both, 5, {{2, 18}}});
    }
    // a chain that starts at its own link point, low beside the hole, and cuts across it
    cases.push_back({"from a low link point across a hole", kHoledSquare, {{2, 10}, {18, 10}}, 10, {{2, 8}, {12, 18}}});
    cases.back().lowStart = true;
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TCMovementBaseData> moves = program(c.points);
        if (c.lowStart)
            moves[2].setNoCut();
        const AreaOutline outline(c.rings);
        clipCutsToOutline(moves, outline, kLift);
        const std::vector<Span> spans = cutSpans(moves, c.y);
        ASSERT_EQ(spans.size(), c.inside.size());
        for (std::size_t k = 0; k < spans.size(); ++k) {
            EXPECT_NEAR(spans[k].first, c.inside[k].first, 1e-9);
            EXPECT_NEAR(spans[k].second, c.inside[k].second, 1e-9);
        }
        // No move but one at the lift height passes outside: a rise or a descent there would
        // plunge into the stock round the area.
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const TCMovementBaseData &a = moves[i - 1], &b = moves[i];
            const bool lifted = a.z() >= kLift - 1e-9 && b.z() >= kLift - 1e-9;
            double out = 0.0;
            for (int k = 0; k <= 20; ++k)
                out = std::max(out,
                               outsideBy(c.rings, a.x() + (b.x() - a.x()) * k / 20, a.y() + (b.y() - a.y()) * k / 20));
            if (out > 1e-9 && !lifted)
                ADD_FAILURE() << "move " << i << " from " << a.x() << " " << a.y() << " " << a.z() << " to " << b.x()
                              << " " << b.y() << " " << b.z() << " passes " << out << " outside";
        }
    }
}

// A border grows the area by its value: the cuts keep within that distance of the outline (an
// ellipse round it when the growth differs along X and Y), and a hole shrinks by it. The rows'
// stretches within the growth are worked out here: beside a straight edge the growth itself,
// round a corner where the row meets the circle (x = ±sqrt(r² − y²) from it) or the ellipse.
TEST(AreaOutlineClip, GrownOutlineKeepsTheCutsWithinTheGrowth)
{
    const OutlineRings oddRectangle = {{{4.56, 6.16}, {31.44, 6.16}, {31.44, 21.84}, {4.56, 21.84}}};
    const OutlineRings wideHole = {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, {{8, 8}, {22, 8}, {22, 22}, {8, 22}}};
    const double beside = std::sqrt(9.0 - 4.0);               // 2 mm beyond a corner, growth 3
    const double besideEllipse = 3.0 * std::sqrt(1.0 - 0.25); // half the Y growth beyond it, growth 3 by 1.5
    struct GrownCase {
        const char* name;
        OutlineRings rings;
        double growX, growY;
        double y, x0, x1, step; // the row
        std::vector<Span> inside;
    } const cases[] = {
        {"across the L's arm", kLShape, 3, 3, 15, -7, 25, 2, {{-3, 13}}},
        // along the growth's edge below the L's foot: it only touches the corners' circles;
        // and so below a rectangle whose edge's distance to the row rounding leaves a hair off 3
        {"along the grown edge", kLShape, 3, 3, -3, -7, 25, 2, {{0, 20}}},
        {"along a grown edge off the lattice", oddRectangle, 3, 3, 3.16, 3.72, 37.32, 8.4, {{4.56, 31.44}}},
        {"past the corners", kLShape, 3, 3, -2, -7, 25, 2, {{-beside, 20 + beside}}},
        {"across a shrunk hole", wideHole, 3, 3, 15, -7, 37, 2, {{-3, 11}, {19, 33}}},
        {"along the ellipse's edge", kLShape, 3, 1.5, -1.5, -7, 25, 2, {{0, 20}}},
        {"past the ellipse's corners", kLShape, 3, 1.5, -0.75, -7, 25, 2, {{-besideEllipse, 20 + besideEllipse}}},
        {"across the arm, grown 3 along X", kLShape, 3, 1.5, 15, -7, 25, 2, {{-3, 13}}},
    };
    for (const GrownCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TCMovementBaseData> moves = program(row(c.y, c.x0, c.x1, c.step));
        clipCutsToOutline(moves, AreaOutline(c.rings, c.growX, c.growY), kLift);
        const std::vector<Span> spans = cutSpans(moves, c.y);
        ASSERT_EQ(spans.size(), c.inside.size());
        for (std::size_t k = 0; k < spans.size(); ++k) {
            // a row that touches a circle meets it where a square root of a hair decides
            EXPECT_NEAR(spans[k].first, c.inside[k].first, 1e-6);
            EXPECT_NEAR(spans[k].second, c.inside[k].second, 1e-6);
        }
        // with Y scaled by the growths' ratio the growth is round
        const double scale = c.growX / c.growY;
        OutlineRings scaled = c.rings;
        for (auto& ring : scaled)
            for (Point2D& p : ring)
                p.y *= scale;
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const TCMovementBaseData &a = moves[i - 1], &b = moves[i];
            if (a.z() >= kLift - 1e-9 && b.z() >= kLift - 1e-9)
                continue;
            for (int k = 0; k <= 20; ++k) {
                const double x = a.x() + (b.x() - a.x()) * k / 20, y = a.y() + (b.y() - a.y()) * k / 20;
                EXPECT_LE(outsideBy(scaled, x, y * scale), c.growX + 1e-6) << "move " << i << " at " << x << " " << y;
            }
        }
    }
}

// Under a tilted tool the movements lie in its frame and the outline in the world: the cuts end
// where their world positions cross it.
TEST(AreaOutlineClip, PlacementMapsTheMovesOntoTheOutline)
{
    std::vector<TCMovementBaseData> moves = program(row(5, -1, 23, 2));
    // the world lies 4 mm further along X than the tool's frame
    clipCutsToOutline(moves, AreaOutline(kLShape), kLift,
                      [](const TCMovementBaseData& m) { return Point2D(m.x() + 4.0, m.y()); });
    const std::vector<Span> spans = cutSpans(moves, 5);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].first, -1.0, 1e-9); // the row's start lies at world X 3, inside
    EXPECT_NEAR(spans[0].second, 16.0, 1e-9);
}

TEST(AreaOutline, MovesInsideAndAcross)
{
    const AreaOutline l(kLShape);
    EXPECT_TRUE(l.containsMove({2, 2}, {18, 8}));
    // a chord across the notch: both ends inside, the middle outside
    EXPECT_FALSE(l.containsMove({18, 8}, {8, 18}));
    // along the inner edge from its corner
    EXPECT_FALSE(l.containsMove({10, 10}, {15, 15}));
    const AreaOutline holed(kHoledSquare);
    EXPECT_FALSE(holed.containsMove({2, 10}, {18, 10}));
    EXPECT_TRUE(holed.containsMove({2, 2}, {18, 2}));
    EXPECT_TRUE(AreaOutline().empty());
    std::vector<TCMovementBaseData> moves = program(row(5, -1, 23, 2));
    const std::vector<TCMovementBaseData> before = moves;
    clipCutsToOutline(moves, AreaOutline(), kLift);
    EXPECT_EQ(moves.size(), before.size());
}

} // namespace
} // namespace kelvora::toolpath
