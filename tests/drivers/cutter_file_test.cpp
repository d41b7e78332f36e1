// The cutter driver file: keys, defaults of missing keys, older keys, and the driver file
// object that loads and saves it.

#include "drivers/cutter.h"
#include "drivers/file_cutter.h"
#include "foundation/core/file.h"
#include "foundation/settings/ini_settings.h"
#include "support/golden.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <ios>
#include <memory>
#include <stdexcept>
#include <string>

namespace kelvora {
namespace {

using test::dataPath;
using test::makeTempDir;
using test::readFileBytes;
using test::writeFileBytes;

// Puts the section header and a Version line in front of the given keys, so a case lists just the
// keys it is about. The text is parsed in memory and no disk file is involved. An exception from
// parsing or from read() leaves through this function, which the EXPECT_THROW tests below rely on.
std::unique_ptr<Cutter> readCutterFile(const std::string& text)
{
    IniSettings store{File()};
    store.parseText("[Kelvora Cutter]\r\nVersion = 8.1\r\n" + text);
    auto cutter = std::make_unique<Cutter>();
    cutter->read(store);
    return cutter;
}

// Returns the bytes a cutter would be stored as, without touching the disk, so that two cutters
// can be compared through their whole text instead of getter by getter.
std::string writeCutter(Cutter& cutter)
{
    IniSettings store{File()};
    cutter.write(store);
    return store.toText();
}

TEST(CutterFile, OlderFileIsWrittenBackInTheCurrentForm)
{
    const std::string dir = makeTempDir("cutter-70");
    const std::string path = dir + "/Ball 6mm long.ctr";
    // Works on a copy because save() below overwrites the file at this path, and the test data has
    // to stay in its older form for the next run.
    ASSERT_TRUE(writeFileBytes(path, readFileBytes(dataPath("drivers/data/cutter_70.ctr"))));

    File_Cutter file(path, std::make_unique<Cutter>());
    ASSERT_TRUE(file.load());
    const Cutter& cutter = *file.getCutter();
    // Loading keeps the version found in the file, and reading older keys does not count as a
    // change to the cutter.
    EXPECT_EQ(cutter.getVersion(), ProductVersion(7, 0));
    EXPECT_FALSE(cutter.isModified());
    EXPECT_EQ(cutter.getName(), "Ball 6mm long");
    EXPECT_EQ(cutter.getType(), CutterType::BallNose);
    EXPECT_TRUE(cutter.isMultipleDiameter());
    // The flute can differ from the shaft here because the file marks the cutter as multiple
    // diameter. With a single diameter it would read back as the shaft's 6.
    EXPECT_EQ(cutter.getFluteDiameter(), 4.5);
    EXPECT_EQ(cutter.getShaftDiameter(), 6);
    EXPECT_EQ(cutter.getCuttingAngle(), 30);
    EXPECT_EQ(cutter.getFluteLength(), 25);
    EXPECT_EQ(cutter.getAutoFeedrate(), 12.5);

    file.save();
    EXPECT_FALSE(cutter.isModified());
    // Compares the bytes on disk, not the cutter in memory, so it also proves that save() wrote a
    // cutter whose modified flag was not set.
    test::expectMatchesGolden(readFileBytes(path), "drivers/golden/cutter_70.ctr");
}

TEST(CutterFile, MissingKeysTakeTheDefaultsOfTheKind)
{
    struct Case {
        const char* name;
        const char* text;
        CutterType type;
        double shaft, flute, cuttingLength, freeLength, fluteLength, width;
    };
    // Type and SpecialCutterType decide which defaults the missing keys take. Without them the
    // shaft is 6 and the cutting length 10. Type 6 with kind 1 gives a disc of 250, cutting length
    // 125 and width 3, while kind 4 gives a beam of 0.1 and shortens the free length from 50 to
    // 30. The flute length follows the free length, hence 30 there too.
    const Case cases[] = {
        {"only the name", "Name = C\r\n", CutterType::Flat, 6, 6, 10, 50, 50, 0},
        {"disc", "Type = 6\r\nSpecialCutterType = 1\r\n", CutterType::Special, 250, 250, 125, 50, 50, 3},
        {"laser", "Type = 6\r\nSpecialCutterType = 4\r\n", CutterType::Special, 0.1, 0.1, 10, 30, 30, 0},
        // The older Diameter is read, but a single-diameter cutter takes the shaft's.
        {"older Diameter", "Diameter = 8\r\n", CutterType::Flat, 6, 6, 10, 50, 50, 0},
        {"older Diameter, multiple", "Diameter = 8\r\nIsMultipleDiameter = 1\r\n", CutterType::Flat, 6, 8, 10, 50, 50,
         0},
        {"FluteDiameter wins over Diameter", "Diameter = 8\r\nFluteDiameter = 4\r\nIsMultipleDiameter = 1\r\n",
         CutterType::Flat, 6, 4, 10, 50, 50, 0},
        // A single-diameter cutter's flute length is its free length, whatever the file says.
        {"flute length ignored", "FreeLength = 40\r\nFluteLength = 20\r\n", CutterType::Flat, 6, 6, 10, 40, 40, 0},
        {"flute length kept when multiple", "FreeLength = 40\r\nFluteLength = 20\r\nIsMultipleDiameter = 1\r\n",
         CutterType::Flat, 6, 6, 10, 40, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cutter = readCutterFile(c.text);
        EXPECT_EQ(cutter->getType(), c.type);
        EXPECT_EQ(cutter->getShaftDiameter(), c.shaft);
        EXPECT_EQ(cutter->getFluteDiameter(), c.flute);
        EXPECT_EQ(cutter->getCuttingLength(), c.cuttingLength);
        EXPECT_EQ(cutter->getFreeLength(), c.freeLength);
        EXPECT_EQ(cutter->getFluteLength(), c.fluteLength);
        EXPECT_EQ(cutter->getSpecialCutterWidth(), c.width);
        // No case names these keys, so the same two defaults must hold whatever the kind.
        EXPECT_EQ(cutter->getNumberInMachine(), 1);
        EXPECT_EQ(cutter->getMaximumSpindlespeed(), 30000);
        // A newly built Cutter counts as modified, as FailedSaveLeavesTheCutterModified asserts,
        // so read() has to clear the flag.
        EXPECT_FALSE(cutter->isModified());
    }
}

TEST(CutterFile, OlderAngleAndMultipleDiameterKeys)
{
    struct Case {
        const char* name;
        const char* text;
        bool multiple;
        double angle;
    };
    // The older MultipleDiameter is text: the whole word must equal "True" in any letter case.
    // "Tru", "Truely" and "1" therefore give false without an error, whereas the current
    // IsMultipleDiameter is a number. The angle 45 is the default when neither angle key is
    // present.
    const Case cases[] = {
        {"True in mixed case", "MultipleDiameter = tRuE\r\n", true, 45},
        {"True", "MultipleDiameter = True\r\n", true, 45},
        {"False", "MultipleDiameter = False\r\n", false, 45},
        {"a number", "MultipleDiameter = 1\r\n", false, 45},
        {"longer text", "MultipleDiameter = Truely\r\n", false, 45},
        {"shorter text", "MultipleDiameter = Tru\r\n", false, 45},
        {"IsMultipleDiameter wins", "MultipleDiameter = True\r\nIsMultipleDiameter = 0\r\n", false, 45},
        {"older Angle", "Angle = 30\r\n", false, 30},
        {"CuttingAngle wins", "Angle = 30\r\nCuttingAngle = 20\r\n", false, 20},
        // The older key is not read at all once the current one is there.
        {"unreadable older key ignored", "Angle = x\r\nCuttingAngle = 20\r\n", false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing catches an exception here, so the case with "Angle = x" would fail if the older
        // key were parsed before the current one was looked for.
        auto cutter = readCutterFile(c.text);
        EXPECT_EQ(cutter->isMultipleDiameter(), c.multiple);
        EXPECT_EQ(cutter->getCuttingAngle(), c.angle);
    }
}

TEST(CutterFile, NamesAndLocalizedNames)
{
    struct Case {
        const char* name;
        const char* text;
        std::string cutterName;
        std::vector<Cutter::LocalizedName> localized;
    };
    // Name_en has two effects when Name is missing: it becomes the name and still stays in the
    // localized list. The last case lists its keys as zh, tw, de and expects de, tw, zh; the
    // vectors are compared in order, so an unsorted list fails.
    const Case cases[] = {
        {"Name_en stands in for a missing Name", "Name_en = Ball\r\n", "Ball", {{"en", "Ball"}}},
        {"empty Name_de adds nothing", "Name = B\r\nName_de = \r\n", "B", {}},
        {"unknown codes are dropped", "Name = B\r\nName_ru = R\r\nName_xx = X\r\n", "B", {}},
        {"sorted by code",
         "Name = B\r\nName_zh = Z\r\nName_tw = T\r\nName_de = D\r\n",
         "B",
         {{"de", "D"}, {"tw", "T"}, {"zh", "Z"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cutter = readCutterFile(c.text);
        EXPECT_EQ(cutter->getName(), c.cutterName);
        EXPECT_EQ(cutter->getLocalizedNames(), c.localized);
    }
}

TEST(CutterFile, ValuesAreTakenUncheckedButMustParse)
{
    // The numbers are stored as they come, without a range check. Type 9 is not the special type,
    // so kind 7 has no effect, and the tip height falls back to 0.
    auto odd = readCutterFile("Type = 9\r\nSpecialCutterType = 7\r\n");
    EXPECT_EQ(static_cast<int>(odd->getType()), 9);
    EXPECT_FALSE(odd->isSpecial());
    EXPECT_FALSE(odd->hasShapedTip());
    EXPECT_EQ(odd->getTipHeight(), 0);

    // Bools are numbers in a cutter file.
    EXPECT_THROW(readCutterFile("UseAutoSpeeds = yes\r\n"), std::invalid_argument);
    // Text that is not a number stops the read with an exception instead of taking the default of
    // 10, which is kept for a missing key.
    EXPECT_THROW(readCutterFile("CuttingLength = long\r\n"), std::invalid_argument);
}

TEST(CutterFile, WriteAndReadBackKeepEveryValue)
{
    // Starts from parsed text to get localized names into the cutter, given out of order so that
    // the sorting is covered as well.
    auto original = readCutterFile("Name = Cone\r\nName_tw = T\r\nName_de = D\r\n");
    original->setCommentLines({" one", " two"});
    // Needed for the separate sizes below: with a single diameter the flute would take the shaft's
    // 8 and the free length 44, and the values 4 and 18 would be lost.
    original->setMultipleDiameter(true);
    original->setTypeAndDimensions(CutterType::ConicalBallTip, 4, 1.5, 22.5);
    original->setShaftDiameter(8);
    original->setCuttingLength(12.25);
    original->setFreeLength(44);
    original->setFluteLength(18);
    original->setSlopeAngle(35);
    // The values differ from the defaults (7 against 1, and below 18000 against 30000), so a key
    // that was not written or not read shows up as a wrong value.
    original->setNumberInMachine(7);
    original->setMaximumSpindlespeed(18000);
    original->setUseAutoSpeeds(true);
    original->setAutoFeedrate(33.3);
    original->setAutoSpindlespeed(12000);
    const std::string text = writeCutter(*original);
    test::expectMatchesGolden(text, "drivers/golden/cone.ctr");

    // readCutterFile would not do here, since it adds a header and a Version line that this text
    // already has.
    IniSettings store{File()};
    store.parseText(text);
    Cutter back;
    back.read(store);
    EXPECT_FALSE(back.isModified());
    EXPECT_EQ(back.getCommentLines(), original->getCommentLines());
    EXPECT_EQ(back.getLocalizedNames(), (std::vector<Cutter::LocalizedName>{{"de", "D"}, {"tw", "T"}}));
    EXPECT_EQ(back.getType(), CutterType::ConicalBallTip);
    EXPECT_EQ(back.getFluteDiameter(), 4);
    EXPECT_EQ(back.getShaftDiameter(), 8);
    EXPECT_EQ(back.getTipDiameter(), 1.5);
    EXPECT_EQ(back.getCuttingAngle(), 22.5);
    EXPECT_EQ(back.getFluteLength(), 18);
    EXPECT_EQ(back.getNumberInMachine(), 7);
    // Exact comparison: the text form of 33.3 must parse back to the same double.
    EXPECT_EQ(back.getAutoFeedrate(), 33.3);
    EXPECT_TRUE(back.getUseAutoSpeeds());
    // Everything else: the same bytes once written again.
    EXPECT_EQ(writeCutter(back), text);

    // Special values too.
    Cutter laser(SpecialCutterKind::Laser);
    // Beam 0.15, nozzle 12 wide with a slope 4 high and a tip of 3, all different from the
    // preset's 0.1, 16, 6 and 4. The nozzle values have no getter checks below; the second writing
    // compares them.
    laser.setLaser(0.15, 25, 12, 4, 3);
    const std::string laserText = writeCutter(laser);
    test::expectMatchesGolden(laserText, "drivers/golden/laser.ctr");
    IniSettings laserStore{File()};
    laserStore.parseText(laserText);
    Cutter laserBack;
    laserBack.read(laserStore);
    EXPECT_TRUE(laserBack.isLaser());
    EXPECT_EQ(writeCutter(laserBack), laserText);
}

TEST(CutterFile, SaveWritesOnlyWhatTheCutterHolds)
{
    const std::string dir = makeTempDir("cutter-save");
    const std::string path = dir + "/c.ctr";
    ASSERT_TRUE(writeFileBytes(path, "[Kelvora Cutter]\r\nVersion = 8.1\r\nName = C\r\nObsolete = 1\r\n"
                                     "[Other]\r\nKey = 2\r\n"));
    File_Cutter file(path, std::make_unique<Cutter>());
    ASSERT_TRUE(file.load());
    file.getCutter()->setCuttingLength(20);
    // Writes the file anew from the cutter instead of merging into the old text, so unknown keys
    // and other sections disappear.
    file.save();
    EXPECT_FALSE(file.getCutter()->isModified());
    const std::string text = readFileBytes(path);
    EXPECT_EQ(text.find("Obsolete"), std::string::npos);
    EXPECT_EQ(text.find("[Other]"), std::string::npos);

    // A second object with its own cutter, so the values checked can only have come from disk.
    File_Cutter again(path, std::make_unique<Cutter>());
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.getCutter()->getCuttingLength(), 20);
    EXPECT_EQ(again.getCutter()->getName(), "C");
}

TEST(CutterFile, LoadFailures)
{
    const std::string dir = makeTempDir("cutter-load");
    File_Cutter missing(dir + "/missing.ctr", std::make_unique<Cutter>());
    // An absent file is an ordinary result, reported as false, and the cutter keeps its default
    // name. A file that exists but lacks the cutter section is an error and throws, as the machine
    // file below shows.
    EXPECT_FALSE(missing.load());
    EXPECT_EQ(missing.getCutter()->getName(), "nameless-cutter");

    const std::string machinePath = dir + "/machine.ctr";
    ASSERT_TRUE(writeFileBytes(machinePath, "[Kelvora Machine]\r\nVersion = 8.1\r\nName = M\r\n"));
    File_Cutter machine(machinePath, std::make_unique<Cutter>());
    EXPECT_THROW(machine.load(), std::runtime_error);
}

TEST(CutterFile, FailedSaveLeavesTheCutterModified)
{
    // A save that did not reach the disk must be retried by the next save of the library.
    const std::string dir = makeTempDir("cutter-failed-save");
    File_Cutter file(dir + "/no such folder/c.ctr", std::make_unique<Cutter>());
    // Establishes that the flag is set before the save; otherwise the last check could not tell a
    // kept flag from one that save() had set.
    ASSERT_TRUE(file.getCutter()->isModified());
    EXPECT_THROW(file.save(), std::ios_base::failure);
    // save() may clear the flag only after the write has succeeded.
    EXPECT_TRUE(file.getCutter()->isModified());
}

} // namespace
} // namespace kelvora
