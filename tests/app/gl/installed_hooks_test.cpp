// The built program started as main starts it: while its window is up, every layer's shell
// interface (the one way a lower layer calls up) is installed, and so is every hook slot of the
// application's own. The slots list themselves when the program loads (app/hook_slot.h) and the
// program's test hook reports them with the interfaces, so a slot added later is checked here
// without a change. The wizards' and the preferences' shells are handed to their constructors
// and cannot be missing.

#include "program_installation.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <iterator>

namespace kelvora {
namespace {

using test::Installation;
using test::linesOfKind;
using test::RunResult;

TEST(InstalledHooks, StartUpInstallsEveryShellInterfaceAndHookSlot)
{
    const Installation installation("installed_hooks");
    ASSERT_EQ(installation.run({"/install", "en", "0"}).exitCode, 0);
    const RunResult run = installation.run({});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QStringList shells = linesOfKind(run, "shell");
    const QStringList interfaces = {"IGraphicsHooks", "ITaskContextFactory", "IModelShell",
                                    "IAppShell",      "IViewsShell",         "IViewSetShell"};
    QStringList expected;
    for (const QString& name : interfaces)
        expected << QStringLiteral("shell\t%1\tinstalled").arg(name);
    EXPECT_EQ(shells.join(u'\n').toStdString(), expected.join(u'\n').toStdString());

    const QStringList hooks = linesOfKind(run, "hook");
    for (const QString& line : hooks)
        EXPECT_TRUE(line.endsWith("\tinstalled")) << line.toStdString();
    // The application's own slots known today stay in the list: a slot turned back into a
    // plain variable would drop out of the check unseen.
    const char* const known[] = {
        "setInitialSettingsRunner",
        "CalcControl::setMachiningTimeDialog",
        "setMissingToolDialogFactory",
        "ProgressHandler::setViewsBusyHook",
    };
    EXPECT_EQ(hooks.size(), qsizetype(std::size(known)));
    for (const char* name : known) {
        const QString prefix = QStringLiteral("hook\t") + QString::fromLatin1(name) + u'\t';
        EXPECT_EQ(hooks.filter(prefix).size(), 1) << name;
    }
}

} // namespace
} // namespace kelvora
