// Meshes whose facets face inward come out of the load facing outward: grids skip back faces,
// so an inward top surface would never be machined. The fixtures are one solid openscad made,
// turned inward by data/inward/turn_facets.py; the small meshes here are built by hand.

#include "geometry/mesh_orientation.h"

#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_fakes.h"
#include "geometry/io/geometry_load.h"
#include "foundation/platform/thread_budget.h"
#include "support/split_box.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <tuple>
#include <vector>

namespace kelvora {
namespace {

using test::boxQuads;
using test::splitBox;

// A facet by its corners' centre, rounded to 1e-4 mm: the same facet in every copy.
using FacetKey = std::tuple<long, long, long>;

FacetKey keyOf(const Facet& f)
{
    const Point3D c = (f.vertex0 + f.vertex1 + f.vertex2) / 3.0;
    return {std::lround(c.x * 1e4), std::lround(c.y * 1e4), std::lround(c.z * 1e4)};
}

std::unique_ptr<Geometry> loadFixture(const std::string& name, MeshOrientation* report)
{
    test::FakeCadIOController controller;
    test::RecordingProgress progress;
    GeometryLoad load(test::dataPath("toolpath/strategies/data/inward/" + name));
    load.setCadIOController(&controller);
    std::unique_ptr<Geometry> geometry;
    EXPECT_EQ(load.load(progress, &geometry, nullptr), LoadResult::Loaded);
    *report = load.orientation();
    return geometry;
}

// Every facet's normal is the one of the same facet of the outward solid, and its corners wind
// counter-clockwise round it.
void expectFacingLike(const Geometry& geometry, const std::map<FacetKey, Point3D>& outward)
{
    ASSERT_EQ(geometry.getFacetCount(), outward.size());
    int wrong = 0;
    for (std::uint64_t f = 0; f < geometry.getFacetCount(); ++f) {
        const Facet facet = geometry.getFacet(f);
        const auto it = outward.find(keyOf(facet));
        ASSERT_NE(it, outward.end()) << f;
        const Point3D wound = Facet::fromVertices(facet.vertex0, facet.vertex1, facet.vertex2).normal;
        if ((Point3D::dot(facet.normal, it->second) < 0.999 || Point3D::dot(wound, it->second) < 0.999) && wrong++ < 3)
            ADD_FAILURE() << "facet " << f << " faces inward";
    }
}

TEST(MeshOrientation, InwardCopiesOfASolidLoadFacingOutward)
{
    MeshOrientation reference;
    const std::unique_ptr<Geometry> roof = loadFixture("roof.stl", &reference);
    ASSERT_NE(roof, nullptr);
    // admesh found the openscad solid closed and outward: the load leaves it alone.
    EXPECT_EQ(reference.turned, 0u);
    EXPECT_EQ(reference.normalsAgainstCorners, 0u);
    std::map<FacetKey, Point3D> outward;
    for (std::uint64_t f = 0; f < roof->getFacetCount(); ++f)
        outward[keyOf(roof->getFacet(f))] = roof->getFacetNormal(f);
    ASSERT_EQ(outward.size(), roof->getFacetCount());

    struct Case {
        const char* file;
        bool normalsAgainstCorners; // every normal inward, the corners wound outward
    };
    const Case cases[] = {
        {"normals-in-ascii.stl", true},
        {"normals-in.stl", true},
        {"inside-out.stl", false}, // normals and corners both inward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MeshOrientation report;
        const std::unique_ptr<Geometry> geometry = loadFixture(c.file, &report);
        ASSERT_NE(geometry, nullptr);
        expectFacingLike(*geometry, outward);
        EXPECT_EQ(report.facets, roof->getFacetCount());
        EXPECT_EQ(report.turned, roof->getFacetCount());
        EXPECT_EQ(report.normalsAgainstCorners, c.normalsAgainstCorners ? roof->getFacetCount() : 0u);
        EXPECT_EQ(report.cornerOrderTaken(), c.normalsAgainstCorners);
    }
}

enum class Normal { Outward, Inward, Zero };

struct Quad {
    std::array<Point3D, 4> corners;
    bool cornersInward = false; // wound clockwise seen from outside
    Normal normal = Normal::Outward;
};

void addQuad(GeometryBuilder& b, const Quad& q)
{
    std::array<Point3D, 4> p = q.corners;
    if (q.cornersInward)
        std::swap(p[1], p[3]);
    for (const auto& t : {std::array<Point3D, 3>{p[0], p[1], p[2]}, std::array<Point3D, 3>{p[0], p[2], p[3]}}) {
        Point3D n = Facet::fromVertices(q.corners[0], q.corners[1], q.corners[2]).normal;
        if (q.normal == Normal::Inward)
            n = -n;
        else if (q.normal == Normal::Zero)
            n = Point3D();
        ASSERT_TRUE(b.addFacet(t[0], t[1], t[2], n));
    }
}

TEST(MeshOrientation, EachPieceTakesTheWindingThatClosesItAndFacesUpFromAbove)
{
    const Point3D lo(0, 0, 0), hi(10, 8, 5);
    const auto box = boxQuads(lo, hi);
    const auto far = boxQuads({20, 0, 0}, {26, 6, 4});
    const auto cavity = boxQuads({2, 2, 1}, {8, 6, 4});
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        std::uint64_t turned;
        std::uint64_t turnedToCornerOrder;
    };
    auto solid = [](const std::vector<std::array<Point3D, 4>>& faces, bool cornersInward, Normal normal) {
        std::vector<Quad> quads;
        for (const auto& f : faces)
            quads.push_back({f, cornersInward, normal});
        return quads;
    };
    auto join = [](std::vector<Quad> a, const std::vector<Quad>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<Quad> oneWrongNormal = solid(box, false, Normal::Outward);
    oneWrongNormal[5].normal = Normal::Inward; // the top's normals point down
    std::vector<Quad> zeroNormalsInward = solid(box, true, Normal::Zero);
    std::vector<Quad> openTop = solid({box[0], box[1], box[2], box[3], box[4]}, false, Normal::Outward);
    // a 4 x 4 lid facing down, its quads joined or each lifted a little off the last
    auto lid = [](bool apart) {
        std::vector<Quad> quads;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const double z = apart ? 5.0 + 0.01 * (4 * i + j) : 5.0;
                quads.push_back(
                    {{Point3D(i, j, z), Point3D(i + 1, j, z), Point3D(i + 1, j + 1, z), Point3D(i, j + 1, z)},
                     true,
                     Normal::Inward});
            }
        return quads;
    };
    const Case cases[] = {
        {"closed box as read", solid(box, false, Normal::Outward), 0, 0},
        {"closed box without normals", solid(box, false, Normal::Zero), 0, 0},
        // the file's normal wound the top against its corners, which close the box
        {"top normal against its corners", oneWrongNormal, 2, 2},
        {"corners inward, no normals", zeroNormalsInward, 12, 0},
        // an open surface: what a cutter from above meets faces up
        {"a lid facing down", lid(false), 32, 0},
        {"a lid facing up", solid({box[5]}, false, Normal::Outward), 0, 0},
        // facets that share no corner say nothing about the outside
        {"loose facets facing down", lid(true), 0, 0},
        // a box without its top, its outside out: seen from above its floor shows its back
        {"open box facing out", openTop, 10, 0},
        // two solids, only the second inside out
        {"two boxes, one inside out", join(solid(box, false, Normal::Outward), solid(far, true, Normal::Inward)), 12,
         0},
        // a box with a cavity: the cavity's walls face into it, away from the material
        {"hollow box as read", join(solid(box, false, Normal::Outward), solid(cavity, true, Normal::Inward)), 0, 0},
        {"hollow box inside out", join(solid(box, true, Normal::Inward), solid(cavity, false, Normal::Outward)), 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeometryBuilder b;
        for (const Quad& q : c.quads)
            addQuad(b, q);
        const MeshOrientation report = orientOutward(b);
        EXPECT_EQ(report.facets, 2 * c.quads.size());
        EXPECT_EQ(report.turned, c.turned);
        EXPECT_EQ(report.turnedToCornerOrder, c.turnedToCornerOrder);
        // Turned or not, every facet's stored normal follows its corners, and of a box face's
        // two facets both face the same way.
        for (std::uint64_t f = 0; f < b.getFacetCount(); ++f) {
            const Facet facet = b.getFacet(f);
            const Point3D wound = Facet::fromVertices(facet.vertex0, facet.vertex1, facet.vertex2).normal;
            EXPECT_GT(Point3D::dot(wound, facet.normal), 0.999) << f;
        }
        // A second pass finds nothing left to turn.
        EXPECT_EQ(orientOutward(b).turned, 0u);
    }
}

// A shared corner is one corner however far apart in the file its repeats lie: an inside-out
// box whose faces are scattered among many loose triangles still closes and turns whole.
TEST(MeshOrientation, CornersMetFarApartStillJoin)
{
    const auto box = boxQuads({0, 0, 0}, {10, 8, 5});
    constexpr int kLooseBetweenFaces = 40000;
    GeometryBuilder b;
    int loose = 0;
    for (const auto& face : box) {
        addQuad(b, {face, true, Normal::Inward});
        // triangles of their own, each corner met once, far off the box
        for (int k = 0; k < kLooseBetweenFaces; ++k, ++loose) {
            const double x = 1000.0 + 0.5 * loose;
            ASSERT_TRUE(b.addFacet({x, 0, 0}, {x, 1, 0}, {x, 0, 1}, {1, 0, 0}));
        }
    }
    const MeshOrientation report = orientOutward(b);
    EXPECT_EQ(report.facets, 12u + 6u * kLooseBetweenFaces);
    EXPECT_EQ(report.turned, 12u); // the box's, and no loose triangle
    EXPECT_EQ(report.turnedToCornerOrder, 0u);
}

// Pieces whose facets lie all over the file, so that they span the runs the threads walk apart
// and join through the links between runs: boxes with finely split faces and facets turned at
// random, one holding a cavity, and twisted strips that no winding makes consistent. Every box
// faces outward and the cavity into itself, the strips stay as read, and one thread gives the
// same facets as several.
TEST(MeshOrientation, PiecesSpreadOverTheThreadsJoinWhole)
{
    struct Expected {
        Point3D centre; // of the facet's box
        int facing;     // +1 away from the centre, -1 towards it, 0 as read
    };
    std::mt19937 rng(77);
    std::vector<std::pair<std::array<Point3D, 3>, Expected>> facets, attached;
    std::uint64_t flipped = 0;
    auto addBox = [&](const Point3D& lo, const Point3D& hi, int facing) {
        const Point3D centre = (lo + hi) / 2.0;
        for (std::array<Point3D, 3> t : splitBox(lo, hi, 24)) {
            if (facing < 0)
                std::swap(t[1], t[2]);
            if (rng() % 3 == 0) {
                std::swap(t[1], t[2]);
                ++flipped;
            }
            facets.push_back({t, {centre, facing}});
        }
    };
    for (int k = 0; k < 9; ++k) {
        const Point3D lo(30.0 * k, 0, 0);
        addBox(lo, lo + Point3D(20, 12, 8), 1);
    }
    addBox({4, 3, 2}, {14, 9, 6}, -1); // the cavity in the first box
    // Strips twisted half a turn round circles of radius 10 about (30 k, -40).
    constexpr int kStripSegments = 48;
    for (int k = 0; k < 6; ++k) {
        const Point3D axis(30.0 * k, -40, 0);
        auto stripPoint = [&](int i, double side) {
            // the end meets the start turned over, at exactly the start's corners
            if (i == kStripSegments) {
                i = 0;
                side = -side;
            }
            const double t = 2.0 * std::numbers::pi * i / kStripSegments;
            const Point3D radial(std::cos(t), std::sin(t), 0);
            const Point3D across = radial * std::cos(t / 2) + Point3D(0, 0, std::sin(t / 2));
            return axis + radial * 10.0 + across * side;
        };
        for (int i = 0; i < kStripSegments; ++i) {
            const Point3D a = stripPoint(i, -1), b = stripPoint(i + 1, -1), c = stripPoint(i + 1, 1),
                          d = stripPoint(i, 1);
            (k == 0 ? attached : facets).push_back({{a, b, c}, {axis, 0}});
            (k == 0 ? attached : facets).push_back({{a, c, d}, {axis, 0}});
        }
        if (k == 0) // a triangle on its edge, first in the file
            facets.insert(facets.begin(),
                          {{stripPoint(1, -1), stripPoint(0, -1), stripPoint(0, -1) + Point3D(0, 0, -3)}, {axis, 0}});
    }
    // The first strip whole in the last run, joined to the file's first facet: its own walk
    // finds it twisted before the link between runs joins it to that facet.
    std::shuffle(facets.begin() + 1, facets.end(), rng);
    facets.insert(facets.end(), attached.begin(), attached.end());
    ASSERT_GT(facets.size(), std::size_t(4) << 14); // several runs of facets

    auto build = [&](GeometryBuilder& b) {
        for (const auto& [t, e] : facets)
            ASSERT_TRUE(b.addFacet(t[0], t[1], t[2], Facet::fromVertices(t[0], t[1], t[2]).normal));
    };
    GeometryBuilder asRead, one, several;
    build(asRead);
    build(one);
    build(several);
    MeshOrientation reportOne, reportSeveral;
    {
        const platform::ThreadBudgetScope budget(1);
        reportOne = orientOutward(one);
    }
    {
        const platform::ThreadBudgetScope budget(6);
        reportSeveral = orientOutward(several);
    }
    EXPECT_EQ(reportOne.turned, flipped);
    EXPECT_EQ(reportSeveral.turned, flipped);
    int wrong = 0;
    for (std::uint64_t f = 0; f < several.getFacetCount(); ++f) {
        const Facet got = several.getFacet(f);
        const Facet alone = one.getFacet(f);
        ASSERT_EQ(got.vertex0, alone.vertex0) << f;
        ASSERT_EQ(got.vertex1, alone.vertex1) << f;
        ASSERT_EQ(got.vertex2, alone.vertex2) << f;
        const Expected& expected = facets[std::size_t(f)].second;
        if (expected.facing == 0) {
            const Facet read = asRead.getFacet(f);
            EXPECT_TRUE(got.vertex0 == read.vertex0 && got.vertex1 == read.vertex1 && got.vertex2 == read.vertex2) << f;
            continue;
        }
        const Point3D wound = Facet::fromVertices(got.vertex0, got.vertex1, got.vertex2).normal;
        const Point3D out = (got.vertex0 + got.vertex1 + got.vertex2) / 3.0 - expected.centre;
        if (Point3D::dot(wound, out) * expected.facing <= 0.0 && wrong++ < 3)
            ADD_FAILURE() << "facet " << f << " faces the wrong way";
    }
}

// Whether a closed piece lies inside another is told by a ray up from a point on one of its
// facets, the first in the file: where that point lies on a line of the other piece's mesh, the
// ray meets that mesh on an edge or corner its facets share, which counts as one crossing.
// Boxes on regular meshes, each face of every box first in turn and facets turned at random:
// each box faces away from its material, a cavity into itself.
TEST(MeshOrientation, PiecesOnTheLinesOfTheMeshAroundThemFaceAwayFromTheirMaterial)
{
    struct Box {
        Point3D lo, hi;
        int split;
        int facing; // +1 a solid, -1 a cavity
    };
    // The outer mesh has lines every 4/11 mm across x and y, at every multiple of 4 mm among them.
    const Box outer{{0, 0, 0}, {40, 40, 30}, 110, 1};
    // walls on the outer mesh's lines; its own lines every 2 mm in x and 4 mm in y
    const Box cavity{{12, 8, 6}, {24, 32, 18}, 6, -1};
    struct Case {
        const char* name;
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {"a cavity on the outer mesh's lines", {outer, cavity}},
        // its walls on the lines of both meshes around it
        {"a solid in a cavity in a solid", {outer, cavity, {{16, 12, 9}, {20, 24, 15}, 2, 1}}},
        {"two solids side by side", {outer, {{44, 8, 0}, {56, 32, 30}, 6, 1}}},
        {"a cavity on no line", {outer, {{12.3, 8.7, 6.1}, {23.9, 27.55, 17.3}, 5, -1}}},
    };
    std::mt19937 rng(11);
    for (const Case& c : cases)
        for (int firstFace = 0; firstFace < 6; ++firstFace) {
            SCOPED_TRACE(testing::Message() << c.name << ", face " << firstFace << " first");
            GeometryBuilder b;
            std::vector<std::pair<Point3D, int>> expected; // per facet: its box's centre, its facing
            std::uint64_t flipped = 0;
            for (const Box& box : c.boxes)
                for (std::array<Point3D, 3> t : splitBox(box.lo, box.hi, box.split, firstFace)) {
                    if (box.facing < 0)
                        std::swap(t[1], t[2]);
                    if (rng() % 3 == 0) {
                        std::swap(t[1], t[2]);
                        ++flipped;
                    }
                    ASSERT_TRUE(b.addFacet(t[0], t[1], t[2], Facet::fromVertices(t[0], t[1], t[2]).normal));
                    expected.emplace_back((box.lo + box.hi) / 2.0, box.facing);
                }
            EXPECT_EQ(orientOutward(b).turned, flipped);
            int wrong = 0;
            for (std::uint64_t f = 0; f < b.getFacetCount(); ++f) {
                const Facet got = b.getFacet(f);
                const Point3D wound = Facet::fromVertices(got.vertex0, got.vertex1, got.vertex2).normal;
                const Point3D out = (got.vertex0 + got.vertex1 + got.vertex2) / 3.0 - expected[f].first;
                if (Point3D::dot(wound, out) * expected[f].second <= 0.0 && wrong++ < 3)
                    ADD_FAILURE() << "facet " << f << " faces the wrong way";
            }
        }
}

} // namespace
} // namespace kelvora
