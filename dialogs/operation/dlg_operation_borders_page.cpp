#include "dialogs/operation/dlg_operation_borders_page.h"

#include "dialogs/operation/dlg_operation.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include "drivers/cutter.h"
#include "model/operation/cutter_extra_borders.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

DlgOperationBordersPage::DlgOperationBordersPage(DlgOperation* dialog) : DlgOperationPropertyPage(dialog)
{
    setWindowTitle(tr("Borders"));
    setHelpTopic(QStringLiteral("#hidd_parameters_geometry_operation_borders"));
    setupControls();
    loadData();
    connectSignals();
}

void DlgOperationBordersPage::buildForm()
{
    auto* top = new QVBoxLayout(this);
    groupBorders = new QGroupBox(tr("Size of borders of area"), this);
    groupBorders->setObjectName(QStringLiteral("groupBorders"));
    auto* grid = new QGridLayout(groupBorders);
    m_buttons = new QButtonGroup(this);
    m_buttons->setObjectName(QStringLiteral("radioGroupSize"));
    struct Row {
        int id;
        const char* name;
        QString text;
        const char* image;
    };
    const Row rows[] = {
        {CutterExtra, "radioSizeCutterExtra", tr("Extra for cutter"), ":/gfx/oper/border_size_cutter_extra.svg"},
        {NoExtra, "radioSizeNoExtra", tr("No extra "), ":/gfx/oper/border_size_no_extra.svg"},
        {CutterWithin, "radioSizeCutterWithin", tr("Cutter stays within area"),
         ":/gfx/oper/border_size_cutter_within.svg"},
        {Custom, "radioSizeCustom", tr("Custom"), nullptr},
    };
    int row = 0;
    for (const Row& r : rows) {
        auto* radio = new RadioButton(r.text, groupBorders);
        radio->setObjectName(QLatin1String(r.name));
        m_buttons->addButton(radio, r.id);
        radioSize[r.id] = radio;
        if (r.image) {
            auto* image = new Label(groupBorders);
            image->setPixmap(QPixmap(QLatin1String(r.image)));
            radio->addLabel(image);
            grid->addWidget(image, row, 0);
        }
        grid->addWidget(radio, row++, 1, 1, 7);
    }
    checkUniform = new CheckBox(groupBorders);
    checkUniform->setText(tr("Uniform"));
    checkUniform->setObjectName(QStringLiteral("checkUniform"));
    grid->addWidget(checkUniform, row, 1);
    auto addEdit = [&](int column, const QString& caption, const char* name) {
        auto* label = new QLabel(caption, groupBorders);
        auto* edit = new LineEditDoubleDistance(groupBorders);
        edit->setObjectName(QLatin1String(name));
        auto* unit = new LabelDistanceUnit(groupBorders);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        grid->addWidget(unit, row, column + 2);
        edit->addFollower(label);
        edit->addFollower(unit);
        return edit;
    };
    editXStart = addEdit(2, tr("X, left"), "editXStart");
    editYStart = addEdit(5, tr("Y, front"), "editYStart");
    ++row;
    editXEnd = addEdit(2, tr("X, right"), "editXEnd");
    editYEnd = addEdit(5, tr("Y, back"), "editYEnd");
    grid->setRowStretch(row + 1, 1);
    top->addWidget(groupBorders);
    top->addStretch(1);
}

void DlgOperationBordersPage::setupControls()
{
    buildForm();
    methodGroup = new RadioGroup(this);
    methodGroup->setButtonGroup(m_buttons);
    radioSize[Custom]->addDependentControl(checkUniform);
    radioSize[Custom]->addDependentControl(editXStart);
    checkUniform->setInverted();
    checkUniform->addDependentControl(editXEnd);
    checkUniform->addDependentControl(editYStart);
    checkUniform->addDependentControl(editYEnd);
    if (part()->useTiltOption())
        for (int id : {CutterExtra, CutterWithin, Custom})
            radioSize[id]->setEnabled(false);
    if (part()->useRotationAxis()) {
        // A rotary part has no Y borders: the edits show nothing and read as 0.
        editYStart->setReplaced(true, false);
        editYEnd->setReplaced(true, false);
    }
    bindFields();
}

void DlgOperationBordersPage::bindFields()
{
    // The method decides what the edits show; the uniform switch follows from the borders.
    m_fields.hook(
        {methodGroup, editXStart, editYStart, editXEnd, editYEnd, checkUniform}, tr("Borders"),
        [this](const kelvora::Operation& op) { loadBorders(op); },
        [this](kelvora::Operation& op) {
            op.setBorders(borderMethod(), editXStart->value(), editYStart->value(), editXEnd->value(),
                          editYEnd->value());
        },
        [this]() {
            if (isBitmapOperation()) {
                methodGroup->setCheckedId(NoExtra);
                showNoBorders();
            } else {
                methodGroup->setCheckedId(CutterExtra);
                showCutterExtraBorders();
            }
        });
}

void DlgOperationBordersPage::loadData()
{
    m_fields.load(*operation3D());
    radioSize[Custom]->updateDependents();
}

void DlgOperationBordersPage::loadBorders(const kelvora::Operation& op)
{
    methodGroup->setCheckedId(part()->useTiltOption() ? NoExtra : op.borderMethod());
    double xStart = 0.0, yStart = 0.0, xEnd = 0.0, yEnd = 0.0;
    op.getBorders(xStart, yStart, xEnd, yEnd);
    showBorders(xStart, yStart, xEnd, yEnd);
    // Exact comparisons: borders that differ in the last digit are not uniform.
    const bool uniform = xStart == xEnd && (part()->useRotationAxis() || (yStart == xStart && yEnd == xStart));
    checkUniform->setChecked(uniform);
}

void DlgOperationBordersPage::connectSignals()
{
    connect(methodGroup, &RadioGroup::buttonChecked, this, &DlgOperationBordersPage::onRadioChangeBorderMethod);
    connect(checkUniform, &CheckBox::toggled, this, &DlgOperationBordersPage::onCheckUniform);
    connect(editXStart, &LineEditDouble::valueEdited, this, &DlgOperationBordersPage::onChangeUniform);
    connect(editYStart, &LineEditDouble::valueEdited, this, &DlgOperationBordersPage::onChangeUniform);
}

int DlgOperationBordersPage::borderMethod() const
{
    return methodGroup->checkedId();
}

void DlgOperationBordersPage::onRadioChangeBorderMethod()
{
    applyBorderMethod();
}

void DlgOperationBordersPage::onCheckUniform()
{
    updateCustomBorders();
}

void DlgOperationBordersPage::onChangeUniform()
{
    updateCustomBorders();
}

void DlgOperationBordersPage::showBorders(double xStart, double yStart, double xEnd, double yEnd)
{
    editXStart->setValue(xStart);
    editYStart->setValue(yStart);
    editXEnd->setValue(xEnd);
    editYEnd->setValue(yEnd);
}

void DlgOperationBordersPage::applyBorderMethod()
{
    switch (borderMethod()) {
    case NoExtra: showNoBorders(); break;
    case CutterExtra: showCutterExtraBorders(); break;
    case CutterWithin: showCutterWithinBorders(); break;
    default: break;
    }
    updateControls();
}

void DlgOperationBordersPage::cutterDimensions(double& x, double& y) const
{
    x = y = 0.0;
    const kelvora::Cutter* cutter = currentCutter();
    if (!cutter)
        return;
    const double envelope = cutter->getEnvelopeDiameter(isShaftCollisionDetectionChecked());
    // A special cutter cuts its own width across its moves and its envelope along them.
    const bool special = cutter->isSpecialNonLaser();
    x = special && isNotParallelAlongX() ? cutter->getSpecialCutterWidth() : envelope;
    y = special && !isParallelAlongY() ? cutter->getSpecialCutterWidth() : envelope;
}

void DlgOperationBordersPage::showCutterWithinBorders()
{
    double x = 0.0, y = 0.0;
    cutterDimensions(x, y);
    showBorders(-x / 2.0, -y / 2.0, -x / 2.0, -y / 2.0);
}

void DlgOperationBordersPage::showCutterExtraBorders()
{
    kelvora::CutterExtraInputs in;
    cutterDimensions(in.cutterXMm, in.cutterYMm);
    in.skinMm = currentSkinAllowance();
    const kelvora::Cutter* cutter = currentCutter();
    const double angle = currentParallelAngle();
    // Only the square families have an angle on the Strategy page.
    if (cutter
        && kelvora::parallelAngleUsed(angle, true, part()->useRotationAxis(), part()->useTiltOption(),
                                      cutter->isSpecialNonLaser())) {
        const kelvora::GridDistances grid = currentGridDistances();
        in.parallelAngleDeg = angle;
        in.gridXMm = grid.xMm;
        in.gridYMm = grid.yMm;
    }
    const kelvora::CutterExtraBorders b = kelvora::cutterExtraBorders(in);
    showBorders(b.xMm, b.yMm, b.xMm, b.yMm);
}

void DlgOperationBordersPage::updateCustomBorders()
{
    if (borderMethod() != Custom)
        return;
    const bool freeform = isFreeformSegmentSelected();
    const bool round = isRoundStrategySelected();
    if (freeform && round)
        checkUniform->setFixedChecked(true, false);
    else {
        checkUniform->setFixed(false, false, false);
        checkUniform->setEnabled(true);
    }
    if (checkUniform->isChecked()) {
        const double x = editXStart->value();
        editYStart->setValue(x);
        editXEnd->setValue(x);
        editYEnd->setValue(x);
        return;
    }
    if (freeform) {
        editXEnd->setValue(editXStart->value());
        editYEnd->setValue(editYStart->value());
        editXEnd->setLocked(true, true);
        editYEnd->setLocked(true, true);
        return;
    }
    if (!part()->useRotationAxis()) {
        editXEnd->setLocked(false, false);
        editYEnd->setLocked(false, false);
        editXEnd->setEnabled(true);
        editYEnd->setEnabled(true);
    }
}

void DlgOperationBordersPage::updateBorderEdits()
{
    const kelvora::Cutter* cutter = currentCutter();
    if (!cutter)
        return;
    const bool custom = borderMethod() == Custom;
    const bool wasUniform = checkUniform->isChecked();
    // A special cutter has different extents across and along its moves: no uniform borders.
    if (cutter->isSpecialNonLaser()) {
        checkUniform->setFixed(false, false, false);
        checkUniform->setChecked(false);
        checkUniform->setEnabled(false);
    } else {
        checkUniform->setEnabled(custom);
    }
    bool xAllowed = true;
    bool yAllowed = !part()->useRotationAxis();
    if (cutter->isHotWireOrHorizontal()) {
        if (isNotParallelAlongX())
            xAllowed = false;
        else if (!part()->useRotationAxis())
            yAllowed = false;
    }
    if (custom && !wasUniform) {
        editXStart->setEnabled(xAllowed);
        editXEnd->setEnabled(xAllowed && !editXEnd->isLocked());
        if (!part()->useRotationAxis()) {
            editYStart->setEnabled(yAllowed);
            editYEnd->setEnabled(yAllowed && !editYEnd->isLocked());
        }
    }
    if (!xAllowed) {
        editXStart->setEnabled(false);
        editXEnd->setEnabled(false);
        editXStart->setValue(0.0);
        editXEnd->setValue(0.0);
    }
    if (!yAllowed && !part()->useRotationAxis()) {
        editYStart->setEnabled(false);
        editYEnd->setEnabled(false);
        editYStart->setValue(0.0);
        editYEnd->setValue(0.0);
    }
}

void DlgOperationBordersPage::updateControls()
{
    const kelvora::Cutter* cutter = currentCutter();
    const bool laser = cutter && cutter->isLaser();
    groupBorders->setEnabled(!laser);
    if (isBitmapOperation() && laser) {
        methodGroup->setCheckedId(NoExtra);
        showNoBorders();
    }
    radioSize[Custom]->updateDependents();
    updateCustomBorders();
    updateBorderEdits();
}

void DlgOperationBordersPage::setDefaults()
{
    m_fields.setDefaults();
    updateControls();
}
