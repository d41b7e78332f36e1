/*
 * Checks how the application context registers itself, loads, repairs and saves the preferences,
 * hands them on to the drivers and finds the support shapes. Stored values are written either
 * straight into the user's settings or by a first context that saves them, and a new context then
 * loads them. A CountingLoadControl passed to loadPreferences shows whether a missing drivers
 * folder was reported. Settings and the default drivers folder outlive a context, so the fixture
 * removes both after each test.
 */
#include "model/settings/application_context.h"

#include "foundation/core/program_state.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preference_folders.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/cad_load_result.h"
#include "model/settings/context_access.h"
#include "model/settings/context_load_control.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// Overrides the one callback these tests look at and leaves the others to the interface's own
// versions. It counts rather than sets a flag, so that a second report would show.
class CountingLoadControl : public IContextLoadControl {
public:
    void driversDirectoryMissing() override { ++missingDrivers; }
    int missingDrivers = 0;
};

class ApplicationContextTest : public ::testing::Test {
protected:
    void SetUp() override { clearStore(); }
    void TearDown() override
    {
        clearStore();
        std::error_code error;
        // The overload with an error code keeps a failed removal from throwing out of TearDown.
        fs::remove_all(defaultDriversLocation(), error);
    }
    static void clearStore()
    {
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.clear();
        raw.sync();
    }
    static void storeDriversLocation(const std::string& path) { storeLocation("DriversLocation", path); }
    // Writes below the 8.1 group that the running release reads, without using a context. The next
    // context then finds the value as if an earlier run had saved it.
    static void storeLocation(const std::string& key, const std::string& path)
    {
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.setValue(QString::fromStdString("8.1/Preferences/File Locations/" + key), QString::fromStdString(path));
        raw.sync();
    }
};

// The context registers itself in its constructor and withdraws in its destructor. The inner block
// ends its life early, so that both states can be checked in one test.
TEST_F(ApplicationContextTest, RegistersItselfAndItsPreferencesForItsLifetime)
{
    EXPECT_EQ(ApplicationContext::instance(), nullptr);
    EXPECT_EQ(activePreferences(), nullptr);
    {
        ApplicationContext context;
        EXPECT_EQ(ApplicationContext::instance(), &context);
        EXPECT_EQ(activePreferences(), &context.preferences());
        // With an empty store the units are metric, which later tests rely on when they expect
        // inches to come from saved values.
        EXPECT_FALSE(context.preferences().isInch());
    }
    EXPECT_EQ(ApplicationContext::instance(), nullptr);
    EXPECT_EQ(activePreferences(), nullptr);
}

// A location counts as missing when no folder is there, whatever the reason. Each row must give
// one report, the default location in the preferences and that folder on disk.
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
    // Refers to the last row by its index, so this number must follow if rows are added before it
    // or moved.
    ASSERT_TRUE(test::writeFileBytes(cases[2].stored, "x"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearStore();
        std::error_code error;
        // The row before has just created the default folder. If it stayed, the row with nothing
        // stored would find it and report nothing.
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
    // An existing folder is taken over as it is, so loading leaves nothing to save.
    EXPECT_FALSE(context.preferences().isModified());
}

TEST_F(ApplicationContextTest, SavedPreferencesAreLoadedByTheNextContext)
{
    const std::string drivers = test::makeTempDir("ctx_saved_drivers");
    {
        // The first context lives in its own block. Once it is gone, the second one can get the
        // values only from the store.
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
    // Metric is the default, so a true here can only come from the saved value.
    EXPECT_TRUE(context.preferences().isInch());
    EXPECT_EQ(context.preferences().ncOutputDevice(), "COM1");
}

// The drivers no longer read the preferences: the context hands down the language and the
// units from the preferences it loaded.
TEST_F(ApplicationContextTest, LoadedPreferencesReachTheDriversThroughTheContext)
{
    const std::string drivers = test::makeTempDir("ctx_units_drivers");
    {
        ApplicationContext context;
        Preferences& p = context.preferences();
        p.setDriversLocation(drivers);
        p.setLanguage("de");
        // The numbers come back as enumerators further down: 3 as Inch and 1 as Minute, with false
        // turning off the post-processor's own units.
        p.setFeedrateUnits(false, 3, 1);
        context.savePreferences();
    }
    // Setting and saving the preferences has not touched the units the drivers display. They
    // change only when a context loads the preferences.
    EXPECT_EQ(displayFeedUnits().usePostProcessorUnits, true);
    ApplicationContext context;
    CountingLoadControl control;
    context.loadPreferences(control);
    EXPECT_EQ(interfaceLanguage(), "de");
    const FeedDisplayUnits units = displayFeedUnits();
    EXPECT_FALSE(units.usePostProcessorUnits);
    EXPECT_EQ(units.distanceUnit, FeedDistanceUnit::Inch);
    EXPECT_EQ(units.timeUnit, TimeUnit::Minute);
    // The language is kept outside the context and does not end with it, so it is set back here
    // for the tests that follow.
    setInterfaceLanguage("en");
}

TEST_F(ApplicationContextTest, SupportTabShapesAreFoundByExtensionAndLoadedIntoTheUnitCube)
{
    const std::string supports = test::makeTempDir("ctx_supports");
    const std::string cube = test::readFileBytes(test::dataPath("geometry/data/stl/cube-ascii.stl"));
    // The names cover the edge cases of the search: an extension in capitals, a name that ends in
    // stl without a dot before it, a file that breaks off within its first facet, and a folder
    // named like a shape.
    ASSERT_TRUE(test::writeFileBytes(supports + "/Block.STL", cube));
    ASSERT_TRUE(test::writeFileBytes(supports + "/Cylinder.stl", cube));
    ASSERT_TRUE(test::writeFileBytes(supports + "/Blockstl.txt", cube));
    ASSERT_TRUE(test::writeFileBytes(supports + "/Broken.stl", "solid broken\nfacet normal 0 0 1 outer loop\n"));
    fs::create_directory(supports + "/Folder.stl");
    // An existing drivers folder is stored so that loadPreferences has nothing to replace and the
    // test concerns the shapes alone.
    storeDriversLocation(test::makeTempDir("ctx_shape_drivers"));
    storeLocation("SupportsLocation", supports);

    ApplicationContext context;
    CountingLoadControl control;
    context.loadPreferences(control);
    // One shape that cannot be read does not fail the load, as long as the folder offers shapes.
    ASSERT_TRUE(context.loadSupportTabShapes());

    std::vector<std::string> names;
    for (const auto& [name, path] : context.supportTabShapeFiles())
        names.push_back(name);
    // The list goes by file name alone, so Broken is in it although it has no geometry. The names
    // come sorted and without their extension.
    EXPECT_EQ(names, (std::vector<std::string>{"Block", "Broken", "Cylinder"}));
    EXPECT_EQ(context.cachedGeometry("Broken"), nullptr); // failed to load: left out
    const GeometryBuilder* block = context.cachedGeometry("Block");
    ASSERT_NE(block, nullptr);
    // Shapes are scaled to a cube of side 1 around the origin, so the largest corner lies at 0.5
    // on each axis.
    EXPECT_TRUE(block->getBounds().maxCorner().equals({0.5, 0.5, 0.5}, 1e-6));

    GeometryBuilder tab;
    EXPECT_EQ(loadTabShape("Cylinder", tab), LoadResult::Loaded);
    // Six faces of two triangles each make 12 facets.
    EXPECT_EQ(tab.getFacetCount(), 12u);
    EXPECT_EQ(loadTabShape("Cone", tab), LoadResult::FileMissing);
    // A shape that is not found leaves the builder as it was, still holding the 12 facets of the
    // cylinder.
    EXPECT_EQ(tab.getFacetCount(), 12u);
}

TEST_F(ApplicationContextTest, SupportsFolderWithoutShapesFailsTheLoad)
{
    const std::string supports = test::makeTempDir("ctx_no_supports");
    ASSERT_TRUE(test::writeFileBytes(supports + "/readme.txt", "no shapes"));
    storeDriversLocation(test::makeTempDir("ctx_no_shape_drivers"));
    storeLocation("SupportsLocation", supports);
    // Declared outside the block so that it can be used again after the context has ended.
    GeometryBuilder tab;
    {
        ApplicationContext context;
        CountingLoadControl control;
        context.loadPreferences(control);
        // The folder exists but holds no shape file, and that alone makes the load fail.
        EXPECT_FALSE(context.loadSupportTabShapes());
        EXPECT_EQ(loadTabShape("Block", tab), LoadResult::FileMissing);
    }
    EXPECT_EQ(loadTabShape("Block", tab), LoadResult::FileMissing); // no context at all
    EXPECT_EQ(tab.getFacetCount(), 0u);
}

} // namespace
} // namespace kelvora
