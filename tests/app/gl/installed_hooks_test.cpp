// The built program started as main starts it: while its window is up, every process-wide
// hook slot through which a lower layer reaches the application is filled, and the window's
// views have their shell. The slots list themselves when the program loads
// (foundation/core/hook_slot.h) and the program's test hook reports them, so a slot added later
// is checked here without a change. The wizards' and the preferences' shells are handed to
// their constructors and cannot be missing.

#include "program_installation.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::Installation;
using test::linesOfKind;
using test::RunResult;

TEST(InstalledHooks, StartUpFillsEveryHookSlotAndTheViewShell)
{
    const Installation installation("installed_hooks");
    ASSERT_EQ(installation.run({"/install", "en", "0"}).exitCode, 0);
    const RunResult run = installation.run({});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QStringList hooks = linesOfKind(run, "hook");
    for (const QString& line : hooks)
        EXPECT_TRUE(line.endsWith("\tinstalled")) << line.toStdString();
    // The slots known today stay in the list: a slot turned back into a plain variable would
    // drop out of the check unseen.
    const char* const known[] = {
        "setAppShell", "setCurrentProjectSource", "setHelpViewer", "setCustomTabsEditor",
        "setCustomDogBonesEditor", "setCurveSelectionEditor", "setGeoTabsSyncRunner", "setEditFreeformHooks",
        "setEditCalculationHooks", "setMaterialBlockEditor", "setSupportTabsEditor", "setOperationAreaEditor",
        "setOperationFreeformEditor", "setVCarveCleanupDialog", "setStartEndCommandsDialog",
        "setInitialSettingsRunner", "CalcControl::setMachiningTimeDialog", "setMissingToolDialogFactory",
        "ProgressHandler::setViewsBusyHook", "setSceneFactory", "setStrategyFactory", "setStrategyInputsSupplier",
        "setSilhouetteRenderer", "setTaskContextFactory", "setGraphicsHooks", "Wizard::setDialogFactory",
        "Wizard::setChosenTypeReader",
    };
    for (const char* name : known) {
        const QString prefix = QStringLiteral("hook\t") + QString::fromLatin1(name) + u'\t';
        EXPECT_EQ(hooks.filter(prefix).size(), 1) << name;
    }
    EXPECT_EQ(linesOfKind(run, "shell"), QStringList{"shell\tIViewSetShell\tinstalled"});
}

} // namespace
} // namespace kelvora
