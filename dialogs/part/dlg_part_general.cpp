/*
 * Builds the first tab's widgets, ties them to the part through the field bindings and handles its
 * buttons. Edits live in the widgets and the list until store writes them back; an added or copied
 * operation is the exception and enters the part at once in appendOperationFrom. After a change
 * the slots call the notify helpers of the base class, so that the other pages can reread the list
 * and the check boxes. The two remembered machine options are the baseline that store compares
 * with to decide whether borders and bitmap areas need converting. They must therefore be read
 * before the first edit and renewed only after the conversions have run.
 */
#include "dialogs/part/dlg_part_general.h"

#include "dialogs/part/dlg_part.h"
#include "dialogs/data/dlg_select_project_item.h"
#include "dialogs/data/operation_removal_question.h"
#include "dialogs/part/dlg_bitmap_settings_xy_page.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/list_project_items.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include "drivers/milling_machine.h"
#include "model/operation/bitmap_operation.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

using kelvora::OperationBase;
using kelvora::Part;

// The order matters: setUpPage runs setupControls, which fills m_addMenu, so the menu must exist
// by then. setUpPage is called here and not in the base constructor because its virtual calls
// reach this class's overrides only once the base part is complete.
DlgPartGeneral::DlgPartGeneral(DlgPart* dialog) : DlgPartPropertyPage(dialog)
{
    m_addMenu = new QMenu(this);
    rememberLoadedMachineOptions();
    setUpPage(tr("General"), QStringLiteral("#hidd_parameters_part_general"));
}

// The child widgets are deleted by the Qt base class destructor, when the members of this class
// are already gone. A row change raised at that moment would otherwise run updateButtons on them.
DlgPartGeneral::~DlgPartGeneral()
{
    // the list's signals must not reach the page while its widgets go
    if (m_list)
        m_list->disconnect(this);
}

// Only creates and lays out widgets; values, menu actions and signals follow in the later steps of
// setUpPage. Widgets get a Qt parent, directly or through the layout, so nothing here is deleted
// by hand.
void DlgPartGeneral::buildForm()
{
    auto* main = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* labelName = new QLabel(tr("Name"), this);
    labelName->setObjectName(QStringLiteral("labelName"));
    m_editName = new LineEdit(this);
    m_editName->setObjectName(QStringLiteral("editName"));
    nameRow->addWidget(labelName);
    nameRow->addWidget(m_editName);
    main->addLayout(nameRow);

    auto* machine = new QGroupBox(tr("Machine settings"), this);
    auto* machineRow = new QHBoxLayout(machine);
    m_checkRotationAxis = new CheckBox(machine);
    m_checkRotationAxis->setObjectName(QStringLiteral("checkUseRotationAxis"));
    m_checkRotationAxis->setText(tr("Use rotation axis (XZA paths)"));
    m_checkTiltOption = new CheckBox(machine);
    m_checkTiltOption->setObjectName(QStringLiteral("checkUseTiltOption"));
    m_checkTiltOption->setText(tr("Use rotation axis tilt option"));
    machineRow->addWidget(m_checkRotationAxis);
    machineRow->addWidget(m_checkTiltOption);
    main->addWidget(machine);

    auto* operations = new QGroupBox(tr("Operations"), this);
    auto* opRow = new QHBoxLayout(operations);
    m_list = new ListBoxProjectItem(operations);
    m_list->setObjectName(QStringLiteral("listOperations"));
    m_list->setMinimumHeight(95);
    m_list->setMaximumWidth(300);
    opRow->addWidget(m_list);
    auto* moveColumn = new QVBoxLayout;
    m_labelMove = new Label(tr("Move"), operations);
    m_labelMove->setObjectName(QStringLiteral("labelMove"));
    m_btnUp = new QToolButton(operations);
    m_btnUp->setObjectName(QStringLiteral("btnMoveOperationUp"));
    m_btnUp->setAutoRaise(true);
    m_btnUp->setArrowType(Qt::UpArrow);
    m_btnDown = new QToolButton(operations);
    m_btnDown->setObjectName(QStringLiteral("btnMoveOperationDown"));
    m_btnDown->setAutoRaise(true);
    m_btnDown->setArrowType(Qt::DownArrow);
    moveColumn->addWidget(m_labelMove);
    moveColumn->addWidget(m_btnUp);
    moveColumn->addWidget(m_btnDown);
    moveColumn->addStretch();
    opRow->addLayout(moveColumn);
    auto* buttons = new QVBoxLayout;
    m_btnAdd = new QPushButton(tr("Add"), operations);
    m_btnAdd->setObjectName(QStringLiteral("btnAddOperation"));
    m_btnRemove = new QPushButton(tr("Remove"), operations);
    m_btnRemove->setObjectName(QStringLiteral("btnRemoveOperation"));
    m_btnCopy = new QPushButton(tr("Copy"), operations);
    m_btnCopy->setObjectName(QStringLiteral("btnCopyOperation"));
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnRemove);
    buttons->addWidget(m_btnCopy);
    buttons->addStretch();
    opRow->addLayout(buttons);
    main->addWidget(operations);
    // Each call puts its second widget right after its first, so the calls have to run along the
    // chain: name, rotation axis, tilt option, list.
    setTabOrder(m_editName, m_checkRotationAxis);
    setTabOrder(m_checkRotationAxis, m_checkTiltOption);
    setTabOrder(m_checkTiltOption, m_list);
}

// Runs once, before bindFields. What depends on the machine is settled here and not revisited on
// this page, so it reflects the machine the project had when the page was built.
void DlgPartGeneral::setupControls()
{
    // Must come first, since the lines below dereference the widgets it creates.
    buildForm();
    QAction* vector = m_addMenu->addAction(m_icons.iconForType(OperationBase::kVector), tr("Add Vector Operation"));
    QAction* geometry =
        m_addMenu->addAction(m_icons.iconForType(OperationBase::kGeometry), tr("Add Geometry Operation"));
    QAction* bitmap = m_addMenu->addAction(m_icons.iconForType(OperationBase::kBitmap), tr("Add Bitmap Operation"));
    connect(vector, &QAction::triggered, this, &DlgPartGeneral::onButtonAdd2DOperation);
    connect(geometry, &QAction::triggered, this, &DlgPartGeneral::onButtonAdd3DOperation);
    connect(bitmap, &QAction::triggered, this, &DlgPartGeneral::onButtonAddBMPOperation);
    m_btnAdd->setMenu(m_addMenu);
    // Without a project there is no machine, and the page then behaves as for a machine that has
    // neither axis.
    const kelvora::MillingMachine* machine = project() ? project()->millingMachine() : nullptr;
    // A missing rotation axis greys its box but leaves it in view, whereas a missing 5th axis
    // hides the tilt box altogether.
    m_checkRotationAxis->setEnabled(machine && machine->getHasRotationAxis());
    m_checkTiltOption->setVisible(machine && machine->getHas5thAxis());
    if (machine && machine->hasAutomatic5thAxis())
        m_checkTiltOption->setText(tr("Use 5th axis as rotation axis tilt option"));
    // A double click starts renaming in place. It works only on items that carry ItemIsEditable,
    // which is why both places that add items set that flag.
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_editName->setRequired(tr("The name of the part is obligatory."));
}

// Each entry names a widget with the code that loads it from the part, stores it back and gives
// its default. The base class runs these through m_fields in loadData, store and setDefaults, so a
// new control needs an entry here and no further load or store code.
void DlgPartGeneral::bindFields()
{
    using kelvora::Part;
    m_fields
        .hook(
            {m_editName}, {},
            [this](const Part& p) { m_editName->setValueText(QString::fromStdString(p.name()), false); },
            [this](Part& p) { p.setName(editedName()); },
            [this]() { m_editName->setValueText(QString::fromStdString(Txt::getDefaultPartName()), false); })
        .followed(
            m_checkRotationAxis, &Part::useRotationAxis, [](Part& p, bool on) { p.setUseRotationAxis(on, true); },
            false, [this]() { onCheckRotationAxis(); })
        .followed(m_checkTiltOption, &Part::useTiltOption, &Part::setUseTiltOption, false,
                  [this]() { onCheckTiltOption(); })
        // The operations keep their place in the list: Restore Defaults leaves it.
        .hook(
            {m_list}, {},
            [this](const Part& p) {
                // In the first load no slot of this page is connected yet, because setUpPage
                // connects last. Filling the list therefore asks nothing and warns of nothing.
                m_list->clearItems();
                for (OperationBase* operation : p.allOperations()) {
                    QListWidgetItem* item = m_list->addItem(operation, iconOf(operation), true);
                    item->setFlags(item->flags() | Qt::ItemIsEditable);
                }
                // With the first row current, Up starts disabled and Down enabled as soon as there
                // is a second operation.
                m_list->setCurrentRow(0);
            },
            [this](Part&) { commitOperationList(); }, {});
}

// textEdited and clicked report what the user does, not a setText or setChecked from code, so
// loading or resetting a control does not pass for an edit.
void DlgPartGeneral::connectSignals()
{
    connect(m_editName, &QLineEdit::textEdited, this, &DlgPartGeneral::onEditName);
    connect(m_checkRotationAxis, &QCheckBox::clicked, this, &DlgPartGeneral::onCheckRotationAxis);
    connect(m_checkTiltOption, &QCheckBox::clicked, this, &DlgPartGeneral::onCheckTiltOption);
    connect(m_btnUp, &QToolButton::clicked, this, &DlgPartGeneral::onButtonMoveOperationUp);
    connect(m_btnDown, &QToolButton::clicked, this, &DlgPartGeneral::onButtonMoveOperationDown);
    connect(m_btnCopy, &QPushButton::clicked, this, &DlgPartGeneral::onButtonCopyOperation);
    connect(m_btnRemove, &QPushButton::clicked, this, &DlgPartGeneral::onButtonRemoveOperation);
    connect(m_list, &QListWidget::currentRowChanged, this, &DlgPartGeneral::onOperationsListUpdate);
    // Qt raises itemChanged for changes made by code as well, such as the setFlags call in
    // appendOperationFrom, so the slot must cope with calls that follow no renaming.
    connect(m_list, &QListWidget::itemChanged, this, &DlgPartGeneral::onOperationItemChanged);
}

void DlgPartGeneral::updateControls()
{
    updateButtons();
}

QIcon DlgPartGeneral::iconOf(const OperationBase* operation) const
{
    return m_icons.iconForType(operation->type());
}

std::string DlgPartGeneral::editedName() const
{
    return m_editName->valueText().toStdString();
}

// Gives the operations in the order shown, which may differ from the part's order until store.
// Items that are not operations are skipped, so the result can be shorter than the list.
std::vector<OperationBase*> DlgPartGeneral::operationsInList() const
{
    std::vector<kelvora::ProjectItem*> items;
    m_list->projectItems(items);
    std::vector<OperationBase*> out;
    for (kelvora::ProjectItem* item : items)
        if (auto* operation = dynamic_cast<OperationBase*>(item))
            out.push_back(operation);
    return out;
}

// Takes the baseline for resetBordersForRotaryOrTilt and convertBitmapAreasForRotation. It reads
// the part, not the check boxes, and so is right only while the part holds the last loaded or
// stored state.
void DlgPartGeneral::rememberLoadedMachineOptions()
{
    m_loadedUseRotationAxis = part()->useRotationAxis();
    m_loadedUseTiltOption = part()->useTiltOption();
}

// At least one operation has to stay, so Remove needs two rows. With 3 rows and row 2 current, Up
// is on and Down off. With no current row (-1) both moves are off while Remove stays on, and its
// slot then returns without doing anything.
void DlgPartGeneral::updateButtons()
{
    const int n = m_list->count();
    const int r = m_list->currentRow();
    m_btnRemove->setEnabled(n > 1);
    m_btnUp->setEnabled(n > 1 && r > 0);
    m_btnDown->setEnabled(n > 1 && r >= 0 && r < n - 1);
    m_labelMove->setEnabled(m_btnUp->isEnabled() || m_btnDown->isEnabled());
}

// The dialog title follows each keystroke; the part keeps its old name until store.
void DlgPartGeneral::onEditName()
{
    partDialog()->setTitleFromPart(editedName());
}

// Switching on asks first and lists the consequences that apply; switching off goes straight to
// the notifications. With geometry data and one geometry operation the text has the zero-point
// line, the three geometry lines and the border line, but not the one about a cylindrical block.
void DlgPartGeneral::onCheckRotationAxis()
{
    if (m_checkRotationAxis->isChecked()) {
        QStringList lines{tr("Enabling the rotation axis for this project will:"),
                          tr("- Set Zero-point Z Translation to 'none'")};
        if (hasGeometryData())
            lines << tr("- Disable inverse milling")
                  << tr("- Change the default support tabs (2 cylinders instead of 4 blocks)")
                  << tr("- Set operation areas to 'use material block above rotation axis'");
        // The counts come from the part, so an operation taken off the list but not yet stored
        // still brings up this line.
        if (part()->numberOfGeometryOperations() + part()->numberOfBitmapOperations() > 0)
            lines << tr("- Set operation borders to 'no extra'");
        if (!hasGeometryData())
            lines << tr("- For Projects without Geometry data, set Material Block to cylindrical");
        // A refusal unticks the box and leaves before any other page has been told, so there is
        // nothing to undo elsewhere.
        if (!Messenger::confirmOptional(this, QStringLiteral("RotationAxisWarning"), lines.join(QLatin1Char('\n')))) {
            m_checkRotationAxis->setValue(false);
            return;
        }
        // Done before the notifications, because pages handling them can ask for this state
        // through isInverseMillingChecked.
        uncheckInverseMilling();
    }
    // The block's page is told first, so a page that asks for editedMaterialBlock during a later
    // call gets the block as left by that handler.
    notifyRotationAxisToSegment();
    notifyRotationAxisToSupport();
    notifyRotationAxisToTranslate();
    notifyRotationAxisToSimulation();
    partDialog()->setSimulationPageEnabled(!m_checkTiltOption->isChecked());
}

// The question appears only when the box was just ticked and the part has geometry or bitmap
// operations; with vector operations alone the option goes through silently. A refusal resets the
// box and returns before the translation and simulation pages hear of it.
void DlgPartGeneral::onCheckTiltOption()
{
    if (m_checkTiltOption->isChecked() && part()->numberOfGeometryOperations() + part()->numberOfBitmapOperations() > 0
        && !Messenger::confirmOptional(
            this, QStringLiteral("TiltOptionWarning"),
            tr("Enabling the tilt option for this project will:\n- Set borders to 'no extra' for all Geometry and "
               "Bitmap operations\n- Disable the simulation"))) {
        m_checkTiltOption->setValue(false);
        return;
    }
    notifyTiltOptionToTranslate();
    partDialog()->setSimulationPageEnabled(!m_checkTiltOption->isChecked());
}

// Looks for a source to copy in this order: the one matching template, the user's pick among
// several, the default part's own default, the last operation of this type in this part, this
// part's default. If none exists, a new operation is made from nothing.
void DlgPartGeneral::addOperationOfType(int type)
{
    // The templates: in the default part the operations listed here, else the default
    // project's part's; the user picks among several.
    Part* templates = kelvora::defaultTemplatePart();
    // The list on this page serves as the template store when the part owns the default
    // operations, when there is no default part, or when this part is the default part itself.
    const bool ownList = part()->ownsDefaultOperations() || !templates || templates == part();
    std::vector<kelvora::ProjectItem*> candidates;
    for (OperationBase* operation : ownList ? operationsInList() : templates->allOperations())
        if (operation->type() == type)
            candidates.push_back(operation);
    const OperationBase* source = nullptr;
    if (candidates.size() == 1) {
        // The static_cast is valid because candidates are filled from OperationBase pointers
        // alone.
        source = static_cast<OperationBase*>(candidates.front());
    } else if (candidates.size() > 1) {
        kelvora::DlgSelectProjectItem dialog(candidates, kelvora::DlgSelectProjectItem::Operations, false, this);
        // Leaving the selection dialog ends the whole action; no fallback is tried and nothing is
        // added.
        if (dialog.exec() != 1)
            return;
        source = dynamic_cast<OperationBase*>(dialog.selectedItem());
    } else if (templates && templates != part()) {
        source = templates->defaultOperation(type);
    }
    // Also reached when the dialog closed with a selection that is not an operation.
    if (!source)
        source = part()->lastOperationOfType(type) ? part()->lastOperationOfType(type) : part()->defaultOperation(type);
    if (source) {
        appendOperationFrom(source);
        return;
    }
    // The part already holds the new operation after this call, so null is passed on and
    // appendOperationFrom picks it up as the part's last operation. That relies on addOperation
    // appending at the end.
    OperationBase* added = part()->addOperation(type, nullptr);
    if (added)
        appendOperationFrom(nullptr);
}

// With a null source nothing is copied: the part's last operation is taken as the one to list.
// Returns null, with the list unchanged, when there is no operation to show.
OperationBase* DlgPartGeneral::appendOperationFrom(const OperationBase* source)
{
    OperationBase* added = source ? part()->copyOperation(source) : part()->lastOperation();
    if (!added)
        return nullptr;
    // unique among the listed operations, counting from [#1]
    const std::string base = source ? source->name() : added->name();
    // Collected before the new operation is listed, so its own name does not count as a clash.
    // With "Cut" and "Cut [#1]" listed, a copy of "Cut" becomes "Cut [#2]"; a copy of "Cut [#1]"
    // becomes "Cut [#1] [#1]", since an existing suffix stays part of the base.
    std::set<std::string> names;
    for (OperationBase* listed : operationsInList())
        names.insert(listed->name());
    std::string name = base;
    for (int n = 1; names.count(name); ++n)
        name = base + " [#" + std::to_string(n) + "]";
    added->setName(name);
    QListWidgetItem* item = m_list->addItem(added, iconOf(added), false);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_list->setCurrentItem(item);
    updateButtons();
    m_list->setFocus();
    // Comes after the item is in the list, because the other pages read the operations from there
    // through listedOperations.
    notifyOperationsToBitmapXY();
    notifyRotationAxisToSimulation();
    setModified();
    return added;
}

void DlgPartGeneral::onButtonCopyOperation()
{
    if (auto* operation = dynamic_cast<OperationBase*>(m_list->currentProjectItem()))
        appendOperationFrom(operation);
}

// Takes the operation off the list only. It remains in the part until store, so cancel can bring
// the row back.
void DlgPartGeneral::onButtonRemoveOperation()
{
    auto* operation = dynamic_cast<OperationBase*>(m_list->currentProjectItem());
    if (!operation)
        return;
    // The question is worded from the list as it stands and from the operation the bitmap page
    // uses for its precision, if that page exists.
    const std::vector<OperationBase*> listed = operationsInList();
    const DlgBitmapSettingsXYPage* bitmapXY = partDialog()->bitmapXYPage();
    const OperationBase* bitmapSizeSource = bitmapXY ? bitmapXY->selectedPrecisionOperation() : nullptr;
    if (!Messenger::question(this, kelvora::operationRemovalQuestion(*operation, &listed, bitmapSizeSource)))
        return;
    m_list->removeCurrentRow();
    updateButtons();
    // The row is gone by now, so the bitmap page no longer finds the operation in the list and is
    // handed the pointer to recognise it.
    notifyOperationsToBitmapXY(operation);
    notifyRotationAxisToSimulation();
    setModified();
}

namespace {
// The changes Part::keepsProjection checks.
constexpr int kMoveDown = 5;
constexpr int kMoveUp = 6;
} // namespace

void DlgPartGeneral::onButtonMoveOperationUp()
{
    // The row is tested first, so that no question comes up when nothing is selected. The move
    // itself changes the list only; the part gets the new order on store.
    if (m_list->currentRow() < 0 || !confirmMove(kMoveUp))
        return;
    m_list->moveCurrentUp();
    updateButtons();
    setModified();
}

void DlgPartGeneral::onButtonMoveOperationDown()
{
    if (m_list->currentRow() < 0 || !confirmMove(kMoveDown))
        return;
    m_list->moveCurrentDown();
    updateButtons();
    setModified();
}

// Passes the list as shown, since the part's own order may be out of date after earlier moves. No
// question is asked when the projection survives the move or the current item is not an operation.
bool DlgPartGeneral::confirmMove(int change)
{
    auto* operation = dynamic_cast<OperationBase*>(m_list->currentProjectItem());
    const std::vector<OperationBase*> listed = operationsInList();
    if (!operation || part()->keepsProjection(change, operation, &listed))
        return true;
    return Messenger::question(this, Txt::getProjectionTurnedOffNote() + QStringLiteral("\n\n")
                                         + Txt::getMoveOperationQuestion(part()->name(), operation->name()));
}

// Warns once in the life of the page: the flag is not cleared again, and later duplicates are
// reported by checkValues.
void DlgPartGeneral::onOperationItemChanged()
{
    if (!m_duplicateNamesReported && !checkOperationNames(true))
        m_duplicateNamesReported = true;
}

// Compares the texts shown in the rows, which include renamings not yet stored. For "A", "B", "A"
// there are 3 texts but 2 distinct ones, so the check fails. Upper and lower case count as
// different.
bool DlgPartGeneral::checkOperationNames(bool show)
{
    std::vector<std::string> texts;
    m_list->itemTexts(texts);
    const std::set<std::string> unique(texts.begin(), texts.end());
    if (unique.size() == texts.size())
        return true;
    if (show)
        Messenger::warning(this, Txt::getOperationNamesNotUniqueError(), Txt::getPartErrorCaption(true, *part(), 1));
    return false;
}

// The first failure ends the check. A part name left as it was is not tested for uniqueness. With
// showMessages false the null parent is passed on and the focus stays where it is.
bool DlgPartGeneral::checkValues(bool showMessages, bool /*onTabChange*/)
{
    const std::string name = editedName();
    if (name != part()->name()
        && !EditPartGui::checkPartNameUnique(part(), name, showMessages ? this : nullptr, false)) {
        if (showMessages)
            m_editName->setFocus();
        return false;
    }
    if (!checkOperationNames(showMessages)) {
        if (showMessages)
            m_list->setFocus();
        return false;
    }
    return true;
}

// The fields go first: the conversions compare the part's new options with the remembered ones and
// should visit only the operations that remain. After Apply the baseline is renewed, so a second
// Apply with the same options converts nothing again. On closing it is no longer needed.
void DlgPartGeneral::store(bool closing)
{
    m_fields.store(*part());
    resetBordersForRotaryOrTilt();
    convertBitmapAreasForRotation();
    if (!closing)
        rememberLoadedMachineOptions();
}

// Order and names are read from the same rows, so entry i of one belongs to entry i of the other.
void DlgPartGeneral::commitOperationList()
{
    std::vector<kelvora::ProjectItem*> order;
    m_list->projectItems(order);
    std::vector<std::string> names;
    m_list->itemTexts(names);
    m_list->commitItems();
    // a deleted operation leaves its chain first (Part::removeChild), also across parts
    part()->setChildrenOrder(order);
    // setChildNames receives names without their operations, so the children must already be in
    // list order.
    part()->setChildNames(names);
}

// Acts only when an option goes from off to on. Switching it off, or storing while it stays on,
// leaves the borders as they are.
void DlgPartGeneral::resetBordersForRotaryOrTilt()
{
    if ((part()->useRotationAxis() && !m_loadedUseRotationAxis) || (part()->useTiltOption() && !m_loadedUseTiltOption))
        for (OperationBase* operation : part()->allOperations())
            if (auto* geometry = dynamic_cast<kelvora::Operation*>(operation))
                geometry->setBorderMethod(0);
}

// Runs for a change in either direction. The old top is the one in the part; the new one is taken
// from the block being edited, or equals the old one when there is no such page.
void DlgPartGeneral::convertBitmapAreasForRotation()
{
    if (part()->useRotationAxis() == m_loadedUseRotationAxis)
        return;
    const kelvora::MaterialBlock* edited = editedMaterialBlock();
    const double oldTop = part()->materialBlock().topZ();
    const double newTop = edited ? edited->topZ() : oldTop;
    for (kelvora::BitmapOperation* operation : part()->operationsOfExactClassBitmap()) {
        // This is a copy, so the converted limits take effect only through setArea.
        kelvora::OperationArea area = operation->area();
        area.convertCustomRotaryLimits(operation, oldTop, newTop);
        operation->setArea(area);
    }
}

// The kept items are put back first, since the order handed to the part is read from the restored
// list. Names need no undoing because they reach the part only on store.
void DlgPartGeneral::cancel()
{
    m_list->restoreKeptItems();
    std::vector<kelvora::ProjectItem*> order;
    m_list->projectItems(order);
    part()->setChildrenOrder(order);
}
