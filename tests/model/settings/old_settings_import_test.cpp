/*
 * Imports XML settings files of older releases and checks what reaches the user's settings and the
 * drivers folder. The files are built as text: oldFile gives a valid one, and the tests change its
 * version, add elements to it or damage it. After importOldSettingsXml the results are read back
 * through a new Settings object, below the group of the running release. A file that is refused
 * must throw and leave both the stored keys and the folder as they were.
 */
#include "model/settings/old_settings_import.h"

#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings.h"
#include "foundation/text/base64.h"
#include "model/settings/application_context.h"

#include "model/copying_default_project.h"
#include "support/marked_translation.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>
#include <stdexcept>

namespace kelvora {
namespace {

namespace fs = std::filesystem;

class OldSettingsImportTest : public test::SettingsContextTest {
protected:
    void SetUp() override
    {
        SettingsContextTest::SetUp();
        drivers = test::makeTempDir("old_import_drivers");
        // The XML file gets a folder of its own. The drivers folder thus stays empty until an
        // import writes to it, which the test of refused files checks.
        file = test::makeTempDir("old_import_files") + "/old.xml";
    }
    // A hand-written file of release 6.1: red-low colours, NC output among the general
    // preferences, a default project and one cutter file.
    static std::string oldFile(const std::string& version, const std::string& extra)
    {
        // The extra text goes inside RegDump, after the built-in Defaults element, so a Defaults
        // element passed in becomes a second one beside the first and both have to be taken over.
        // The driver's content is stored as base64, and its name carries a language after the
        // extension.
        return "<?xml version=\"1.0\"?>\n<Settings product=\"Kelvora\" version=\"" + version
               + "\">\n<RegDump><Preferences><Colors><ColorBackground type=\"unsigned long\">255</ColorBackground>"
                 "<UseFog type=\"unsigned long\">1</UseFog></Colors>"
                 "<General><NCOutputDevice>COM3</NCOutputDevice><Last_Path>a b</Last_Path>"
                 "<Empty></Empty></General></Preferences>"
                 "<Defaults><Part0><Machine>Router</Machine></Part0></Defaults>"
               + extra + "</RegDump>\n<Drivers><File name=\"Ball 6mm.ctr.Deutsch\">" + encodeBase64("cutter")
               + "</File></Drivers></Settings>\n";
    }

    std::string drivers;
    std::string file;
};

TEST_F(OldSettingsImportTest, OlderLayoutIsConvertedAndCarriedOver)
{
    ASSERT_TRUE(test::writeFileBytes(file, oldFile("6.1", "")));
    importOldSettingsXml(file, drivers, {});
    Settings store;
    Preferences imported(false);
    imported.load(store, std::string(), nullptr);
    // The older layout has the output device under General, and the running release must still
    // find it where it now looks.
    EXPECT_EQ(imported.ncOutputDevice(), "COM3");
    // Red is in the lowest byte of the stored number, so 255 becomes red 255, green 0 and blue 0,
    // with full opacity added.
    EXPECT_EQ(imported.backgroundColor(), (Rgba{255, 0, 0, 255}));
    // The content is decoded, and the language at the end of the name is dropped: Ball
    // 6mm.ctr.Deutsch is written as Ball 6mm.ctr.
    EXPECT_EQ(test::readFileBytes(drivers + "/Ball 6mm.ctr"), "cutter");
    QSettings& s = store.qsettings();
    EXPECT_EQ(s.value("8.1/Defaults/Part0/Machine").toString(), QStringLiteral("Router"));
    // No group of this name may remain at the top level of the store once the import is done.
    EXPECT_FALSE(s.childGroups().contains(QStringLiteral("Pre 8.1 Migration")));
}

TEST_F(OldSettingsImportTest, OperationsStillNamedWithTheOlderWordsGetTodaysNames)
{
    // A count of 3 covers the operations 0 to 2. Number 1 is left out on purpose of the list, and
    // number 3 lies beyond the count. Roughing stands for a name the user chose, which must
    // survive in both versions.
    const std::string defaults =
        "<Defaults><Part0><NumberOfOperations type=\"unsigned long\">3</NumberOfOperations></Part0>"
        "<Part0_DefaultOperation3D><Name>operation</Name><OperationType type=\"unsigned long\">1</OperationType>"
        "</Part0_DefaultOperation3D>"
        "<Part0_DefaultOperation2D><Name>2D operation</Name><OperationType type=\"unsigned long\">0</OperationType>"
        "</Part0_DefaultOperation2D>"
        "<Part0_Operation0><Name>Roughing</Name><OperationType type=\"unsigned long\">1</OperationType>"
        "</Part0_Operation0>"
        "<Part0_Operation2><Name>operation</Name><OperationType type=\"unsigned long\">1</OperationType>"
        "</Part0_Operation2>"
        "<Part0_Operation3><Name>operation</Name></Part0_Operation3></Defaults>";
    for (const char* version : {"6.1", "7.0"}) {
        SCOPED_TRACE(version);
        // Without this the names imported in the first round would still be stored and could hide
        // a fault in the second.
        test::clearUserStore();
        ASSERT_TRUE(test::writeFileBytes(file, oldFile(version, defaults)));
        importOldSettingsXml(file, drivers, {});
        Settings store;
        const QSettings& s = store.qsettings();
        // Only the file of version 6.1 has its words replaced. In the 7.0 file the same words
        // count as names and stay.
        const bool renamed = std::string(version) == "6.1";
        // Underscores in the element names have become spaces in the stored groups, so
        // Part0_Operation0 is looked up as Part0 Operation0.
        const auto name = [&s](const char* group) {
            return s.value(QStringLiteral("8.1/Defaults/") + group + QStringLiteral("/Name")).toString();
        };
        // The stored type selects the new name: 1 gives the geometry operation and 0 the vector
        // operation.
        EXPECT_EQ(name("Part0 DefaultOperation3D"), renamed ? "Geometry operation" : "operation");
        EXPECT_EQ(name("Part0 DefaultOperation2D"), renamed ? "Vector operation" : "2D operation");
        EXPECT_EQ(name("Part0 Operation0"), "Roughing");
        EXPECT_EQ(name("Part0 Operation2"), renamed ? "Geometry operation" : "operation");
        // Beyond the operation count, and without a type (read as vector) the word stays.
        EXPECT_EQ(name("Part0 Operation3"), "operation");
    }
}

// In another language the older word is its translation, and the new name that of the shared
// texts: both are looked up under the contexts the translation source holds them in.
TEST_F(OldSettingsImportTest, OlderWordsAreComparedAndReplacedInTheRunningLanguage)
{
    // The translation puts its texts in square brackets, which makes a translated word differ from
    // the English one. The object must stay alive during the import, since the words are looked up
    // then.
    test::MarkedTranslation translation;
    ASSERT_TRUE(translation.installed());
    // The count of 2 includes both operations, so the second one keeps its name because of the
    // word and not because of its index.
    const std::string defaults =
        "<Defaults><Part0><NumberOfOperations type=\"unsigned long\">2</NumberOfOperations></Part0>"
        "<Part0_DefaultOperation2D><Name>[2D operation]</Name><OperationType type=\"unsigned long\">0"
        "</OperationType></Part0_DefaultOperation2D>"
        "<Part0_Operation0><Name>[operation]</Name><OperationType type=\"unsigned long\">1</OperationType>"
        "</Part0_Operation0>"
        "<Part0_Operation1><Name>operation</Name><OperationType type=\"unsigned long\">1</OperationType>"
        "</Part0_Operation1></Defaults>";
    ASSERT_TRUE(test::writeFileBytes(file, oldFile("6.1", defaults)));
    importOldSettingsXml(file, drivers, {});
    Settings store;
    const QSettings& s = store.qsettings();
    const auto name = [&s](const char* group) {
        return s.value(QStringLiteral("8.1/Defaults/") + group + QStringLiteral("/Name")).toString();
    };
    EXPECT_EQ(name("Part0 DefaultOperation2D"), "[Vector operation]");
    EXPECT_EQ(name("Part0 Operation0"), "[Geometry operation]");
    EXPECT_EQ(name("Part0 Operation1"), "operation"); // the English word is no longer the older word
}

// Each file must be refused as a whole. Throwing is not enough: the stored keys and the drivers
// folder are compared after each case as well.
TEST_F(OldSettingsImportTest, RefusedFilesChangeNothing)
{
    const std::string good = oldFile("6.1", "");
    // The rows are a file cut in half, a number that holds letters, a missing product, missing
    // drivers, a declared entity, another product name and two driver names that do not fit.
    const std::string cases[] = {
        good.substr(0, good.size() / 2),
        oldFile("6.1", "<Big type=\"uint64_t\">abc</Big>"),
        "<?xml version=\"1.0\"?><Settings version=\"6.1\"><RegDump/><Drivers/></Settings>",
        "<?xml version=\"1.0\"?><Settings product=\"Kelvora\" version=\"7.2\"><RegDump><A>1</A></RegDump></Settings>",
        "<?xml version=\"1.0\"?><!DOCTYPE Settings [<!ENTITY a \"aaaa\">]><Settings product=\"K\" version=\"7.2\">"
        "<RegDump><A>&a;</A></RegDump><Drivers/></Settings>",
        "<?xml version=\"1.0\"?><Settings product=\"K\" version=\"6.1\"><RegDump><A>1</A></RegDump>"
        "<Drivers/></Settings>",
        // A driver name that leaves the drivers folder, or is no driver file.
        [&good] {
            std::string crafted = good;
            // 20 is the length of the name being replaced, so the whole of it is exchanged and the
            // XML around it stays valid.
            return crafted.replace(crafted.find("Ball 6mm.ctr.Deutsch"), 20, "../evil.ppr");
        }(),
        [&good] {
            std::string crafted = good;
            // The name contains .ctr, but a path separator follows later, so looking for the
            // extension alone would not be enough to refuse it.
            return crafted.replace(crafted.find("Ball 6mm.ctr.Deutsch"), 20, "evil.ctr.../x");
        }(),
    };
    // Taken once before the loop, so anything left by one case would also show in the cases after
    // it.
    const QStringList before = test::userStoreKeys();
    for (const std::string& bytes : cases) {
        // The start of the file is enough to tell the cases apart in a failure message.
        SCOPED_TRACE(bytes.substr(0, 120));
        ASSERT_TRUE(test::writeFileBytes(file, bytes));
        EXPECT_THROW(importOldSettingsXml(file, drivers, {}), std::runtime_error);
        EXPECT_EQ(test::userStoreKeys(), before);
        // In the last two cases the settings themselves are valid, so an import that stored them
        // before looking at the driver names would fail the check of the keys.
        EXPECT_TRUE(fs::is_empty(drivers));
    }
}

} // namespace
} // namespace kelvora
