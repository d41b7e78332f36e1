// The bitmap operation's laser keys, the part's bitmap placement and the older form in which
// files before 7.0 named the bitmap and its placement in each bitmap operation, read from
// hand-written sections; and damaged copies of the bitmap golden file.

#include "project_file_fixture.h"
#include "projectfile/section_read_state.h"

#include "foundation/hostile_mutations.h"
#include "geometry/bitmap_data.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/part/part.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace kelvora {
namespace {

// Reads hand-written project texts into a KvProject and checks the bitmap state they leave and the
// bits the read returns. readFile supplies the header, machine and single part section, the tests
// supply part keys and operation sections, and the outcome is looked up through target or
// bitmapOperation. Each readFile replaces target, so pointers and references taken from an earlier
// read are dead afterwards. The damage test goes round these helpers and gives mutated copies of a
// golden file to a project of its own, where no error, a corrupt result and a std::exception all
// pass.
constexpr int kCorrupt = ProjectLoadResult::kCorrupt;

class BitmapSettingsSectionTest : public test::ProjectFileFixture {
protected:
    void TearDown() override
    {
        target.reset(); // it observes the context's machine
        ProjectFileFixture::TearDown();
    }

    // A file of version with one part holding the given operation sections.
    int readFile(const std::string& version, const std::string& partKeys, const std::string& operations, int count)
    {
        // A new project for each text keeps settings of the previous case out of the next one. The
        // old project is destroyed by this assignment, after the new one has been built on the
        // same machine.
        target = std::make_unique<KvProject>(false, machine);
        // partKeys lands straight after NumberOfOperations and so belongs to [Part0]; each key in
        // it must end with its own line end. operations has to open with a section header, or its
        // keys would fall into [Part0] too.
        return read(*target, "[Kelvora Project]\r\nVersion = " + version
                                 + "\r\nMachine = Scenario Router\r\n"
                                   "[Part0]\r\nNumberOfOperations = "
                                 + std::to_string(count) + "\r\n" + partKeys + operations);
    }

    BitmapOperation* bitmapOperation(int index) const
    {
        // Null when the operation at index is of another kind, which is why tests assert on the
        // result before using it.
        return dynamic_cast<BitmapOperation*>(target->part(0)->operation(index));
    }

    std::unique_ptr<KvProject> target;
};

std::string laserSection(const std::string& keys)
{
    return "[Part0 Operation0]\r\nCutter = Laser 0.2\r\nOperationType = 2\r\n" + keys;
}

TEST_F(BitmapSettingsSectionTest, LaserKeysAreClampedAndOlderDitheringCodesConverted)
{
    struct Case {
        const char* keys;
        int white, black, passes, method;
        double overscan;
    };
    // The empty first case gives the values for absent keys: white 0, black 100, one pass, method
    // 0, no overscan. Powers are held within 0 to 100, so 150 becomes 100 and -5 becomes 0, and a
    // pass count of 0 becomes 1. LaserDithering 6 and 8 turn into methods 1 and 2; with
    // LaserMethod = 2 beside the 6, LaserMethod wins.
    const Case cases[] = {
        {"", 0, 100, 1, 0, 0.0},
        {"LaserPowerWhite = 150\r\nLaserPowerBlack = -5\r\n", 100, 0, 1, 0, 0.0},
        {"LaserPassCount = 0\r\nLaserOverscan = -2.0\r\n", 0, 100, 1, 0, 0.0},
        {"LaserPassCount = 4\r\nLaserOverscan = 1.5\r\n", 0, 100, 4, 0, 1.5},
        {"LaserDithering = 6\r\n", 0, 100, 1, 1, 0.0},
        {"LaserDithering = 8\r\n", 0, 100, 1, 2, 0.0},
        {"LaserDithering = 4\r\n", 0, 100, 1, 0, 0.0},
        {"LaserDithering = 6\r\nLaserMethod = 2\r\n", 0, 100, 1, 2, 0.0},
        {"LaserMethod = 9\r\n", 0, 100, 1, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_EQ(readFile("8.1", "", laserSection(c.keys), 1), 0);
        const BitmapOperation* operation = bitmapOperation(0);
        ASSERT_NE(operation, nullptr);
        EXPECT_EQ(operation->laserPowerWhite(), c.white);
        EXPECT_EQ(operation->laserPowerBlack(), c.black);
        EXPECT_EQ(operation->laserPassCount(), c.passes);
        EXPECT_EQ(operation->laserMethod(), c.method);
        EXPECT_DOUBLE_EQ(operation->laserOverscan(), c.overscan);
    }
    // Without a laser the keys mean nothing: they are neither read nor written.
    ASSERT_EQ(
        readFile("8.1", "", "[Part0 Operation0]\r\nCutter = Ball 6\r\nOperationType = 2\r\nLaserPassCount = 3\r\n", 1),
        0);
    EXPECT_EQ(bitmapOperation(0)->laserPassCount(), 1);
    // The search covers the whole text, so the cutter must be one without "Laser" in its name.
    EXPECT_EQ(write(*target).find("Laser"), std::string::npos);
}

TEST_F(BitmapSettingsSectionTest, PartPlacementTakesTheBitmapsDpiAndConvertsOlderSizeMethods)
{
    const std::string bitmapFile = "[Kelvora Project BitmapFile0]\r\nFilePath = relief.png\r\n";
    const std::string relief = "[Part0 Operation0]\r\nCutter = Ball 6\r\nOperationType = 2\r\n";
    // No "BitmapDPI": the loaded bitmap's own DPI.
    ASSERT_EQ(readFile("8.1", "BitmapDimensionsType = 4\r\n", relief + bitmapFile, 1), 0);
    ASSERT_NE(target->bitmapData(), nullptr);
    EXPECT_EQ(target->part(0)->bitmapSettings().customDpi(), target->bitmapData()->dpi());

    struct Case {
        const char* version;
        int method, factorX, factorY;
    };
    // Both versions read the same keys, with method 0 and factors 3 and 2. Under 7.0 the method
    // moves to 1 and both factors end as 1; under 7.1 all three are taken as they stand.
    for (const Case& c : {Case{"7.0", 1, 1, 1}, Case{"7.1", 0, 3, 2}}) {
        SCOPED_TRACE(c.version);
        ASSERT_EQ(readFile(c.version,
                           "BitmapDimensionsType = 0\r\nBitmapPrecisionFactorX = 3\r\nBitmapPrecisionFactorY = 2\r\n",
                           relief, 1),
                  0);
        const BitmapSettings& settings = target->part(0)->bitmapSettings();
        EXPECT_EQ(settings.precisionFactorX(), c.factorX);
        EXPECT_EQ(settings.precisionFactorY(), c.factorY);
        // Method 1 names no operation of this part, which makes the size a custom one.
        EXPECT_EQ(settings.sizeMethod(), c.method == 1 ? BitmapSettings::SizeCustom : c.method);
    }
}

// Files before 7.0: every bitmap operation named its bitmap and placement.
TEST_F(BitmapSettingsSectionTest, OlderBitmapOperationsShareOneBitmapAndThePlacementOfTheFirst)
{
    const auto section = [](int index, const std::string& file, const std::string& pan) {
        return "[Part0 Operation" + std::to_string(index)
               + "]\r\nCutter = Ball 6\r\nOperationType = 2\r\n"
                 "BitmapFileName = "
               + file + "\r\nxTranslation = " + pan + "\r\nRelativeToPart = 0\r\n";
    };
    struct Case {
        const char* name;
        std::string sections;
        int bits;
    };
    const Case cases[] = {
        {"same file and placement", section(0, "relief.png", "2.0") + section(1, "relief.png", "2.0"), 0},
        {"no file in the second", section(0, "relief.png", "2.0") + section(1, "<none>", "2.0"), 0},
        {"another file", section(0, "relief.png", "2.0") + section(1, "other.png", "7.0"), report::SeveralBitmapFiles},
        {"another placement", section(0, "relief.png", "2.0") + section(1, "relief.png", "7.0"),
         report::BitmapSettingsDiffer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readFile("6.1", "", c.sections, 2), c.bits);
        ASSERT_NE(target->bitmapData(), nullptr);
        EXPECT_EQ(toPath(target->bitmapData()->fileName()), toPath(dataFolder()) / "relief.png");
        ASSERT_NE(bitmapOperation(1), nullptr);
    }
    // The first operation's placement stays the part's.
    EXPECT_EQ(readFile("6.1", "", section(0, "relief.png", "2.0") + section(1, "relief.png", "7.0"), 2),
              report::BitmapSettingsDiffer);
    // Copied as a number because the next readFile destroys this project. The expected pan comes
    // from a file holding the first operation alone, so the test needs no knowledge of how
    // xTranslation becomes a panning.
    const double firstPan = target->part(0)->bitmapSettings().panningX();
    EXPECT_EQ(readFile("6.1", "", section(0, "relief.png", "2.0"), 1), 0);
    EXPECT_DOUBLE_EQ(target->part(0)->bitmapSettings().panningX(), firstPan);
}

TEST_F(BitmapSettingsSectionTest, DamagedBitmapFilesNeverCrashTheReader)
{
    const std::string good = goldenBytes("bitmap_project.kvj");
    ASSERT_FALSE(good.empty());
    for (int round = 0; round < test::hostileRounds(); ++round)
        for (const test::Mutation& m : test::hostileMutations(good, 91 + round, 40, 300)) {
            SCOPED_TRACE(m.name);
            // Declared outside the try, so a project left half read by an exception is also
            // destroyed here, and that must not crash either.
            KvProject damaged(false, nullptr);
            try {
                const int result = read(damaged, m.bytes);
                EXPECT_TRUE((result & ProjectLoadResult::kErrorMask) == 0
                            || (result & ProjectLoadResult::kErrorMask) == kCorrupt);
            } catch (const std::exception&) {
                // A store error: the opening job reports the file as corrupt.
            }
        }
}

} // namespace
} // namespace kelvora
