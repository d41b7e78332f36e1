/*
 * Saves and loads preferences through the settings store and pins the stored form: the group and
 * key of each value, how its text is read back, what becomes of values out of range, and how the
 * layouts of older releases are taken over. Tests either write raw keys and load a fresh object,
 * or change an object, save it and load it again. In between the store is reloaded from disk,
 * because live QSettings objects can hand back the typed values they were given, while a reread
 * INI file hands back text. Table tests clear the store before each case.
 */
#include "foundation/preferences/preferences.h"

#include "foundation/core/product_version.h"
#include "foundation/preferences/preference_folders.h"
#include "foundation/core/file.h"
#include "foundation/platform/data_folders.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/settings/settings.h"
#include "foundation/preferences/user_store_fixture.h"

#include "support/golden.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <locale>
#include <stdexcept>

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// Writes keys as the text a reloaded store hands back; paths are relative to the root of
// the user store, e.g. "7.0/Preferences/General/Unit".
void writeRaw(std::initializer_list<std::pair<const char*, const char*>> keys)
{
    Settings store;
    for (const auto& [key, value] : keys)
        store.qsettings().setValue(key, QString::fromUtf8(value));
    // Settings objects in one process can share cached values, so the store is reread here to let
    // the next load see what it would see after a restart.
    test::reloadFromDisk(store);
}

// An absent key gives an empty string, just like a stored empty text. Tests that need to prove a
// key is absent use contains() instead.
QString readRaw(const char* key)
{
    Settings store;
    return store.qsettings().value(key).toString();
}

// Fixture for tests that go through the user store. Its helpers load into newly built objects, so
// a value can reach the result only from the store or from the defaults.
class PreferencesStoreTest : public test::UserStoreTest {
protected:
    // Folder defaults depend on what exists in the shared data folder, which other suites of
    // this binary (the debug log) create.
    void SetUp() override
    {
        test::UserStoreTest::SetUp();
        // With an error code remove_all does not throw, and a folder that is already missing is no
        // error, so the setup goes on either way.
        std::error_code ignored;
        fs::remove_all(platform::sharedDataFolder(), ignored);
    }

    // Saves as the application context does, restarts the store and loads into a fresh object.
    static Preferences roundTrip(Preferences& saved)
    {
        Settings store;
        // The flag false has folders and language written too; the tests that pass true show them
        // left out. The parameter is not const because saving clears the modified flag of the
        // object.
        saved.save(store, false);
        test::reloadFromDisk(store);
        Preferences loaded(false);
        // An empty group and a null version select today's layout. Tests of older releases pass
        // both.
        loaded.load(store, std::string(), nullptr);
        return loaded;
    }

    // Loads today's layout over the defaults, so a value whose key is missing keeps its default.
    static Preferences loadCurrent()
    {
        Settings store;
        Preferences loaded(false);
        loaded.load(store, std::string(), nullptr);
        return loaded;
    }

    // Both the test name and the given name go into the directory name, which keeps tests apart as
    // well as several folders of one test. Tests of folder values need real folders, since a load
    // replaces a stored subfolder that does not exist by its default.
    fs::path folder(const std::string& name) const
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return fs::path(test::makeTempDir("prefs_" + test + "_" + name));
    }
};

TEST_F(PreferencesStoreTest, NonDefaultValuesSurviveSaveAndLoad)
{
    const fs::path data = folder("data");
    const fs::path nc = folder("nc");
    const fs::path drivers = folder("drivers");
    // Each case moves one group of settings away from the defaults, so the trace of a failure
    // names the group to look at.
    struct Case {
        const char* name;
        std::function<void(Preferences&)> change;
    } const cases[] = {
        {"inch", [](Preferences& p) { p.setDistanceUnit(true); }},
        {"feedrate units", [](Preferences& p) { p.setFeedrateUnits(false, 3, 1); }},
        {"general",
         [](Preferences& p) {
             p.setLanguage("ja");
             p.setCheckForUpdatesOnExit(false);
         }},
        {"folders",
         [&](Preferences& p) {
             p.setDataLocation(data);
             p.setRememberLastDirectory(true);
             p.setDriversLocation(drivers);
         }},
        {"NC output",
         [&](Preferences& p) {
             // While NC files go to the data folder, the NC folder key is saved from the data
             // folder, so this is turned off before the NC folder gets a value of its own.
             p.setUseDataDirForNc(false);
             p.setNcFileLocation(nc);
             p.setNcOutputDevice("COM3");
             // C3 A4 is one non-ASCII character in UTF-8 and has to survive the text form. The
             // space after it also ends the hex escape, which would otherwise take in the digit 1.
             p.setNcOutputMachineName("Mill \xC3\xA4 1");
             // A semicolon ends an unquoted value in Qt's INI text, so this path comes back whole
             // only if it is written in quotes.
             p.setNcExternalProgramLocation("/opt/send nc/send;$(x).sh");
         }},
        {"serial port",
         [](Preferences& p) {
             p.setComPortSettings({115200, 2, 7, 2, 2});
         }},
        {"colours",
         [](Preferences& p) {
             p.setBackgroundColor(Rgba{0x10, 0x20, 0x30});
             p.setHoveringColor(Rgba{255, 255, 255});
             p.setSubsegmentColor(Rgba{1, 2, 3}, 3);
             // Black and zero are values in their own right and must not be taken for a missing
             // entry.
             p.setZGridRenderedColor(Rgba{0, 0, 0}, 0);
         }},
        {"wizard",
         [](Preferences& p) {
             p.setWizardBlockSizeMethod(1);
             // As a double this sum is 0.30000000000000004, so the exact comparison below fails if
             // the text form keeps fewer than 17 significant digits.
             p.setWizardFixedSizeX(0.1 + 0.2);
             // A form with six fixed decimals would store this as 0.000000.
             p.setWizardFixedSizeY(1e-7);
             p.setWizardFloatingSizeX(33.3);
             p.setWizardFloatingSizeY(-7.25);
         }},
        {"graphics",
         [](Preferences& p) {
             // 2147483647 is the largest 32-bit signed integer, the upper limit for the way
             // through text and back.
             p.setDynamicDrawing(false, 2147483647);
             p.setSampleBuffers(0);
             p.setSimulationDrawMode(false);
             // The value has to lie in the range the load accepts: a stored 2.5 is read as 1.0 and
             // could not survive the round trip.
             p.setExtraScaleFactor(1.75);
         }},
        {"mouse",
         [](Preferences& p) {
             p.setZoomingDirectionReversed(true);
             // One third needs the full digits of a double, and it is large enough to be accepted,
             // whereas a stored 0.2 is read as 1.0.
             p.setWheelZoomSpeed(1.0 / 3.0);
             p.setRotationLockZAxis(true);
         }},
        {"3D mouse",
         [](Preferences& p) {
             p.setSpaceMouseSpeed(0.1);
             p.setNavigationMode(1);
             p.setUsePanning(false);
             p.setUseRotation(false);
             // Load starts from the default map, so a saved map keeps its twelve buttons.
             SpaceMouseButtonMap buttons = defaultSpaceMouseButtons();
             buttons[1] = 0;
             buttons[5] = 3;
             // Button 20 lies above the twelve default buttons, so it comes back only if the load
             // looks at the stored keys and not just at the buttons of the default map.
             buttons[20] = 2;
             p.setSpaceMouseButtons(buttons);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty store, so that a key left by the previous case cannot stand in for
        // one this save leaves out.
        test::clearUserStore();
        Preferences saved(false);
        c.change(saved);
        ASSERT_FALSE(saved == Preferences(false)) << "the case must change something";
        const Preferences loaded = roundTrip(saved);
        EXPECT_TRUE(loaded == saved);
        // Both objects end unmodified: values set by a load are not changes by the user, and a
        // save leaves nothing unsaved.
        EXPECT_FALSE(loaded.isModified());
        EXPECT_FALSE(saved.isModified());
    }
}

// Every key the preferences save, each away from its default, as INI text: pins each key's
// group, place and value form. The folder keys are left out (they hold machine paths).
TEST_F(PreferencesStoreTest, SavedKeysAreGolden)
{
    Preferences p(false);
    p.setDistanceUnit(true);
    p.setFeedrateUnits(false, 3, 1);
    p.setCheckForUpdatesOnExit(false);
    p.setRememberLastDirectory(true);
    p.setUseDataDirForNc(false);
    p.setNcOutputDevice("COM3");
    p.setNcOutputMachineName("Mill 1");
    p.setNcExternalProgramLocation("/opt/nc/send");
    p.setComPortSettings({115200, 2, 7, 2, 2});
    p.setBackgroundColor(Rgba{0x10, 0x20, 0x30});
    p.setSubsegmentColor(Rgba{1, 2, 3}, 3);
    p.setWizardBlockSizeMethod(1);
    p.setWizardFixedSizeX(12.5);
    p.setWizardFixedSizeY(7.25);
    p.setWizardFloatingSizeX(33.3);
    p.setWizardFloatingSizeY(-7.25);
    p.setDynamicDrawing(false, 2000);
    p.setSampleBuffers(0);
    p.setSimulationDrawMode(false);
    p.setExtraScaleFactor(1.75);
    p.setZoomingDirectionReversed(true);
    p.setWheelZoomSpeed(2.5);
    p.setRotationLockZAxis(true);
    p.setSpaceMouseSpeed(0.5);
    p.setNavigationMode(1);
    p.setUsePanning(false);
    p.setUseRotation(false);
    // This store is turned into text directly by toText(), so the comparison does not go through
    // the user store.
    IniSettings store{File()};
    // The flag true also leaves out the language, which is why no language is set above.
    p.save(store, true);
    test::expectMatchesGolden(store.toText(), "foundation/golden/preferences.ini");
}

// The round trips above only prove something when the load reads text, as after a restart.
TEST_F(PreferencesStoreTest, ReloadedStoreHandsBackText)
{
    Preferences saved(false);
    // The returned object is not needed. The call is made to write the defaults and reread the
    // store.
    roundTrip(saved);
    const QVariant value = Settings().qsettings().value("8.1/Preferences/Wizard/WizardFloatingSizeX");
    // A double here would mean that the cached value was handed back, and the round trips would
    // then pass without parsing any text. The default 25.0 is stored as "25", without a fraction.
    EXPECT_EQ(value.typeId(), QMetaType::QString);
    EXPECT_EQ(value.toString(), QString("25"));
}

TEST_F(PreferencesStoreTest, EmptyStoreKeepsTheDefaultsAndClearsTheFlag)
{
    // With no key present each value has to come from the defaults, and the load still counts as
    // complete, so the flag ends clear.
    const Preferences loaded = loadCurrent();
    EXPECT_TRUE(loaded == Preferences(false));
    EXPECT_FALSE(loaded.isModified());
}

TEST_F(PreferencesStoreTest, ReadRulesOfStoredValues)
{
    // Each case stores a single key, and the rule differs by setting. Some values outside the
    // accepted set fall back to the default: language "ru" gives "en", device "COM5" gives "None",
    // wheel speed 0.2 gives 1.0. The line width is moved to the nearest limit instead: 12 gives
    // 9.0, 0.5 gives 1.0, and 2.5 stays. The feed rate time unit is not checked at all, so 9 is
    // kept as 9.
    struct Case {
        const char* key; // below 8.1/Preferences
        // Numbers are stored as text too. The byte size "263" is 256 + 7 and is read as 7, so only
        // its lowest byte counts.
        const char* text;
        std::function<void(const Preferences&)> check;
    } const cases[] = {
        {"General/Language", "ru", [](const Preferences& p) { EXPECT_EQ(p.language(), "en"); }},
        {"General/Language", "tw", [](const Preferences& p) { EXPECT_EQ(p.language(), "tw"); }},
        {"NCOutput/NCOutputDevice", "Use Printer driver",
         [](const Preferences& p) { EXPECT_EQ(p.ncOutputDevice(), "Printer driver"); }},
        {"NCOutput/NCOutputDevice", "COM5", [](const Preferences& p) { EXPECT_EQ(p.ncOutputDevice(), "None"); }},
        {"NCOutput/COM ByteSize", "263", [](const Preferences& p) { EXPECT_EQ(p.comPortSettings().byteSize, 7); }},
        {"NCOutput/ProgramLocation", "/usr/bin/old",
         [](const Preferences& p) { EXPECT_EQ(p.ncExternalProgramLocation(), fs::path("/usr/bin/old")); }},
        {"Units/DistanceUnit", "7", [](const Preferences& p) { EXPECT_FALSE(p.isInch()); }},
        {"Units/DistanceUnit", "garbage", [](const Preferences& p) { EXPECT_FALSE(p.isInch()); }},
        {"Units/FeedrateTimeUnit", "9", [](const Preferences& p) { EXPECT_EQ(enumCode(p.feedrateTimeUnit()), 9); }},
        {"Colors/ColorBackground", "-1",
         [](const Preferences& p) {
             // As a signed 32-bit number -1 has all bits set, so red, green and blue are 255 each.
             EXPECT_EQ(p.backgroundColor(), (Rgba{255, 255, 255}));
         }},
        {"Colors/ColorSelection", "garbage",
         [](const Preferences& p) {
             // Text that is not a number is read as 0 here, which is black.
             EXPECT_EQ(p.selectionColor(), (Rgba{0, 0, 0}));
         }},
        {"Colors/ColorToolpath2", "-16744961",
         [](const Preferences& p) {
             // As unsigned 32 bits -16744961 is 0xFF007DFF: the top byte is dropped, and the rest
             // is red 00, green 7D, blue FF. The key counts toolpath colours from 1 and the
             // accessor from 0, so ColorToolpath2 is index 1.
             EXPECT_EQ(p.toolpathColor(1), (Rgba{0x00, 0x7D, 0xFF}));
         }},
        {"Advanced/UserInterface/ExtraScaleFactor", "2.5",
         [](const Preferences& p) { EXPECT_EQ(p.extraScaleFactor(), 1.0); }},
        {"Advanced/Mouse/WheelZoomSpeed", "0.2", [](const Preferences& p) { EXPECT_EQ(p.wheelZoomSpeed(), 1.0); }},
        {"Advanced/SpaceMouse/Speed", "nan", [](const Preferences& p) { EXPECT_EQ(p.spaceMouseSpeed(), 1.0); }},
        {"Advanced/Graphics/DrawingLineWidth", "12",
         [](const Preferences& p) { EXPECT_EQ(p.drawingLineWidth(), 9.0); }},
        {"Advanced/Graphics/DrawingLineWidth", "0.5",
         [](const Preferences& p) { EXPECT_EQ(p.drawingLineWidth(), 1.0); }},
        {"Advanced/Graphics/DrawingLineWidth", "2.5",
         [](const Preferences& p) { EXPECT_EQ(p.drawingLineWidth(), 2.5); }},
        {"Advanced/Graphics/SimulationDrawMode", "2",
         [](const Preferences& p) { EXPECT_FALSE(p.simulationDrawMode()); }},
        {"Advanced/Mouse/WheelZoomDirectionReversed", "true",
         [](const Preferences& p) { EXPECT_TRUE(p.isZoomingDirectionReversed()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        test::clearUserStore();
        const std::string key = "8.1/Preferences/" + std::string(c.key);
        writeRaw({{key.c_str(), c.text}});
        c.check(loadCurrent());
    }
}

TEST_F(PreferencesStoreTest, NewerZoomKeyWinsOverTheOlderOne)
{
    writeRaw({{"8.1/Preferences/Advanced/Mouse/WheelZoomDirectionReversed", "true"},
              {"8.1/Preferences/Advanced/Mouse/ZoomingDirectionReversed", "false"}});
    // WheelZoomDirectionReversed alone turns the setting on, as the last case of the table above
    // shows. False here therefore means that ZoomingDirectionReversed was read and preferred.
    EXPECT_FALSE(loadCurrent().isZoomingDirectionReversed());
}

TEST_F(PreferencesStoreTest, OlderReleaseLayouts)
{
    // Where a setting has moved, a case stores it in both places with different values, so the
    // expected result tells which place was read. The 7.0 case has COM2 in General and LPT1 in
    // NCOutput and expects COM2; the 7.1 case with the same two keys expects LPT1.
    struct Case {
        const char* name;
        const char* group;
        ProductVersion source;
        std::vector<std::pair<std::string, std::string>> keys; // below <group>/Preferences
        bool inch;
        const char* device;
        // Cases that store no sample buffers expect the default of 4, just as those without a
        // device expect "None".
        int sampleBuffers;
    } const cases[] = {
        {"7.0: NC output in General, graphics directly in Advanced",
         "7.0",
         {7, 0},
         {{"General/Unit", "1"},
          {"General/NCOutputDevice", "COM2"},
          {"General/COM BaudRate", "19200"},
          {"General/UseDataDirForNC", "false"},
          {"NCOutput/NCOutputDevice", "LPT1"},
          {"Advanced/SampleBuffers", "8"},
          {"Advanced/Graphics/SampleBuffers", "2"}},
         true,
         "COM2",
         8},
        {"7.1: NC output and graphics in their groups, Unit still read",
         "7.1",
         {7, 1},
         {{"General/Unit", "1"},
          {"General/NCOutputDevice", "COM2"},
          {"NCOutput/NCOutputDevice", "LPT1"},
          {"Advanced/SampleBuffers", "8"},
          {"Advanced/Graphics/SampleBuffers", "2"}},
         true,
         "LPT1",
         2},
        {"7.1: DistanceUnit wins over Unit",
         "7.1",
         {7, 1},
         {{"General/Unit", "1"}, {"Units/DistanceUnit", "0"}},
         false,
         "None",
         4},
        {"7.2: Unit no longer read", "7.2", {7, 2}, {{"General/Unit", "1"}}, false, "None", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::clearUserStore();
        {
            // The block closes the store that wrote the keys before the load opens its own.
            Settings store;
            for (const auto& [key, value] : c.keys)
                store.qsettings().setValue(QString("%1/Preferences/%2").arg(c.group, QString::fromStdString(key)),
                                           QString::fromStdString(value));
            test::reloadFromDisk(store);
        }
        Settings store;
        Preferences p(false);
        // The group says where the keys lie and the version says which layout rules apply to them,
        // so the two have to match.
        p.load(store, c.group, &c.source);
        EXPECT_EQ(p.isInch(), c.inch);
        // No case stores this size, so the value is a default, and that default follows the unit
        // just loaded: 25.4, one inch in millimetres, or 25.0.
        EXPECT_EQ(p.wizardFloatingSizeX(), c.inch ? 25.4 : 25.0);
        EXPECT_EQ(p.ncOutputDevice(), c.device);
        EXPECT_EQ(p.sampleBuffers(), c.sampleBuffers);
        EXPECT_FALSE(p.isModified());
    }
}

TEST_F(PreferencesStoreTest, OlderLayoutIsWrittenBackInTodaysLayout)
{
    writeRaw({{"7.0/Preferences/General/Unit", "1"},
              {"7.0/Preferences/General/NCOutputDevice", "COM2"},
              {"7.0/Preferences/General/COM BaudRate", "19200"},
              {"7.0/Preferences/General/ProgramLocation", "/opt/sender"},
              {"7.0/Preferences/File Locations/DataLocation", "/must/not/travel"}});
    Settings store;
    Preferences p(false);
    const ProductVersion source(7, 0);
    p.load(store, "7.0", &source);
    EXPECT_EQ(p.comPortSettings().baudRate, 19200u);
    // Saving always targets the 8.1 group, whatever group was loaded. The flag true holds back the
    // folders and the language, so the old data folder is not carried over.
    p.save(store, true);
    test::reloadFromDisk(store);

    // Unit arrives as DistanceUnit, the NC output keys move from General to NCOutput, and
    // ProgramLocation takes the name NCExtProgramLocation.
    EXPECT_EQ(readRaw("8.1/Preferences/Units/DistanceUnit"), "1");
    EXPECT_EQ(readRaw("8.1/Preferences/NCOutput/NCOutputDevice"), "COM2");
    EXPECT_EQ(readRaw("8.1/Preferences/NCOutput/COM BaudRate"), "19200");
    EXPECT_EQ(readRaw("8.1/Preferences/NCOutput/NCExtProgramLocation"), "/opt/sender");
    // The old names must not turn up in the new group, nor may the folder and language that the
    // save held back.
    for (const char* older : {"8.1/Preferences/General/Unit", "8.1/Preferences/NCOutput/ProgramLocation",
                              "8.1/Preferences/General/NCOutputDevice", "8.1/Preferences/File Locations/DataLocation",
                              "8.1/Preferences/General/Language"})
        EXPECT_FALSE(store.qsettings().contains(older)) << older;
}

TEST_F(PreferencesStoreTest, KeepLocationsLeavesStoredFoldersAndLanguage)
{
    const fs::path data = folder("data");
    writeRaw(
        {{"8.1/Preferences/File Locations/DataLocation", "/stored/data"}, {"8.1/Preferences/General/Language", "de"}});
    Preferences p(false);
    p.setDataLocation(data);
    p.setLanguage("fr");
    Settings store;
    // The object holds other values for both keys, so the stored ones survive only because the
    // flag true makes the save skip them. The stored folder need not exist, since nothing loads
    // it.
    p.save(store, true);
    test::reloadFromDisk(store);
    EXPECT_EQ(readRaw("8.1/Preferences/File Locations/DataLocation"), "/stored/data");
    EXPECT_EQ(readRaw("8.1/Preferences/General/Language"), "de");
}

TEST_F(PreferencesStoreTest, NcFolderComesFromTheNcHistoryWhenNcFilesGoToTheDataFolder)
{
    const fs::path data = folder("data");
    Preferences saved(false);
    saved.setDataLocation(data);
    // The test relies on this default: it is what makes the save take the NC folder from the data
    // folder.
    ASSERT_TRUE(saved.useDataDirForNc());
    const Preferences loaded = roundTrip(saved);
    EXPECT_EQ(readRaw("8.1/Preferences/File Locations/NCFileLocation"), QString::fromStdString(data.string()));
    // The NC key now holds the data folder, yet the loaded object still reports its default NC
    // folder, so a round trip in this mode does not turn the one into the other.
    EXPECT_EQ(loaded.ncFileLocation(), Preferences(false).ncFileLocation());
}

TEST_F(PreferencesStoreTest, ButtonsNeedButtonOneToBeRead)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> stored;
        SpaceMouseButtonMap expected;
    };
    // Stored buttons are laid over the default map, so the expected map differs from it only in
    // buttons 1 and 5. Button1 decides whether stored buttons count at all: in the first case
    // buttons 2 and 3 are stored as 0 and still ignored.
    SpaceMouseButtonMap partly = defaultSpaceMouseButtons();
    partly[1] = 0;
    partly[5] = 3;
    const Case cases[] = {
        {"no Button1: defaults", {{2, "0"}, {3, "0"}}, defaultSpaceMouseButtons()},
        {"Button1 = 0 and Button5 = 3", {{1, "0"}, {5, "3"}}, partly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::clearUserStore();
        Settings store;
        for (const auto& [button, function] : c.stored)
            store.qsettings().setValue(QString("8.1/Preferences/Advanced/SpaceMouse/Buttons/Button%1").arg(button),
                                       function);
        test::reloadFromDisk(store);
        EXPECT_EQ(loadCurrent().spaceMouseButtons(), c.expected);
    }
}

// Buttons the user assigned beyond the twelve of the default map used to be lost on load.
TEST_F(PreferencesStoreTest, ReadsButtonsSavedAboveTheDefaultMap)
{
    Preferences saved(false);
    SpaceMouseButtonMap buttons = defaultSpaceMouseButtons();
    buttons[13] = 18;
    buttons[31] = 21;
    saved.setSpaceMouseButtons(buttons);
    EXPECT_EQ(roundTrip(saved).spaceMouseButtons(), buttons);

    // Keys that only look like buttons are not buttons.
    writeRaw({{"8.1/Preferences/Advanced/SpaceMouse/Buttons/Button013", "4"},
              {"8.1/Preferences/Advanced/SpaceMouse/Buttons/Button-2", "4"},
              {"8.1/Preferences/Advanced/SpaceMouse/Buttons/Buttonx", "4"}});
    // The keys of the save above are still in the store. If Button013 were read as button 13, its
    // 18 would become 4, and the other two names must not add or change an entry either.
    EXPECT_EQ(loadCurrent().spaceMouseButtons(), buttons);
}

TEST_F(PreferencesStoreTest, SaveReplacesTheStoredButtons)
{
    Preferences saved(false);
    saved.setSpaceMouseButtons({{1, 3}, {2, 4}, {14, 5}});
    roundTrip(saved);
    saved.setSpaceMouseButtons({{1, 6}});
    const Preferences loaded = roundTrip(saved);
    // Button 2 goes back to its default and does not keep the 4 of the first save, because the
    // load fills from the default map what the second save no longer holds.
    SpaceMouseButtonMap expected = defaultSpaceMouseButtons();
    expected[1] = 6;
    EXPECT_EQ(loaded.spaceMouseButtons(), expected);
    // No default covers button 14, so a key left behind would bring the removed button back at the
    // next load. The save has to delete the old button keys, not just write over them.
    EXPECT_FALSE(Settings().qsettings().contains("8.1/Preferences/Advanced/SpaceMouse/Buttons/Button14"));
}

TEST_F(PreferencesStoreTest, FoldersWrittenOnWindowsAreRepairedToDefaults)
{
    // On a POSIX system a backslash is an ordinary character and "C:" is no root, so all these
    // folders are relative names. They must give way to the defaults and not be resolved against
    // the working directory. The last two keys make the remembered data folder and the separate NC
    // folder count.
    writeRaw({{"8.1/Preferences/File Locations/DataLocation", "C:\\Users\\x\\Documents"},
              {"8.1/Preferences/File Locations/LastDataLocation", "C:\\Users\\x\\Documents\\parts"},
              {"8.1/Preferences/File Locations/DriversLocation", "D:\\Kelvora\\Drivers"},
              {"8.1/Preferences/File Locations/NCFileLocation", "\\\\server\\nc"},
              {"8.1/Preferences/File Locations/SupportsLocation", "Supports"},
              {"8.1/Preferences/File Locations/WizardsLocation", "C:\\wizards"},
              {"8.1/Preferences/File Locations/ScriptsLocation", "..\\Scripts"},
              {"8.1/Preferences/General/RememberLastDirectory", "true"},
              {"8.1/Preferences/NCOutput/UseDataDirForNC", "false"}});
    const Preferences loaded = loadCurrent();
    const Preferences defaults(false);
    EXPECT_EQ(loaded.dataLocation(), defaults.dataLocation());
    EXPECT_EQ(loaded.driversLocation(), defaultDriversLocation());
    EXPECT_EQ(loaded.ncFileLocation(), defaults.ncFileLocation());
    EXPECT_EQ(loaded.supportsLocation(), defaults.supportsLocation());
    EXPECT_EQ(loaded.wizardsLocation(), defaults.wizardsLocation());
    EXPECT_EQ(loaded.scriptsLocation(), defaults.scriptsLocation());
    // The loaded object is const, so the current folder is asked of a copy; looking it up can
    // shorten a folder history.
    Preferences copy = loaded;
    EXPECT_EQ(copy.currentDataFolder(), Preferences(false).currentDataFolder());
}

TEST_F(PreferencesStoreTest, DeletedSubfoldersFallBackToTheSharedDataFolder)
{
    const fs::path scripts = folder("scripts");
    const fs::path supports = folder("supports");
    const fs::path wizardFile = folder("wizards") / "a file";
    ASSERT_TRUE(test::writeFileBytes(wizardFile.string(), "x"));
    writeRaw({{"8.1/Preferences/File Locations/ScriptsLocation", scripts.c_str()},
              {"8.1/Preferences/File Locations/SupportsLocation", supports.c_str()},
              {"8.1/Preferences/File Locations/WizardsLocation", wizardFile.c_str()}});
    // Deleted after its path was stored, as when a folder disappears between two runs. The
    // supports folder stays, which shows that each location is judged by itself.
    fs::remove(scripts);

    const Preferences loaded = loadCurrent();
    EXPECT_EQ(loaded.scriptsLocation(), Preferences(false).scriptsLocation());
    EXPECT_EQ(loaded.supportsLocation(), supports);
    EXPECT_EQ(loaded.wizardsLocation(), wizardFile); // existing, even as a file
}

// Qt switches the process to the user's locale; stored numbers must not follow it.
TEST_F(PreferencesStoreTest, DoublesKeepThePointUnderACommaLocale)
{
    // The locale belongs to the whole process. A destructor puts it back even when an ASSERT or
    // FAIL below returns early, so later tests do not run with a decimal comma.
    struct RestoreCLocale {
        ~RestoreCLocale()
        {
            std::locale::global(std::locale::classic());
            std::setlocale(LC_ALL, "C");
        }
    } restore;
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "de_DE.UTF-8 is not available; scripts/test generates it under LOCPATH";
    try {
        // The C and C++ libraries each have a global locale, so both are switched. The constructor
        // throws when the named locale is not installed.
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error& e) {
        FAIL() << "de_DE.UTF-8 is not available to C++: " << e.what();
    }
    char probe[16];
    // Proves that the comma is in force; otherwise the test could pass without having tried
    // anything.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale in force does not use a decimal comma";

    Preferences saved(false);
    saved.setWizardFixedSizeX(1234.5678);
    saved.setWizardFloatingSizeY(0.1 + 0.2);
    saved.setWheelZoomSpeed(1.0 / 3.0);
    saved.setExtraScaleFactor(1.25);
    const Preferences loaded = roundTrip(saved);
    EXPECT_TRUE(loaded == saved);
    EXPECT_EQ(loaded.wizardFloatingSizeY(), 0.1 + 0.2);
    EXPECT_EQ(loaded.wheelZoomSpeed(), 1.0 / 3.0);

    // The round trip alone would also pass if writing and reading both used the comma, so the text
    // of the file is checked as well.
    const std::string text = test::readFileBytes(Settings().qsettings().fileName().toStdString());
    EXPECT_NE(text.find("WizardFixedSizeX=1234.5678"), std::string::npos) << text;
    EXPECT_NE(text.find("ExtraScaleFactor=1.25"), std::string::npos);
    EXPECT_EQ(text.find("1234,5678"), std::string::npos);
    EXPECT_EQ(text.find("1,25"), std::string::npos);
}

} // namespace
} // namespace kelvora
