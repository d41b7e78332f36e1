/*
 * Runs the tabbed parameter dialog of one operation, with a tab for tilt options only if the part
 * uses them. Around the base class's apply cycle it keeps the operation's record of changed
 * parameters: cleared on opening, after an ordinary apply and on closing. For a geometry operation
 * chained with others, an extra button stores the edits and then passes the recorded changes along
 * the chain. That works only because apply() leaves the record alone while m_applyingToChain is
 * set.
 */
#include "dialogs/operation/dlg_operation.h"

#include "dialogs/operation/dlg_operation_advanced_page.h"
#include "dialogs/operation/dlg_operation_borders_page.h"
#include "dialogs/operation/dlg_operation_general_page.h"
#include "dialogs/operation/dlg_operation_movement_page.h"
#include "dialogs/operation/dlg_operation_roughing_page.h"
#include "dialogs/operation/dlg_operation_segment_page.h"
#include "dialogs/operation/dlg_operation_strategy_page.h"
#include "dialogs/operation/dlg_operation_tilt_option_page.h"

#include "ui/toolkit/edit_operation_gui.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/stacked_widget.h"

#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

using kelvora::OperationBase;

// operation must not be null, as it is used at once. Clearing the record first means that it holds
// only changes made from here on.
DlgOperation::DlgOperation(OperationBase* operation, bool defaultsMode, QWidget* parent)
    : DlgPropertyPageTabs(parent, defaultsMode, true), m_operation(operation)
{
    m_operation->clearChangedParameters();
    setTitle(m_operation->name());
    setHelpTopic(isBitmapOperation() ? QStringLiteral("hidd_parameters_bitmap_operation.htm")
                                     : QStringLiteral("hidd_parameters_geometry_operation.htm"));
    createPages();
    addApplyToChainButton();
}

bool DlgOperation::isBitmapOperation() const
{
    return m_operation->isBitmapOperation();
}

void DlgOperation::setTitle(const std::string& name)
{
    // Looked up in the "projectitems" context, not in the dialog's own as tr() would do.
    const QString kind = isBitmapOperation() ? QCoreApplication::translate("projectitems", "Bitmap Operation")
                                             : QCoreApplication::translate("projectitems", "Geometry Operation");
    DlgPropertyPageTabs::setTitle(kind, QString::fromStdString(name));
}

void DlgOperation::createPages()
{
    // Each pointer is set once its page is complete: a page under construction, and every page
    // after it, answer the accessors' fallbacks.
    auto* general = new DlgOperationGeneralPage(this);
    addPage(general);
    m_generalPage = general;
    auto* strategy = new DlgOperationStrategyPage(this);
    addPage(strategy);
    m_strategyPage = strategy;
    auto* roughing = new DlgOperationRoughingPage(this);
    addPage(roughing);
    m_roughingPage = roughing;
    auto* segment = new DlgOperationSegmentPage(this);
    addPage(segment);
    m_segmentPage = segment;
    auto* borders = new DlgOperationBordersPage(this);
    addPage(borders);
    m_bordersPage = borders;
    auto* movement = new DlgOperationMovementPage(this);
    addPage(movement);
    m_movementPage = movement;
    auto* advanced = new DlgOperationAdvancedPage(this);
    addPage(advanced);
    m_advancedPage = advanced;
    if (kelvora::Part* part = m_operation->part(); part && part->useTiltOption()) {
        auto* tilt = new DlgOperationTiltOptionPage(this);
        addPage(tilt);
        m_tiltOptionPage = tilt;
    }
    updatePages();
}

void DlgOperation::addApplyToChainButton()
{
    if (!m_operation->isGeometryOperation() || !m_operation->part() || !m_operation->part()->project())
        return;
    OperationBase* first = m_operation->part()->project()->firstOperationInChain(m_operation);
    if (!first)
        return;
    int geometryCount = 0;
    // The chain may be open, ending in null, or closed, leading back to first; the check at the
    // end of the loop stops the closed one after one round. Two geometry operations that point at
    // each other give a count of 2 and get the button, while a geometry operation chained only
    // with bitmap operations gives 1 and does not.
    for (OperationBase* o = first; o; o = o->chainedOperation()) {
        if (o->isGeometryOperation())
            ++geometryCount;
        if (o->chainedOperation() == first)
            break;
    }
    if (geometryCount <= 1)
        return;
    m_applyToChainButton = buttonBox()->addButton(tr("Apply to chain"), QDialogButtonBox::ApplyRole);
    // Starts disabled, as there is nothing to pass on until markModified() is called.
    m_applyToChainButton->setEnabled(false);
    m_applyToChainButton->setMinimumWidth(m_applyToChainButton->sizeHint().width());
    connect(m_applyToChainButton, &QPushButton::clicked, this, &DlgOperation::onApplyToChain);
}

void DlgOperation::onApplyToChain()
{
    // Has to be set before applyChanges(), so that apply() keeps the changed parameters that
    // applyChangesToChain() needs. They are cleared only after the chain has them; if applying
    // fails, nothing is passed on.
    m_applyingToChain = true;
    const bool applied = applyChanges(false);
    if (applied && m_operation->isGeometryOperation()) {
        auto* op = static_cast<kelvora::Operation*>(m_operation);
        op->applyChangesToChain();
        op->clearChanges();
    }
    m_applyingToChain = false;
}

// Bitmap and geometry operations have separate keys, so each kind of dialog remembers its own
// window geometry.
QString DlgOperation::geometryKey() const
{
    return isBitmapOperation() ? QStringLiteral("DlgBitmapOperation") : QStringLiteral("DlgGeometryOperation");
}

void DlgOperation::showEvent(QShowEvent* event)
{
    restoreWindowGeometry(geometryKey());
    DlgPropertyPageTabs::showEvent(event);
}

void DlgOperation::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(geometryKey());
    // Drops whatever is still recorded, so that changes from this dialog are not taken for new
    // ones later.
    m_operation->clearChangedParameters();
    DlgPropertyPageTabs::closeEvent(event);
}

void DlgOperation::markModified()
{
    // Segment edits do not travel along a chain.
    if (m_applyToChainButton && !(m_segmentPage && currentPage() == m_segmentPage))
        m_applyToChainButton->setEnabled(true);
}

void DlgOperation::modifiedCleared()
{
    if (m_applyToChainButton)
        m_applyToChainButton->setEnabled(false);
}

bool DlgOperation::confirmApply()
{
    return EditOperationGui::confirmSimulationReset(
        this, isModified(), m_operation,
        tr("This operation is used in the simulation.") + " "
            + tr("Changes that apply to the simulation will cause the simulation to be reset."));
}

// The base class stores first, and the part's bounds are then updated from the new values.
// committed is emitted last, so its receivers find the bounds renewed and m_stored set.
void DlgOperation::apply(bool closing)
{
    DlgPropertyPageTabs::apply(closing);
    if (kelvora::Part* part = m_operation->part())
        part->updateBoundings(true);
    if (!m_applyingToChain)
        m_operation->clearChangedParameters();
    m_stored = true;
    emit committed(m_operation);
}

void DlgOperation::applied()
{
    // Stops at the first page whose check returns false, so later pages are not asked. The shell's
    // check below still runs in that case, except in defaults mode.
    for (DlgPropertyPage* page : pages())
        if (!page->checkAfterStore())
            break;
    if (isDefaultsMode())
        return;
    if (kelvora::IAppShell* shell = kelvora::appShell())
        shell->checkEditedOperation(m_operation, this);
}
