// The start screen command: the dialog records the chosen action, the controller carries it
// out with the same commands the menus run.

#include "app/commands/project_file_commands.h"
#include "app/dlg_start.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "model/operation/operation_base.h"
#include "ui/toolkit/file_dialog.h"

#include <QAction>

namespace kelvora {

void MainControl::onShowStartScreen()
{
    DlgStart dialog(m_mainWindow);
    if (runStartScreen(dialog) != QDialog::Accepted)
        return;
    const QString key = dialog.selectedAction();
    FileDialog::setUseSamplesFolder(dialog.useSamplesFolder());
    carryOutStartAction(key);
    // The wizard keeps running after this command; its file questions start in the samples
    // folder when asked.
    if (key != QLatin1String("wizard"))
        FileDialog::setUseSamplesFolder(false);
}

void MainControl::carryOutStartAction(const QString& key)
{
    if (key == QLatin1String("wizard")) {
        onStartWizard();
    } else if (key == QLatin1String("geometryProject")) {
        m_projectFiles->newProjectOfType(OperationBase::kGeometry, true);
    } else if (key == QLatin1String("vectorProject")) {
        m_projectFiles->newProjectOfType(OperationBase::kVector, true);
    } else if (key == QLatin1String("bitmapProject")) {
        m_projectFiles->newProjectOfType(OperationBase::kBitmap, true);
    } else if (key == QLatin1String("sampleProject")) {
        m_projectFiles->openSampleProject();
    } else if (key == QLatin1String("openproject")) {
        // As the menu's Open, whose after step marks the title.
        m_projectFiles->chooseProjectFile();
        checkMarkTitleBarProjectUnsaved();
    } else if (key.startsWith(QLatin1String("recent"))) {
        bool ok = false;
        const int row = key.mid(6).toInt(&ok) - 1;
        QAction* action = ok && row >= 0 && row < 5 ? m_mainWindow->recentFileAction(row) : nullptr;
        if (action && action->isVisible())
            action->trigger();
    }
}

} // namespace kelvora
