/*
 * Checks where preferences find their folders and language files, and what the static readers take
 * straight from the user store without a loaded object. Expected paths are built from the
 * program's own root functions, so they hold on different machines.
 */
#include "foundation/preferences/preference_folders.h"
#include "foundation/preferences/preferences.h"

#include "foundation/platform/data_folders.h"
#include "foundation/preferences/user_store_fixture.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvora {
namespace {

namespace fs = std::filesystem;

using PreferenceFoldersTest = test::UserStoreTest;

TEST_F(PreferenceFoldersTest, FixedFoldersLieInTheSharedDataFolder)
{
    // For a path that ends in a separator parent_path() drops just that separator ("/x/y/" gives
    // "/x/y"); without one it gives the folder above.
    const fs::path shared = fs::path(platform::sharedDataFolder()).parent_path();
    EXPECT_EQ(defaultDriversLocation(), shared / "Drivers");
    EXPECT_EQ(samplesLocation(), shared / "Samples");

    const Preferences p(false);
    EXPECT_EQ(p.driversLocation(), shared / "Drivers");
    EXPECT_EQ(p.supportsLocation(), shared / "Supports");
    EXPECT_EQ(p.wizardsLocation(), shared / "CustomWizards");
    EXPECT_EQ(p.scriptsLocation(), shared / "Scripts");
}

TEST_F(PreferenceFoldersTest, ResetSubfoldersMarksOnlyRealChanges)
{
    Preferences p(false);
    // Cleared first, so that only the reset could set the flag again.
    p.setModified(false);
    p.resetSubfolderLocations();
    EXPECT_FALSE(p.isModified());
}

TEST_F(PreferenceFoldersTest, SettingTheDataFolderAddsItToItsHistory)
{
    const fs::path data = test::makeTempDir("prefs_data_history");
    Preferences p(false);
    const QString first = p.currentDataFolder();
    p.setDataLocation(data);
    EXPECT_EQ(p.currentDataFolder(), QString::fromStdString(data.string()));
    // The addresses are compared: while NC files go to the data folder, both accessors return the
    // same history and not an equal copy.
    EXPECT_EQ(&p.ncFolderHistory(), &p.dataFolderHistory());

    p.setUseDataDirForNc(false);
    // Once switched off, the NC files have a history of their own, which the data folder set above
    // did not reach.
    EXPECT_EQ(p.ncFolderHistory().current(), first);
}

TEST_F(PreferenceFoldersTest, LanguageFilesAndTheEnglishFallback)
{
    const QString root = QString::fromStdString(languageRootFolder().string());
    EXPECT_EQ(languageFolder("de"), root + "/de");
    EXPECT_EQ(languageFile("de", ".qch"), root + "/de/Kelvora_de.qch");

    Preferences p(false);
    // This changes the object only. The help lookup goes by the stored language, which is still
    // "en".
    p.setLanguage("de");
    // Stored "en": the English file without looking further.
    EXPECT_EQ(p.helpFile(), languageFile("en", ".qch"));
    Preferences::storeLanguage("de");
    EXPECT_EQ(Preferences::storedLanguage(), QString("de"));
    // The fallback is reached only when the German file is absent.
    ASSERT_FALSE(fs::exists(languageFile("de", ".qhc").toStdString()));
    EXPECT_EQ(p.helpCollectionFile(), languageFile("en", ".qhc"));
}

TEST_F(PreferenceFoldersTest, StraightReadsHaveTheirDefaults)
{
    EXPECT_EQ(Preferences::readExtraScaleFactor(), 1.0);
    EXPECT_EQ(Preferences::storedLanguage(), QString("en"));
    EXPECT_TRUE(Preferences::useNativeFileDialog());
    EXPECT_TRUE(Preferences::useNativeColorDialog());

    // Writes through a separate QSettings object; sync() puts the values out before the static
    // readers look for them.
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
    raw.setValue("8.1/Preferences/Advanced/UserInterface/UseNativeFileDialog", "false");
    raw.setValue("8.1/Preferences/Advanced/UserInterface/ExtraScaleFactor", "2.5");
    raw.sync();
    EXPECT_FALSE(Preferences::useNativeFolderDialog());  // follows the file dialog
    EXPECT_EQ(Preferences::readExtraScaleFactor(), 2.5); // no range check here
}

} // namespace
} // namespace kelvora
