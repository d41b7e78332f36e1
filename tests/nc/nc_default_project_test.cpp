// What the batch output writes for a mesh on a fresh configuration, without a window: the
// drivers the first start generates, a new project made from the default project, the mesh as
// its geometry, every operation calculated and the part's program written. LinuxCNC's rs274
// reads each program back; taken back into the mesh's frame by the zero point (the block's
// minimum corner at its top), no point of any cutting move, sampled every 0.1 mm, lies more
// than 0.005 mm below the exact drop-cutter height over the mesh, and every move stays within
// the block. The meshes are the ones openscad made for the strategy sweep. Skips without rs274.

#include "gouge_check.h"

#include "drivers/cutter.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "model/settings/application_context.h"
#include "model/settings/context_load_control.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/operation/strategy_factory.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "projectfile/stored_default_project.h"
#include "toolpath/strategies/strategy_factory.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"
#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

// The program prints positions to 0.001 mm: a move may stand that far from where it was meant.
constexpr double kPrinted = 0.001;


// The exact drop-cutter over the facets whose box the cutter's disc can reach: facets in 1 mm
// buckets, each drop asks one bucket.
class BucketedFacets {
public:
    BucketedFacets(const std::vector<Facet>& facets, double reach) : m_facets(facets)
    {
        Box3D box = Box3D::emptyBox();
        for (const Facet& f : facets)
            for (const Point3D& p : {f.vertex0, f.vertex1, f.vertex2})
                box.extend(p.x, p.y, p.z);
        m_x0 = std::floor(box.minX - reach - 1.0);
        m_y0 = std::floor(box.minY - reach - 1.0);
        m_nx = int(std::ceil(box.maxX + reach + 1.0 - m_x0));
        m_ny = int(std::ceil(box.maxY + reach + 1.0 - m_y0));
        m_buckets.resize(std::size_t(m_nx) * std::size_t(m_ny));
        for (int k = 0; k < int(facets.size()); ++k) {
            const Facet& f = facets[std::size_t(k)];
            const int i0 = column(std::min({f.vertex0.x, f.vertex1.x, f.vertex2.x}) - reach);
            const int i1 = column(std::max({f.vertex0.x, f.vertex1.x, f.vertex2.x}) + reach);
            const int j0 = row(std::min({f.vertex0.y, f.vertex1.y, f.vertex2.y}) - reach);
            const int j1 = row(std::max({f.vertex0.y, f.vertex1.y, f.vertex2.y}) + reach);
            for (int i = i0; i <= i1; ++i)
                for (int j = j0; j <= j1; ++j)
                    m_buckets[std::size_t(i) * std::size_t(m_ny) + std::size_t(j)].push_back(k);
        }
    }
    double drop(const OracleCutter& cutter, double x, double y) const
    {
        double z = kNoContact;
        for (const int k : m_buckets[std::size_t(column(x)) * std::size_t(m_ny) + std::size_t(row(y))])
            z = std::max(z, dropCutter(cutter, x, y, std::span<const Facet>(&m_facets[std::size_t(k)], 1)));
        return z;
    }

private:
    int column(double x) const { return std::clamp(int(std::floor(x - m_x0)), 0, m_nx - 1); }
    int row(double y) const { return std::clamp(int(std::floor(y - m_y0)), 0, m_ny - 1); }

    const std::vector<Facet>& m_facets;
    std::vector<std::vector<int>> m_buckets;
    double m_x0 = 0.0, m_y0 = 0.0;
    int m_nx = 0, m_ny = 0;
};

class QuietLoadControl final : public IContextLoadControl {
public:
    void driversDirectoryMissing() override {}
};

class NcDefaultProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!rs274Available())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
        toolpath::registerStrategyFactory();
        clearUserStore();
        // A first start on an empty configuration: it generates a cutter, a machine and a
        // postprocessor, and the default project is the one a fresh user store gives.
        context = std::make_unique<ApplicationContext>();
        context->setDefaultProjectFactory(&StoredDefaultProject::create);
        QuietLoadControl control;
        context->initialize(control, std::string());
    }
    void TearDown() override
    {
        context.reset();
        clearUserStore();
        setStrategyFactory({});
        setStrategyInputsSupplier({});
    }
    static void clearUserStore()
    {
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.clear();
        raw.sync();
    }

    std::unique_ptr<ApplicationContext> context;
};

TEST_F(NcDefaultProject, ProgramsOnTheSweepMeshesStayAboveTheMeshAndWithinTheBlock)
{
    struct Mesh {
        const char* name;
        const char* path; // below the tests' data folder
    };
    // The sweep's meshes and the shaft that make-fixtures.sh made, the relief and the dome on a
    // plinth; the default project machines each with its generated cutter.
    const Mesh meshes[] = {
        {"walled pocket with posts", "toolpath/strategies/data/sweep/pocket.stl"},
        {"stepped block", "toolpath/strategies/data/sweep/stepped.stl"},
        {"bracket", "toolpath/strategies/data/sweep/bracket.stl"},
        {"shaft", "toolpath/strategies/data/sweep/shaft.stl"},
        {"relief", "toolpath/strategies/data/relief.stl"},
        {"dome on a plinth", "app/gl/batch_data/dome.stl"},
    };
    const std::string folder = makeTempDir("nc_default_project");
    for (const Mesh& mesh : meshes) {
        SCOPED_TRACE(mesh.name);
        const std::vector<Facet> facets = readBinaryStl(dataPath(mesh.path));
        ASSERT_GT(facets.size(), 10u);
        Box3D box = Box3D::emptyBox();
        for (const Facet& f : facets)
            for (const Point3D& p : {f.vertex0, f.vertex1, f.vertex2})
                box.extend(p.x, p.y, p.z);

        std::unique_ptr<KvProject> project = KvProject::createNewProject();
        GeometryBuilder builder;
        for (const Facet& f : facets)
            builder.addFacet(f);
        project->addGeometry(builder.createGeometry());
        Part& part = *project->part(0);
        part.updateBoundings(true);
        // A whole mesh is its own block.
        const Box3D block = part.materialBlock().box();
        ASSERT_NEAR(block.minX, box.minX, 1e-4);
        ASSERT_NEAR(block.minY, box.minY, 1e-4);
        ASSERT_NEAR(block.maxX, box.maxX, 1e-4);
        ASSERT_NEAR(block.maxY, box.maxY, 1e-4);
        ASSERT_NEAR(block.maxZ, box.maxZ, 1e-4);
        ASSERT_NE(part.firstOperation(), nullptr);
        const Cutter* cutter = part.firstOperation()->cutter();
        ASSERT_NE(cutter, nullptr);
        FakeProgress progress;
        for (int k = 0; k < part.numberOfOperations(); ++k)
            ASSERT_EQ(part.operation(k)->calculate(&progress, false), 0);

        const std::string path = folder + "/" + std::string(mesh.name) + ".nc";
        {
            // Every operation of the part, as the batch output's view, which shows them all, has it.
            NcProgramInput input = collectNcProgram(part, 0, false);
            input.chained = true;
            NcProgramWriter writer(path, false);
            ASSERT_EQ(writer.write(input, nullptr), NcWriteResult::Written) << writer.errorText();
        }
        const Rs274Program program = readWithRs274(path);
        ASSERT_TRUE(program.errors.empty()) << joinedErrors(program);
        ASSERT_TRUE(program.programEnd);

        // The oracle's cutter a printed position narrower, so that a cutter passing a vertical
        // wall tangentially does not count as cutting into it.
        OracleCutter oracle = OracleCutter::fromCutter(*cutter);
        oracle.radius -= 0.7 * kPrinted;
        const BucketedFacets index(facets, oracle.radius);
        int points = 0, low = 0, outside = 0;
        double deepest = 0.0;
        for (std::size_t i = 1; i < program.moves.size(); ++i) {
            // Back in the mesh's frame: the program's origin is the block's minimum corner at its top.
            auto frame = [&block](const Rs274Move& m) {
                return Point3D(m.x + block.minX, m.y + block.minY, m.z + block.maxZ);
            };
            const Point3D a = frame(program.moves[i - 1]), b = frame(program.moves[i]);
            if (!program.moves[i].feed)
                continue;
            // Within the block: the default borders take the tool's centre at most its radius
            // beyond the block's sides, so that its edge just clears them; no cut lies above the
            // block's top or below its bottom.
            const double reach = cutter->getFluteRadius() + kPrinted;
            if ((b.x < block.minX - reach || b.x > block.maxX + reach || b.y < block.minY - reach ||
                 b.y > block.maxY + reach || b.z < block.minZ - kPrinted || b.z > block.maxZ + kPrinted) &&
                outside++ < 3)
                ADD_FAILURE() << "move " << i << " to (" << b.x << ", " << b.y << ", " << b.z << ") leaves the block";
            const int pieces = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / kSampleStep)));
            for (int k = 0; k <= pieces; ++k) {
                const double t = double(k) / pieces;
                const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y), z = a.z + t * (b.z - a.z);
                const double drop = index.drop(oracle, x, y);
                ++points;
                if (drop == kNoContact || z >= drop - kGougeTol)
                    continue;
                deepest = std::max(deepest, drop - z);
                if (low++ < 3)
                    ADD_FAILURE() << "move " << i << " cuts in at (" << x << ", " << y << "): z " << z << " is "
                                  << drop - z << " below " << drop;
            }
        }
        EXPECT_GT(points, 1000);
        EXPECT_EQ(low, 0) << "deepest " << deepest << " mm";
        EXPECT_EQ(outside, 0);
    }
}

} // namespace
} // namespace kelvora::test
