/*
 * Runs the context's driver libraries against small driver files written to temporary folders and
 * checks what is loaded, reported and written back. A test points the preferences at its folder
 * and calls loadDriverLibraries with a RecordingLoadControl. It then compares what the control
 * collected with the cutter, post-processor and machine libraries and with the files on disk. The
 * fixture empties the user's stored settings before and after each test, so that nothing one test
 * stores reaches the next.
 */
#include "model/settings/application_context.h"

#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/settings/user_settings.h"
#include "model/settings/application_context_signals.h"
#include "model/settings/context_load_control.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <array>
#include <filesystem>

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using test::readFileBytes;
using test::writeFileBytes;

// Collects the callbacks instead of checking them on the spot, so that a test can compare their
// number, order and content once the load is over. The values add up over several loads when one
// control is used again.
struct RecordingLoadControl : IContextLoadControl {
    void driversDirectoryMissing() override {}
    void defaultDriversCreated(bool cutter, bool postProcessor, bool machine) override
    {
        // The flags keep the order cutter, post-processor, machine, and there is one entry per
        // call. An empty folder therefore gives a single {true, true, true}.
        defaults.push_back({cutter, postProcessor, machine});
    }
    void newerDriversFound(Library_Cutter& cutters, Library_PostProcessor& postProcessors,
                           Library_MillingMachine& machines) override
    {
        ++newer;
        // Marking the newer drivers as modified is what makes a later saveDriverLibraries write
        // them again in the running version. The test with future.ctr depends on it.
        cutters.markNewerDriversModified();
        postProcessors.markNewerDriversModified();
        machines.markNewerDriversModified();
    }
    void obsoleteLaserSettingFound(Library_PostProcessor& postProcessors) override
    {
        // Adds up post-processors, not calls, so a value of 1 means that one such post-processor
        // was found.
        oldLaser += static_cast<int>(postProcessors.getOldLaserPostProcessors().size());
    }
    void driverFileUnreadable(const fs::path& path, const std::string& message) override
    {
        // Keeps just the file name, because the temporary folder in front of it is no fixed text a
        // test could compare with.
        unreadable.push_back(path.filename().string() + ": " + message);
    }
    std::vector<std::array<bool, 3>> defaults;
    int newer = 0;
    int oldLaser = 0;
    std::vector<std::string> unreadable;
};

class ApplicationContextDriversTest : public ::testing::Test {
protected:
    void SetUp() override { clearStore(); }
    void TearDown() override { clearStore(); }
    static void clearStore()
    {
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.clear();
        // Writes the cleared state out at once instead of leaving it to a later moment.
        raw.sync();
    }
    // The default machine is stored by its name, so a test can choose it before any library holds
    // a machine of that name.
    static void setDefaultMachine(const QString& name)
    {
        UserDefaults defaults;
        defaults.setValue("Kelvora Project/Machine", name);
    }
};

// TimeUnit = 1 gives feed rates per minute, which is why 600 in a driver file is expected as 10
// after loading. The text must stay exactly as it is, line ends included, since a test compares
// the saved file with it byte for byte.
const char* const mmPerMinutePost = "[Kelvora PostProcessor]\r\nVersion = 7.5\r\n[General]\r\nName = Shop post\r\n"
                                    "[Feedrate]\r\nTimeUnit = 1\r\n[Spindlespeed]\r\nSpindleOffForRapid = 1\r\n";

TEST_F(ApplicationContextDriversTest, EmptyFolderGetsOneDefaultDriverPerLibrary)
{
    ApplicationContext context;
    const std::string dir = test::makeTempDir("context_empty_drivers");
    context.preferences().setDriversLocation(dir);
    std::vector<std::string> emitted;
    // Both slots are connected before the load, because the signals are emitted while it runs. One
    // shared list shows their order as well as their number.
    context.contextSignals().librariesAboutToReload.connect([&] { emitted.push_back("about to reload"); });
    context.contextSignals().librariesReloaded.connect([&] { emitted.push_back("reloaded"); });
    RecordingLoadControl control;
    context.loadDriverLibraries(control);

    EXPECT_EQ(emitted, (std::vector<std::string>{"about to reload", "reloaded"}));
    ASSERT_EQ(control.defaults.size(), 1u);
    EXPECT_EQ(control.defaults[0], (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(context.machineLibrary().count(), 1);
    const auto* machine = static_cast<MillingMachine*>(context.machineLibrary().first());
    // The default machine must point to the very post-processor object in the library, not to an
    // equal one.
    EXPECT_EQ(machine->getPostProcessor(), context.postProcessorLibrary().first());
    for (const char* file : {"nameless-cutter.ctr", "nameless-postprocessor.ppr", "nameless-machine.mch"})
        EXPECT_TRUE(fs::exists(dir + "/" + file)) << file;
    // The new drivers are already on disk, and linking the machine to its post-processor must not
    // leave it waiting to be saved.
    EXPECT_FALSE(machine->isModified());
    // No default name was stored, and the only machine in the library is not taken in its place.
    EXPECT_EQ(context.defaultMillingMachine(), nullptr);
}

TEST_F(ApplicationContextDriversTest, LoadsInOrderReportsAndSkipsDamagedFiles)
{
    ApplicationContext context;
    const std::string dir = test::makeTempDir("context_drivers");
    writeFileBytes(dir + "/shop.ppr", mmPerMinutePost);
    writeFileBytes(dir + "/router.mch",
                   "[Kelvora Machine]\r\nVersion = 7.1\r\nName = Router\r\nPostProcessor = Shop post\r\n"
                   "DefaultFeedrate = 600\r\n");
    // Without a Version entry the file cannot be read. It is reported and skipped while the rest
    // of the folder still loads.
    writeFileBytes(dir + "/damaged.mch", "[Kelvora Machine]\r\nName = Damaged\r\n");
    writeFileBytes(dir + "/old.ctr", "[Kelvora Cutter]\r\nVersion = 7.1\r\nName = Old\r\nAutoFeedrate = 600\r\n");
    writeFileBytes(dir + "/future.ctr", "[Kelvora Cutter]\r\nVersion = 9.0\r\nName = Future\r\n");
    context.preferences().setDriversLocation(dir);
    setDefaultMachine("Router");
    RecordingLoadControl control;
    context.loadDriverLibraries(control);

    EXPECT_EQ(control.unreadable, (std::vector<std::string>{"damaged.mch: Value 'Version' not found"}));
    // Each library got at least one driver from the folder, so no default is made, not even for
    // the machines with their damaged file.
    EXPECT_TRUE(control.defaults.empty());
    EXPECT_EQ(control.newer, 1);
    EXPECT_EQ(control.oldLaser, 1);
    MillingMachine* router = context.defaultMillingMachine();
    ASSERT_NE(router, nullptr);
    EXPECT_EQ(router->getPostProcessor()->getName(), "Shop post");
    // The older file holds the feed rate per minute, and loading turns it into a rate per second:
    // 600 / 60 = 10.
    EXPECT_DOUBLE_EQ(router->getDefaultFeedrate(), 10);
    EXPECT_EQ(context.machineLibrary().count(), 1);
    EXPECT_DOUBLE_EQ(static_cast<Cutter*>(context.cutterLibrary().findByName("Old", true))->getAutoFeedrate(), 10);

    EXPECT_TRUE(context.saveDriverLibraries().empty());
    // The file said 9.0. It is written again as 8.1 because the control marked it as modified
    // during the load.
    EXPECT_NE(readFileBytes(dir + "/future.ctr").find("Version = 8.1\r\n"), std::string::npos);
    EXPECT_NE(readFileBytes(dir + "/old.ctr").find("AutoFeedrate = 10.000000\r\n"), std::string::npos);
    // Unchanged drivers are not rewritten.
    EXPECT_EQ(readFileBytes(dir + "/shop.ppr"), mmPerMinutePost);
}

TEST_F(ApplicationContextDriversTest, ListedFilesLoadAndComeFirstAfterReload)
{
    ApplicationContext context;
    const std::string dir = test::makeTempDir("context_listed_drivers");
    const std::string imported = test::makeTempDir("context_listed_import");
    writeFileBytes(dir + "/mine.ctr", "[Kelvora Cutter]\r\nVersion = 8.1\r\nName = Same\r\n");
    // The same driver name as in mine.ctr forces a clash, and the upper-case extension must still
    // be recognised as a cutter file.
    writeFileBytes(imported + "/theirs.CTR", "[Kelvora Cutter]\r\nVersion = 8.1\r\nName = Same\r\n");
    writeFileBytes(imported + "/theirs.ppr", "[Kelvora PostProcessor]\r\nVersion = 8.1\r\n[General]\r\nName = P\r\n");
    writeFileBytes(imported + "/broken.mch", "[Kelvora Machine]\r\n");
    context.preferences().setDriversLocation(dir);
    RecordingLoadControl control;
    context.loadDriverLibraries(control);
    ASSERT_EQ(context.cutterLibrary().findFileByName("Same")->getFileName(), "mine.ctr");

    const std::vector<fs::path> listed{imported + "/theirs.CTR", imported + "/theirs.ppr", imported + "/broken.mch"};
    // A file that fails is returned in the list of errors and does not stop the others from
    // loading.
    const std::vector<DriverFileError> errors = context.loadDriverFiles(listed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path.filename(), "broken.mch");
    EXPECT_NE(context.postProcessorLibrary().findByName("P", false), nullptr);

    context.clearLibraries();
    EXPECT_EQ(context.cutterLibrary().count(), 0);
    EXPECT_EQ(context.machineLibrary().count(), 0);
    context.loadDriverLibraries(control);
    // The listed file now comes first and takes the plain name, so the cutter from mine.ctr gets
    // the suffix [#2].
    EXPECT_EQ(context.cutterLibrary().findFileByName("Same")->getFileName(), "theirs.CTR");
    EXPECT_EQ(context.cutterLibrary().findFileByName("Same [#2]")->getFileName(), "mine.ctr");
    EXPECT_EQ(control.unreadable.size(), 1u); // the listed damaged file, on the reload

    // The pending list was used once: a further reload lists by creation time only.
    context.clearLibraries();
    context.loadDriverLibraries(control);
    EXPECT_EQ(context.cutterLibrary().findFileByName("Same")->getFileName(), "mine.ctr");
}

} // namespace
} // namespace kelvora
