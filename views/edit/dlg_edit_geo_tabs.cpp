/*
 * Lets the user place and edit the support tabs of a part, with a controller doing the work on the
 * tab records. Typed values, combo choices and tool buttons go to the controller; refreshFields()
 * brings the selected tab, or the defaults for a new one, back into the form. Signals are blocked
 * around combo changes made by code, and m_typing marks the field being edited, so that a refresh
 * neither looks like user input nor disturbs the text being typed.
 */
#include "views/edit/dlg_edit_geo_tabs.h"

#include "model/part/geometry_tab_settings.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"
#include "views/edit/edit_geo_tabs_controller.h"
#include "views/edit/geo_tab_record.h"
#include "views/gl_base_window.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

using kelvora::EditGeoTabsController;

namespace {

// Shared by the restore in the constructor and the save in closeEvent(), which have to use the
// same key.
const QString kGeoTabsGeometryKey = QStringLiteral("DlgEditGeoTabs");

} // namespace

// Whether tabs can only be resized is asked once here and kept, as it decides which tools are
// disabled and which one showEvent() starts with. The form is filled completely before the signals
// are connected, so the starting values do not reach the controller as edits.
DlgEditGeoTabs::DlgEditGeoTabs(EditGeoTabsController* control, QWidget* parent)
    : DlgBase(parent), m_control(control), m_resizeOnly(control->isAxisAligned())
{
    // Has to come first, because it creates the widgets behind every m_ui pointer used below.
    m_ui.setupUi(this);
    // Replaces the window's whole set of flags. Qt hides a visible window when its flags change,
    // so this belongs before the first show.
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setHelpTopic(QStringLiteral("hidd_set_supporttab.htm"));
    const kelvora::Part* part = control->part();
    setWindowTitle(tr("Set Geometry Support Tabs Of Part '%1'").arg(QString::fromStdString(part->name())));
    const bool rotary = control->isRotaryPart();

    // The combos need their entries before a current shape and Z position can be chosen further
    // down.
    EditGeoTabsController::fillShapeCombo(m_ui.comboShape);
    EditGeoTabsController::fillZPositionCombo(m_ui.comboZPosition);
    m_ui.comboZPosition->setEnabled(!rotary);

    kelvora::EditViewButtons buttons;
    buttons.top = m_ui.buttonTopView;
    buttons.front = m_ui.buttonFrontView;
    buttons.right = m_ui.buttonRightView;
    buttons.bottom = m_ui.buttonBottomView;
    buttons.back = m_ui.buttonBackView;
    buttons.left = m_ui.buttonLeftView;
    buttons.previous = m_ui.buttonPreviousView;
    buttons.next = m_ui.buttonNextView;
    buttons.pan = m_ui.buttonPan;
    buttons.zoom = m_ui.buttonZoom;
    buttons.zoomWindow = m_ui.buttonZoomWindow;
    buttons.zoomAll = m_ui.buttonZoomAll;
    control->setViewControls(buttons);
    control->setCoordinateLabels(m_ui.textMouseX, m_ui.textMouseY, m_ui.textMouseZ);

    // The form's placeholder gives way to the view's container, which takes its name.
    m_view = new kelvora::GLBaseWindow;
    // The container takes over ownership of the view window, so the dialog does not delete m_view
    // itself.
    QWidget* container = QWidget::createWindowContainer(m_view, this);
    container->setMinimumSize(300, 300);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->setContainer(container);
    // The placeholder must still exist here, since the layout looks it up to find the place for
    // the container. It is deleted afterwards, and m_ui.sideView is pointed at the container so
    // that it does not dangle.
    m_ui.horizontalLayout->replaceWidget(m_ui.sideView, container);
    delete m_ui.sideView;
    m_ui.sideView = container;
    container->setObjectName(QStringLiteral("sideView"));

    // The X and Y limits start locked; refreshFields() opens them when the selected tab lies
    // parallel to the axes.
    for (LineEditDoubleDistance* edit : {m_ui.editMinX, m_ui.editMaxX, m_ui.editMinY, m_ui.editMaxY})
        edit->setEnabled(false);
    // On a rotary part only the half turn remains: the large button gets the picture for 180
    // degrees and the small steps disappear.
    if (rotary) {
        m_ui.buttonRotateTabCCWBig->setIcon(QIcon(QStringLiteral(":/icons/viewdialog/misc/rotate180CCW_geotab.svg")));
        m_ui.buttonRotateTabCCWSmall->hide();
        m_ui.buttonRotateTabCWSmall->hide();
    }
    // Adding, drawing and turning are switched off in this mode. The captions change because
    // length and width then show the tab's extent along X and Y, as refreshFields() fills them.
    if (m_resizeOnly) {
        for (QToolButton* b : {m_ui.buttonAddTab, m_ui.buttonDrawTab, m_ui.buttonRotateTabCCWBig,
                               m_ui.buttonRotateTabCCWSmall, m_ui.buttonRotateTabCWSmall})
            b->setEnabled(false);
        m_ui.labelLength->setText(tr("X size"));
        m_ui.labelWidth->setText(tr("Y size"));
    }
    // A tool whose picture is not among the resources yet names itself.
    const std::pair<QToolButton*, QString> names[] = {
        {m_ui.buttonSelectTab, tr("Select")},
        {m_ui.buttonDrawTab, tr("Draw")},
        {m_ui.buttonAddTab, tr("Add")},
        {m_ui.buttonDeleteTab, tr("Delete")},
        {m_ui.buttonMoveTab, tr("Move")},
        {m_ui.buttonResizeTab, tr("Resize")},
        {m_ui.buttonRotateTabCCWBig, rotary ? QStringLiteral("↺180") : QStringLiteral("↺90")},
        {m_ui.buttonRotateTabCCWSmall, QStringLiteral("↺15")},
        {m_ui.buttonRotateTabCWSmall, QStringLiteral("↻15")}};
    for (const auto& [button, name] : names) {
        // Asking for a small pixmap shows whether the icon really has a picture. If the result is
        // null the button falls back to its text and would otherwise appear empty.
        if (button->icon().pixmap(16, 16).isNull()) {
            button->setText(name);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    }
    m_ui.textToolInfo->setText(tr("Select a tool by pressing a button,\nsee the tooltips for tool usage."));
    restoreWindowGeometry(kGeoTabsGeometryKey);

    // The combos are set while nothing listens to them yet; after the connections below the same
    // calls would run the controller's change slots.
    m_ui.comboShape->setCurrentText(QString::fromStdString(control->defaultShape()));
    m_ui.comboZPosition->setCurrentId(rotary ? EditGeoTabsController::ZCentre : EditGeoTabsController::ZAutomatic);
    const kelvora::Box3D g = part->geometrySettings().geometryBox();
    const double parentMin[3] = {g.minX, g.minY, g.minZ};
    const double parentMax[3] = {g.maxX, g.maxY, g.maxZ};
    LineEditDoubleDistance* const parentMinEdits[3] = {m_ui.textParentMinX, m_ui.textParentMinY, m_ui.textParentMinZ};
    LineEditDoubleDistance* const parentMaxEdits[3] = {m_ui.textParentMaxX, m_ui.textParentMaxY, m_ui.textParentMaxZ};
    for (int axis = 0; axis < 3; ++axis) {
        parentMinEdits[axis]->setValue(parentMin[axis]);
        parentMaxEdits[axis]->setValue(parentMax[axis]);
    }
    refreshFields(nullptr, false);
    m_ui.checkTranslatedCoords->setChecked(control->usesTranslatedCoordinates());

    connectButtonBox(m_ui.buttonBox);
    control->connectViewButtons();
    connect(m_ui.buttonItemsVisible, &QToolButton::clicked, control, &EditGeoTabsController::onButtonItemsVisible);
    // Tools report both checking and release through toggled. The rotate buttons use clicked
    // instead, so that each press turns the tab once more.
    connect(m_ui.buttonSelectTab, &QToolButton::toggled, control, &EditGeoTabsController::onButtonSelect);
    connect(m_ui.buttonDrawTab, &QToolButton::toggled, control, &EditGeoTabsController::onButtonDraw);
    connect(m_ui.buttonAddTab, &QToolButton::toggled, control, &EditGeoTabsController::onButtonAdd);
    connect(m_ui.buttonDeleteTab, &QToolButton::toggled, control, &EditGeoTabsController::onButtonDelete);
    connect(m_ui.buttonMoveTab, &QToolButton::toggled, control, &EditGeoTabsController::onButtonMove);
    connect(m_ui.buttonResizeTab, &QToolButton::toggled, control, &EditGeoTabsController::onButtonResize);
    connect(m_ui.buttonRotateTabCCWBig, &QToolButton::clicked, control,
            &EditGeoTabsController::onButtonRotateTabCCWBig);
    connect(m_ui.buttonRotateTabCCWSmall, &QToolButton::clicked, control,
            &EditGeoTabsController::onButtonRotateTabCCWSmall);
    connect(m_ui.buttonRotateTabCWSmall, &QToolButton::clicked, control,
            &EditGeoTabsController::onButtonRotateTabCWSmall);
    // This signal also fires when code changes the combo, which is why refreshFields() blocks it
    // around its own changes.
    connect(m_ui.comboShape, &QComboBox::currentTextChanged, control, &EditGeoTabsController::onComboTabShapeChanged);
    connect(m_ui.comboZPosition, &QComboBox::currentIndexChanged, control,
            &EditGeoTabsController::onComboZPositionChanged);
    // The edits' value() is in millimetres whatever unit they show.
    const std::pair<LineEditDoubleDistance*, void (EditGeoTabsController::*)(double)> fields[] = {
        {m_ui.editLength, &EditGeoTabsController::onChangeEditLength},
        {m_ui.editWidth, &EditGeoTabsController::onChangeEditWidth},
        {m_ui.editHeight, &EditGeoTabsController::onChangeEditHeight},
        {m_ui.editMinX, &EditGeoTabsController::onChangeEditMinX},
        {m_ui.editMaxX, &EditGeoTabsController::onChangeEditMaxX},
        {m_ui.editMinY, &EditGeoTabsController::onChangeEditMinY},
        {m_ui.editMaxY, &EditGeoTabsController::onChangeEditMaxY},
        {m_ui.editMinZ, &EditGeoTabsController::onChangeEditMinZ},
        {m_ui.editMaxZ, &EditGeoTabsController::onChangeEditMaxZ}};
    // Connects each field to its own member function of the controller through one shared lambda.
    for (const auto& [edit, slot] : fields) {
        // Lambdas could not capture structured bindings before C++20, so the two are copied into
        // ordinary variables.
        LineEditDoubleDistance* e = edit;
        const auto s = slot;
        connect(e, &LineEditDouble::valueEdited, control, [this, control, e, s] {
            // While the controller handles the new value it may call refreshFields(), which leaves
            // the field named here alone. For example, typing a new length can update the limits
            // without rewriting the length under the cursor. Resetting it to null afterwards lets
            // later refreshes write every field again.
            m_typing = e;
            (control->*s)(e->value());
            m_typing = nullptr;
        });
    }
    connect(m_ui.buttonSyncAll, &QPushButton::clicked, control, &EditGeoTabsController::onButtonSyncAll);
    connect(m_ui.checkTranslatedCoords, &QCheckBox::clicked, this, &DlgEditGeoTabs::onCheckTranslateCoords);
}

DlgEditGeoTabs::~DlgEditGeoTabs() = default;

// The values come in the order length, width, height, which has to match the members of TabSize.
kelvora::TabSize DlgEditGeoTabs::tabSize() const
{
    return {m_ui.editLength->value(), m_ui.editWidth->value(), m_ui.editHeight->value()};
}

QString DlgEditGeoTabs::shapeText() const
{
    return m_ui.comboShape->currentText();
}

// Returns the entry's id and not its row. It can be ZBlank, the empty entry that refreshFields()
// adds outside new-tab mode.
int DlgEditGeoTabs::zPositionId() const
{
    return m_ui.comboZPosition->currentId();
}

// Brings the form in line with the controller's mode and the selected tab, where null means no
// selection. With light set, just the Z limits and the height are written, and the X and Y limits,
// length, width and shape keep what they show. The Z position combo is updated in either case.
void DlgEditGeoTabs::refreshFields(const kelvora::GeoTabRecord* selected, bool light)
{
    const bool newTabMode = m_control->isNewTabMode();
    const bool addMode = m_control->isAddMode();
    const bool axisAligned = m_control->isAxisAligned();
    const bool rotary = m_control->isRotaryPart();
    LineEditDoubleDistance* const boundaries[6] = {m_ui.editMinX, m_ui.editMaxX, m_ui.editMinY,
                                                   m_ui.editMaxY, m_ui.editMinZ, m_ui.editMaxZ};
    if (!selected) {
        for (LineEditDoubleDistance* edit : boundaries)
            edit->clear();
        // New tabs start from the defaults; sizes typed for them stay while new tabs are placed.
        if (!axisAligned && (!newTabMode || m_ui.editLength->text().isEmpty())) {
            // Any default length below 0.0001 in size counts as zero, so a default of length 0 and
            // width 6 fills both fields with 6.
            const kelvora::TabSize size = m_control->defaultTabSize();
            // A default length of 0 takes the width.
            m_ui.editLength->setValue(std::abs(size.length) < 1e-4 ? size.width : size.length);
            m_ui.editWidth->setValue(size.width);
            m_ui.editHeight->setValue(size.height);
            // Without the block this change would reach the controller as a shape picked by the
            // user.
            m_ui.comboShape->blockSignals(true);
            m_ui.comboShape->setCurrentText(QString::fromStdString(m_control->defaultShape()));
            m_ui.comboShape->blockSignals(false);
        }
    }
    m_ui.comboShape->setEnabled(selected || newTabMode);
    // With no selection and outside add mode the sizes are cleared again, even if the defaults
    // were written just above. The empty length field then makes the next pass in new-tab mode
    // load the defaults afresh.
    const bool sizesShown = selected || addMode;
    for (LineEditDoubleDistance* edit : {m_ui.editLength, m_ui.editWidth, m_ui.editHeight}) {
        edit->setEnabled(sizesShown);
        if (!sizesShown)
            edit->clear();
    }
    if (selected) {
        // The field being typed in keeps its text.
        auto show = [this](LineEditDoubleDistance* edit, double value) {
            if (edit != m_typing)
                edit->setValue(value);
        };
        // The X and Y limits can be typed only for a tab parallel to the axes; for a turned tab
        // they are just the extent of its box and do not describe its sides.
        const bool xy = selected->isAxisParallel();
        for (int i = 0; i < 4; ++i)
            boundaries[i]->setEnabled(xy);
        m_ui.editMinZ->setEnabled(true);
        m_ui.editMaxZ->setEnabled(true);
        show(m_ui.editMinZ, selected->box.minZ);
        show(m_ui.editMaxZ, selected->box.maxZ);
        // The height is taken from the limits: a tab from Z -2 to 3 shows 5.
        show(m_ui.editHeight, selected->box.sizeZ());
        if (!light) {
            show(m_ui.editMinX, selected->box.minX);
            show(m_ui.editMaxX, selected->box.maxX);
            show(m_ui.editMinY, selected->box.minY);
            show(m_ui.editMaxY, selected->box.maxY);
            // Length is the local box's size along Y and width its size along X, so a local box of
            // 4 by 10 shows length 10 and width 4. In the axis-aligned case the order is the other
            // way round, to suit the captions "X size" and "Y size".
            const kelvora::Box3D local = selected->localBox();
            if (axisAligned) {
                show(m_ui.editLength, selected->box.sizeX());
                show(m_ui.editWidth, selected->box.sizeY());
            } else {
                show(m_ui.editLength, local.sizeY());
                show(m_ui.editWidth, local.sizeX());
            }
            m_ui.comboShape->blockSignals(true);
            m_ui.comboShape->setCurrentText(QString::fromStdString(selected->shape));
            m_ui.comboShape->blockSignals(false);
        }
    }
    // The Z position combo: a selected tab shows the rule its height follows; the rule is not
    // stored, so a blank entry stands for a height that follows none.
    ComboBoxWithIDs* z = m_ui.comboZPosition;
    // Adding, removing and choosing entries can all change the current index. The block keeps
    // these steps from calling onComboZPositionChanged() and altering a tab; it has to last until
    // the combo is finished.
    z->blockSignals(true);
    if (!newTabMode) {
        // The blank entry is added at most once and as the last one. The test on lastId() and the
        // removal in the other branch both rely on that place.
        if (z->lastId() != EditGeoTabsController::ZBlank)
            z->addItem(QString(), EditGeoTabsController::ZBlank);
        z->setCurrentId(selected ? m_control->zRuleOf(*selected) : int(EditGeoTabsController::ZBlank));
        // Without a selection there is no tab whose rule could change, and on a rotary part the
        // rule is not open to choice.
        z->setEnabled(selected && !rotary);
    } else {
        // Back in new-tab mode the blank entry goes, since a new tab needs a real rule, and the
        // choice returns to automatic. If there is no blank entry, the rule chosen earlier is
        // kept.
        if (z->count() > 0 && z->lastId() == EditGeoTabsController::ZBlank) {
            z->removeItem(z->count() - 1);
            z->setCurrentId(EditGeoTabsController::ZAutomatic);
        }
        // The rule of the next new tab; a tab just drawn is shown with it and follows a change.
        z->setEnabled((!selected || m_control->isDrawMode()) && !rotary);
    }
    z->blockSignals(false);
}

// Each row of the table holds the fields of one axis, so geometry, tab and mouse position shift
// together and can be compared.
void DlgEditGeoTabs::setCoordinateOffset(double x, double y, double z)
{
    const double offsets[3] = {x, y, z};
    LineEditDoubleDistance* const edits[3][4] = {
        {m_ui.textParentMinX, m_ui.textParentMaxX, m_ui.editMinX, m_ui.editMaxX},
        {m_ui.textParentMinY, m_ui.textParentMaxY, m_ui.editMinY, m_ui.editMaxY},
        {m_ui.textParentMinZ, m_ui.textParentMaxZ, m_ui.editMinZ, m_ui.editMaxZ}};
    LabelCoord* const mouse[3] = {m_ui.textMouseX, m_ui.textMouseY, m_ui.textMouseZ};
    for (int axis = 0; axis < 3; ++axis) {
        for (LineEditDoubleDistance* edit : edits[axis])
            edit->setOffset(offsets[axis]);
        mouse[axis]->setOffset(offsets[axis]);
    }
}

// The Z limits are compared only when both fields are enabled and the lower one has text, so an
// empty form without a selected tab is not refused. Equal limits pass this test, and the check for
// zero dimensions below covers the stored records.
bool DlgEditGeoTabs::checkValues(bool showMessages)
{
    if (m_ui.editMinZ->isEnabled() && m_ui.editMaxZ->isEnabled() && !m_ui.editMinZ->text().isEmpty()
        && m_ui.editMinZ->value() > m_ui.editMaxZ->value()) {
        if (showMessages)
            Messenger::error(this, Txt::getAreaError(0, tr("support tab")));
        return false;
    }
    // Looks at all records and not just the selected tab; the first one with a zero dimension is
    // enough to refuse.
    for (const kelvora::GeoTabRecord& record : m_control->records()) {
        if (record.hasZeroDimension()) {
            Messenger::warning(this, tr("A support tab can not have a dimension of 0."));
            return false;
        }
    }
    return true;
}

// Synchronising is offered when at least one tab has a closed outline and the tabs are not
// axis-aligned. With no records the button is therefore off.
void DlgEditGeoTabs::updateControls()
{
    onCheckTranslateCoords();
    bool anyClosed = false;
    for (const kelvora::GeoTabRecord& record : m_control->records())
        anyClosed = anyClosed || record.outline.isClosed();
    m_ui.buttonSyncAll->setEnabled(anyClosed && !m_control->isAxisAligned());
}

void DlgEditGeoTabs::storeData()
{
    m_control->onApply();
}

// Reads the state from the check box itself, so it works both as the slot of a click and as a
// plain call from updateControls().
void DlgEditGeoTabs::onCheckTranslateCoords()
{
    m_control->setUseTranslatedCoordinates(m_ui.checkTranslatedCoords->isChecked());
}

// The view is refreshed at every show, but the top view and the first tool are set just once, so a
// later show keeps what the user had chosen. Where tabs can only be resized the add button is
// disabled, and the resize tool is the one to start with.
void DlgEditGeoTabs::showEvent(QShowEvent* event)
{
    m_control->refreshView();
    if (!m_shown) {
        m_shown = true;
        m_ui.buttonTopView->setChecked(true);
        m_control->setViewpoint(kelvora::ViewTop);
        if (m_resizeOnly)
            m_ui.buttonResizeTab->setChecked(true);
        else
            m_ui.buttonAddTab->setChecked(true);
    }
    DlgBase::showEvent(event);
}

void DlgEditGeoTabs::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(kGeoTabsGeometryKey);
    DlgBase::closeEvent(event);
}
