// Editing a part's parameters: the command of the parameters menu and what happens around the
// part dialog.

#include "app/main_control.h"

#include "app/kv_main_window.h"
#include "dialogs/part/dlg_part.h"
#include "model/kv_project.h"
#include "model/part.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QStringList>

#include <algorithm>

namespace kelvora {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(MainControl)
};

} // namespace

void MainControl::onParametersEditPart()
{
    if (!m_project || m_project->numberOfParts() == 0)
        return;
    Part* chosen = m_project->part(0);
    if (m_project->numberOfParts() > 1) {
        QStringList names;
        for (int i = 0; i < m_project->numberOfParts(); ++i)
            names << QString::fromStdString(m_project->part(i)->name());
        const int active = std::max(0, m_project->partIndex(m_project->activePart()));
        bool ok = false;
        const QString name = QInputDialog::getItem(m_mainWindow, Text::tr("Part Parameters"), Text::tr("Part"),
                                                   names, active, false, &ok);
        if (!ok)
            return;
        chosen = m_project->part(int(std::max<qsizetype>(0, names.indexOf(name))));
    }
    editPart(chosen);
}

bool MainControl::editPart(Part* part)
{
    if (!part)
        return false;
    const bool defaultsMode = part->ownsDefaultOperations();
    DlgPart dialog(part, defaultsMode, m_mainWindow);
    if (!defaultsMode)
        connect(&dialog, &DlgPart::committed, this, &MainControl::onPartEdited);
    dialog.exec();
    if (!dialog.hasBeenModified() || defaultsMode)
        return false;
    refreshViews(false, false);
    if (m_project)
        m_project->setWizardType(0);
    return true;
}

void MainControl::onPartEdited(Part* /*part*/)
{
    updatePartInformation();
    updateSimulationItems();
    refreshAfterEdit();
    checkMarkTitleBarProjectUnsaved();
}

} // namespace kelvora
