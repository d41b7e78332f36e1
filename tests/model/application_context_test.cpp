/*
 * Checks how an ApplicationContext registers itself, settles the drivers folder and carries
 * preferences over to the next context. The tests work on the real per-user settings store and the
 * default drivers folder, so the fixture empties the store around each test and removes the folder
 * afterwards. A typical test writes the store first, then creates a context, calls loadPreferences
 * with a counting control and compares the count and the resulting preferences.
 */
#include "model/application_context.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preference_folders.h"
#include "model/context_load_control.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>

namespace kelvora {
namespace {

namespace fs = std::filesystem;

class CountingLoadControl : public IContextLoadControl {
public:
    // Counting takes the place of telling the user, so a test can require exactly one report or
    // none.
    void driversDirectoryMissing() override { ++missingDrivers; }
    int missingDrivers = 0;
};

class ApplicationContextTest : public ::testing::Test {
protected:
    void SetUp() override { clearStore(); }
    void TearDown() override
    {
        clearStore();
        // With an error code, a removal that fails does not throw out of the clean-up.
        std::error_code error;
        fs::remove_all(defaultDriversLocation(), error);
    }
    static void clearStore()
    {
        // The scope and both names must be the same as in storeDriversLocation, or the two would
        // work on different stores. sync() writes the change out before a context reads it.
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.clear();
        raw.sync();
    }
    static void storeDriversLocation(const std::string& path)
    {
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        // The path must match the key that loadPreferences reads; with another key the stored
        // folder would go unnoticed and the default would be used.
        raw.setValue("8.1/Preferences/File Locations/DriversLocation", QString::fromStdString(path));
        raw.sync();
    }
};

TEST_F(ApplicationContextTest, RegistersItselfAndItsPreferencesForItsLifetime)
{
    EXPECT_EQ(ApplicationContext::instance(), nullptr);
    EXPECT_EQ(activePreferences(), nullptr);
    {
        ApplicationContext context;
        EXPECT_EQ(ApplicationContext::instance(), &context);
        EXPECT_EQ(activePreferences(), &context.preferences());
        EXPECT_FALSE(context.preferences().isInch());
    }
    EXPECT_EQ(ApplicationContext::instance(), nullptr);
    EXPECT_EQ(activePreferences(), nullptr);
}

TEST_F(ApplicationContextTest, MissingDriversFolderIsReportedOnceReplacedAndCreated)
{
    struct Case {
        const char* name;
        std::string stored; // empty: nothing stored
    } const cases[] = {
        {"folder that does not exist", test::makeTempDir("ctx_gone") + "/drivers"},
        {"nothing stored, default not yet created", ""},
        {"a file, not a folder", test::makeTempDir("ctx_file") + "/drivers.txt"},
    };
    // The index is tied to the order of the table: the third case needs its path to exist as a
    // regular file.
    ASSERT_TRUE(test::writeFileBytes(cases[2].stored, "x"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearStore();
        std::error_code error;
        // Each case leaves the default folder behind, and the second one needs it absent, so it is
        // removed every time.
        fs::remove_all(defaultDriversLocation(), error);
        if (!c.stored.empty())
            storeDriversLocation(c.stored);

        ApplicationContext context;
        CountingLoadControl control;
        context.loadPreferences(control);
        EXPECT_EQ(control.missingDrivers, 1);
        EXPECT_EQ(context.preferences().driversLocation(), defaultDriversLocation());
        EXPECT_TRUE(fs::is_directory(defaultDriversLocation()));
    }
}

TEST_F(ApplicationContextTest, ExistingDriversFolderIsKeptSilently)
{
    const std::string drivers = test::makeTempDir("ctx_drivers");
    storeDriversLocation(drivers);
    ApplicationContext context;
    CountingLoadControl control;
    context.loadPreferences(control);
    EXPECT_EQ(control.missingDrivers, 0);
    EXPECT_EQ(context.preferences().driversLocation(), fs::path(drivers));
    // Taking over stored values does not count as a change by the user.
    EXPECT_FALSE(context.preferences().isModified());
}

TEST_F(ApplicationContextTest, SavedPreferencesAreLoadedByTheNextContext)
{
    const std::string drivers = test::makeTempDir("ctx_saved_drivers");
    {
        // The inner block ends the first context before the second is made, so the values can only
        // come back through the store.
        ApplicationContext context;
        Preferences& p = context.preferences();
        p.setDriversLocation(drivers);
        p.setDistanceUnit(true);
        p.setNcOutputDevice("COM1");
        context.savePreferences();
        EXPECT_FALSE(p.isModified());
    }
    ApplicationContext context;
    CountingLoadControl control;
    context.loadPreferences(control);
    EXPECT_EQ(control.missingDrivers, 0);
    EXPECT_EQ(context.preferences().driversLocation(), fs::path(drivers));
    EXPECT_TRUE(context.preferences().isInch());
    EXPECT_EQ(context.preferences().ncOutputDevice(), "COM1");
}

} // namespace
} // namespace kelvora
