/*
 * Saves calculated toolpaths through File_Toolpath and loads them into a second project of the
 * same shape, checking bytes, values and the outcome of damaged input. The toolpaths are made by
 * hand: giveRoot() fills a strategy object with known layers and movements, and makeProject()
 * builds the same two parts with or without them. A load matches records to operations by
 * position, so the receiving project must already hold its parts, operations and strategy objects.
 * The sizes used here follow one layout: a 70-byte preamble, then 47 + 8 L + 33 M bytes for a
 * toolpath of L layers and M movements.
 */
#include "projectfile/file_toolpath.h"

#include "foundation/hostile_mutations.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"

#include "../model/placement_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using toolpath::TCMovementBaseData;

// A strategy object that calculates nothing: calculate() reports kDone at once and clear() does
// nothing. When a test expects an emptied movement list after a load, the emptying therefore
// cannot come from clear().
class StoredRoot : public toolpath::TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override { return kDone; }
    void clear() override {}
};

TCMovementBaseData movement(double x, double y, double z, std::uint8_t flags)
{
    TCMovementBaseData m;
    m.setRaw({x, y, z, 3, 1, 150, 40, flags});
    return m;
}

// Gives the operation a strategy object; with levels > 0 also a calculated toolpath of
// levels layers and moves movements.
StoredRoot* giveRoot(OperationBase* operation, int levels, int moves)
{
    auto root = std::make_unique<StoredRoot>();
    // The pointer is taken before the move because root is null afterwards. The operation then
    // owns the object, and callers get a plain pointer that they must not delete.
    StoredRoot* raw = root.get();
    operation->setToolpathRoot(std::move(root));
    // Levels fall by 2.5 from 10, so two of them are 10 and 7.5. A double holds these values
    // exactly, which lets the read-back test compare them with ==.
    for (int i = 0; i < levels; ++i)
        raw->layers().values().push_back(10.0 - 2.5 * i);
    for (int i = 0; i < moves; ++i)
        raw->movements().movements().push_back(movement(i, 2.0 * i, -0.5 * i, i == 0 ? 0x05 : 0x02));
    // With no levels and no moves the object stays uncalculated, the state of a project that waits
    // for a load.
    if (levels > 0 || moves > 0)
        raw->setCalculated();
    return raw;
}

std::string readBytes(const fs::path& path)
{
    // Binary mode keeps the bytes and their count exact on platforms that translate line ends. A
    // file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the caller loads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class FileToolpathTest : public ::testing::Test {
protected:
    // Two parts: part 0 with a 2-level, 3-movement toolpath and an operation without a
    // strategy object; part 1 with a 1-level, 2-movement toolpath.
    std::unique_ptr<KvProject> makeProject(bool withToolpaths)
    {
        auto project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        project->addNewPart(drivers.ball);
        Part* first = project->part(0);
        // addNewPart() supplies operation 0; this adds operation 1, which gets no strategy object.
        // It leaves the first 232 saved bytes equal to those of a one-operation file.
        first->addGeometryOperation();
        giveRoot(first->operation(0), withToolpaths ? 2 : 0, withToolpaths ? 3 : 0);
        giveRoot(project->part(1)->operation(0), withToolpaths ? 1 : 0, withToolpaths ? 2 : 0);
        return project;
    }

    fs::path path(const std::string& name) const { return fs::path(test::makeTempDir("kvt")) / name; }

    test::ModelDrivers drivers;
};

TEST_F(FileToolpathTest, OneOperationMatchesTheGoldenBytes)
{
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    giveRoot(project.part(0)->operation(0), 2, 3);
    File_Toolpath file(&project);
    file.setPath(path("one.kvt"));
    EXPECT_EQ(file.save(nullptr), 0);
    const std::string bytes = readBytes(file.getPath());
    // With L = 2 and M = 3 the record takes 47 + 16 + 99 = 162 bytes, which leaves 70 for the
    // preamble.
    EXPECT_EQ(bytes.size(), 232u);
    test::expectMatchesGolden(bytes, "projectfile/golden/one_operation.kvt");

    // A second such operation adds its 47 + 8 L + 33 M bytes and no preamble.
    project.part(0)->addGeometryOperation();
    giveRoot(project.part(0)->operation(1), 2, 3);
    file.save(nullptr);
    // The second save replaces the file instead of appending to it, so the size is 232 + 162 = 394
    // bytes.
    EXPECT_EQ(readBytes(file.getPath()).size(), 232u + 47 + 16 + 99);
}

TEST_F(FileToolpathTest, ToolpathsReadBackByPosition)
{
    auto saved = makeProject(true);
    File_Toolpath out(saved.get());
    out.setPath(File_Toolpath::pathForProject(path("job.kvj")));
    EXPECT_EQ(out.getPath().filename(), "job.kvt");
    out.save(nullptr);

    auto loaded = makeProject(false);
    File_Toolpath in(loaded.get());
    in.setPath(out.getPath());
    ASSERT_TRUE(in.load(nullptr));
    for (int p = 0; p < 2; ++p) {
        const OperationBase* a = saved->part(p)->operation(0);
        const OperationBase* b = loaded->part(p)->operation(0);
        SCOPED_TRACE(p);
        EXPECT_TRUE(b->isToolpathCalculated(true));
        EXPECT_EQ(b->lastCalculationResult(), 0);
        EXPECT_EQ(b->toolpathRoot()->layers().values(), a->toolpathRoot()->layers().values());
        // This must hold before the loop, which indexes both lists up to the saved count.
        ASSERT_EQ(b->toolpathRoot()->movementCount(), a->toolpathRoot()->movementCount());
        for (int i = 0; i < a->toolpathRoot()->movementCount(); ++i) {
            const auto x = a->toolpathRoot()->movements().movements()[i].raw();
            const auto y = b->toolpathRoot()->movements().movements()[i].raw();
            EXPECT_EQ(std::tie(x.x, x.y, x.z, x.gridColumn, x.extraValue, x.feedFactor, x.fraction, x.flags),
                      std::tie(y.x, y.y, y.z, y.gridColumn, y.extraValue, y.feedFactor, y.fraction, y.flags));
        }
    }
    EXPECT_TRUE(loaded->hasCalculatedToolpaths(true));
}

// A rotary operation draws and simulates its toolpath through its round grid, which stayed
// empty after a load until the operation's next edit.
TEST_F(FileToolpathTest, RotaryToolpathsGetTheirRoundGridOnLoad)
{
    drivers.machine->setRotationAxis(true, 0.0);
    const auto make = [this](bool rotary, bool withToolpath) {
        auto project = std::make_unique<KvProject>(false, drivers.machine);
        project->addGeometry(test::loadStlGeometry(test::boxFacets(Box3D::fromValues(0, -10, -10, 50, 10, 10)), "bar"));
        Part* part = project->part(project->addNewPart(drivers.ball));
        part->setUseRotationAxis(rotary, false);
        part->invalidateBoundings();
        part->updateBoundings(true);
        auto* operation = dynamic_cast<Operation*>(part->operation(0));
        operation->setStrategy(CircularOutsideIn);
        giveRoot(operation, withToolpath ? 1 : 0, withToolpath ? 2 : 0);
        return project;
    };
    for (const bool rotary : {true, false}) {
        SCOPED_TRACE(rotary ? "rotary" : "flat");
        auto saved = make(rotary, true);
        File_Toolpath out(saved.get());
        out.setPath(path("rotary.kvt"));
        out.save(nullptr);
        auto loaded = make(rotary, false);
        // This pointer is taken before the load and read after it, so the test relies on load()
        // filling the existing operation rather than replacing it. The flat round is the control:
        // same strategy, no rotation axis, no grid.
        const auto* operation = dynamic_cast<const Operation*>(loaded->part(0)->operation(0));
        ASSERT_EQ(operation->twister().count(), 0);
        File_Toolpath in(loaded.get());
        in.setPath(out.getPath());
        ASSERT_TRUE(in.load(nullptr));
        EXPECT_EQ(operation->twister().count() > 0, rotary);
    }
}

TEST_F(FileToolpathTest, DamagedFilesLoadFalseAndNeverKeepHalfARecord)
{
    auto saved = makeProject(true);
    File_Toolpath out(saved.get());
    out.setPath(path("good.kvt"));
    out.save(nullptr);
    const std::string good = readBytes(out.getPath());
    const std::size_t firstOperationEnd = 232; // the same bytes as a one-operation file

    std::string futureVersion = good;
    futureVersion[30] = 20;
    std::string hugeCount = good;
    // Offset 58 is where the first record keeps its level count. Read as little-endian, the eight
    // new bytes make 2^60 - 1, far more levels than the file could hold.
    hugeCount.replace(40 + 5 + 5 + 3 + 5, 8, std::string("\xff\xff\xff\xff\xff\xff\xff\x0f", 8));
    std::vector<test::Mutation> cases = {
        {"library version 20", futureVersion}, {"huge level count", hugeCount}, {"empty", ""}};
    // Cuts go up in steps of 7, so around the first record's end at 232 they fall at 231 and 238:
    // the shorter one must give no toolpath, the longer one a whole one.
    for (std::size_t cut = 0; cut < good.size(); cut += 7)
        cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
    for (int round = 0; round < test::hostileRounds(); ++round)
        for (test::Mutation& m : test::hostileMutations(good, 17 + round, 0, 200))
            cases.push_back(std::move(m));

    const fs::path damaged = path("damaged.kvt");
    for (const test::Mutation& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(damaged, c.bytes);
        auto loaded = makeProject(false);
        File_Toolpath in(loaded.get());
        in.setPath(damaged);
        const bool ok = in.load(nullptr);
        // Damage that keeps the length may still be readable, so the result is left open there;
        // the load must still return without throwing.
        if (c.bytes.size() < good.size()) {
            EXPECT_FALSE(ok);
        }
        // Whatever a cut file held is whole: the first toolpath with all its movements or none.
        const OperationBase* first = loaded->part(0)->operation(0);
        if (c.name.rfind("cut at ", 0) == 0) {
            EXPECT_EQ(first->isToolpathCalculated(), c.bytes.size() >= firstOperationEnd);
            EXPECT_EQ(first->toolpathRoot()->movementCount(), c.bytes.size() >= firstOperationEnd ? 3 : 0);
            EXPECT_FALSE(loaded->part(1)->operation(0)->isToolpathCalculated());
        }
    }
    EXPECT_FALSE(File_Toolpath(saved.get()).load(nullptr)); // no path
    File_Toolpath missing(saved.get());
    missing.setPath(path("missing.kvt"));
    EXPECT_FALSE(missing.load(nullptr));
}

TEST_F(FileToolpathTest, ACutShortRecordClearsItsOperation)
{
    auto saved = makeProject(true);
    File_Toolpath out(saved.get());
    out.setPath(path("cut.kvt"));
    out.save(nullptr);
    const std::string good = readBytes(out.getPath());
    // Ten bytes are less than one 33-byte movement, so the last record is cut inside its last
    // movement while the record of part 0 stays whole.
    writeBytes(out.getPath(), good.substr(0, good.size() - 10));

    auto loaded = makeProject(true); // holds an older toolpath in every operation
    File_Toolpath in(loaded.get());
    in.setPath(out.getPath());
    EXPECT_FALSE(in.load(nullptr));
    EXPECT_TRUE(loaded->part(0)->operation(0)->isToolpathCalculated(true));
    const OperationBase* cut = loaded->part(1)->operation(0);
    // The older toolpath has to go as well: left in place, it would pass for the result of this
    // load.
    EXPECT_FALSE(cut->isToolpathCalculated());
    EXPECT_EQ(cut->toolpathRoot()->movementCount(), 0);
}

TEST_F(FileToolpathTest, AFailedSaveLeavesTheOlderFileAndNoTemporaryFile)
{
    auto project = makeProject(true);
    const fs::path folder = path("x").parent_path();
    File_Toolpath file(project.get());
    file.setPath(folder / "missing folder" / "job.kvt");
    EXPECT_THROW(file.save(nullptr), std::exception);
    EXPECT_FALSE(fs::exists(folder / "missing folder"));

    // A target that is a folder cannot be replaced; the folder stays as it was.
    const fs::path blocked = folder / "blocked.kvt";
    fs::create_directory(blocked);
    file.setPath(blocked);
    EXPECT_THROW(file.save(nullptr), std::exception);
    EXPECT_TRUE(fs::is_directory(blocked));
    // A leftover is recognised by a further dot after the target's extension: a name such as
    // blocked.kvt.x would match, while the folder blocked.kvt itself does not.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".kvt."), std::string::npos) << entry.path();
}

} // namespace
} // namespace kelvora
