#include "default_project_fixture.h"

#include "gouge_check.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "model/operation/operation_base.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/context_load_control.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "projectfile/stored_default_project.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/fake_progress.h"
#include "support/machine_moves_check.h"
#include "support/part_machine_rules.h"
#include "support/rs274_reader.h"

#include <QSettings>

#include <algorithm>

#include <cmath>
#include <span>
#include <string>

namespace kelvora::test {
namespace {

// The program prints positions to 0.001 mm: a move may stand that far from where it was meant.
constexpr double kPrinted = 0.001;

class QuietLoadControl final : public IContextLoadControl {
public:
    void driversDirectoryMissing() override {}
};

} // namespace

void NcDefaultProject::SetUp()
{
    if (!rs274Available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    test::installStrategies();
    clearUserStore();
    // A first start on an empty configuration: it generates a cutter, a machine and a
    // postprocessor, and the default project is the one a fresh user store gives.
    context = std::make_unique<ApplicationContext>();
    context->setDefaultProjectFactory(&StoredDefaultProject::create);
    QuietLoadControl control;
    context->initialize(control, std::string());
}

void NcDefaultProject::TearDown()
{
    context.reset();
    clearUserStore();
    test::removeStrategies();
}

void NcDefaultProject::clearUserStore()
{
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
    raw.clear();
    raw.sync();
}

MachineMoveRules NcDefaultProject::machineRules(const Part& part, const Box3D& block, double rim)
{
    // The program's zero is the block's top. Where several operations share the program, the
    // fastest feed and the largest plunge rate among them bound every descent. The model keeps
    // feeds in mm/s.
    MachineMoveRules rules;
    rules.lowestZ = block.minZ - block.maxZ - rim;
    rules.stockExtent = MachineMoveRules::Extent{0.0, 0.0, block.maxX - block.minX, block.maxY - block.minY};
    if (const Cutter* cutter = part.firstOperation() ? part.firstOperation()->cutter() : nullptr) {
        rules.cutterRadius = cutter->getFluteRadius();
        rules.cornerRadius = cutterCornerRadius(*cutter);
    }
    rules.plungeRatePercent = 0;
    if (const MillingMachine* machine = part.project() ? part.project()->millingMachine() : nullptr)
        rules.minimumFeed = 60.0 * machine->getMinimumFeedrate();
    for (int k = 0; k < part.numberOfOperations(); ++k) {
        const OperationBase& op = *part.operation(k);
        rules.feedMmPerMin = std::max(rules.feedMmPerMin, 60.0 * op.feedrate());
        rules.plungeRatePercent = std::max(rules.plungeRatePercent, op.plungeRate());
    }
    return rules;
}

DefaultJobCheck NcDefaultProject::machineAndCheck(const std::vector<Facet>& facets, const std::string& path,
                                                  const std::function<void(Part&)>& prepare, JobChecks checks)
{
    DefaultJobCheck check;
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
    EXPECT_NEAR(block.minX, box.minX, 1e-4);
    EXPECT_NEAR(block.minY, box.minY, 1e-4);
    EXPECT_NEAR(block.maxX, box.maxX, 1e-4);
    EXPECT_NEAR(block.maxY, box.maxY, 1e-4);
    EXPECT_NEAR(block.maxZ, box.maxZ, 1e-4);
    if (!part.firstOperation() || !part.firstOperation()->cutter()) {
        ADD_FAILURE() << "the default project has no operation with a cutter";
        return check;
    }
    if (prepare)
        prepare(part);
    const Cutter* cutter = part.firstOperation()->cutter();

    FakeProgress progress;
    for (int k = 0; k < part.numberOfOperations(); ++k)
        if (part.operation(k)->calculate(&progress, false) != 0) {
            ADD_FAILURE() << "operation " << k << " was not calculated";
            return check;
        }
    {
        // Every operation of the part, as the batch output's view, which shows them all, has it.
        NcProgramInput input = collectNcProgram(part, 0, false);
        input.chained = true;
        NcProgramWriter writer(path, false);
        if (writer.write(input, nullptr) != NcWriteResult::Written) {
            ADD_FAILURE() << writer.errorText();
            return check;
        }
    }
    // The oracle's cutter a printed position narrower, so that a cutter passing a vertical
    // wall tangentially does not count as cutting into it.
    OracleCutter oracle = OracleCutter::fromCutter(*cutter);
    oracle.radius -= 0.7 * kPrinted;
    const BucketedFacets index(facets, oracle.radius);
    // One rs274 run serves both checks where the machine's is asked for: its straight moves are
    // the ones the heights are sampled along.
    Rs274Program program;
    if (checks.machineMoves) {
        std::vector<MachineMove> read;
        check.machine =
            checkMachineMoves(path, machineRules(part, block, oracle.height(oracle.radius) + kPrinted), &read);
        if (!check.machine.read) {
            ADD_FAILURE() << check.machine.text();
            return check;
        }
        program.programEnd = true;
        for (const MachineMove& m : read)
            if (m.turn == 0)
                program.moves.push_back({m.feed, m.x, m.y, m.z, m.a});
    } else {
        program = readWithRs274(path);
    }
    if (!program.errors.empty() || !program.programEnd) {
        ADD_FAILURE() << "rs274: " << joinedErrors(program);
        return check;
    }
    check.ran = true;

    // Back in the mesh's frame: the program's origin is the block's minimum corner at its top.
    auto frame = [&block](const Rs274Move& m) { return Point3D(m.x + block.minX, m.y + block.minY, m.z + block.maxZ); };
    // Within the block: the default borders take the tool's centre at most its radius beyond
    // the block's sides, so that its edge just clears them; no tip lies deeper than the block's
    // bottom less the height of the cutter's rim above its tip (where a rounded end reaches the
    // bottom's edge).
    const double reach = cutter->getFluteRadius() + kPrinted;
    const double deepest = block.minZ - oracle.height(oracle.radius) - kPrinted;
    if (checks.keepMoves)
        for (const Rs274Move& m : program.moves) {
            check.moves.push_back(frame(m));
            check.feed.push_back(m.feed);
        }
    for (std::size_t i = 1; i < program.moves.size(); ++i) {
        if (!program.moves[i].feed)
            continue;
        const Point3D a = frame(program.moves[i - 1]), b = frame(program.moves[i]);
        const bool beside = b.x < block.minX - reach || b.x > block.maxX + reach || b.y < block.minY - reach
                            || b.y > block.maxY + reach;
        if (((checks.block && beside) || b.z < deepest) && check.outside++ < 3)
            ADD_FAILURE() << "move " << i << " to (" << b.x << ", " << b.y << ", " << b.z << ") leaves the block";
        if (b.z > block.maxZ + kPrinted)
            ++check.aboveTop;
        if (!checks.belowDrop)
            continue;
        const int pieces = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / kSampleStep)));
        for (int k = 0; k <= pieces; ++k) {
            const double t = double(k) / pieces;
            const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y), z = a.z + t * (b.z - a.z);
            ++check.points;
            // no contact lies above the highest vertex within reach: the exact drop cannot pass z
            if (z >= index.highest(x, y))
                continue;
            // no drop at or below z is counted: the search needs to look no lower
            const double drop = index.dropAbove(oracle, x, y, z);
            if (drop == kNoContact)
                continue;
            if (drop - z > check.deepest) {
                check.deepest = drop - z;
                check.deepestAt = Point3D(x, y, z);
            }
            if (z >= drop - kGougeTol)
                continue;
            if (check.low++ < 3)
                check.firstLow += "move " + std::to_string(i) + " cuts in at (" + std::to_string(x) + ", "
                                  + std::to_string(y) + "): z " + std::to_string(z) + " is " + std::to_string(drop - z)
                                  + " below " + std::to_string(drop) + "\n";
        }
    }
    return check;
}

} // namespace kelvora::test
