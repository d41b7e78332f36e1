// The driver libraries opened from the Options menu of the program's window.

#include "program_scenario.h"

#include "app/platform/file_manager.h"
#include "dialogs/drivers/dlg_cutter_library.h"
#include "ui/toolkit/tool_list_view.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QUrl>

namespace kelvora::test {
namespace {

using LibraryScenarios = ProgramScenario;

// Open location hands the driver's file to the desktop's file manager to be shown selected,
// not merely its folder opened.
TEST_F(LibraryScenarios, OpenLocationShowsTheDriversFileSelected)
{
    QStringList started;
    platform::setProgramLauncher([&](const QString& program, const QStringList& arguments, int) {
        started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
    });
    QString file;
    modals.then<DlgCutterLibrary>([&](DlgCutterLibrary& library) {
        file = QString::fromStdString(library.list()->currentFilePath());
        click(library.locateButton());
        click(library.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close));
    });
    trigger(QStringLiteral("actionLibrary_Cutters"));
    platform::setProgramLauncher({});
    ASSERT_FALSE(file.isEmpty()) << "the generated cutter is listed and current";
    ASSERT_EQ(started.size(), 1) << started.join('\n').toStdString();
    EXPECT_TRUE(started[0].startsWith(QStringLiteral("dbus-send ")));
    EXPECT_TRUE(started[0].contains(QStringLiteral("FileManager1.ShowItems array:string:")
                                    + QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)))
        << started[0].toStdString();
}

} // namespace
} // namespace kelvora::test
