#include "app/app_shell.h"

#include "app/calc_control.h"
#include "app/kv_app.h"
#include "dialogs/ncoutput/dlg_milling_time.h"

#include <QCoreApplication>

namespace kelvora {

QPixmap AppShell::machinePicture() const
{
    auto* app = qobject_cast<KvApp*>(QCoreApplication::instance());
    return app ? app->machinePicture() : QPixmap();
}

void installAppShell()
{
    static AppShell shell;
    setAppShell(&shell);
    CalcControl::setMachiningTimeDialog(
        [](Part& part, int count, int length, int time, int correctedTime, QWidget* parent) {
            DlgMillingTime dialog(&part, count, length, time, correctedTime, parent);
            dialog.exec();
        });
}

} // namespace kelvora
