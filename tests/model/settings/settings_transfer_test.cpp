/*
 * Plays two computers in one process to check that settings travel between them: a store is
 * filled, exported to XML, wiped to look like a fresh account, and filled again by the import.
 * Settings objects opened in different helpers reach the same stored keys, so the order fill,
 * export, make fresh, import matters, and the fixture wipes the store around its tests. Further
 * tests feed the import damaged files and out-of-range values, call the driver file installer
 * directly, and check what is carried over from the 7.x releases.
 */
#include "model/settings/settings_transfer.h"

#include "foundation/core/constants.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings.h"
#include "foundation/text/base64.h"
#include "model/settings/application_context.h"
#include "model/settings/context_load_control.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"

#include "model/copying_default_project.h"
#include "support/golden.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>
#include <map>

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using test::CopyingDefaultProject;

// Copied into the source drivers folder only. The target folder starts empty, so a file found
// there after an import must have come out of the XML.
const char* const kDriverFiles[] = {"scenario.ppr", "scenario.mch", "ball6.ctr", "flat3.ctr"};

class SettingsTransferTest : public ::testing::Test {
protected:
    // The store is wiped before anything else is made, so keys left by an aborted run cannot reach
    // the context or the test.
    void SetUp() override
    {
        clearStore();
        context = std::make_unique<ApplicationContext>();
        // The carry-over test reads the static lastSkipBackfaces() of this project class, so the
        // context has to create its default projects as that class.
        context->setDefaultProjectFactory([] { return std::make_unique<CopyingDefaultProject>(); });
        sourceDrivers = test::makeTempDir("transfer_source_drivers");
        targetDrivers = test::makeTempDir("transfer_target_drivers");
        exportPath = test::makeTempDir("transfer_files") + "/settings.xml";
        for (const char* name : kDriverFiles)
            fs::copy_file(test::dataPath(std::string("model/data/drivers/") + name), sourceDrivers + "/" + name);
    }
    void TearDown() override
    {
        // The context goes first: anything its destruction might still write is then wiped by the
        // clearing that follows.
        context.reset();
        clearStore();
    }

    static void clearStore()
    {
        Settings store;
        store.qsettings().clear();
        // QSettings may hold changes back for a while; sync() writes them to the permanent storage
        // at once.
        store.sync();
    }

    // Every preference group away from its defaults, a default project naming the machine
    // and two cutters (one of them twice), and custom values.
    void fillSourceStore()
    {
        Preferences p(false);
        p.setDriversLocation(sourceDrivers);
        p.setLanguage("de");
        p.setRememberLastDirectory(false);
        p.setCheckForUpdatesOnExit(false);
        p.setDistanceUnit(true);
        p.setFeedrateUnits(false, 1, 1);
        p.setNcOutputDevice(std::string(com2DeviceName));
        // The ampersand and angle brackets are reserved in XML, so this name comes back intact
        // only if the export escapes it and the import undoes that.
        p.setNcOutputMachineName("Router & <Mill>");
        p.setUseDataDirForNc(false);
        p.setComPortSettings(ComPortSettings{19200, 1, 7, 2, 2});
        p.setWizardBlockSizeMethod(1);
        p.setWizardFixedSizeX(12.5);
        p.setDynamicDrawing(false, 7);
        p.setSampleBuffers(4);
        p.setSimulationDrawMode(false);
        p.setExtraScaleFactor(1.25);
        p.setZoomingDirectionReversed(true);
        p.setWheelZoomSpeed(2.0);
        p.setRotationLockZAxis(true);
        p.setSpaceMouseSpeed(3.5);
        p.setNavigationMode(1);
        p.setUsePanning(false);
        p.setUseRotation(false);
        // Starting from the default map and changing two buttons leaves the other assignments at
        // their defaults, so the export meets a mixture of both.
        SpaceMouseButtonMap buttons = defaultSpaceMouseButtons();
        buttons[1] = 3;
        buttons[9] = 1;
        p.setSpaceMouseButtons(buttons);
        p.setBackgroundColor(Rgba{10, 20, 30, 255});
        p.setToolpathColor(Rgba{200, 100, 50, 255}, 2);
        Settings store;
        p.save(store, false);
        QSettings& s = store.qsettings();
        // The defaults hold names such as Ball 6, not file names such as ball6.ctr. The export has
        // to find the files that belong to these names in the source drivers folder.
        s.setValue("8.1/Defaults/Kelvora Project/Machine", "Scenario Router");
        s.setValue("8.1/Defaults/Part0 Operation0/Cutter", "Ball 6");
        s.setValue("8.1/Defaults/Part0 Operation1/Cutter", "Flat 3");
        s.setValue("8.1/Defaults/Part0 Operation2/Cutter", "Ball 6");
        s.setValue("8.1/Defaults/Part0 Operation2/StepOver", 0.25);
        s.setValue("8.1/Custom/NeverStayLow", true);
        // This key and the two after it belong to one installation. They are stored so that the
        // export test can show they are left out.
        s.setValue("8.1/Settings/LastRevisionUsed", 1234);
        s.setValue("8.1/UserInitSettings/SettingsDate", 5);
        s.setValue("8.1/Debug/Switch", 1);
        store.sync();
    }

    // A fresh account on another computer: its own drivers folder, nothing else.
    void makeFreshStore()
    {
        clearStore();
        Settings store;
        // Folder and language both differ from the source store (fr against de), so an import that
        // overwrote either one would show.
        store.qsettings().setValue("8.1/Preferences/File Locations/DriversLocation",
                                   QString::fromStdString(targetDrivers));
        store.qsettings().setValue("8.1/Preferences/General/Language", "fr");
        store.sync();
    }

    std::string exportToBytes(const std::string& path)
    {
        Settings store;
        // A fatal ASSERT needs a function returning void. With EXPECT a failed export is recorded
        // and the read below still runs.
        EXPECT_TRUE(exportSettingsXml(store, path));
        return test::readFileBytes(path);
    }

    QStringList allKeys()
    {
        Settings store;
        return store.qsettings().allKeys();
    }

    std::unique_ptr<ApplicationContext> context;
    std::string sourceDrivers;
    std::string targetDrivers;
    std::string exportPath;
};

TEST_F(SettingsTransferTest, ExportMatchesGoldenAndRoundTripsIntoAFreshStore)
{
    fillSourceStore();
    const std::string exported = exportToBytes(exportPath);
    test::expectMatchesGolden(exported, "model/golden/settings_export.xml");
    const QString text = QString::fromStdString(exported);
    // Language is searched with its quotes, so it matches only as a whole quoted name and not as
    // part of a longer word.
    for (const char* left : {"LastRevisionUsed", "SettingsDate", "Debug", "File Locations", "\"Language\""})
        EXPECT_FALSE(text.contains(QString::fromLatin1(left))) << left;

    makeFreshStore();
    std::string error;
    // The temporary Settings lives until the import returns and is gone before the checks, which
    // open a store of their own.
    ASSERT_TRUE(importSettingsXml(*std::make_unique<Settings>(), exportPath, std::string(), {}, &error)) << error;

    // Every driver kind arrives byte for byte.
    for (const char* name : kDriverFiles)
        EXPECT_EQ(test::readFileBytes(targetDrivers + "/" + name), test::readFileBytes(sourceDrivers + "/" + name))
            << name;
    // This computer keeps its folders and language; no temporary group stays.
    Settings store;
    QSettings& s = store.qsettings();
    EXPECT_EQ(s.value("8.1/Preferences/File Locations/DriversLocation").toString().toStdString(), targetDrivers);
    EXPECT_EQ(s.value("8.1/Preferences/General/Language").toString(), QStringLiteral("fr"));
    EXPECT_FALSE(s.childGroups().contains(QString::fromStdString(migrationGroupName())));
    // This context was never initialized, and the import must not fill its libraries as a side
    // effect.
    EXPECT_TRUE(context->cutterLibrary().count() == 0 && context->machineLibrary().count() == 0);

    Preferences imported(false);
    imported.load(store, std::string(), nullptr);
    EXPECT_TRUE(imported.isInch());
    EXPECT_EQ(imported.comPortSettings(), (ComPortSettings{19200, 1, 7, 2, 2}));
    // 1.25 has an exact binary form, so the trip through text can be compared without a tolerance.
    EXPECT_EQ(imported.extraScaleFactor(), 1.25);

    // The export of the imported settings is the export it came from.
    EXPECT_EQ(exportToBytes(exportPath + ".again"), exported);
}

// Counts the reports of a missing drivers folder, so a start-up that finds its folder leaves the
// count at 0.
class QuietLoadControl : public IContextLoadControl {
public:
    void driversDirectoryMissing() override { ++missing; }
    int missing = 0;
};

TEST_F(SettingsTransferTest, StartUpWithASettingsFileImportsItBeforeLoading)
{
    fillSourceStore();
    exportToBytes(exportPath);
    makeFreshStore();
    context = std::make_unique<ApplicationContext>();
    context->setDefaultProjectFactory([] { return std::make_unique<CopyingDefaultProject>(); });
    QuietLoadControl control;
    context->initialize(control, exportPath);
    EXPECT_TRUE(context->settingsImported());
    EXPECT_EQ(control.missing, 0);
    EXPECT_TRUE(context->preferences().isInch());
    EXPECT_EQ(context->preferences().driversLocation(), fs::path(targetDrivers));
    // The target folder was empty before initialize(), so these lookups succeed only if the driver
    // files were installed before the libraries were read.
    EXPECT_NE(context->machineLibrary().findByName("Scenario Router", false), nullptr);
    EXPECT_NE(context->cutterLibrary().findByName("Flat 3", false), nullptr);
    ASSERT_NE(context->defaultProject(), nullptr);
    EXPECT_NE(context->defaultMillingMachine(), nullptr);

    // A file that is not a settings file is no import.
    ASSERT_TRUE(test::writeFileBytes(exportPath, "<nothing/>"));
    // Assigning directly would build the new context while the old one still exists; reset() ends
    // the old one first.
    context.reset();
    context = std::make_unique<ApplicationContext>();
    context->initialize(control, exportPath);
    EXPECT_FALSE(context->settingsImported());
    // The refused file has not harmed the stored settings: they can still be exported, here over
    // the refused file itself.
    EXPECT_TRUE(context->exportSettings(exportPath));
    EXPECT_NE(test::readFileBytes(exportPath).find("<KelvoraSettings version=\"8.1\">"), std::string::npos);
}

TEST(ApplicationContextLanguagesTest, TwoLetterFoldersThenEnglish)
{
    const std::string root = test::makeTempDir("languages");
    for (const char* name : {"de", "fr", "xyz"})
        fs::create_directory(fs::path(root) / name);
    // The name has two letters but is no folder, so it must not be listed; xyz is a folder but has
    // three letters.
    ASSERT_TRUE(test::writeFileBytes(root + "/it", "a file, not a folder"));
    EXPECT_EQ(ApplicationContext::availableLanguagesIn(root), (std::vector<std::string>{"de", "fr", "en"}));
    // Without its own folder, en was appended last. With one it takes its sorted place between de
    // and fr and is not added a second time.
    fs::create_directory(fs::path(root) / "en");
    EXPECT_EQ(ApplicationContext::availableLanguagesIn(root), (std::vector<std::string>{"de", "en", "fr"}));
}

TEST_F(SettingsTransferTest, OutOfRangeValuesAreRefusedLikeTheSetters)
{
    fillSourceStore();
    exportToBytes(exportPath);
    std::string text = test::readFileBytes(exportPath);
    // Replaces the first match in the exported text. The ASSERT leaves only this lambda, so the
    // test goes on after a text that was not found, with the failure recorded.
    const auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("<key name=\"ExtraScaleFactor\" type=\"double\">1.25</key>",
            "<key name=\"ExtraScaleFactor\" type=\"double\">1e308</key>");
    replace("<key name=\"WheelZoomSpeed\" type=\"double\">2</key>",
            "<key name=\"WheelZoomSpeed\" type=\"double\">-3</key>");
    ASSERT_TRUE(test::writeFileBytes(exportPath, text));

    makeFreshStore();
    Settings store;
    ASSERT_TRUE(importSettingsXml(store, exportPath, std::string(), {}));
    Preferences imported(false);
    imported.load(store, std::string(), nullptr);
    // The expected values come from the setters themselves, so the test follows their limits
    // without repeating them.
    Preferences bySetters(false);
    bySetters.setExtraScaleFactor(1e308);
    bySetters.setWheelZoomSpeed(-3);
    EXPECT_EQ(imported.extraScaleFactor(), bySetters.extraScaleFactor());
    EXPECT_EQ(imported.wheelZoomSpeed(), bySetters.wheelZoomSpeed());
    // A refused value must not take its neighbours with it: this one still arrives as exported.
    EXPECT_EQ(imported.spaceMouseSpeed(), 3.5);
}

// The settings file with its first driver file renamed.
std::string renamedDriver(std::string file, const std::string& name)
{
    // The first find gives the position just behind the opening quote, the second the closing
    // quote; for ball6.ctr the replaced length is 9. The text is taken by value, so the caller's
    // copy stays as it was.
    const std::string key = "<File name=\"";
    const std::size_t at = file.find(key) + key.size();
    return file.replace(at, file.find('"', at) - at, name);
}

// Damaged or foreign files change nothing: no key, no driver file, and the reason names the
// line where there is one.
TEST_F(SettingsTransferTest, HostileFilesChangeNothing)
{
    fillSourceStore();
    const std::string good = exportToBytes(exportPath);
    makeFreshStore();
    const QStringList keysBefore = allKeys();
    // The entities multiply: c is 8 times b, b is 10 times a, a is 10 letters, so one c would grow
    // to 800 letters. The body never refers to them, so the declaration alone has to cause the
    // refusal.
    const std::string dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE KelvoraSettings [<!ENTITY a \"aaaaaaaaaa\">"
                            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>";
    // The good file's own XML declaration is cut off, since a second one after the document type
    // would be malformed and the file would be refused for that instead.
    const std::string afterDeclaration = good.substr(good.find("?>") + 2);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The two cut files break off after much valid content, so an import that stored keys or wrote
    // drivers while still reading would leave traces. The huge value alone is as long as the
    // document limit, which puts the whole file over it.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() * 3 / 4)},
        {"cut inside the drivers", good.substr(0, good.find("</Drivers>") - 20)},
        {"wrong root", "<?xml version=\"1.0\"?><OtherSettings version=\"8.1\"><RegDump/><Drivers/></OtherSettings>"},
        {"entity expansion", dtd + afterDeclaration},
        {"huge value", good.substr(0, good.find("</RegDump>")) + "<key name=\"X\" type=\"QString\">"
                           + std::string(kMaxSettingsDocumentBytes, 'x') + "</key>"
                           + good.substr(good.find("</RegDump>"))},
        {"not XML", "this is not a settings file"},
        {"empty", ""},
        // Driver names must stay inside the drivers folder and be driver files.
        {"driver outside the folder", renamedDriver(good, "../evil.ppr")},
        {"driver by absolute path", renamedDriver(good, "/tmp/evil.ppr")},
        {"driver that is no driver", renamedDriver(good, "evil.sh")},
    };
    // The store is not rebuilt between cases: a refused file changes nothing, so the next case
    // starts from the same state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::writeFileBytes(exportPath, c.bytes));
        Settings store;
        std::string error;
        EXPECT_FALSE(importSettingsXml(store, exportPath, std::string(), {}, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(allKeys(), keysBefore);
        EXPECT_TRUE(fs::is_empty(targetDrivers));
    }
    Settings store;
    std::string error;
    EXPECT_FALSE(importSettingsXml(store, exportPath + ".missing", std::string(), {}, &error));
    EXPECT_EQ(allKeys(), keysBefore);
}

TEST_F(SettingsTransferTest, InstalledDriverFilesKeepBackupsOfWhatTheyReplace)
{
    const std::string folder = test::makeTempDir("transfer_install");
    const DriverFileEntry flat{"Flat 6mm.ctr", encodeBase64("new")};
    ASSERT_TRUE(test::writeFileBytes(folder + "/Flat 6mm.ctr", "old"));
    installDriverFile(folder, false, flat);
    installDriverFile(folder, false, {"Flat 6mm.ctr", encodeBase64("newer")});
    EXPECT_EQ(test::readFileBytes(folder + "/Flat 6mm.ctr"), "newer");
    // Backup numbers rise with time. The first install moves old to bak1, the second moves new to
    // bak2, so the lowest number holds the oldest content.
    EXPECT_EQ(test::readFileBytes(folder + "/Flat 6mm.ctr.bak1"), "old");
    EXPECT_EQ(test::readFileBytes(folder + "/Flat 6mm.ctr.bak2"), "new");

    // What follows the .ctr extension is dropped from the name on disk, and written holds the full
    // path of the resulting file.
    EXPECT_EQ(installDriverFile(folder, false, {"Ball 6mm.ctr.Deutsch", encodeBase64("b")}).written,
              fs::path(folder) / "Ball 6mm.ctr");
    // Backslash and drive names are refused on every platform, even where a backslash is an
    // ordinary character in file names. An empty written path means that nothing was installed.
    for (const char* name : {"..\\x.ctr", "../x.ctr", "..", "C:x.ctr", ""})
        EXPECT_TRUE(installDriverFile(folder, false, {name, encodeBase64("x")}).written.empty()) << name;
    EXPECT_TRUE(installDriverFile(folder, false, {"empty.ctr", ""}).written.empty());
    // The blanks and the exclamation mark lie outside the base64 alphabet.
    EXPECT_TRUE(installDriverFile(folder, false, {"bad.ctr", "not base64!"}).written.empty());
    // Looks in both places: a refused name is neither shortened to its last part inside the folder
    // nor followed to the parent.
    EXPECT_FALSE(fs::exists(fs::path(folder) / "x.ctr"));
    EXPECT_FALSE(fs::exists(fs::path(folder).parent_path() / "x.ctr"));
}

TEST_F(SettingsTransferTest, OlderSettingsAskBeforeReplacingMachineFiles)
{
    const std::string folder = test::makeTempDir("transfer_keep");
    ASSERT_TRUE(test::writeFileBytes(folder + "/a.mch", "mine"));
    ASSERT_TRUE(test::writeFileBytes(folder + "/a.ppr", "mine"));
    const std::vector<DriverFileEntry> entries = {
        {"a.ppr", encodeBase64("theirs")}, {"a.mch", encodeBase64("theirs")}, {"c.ctr", encodeBase64("theirs")}};
    std::vector<std::string> existing;
    existingDefaultMachineFiles(entries, folder, existing);
    // The result keeps the order of the entries, and c.ctr is missing because the folder does not
    // hold it yet.
    EXPECT_EQ(existing, (std::vector<std::string>{"a.ppr", "a.mch"}));

    int asked = 0;
    const ConfirmDriverCopy no = [&](const std::vector<DriverFileEntry>&, const ProductVersion&) {
        ++asked;
        return false;
    };
    std::vector<fs::path> installed;
    installDriverFiles(entries, folder, ProductVersion::current(), &installed, false, no);
    // Entries from the current release replace the files without a question, although the callback
    // would have said no.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(test::readFileBytes(folder + "/a.mch"), "theirs");

    // The first install overwrote this file, so it is put back before the run with an older
    // release.
    ASSERT_TRUE(test::writeFileBytes(folder + "/a.mch", "mine"));
    installed.clear();
    installDriverFiles(entries, folder, ProductVersion(7, 2), &installed, false, no);
    // One question covers the whole batch, not one for each file.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(test::readFileBytes(folder + "/a.mch"), "mine");
    EXPECT_EQ(test::readFileBytes(folder + "/c.ctr"), "theirs");
    // The list has a path for each of the three entries, although a.mch was kept.
    EXPECT_EQ(installed.size(), 3u);
}

TEST_F(SettingsTransferTest, CarryOverFollowsTheSourceRelease)
{
    struct Case {
        ProductVersion source;
        bool customFromSettings;
        bool skipBackfaces;
    };
    // Release 7.0 has its custom values taken from the Settings group, 7.1 and 7.2 from Custom.
    // Backfaces are skipped for 7.0 and 7.1 but not for 7.2, so the two rules change at different
    // releases.
    for (const Case& c : {Case{{7, 0}, true, true}, Case{{7, 1}, false, true}, Case{{7, 2}, false, false}}) {
        SCOPED_TRACE(c.source.toString());
        clearStore();
        Settings store;
        QSettings& s = store.qsettings();
        const QString group = QString::fromStdString(c.source.toString());
        // Both groups are filled for each release, so the checks show which one was read.
        s.setValue(group + "/Settings/NeverStayLow", true);
        s.setValue(group + "/Settings/Other", 1);
        s.setValue(group + "/Custom/MyValue", 7);
        s.setValue(group + "/Custom/Sub/Deep", 8);
        s.setValue("8.1/Custom/Kept", 9);
        migrateCustomSettings(c.source, std::string());
        migrateDefaultProject(c.source, std::string());
        // The migration gets no store from here, yet s sees its result: QSettings objects for the
        // same location share their data within a process.
        EXPECT_EQ(s.contains("8.1/Custom/NeverStayLow"), c.customFromSettings);
        EXPECT_EQ(s.contains("8.1/Custom/MyValue"), !c.customFromSettings);
        // From the Settings group only known custom names are taken over, so Other stays behind.
        EXPECT_FALSE(s.contains("8.1/Custom/Other"));
        // Values in nested groups below Custom are not carried over, whichever release they come
        // from.
        EXPECT_FALSE(s.contains("8.1/Custom/Sub/Deep"));
        EXPECT_TRUE(s.contains("8.1/Custom/Kept"));
        EXPECT_EQ(CopyingDefaultProject::lastSkipBackfaces(), c.skipBackfaces);
    }
}

} // namespace
} // namespace kelvora
