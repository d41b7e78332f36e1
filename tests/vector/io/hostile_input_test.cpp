// The 2D readers (DXF, SVG, EPS/Illustrator, vector data collections) and the polygon text
// form on damaged variants of the committed fixtures: each read must end with a result code or
// a std::exception, and the shapes of a successful read must approximate to finite points.
#include "foundation/core/progress.h"
#include "foundation/hostile_mutations.h"
#include "support/test_env.h"
#include "vector/curve_recognition.h"
#include "vector/io/file_dxf2d.h"
#include "vector/io/file_eps.h"
#include "vector/io/file_vector_data_collection.h"
#include "vector/io/file_svg.h"
#include "vector/polyline.h"
#include "vector/shape_list.h"
#include "vector/shapes/vector_data_shape.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace kelvora {
namespace {

// Lets a read run to its own end: a false from setPercentage would cancel it, and a cancelled read
// would skip the check of the points.
class QuietProgress : public IProgress {
public:
    void setCaption(int) override {}
    void setStatus(int, const std::string&, const std::string&) override {}
    bool setPercentage(int) override { return true; }
    bool isCancelled() override { return false; }
    void setBusy(bool) override {}
};

bool finitePoint(const Point3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Runs one reader on one damaged file. A std::exception or a result other than Loaded is an
// accepted end, and what such a read left in the shapes is not looked at; another kind of
// exception fails the test.
void readVector(File_VectorData& file)
{
    VectorData data;
    VectorDataShapeList shapes(data);
    QuietProgress progress;
    LoadResult result = LoadResult::ExceptionWhileLoading;
    try {
        result = file.read(progress, shapes, false, 30);
    } catch (const std::exception&) {
        return;
    } catch (...) {
        ADD_FAILURE() << "an exception that is no std::exception";
        return;
    }
    if (result != LoadResult::Loaded)
        return;
    for (int i = 0; i < shapes.count(); ++i) {
        VectorDataShape* shape = shapes.at(i);
        if (!shape)
            continue;
        // Approximating turns a shape's parameters into points, so a NaN or infinity that passed
        // through the read unnoticed surfaces here. This runs outside the try above: an exception
        // thrown now fails the test instead of counting as a refused file.
        for (const Point3D& p : shape->approximation())
            if (!finitePoint(p)) {
                ADD_FAILURE() << "shape " << i << " has a point that is not finite";
                return;
            }
    }
}

// Writes each damaged variant of bytes over the same temporary file and hands its path to read.
// The seed moves by 7919 per round, so seed 1 continues with 7920 and stays clear of the small
// neighbouring seeds that the callers pass.
void sweep(const std::string& bytes, const std::string& extension, std::uint32_t seed, int truncations, int edits,
           const std::function<void(const std::string&)>& read)
{
    // Without bytes there would be nothing to damage, and the sweep could pass without having
    // tested the reader.
    ASSERT_FALSE(bytes.empty());
    const std::string path = test::makeTempDir("hostile-vector") + "/input" + extension;
    for (int round = 0; round < test::hostileRounds(); ++round) {
        for (const test::Mutation& m : test::hostileMutations(bytes, seed + 7919u * round, truncations, edits)) {
            SCOPED_TRACE(m.name);
            ASSERT_TRUE(test::writeFileBytes(path, m.bytes));
            read(path);
            // A fatal assertion inside read only leaves read itself, so the failure has to be
            // asked for here. Stopping at once also leaves the failing variant as the last one
            // written to path.
            if (testing::Test::HasFailure())
                return;
        }
    }
}

TEST(HostileInput, VectorReadersSurviveDamagedFixtures)
{
    // The kind, not the file's extension, picks the reader below: .eps and .ai both go to
    // File_EPS.
    enum Kind { Dxf, Svg, Eps };
    // Files of some 14 kB (mostly DXF header) are cut and edited at fewer points.
    struct Fixture {
        const char* file;
        Kind kind;
        bool large = false;
    };
    const Fixture fixtures[] = {
        {"vector/data/dxf/block_array.dxf", Dxf, true},
        {"vector/data/dxf/circle_extrusion.dxf", Dxf, true},
        {"vector/data/dxf/ellipse_arc.dxf", Dxf, true},
        {"vector/data/dxf/hostile_nan.dxf", Dxf},
        {"vector/data/dxf/hostile_self_insert.dxf", Dxf},
        {"vector/data/dxf/hostile_short_knots.dxf", Dxf},
        {"vector/data/dxf/hostile_truncated.dxf", Dxf, true},
        {"vector/data/dxf/r12_polyline_bulges.dxf", Dxf},
        {"vector/data/dxf/r2000_lwpolyline_closed_bulges.dxf", Dxf, true},
        {"vector/data/dxf/spline.dxf", Dxf, true},
        {"vector/data/svg/doctype_entities.svg", Svg},
        {"vector/data/svg/icon_user_home.svg", Svg},
        {"vector/data/svg/paths.svg", Svg},
        {"vector/data/svg/shapes.svg", Svg},
        {"vector/data/svg/transforms.svg", Svg},
        {"vector/data/eps/illustrator8.eps", Eps},
        {"vector/data/eps/mac_cr.ai", Eps},
        {"vector/data/eps/pdf_content.ai", Eps},
        {"vector/data/eps/plotutils_graph.ai", Eps},
        // Circles of 100 km, and 60,000 circles from blocks nested in a block: each read makes
        // hundreds of thousands of points, so these are cut and edited at fewer points too.
        {"vector/data/readers/huge_circles.dxf", Dxf, true},
        {"vector/data/readers/huge_circles.svg", Svg, true},
        {"vector/data/readers/nested_panel.dxf", Dxf, true},
    };
    // Every fixture gets a seed of its own, 1 to 22 in the order of the table, so inserting a row
    // shifts the mutations of the rows after it.
    std::uint32_t seed = 1;
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        const std::string name = f.file;
        sweep(test::readFileBytes(test::dataPath(f.file)), name.substr(name.rfind('.')), seed++, f.large ? 8 : 20,
              f.large ? 12 : 30, [&f](const std::string& path) {
                  if (f.kind == Dxf) {
                      // The braces matter: with parentheses this line would declare a function
                      // taking a path, not a reader.
                      File_DXF2D file{std::filesystem::path(path)};
                      readVector(file);
                  } else if (f.kind == Svg) {
                      File_SVG file{std::filesystem::path(path)};
                      readVector(file);
                  } else {
                      File_EPS file{std::filesystem::path(path)};
                      readVector(file);
                  }
              });
        // The return in sweep ends only that fixture's run; without this check the loop would go
        // on to the next one.
        if (HasFailure())
            return;
    }
}

TEST(HostileInput, VectorDataCollectionFileSurvivesDamage)
{
    // Counts that promise more than the file holds must end with the file, not allocate ahead.
    sweep(test::readFileBytes(test::dataPath("vector/data/collection/two_files.bin")), ".bin", 23, 40, 120,
          [](const std::string& path) {
              // The collection must own its data, as the reader refuses one that only borrows, and
              // then there would be no points to check.
              VectorDataCollection collection(true);
              // The result is ignored on purpose: a failed read keeps what it had read so far, and
              // those points must be finite too. There is no try around it, so any exception fails
              // the test.
              File_VectorDataCollection(path).read(collection);
              for (int v = 0; v < collection.count(); ++v) {
                  for (const Polyline* c : collection.at(v)->curves()) {
                      for (int i = 0; i < c->count(); ++i)
                          ASSERT_TRUE(finitePoint(*c->getPoint(i))) << "point " << i;
                  }
              }
          });
}

// Damages the text in memory, without a file, and gives the same bytes to the polygon parser and
// then to the single point parser. Both may refuse by throwing a std::exception.
TEST(HostileInput, PolygonTextFormSurvivesDamage)
{
    // The corners mix zeros, fractions, a negative value and 1e6, which gives the mutations
    // different forms of number to damage.
    Polyline square;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.5, 0.0}, {10.5, -7.25}, {0.0, 1e6}})
        square.addPoint(x, y, 0.0);
    square.setClosed(true);
    std::string text;
    ASSERT_EQ(polylineToText(square, text), 4);
    for (int round = 0; round < test::hostileRounds(); ++round) {
        for (const test::Mutation& m : test::hostileMutations(text, 11u + 7919u * round, 20, 60)) {
            SCOPED_TRACE(m.name);
            Polyline curve;
            try {
                polylineFromText(m.bytes, curve);
            } catch (const std::exception&) {
                // Text that the polygon parser throws on ends its turn here and is not tried as a
                // single point.
                continue;
            }
            // Points are checked whatever polylineFromText returned, so a curve filled only in
            // part must be finite as well.
            for (int i = 0; i < curve.count(); ++i)
                ASSERT_TRUE(finitePoint(*curve.getPoint(i))) << "point " << i;
            Point2D point;
            try {
                // The point is looked at only when the parser reports success; a false is as good
                // an end as an exception.
                if (pointFromText(m.bytes, point)) {
                    ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
                }
            } catch (const std::exception&) {
            }
        }
    }
}

} // namespace
} // namespace kelvora
