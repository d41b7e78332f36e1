#pragma once
// Helpers of the 3D CAD format tests: reading a file through the load job into a builder,
// comparing two facet sets corner by corner in any order, and packing files into a ZIP.

#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_fakes.h"
#include "geometry/io/geometry_load.h"
#include "geometry/zip/zip_writer.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kelvora::test {

struct ReadOutcome {
    LoadResult result = LoadResult::ExceptionWhileLoading;
    std::vector<Facet> facets;
    Box3D bounds;
};

inline ReadOutcome readThroughLoadJob(const std::string& path)
{
    ReadOutcome out;
    GeometryBuilder builder;
    RecordingProgress progress;
    GeometryLoad load(path);
    out.result = load.loadFile(progress, &builder);
    for (std::uint64_t f = 0; f < builder.getFacetCount(); ++f)
        out.facets.push_back(builder.getFacet(f));
    out.bounds = builder.getBounds();
    return out;
}

inline bool sameTriangle(const Facet& a, const Facet& b, double tol)
{
    // Any turn of the corners, the winding kept.
    for (int shift = 0; shift < 3; ++shift) {
        bool all = true;
        for (int k = 0; k < 3 && all; ++k)
            all = a.vertex(k).equals(b.vertex(k + shift), tol);
        if (all)
            return true;
    }
    return false;
}

// Every facet of expected (scaled) has its own partner in actual.
inline void expectSameFacets(const std::vector<Facet>& actual, std::vector<Facet> expected, double tol,
                             double scale = 1.0)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (Facet& f : expected)
        f.scale(scale);
    std::vector<bool> used(actual.size(), false);
    int unmatched = 0;
    for (const Facet& e : expected) {
        bool found = false;
        for (std::size_t i = 0; i < actual.size() && !found; ++i)
            if (!used[i] && sameTriangle(actual[i], e, tol))
                used[i] = found = true;
        unmatched += found ? 0 : 1;
    }
    EXPECT_EQ(unmatched, 0);
}

// Writes each (entry path, text) into a ZIP at path through the program's writer.
inline void writePackage(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    const std::string dir = makeTempDir("package-parts-" + std::to_string(std::hash<std::string>()(path)));
    ZipWriter zip(path);
    zip.open();
    ASSERT_TRUE(zip.isOpen());
    int n = 0;
    for (const auto& [entry, text] : entries) {
        const std::string source = dir + "/part" + std::to_string(n++);
        ASSERT_TRUE(writeFileBytes(source, text));
        const std::size_t slash = entry.find_last_of('/');
        ASSERT_TRUE(zip.addFile(source, slash == std::string::npos ? entry : entry.substr(slash + 1),
                                slash == std::string::npos ? "" : entry.substr(0, slash)));
    }
    ASSERT_TRUE(zip.close());
}

} // namespace kelvora::test
