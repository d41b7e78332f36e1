/*
 * Edits the project's notes, machine and list of parts, and tells other pages about part changes
 * through signals. Field hooks carry the values between project and widgets on load and store.
 * Copies are made by the project at once, while removals, a new order and the names of kept rows
 * wait in the list until it is applied. Both store and cancel end by handing the list's order to
 * the project, which drops parts no longer listed. Signals are blocked while the list is filled or
 * committed, so that such changes are not taken for the user's edits.
 */
#include "dialogs/project/dlg_project_general.h"

#include "dialogs/project/dlg_project.h"
#include "dialogs/project/dlg_project_notes.h"

#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/list_project_items.h"
#include "ui/toolkit/messenger.h"

#include "drivers/milling_machine.h"
#include "model/settings/application_context.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

using kelvora::KvProject;
using kelvora::MillingMachine;
using kelvora::Part;

DlgProjectGeneral::DlgProjectGeneral(DlgProject* dialog)
    : DlgProjectPropertyPage(dialog), m_partIcon(QStringLiteral(":/icons/project/part.png"))
{
    setWindowTitle(tr("General"));
    setHelpTopic(QStringLiteral("#hidd_parameters_project_general"));
    // Remembers the machine in use when the page opens; storeMachine compares against it to see
    // whether another was chosen.
    m_machine = project()->millingMachine();
    // The widgets have to exist before the hooks name them, and the hooks before loadData runs
    // them. Connecting last keeps the first load from reaching the handlers.
    setupControls();
    bindFields();
    loadData();
    connectSignals();
}

DlgProjectGeneral::~DlgProjectGeneral()
{
    // The list is deleted with the child widgets, after this class's own part of the object is
    // gone, so a row change during that must no longer reach its slots.
    if (m_listParts)
        m_listParts->disconnect(this);
}

void DlgProjectGeneral::buildForm()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 8);
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    auto* labelPath = new QLabel(tr("Filepath"), this);
    labelPath->setObjectName(QStringLiteral("labelProjectFilePath"));
    labelPath->setIndent(9);
    m_editFilePath = new LineEditCompactPath(this);
    m_editFilePath->setObjectName(QStringLiteral("editProjectFilePath"));
    // The path is for display; it has no hook and is not written back.
    m_editFilePath->setReadOnly(true);
    m_btnNotes = new QPushButton(tr("Notes..."), this);
    m_btnNotes->setObjectName(QStringLiteral("btnNotes"));
    auto* labelMachine = new QLabel(tr("Machine"), this);
    labelMachine->setIndent(9);
    m_comboMachine = new ComboBoxToolBase(this);
    m_comboMachine->setObjectName(QStringLiteral("comboMachine"));
    m_btnLibrary = new QPushButton(tr("Library..."), this);
    m_btnLibrary->setObjectName(QStringLiteral("btnLibrary"));
    grid->addWidget(labelPath, 0, 0);
    grid->addWidget(m_editFilePath, 0, 1);
    grid->addWidget(m_btnNotes, 0, 2);
    grid->addWidget(labelMachine, 1, 0);
    grid->addWidget(m_comboMachine, 1, 1);
    grid->addWidget(m_btnLibrary, 1, 2);
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);

    m_defaultProjectLabel = new QLabel(
        tr("In order to change the type of the default project (vector/geometry/bitmap) \nedit the default part "
           "parameters and make the first operation of the required type."),
        this);
    m_defaultProjectLabel->setObjectName(QStringLiteral("defaultProjectLabel"));
    m_defaultProjectLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_defaultProjectLabel->setMargin(0);
    m_defaultProjectLabel->setIndent(10);
    main->addWidget(m_defaultProjectLabel);

    auto* group = new QGroupBox(tr("Parts"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(9, 6, 9, 9);
    m_listParts = new ListBoxProjectItem(group);
    m_listParts->setObjectName(QStringLiteral("listParts"));
    m_listParts->setMinimumHeight(95);
    m_listParts->setMaximumWidth(300);
    row->addWidget(m_listParts);

    auto* arrows = new QVBoxLayout;
    m_btnUp = new QToolButton(group);
    m_btnUp->setObjectName(QStringLiteral("btnMovePartUp"));
    m_btnUp->setAutoRaise(true);
    m_btnUp->setArrowType(Qt::UpArrow);
    m_labelMove = new QLabel(tr("Move"), group);
    m_labelMove->setObjectName(QStringLiteral("labelMove"));
    m_btnDown = new QToolButton(group);
    m_btnDown->setObjectName(QStringLiteral("btnMovePartDown"));
    m_btnDown->setAutoRaise(true);
    m_btnDown->setArrowType(Qt::DownArrow);
    arrows->addStretch();
    arrows->addWidget(m_btnUp);
    arrows->addWidget(m_labelMove);
    arrows->addWidget(m_btnDown);
    arrows->addStretch();
    row->addLayout(arrows);

    auto* buttons = new QVBoxLayout;
    m_btnAdd = new QPushButton(tr("Add"), group);
    m_btnAdd->setObjectName(QStringLiteral("btnAddPart"));
    m_btnRemove = new QPushButton(tr("Remove"), group);
    m_btnRemove->setObjectName(QStringLiteral("btnRemovePart"));
    m_btnCopy = new QPushButton(tr("Copy"), group);
    m_btnCopy->setObjectName(QStringLiteral("btnCopyPart"));
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnRemove);
    buttons->addWidget(m_btnCopy);
    buttons->addStretch();
    row->addLayout(buttons);
    main->addWidget(group, 1);

    // Each call puts its second widget right after its first, so the sequence is built from front
    // to back. A control inserted here needs a link to both neighbours.
    setTabOrder(m_editFilePath, m_btnNotes);
    setTabOrder(m_btnNotes, m_comboMachine);
    setTabOrder(m_comboMachine, m_btnLibrary);
    setTabOrder(m_btnLibrary, m_listParts);
    setTabOrder(m_listParts, m_btnUp);
    setTabOrder(m_btnUp, m_btnDown);
    setTabOrder(m_btnDown, m_btnAdd);
    setTabOrder(m_btnAdd, m_btnRemove);
    setTabOrder(m_btnRemove, m_btnCopy);
}

void DlgProjectGeneral::setupControls()
{
    buildForm();
    // Without an application context the machine box gets no library.
    if (kelvora::ApplicationContext* context = kelvora::ApplicationContext::instance())
        m_comboMachine->setLibrary(&context->machineLibrary());
    m_listParts->setEditTriggers(QAbstractItemView::DoubleClicked);
    // The default project keeps its parts as they are: the list, Add and Copy are off, and the
    // label explains how to change its type instead.
    const bool defaults = isDefaultsMode();
    m_listParts->setEnabled(!defaults);
    m_btnAdd->setEnabled(!defaults);
    m_btnCopy->setEnabled(!defaults);
    m_editFilePath->setEnabled(!defaults);
    m_defaultProjectLabel->setVisible(defaults);
    // the notes are never edited in two windows at once
    if (kelvora::IAppShell* shell = kelvora::appShell())
        m_btnNotes->setEnabled(!shell->isProjectNotesVisible());
}

// Ties notes, machine and parts to the project with a load and a store action each. The machine
// and parts hooks pass no default action, so setting defaults clears the notes and leaves those
// two alone.
void DlgProjectGeneral::bindFields()
{
    using kelvora::KvProject;
    // The notes are edited in their own dialog; the page holds them until OK.
    m_fields
        .hook(
            {}, {}, [this](const KvProject& p) { m_notes = p.notes(); }, [this](KvProject& p) { p.setNotes(m_notes); },
            [this]() { m_notes.clear(); })
        .hook(
            {m_comboMachine}, {}, [this](const KvProject& p) { m_comboMachine->setCurrentTool(p.millingMachine()); },
            [this](KvProject&) { storeMachine(); }, {})
        .hook(
            {m_listParts}, {}, [this](const KvProject&) { fillPartsList(); }, [this](KvProject&) { commitPartsList(); },
            {});
}

void DlgProjectGeneral::loadData()
{
    m_editFilePath->setValue(project()->filePath());
    m_fields.load(*project());
}

void DlgProjectGeneral::fillPartsList()
{
    // Adding rows and choosing the current one must not run the rename and selection handlers.
    const QSignalBlocker blocker(m_listParts);
    for (Part* part : project()->parts())
        m_listParts->addItem(part, m_partIcon, true);
    if (m_listParts->count() > 0)
        m_listParts->setCurrentRow(0);
}

void DlgProjectGeneral::connectSignals()
{
    connect(m_btnNotes, &QPushButton::clicked, this, &DlgProjectGeneral::onButtonNotes);
    connect(m_btnUp, &QToolButton::clicked, this, &DlgProjectGeneral::onButtonMovePartUp);
    connect(m_btnDown, &QToolButton::clicked, this, &DlgProjectGeneral::onButtonMovePartDown);
    connect(m_btnLibrary, &QPushButton::clicked, this, &DlgProjectGeneral::onButtonLibrary);
    connect(m_btnAdd, &QPushButton::clicked, this, &DlgProjectGeneral::onButtonAddPart);
    connect(m_btnRemove, &QPushButton::clicked, this, &DlgProjectGeneral::onButtonRemovePart);
    connect(m_btnCopy, &QPushButton::clicked, this, &DlgProjectGeneral::onButtonCopyPart);
    connect(m_listParts, &QListWidget::currentRowChanged, this, &DlgProjectGeneral::onPartsListUpdate);
    connect(m_listParts, &QListWidget::itemChanged, this, &DlgProjectGeneral::onPartItemChanged);
    updateControls();
}

void DlgProjectGeneral::updateControls()
{
    onPartsListUpdate();
}

void DlgProjectGeneral::onPartsListUpdate()
{
    const int n = m_listParts->count();
    const int row = m_listParts->currentRow();
    // Remove needs a second part, so the list cannot be emptied.
    m_btnRemove->setEnabled(n > 1);
    // With three parts, row 0 enables Down alone, row 1 both arrows and row 2 Up alone. The label
    // between them stays enabled while either arrow is.
    m_btnUp->setEnabled(n >= 2 && row > 0);
    m_btnDown->setEnabled(n >= 2 && row >= 0 && row < n - 1);
    m_labelMove->setEnabled(m_btnUp->isEnabled() || m_btnDown->isEnabled());
}

// Called while the page observes a machine during the library dialog; any change reported then
// marks the page as modified.
void DlgProjectGeneral::notify(Observable* /*source*/, void* /*hint*/)
{
    setModified();
}

bool DlgProjectGeneral::checkUniqueNames(bool show)
{
    std::vector<std::string> names;
    m_listParts->itemTexts(names);
    // The set drops repeats, so names A, B, A give two distinct names against three rows and the
    // check fails. The row texts are compared, which includes edits not yet stored.
    const std::set<std::string> distinct(names.begin(), names.end());
    const bool unique = distinct.size() == names.size();
    if (!unique && show)
        Messenger::warning(this,
                           tr("The names of the parts should be unique within this project, please make sure all "
                              "part names are unique within this project."),
                           tr("Project Parameter Error"));
    return unique;
}

bool DlgProjectGeneral::checkValues(bool showMessages, bool /*onTabChange*/)
{
    const bool ok = checkUniqueNames(showMessages);
    // Focus moves to the list only together with the message, so a silent check leaves it where it
    // was.
    if (!ok && showMessages)
        m_listParts->setFocus();
    return ok;
}

// Handles an edited row. The clash warning is shown once and then held back by m_namesWarned, so
// that typing several names does not repeat it; checkValues still tests the names.
void DlgProjectGeneral::onPartItemChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    if (!m_namesWarned && !checkUniqueNames(true))
        m_namesWarned = true;
    // The new text of a kept row is not written to its part here. It reaches the project when the
    // list is committed, so cancel has no name to undo. Other rows, such as fresh copies, are
    // renamed at once and announced.
    if (m_listParts->isKept(item))
        return;
    auto* part = dynamic_cast<Part*>(m_listParts->projectItemAt(m_listParts->row(item)));
    if (!part)
        return;
    part->setName(item->text().toStdString());
    emit partRenamed(part);
}

void DlgProjectGeneral::onButtonAddPart()
{
    addPartCopy(kelvora::defaultTemplatePart());
}

void DlgProjectGeneral::onButtonCopyPart()
{
    // With no current row, or an item that is not a part, the cast gives null and addPartCopy does
    // nothing.
    addPartCopy(dynamic_cast<const Part*>(m_listParts->currentProjectItem()));
}

// Makes a copy under a name that is free in the list, for both Add and Copy. The name is settled
// before the row is added and the signal sent, so listeners already see the final one.
void DlgProjectGeneral::addPartCopy(const Part* source)
{
    if (!source)
        return;
    std::vector<std::string> names;
    m_listParts->itemTexts(names);
    std::string name = source->name();
    const std::set<std::string> listed(names.begin(), names.end());
    // The number is put after the source's own name in each round. With 'Part' and 'Part [#1]'
    // listed, copying 'Part' tries both and ends at 'Part [#2]'; copying 'Part [#1]' gives 'Part
    // [#1] [#1]'.
    for (int n = 1; listed.contains(name); ++n)
        name = source->name() + " [#" + std::to_string(n) + "]";
    // The copy is made before OK, so the new part can be used on other pages straight away. If its
    // row is gone by the time the list is applied, the project drops it.
    Part* part = project()->copyPart(*source);
    part->setName(name);
    {
        // The new row must not look like a rename or a selection by the user. The block ends
        // before partAdded is sent, and updateControls then catches up with the new count.
        const QSignalBlocker blocker(m_listParts);
        m_listParts->addItem(part, m_partIcon, false);
    }
    setModified();
    emit partAdded(part);
    updateControls();
    m_listParts->editCurrentItem();
}

// Gives the parts in the order of the rows, which may differ from the project's until the list is
// applied.
std::vector<Part*> DlgProjectGeneral::listedParts() const
{
    std::vector<kelvora::ProjectItem*> items;
    m_listParts->projectItems(items);
    std::vector<Part*> out;
    for (kelvora::ProjectItem* item : items)
        if (auto* part = dynamic_cast<Part*>(item))
            out.push_back(part);
    return out;
}

// Callers run this before they change the list, so the order handed to the project is the one
// still on show. The flag says that the step will replace the first part.
void DlgProjectGeneral::warnFirstPartTabs(const Part* /*part*/, bool becomesOrLeavesFirst)
{
    if (!becomesOrLeavesFirst)
        return;
    const std::vector<Part*> order = listedParts();
    if (project()->firstPartTabChangeAffectsOthers(&order))
        Messenger::warning(this, tr("The supporttabs of the 1st part might be changed. Check all other parts with the "
                                    "Support-setting 'Use tabs of 1st part'."));
}

void DlgProjectGeneral::onButtonRemovePart()
{
    auto* part = dynamic_cast<Part*>(m_listParts->currentProjectItem());
    if (!part)
        return;
    QString question = tr("Do you really want to remove this part\n'%s' ?");
    // The translated text carries a %s, which QString::arg does not fill, so it is replaced by
    // hand.
    question.replace(QStringLiteral("%s"), QString::fromStdString(part->name()));
    if (!Messenger::question(this, question))
        return;
    // Sent while the part is still alive and listed, because receivers such as the chaining page
    // read its operations to let go of them.
    emit partAboutToBeRemoved(part);
    warnFirstPartTabs(part, m_listParts->currentRow() == 0);
    // This takes away the row alone. The project removes the part later, when applyPartsList hands
    // over an order without it.
    m_listParts->removeCurrentRow();
    setModified();
    updateControls();
}

void DlgProjectGeneral::onButtonMovePartUp()
{
    // Moving row 1 up puts it in first place. In onButtonMovePartDown the same exchange starts
    // from row 0.
    if (auto* part = dynamic_cast<Part*>(m_listParts->currentProjectItem()))
        warnFirstPartTabs(part, m_listParts->currentRow() == 1);
    m_listParts->moveCurrentUp();
    setModified();
    updateControls();
}

void DlgProjectGeneral::onButtonMovePartDown()
{
    if (auto* part = dynamic_cast<Part*>(m_listParts->currentProjectItem()))
        warnFirstPartTabs(part, m_listParts->currentRow() == 0);
    m_listParts->moveCurrentDown();
    setModified();
    updateControls();
}

void DlgProjectGeneral::onButtonNotes()
{
    {
        DlgProjectNotes notes(this, true);
        notes.setItem(project());
        notes.exec();
        notes.commit();
    }
    // Read back so that the page's copy matches what the notes dialog left in the project. With
    // the older copy, the next store would overwrite the new notes.
    m_notes = project()->notes();
}

void DlgProjectGeneral::onButtonLibrary()
{
    auto* machine = dynamic_cast<MillingMachine*>(m_comboMachine->currentTool());
    // Observing lasts for the library call, so that edits made there to the selected machine mark
    // this page through notify.
    if (machine)
        machine->addObserver(this);
    if (kelvora::IAppShell* shell = kelvora::appShell())
        shell->showMachineLibrary(machine, true, this);
    // the library may have deleted the machine: unregister only from one it still holds
    if (kelvora::ApplicationContext* context = kelvora::ApplicationContext::instance())
        if (machine && context->machineLibrary().fileOfTool(machine))
            machine->removeObserver(this);
    // The reload follows library changes and is not a choice by the user, so its index changes are
    // not reported.
    const QSignalBlocker blocker(m_comboMachine);
    m_comboMachine->reload();
}

void DlgProjectGeneral::storeMachine()
{
    auto* selected = dynamic_cast<MillingMachine*>(m_comboMachine->currentTool());
    // Stops when nothing is selected or the machine is the same. A repeated store therefore does
    // not reset speeds the user has set since.
    if (!selected || selected == m_machine)
        return;
    // The machine has to be set before the speeds, because the new defaults are taken from the
    // project's machine.
    project()->setMillingMachine(selected);
    resetSpeedsForMachine();
    Messenger::warning(this, tr("The speed values and units of all the operations, have been reset to the default "
                                "values of the machine you've selected."));
    // From here on the new machine is the one to compare with, so the next store does not reset
    // and warn again.
    m_machine = selected;
}

void DlgProjectGeneral::resetSpeedsForMachine()
{
    project()->setDefaultSpeedsOfAllOperations();
    if (!isDefaultsMode())
        return;
    Part* part = project()->part(0);
    if (!part)
        return;
    // In defaults mode the first part's default operations are reset as well, for those of the
    // kinds 0 to 2 that it has no operation of. If it holds one operation of kind 1, the loop
    // resets the defaults of kinds 0 and 2; the one it holds was covered by the call above.
    for (int kind = 0; kind < 3; ++kind) {
        bool present = false;
        for (int i = 0; i < part->numberOfOperations(); ++i)
            present = present || part->operation(i)->type() == kind;
        if (!present)
            if (kelvora::OperationBase* operation = part->defaultOperation(kind))
                operation->setDefaultSpeeds();
    }
}

void DlgProjectGeneral::store(bool /*closing*/)
{
    m_fields.store(*project());
}

void DlgProjectGeneral::commitPartsList()
{
    const QSignalBlocker blocker(m_listParts);
    // Edits are committed before the list is applied, so that the names read from the rows are the
    // final ones. Signals are blocked because this is not a new edit.
    m_listParts->commitItems();
    applyPartsList(false);
}

// Makes the project's parts follow the rows. The order comes first because the names are passed by
// position: the second name belongs to the second part in the new order.
void DlgProjectGeneral::applyPartsList(bool orderOnly)
{
    const std::vector<Part*> order = listedParts();
    // the project removes an unlisted part through removePart, which first takes its
    // operations out of their chains
    KvProject* owner = project();
    owner->setChildrenOrder(std::vector<kelvora::ProjectItem*>(order.begin(), order.end()));
    if (orderOnly)
        return;
    std::vector<std::string> names;
    m_listParts->itemTexts(names);
    owner->setChildNames(names);
}

// Puts the kept rows back and applies their order, so parts that are not among them leave the
// project. Names are left out, since edited texts of kept rows were not written to their parts.
void DlgProjectGeneral::cancel()
{
    const QSignalBlocker blocker(m_listParts);
    m_listParts->restoreKeptItems();
    applyPartsList(true);
}

void DlgProjectGeneral::setDefaults()
{
    // Only the notes hook has a default action, so the list and the machine stay as they are and
    // need no update here.
    m_fields.setDefaults();
}
