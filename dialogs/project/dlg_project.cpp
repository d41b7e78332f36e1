/*
 * Runs the project dialog: it builds six pages over one project that it does not own and adds its
 * own steps around the base class's apply sequence. confirmApply may refuse because of a
 * simulation, apply lets the base work first and then emits committed, and applied looks for
 * errors that belong to the project as a whole. The window geometry is restored on show and saved
 * on close under the same key.
 */
#include "dialogs/project/dlg_project.h"

#include "dialogs/project/dlg_project_advanced.h"
#include "dialogs/project/dlg_project_bitmap.h"
#include "dialogs/project/dlg_project_chaining.h"
#include "dialogs/project/dlg_project_general.h"
#include "dialogs/project/dlg_project_geometry.h"
#include "dialogs/project/dlg_project_vector.h"
#include "ui/toolkit/stacked_widget.h"

#include "ui/toolkit/messenger.h"

#include "drivers/milling_machine.h"
#include "model/project/kv_project.h"

#include <QCloseEvent>
#include <QCoreApplication>

using kelvora::KvProject;

DlgProject::DlgProject(KvProject* project, bool defaultsMode, QWidget* parent)
    : DlgPropertyPageTabs(parent, defaultsMode, true), m_project(project)
{
    setTitle(QCoreApplication::translate("projectitems", "Project"), QString::fromStdString(m_project->name()));
    setHelpTopic(QStringLiteral("hidd_parameters_project.htm"));
    // A virtual call made in a constructor reaches this class's own version. The initialiser list
    // has already set m_project, which pages such as the bitmap one read while they are being
    // built.
    createPages();
    // Room for a file path in the file lists and for the operations' names beside each other
    // on the chaining page.
    tabs()->setMinimumWidth(600);
}

DlgProject::~DlgProject()
{
    clearPages();
}

void DlgProject::createPages()
{
    // the chaining page connects to the general page's part signals when it is built
    m_general = new DlgProjectGeneral(this);
    addPage(m_general);
    m_vector = new DlgProjectVector(this);
    addPage(m_vector);
    m_geometry = new DlgProjectGeometry(this);
    addPage(m_geometry);
    m_bitmap = new DlgProjectBitmap(this);
    addPage(m_bitmap);
    m_chaining = new DlgProjectChaining(this);
    addPage(m_chaining);
    m_advanced = new DlgProjectAdvanced(this);
    addPage(m_advanced);
}

void DlgProject::restoreDefaults()
{
    Messenger::warning(this, tr("Note that the default machine will not be changed."));
}

bool DlgProject::confirmApply()
{
    if (!DlgPropertyPageTabs::confirmApply())
        return false;
    // Without edits or without a simulation there is nothing to reset, so the question is skipped.
    if (!isModified() || !m_project->anyPartHasSimulation())
        return true;
    return Messenger::confirmOptional(this, QStringLiteral("ResetSimulationOnEditProject"),
                                      tr("Changes that apply to a simulation will cause the simulation to be reset."));
}

void DlgProject::apply(bool closing)
{
    DlgPropertyPageTabs::apply(closing);
    emit committed(m_project);
}

void DlgProject::applied()
{
    DlgPropertyPageTabs::applied();
    int failingPart = -1;
    int failingOperation = -1;
    const int status = m_project->findErrors(&failingPart, &failingOperation, nullptr);
    // An error tied to a part is passed over: status 2 with failingPart 0 shows nothing, while
    // status 2 with failingPart still -1 goes on to the message.
    if (status == 0 || failingPart != -1)
        return;
    QString text;
    if (status == 1)
        text = tr("No valid machine configured.");
    else if (status == 2) {
        const kelvora::MillingMachine* machine = m_project->millingMachine();
        const QString name = machine ? QString::fromStdString(machine->getMissingPostProcessorName()) : QString();
        text = tr("The postprocessor '%s' for this machine could not be set. The first postprocessor in the list is "
                  "chosen instead.\nPossibly the postprocessor file was deleted. Please restore the postprocessor "
                  "file and restart Kelvora or select a different postprocessor in the Machine definition.");
        // The text carries a literal %s, not a Qt place marker, so it is replaced by hand; without
        // a machine the quotes stay empty.
        text.replace(QStringLiteral("%s"), name);
    }
    // A status other than 1 or 2 leaves the text empty and is not reported.
    if (!text.isEmpty())
        Messenger::warning(this, text, tr("Project Parameter Error"));
}

void DlgProject::showEvent(QShowEvent* event)
{
    restoreWindowGeometry(QStringLiteral("DlgProject"));
    DlgPropertyPageTabs::showEvent(event);
}

void DlgProject::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(QStringLiteral("DlgProject"));
    DlgPropertyPageTabs::closeEvent(event);
}
