/*
 * Lists the operations of the project's active part with check boxes and, on Calculate, writes the
 * checked ones into the part and emits simulationOperationsChosen. The list widget and m_rows are
 * filled together and paired by row index, so checks turn into operations without asking the
 * widget for them. After a refill or a changed check the dialog compares the checks with the
 * part's stored choice and sets its modified state from that. While the project's pool works on a
 * simulation, requests to show or hide the window are dropped.
 */
#include "dialogs/view/dlg_simulation_items.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/project/kv_project_signals.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "toolpath/core/calculation_pool.h"
#include "ui/toolkit/list_project_items.h"
#include "ui/toolkit/messenger.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHideEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct SimulationItemsText {
    Q_DECLARE_TR_FUNCTIONS(DlgSimulationItems)
};

const QString simulationItemsGeometryKey = QStringLiteral("DlgSimulationItems");

// Compares addresses only and never reads through the pointer, so it can be asked about a part
// that has already been deleted.
bool isPartOf(const KvProject& project, const Part* part)
{
    for (int i = 0; i < project.numberOfParts(); ++i)
        if (project.part(i) == part)
            return true;
    return false;
}

} // namespace

DlgSimulationItems::DlgSimulationItems(QWidget* parent) : DlgBase(parent)
{
    setObjectName(simulationItemsGeometryKey);
    setHelpTopic(QStringLiteral("hidd_simulation.htm"));
    setWindowFlag(Qt::Tool);

    auto* layout = new QVBoxLayout(this);
    m_allNone = new QCheckBox(this);
    m_allNone->setTristate(true);
    layout->addWidget(m_allNone);
    m_list = new ListBoxCheckableOperation(this);
    m_list->setAutoScroll(false);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCheckIndicatorStyle(m_list, false);
    layout->addWidget(m_list, 1);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Help | QDialogButtonBox::Close, this);
    m_buttons->setCenterButtons(true);
    if (auto* boxLayout = m_buttons->layout())
        boxLayout->setSpacing(1);
    layout->addWidget(m_buttons);

    // Both button getters read m_buttons, so they can be used only once the button box exists.
    QPushButton* calculate = calculateButton();
    calculate->setDefault(true);
    calculate->setFocus();
    m_list->setAllNoneCheckBox(m_allNone);
    // "Calculate" follows the checks against the part's simulated operations, not any change.
    excludeFromModified(m_list);
    excludeFromModified(m_allNone);
    retranslate();
    restoreWindowGeometry(simulationItemsGeometryKey);

    connect(m_list, &ListBoxCheckable::checksChanged, this, &DlgSimulationItems::onChecksChanged);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DlgSimulationItems::onButtonClose);
    connectApply(m_buttons);
    connectHelp(m_buttons);
}

DlgSimulationItems::~DlgSimulationItems() = default;

QPushButton* DlgSimulationItems::calculateButton() const
{
    return m_buttons->button(QDialogButtonBox::Apply);
}

QPushButton* DlgSimulationItems::hideButton() const
{
    return m_buttons->button(QDialogButtonBox::Close);
}

void DlgSimulationItems::setProject(KvProject* project)
{
    // The null path below returns without assigning a new connection, so this explicit disconnect
    // is what stops the old project from still reaching the list.
    m_activePartConnection.disconnect();
    m_project = project;
    if (!project) {
        m_part = nullptr;
        m_rows.clear();
        m_list->setPart(nullptr);
        updateCalculateButton();
        return;
    }
    // The signal reports later changes only, so the part that is active now has to be listed by
    // hand.
    listPart(project->activePart());
    // The lambda captures this; the connection is a scoped member, so it ends with the dialog and
    // cannot call into a destroyed one.
    m_activePartConnection = project->projectSignals().activePartChanged.connect(
        [this](const Part* current, const Part*) { listPart(const_cast<Part*>(current)); });
}

// Takes the checks from the part's stored choice, so checks not yet applied with Calculate are
// lost here. A null part gives an empty list.
void DlgSimulationItems::listPart(Part* part)
{
    m_part = part;
    fillList(part ? part->simulatedOperations() : std::vector<OperationBase*>{});
    updateCalculateButton();
}

void DlgSimulationItems::fillList(const std::vector<OperationBase*>& checked)
{
    // The list and m_rows must change together, since checkedOperations matches them by index.
    // Both callers update the Calculate button afterwards, when the two agree again.
    m_list->setPartChecked(m_part, checked);
    m_rows = m_part ? m_part->allOperations() : std::vector<OperationBase*>{};
}

std::vector<OperationBase*> DlgSimulationItems::checkedOperations() const
{
    std::vector<OperationBase*> checked;
    // Bounded by both sizes: with three list rows and two entries in m_rows, only rows 0 and 1 are
    // read. The result is in row order, and the operations are not dereferenced.
    for (int row = 0; row < m_list->count() && row < int(m_rows.size()); ++row)
        if (ListBoxCheckable::isItemChecked(m_list->item(row)))
            checked.push_back(m_rows[std::size_t(row)]);
    return checked;
}

void DlgSimulationItems::refresh()
{
    if (!m_project) {
        m_part = nullptr;
        m_rows.clear();
        m_list->setPart(nullptr);
    } else if (!m_part || !isPartOf(*m_project, m_part)) {
        // The listed part is gone (no signal reached the list): the active part takes its place.
        listPart(m_project->activePart());
    } else {
        // Read from the rows as listed: an operation deleted since matches none of the part's.
        fillList(checkedOperations());
    }
    // listPart has already done this in the middle branch; the other two branches rely on this
    // call.
    updateCalculateButton();
}

void DlgSimulationItems::simulateAllOperations()
{
    // The boxes come first because checkedOperations reads them. Unlike apply, this stores without
    // showing warnings and without emitting simulationOperationsChosen.
    m_list->checkAll();
    if (m_part)
        m_part->setSimulatedOperations(checkedOperations());
    updateCalculateButton();
}

void DlgSimulationItems::showSimulatedOperations()
{
    // The membership test must precede listPart, which reads from the part and would fail on one
    // that is gone.
    if (m_part && m_project && isPartOf(*m_project, m_part))
        listPart(m_part);
}

bool DlgSimulationItems::skipsOperations(const Part& part, const std::vector<OperationBase*>& checked)
{
    // With children A, B, C, checking A and B gives indices 0 and 1 and returns false. Checking A
    // and C finds C at index 2 where 1 is expected and returns true. Leaving out only the last
    // operations is no skip, and an empty list returns false.
    for (std::size_t i = 0; i < checked.size(); ++i)
        if (part.indexOfChild(checked[i]) != int(i))
            return true;
    return false;
}

void DlgSimulationItems::onChecksChanged()
{
    updateCalculateButton();
}

void DlgSimulationItems::updateCalculateButton()
{
    // The vectors are compared in order, so the same operations in another order count as a
    // difference. Unchecking a box and checking it again ends in the unmodified state; without a
    // part nothing is ever modified.
    const bool differs = m_part && checkedOperations() != m_part->simulatedOperations();
    if (differs)
        markModifiedNow();
    else
        clearModified();
}

void DlgSimulationItems::apply(bool)
{
    if (!m_part)
        return;
    // Read once before any message appears, so the warnings and the stored choice refer to the
    // same set.
    const std::vector<OperationBase*> checked = checkedOperations();
    // Both warnings concern rotary parts only, and neither stops the choice from being stored.
    if (m_part->useRotationAxis()) {
        for (const OperationBase* operation : checked) {
            const Cutter* cutter = operation->cutter();
            if (cutter && cutter->isCuttingLengthBeyondFlute())
                Messenger::warningOptional(
                    this, QStringLiteral("SimulationConcaveCutterWarning"),
                    SimulationItemsText::tr(
                        "The multiple diameter cutter '%1' which is used in Operation '%2' has a cutting length "
                        "that is longer than the flute length. The simulation might not be totally correct.")
                        .arg(QString::fromStdString(cutter->getDisplayName()),
                             QString::fromStdString(operation->name())),
                    SimulationItemsText::tr("Simulation Warning"));
        }
        if (skipsOperations(*m_part, checked))
            Messenger::warningOptional(
                this, QStringLiteral("SimulationOperationsSkippedWarning"),
                SimulationItemsText::tr("When skipping one or more previous operations the resulting "
                                        "simulation may be obscured by material that should have been "
                                        "removed by those operations."),
                SimulationItemsText::tr("Simulation Warning"));
    }
    m_part->setSimulatedOperations(checked);
    // Emitted after the part holds the new choice, so a listener that reads the part sees it.
    emit simulationOperationsChosen();
}

bool DlgSimulationItems::simulationBusy() const
{
    // Without a project or a pool there is nothing to wait for, and the answer is false.
    const CalculationPool* pool = m_project ? m_project->calculationPool() : nullptr;
    return pool && pool->isSimulationBusy();
}

void DlgSimulationItems::setVisible(bool visible)
{
    // The window keeps its state while the simulation is calculated in the background.
    if (simulationBusy())
        return;
    // QWidget's show and hide both come through here, so the Hide button has no effect during a
    // calculation either. A dropped request is not repeated later.
    DlgBase::setVisible(visible);
}

void DlgSimulationItems::showEvent(QShowEvent* event)
{
    DlgBase::showEvent(event);
    // Must run before m_part is used below, because it replaces a part that has left the project.
    refresh();
    // A simulation never calculated starts from all operations.
    if (m_part && m_part->simulatedOperations().empty()) {
        // Only the boxes change; the part's choice stays empty until Calculate, so a part with
        // operations shows up as modified.
        m_list->checkAll();
        updateCalculateButton();
    }
    setButtonTexts();
    calculateButton()->setDefault(true);
    calculateButton()->setFocus();
}

void DlgSimulationItems::hideEvent(QHideEvent* event)
{
    // The geometry is saved on each hide, also when the window system causes it; only the hidden
    // signal is restricted.
    saveWindowGeometry(simulationItemsGeometryKey);
    // A minimised main window hides its tool windows: the simulation stays on then.
    if (!event->spontaneous() && !simulationBusy())
        emit hidden();
    DlgBase::hideEvent(event);
}

void DlgSimulationItems::closeEvent(QCloseEvent* event)
{
    onButtonClose();
    // The window has been hidden by hand, so the close itself is refused. If a calculation blocked
    // the hiding, the window simply stays open.
    event->ignore();
}

void DlgSimulationItems::onButtonClose()
{
    hide();
}

void DlgSimulationItems::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    DlgBase::changeEvent(event);
}

void DlgSimulationItems::retranslate()
{
    setWindowTitle(SimulationItemsText::tr("Operations to Simulate"));
    m_allNone->setText(SimulationItemsText::tr("Check all / none"));
    setButtonTexts();
}

void DlgSimulationItems::setButtonTexts()
{
    // Replaces the standard texts of the Close and Apply buttons, both at each show and on a
    // language change.
    hideButton()->setText(SimulationItemsText::tr("Hide"));
    calculateButton()->setText(SimulationItemsText::tr("Calculate"));
}

} // namespace kelvora
