#pragma once
// A project with one part whose geometry comes from a binary STL written here record by
// record (80-byte header, count, 50-byte records), read back through the STL load job: the
// placement, area and tab tests check the part's boxes against hand-computed values.

#include "foundation/core/observer_no_progress.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/io/geometry_load.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model_fixture.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {

inline void appendFloat(std::string& out, double v)
{
    const float f = static_cast<float>(v);
    char bytes[4];
    std::memcpy(bytes, &f, 4);
    out.append(bytes, 4);
}

inline std::string binaryStl(const std::vector<Facet>& facets)
{
    std::string out(80, ' ');
    const auto count = static_cast<std::uint32_t>(facets.size());
    char bytes[4];
    std::memcpy(bytes, &count, 4);
    out.append(bytes, 4);
    for (const Facet& f : facets) {
        for (const Point3D& p : {f.normal, f.vertex0, f.vertex1, f.vertex2}) {
            appendFloat(out, p.x);
            appendFloat(out, p.y);
            appendFloat(out, p.z);
        }
        out.append(2, '\0');
    }
    return out;
}

// The 12 outward triangles of a box.
inline std::vector<Facet> boxFacets(const Box3D& b)
{
    const Point3D c[8] = {{b.minX, b.minY, b.minZ}, {b.maxX, b.minY, b.minZ}, {b.maxX, b.maxY, b.minZ},
                          {b.minX, b.maxY, b.minZ}, {b.minX, b.minY, b.maxZ}, {b.maxX, b.minY, b.maxZ},
                          {b.maxX, b.maxY, b.maxZ}, {b.minX, b.maxY, b.maxZ}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 0, 4, 7}};
    std::vector<Facet> facets;
    for (const auto& q : quads) {
        facets.push_back(Facet::fromVertices(c[q[0]], c[q[1]], c[q[2]]));
        facets.push_back(Facet::fromVertices(c[q[0]], c[q[2]], c[q[3]]));
    }
    return facets;
}

// Writes the facets as a binary STL and loads it the way a user's file is loaded.
inline std::unique_ptr<Geometry> loadStlGeometry(const std::vector<Facet>& facets, const std::string& name)
{
    const std::string path = makeTempDir("placement_stl") + "/" + name + ".stl";
    EXPECT_TRUE(writeFileBytes(path, binaryStl(facets)));
    Observer_NoProgress silent;
    GeometryLoad load(path);
    std::unique_ptr<Geometry> geometry;
    EXPECT_EQ(load.load(silent, &geometry, nullptr), LoadResult::Loaded);
    return geometry;
}

class PlacementTest : public ::testing::Test {
protected:
    // The part's geometry: x 10..40, y 5..25, z -3..7.
    static constexpr Box3D kBox = Box3D::fromValues(10, 5, -3, 40, 25, 7);

    PlacementTest()
    {
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        part = project->part(0);
    }

    void addBoxGeometry(const Box3D& box = kBox)
    {
        project->addGeometry(loadStlGeometry(boxFacets(box), "box"));
        part->updateBoundings(true);
    }
    void enableRotationAxis() { drivers.machine->setRotationAxis(true, 0.0); }

    ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
};

inline void expectBox(const Box3D& actual, const Box3D& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.minX, expected.minX, tolerance);
    EXPECT_NEAR(actual.minY, expected.minY, tolerance);
    EXPECT_NEAR(actual.minZ, expected.minZ, tolerance);
    EXPECT_NEAR(actual.maxX, expected.maxX, tolerance);
    EXPECT_NEAR(actual.maxY, expected.maxY, tolerance);
    EXPECT_NEAR(actual.maxZ, expected.maxZ, tolerance);
}

} // namespace kelvora::test
