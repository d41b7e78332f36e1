/*
 * Lets the user choose how an operation's machining area is determined and, for custom and
 * freeform areas, type its limits. The page works on m_area: showValues copies it into the edits,
 * readValues copies valid edits back, and the store hook in bindFields hands it to the operation.
 * Picking a method lands in onRadioChangeSegmentMethod, which updates m_area before the edits and
 * their enabled states are refreshed. Parts with a rotation axis are limited in R and A, other
 * parts in Y and Z. The graphical editors work on a separate copy that replaces m_area only when
 * accepted.
 */
#include "dialogs/operation/dlg_operation_segment_page.h"

#include "dialogs/operation/dlg_operation.h"

#include "views/edit/part_view_editors.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

using kelvora::OperationArea;

namespace {

// A range of A this far above a full turn still counts as one turn (degrees).
constexpr double kFullTurnTol = 1e-6;

} // namespace

// Vector operations start from a default area, because the cast to Operation and its area() are
// used only for the other kinds. The virtual calls in the body resolve to this class's versions,
// since the object is still under construction.
DlgOperationSegmentPage::DlgOperationSegmentPage(DlgOperation* dialog)
    : DlgOperationPropertyPage(dialog),
      m_area(dialog->operation()->isVectorOperation() ? OperationArea()
                                                      : static_cast<kelvora::Operation*>(dialog->operation())->area())
{
    // A contour drawn for Freeform survives while another method is picked.
    m_area.setKeepPolygons(true);
    setWindowTitle(tr("Area"));
    setHelpTopic(QStringLiteral("#hidd_parameters_geometry_operation_area"));
    // The order matters: loadData fills widgets that setupControls creates, and the signals are
    // connected last so that loading does not run the change handlers connected there.
    setupControls();
    loadData();
    connectSignals();
}

// Creates the widgets and places them; what depends on the kind of operation or cutter follows in
// setupControls and updateEnabledStates. Widgets get a Qt parent, which deletes them with the
// page.
void DlgOperationSegmentPage::buildForm()
{
    auto* top = new QVBoxLayout(this);
    auto* groupArea = new QGroupBox(tr("Area to be machined"), this);
    groupArea->setObjectName(QStringLiteral("groupArea"));
    auto* areaLayout = new QHBoxLayout(groupArea);
    auto* methods = new QGridLayout;
    m_buttons = new QButtonGroup(this);
    m_buttons->setObjectName(QStringLiteral("radioGroupSegmentMethod"));
    struct Row {
        int id;
        const char* name;
        QString text;
        const char* image;
    };
    // The order here is the order on screen. The ids are OperationArea's method values, so
    // methodGroup's checked id can be compared with them and passed to m_area without a mapping.
    const Row rows[] = {
        {OperationArea::Block, "radioSegmentMaterial", tr("Use material block (Part)"),
         ":/gfx/oper/segment_material.svg"},
        {OperationArea::BlockAboveAxis, "radioSegmentMaterialAboveAxis", tr("Use material block above rotation axis"),
         ":/gfx/oper/segment_material_above_axis.svg"},
        {OperationArea::GeometryArea, "radioSegmentGeometry", tr("Use geometry area"),
         ":/gfx/oper/segment_geometry.svg"},
        {OperationArea::BitmapArea, "radioSegmentBitmap", tr("Use bitmap area"), ":/gfx/oper/segment_bitmap.svg"},
        {OperationArea::CustomRectangular, "radioSegmentCustom", tr("Custom rectangular"),
         ":/gfx/oper/segment_custom.svg"},
        {OperationArea::Freeform, "radioSegmentFreeform", tr("Freeform"), ":/gfx/oper/segment_freeform.svg"},
        {OperationArea::FirstOperation, "radioSegmentFirstOper", tr("Use area of 1st Geometry Operation"), nullptr},
    };
    // Counts grid rows rather than methods, as Custom and Freeform each take a second row for
    // their button. Custom sits in row 4 with its button in row 5, Freeform in 6 and 7, the first
    // operation's area in 8, which leaves row 9 for the stretch.
    int row = 0;
    for (const Row& r : rows) {
        auto* radio = new RadioButton(r.text, groupArea);
        radio->setObjectName(QLatin1String(r.name));
        m_buttons->addButton(radio, r.id);
        radioMethod[r.id] = radio;
        // The first operation's area has no image, so no entry in m_pictures is set for it; code
        // that hides pictures must not count on one.
        if (r.image) {
            auto* image = new Label(groupArea);
            // Dropping the five letters of "radio" turns "radioSegmentBitmap" into
            // "imageSegmentBitmap".
            image->setObjectName(QStringLiteral("image") + QLatin1String(r.name).mid(5));
            image->setPixmap(QPixmap(QLatin1String(r.image)));
            radio->addLabel(image);
            m_pictures[r.id] = image;
            methods->addWidget(image, row, 0);
        }
        methods->addWidget(radio, row++, 1);
        if (r.id == OperationArea::CustomRectangular) {
            btnSetGraphically = new QPushButton(tr("Set graphically..."), groupArea);
            btnSetGraphically->setObjectName(QStringLiteral("btnSetGraphically"));
            methods->addWidget(btnSetGraphically, row++, 1);
        } else if (r.id == OperationArea::Freeform) {
            btnSetFreeform = new QPushButton(tr("Set freeform..."), groupArea);
            btnSetFreeform->setObjectName(QStringLiteral("btnSetFreeform"));
            methods->addWidget(btnSetFreeform, row++, 1);
        }
    }
    methods->setRowStretch(row, 1);
    areaLayout->addLayout(methods);

    auto* bounds = new QGroupBox(tr("Boundaries"), groupArea);
    bounds->setObjectName(QStringLiteral("groupBox_2"));
    auto* grid = new QGridLayout(bounds);
    m_labelMinimum = new QLabel(tr("Minimum"), bounds);
    m_labelMinimum->setObjectName(QStringLiteral("labelMinimum"));
    m_labelMaximum = new QLabel(tr("Maximum"), bounds);
    m_labelMaximum->setObjectName(QStringLiteral("labelMaximum"));
    grid->addWidget(m_labelMinimum, 0, 1);
    grid->addWidget(m_labelMaximum, 0, 2);
    // Builds one line of the grid: letter, minimum, maximum, unit. The letter is also part of the
    // object names, such as "editMinX" and "labelXUnit", so it stays untranslated. The label is
    // returned because the R and A lines may have to be hidden later.
    auto addRow = [&](int r, const QString& letter, LineEditDouble* minEdit, LineEditDouble* maxEdit, QLabel* unit) {
        auto* label = new QLabel(letter, bounds);
        label->setObjectName(QStringLiteral("label") + letter);
        minEdit->setObjectName(QStringLiteral("editMin") + letter);
        maxEdit->setObjectName(QStringLiteral("editMax") + letter);
        unit->setObjectName(QStringLiteral("label%1Unit").arg(letter));
        grid->addWidget(label, r, 0);
        grid->addWidget(minEdit, r, 1);
        grid->addWidget(maxEdit, r, 2);
        grid->addWidget(unit, r, 3);
        minEdit->addFollower(label);
        minEdit->addFollower(unit);
        // The maximum depends on the minimum, which is why updateEnabledStates sets only the
        // minimum edits.
        minEdit->addDependentControl(maxEdit);
        return label;
    };
    editMinX = new LineEditDoubleDistance(bounds);
    editMaxX = new LineEditDoubleDistance(bounds);
    editMinY = new LineEditDoubleDistance(bounds);
    editMaxY = new LineEditDoubleDistance(bounds);
    editMinZ = new LineEditDoubleDistance(bounds);
    editMaxZ = new LineEditDoubleDistance(bounds);
    editMinR = new LineEditDoubleDistance(bounds);
    editMaxR = new LineEditDoubleDistance(bounds);
    editMinA = new LineEditDouble(bounds);
    editMaxA = new LineEditDouble(bounds);
    addRow(1, QStringLiteral("X"), editMinX, editMaxX, new LabelDistanceUnit(bounds));
    addRow(2, QStringLiteral("Y"), editMinY, editMaxY, new LabelDistanceUnit(bounds));
    addRow(3, QStringLiteral("Z"), editMinZ, editMaxZ, new LabelDistanceUnit(bounds));
    QLabel* unitR = new LabelDistanceUnit(bounds);
    QLabel* labelR = addRow(4, QStringLiteral("R"), editMinR, editMaxR, unitR);
    QLabel* unitA = new QLabel(tr("degr."), bounds);
    QLabel* labelA = addRow(5, QStringLiteral("A"), editMinA, editMaxA, unitA);
    checkTranslatedCoords = new QCheckBox(tr("Display translated coordinates"), bounds);
    checkTranslatedCoords->setObjectName(QStringLiteral("checkTranslatedCoords"));
    grid->addWidget(checkTranslatedCoords, 6, 0, 1, 4);
    grid->setRowStretch(7, 1);
    areaLayout->addWidget(bounds, 1);
    top->addWidget(groupArea);
    top->addStretch(1);
    // The R and A edits exist even without a rotation axis, since readValues and showValues use
    // them unconditionally. Marking them as replaced also makes checkValues pass over them.
    if (!part()->useRotationAxis()) {
        LineEditDouble* const rotaryEdits[] = {editMinR, editMaxR, editMinA, editMaxA};
        for (LineEditDouble* edit : rotaryEdits) {
            edit->setReplaced(true, false);
            // The qualified name calls IControl's own version of setVisible, without virtual
            // dispatch.
            edit->IControl::setVisible(false);
        }
        for (QLabel* label : {labelR, unitR, labelA, unitA})
            label->hide();
    }
}

// Adapts the built form to what stays fixed while the page is open: bitmap or geometry operation,
// rotation axis or not, and the operation's place in the part. Conditions that change with the
// cutter or method belong in updateEnabledStates.
void DlgOperationSegmentPage::setupControls()
{
    buildForm();
    methodGroup = new RadioGroup(this);
    methodGroup->setButtonGroup(m_buttons);
    radioMethod[OperationArea::CustomRectangular]->addDependentControl(editMinX);
    radioMethod[OperationArea::CustomRectangular]->addDependentControl(editMinY);
    // The last radio button refers to the first operation of the same kind as this one, so both
    // its text and the lookup below depend on this type.
    const int firstType = isBitmapOperation() ? kelvora::OperationBase::kBitmap : kelvora::OperationBase::kGeometry;
    if (isBitmapOperation()) {
        radioMethod[OperationArea::GeometryArea]->setEnabled(false);
        radioMethod[OperationArea::GeometryArea]->IControl::setVisible(false);
        m_pictures[OperationArea::GeometryArea]->hide();
        radioMethod[OperationArea::FirstOperation]->setText(tr("Use area of 1st Bitmap Operation"));
    } else {
        radioMethod[OperationArea::BitmapArea]->setEnabled(false);
        radioMethod[OperationArea::BitmapArea]->IControl::setVisible(false);
        m_pictures[OperationArea::BitmapArea]->hide();
    }
    // The first operation of its kind cannot borrow the area from itself.
    if (part()->firstOperationOfType(firstType, false) == operation())
        radioMethod[OperationArea::FirstOperation]->setEnabled(false);
    const bool dataPresent = isOperationDataPresent();
    radioMethod[OperationArea::CustomRectangular]->setEnabled(dataPresent);
    // The editors come with the 3D views.
    const bool editors = kelvora::appShell() != nullptr;
    // The buttons need both operation data to show and the application shell; without a shell,
    // runAreaEditor returns at once.
    btnSetGraphically->setEnabled(dataPresent && editors);
    btnSetFreeform->setEnabled(dataPresent && editors);
    // With a rotation axis, Freeform is not offered, and Y and Z are locked because the area
    // derives them from the R and A ranges. Without one, "above rotation axis" has no meaning and
    // its choice is hidden.
    if (part()->useRotationAxis()) {
        radioMethod[OperationArea::CustomRectangular]->setText(tr("Custom"));
        radioMethod[OperationArea::Freeform]->IControl::setVisible(false);
        m_pictures[OperationArea::Freeform]->hide();
        btnSetFreeform->hide();
        for (LineEditDoubleDistance* edit : {editMinY, editMaxY, editMinZ, editMaxZ})
            edit->setLocked(true, true);
    } else {
        radioMethod[OperationArea::BlockAboveAxis]->IControl::setVisible(false);
        m_pictures[OperationArea::BlockAboveAxis]->hide();
    }
    bindFields();
}

// Registers how the page loads, stores and resets its data. The area is a single hook over all its
// controls, because the edits make sense only together with the chosen method.
void DlgOperationSegmentPage::bindFields()
{
    // The coordinates' display is the project's choice. The edits work on a copy of the
    // operation's area (read in before the pages store), which the operation takes whole.
    m_fields
        .bind(
            checkTranslatedCoords,
            [this](const kelvora::Operation&) {
                // A part without a project shows translated coordinates, the same as the default
                // below; storing then has nowhere to write and does nothing.
                const kelvora::KvProject* project = part()->project();
                return project ? project->useTranslationForOperationSegment() : true;
            },
            [this](kelvora::Operation&, bool on) {
                if (kelvora::KvProject* project = part()->project())
                    project->setUseTranslationForOperationSegment(on);
            },
            true, tr("Display translated coordinates"))
        .hook(
            {methodGroup, editMinX, editMaxX, editMinY, editMaxY, editMinZ, editMaxZ, editMinR, editMaxR, editMinA,
             editMaxA},
            tr("Area"),
            [this](const kelvora::Operation&) {
                // The radio button is set along with the edits because readValues decides by the
                // checked method, not by the one in m_area, how to interpret the edits.
                methodGroup->setCheckedId(m_area.selectedMethod());
                showValues();
            },
            [this](kelvora::Operation& op) {
                // The area is first brought up to date for the operation being stored, then shown,
                // so that the edits agree with what setArea receives. The edits are not read here;
                // prepareStore has to do that beforehand.
                m_area.updateForOperation(&op);
                showValues();
                op.setArea(m_area);
            },
            [this]() {
                methodGroup->setCheckedId(OperationArea::Block);
                m_area.reset();
                showValues();
            });
}

// The R and A edits need handlers because a change there alters the Y and Z shown. The X, Y and Z
// edits have none here: their values are picked up when readValues next runs.
void DlgOperationSegmentPage::connectSignals()
{
    connect(methodGroup, &RadioGroup::buttonChecked, this, &DlgOperationSegmentPage::onRadioChangeSegmentMethod);
    connect(checkTranslatedCoords, &QCheckBox::toggled, this, &DlgOperationSegmentPage::onCheckTranslatedCoords);
    connect(btnSetGraphically, &QPushButton::clicked, this, &DlgOperationSegmentPage::onButtonSetGraphically);
    connect(btnSetFreeform, &QPushButton::clicked, this, &DlgOperationSegmentPage::onButtonSetFreeform);
    if (part()->useRotationAxis()) {
        connect(editMinR, &LineEditDouble::valueEdited, this, &DlgOperationSegmentPage::onEditCustomBlockRMin);
        connect(editMaxR, &LineEditDouble::valueEdited, this, &DlgOperationSegmentPage::onEditCustomBlockRMax);
        connect(editMinA, &LineEditDouble::valueEdited, this, &DlgOperationSegmentPage::onEditCustomBlockAMin);
        connect(editMaxA, &LineEditDouble::valueEdited, this, &DlgOperationSegmentPage::onEditCustomBlockAMax);
    }
}

bool DlgOperationSegmentPage::isFreeformSelected() const
{
    return methodGroup->checkedId() == OperationArea::Freeform;
}

bool DlgOperationSegmentPage::isCustomSelected() const
{
    return methodGroup->checkedId() == OperationArea::CustomRectangular;
}

bool DlgOperationSegmentPage::isCustomOrFreeformSelected() const
{
    return isCustomSelected() || isFreeformSelected();
}

// Takes in the edits before returning, so callers see typed limits that are not stored yet. If the
// limits fail checkValues, the result is the area as last read. The reference is to m_area itself
// and follows later changes on the page.
const OperationArea& DlgOperationSegmentPage::currentArea()
{
    readValues(false);
    return m_area;
}

// Copies the edits into m_area according to the checked method. Without force, limits that fail
// checkValues leave m_area untouched; with force they go in unchecked, which onRadiusOrAngleEdited
// uses while the user is still typing.
void DlgOperationSegmentPage::readValues(bool force)
{
    if (!force && !checkValues(false, false))
        return;
    switch (methodGroup->checkedId()) {
    case OperationArea::CustomRectangular:
        // fromValues takes the three minimums first, then the three maximums.
        m_area.setCustom(OperationArea::CustomRectangular,
                         kelvora::Box3D::fromValues(editMinX->value(), editMinY->value(), editMinZ->value(),
                                                    editMaxX->value(), editMaxY->value(), editMaxZ->value()),
                         editMinR->value(), editMaxR->value(), editMinA->value(), editMaxA->value());
        break;
    case OperationArea::Freeform:
        // Only the Z limits are typed for a freeform area. X and Y come from its contour, so their
        // edits are not read.
        m_area.setMethod(OperationArea::Freeform, operation());
        m_area.setMinZ(editMinZ->value());
        m_area.setMaxZ(editMaxZ->value());
        break;
    // For the other methods the edits only display what the area computes, and nothing is read
    // back.
    default: break; // derived areas
    }
}

// Shows m_area in the edits. An edit passed as skipped keeps its text, so that the field being
// typed in is not rewritten under the cursor; this covers only the four R and A edits.
void DlgOperationSegmentPage::showValues(const LineEditDouble* skipped)
{
    applyTranslatedCoordinates();
    // For a bitmap operation the area is recomputed for the operation each time before it is
    // shown.
    if (isBitmapOperation())
        m_area.updateForOperation(operation());
    kelvora::Box3D box;
    m_area.machiningBox(box);
    // An area without a valid machining box shows zeros for X and Y, but still has its own Z
    // limits. The maximum Z is taken from the area in both cases, not from the box.
    if (box.isValid()) {
        editMinX->setValue(box.minX);
        editMinY->setValue(box.minY);
        editMinZ->setValue(box.minZ);
        editMaxX->setValue(box.maxX);
        editMaxY->setValue(box.maxY);
    } else {
        for (LineEditDoubleDistance* edit : {editMinX, editMinY, editMaxX, editMaxY})
            edit->setValue(0.0);
        editMinZ->setValue(m_area.minZ());
    }
    editMaxZ->setValue(m_area.maxZ());
    const std::pair<LineEditDouble*, double> rotary[] = {
        {editMinR, m_area.minR()}, {editMaxR, m_area.maxR()}, {editMinA, m_area.minA()}, {editMaxA, m_area.maxA()}};
    for (const auto& [edit, value] : rotary)
        if (edit != skipped)
            edit->setValue(value);
}

// Unticking the box must also clear earlier offsets, so zeros are passed on then. With a part
// translation of 10 in X, the X edits get offset 10 when ticked and 0 when not.
void DlgOperationSegmentPage::applyTranslatedCoordinates()
{
    double x = 0.0, y = 0.0, z = 0.0;
    if (checkTranslatedCoords->isChecked())
        part()->translation(x, y, z);
    setCoordinateOffsets(x, y, z);
}

// Minimum and maximum of an axis share one offset, so their difference is unaffected. R and A are
// not translated.
void DlgOperationSegmentPage::setCoordinateOffsets(double x, double y, double z)
{
    editMinX->setOffset(x);
    editMaxX->setOffset(x);
    editMinY->setOffset(y);
    editMaxY->setOffset(y);
    editMinZ->setOffset(z);
    editMaxZ->setOffset(z);
}

// Y can be typed only for Custom without a rotation axis, Z for Custom or Freeform without one, R
// and A for either method with one. X is not set here directly but depends on the Custom button,
// whose dependents are updated at the end.
void DlgOperationSegmentPage::updateEnabledStates()
{
    const bool rotary = part()->useRotationAxis();
    const bool customOrFreeform = isCustomOrFreeformSelected();
    m_labelMinimum->setEnabled(customOrFreeform);
    m_labelMaximum->setEnabled(customOrFreeform);
    editMinY->setEnabled(isCustomSelected() && !rotary);
    editMinZ->setEnabled(customOrFreeform && !rotary);
    editMinR->setEnabled(customOrFreeform && rotary);
    editMinA->setEnabled(customOrFreeform && rotary);
    const kelvora::Cutter* cutter = currentCutter();
    // With no cutter selected, the cutter does not rule out Freeform; only missing operation data
    // or a rotation axis does.
    const bool freeformPossible = isOperationDataPresent() && !rotary && !(cutter && cutter->isHotWireOrHorizontal());
    radioMethod[OperationArea::Freeform]->setEnabled(freeformPossible);
    radioMethod[OperationArea::CustomRectangular]->updateDependents();
}

void DlgOperationSegmentPage::updateControls()
{
    applyTranslatedCoordinates();
    updateEnabledStates();
}

void DlgOperationSegmentPage::onRadioChangeSegmentMethod(int id)
{
    if (id == OperationArea::CustomRectangular)
        applyCustomMethod();
    else if (id == OperationArea::Freeform)
        applyFreeformMethod();
    else
        applyDerivedMethod(id);
}

// Covers every method whose limits are computed, not typed: the area works them out for this
// operation and the refresh displays them.
void DlgOperationSegmentPage::applyDerivedMethod(int id)
{
    m_area.applyMethod(id, operation());
    refreshAfterMethodChange();
}

// Relies on Custom already being the checked method, because readValues acts on the checked
// button. Callers that switch by code must set the button first, as onCutterChanged does.
void DlgOperationSegmentPage::applyCustomMethod()
{
    // The custom box starts from the limits shown when Custom is picked.
    readValues(false);
    refreshAfterMethodChange();
}

void DlgOperationSegmentPage::applyFreeformMethod()
{
    // A contour kept from earlier is used again: readValues switches the area back to Freeform
    // with the Z limits in the edits, and showValues then displays the result.
    if (m_area.hasPolygons()) {
        readValues(false);
        showValues();
    } else {
        // Without a contour the area passes through Custom first, so that showValues has a
        // rectangular area to display. The button is already on Freeform, so readValues then sets
        // that method and takes over the Z limits just shown.
        m_area.setMethod(OperationArea::CustomRectangular, operation());
        showValues();
        readValues(false);
    }
    updateEnabledStates();
    updateBorderControls();
}

// Values come before enabled states here, and both before the precision and borders, which are
// updated only for a hot wire or horizontal cutter on a part with a rotation axis.
void DlgOperationSegmentPage::refreshAfterMethodChange()
{
    showValues();
    updateEnabledStates();
    const kelvora::Cutter* cutter = currentCutter();
    if (part()->useRotationAxis() && cutter && cutter->isHotWireOrHorizontal())
        updatePrecisionAndBorders();
}

// Only the offsets of the edits change; m_area keeps its values and method.
void DlgOperationSegmentPage::onCheckTranslatedCoords()
{
    applyTranslatedCoordinates();
}

void DlgOperationSegmentPage::onButtonSetGraphically()
{
    runAreaEditor(OperationArea::CustomRectangular);
}

void DlgOperationSegmentPage::onButtonSetFreeform()
{
    runAreaEditor(OperationArea::Freeform);
}

// Runs the editor for the given method and takes its result into the page. The method is the
// editor's, which may differ from the one checked now: pressing "Set freeform..." while a block is
// selected ends on Freeform if the editor is accepted.
void DlgOperationSegmentPage::runAreaEditor(int method)
{
    // The editors' 3D view is there only in the application. The freeform editor draws its own
    // outline, so limits typed for a custom area do not stop it; the rectangle editor starts from them.
    if (!kelvora::appShell() || (method != OperationArea::Freeform && !checkValues(true, false)))
        return;
    // Typed limits must reach m_area before it is copied below, or the editor would start from
    // older ones.
    readValues(false);
    // The editor starts from the area the page shows now, in the editor's method.
    OperationArea working = m_area;
    if (method == OperationArea::Freeform)
        working.setMethod(OperationArea::Freeform, operation());
    else
        working.setCustomFromArea(m_area);
    // The editor gets this local flag, so the check box on the page changes only after acceptance.
    bool showTranslated = checkTranslatedCoords->isChecked();
    const bool accepted =
        method == OperationArea::Freeform
            ? kelvora::partViewEditors().editOperationFreeformArea(this, *part(), *operation(), working, showTranslated)
            : kelvora::partViewEditors().editOperationArea(this, *part(), *operation(), working, showTranslated);
    // After a cancel the edited copy is dropped, and button, check box and m_area stay as they
    // were before the editor opened.
    if (!accepted)
        return;
    // Compared before the page takes over the result; afterwards both sides would be equal and no
    // change would be found. A different method or coordinate display counts as a change even if
    // the area is the same.
    const bool changed = !(working == m_area) || methodGroup->checkedId() != method
                         || showTranslated != checkTranslatedCoords->isChecked();
    // Picking the method reads the edits into the area first; the edited area replaces it after.
    methodGroup->setCheckedId(method);
    m_area = working;
    checkTranslatedCoords->setChecked(showTranslated);
    refreshAfterMethodChange();
    if (changed)
        setModified();
}

void DlgOperationSegmentPage::onEditCustomBlockRMin()
{
    onRadiusOrAngleEdited(editMinR);
}

void DlgOperationSegmentPage::onEditCustomBlockRMax()
{
    onRadiusOrAngleEdited(editMaxR);
}

void DlgOperationSegmentPage::onEditCustomBlockAMin()
{
    onRadiusOrAngleEdited(editMinA);
}

void DlgOperationSegmentPage::onEditCustomBlockAMax()
{
    onRadiusOrAngleEdited(editMaxA);
}

// Shared by the four R and A handlers. Each keystroke's value goes through the area and back to
// the other edits, so Y and Z follow at once. Reading is forced because a range is often out of
// order halfway through typing: entering 120 as a new maximum above a minimum of 50 passes through
// 1 and 12.
void DlgOperationSegmentPage::onRadiusOrAngleEdited(const LineEditDouble* edit)
{
    readValues(true);
    // Setting R again recomputes the area's Y and Z extent from its R and A ranges.
    m_area.setMinR(m_area.minR());
    showValues(edit);
    const kelvora::Cutter* cutter = currentCutter();
    // Of the four edits, only the R limits lead to new precision and borders, and only for a hot
    // wire or horizontal cutter.
    if (cutter && cutter->isHotWireOrHorizontal() && (edit == editMinR || edit == editMaxR))
        updatePrecisionAndBorders();
}

// Freeform is not available for hot wire and horizontal cutters, so a page standing on it moves to
// Custom, starting from the limits shown. This happens before updateControls, which disables the
// Freeform button.
void DlgOperationSegmentPage::onCutterChanged()
{
    const kelvora::Cutter* cutter = currentCutter();
    if (cutter && cutter->isHotWireOrHorizontal() && isFreeformSelected()) {
        methodGroup->setCheckedId(OperationArea::CustomRectangular);
        applyCustomMethod();
    }
    updateControls();
}

// Returns false in all cases, so a check can report and fail in one statement. With showMessage
// false it fails silently, as readValues needs.
bool DlgOperationSegmentPage::areaError(bool showMessage, const QString& text)
{
    if (showMessage)
        Messenger::warning(this, text, Txt::getOperationParameterErrorCaption());
    return false;
}

// Checks the limits from the edits alone and does not change m_area. The second parameter is
// unused, so leaving the page makes no difference to the result.
bool DlgOperationSegmentPage::checkValues(bool showMessage, bool)
{
    const QString area = tr("area");
    const QString invalid = Txt::getAreaError(0, area);
    // Limits the user cannot type are not compared: a disabled minimum belongs to a computed area,
    // a replaced one to an axis the part does not have.
    auto active = [](const LineEditDouble* edit) { return edit->isEnabled() && !edit->isReplaced(); };
    if (active(editMinX) && !(editMinX->value() < editMaxX->value()))
        return areaError(showMessage, invalid);
    if (active(editMinY) && !(editMinY->value() < editMaxY->value()))
        return areaError(showMessage, invalid);
    // Equal Z limits pass, unlike X, Y and A, where the minimum must be strictly lower: Z from 5
    // to 5 is accepted, X from 5 to 5 is not.
    if (active(editMinZ) && editMinZ->value() > editMaxZ->value())
        return areaError(showMessage, invalid);
    if (active(editMinA) && !(editMinA->value() < editMaxA->value()))
        return areaError(showMessage, invalid);
    // Equal radii are accepted as well, except 0 to 0.
    if (active(editMinR)
        && (editMinR->value() > editMaxR->value() || (editMinR->value() == 0.0 && editMaxR->value() == 0.0)))
        return areaError(showMessage, invalid);
    if (!part()->useRotationAxis())
        return true;
    // Limits the width of the A range, wherever it lies: -90 to 270 is exactly one turn and
    // passes, -200 to 200 covers 400 degrees and fails. The tolerance absorbs rounding in a full
    // turn.
    if (editMaxA->value() - editMinA->value() > 360.0 + kFullTurnTol)
        return areaError(
            showMessage,
            tr("The %1 cannot cover more than 360 degrees, otherwise the toolpaths will overlap.").arg(area));
    const kelvora::KvProject* project = part()->project();
    const kelvora::MillingMachine* machine = project ? project->millingMachine() : nullptr;
    auto inTurn = [](double a) { return a >= -360.0 && a <= 360.0; };
    // Limits the angles themselves: 300 to 420 covers only 120 degrees but fails, unless the
    // machine allows A-values beyond 360. Without a project or machine the stricter rule applies.
    if (!(machine && machine->getRotationAxisExceeds360()) && !(inTurn(editMinA->value()) && inTurn(editMaxA->value())))
        return areaError(showMessage,
                         tr("The %1 angles should be between -360 and 360 degrees, as your machine definition does "
                            "not allow A-values above 360 degrees. You can change that in the Advanced Machine "
                            "Settings, by checking option 'A-values may exceed 360'.")
                             .arg(area));
    return true;
}

// The store hook writes m_area without reading the edits, so limits typed since the last read
// would be lost without this step.
void DlgOperationSegmentPage::prepareStore()
{
    readValues(false);
}

// Corrects the selection instead of refusing it, and therefore returns true in both cases.
// Freeform can be checked without a contour, since applyFreeformMethod accepts that state until
// the user draws one.
bool DlgOperationSegmentPage::showWarnings()
{
    if (isFreeformSelected() && !m_area.hasPolygons()) {
        Messenger::warning(this,
                           tr("You have selected a freeform area, but you have not defined a contour for this "
                              "operation area yet. The Operation area will be reset to 'Use material block'"),
                           Txt::getOperationParameterErrorCaption());
        // Button and area are both moved to the block, so that the page does not show one method
        // while m_area holds another.
        methodGroup->setCheckedId(OperationArea::Block);
        applyDerivedMethod(OperationArea::Block);
    }
    return true;
}

// Gives a warning only and returns true on every path. Nothing is shown without a project, when
// layering starts at the top, or when there is no warning text for this operation. The message is
// tied to the project under its own key.
bool DlgOperationSegmentPage::checkAfterStore()
{
    kelvora::KvProject* project = part()->project();
    if (!project || operation3D()->layeringStartsAtTop())
        return true;
    const QString text = Txt::getOperationWarningText(*operation(), 1021);
    if (!text.isEmpty())
        Messenger::warningOptionalForProject(this, *project, "GeometryLayeringBelowTop", text,
                                             Txt::getOperationParameterWarningCaption());
    return true;
}
