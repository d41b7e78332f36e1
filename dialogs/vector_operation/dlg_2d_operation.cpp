/*
 * Ties the eight pages of the vector operation dialog together and adds this dialog's own steps
 * around storing. The pages are built in tab order and share the one operation held here. When
 * values are applied, the base class does its part first; then the derived boxes and the part's
 * bounds are brought up to date and listeners are told.
 */
#include "dialogs/vector_operation/dlg_2d_operation.h"

#include "dialogs/vector_operation/dlg_2d_operation_advanced_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_drilling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_general_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_pocketing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_profiling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_roughing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_vcarving_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_z_settings_page.h"

#include "ui/toolkit/edit_operation_gui.h"
#include "ui/toolkit/i_app_shell.h"

#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QCoreApplication>

using kelvora::VectorOperation;

namespace {

const QString kVectorOperationGeometryKey = QStringLiteral("DlgVectorOperation");

} // namespace

// The operation must be a VectorOperation, as the result of the cast is used at once for the
// title. It is set in the initializer list because createPages() builds pages that ask the dialog
// for it.
Dlg2DOperation::Dlg2DOperation(kelvora::OperationBase* operation, bool defaultsMode, QWidget* parent)
    : DlgPropertyPageTabs(parent, defaultsMode, true), m_operation(dynamic_cast<VectorOperation*>(operation))
{
    setOperationTitle(m_operation->name());
    setHelpTopic(QStringLiteral("hidd_parameters_vector_operation.htm"));
    createPages();
}

void Dlg2DOperation::setOperationTitle(const std::string& name)
{
    setTitle(QCoreApplication::translate("projectitems", "Vector Operation"), QString::fromStdString(name));
}

void Dlg2DOperation::createPages()
{
    // A page's pointer is set once its constructor has returned: while a page is built only
    // the pages before it answer.
    auto* general = new Dlg2DOperationGeneralPage(this);
    addPage(general);
    m_generalPage = general;
    auto* zSettings = new Dlg2DOperationZSettingsPage(this);
    addPage(zSettings);
    m_zSettingsPage = zSettings;
    auto* profiling = new Dlg2DOperationProfilingPage(this);
    addPage(profiling);
    m_profilingPage = profiling;
    auto* pocketing = new Dlg2DOperationPocketingPage(this);
    addPage(pocketing);
    m_pocketingPage = pocketing;
    auto* vCarving = new Dlg2DOperationVCarvingPage(this);
    addPage(vCarving);
    m_vCarvingPage = vCarving;
    auto* drilling = new Dlg2DOperationDrillingPage(this);
    addPage(drilling);
    m_drillingPage = drilling;
    auto* roughing = new Dlg2DOperationRoughingPage(this);
    addPage(roughing);
    m_roughingPage = roughing;
    auto* advanced = new Dlg2DOperationAdvancedPage(this);
    addPage(advanced);
    m_advancedPage = advanced;
    // Comes last, when all eight page pointers are set and every page can be reached from the
    // others.
    updatePages();
}

// Pages not derived from Dlg2DOperationPropertyPage are skipped. The target is a parameter, so the
// values can go into an operation other than the one being edited.
void Dlg2DOperation::storePagesTo(VectorOperation* target)
{
    for (DlgPropertyPage* page : pages())
        if (auto* vectorPage = dynamic_cast<Dlg2DOperationPropertyPage*>(page))
            vectorPage->storeTo(target);
}

void Dlg2DOperation::showEvent(QShowEvent* event)
{
    restoreWindowGeometry(kVectorOperationGeometryKey);
    DlgPropertyPageTabs::showEvent(event);
}

void Dlg2DOperation::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(kVectorOperationGeometryKey);
    DlgPropertyPageTabs::closeEvent(event);
}

// The simulation question comes second: if the base class already refuses, && stops there and the
// user is not asked again.
bool Dlg2DOperation::confirmApply()
{
    return DlgPropertyPageTabs::confirmApply()
           && EditOperationGui::confirmSimulationReset(
               this, isModified(), m_operation,
               tr("This operation is used in the simulation.") + " "
                   + tr("Changes that apply to the simulation will cause the simulation to be reset."));
}

void Dlg2DOperation::apply(bool closing)
{
    DlgPropertyPageTabs::apply(closing);
    // The order matters: the boxes are updated after the base class has applied the values, and
    // the part's bounds after the boxes. An operation without a part skips the second step.
    m_operation->updateBoxes();
    if (kelvora::Part* part = m_operation->part())
        part->updateBoundings(true);
    // Set before the signal, so that a directly connected slot already sees wasStored() return
    // true. It is not reset later, so an Apply followed by Cancel still counts as stored.
    m_stored = true;
    emit committed(m_operation);
}

void Dlg2DOperation::applied()
{
    DlgPropertyPageTabs::applied();
    if (isDefaultsMode())
        return;
    // Only reported: the values are stored already.
    if (kelvora::IAppShell* shell = kelvora::appShell())
        shell->checkEditedOperation(m_operation, this);
}
