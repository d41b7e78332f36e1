// The driver files (cutter, postprocessor, machine) on damaged variants of the committed
// fixtures: a load must succeed, fail or throw a std::exception, and a loaded driver's
// dimensions must be finite.
#include "drivers/cutter.h"
#include "drivers/file_cutter.h"
#include "drivers/file_milling_machine.h"
#include "drivers/file_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/hostile_mutations.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace kelvora {
namespace {

// std::isfinite turns down NaN and both infinities. An empty list counts as finite.
bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

enum class Kind { Cutter, PostProcessor, Machine };

// Loads path as the driver kind and checks what loaded. Exceptions other than std::exception
// fail the test.
void loadDriver(Kind kind, const std::string& path)
{
    // A std::exception is an accepted answer to a damaged file and is swallowed. What remains to
    // be caught is a crash, a hang, a foreign exception or a value that is not finite.
    try {
        if (kind == Kind::Cutter) {
            File_Cutter file(path, std::make_unique<Cutter>());
            // A load that returns false has refused the file, so there is nothing to check.
            if (file.load()) {
                const Cutter& c = *file.getCutter();
                EXPECT_TRUE(allFinite({c.getFreeLength(), c.getShaftDiameter(), c.getSlopeAngle(), c.getFluteLength(),
                                       c.getCuttingLength(), c.getTipDiameter(), c.getCuttingAngle(),
                                       c.getAutoFeedrate(), c.getSpecialCutterWidth()}));
            }
        } else if (kind == Kind::PostProcessor) {
            File_PostProcessor file(path, std::make_unique<PostProcessor>());
            // Whether the load succeeds does not matter here, just that it ends in one of the
            // accepted ways.
            static_cast<void>(file.load());
        } else {
            File_MillingMachine file(path, std::make_unique<MillingMachine>(), nullptr);
            if (file.load()) {
                const MillingMachine& m = *file.getMillingMachine();
                EXPECT_TRUE(allFinite({m.getWorkingAreaZSize(), m.getColletDiameter(), m.getMotorDiameter(),
                                       m.getToolholderHeight(), m.getMinimumFeedrate(), m.getDefaultFeedrate(),
                                       m.getMaximumFeedrate(), m.getAxisCentreLevel(), m.getDist5thTo4thAxis(),
                                       m.getMillingTimeCorrectionFactor()}));
            }
        }
    } catch (const std::exception&) {
    } catch (...) {
        ADD_FAILURE() << "an exception that is no std::exception";
    }
}

// Every variant is written over the same file and loaded from there, so the real path from disk
// through the parser to the driver is exercised.
TEST(HostileInput, DriverFilesSurviveDamage)
{
    struct Fixture {
        const char* file;
        Kind kind;
    };
    const Fixture fixtures[] = {
        {"drivers/data/cutter_70.ctr", Kind::Cutter},           {"drivers/data/library/ballr3.ctr", Kind::Cutter},
        {"drivers/data/library/flat_71.ctr", Kind::Cutter},     {"drivers/data/old_5_5.ppr", Kind::PostProcessor},
        {"drivers/data/library/grbl.ppr", Kind::PostProcessor}, {"drivers/data/library/laser_table.mch", Kind::Machine},
        {"drivers/data/library/router_71.mch", Kind::Machine},
    };
    std::uint32_t seed = 1;
    for (const Fixture& f : fixtures) {
        const std::string name = f.file;
        // Keeps the fixture's extension: "drivers/data/cutter_70.ctr" gives "/input.ctr".
        const std::string path = test::makeTempDir("hostile-driver") + "/input" + name.substr(name.rfind('.'));
        const std::string bytes = test::readFileBytes(test::dataPath(f.file));
        // An empty result would mean that the fixture was not read, and the rounds below would
        // damage nothing.
        ASSERT_FALSE(bytes.empty()) << f.file;
        for (int round = 0; round < test::hostileRounds(); ++round) {
            // The seed depends just on the fixture and the round, so a failure can be repeated:
            // the first fixture uses 1 in round 0 and 7920 in round 1, the second 2 and 7921.
            for (const test::Mutation& m : test::hostileMutations(bytes, seed + 7919u * round, 20, 30)) {
                SCOPED_TRACE(name + ": " + m.name);
                ASSERT_TRUE(test::writeFileBytes(path, m.bytes));
                loadDriver(f.kind, path);
                // Failures inside loadDriver do not end this loop by themselves. Stopping here
                // leaves one report, with the trace naming the fixture and the mutation.
                if (HasFailure())
                    return;
            }
        }
        ++seed;
    }
}

TEST(DriverFiles, RejectNumbersThatAreNotFinite)
{
    // Read as stod reads them, "nan" and "inf" were numbers: a cutter of infinite free length
    // loaded as if it were sound.
    struct Case {
        const char* name;
        Kind kind;
        // Ends right after the equals sign, so that appending a value and a line end completes the
        // file.
        std::string head; // the value follows
    };
    const Case cases[] = {
        {"cutter diameter", Kind::Cutter, "[Kelvora Cutter]\r\nVersion = 8.1\r\nDiameter = "},
        {"cutter free length", Kind::Cutter, "[Kelvora Cutter]\r\nVersion = 8.1\r\nFreeLength = "},
        {"machine working area", Kind::Machine, "[Kelvora Machine]\r\nVersion = 8.1\r\nWorkingAreaXSize = "},
        {"postprocessor factor", Kind::PostProcessor,
         "[Kelvora PostProcessor]\r\nVersion = 8.1\r\n[Movement Coordinates]\r\nXFactor = "},
    };
    const std::string path = test::makeTempDir("driver-not-finite") + "/driver.ini";
    // The class is picked by kind and not by extension, which is why a single file name serves all
    // three.
    const auto load = [&path](Kind kind) {
        if (kind == Kind::Cutter)
            return File_Cutter(path, std::make_unique<Cutter>()).load();
        if (kind == Kind::Machine)
            return File_MillingMachine(path, std::make_unique<MillingMachine>(), nullptr).load();
        return File_PostProcessor(path, std::make_unique<PostProcessor>()).load();
    };
    for (const Case& c : cases) {
        for (const char* value : {"nan", "inf", "-inf"}) {
            SCOPED_TRACE(std::string(c.name) + " " + value);
            ASSERT_TRUE(test::writeFileBytes(path, c.head + value + "\r\n"));
            // The type is checked as well: any other exception, or a load that merely returns
            // false, fails the test.
            EXPECT_THROW(load(c.kind), std::invalid_argument);
        }
        // The counter-check: with an ordinary number the same text loads, so the exceptions above
        // come from the value and not from the rest of the file.
        ASSERT_TRUE(test::writeFileBytes(path, c.head + "2.5\r\n"));
        EXPECT_TRUE(load(c.kind)) << c.name;
    }
}

} // namespace
} // namespace kelvora
