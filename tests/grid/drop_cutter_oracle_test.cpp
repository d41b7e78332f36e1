// The exact drop-cutter of tests/support against hand-derived contacts, and against dense
// sampling of single triangles for every cutter shape; its highest-first search against the full
// one, and its search over many facets, which leaves out contacts that cannot win, against the
// plain maximum over every contact.

#include "support/drop_cutter_oracle.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvora::test {
namespace {

using kelvora::test::kExactLengthTol;
const double kPi = std::acos(-1.0);

OracleCutter shape(OracleShape s, double radius, double tip = 0.0, double angle = 0.0)
{
    return OracleCutter{s, radius, tip, angle};
}

// A large triangle holding the plane z = z0 + sx x + sy y around the origin.
Facet plane(double z0, double sx, double sy)
{
    auto at = [&](double x, double y) { return Point3D(x, y, z0 + sx * x + sy * y); };
    return Facet::fromVertices(at(-100, -100), at(100, -100), at(0, 100));
}

TEST(DropCutterOracle, ClosedFormContacts)
{
    const double R = 3.0;
    const double s = 0.75; // facet slope
    const OracleCutter ball = shape(OracleShape::Ball, R);
    const OracleCutter flat = shape(OracleShape::Flat, R);
    const OracleCutter bull = shape(OracleShape::BullNose, R, 2.0);   // corner radius 1
    const OracleCutter vbit = shape(OracleShape::Cone, R, 0.0, 45.0); // h = r
    const OracleCutter ballTip = shape(OracleShape::ConeBallTip, R, 1.0, 30.0);
    const Point3D vertex(1.2, -0.9, 4.0);
    const double dv = std::hypot(1.2, 0.9);
    // A horizontal edge at distance 2.5 from the axis, and a rising one (slope m) at 1.0.
    const Point3D h0(-10, 2.5, 2.0), h1(10, 2.5, 2.0);
    const double m = 0.5;
    const Point3D e0(-10, 1.0, 2.0 - 10 * m), e1(10, 1.0, 2.0 + 10 * m);
    const Facet level = plane(5, 0, 0);

    struct Case {
        const char* name;
        double got;
        double expected;
    };
    const Case cases[] = {
        {"ball on a horizontal plane", dropCutter(ball, 0.3, 0.2, std::span(&level, 1)), 5.0},
        {"ball on a sloped plane", facetDrop(ball, 0, 0, plane(5, s, 0)), 5.0 + R * (std::sqrt(1 + s * s) - 1)},
        {"ball on a vertex", vertexDrop(ball, 0, 0, vertex), 4.0 - (R - std::sqrt(R * R - dv * dv))},
        {"ball on a horizontal edge", edgeDrop(ball, 0, 0, h0, h1), 2.0 - (R - std::sqrt(R * R - 2.5 * 2.5))},
        {"ball on a rising edge", edgeDrop(ball, 0, 0, e0, e1),
         2.0 - R + std::sqrt(R * R - 1.0) * std::sqrt(1 + m * m)},
        {"flat on a horizontal edge", edgeDrop(flat, 0, 0, h0, h1), 2.0},
        {"flat on a rising edge", edgeDrop(flat, 0, 0, e0, e1), 2.0 + m * std::sqrt(R * R - 1.0)},
        {"flat on a sloped plane", facetDrop(flat, 0, 0, plane(5, s, 0)), 5.0 + s * R},
        {"flat on a vertex", vertexDrop(flat, 0, 0, vertex), 4.0},
        {"bull-nose on an edge over its flat", edgeDrop(bull, 0, 0, Point3D(-9, 1.5, 2), Point3D(9, 1.5, 2)), 2.0},
        {"bull-nose on an edge over its corner", edgeDrop(bull, 0, 0, h0, h1), 2.0 - (1.0 - std::sqrt(1.0 - 0.25))},
        // The corner torus meets a plane as a ball of radius 1 moved out by the flat radius.
        {"bull-nose on a sloped plane", facetDrop(bull, 0, 0, plane(5, 0, s)),
         5.0 + 2.0 * s + (std::sqrt(1 + s * s) - 1)},
        {"V-bit on a plane flatter than its flank", facetDrop(vbit, 0, 0, plane(5, s, 0)), 5.0},
        {"V-bit on a plane steeper than its flank", facetDrop(vbit, 0, 0, plane(5, -2.0, 0)), 5.0 + 2.0 * R - R},
        {"V-bit on a vertex", vertexDrop(vbit, 0, 0, vertex), 4.0 - dv},
        // Plane cut of the cone: stationary where m = u / sqrt(d^2 + u^2).
        {"V-bit on a rising edge", edgeDrop(vbit, 0, 0, e0, e1),
         2.0 + m * (m / std::sqrt(1 - m * m)) - std::sqrt(1 + m * m / (1 - m * m))},
        {"ball tip inside its sphere", facetDrop(ballTip, 0, 0, plane(5, 0.2, 0)),
         5.0 + (1.0 / std::cos(kPi / 6)) * (std::sqrt(1 + 0.04) - 1)},
        {"vertex beyond the radius", vertexDrop(ball, 0, 0, Point3D(3.01, 0, 9)), kNoContact},
        {"triangle beyond the radius", facetDrop(ball, 0, 0, Facet::fromVertices({4, 0, 1}, {5, 0, 1}, {4, 1, 1})),
         kNoContact},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected == kNoContact)
            EXPECT_EQ(c.got, kNoContact);
        else
            EXPECT_NEAR(c.got, c.expected, kExactLengthTol);
    }
}

// Over single random triangles the oracle is the maximum of z - h(r) over the triangle: no
// sampled point is higher, and the densest samples come within the sampling's resolution.
TEST(DropCutterOracle, EqualsDenseSamplingOfTriangles)
{
    const OracleCutter cutters[] = {
        shape(OracleShape::Flat, 2.0),
        shape(OracleShape::Ball, 2.0),
        shape(OracleShape::BullNose, 2.0, 1.2),
        shape(OracleShape::Cone, 2.0, 0.0, 35.0),
        shape(OracleShape::ConeFlatTip, 2.0, 0.5, 25.0),
        shape(OracleShape::ConeBallTip, 2.0, 0.8, 20.0),
    };
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> xy(-2.5, 2.5), z(-1.0, 1.0);
    const int n = 400; // samples per triangle side
    for (const OracleCutter& cutter : cutters) {
        for (int trial = 0; trial < 12; ++trial) {
            SCOPED_TRACE(std::to_string(int(cutter.shape)) + " trial " + std::to_string(trial));
            const Facet f =
                Facet::fromVertices({xy(rng), xy(rng), z(rng)}, {xy(rng), xy(rng), z(rng)}, {xy(rng), xy(rng), z(rng)});
            const double exact = dropCutter(cutter, 0.0, 0.0, std::span(&f, 1));
            double sampled = kNoContact;
            for (int i = 0; i <= n; ++i)
                for (int j = 0; i + j <= n; ++j) {
                    const double a = double(i) / n, b = double(j) / n;
                    const Point3D p = f.vertex0 + (f.vertex1 - f.vertex0) * a + (f.vertex2 - f.vertex0) * b;
                    const double r = std::hypot(p.x, p.y);
                    if (r <= cutter.radius)
                        sampled = std::max(sampled, p.z - cutter.height(r));
                }
            if (sampled == kNoContact) {
                EXPECT_EQ(exact, kNoContact);
                continue;
            }
            EXPECT_LE(sampled, exact + kExactLengthTol);
            // Samples lie 1/400 of a side apart; near the rim h rises steeply, so allow for that.
            EXPECT_GE(sampled, exact - 0.01);
        }
    }
}

// Searching facets highest first stops early (from a floor too, where it is given one); over a
// heap of random triangles at different heights it finds the same height as the search over all
// of them, to the last bit.
TEST(DropCutterOracle, HighestFirstSearchEqualsTheFullSearch)
{
    const OracleCutter cutters[] = {
        shape(OracleShape::Flat, 2.0),
        shape(OracleShape::Ball, 2.0),
        shape(OracleShape::BullNose, 2.0, 1.2),
        shape(OracleShape::ConeBallTip, 2.0, 0.8, 20.0),
    };
    std::mt19937 rng(39);
    std::uniform_real_distribution<double> xy(-4.0, 4.0), z(-2.0, 2.0), spread(-1.5, 1.5);
    std::vector<Facet> heap;
    for (int k = 0; k < 80; ++k) {
        const Point3D c(xy(rng), xy(rng), z(rng));
        heap.push_back(Facet::fromVertices(c + Point3D(spread(rng), spread(rng), spread(rng)),
                                           c + Point3D(spread(rng), spread(rng), spread(rng)),
                                           c + Point3D(spread(rng), spread(rng), spread(rng))));
    }
    auto top = [](const Facet& f) { return std::max({f.vertex0.z, f.vertex1.z, f.vertex2.z}); };
    std::vector<Facet> sorted = heap;
    std::sort(sorted.begin(), sorted.end(), [&](const Facet& a, const Facet& b) { return top(a) > top(b); });
    int stoppedEarly = 0;
    for (const OracleCutter& cutter : cutters)
        for (double x = -5.0; x <= 5.0; x += 0.37)
            for (double y = -5.0; y <= 5.0; y += 0.41) {
                const double all = dropCutter(cutter, x, y, heap);
                ASSERT_EQ(dropCutterHighestFirst(cutter, x, y, sorted), all) << x << " " << y;
                for (const double floor : {-1.0, 0.5})
                    ASSERT_EQ(dropCutterHighestFirstAbove(cutter, x, y, sorted, floor), std::max(all, floor))
                        << "above " << floor << " at " << x << " " << y;
                stoppedEarly += all > top(sorted.back());
            }
    // the early stop is taken, not only the full search
    EXPECT_GT(stoppedEarly, 100);
}

// The search over a mesh passes its best so far to each edge and skips vertices and edges whose
// every contact lies lower, or out of the edge's reach; the index works out each facet's share
// of its contacts once and searches one bucket highest first, from a floor where it is given one
// (whatever lies lower is left out). Over seeded heaps of small and
// large triangles, steep and level, both give the plain maximum of every vertex, edge and facet
// contact (no contact left out), to the last bit, for every shape.
TEST(DropCutterOracle, SearchThatSkipsEqualsTheMaximumOfEveryContact)
{
    const OracleCutter cutters[] = {
        shape(OracleShape::Flat, 2.0),
        shape(OracleShape::Ball, 2.0),
        shape(OracleShape::BullNose, 2.0, 1.2),
        shape(OracleShape::BullNose, 2.0, 2.5),
        shape(OracleShape::Cone, 2.0, 0.0, 30.0),
        shape(OracleShape::ConeFlatTip, 2.0, 0.5, 45.0),
        shape(OracleShape::ConeBallTip, 2.0, 0.8, 20.0),
    };
    auto plainMaximum = [](const OracleCutter& cutter, double x, double y, const std::vector<Facet>& facets) {
        double best = kNoContact;
        for (const Facet& f : facets) {
            const Point3D* v[3] = {&f.vertex0, &f.vertex1, &f.vertex2};
            for (int k = 0; k < 3; ++k) {
                best = std::max(best, vertexDrop(cutter, x, y, *v[k]));
                best = std::max(best, edgeDrop(cutter, x, y, *v[k], *v[(k + 1) % 3]));
            }
            best = std::max(best, facetDrop(cutter, x, y, f));
        }
        return best;
    };
    int contacts = 0;
    for (const unsigned seed : {7u, 113u, 2024u}) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> xy(-3.0, 3.0), z(-2.0, 2.0), small(-0.4, 0.4), large(-2.5, 2.5),
            steep(-6.0, 6.0);
        std::vector<Facet> heap;
        for (int k = 0; k < 60; ++k) {
            const Point3D c(xy(rng), xy(rng), z(rng));
            auto corner = [&] {
                const double dx = k % 3 == 0 ? large(rng) : small(rng), dy = k % 3 == 0 ? large(rng) : small(rng);
                return c + Point3D(dx, dy, k % 4 == 1 ? steep(rng) : small(rng));
            };
            const Point3D a = corner(), b = corner(), d = corner();
            heap.push_back(Facet::fromVertices(a, b, d));
        }
        const OracleIndex index(heap, 2.0);
        for (const OracleCutter& cutter : cutters)
            for (double x = -4.0; x <= 4.0; x += 0.23)
                for (double y = -4.0; y <= 4.0; y += 0.29) {
                    const double plain = plainMaximum(cutter, x, y, heap);
                    ASSERT_EQ(dropCutter(cutter, x, y, heap), plain)
                        << "seed " << seed << ", shape " << int(cutter.shape) << ", at " << x << " " << y;
                    ASSERT_EQ(index.drop(cutter, x, y), plain)
                        << "indexed, seed " << seed << ", shape " << int(cutter.shape) << ", at " << x << " " << y;
                    for (const double floor : {-1.0, 0.5, 1.5})
                        ASSERT_EQ(index.dropAbove(cutter, x, y, floor), std::max(plain, floor))
                            << "above " << floor << ", seed " << seed << ", shape " << int(cutter.shape) << ", at " << x
                            << " " << y;
                    contacts += plain != kNoContact;
                }
    }
    // most points have triangles under the cutter
    EXPECT_GT(contacts, 10000);
}

} // namespace
} // namespace kelvora::test
