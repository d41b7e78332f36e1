/*
 * Checks clipping and offsetting in two ways: against areas and bounds stored in a data file, and
 * against small polygons whose results can be worked out by hand. The data-driven test loads the
 * named polygons once, then treats each oracle line as one case: it builds a clipper or an
 * offsetter, runs it, and compares area and bounding box within a tolerance that grows with the
 * outline length. The other tests build their own paths and look at z values, open paths,
 * collinear vertices, range errors and the sign of areas. Paths and options go in before execute,
 * which fills the containers handed to it.
 */
#include "foundation/clip/clipper.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace kelvora::clip {

namespace {

// Reads one polygon per line: a name, then "x,y" words, with z set to 0. The line "p 0,0 10,0"
// gives p the points (0,0,0) and (10,0,0). A name that occurs twice has its points appended to the
// same path. If the file can't be opened the map stays empty, which the size check in the oracle
// test reports.
std::map<std::string, Path64> loadPolygons()
{
    std::map<std::string, Path64> polys;
    std::ifstream in(kelvora::test::dataPath("foundation/clip/data/polygons.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string name;
        std::string pair;
        words >> name;
        Path64& path = polys[name];
        while (words >> pair) {
            const auto comma = pair.find(',');
            path.push_back({std::stoll(pair.substr(0, comma)), std::stoll(pair.substr(comma + 1)), 0});
        }
    }
    return polys;
}

// Sums the edge lengths of all paths, holes included. The modulo joins the last vertex back to the
// first, so a square of side 10 gives 40. An empty path never enters the inner loop, so there is
// no division by zero.
double perimeter(const Paths64& paths)
{
    double sum = 0.0;
    for (const Path64& p : paths)
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Point64& a = p[i];
            const Point64& b = p[(i + 1) % p.size()];
            sum += std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
        }
    return sum;
}

struct Bounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Bounds boundsOf(const Paths64& paths)
{
    // The start values lie far outside the 64-bit integer range, so the first point replaces all
    // four. Without a point they would remain, which is why an empty result is returned as zeros
    // instead.
    Bounds b{1e300, 1e300, -1e300, -1e300};
    bool any = false;
    for (const Path64& p : paths)
        for (const Point64& q : p) {
            any = true;
            b.minX = std::min(b.minX, static_cast<double>(q.x));
            b.minY = std::min(b.minY, static_cast<double>(q.y));
            b.maxX = std::max(b.maxX, static_cast<double>(q.x));
            b.maxY = std::max(b.maxY, static_cast<double>(q.y));
        }
    return any ? b : Bounds{};
}

ClipType clipTypeOf(const std::string& op)
{
    if (op == "intersection")
        return ClipType::Intersection;
    if (op == "union")
        return ClipType::Union;
    if (op == "difference")
        return ClipType::Difference;
    // Any text other than the three names above ends up here.
    return ClipType::Xor;
}

} // namespace

// Areas and bounds of boolean operations and offsets against shapely's (data/oracle.py). Vertex
// positions are whole units, so an area may differ by about one unit times the outline length;
// round joins are flattened to within the arc tolerance (100 units) on the arcs' length.
TEST(ClipperAdapter, AgreesWithIndependentOracle)
{
    const auto polys = loadPolygons();
    // Stops at once if the polygon file is missing or incomplete; otherwise polys.at below would
    // throw on the first unknown name.
    ASSERT_EQ(polys.size(), 7u);
    std::ifstream in(kelvora::test::dataPath("foundation/clip/data/oracle.txt"));
    ASSERT_TRUE(in.good());
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        SCOPED_TRACE(line);
        std::istringstream words(line);
        std::string kind;
        std::string op;
        std::string a;
        // Both kinds of line start with these three words. A "bool" line goes on with the second
        // polygon's name, any other with the offset distance; then both give the area and the four
        // bounds.
        words >> kind >> op >> a;
        Paths64 result;
        double arcLength = 0.0;
        if (kind == "bool") {
            std::string b;
            words >> b;
            Clipper64 c;
            c.addSubject(polys.at(a));
            c.addClip(polys.at(b));
            ASSERT_TRUE(c.execute(clipTypeOf(op), FillRule::EvenOdd, result));
        } else {
            double delta = 0;
            words >> delta;
            ClipperOffset offset;
            offset.addPath(polys.at(a), op == "miter" ? JoinType::Miter : JoinType::Round, EndType::Polygon);
            offset.execute(delta, result);
            // The round joins of a convex outline together sweep one full turn, so their arcs add
            // up to the circumference of a circle with radius |delta|. For the other cases
            // arcLength stays 0, which also selects the tight bounds tolerance below.
            if (op == "round")
                arcLength = 2.0 * M_PI * std::abs(delta);
        }
        double area = 0;
        Bounds expected;
        words >> area >> expected.minX >> expected.minY >> expected.maxX >> expected.maxY;
        // A failed extraction leaves the stream in the failed state, so this one check covers all
        // the words read from the line.
        ASSERT_FALSE(words.fail());
        // An outline 4000 units long allows an area error of 4001. A round offset by 1000 adds
        // about 6283 * 100 = 628,300 to its own outline's share. The final 1 keeps the tolerance
        // above zero for an empty result.
        const double tol = perimeter(result) * 1.0 + arcLength * 100.0 + 1.0;
        // The name is qualified because the local variable area hides the function. Only the size
        // is compared, since the sign depends on orientation.
        EXPECT_NEAR(std::abs(kelvora::clip::area(result)), area, tol);
        const Bounds got = boundsOf(result);
        // A join's arc gets a whole number of steps, so its chords may sag a little more than the
        // tolerance, and an extreme between two vertices is missed by that much.
        const double boundsTol = arcLength > 0 ? 250.0 : 1.0;
        EXPECT_NEAR(got.minX, expected.minX, boundsTol);
        EXPECT_NEAR(got.minY, expected.minY, boundsTol);
        EXPECT_NEAR(got.maxX, expected.maxX, boundsTol);
        EXPECT_NEAR(got.maxY, expected.maxY, boundsTol);
        ++cases;
    }
    // Without this count an empty or shortened oracle file would pass, because the loop would
    // simply check fewer cases.
    EXPECT_EQ(cases, 84);
}

// All source vertices carry z 5, so whichever corner an output vertex stems from, it must carry 5
// as well, including the extra vertices that round and square joins add. The inward case takes 200
// off each side of the 1000 square, so a 600 square is left to check.
TEST(ClipperAdapter, CarriesZFromSourceVertices)
{
    const Path64 square{{0, 0, 5}, {1000, 0, 5}, {1000, 1000, 5}, {0, 1000, 5}};
    struct Case {
        const char* name;
        JoinType join;
        double delta;
    };
    const Case cases[] = {
        {"miter outward", JoinType::Miter, 100},
        {"round outward", JoinType::Round, 300},
        {"square outward", JoinType::Square, 200},
        {"inward", JoinType::Round, -200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipperOffset offset;
        offset.addPath(square, c.join, EndType::Polygon);
        Paths64 out;
        offset.execute(c.delta, out);
        ASSERT_EQ(out.size(), 1u);
        for (const Point64& p : out[0])
            EXPECT_EQ(p.z, 5);
    }

    // Each corner keeps the z of the vertex it was built around.
    const Path64 ramp{{0, 0, 1}, {1000, 0, 2}, {1000, 1000, 3}, {0, 1000, 4}};
    ClipperOffset offset;
    offset.addPath(ramp, JoinType::Miter, EndType::Polygon);
    Paths64 out;
    offset.execute(100, out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 4u);
    for (const Point64& p : out[0]) {
        // The mitred outline runs from -100 to 1100 on both axes, so 500 separates its corners.
        // The corner (1100,-100) has x above and y below 500 and must carry 2, the z of (1000,0).
        const std::int64_t expected = p.x < 500 ? (p.y < 500 ? 1 : 4) : (p.y < 500 ? 2 : 3);
        EXPECT_EQ(p.z, expected) << p.x << "," << p.y;
    }
}

// The squares overlap from 500 to 1000 on both axes. Corner (1000,1000) comes from a and (500,500)
// from b, while (1000,500) and (500,1000) are places where edges cross and belong to neither
// input.
TEST(ClipperAdapter, CrossingsGetZeroAndKeptVerticesTheirZ)
{
    const Path64 a{{0, 0, 7}, {1000, 0, 7}, {1000, 1000, 7}, {0, 1000, 7}};
    const Path64 b{{500, 500, 9}, {1500, 500, 9}, {1500, 1500, 9}, {500, 1500, 9}};
    Clipper64 c;
    c.addSubject(a);
    c.addClip(b);
    c.setPreserveCollinear(true);
    Paths64 out;
    ASSERT_TRUE(c.execute(ClipType::Intersection, FillRule::EvenOdd, out));
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 4u);
    for (const Point64& p : out[0]) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        if (p.x == 1000 && p.y == 1000)
            EXPECT_EQ(p.z, 7);
        else if (p.x == 500 && p.y == 500)
            EXPECT_EQ(p.z, 9);
        else
            EXPECT_EQ(p.z, 0);
    }

    // A vertex shared by subject and clip takes the subject's z: the first added.
    const Path64 c1{{0, 0, 1}, {10, 0, 1}, {10, 10, 1}};
    const Path64 c2{{0, 0, 2}, {10, 0, 2}, {0, 10, 2}};
    Clipper64 shared;
    shared.addSubject(c1);
    shared.addClip(c2);
    // out still holds the intersection from above, so finding one path afterwards also shows that
    // execute replaces the contents rather than appending.
    ASSERT_TRUE(shared.execute(ClipType::Union, FillRule::NonZero, out));
    ASSERT_EQ(out.size(), 1u);
    for (const Point64& p : out[0]) {
        if (p.x == 0 && p.y == 0) {
            EXPECT_EQ(p.z, 1);
        }
    }
}

// The line runs from x = -500 to 1500 and the square cuts it to 0..1000. Both ends of the piece
// are crossings, so they carry z 0 and not the line's 3. With no closed subject, the closed output
// stays empty.
TEST(ClipperAdapter, OpenSubjectsAreClippedToLines)
{
    const Path64 line{{-500, 500, 3}, {1500, 500, 3}};
    const Path64 square{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
    Clipper64 c;
    c.addOpenSubject(line);
    c.addClip(square);
    Paths64 closed;
    Paths64 open;
    ASSERT_TRUE(c.execute(ClipType::Intersection, FillRule::EvenOdd, closed, open));
    EXPECT_TRUE(closed.empty());
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].size(), 2u);
    // The direction of the resulting line is left open, so its ends are sorted first. minmax
    // returns references to its arguments, which is fine here because they are elements of open
    // and outlive lo and hi.
    const auto [lo, hi] = std::minmax(open[0][0].x, open[0][1].x);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1000);
    for (const Point64& p : open[0]) {
        EXPECT_EQ(p.y, 500);
        EXPECT_EQ(p.z, 0);
    }
}

// The vertex (500,0) lies on the straight edge from (0,0) to (1000,0). The clip polygon encloses
// the whole subject, so the intersection has the subject's shape and only the option decides
// between 5 and 4 vertices.
TEST(ClipperAdapter, PreserveCollinearKeepsStraightRunVertices)
{
    const Path64 square{{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
    const Path64 big{{-10, -10, 0}, {2000, -10, 0}, {2000, 2000, 0}, {-10, 2000, 0}};
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Clipper64 c;
        c.setPreserveCollinear(keep);
        c.addSubject(square);
        c.addClip(big);
        Paths64 out;
        ASSERT_TRUE(c.execute(ClipType::Intersection, FillRule::EvenOdd, out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].size(), keep ? 5u : 4u);
    }
}

TEST(ClipperAdapter, RejectsCoordinatesOutsideRange)
{
    // The second x is 2^62, which fits in 64 bits, so the refusal comes from the classes' own
    // limit. Both refuse when the path is added, before any execute.
    const Path64 huge{{0, 0, 0}, {0x4000000000000000LL, 0, 0}, {0, 1000, 0}};
    Clipper64 c;
    try {
        c.addSubject(huge);
        FAIL() << "no exception";
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), "Coordinate outside allowed range");
    }
    ClipperOffset offset;
    EXPECT_THROW(offset.addPath(huge, JoinType::Round, EndType::Polygon), RangeError);
}

TEST(ClipperAdapter, SignedAreaFollowsOrientation)
{
    const Path64 ccw{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    Path64 cw(ccw.rbegin(), ccw.rend());
    EXPECT_DOUBLE_EQ(area(ccw), 100.0);
    EXPECT_DOUBLE_EQ(area(cw), -100.0);
    EXPECT_TRUE(isPositive(ccw));
    EXPECT_FALSE(isPositive(cw));
    // Signed areas add up, so the two orientations cancel: 100 - 100 = 0. In the same way a hole
    // with opposite orientation is subtracted from its outline.
    EXPECT_DOUBLE_EQ(area(Paths64{ccw, cw}), 0.0);
}

} // namespace kelvora::clip
