/*
 * Checks how the settings of an older release are found and taken over into the running one. The
 * first tests use a key store in memory, where keys under LocalMachine tell which releases are
 * installed and those under CurrentUser hold their settings. The last test writes version groups
 * into the user's real settings, runs migrateFromVersionGroup with an old and a new drivers
 * folder, and reads the result back through Settings and Preferences.
 */
#include "model/settings/settings_migration.h"

#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings.h"
#include "model/settings/application_context.h"

#include "model/copying_default_project.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using Root = ILegacyKeyStore::Root;

TEST(LegacyKeyStoreTest, InstalledReleasesGiveThePreviousOne)
{
    struct Case {
        std::vector<std::string> installed;
        bool found;
        ProductVersion previous;
    };
    // The result is the highest installed release below 8.1, and only if 8.1 itself is installed.
    // So 7.2, 8.0 and 8.1 give 8.0, while 7.2 and 8.0 alone give nothing. Newer releases such as
    // 9.0 and 10.0 are passed over.
    const Case cases[] = {
        {{"7.2", "8.0", "8.1"}, true, {8, 0}},  {{"7.2", "8.0"}, false, {}}, {{"8.1", "9.0"}, false, {}},
        {{"8.1", "10.0", "7.1"}, true, {7, 1}}, {{"8.1"}, false, {}},
    };
    for (const Case& c : cases) {
        // A new store for each row keeps the releases of one row out of the next.
        InMemoryLegacyKeyStore keys;
        for (const std::string& name : c.installed)
            keys.createKey(Root::LocalMachine, "SOFTWARE\\Quillon Works\\Kelvora\\" + name);
        ProductVersion previous;
        EXPECT_EQ(findPreviousVersion(keys, previous), c.found) << c.installed.size();
        if (c.found) {
            EXPECT_EQ(previous, c.previous);
        }
    }
    // The version is written to a temporary that lives until the call is over, since only the
    // result matters here.
    EXPECT_FALSE(findPreviousVersion(*platformLegacyKeyStore(), *std::make_unique<ProductVersion>()));
}

TEST(LegacyKeyStoreTest, SettingsKeysOfOlderReleases)
{
    // The path has three forms: no version for 4.2, the version after a space for 5.0, and a key
    // of its own below the product for 6.1. Release 6.0 still uses the second form, as the key set
    // below shows.
    EXPECT_EQ(oldSettingsKeyPath({4, 2}), "Software\\Quillon Works\\KvKernel");
    EXPECT_EQ(oldSettingsKeyPath({5, 0}), "Software\\Quillon Works\\KvKernel 5.0");
    EXPECT_EQ(oldSettingsKeyPath({6, 1}), "Software\\Quillon Works\\Kelvora\\6.1");
    InMemoryLegacyKeyStore keys;
    // The path starts in lower case and the value lies in a subkey. The settings of 6.0 must be
    // found all the same.
    keys.setValue(Root::CurrentUser, "software\\Quillon Works\\KvKernel 6.0\\Preferences General", "Language",
                  std::string("Deutsch"));
    keys.setValue(Root::CurrentUser, "Software\\Quillon Works\\Kelvora\\8.0", "List",
                  std::vector<std::string>{"a", "", "b"});
    EXPECT_TRUE(hasOldSettings(keys, {6, 0}));
    EXPECT_FALSE(hasOldSettings(keys, {5, 0}));
    // The empty text in the middle must come back too, so it may not be taken for the end of the
    // list.
    EXPECT_EQ(std::get<std::vector<std::string>>(keys.values(Root::CurrentUser, oldSettingsKeyPath({8, 0})).at("List")),
              (std::vector<std::string>{"a", "", "b"}));
}

class SettingsMigrationTest : public test::SettingsContextTest {
protected:
    void SetUp() override
    {
        SettingsContextTest::SetUp();
        // The old folder receives real driver files and the new one starts empty, so whatever is
        // found there later was copied by the migration.
        oldDrivers = test::makeTempDir("migration_old_drivers");
        newDrivers = test::makeTempDir("migration_new_drivers");
        for (const char* name : {"scenario.ppr", "scenario.mch", "ball6.ctr"})
            fs::copy_file(test::dataPath(std::string("model/data/drivers/") + name), oldDrivers + "/" + name);
    }

    std::string oldDrivers;
    std::string newDrivers;
};

// Hand-written stores of a 7.0 and an 8.0 release, each taken over twice: the values of
// the layout that release wrote arrive, and a second run changes nothing more.
TEST_F(SettingsMigrationTest, OlderVersionGroupsArriveInTheRunningRelease)
{
    // The two releases lie on either side of 7.1, where the layout changed.
    for (const ProductVersion source : {ProductVersion(7, 0), ProductVersion(8, 0)}) {
        SCOPED_TRACE(source.toString());
        test::clearUserStore();
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        const QString g = QString::fromStdString(source.toString());
        raw.setValue(g + "/Preferences/File Locations/DriversLocation", QString::fromStdString(oldDrivers));
        raw.setValue(g + "/Preferences/Units/DistanceUnit", 1);
        // Releases before 7.1 kept the NC output among the general preferences.
        raw.setValue(g + (source < ProductVersion(7, 1) ? "/Preferences/General" : "/Preferences/NCOutput")
                         + "/NCOutputDevice",
                     "COM3");
        // The value is written in both places, so that it is found whichever of them the release's
        // layout uses.
        raw.setValue(g + "/Preferences/Advanced/Graphics/SampleBuffers", 8);
        raw.setValue(g + "/Preferences/Advanced/SampleBuffers", 8);
        raw.setValue(g + "/Defaults/Kelvora Project/Machine", "Scenario Router");
        raw.setValue(g + "/Defaults/Part0 Operation0/Cutter", "Ball 6");
        // This key and the next tell the layouts apart. From 7.0 only NeverStayLow arrives under
        // Custom, and from 8.0 only Own does.
        raw.setValue(g + "/Settings/NeverStayLow", true);
        raw.setValue(g + "/Custom/Own", 4);
        // The running release already has a drivers folder of its own. It must win over the old
        // location, which is checked after each run.
        raw.setValue("8.1/Preferences/File Locations/DriversLocation", QString::fromStdString(newDrivers));
        raw.sync();

        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(migrateFromVersionGroup(source, newDrivers, false, 0));
            Settings store;
            Preferences migrated(false);
            migrated.load(store, std::string(), nullptr);
            EXPECT_TRUE(migrated.isInch());
            EXPECT_EQ(migrated.ncOutputDevice(), "COM3");
            EXPECT_EQ(migrated.sampleBuffers(), 8);
            EXPECT_EQ(migrated.driversLocation(), fs::path(newDrivers));
            // Brings in what was stored through other objects before the keys are read here.
            raw.sync();
            EXPECT_EQ(raw.value("8.1/Defaults/Part0 Operation0/Cutter").toString(), QStringLiteral("Ball 6"));
            EXPECT_EQ(raw.contains("8.1/Custom/NeverStayLow"), source < ProductVersion(7, 1));
            EXPECT_EQ(raw.contains("8.1/Custom/Own"), !(source < ProductVersion(7, 1)));
            for (const char* name : {"scenario.ppr", "scenario.mch", "ball6.ctr"})
                EXPECT_EQ(test::readFileBytes(newDrivers + "/" + name), test::readFileBytes(oldDrivers + "/" + name));
            // The migration copies driver files but does not load them into the context's
            // libraries.
            EXPECT_EQ(context->cutterLibrary().count(), 0);
        }
        // Empties the folder so that the files of the next release have to be copied again.
        for (const auto& entry : fs::directory_iterator(newDrivers))
            fs::remove(entry.path());
    }
}

} // namespace
} // namespace kelvora
