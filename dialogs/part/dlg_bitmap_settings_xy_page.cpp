#include "dialogs/part/dlg_bitmap_settings_xy_page.h"

#include "dialogs/data/dlg_translation_alignment.h"

#include "dialogs/part/dlg_part.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "geometry/bitmap_data.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

#include <cfloat>
#include <climits>
#include <cmath>
#include <initializer_list>

using kelvora::BitmapOperation;
using kelvora::BitmapSettings;
using kelvora::Box3D;
using kelvora::Matrix4x4;

namespace {

enum BitmapSizeMethod { Precision = 1, FileDpi = 2, CustomSize = 3, CustomDpi = 4 };

constexpr double kInchPerMm = 0.03937007874015748;

} // namespace

DlgBitmapSettingsXYPage::DlgBitmapSettingsXYPage(DlgPart* dialog) : DlgPartPropertyPage(dialog)
{
    setUpPage(tr("XY Transform"), QStringLiteral("#hidd_parameters_part_bitmap_xytransform"));
    rememberStoredTransform();
}

void DlgBitmapSettingsXYPage::buildForm()
{
    auto* main = new QGridLayout(this);
    auto* dims = new QGroupBox(tr("1. Bitmap dimensions"), this);
    auto* grid = new QGridLayout(dims);
    // nine rows in a page of 250 pixels
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(6, 2, 6, 2);
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupDimensions"));
    m_radioFileDpi = new RadioButton(tr("Use DPI from bitmap file"), dims);
    m_radioFileDpi->setObjectName(QStringLiteral("radioDimUseFileDPI"));
    m_radioCustomDpi = new RadioButton(tr("Use custom DPI"), dims);
    m_radioCustomDpi->setObjectName(QStringLiteral("radioDimUseCustomDPI"));
    m_labelApprox = new Label(QStringLiteral("≈"), dims);
    m_labelApprox->setObjectName(QStringLiteral("labelDimDPIMoreOrLess"));
    m_editDpi = new LineEditInt(dims);
    m_editDpi->setObjectName(QStringLiteral("editDimDPI"));
    m_labelDpi = new Label(tr("DPI"), dims);
    m_radioPrecision = new RadioButton(dims);
    m_radioPrecision->setObjectName(QStringLiteral("radioDimPrecisionFactor"));
    auto* precisionText = new LabelForCheckControl(
        tr("Calculate from precision on\npixel size : path distance,\nusing operation:"), dims);
    precisionText->addButton(m_radioPrecision);
    grid->addWidget(m_radioFileDpi, 0, 0, 1, 4);
    grid->addWidget(m_radioCustomDpi, 1, 0);
    grid->addWidget(m_labelApprox, 1, 1);
    grid->addWidget(m_editDpi, 1, 2);
    grid->addWidget(m_labelDpi, 1, 3);
    auto* precisionRow = new QHBoxLayout;
    // the text lines up with the other buttons' texts
    precisionRow->setSpacing(style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    precisionRow->addWidget(m_radioPrecision);
    precisionRow->addWidget(precisionText);
    precisionRow->addStretch(1); // the text stays beside its button when the page grows
    grid->addLayout(precisionRow, 2, 0, 1, 4);
    LineEditSpinIntFactor** factors[2] = {&m_factorX, &m_factorY};
    const char* axes[2] = {"X", "Y"};
    for (int a = 0; a < 2; ++a) {
        auto* label = new QLabel(QString::fromLatin1(axes[a]), dims);
        auto* edit = new LineEditSpinIntFactor(dims);
        edit->setObjectName(QStringLiteral("editDim") + QLatin1String(axes[a]) + QStringLiteral("Factor"));
        auto* spin = new QSpinBox(dims);
        spin->setObjectName(QStringLiteral("spinDim") + QLatin1String(axes[a]) + QStringLiteral("Factor"));
        spin->setRange(-100, 100);
        auto* reset = new QToolButton(dims);
        reset->setIcon(QIcon(QStringLiteral(":/icons/misc/resetGrayShifted.png")));
        reset->setToolTip(tr("Reset to 1:1"));
        edit->setSpinBox(spin);
        m_factorSpins[a] = spin;
        edit->setResetButton(reset);
        edit->addFollower(label);
        grid->addWidget(label, 3 + a, 0);
        grid->addWidget(edit, 3 + a, 1);
        grid->addWidget(spin, 3 + a, 2);
        grid->addWidget(reset, 3 + a, 3);
        *factors[a] = edit;
    }
    m_comboOperation = new ComboBoxOperation(dims);
    m_comboOperation->setObjectName(QStringLiteral("comboDimFactorOperation"));
    grid->addWidget(m_comboOperation, 5, 0, 1, 4);
    m_radioCustom = new RadioButton(tr("Custom"), dims);
    m_radioCustom->setObjectName(QStringLiteral("radioDimCustom"));
    grid->addWidget(m_radioCustom, 6, 0);
    LineEditDoubleDistance** customs[2] = {&m_editCustomX, &m_editCustomY};
    for (int a = 0; a < 2; ++a) {
        auto* label = new QLabel(QString::fromLatin1(axes[a]), dims);
        auto* edit = new LineEditDoubleDistance(dims);
        edit->setObjectName(QStringLiteral("editDimCustom") + QLatin1String(axes[a]));
        auto* unit = new LabelDistanceUnit(dims);
        edit->addFollower(label);
        edit->addFollower(unit);
        grid->addWidget(label, 6 + a, 1);
        grid->addWidget(edit, 6 + a, 2);
        grid->addWidget(unit, 6 + a, 3);
        *customs[a] = edit;
    }
    m_checkKeepAspect = new CheckBox(dims);
    m_checkKeepAspect->setObjectName(QStringLiteral("checkDimKeepAspectRatio"));
    m_checkKeepAspect->setText(tr("Keep aspect ratio"));
    grid->addWidget(m_checkKeepAspect, 8, 0, 1, 4);
    main->addWidget(dims, 0, 0, 2, 1);
    buttons->addButton(m_radioPrecision, Precision);
    buttons->addButton(m_radioFileDpi, FileDpi);
    buttons->addButton(m_radioCustom, CustomSize);
    buttons->addButton(m_radioCustomDpi, CustomDpi);
    m_group.setButtonGroup(buttons);

    m_groupPanning = new QGroupBox(tr("2. Panning"), this);
    auto* pan = new QGridLayout(m_groupPanning);
    m_editPanX = new LineEditDoubleDistance(m_groupPanning);
    m_editPanX->setObjectName(QStringLiteral("editXTranslation"));
    m_editPanY = new LineEditDoubleDistance(m_groupPanning);
    m_editPanY->setObjectName(QStringLiteral("editYTranslation"));
    pan->addWidget(new QLabel(QStringLiteral("X"), m_groupPanning), 0, 0);
    pan->addWidget(m_editPanX, 0, 1);
    pan->addWidget(new LabelDistanceUnit(m_groupPanning), 0, 2);
    pan->addWidget(new QLabel(QStringLiteral("Y"), m_groupPanning), 1, 0);
    pan->addWidget(m_editPanY, 1, 1);
    pan->addWidget(new LabelDistanceUnit(m_groupPanning), 1, 2);
    m_buttonAlign = new QPushButton(tr("Align to..."), m_groupPanning);
    m_buttonAlign->setObjectName(QStringLiteral("btnTranslateAlign"));
    m_buttonAlign->setEnabled(!isDefaultsMode());
    pan->addWidget(m_buttonAlign, 2, 0, 1, 3);
    main->addWidget(m_groupPanning, 0, 1);

    auto* resolution = new QGroupBox(tr("Bitmap resolution"), this);
    auto* res = new QGridLayout(resolution);
    m_pixelsX = new LabelInt(resolution);
    m_pixelsY = new LabelInt(resolution);
    res->addWidget(new QLabel(QStringLiteral("X:"), resolution), 0, 0);
    res->addWidget(m_pixelsX, 0, 1);
    res->addWidget(new QLabel(tr("pixels") + QStringLiteral(" (W)"), resolution), 0, 2);
    res->addWidget(new QLabel(QStringLiteral("Y:"), resolution), 1, 0);
    res->addWidget(m_pixelsY, 1, 1);
    res->addWidget(new QLabel(tr("pixels") + QStringLiteral(" (H)"), resolution), 1, 2);
    main->addWidget(resolution, 1, 1);
}

void DlgBitmapSettingsXYPage::setupControls()
{
    buildForm();
    static_cast<RadioButton*>(m_radioPrecision)->addDependentControl(m_factorX);
    static_cast<RadioButton*>(m_radioPrecision)->addDependentControl(m_factorY);
    static_cast<RadioButton*>(m_radioPrecision)->addDependentWidget(m_comboOperation);
    m_editDpi->addFollower(m_labelDpi);
    static_cast<RadioButton*>(m_radioCustomDpi)->addDependentControl(m_editDpi);
    static_cast<RadioButton*>(m_radioCustom)->addDependentControl(m_editCustomX);
    static_cast<RadioButton*>(m_radioCustom)->addDependentControl(m_editCustomY);
    const QString zeroMessage = tr("The Bitmap dimensions cannot be zero or below zero. Please specify non-zero / "
                                   "non-negative dimensions.");
    m_editCustomX->setRange(0.0, DBL_MAX, false, true);
    m_editCustomY->setRange(0.0, DBL_MAX, false, true);
    m_editDpi->setRange(0, INT_MAX, false, true);
    for (LineEditNumBase* edit : std::initializer_list<LineEditNumBase*>{m_editCustomX, m_editCustomY, m_editDpi})
        edit->setHigherThanMessage(zeroMessage);
    fillOperationCombo();
    if (!isDefaultsMode()) {
        m_radioFileDpi->setText(
            QStringLiteral("%1 (%2 %3)").arg(m_radioFileDpi->text()).arg(fileDpi()).arg(m_labelDpi->text()));
    } else {
        m_labelApprox->hide();
        static_cast<RadioButton*>(m_radioCustom)->setEnabled(false);
        static_cast<RadioButton*>(m_radioCustomDpi)->setEnabled(false);
    }
}

void DlgBitmapSettingsXYPage::fillOperationCombo()
{
    m_comboOperation->clear();
    if (isDefaultsMode() || hasBitmapData())
        for (BitmapOperation* operation : listedBitmapOperations())
            m_comboOperation->addOperation(operation);
    m_comboOperation->setCurrentIndex(m_comboOperation->count() > 0 ? 0 : -1);
    static_cast<RadioButton*>(m_radioPrecision)->setEnabled(m_comboOperation->count() > 0);
}

void DlgBitmapSettingsXYPage::bindFields()
{
    using kelvora::Part;
    m_fields
        .bind(
            &m_group, [](const Part& p) { return p.bitmapSettings().sizeMethod(); },
            [](Part& p, int method) { p.bitmapSettings().setSizeMethod(method); }, int(FileDpi))
        .hook(
            {m_factorX, m_factorY, m_factorSpins[0], m_factorSpins[1], m_comboOperation}, {},
            [this](const Part& p) {
                const BitmapSettings& s = p.bitmapSettings();
                m_factorX->setFactor(s.precisionFactorX());
                m_factorY->setFactor(s.precisionFactorY());
                if (s.sizeMethod() == Precision)
                    m_comboOperation->setCurrentOperation(s.precisionFactorOperation());
            },
            [this](Part& p) {
                p.bitmapSettings().setPrecisionFactors(m_factorX->factor(), m_factorY->factor(),
                                                       selectedPrecisionOperation(), std::string(), 1.0, false);
            },
            [this]() {
                m_factorX->setFactor(1);
                m_factorY->setFactor(1);
            })
        // The default project has no bitmap and so no DPI of its own.
        .hook(
            {m_editDpi}, {},
            [this](const Part& p) {
                m_editDpi->setReplacementText(QStringLiteral("-"));
                if (isDefaultsMode())
                    m_editDpi->setReplaced(true, false);
                else
                    m_editDpi->setValue(p.bitmapSettings().dpi());
            },
            [this](Part& p) {
                if (!isDefaultsMode())
                    p.bitmapSettings().setCustomDpi(m_editDpi->isReplaced() ? -1 : m_editDpi->value(), false);
            },
            [this]() { m_editDpi->setReplaced(true, false); })
        .pair(
            m_editCustomX, m_editCustomY, [](const Part& p) { return p.bitmapSettings().sizeX(); },
            [](const Part& p) { return p.bitmapSettings().sizeY(); },
            [](Part& p, double x, double y) { p.bitmapSettings().setSizeCustom(x, y, false); }, 0.0, 0.0)
        .bind(
            m_checkKeepAspect, [](const Part& p) { return p.bitmapSettings().keepAspectRatio(); },
            [](Part& p, bool keep) { p.bitmapSettings().setKeepAspectRatio(keep); }, true)
        .pair(
            m_editPanX, m_editPanY, [](const Part& p) { return p.bitmapSettings().panningX(); },
            [](const Part& p) { return p.bitmapSettings().panningY(); },
            [](Part& p, double x, double y) { p.bitmapSettings().setPanning(x, y); }, 0.0, 0.0);
}

void DlgBitmapSettingsXYPage::loadData()
{
    m_fields.load(*part());
    m_pixelsX->setValue(isDefaultsMode() ? 0 : int(widthPx()));
    m_pixelsY->setValue(isDefaultsMode() ? 0 : int(heightPx()));
}

void DlgBitmapSettingsXYPage::connectSignals()
{
    connect(&m_group, &RadioGroup::buttonChecked, this, &DlgBitmapSettingsXYPage::onRadioChangeDimensionType);
    connect(m_comboOperation, &QComboBox::currentIndexChanged, this,
            &DlgBitmapSettingsXYPage::onRadioChangeDimensionType);
    connect(m_radioFileDpi, &QAbstractButton::clicked, this, &DlgBitmapSettingsXYPage::onRadioDimensionTypeFileDPI);
    connect(m_radioCustomDpi, &QAbstractButton::clicked, this, &DlgBitmapSettingsXYPage::onRadioDimensionTypeCustomDPI);
    connect(m_checkKeepAspect, &QAbstractButton::clicked, this, &DlgBitmapSettingsXYPage::onCheckKeepAspectRatio);
    connect(m_factorX, &QLineEdit::textChanged, this, &DlgBitmapSettingsXYPage::onEditXFactor);
    connect(m_factorY, &QLineEdit::textChanged, this, &DlgBitmapSettingsXYPage::onEditYFactor);
    connect(m_editDpi, &LineEditInt::valueEdited, this, &DlgBitmapSettingsXYPage::onEditDPI);
    connect(m_editCustomX, &LineEditDouble::valueEdited, this, &DlgBitmapSettingsXYPage::onEditXCustom);
    connect(m_editCustomY, &LineEditDouble::valueEdited, this, &DlgBitmapSettingsXYPage::onEditYCustom);
    connect(m_buttonAlign, &QPushButton::clicked, this, &DlgBitmapSettingsXYPage::onButtonPanningAlign);
}

void DlgBitmapSettingsXYPage::updateControls()
{
    updateFactorLock();
    updateDpiDisplay();
    onCustomXChanged();
    updateSizeFromMethod();
    updatePanningAvailability();
}

double DlgBitmapSettingsXYPage::widthPx() const
{
    const kelvora::BitmapData* bitmap = project() ? project()->bitmapData() : nullptr;
    return bitmap ? bitmap->width() : 0.0;
}

double DlgBitmapSettingsXYPage::heightPx() const
{
    const kelvora::BitmapData* bitmap = project() ? project()->bitmapData() : nullptr;
    return bitmap ? bitmap->height() : 0.0;
}

int DlgBitmapSettingsXYPage::fileDpi() const
{
    const kelvora::BitmapData* bitmap = project() ? project()->bitmapData() : nullptr;
    return bitmap ? bitmap->dpi() : 0;
}

void DlgBitmapSettingsXYPage::setEditedSize(double x, double y)
{
    m_editCustomX->setValue(x);
    m_editCustomY->setValue(y);
}

void DlgBitmapSettingsXYPage::updateFactorLock()
{
    const bool keep = m_checkKeepAspect->isChecked();
    m_factorY->setLocked(keep, true);
    if (keep)
        m_factorY->setFactor(m_factorX->factor());
    else if (m_group.checkedId() == Precision)
        m_factorY->setEnabled(true);
}

void DlgBitmapSettingsXYPage::updateSizeFromMethod()
{
    switch (m_group.checkedId()) {
    case Precision: updateSizeFromFactors(); break;
    case FileDpi:
    case CustomDpi: updateSizeFromDpi(); break;
    case CustomSize: break;
    default: updateDpiDisplay(); break;
    }
}

void DlgBitmapSettingsXYPage::updateSizeFromFactors()
{
    if (isDefaultsMode())
        return;
    const BitmapOperation* operation = selectedPrecisionOperation();
    const double d = operation ? operation->toolpathDistance() : 1.0;
    const auto scale = [](int f) { return f < 0 ? -1.0 / f : double(f); };
    setEditedSize(widthPx() * d * scale(m_factorX->factor()), heightPx() * d * scale(m_factorY->factor()));
    updateDpiDisplay();
}

void DlgBitmapSettingsXYPage::updateSizeFromDpi()
{
    if (isDefaultsMode())
        return;
    const int dpi = m_editDpi->isReplaced() ? 0 : m_editDpi->value();
    if (dpi > 0)
        setEditedSize(widthPx() / dpi * 25.4, heightPx() / dpi * 25.4);
    updateDpiDisplay();
}

void DlgBitmapSettingsXYPage::updateDpiDisplay()
{
    if (isDefaultsMode())
        return;
    const int method = m_group.checkedId();
    if (method == FileDpi || method == CustomDpi) {
        m_labelApprox->hide();
        return;
    }
    const double sx = m_editCustomX->value();
    const double sy = m_editCustomY->value();
    const int dpi = part()->bitmapSettings().dpiFromSize(sx, sy, m_checkKeepAspect->isChecked());
    if (dpi < 0) {
        m_editDpi->setReplaced(true, false);
        m_labelApprox->hide();
        return;
    }
    m_editDpi->setReplaced(false, false);
    m_editDpi->setValue(dpi);
    // exact when the DPI gives whole pixel counts in the bitmap's own proportion
    const double px = sx * kInchPerMm * dpi;
    const double py = sy * kInchPerMm * dpi;
    const double ratio = widthPx() / heightPx();
    const bool proportional = std::fabs(px / py - ratio) <= 1e-4;
    const bool whole = std::fabs(std::fmod(px, 1.0)) <= 0.01 && std::fabs(std::fmod(py, 1.0)) <= 0.01;
    m_labelApprox->setVisible(!(proportional && whole));
}

void DlgBitmapSettingsXYPage::onCustomXChanged()
{
    if (isDefaultsMode())
        return;
    if (m_checkKeepAspect->isChecked() && heightPx() > 0.0)
        m_editCustomY->setValue(m_editCustomX->value() / (widthPx() / heightPx()));
    updateDpiDisplay();
}

void DlgBitmapSettingsXYPage::onCustomYChanged()
{
    if (isDefaultsMode())
        return;
    if (m_checkKeepAspect->isChecked() && heightPx() > 0.0)
        m_editCustomX->setValue(widthPx() / heightPx() * m_editCustomY->value());
    updateDpiDisplay();
}

void DlgBitmapSettingsXYPage::onRadioChangeDimensionType()
{
    updateSizeFromMethod();
}

void DlgBitmapSettingsXYPage::onRadioDimensionTypeFileDPI()
{
    if (isDefaultsMode())
        return;
    m_editDpi->setReplaced(false, false);
    m_editDpi->setValue(fileDpi());
}

void DlgBitmapSettingsXYPage::onRadioDimensionTypeCustomDPI()
{
    if (isDefaultsMode() || !m_editDpi->isReplaced())
        return;
    m_editDpi->setReplaced(false, false);
    m_editDpi->setValue(fileDpi());
}

void DlgBitmapSettingsXYPage::onCheckKeepAspectRatio()
{
    updateFactorLock();
    onCustomXChanged();
}

void DlgBitmapSettingsXYPage::onEditXFactor()
{
    updateFactorLock();
    updateSizeFromFactors();
}

void DlgBitmapSettingsXYPage::onEditYFactor()
{
    updateSizeFromFactors();
}
void DlgBitmapSettingsXYPage::onEditDPI()
{
    updateSizeFromDpi();
}
void DlgBitmapSettingsXYPage::onEditXCustom()
{
    onCustomXChanged();
}
void DlgBitmapSettingsXYPage::onEditYCustom()
{
    onCustomYChanged();
}

void DlgBitmapSettingsXYPage::updatePanningAvailability()
{
    const bool enabled =
        isDefaultsMode() || !hasBitmapData() || hasGeometryData() || hasVectorData() || !translatesXAndY();
    m_groupPanning->setEnabled(enabled);
    if (enabled)
        return;
    if (m_editPanX->value() != 0.0 || m_editPanY->value() != 0.0) {
        m_editPanX->setValue(0.0);
        m_editPanY->setValue(0.0);
        rememberStoredTransform();
        notifyTransformChanged();
        setModified();
    }
}

void DlgBitmapSettingsXYPage::onButtonPanningAlign()
{
    double sizeX = 0.0, sizeY = 0.0, panX = 0.0, panY = 0.0;
    editedSizeAndPanning(sizeX, sizeY, panX, panY);
    const kelvora::Rect2D data = kelvora::Rect2D::fromCorners(0.0, 0.0, sizeX, sizeY);
    if (!alignPanning(kelvora::DlgTranslationAlignment::BitmapMode, data, editedVectorOperationsBox(), panX, panY))
        return;
    m_editPanX->setValue(panX);
    m_editPanY->setValue(panY);
    setModified();
}

void DlgBitmapSettingsXYPage::editedSizeAndPanning(double& sizeX, double& sizeY, double& panX, double& panY) const
{
    sizeX = m_editCustomX->value();
    sizeY = m_editCustomY->value();
    panX = m_editPanX->value();
    panY = m_editPanY->value();
}

double DlgBitmapSettingsXYPage::editedBitmapRadius() const
{
    return m_editCustomY->value() / (2.0 * M_PI);
}

Box3D DlgBitmapSettingsXYPage::editedBitmapBox() const
{
    double low = 0.0, high = 0.0;
    editedBitmapZRange(low, high);
    const double px = m_editPanX->value();
    const double py = m_editPanY->value();
    return Box3D::fromValues(px, py, std::min(low, 0.0), px + m_editCustomX->value(), py + m_editCustomY->value(), 0.0);
}

BitmapOperation* DlgBitmapSettingsXYPage::selectedPrecisionOperation() const
{
    if (m_group.checkedId() != Precision)
        return nullptr;
    return dynamic_cast<BitmapOperation*>(m_comboOperation->currentOperation());
}

void DlgBitmapSettingsXYPage::onOperationsChanged(kelvora::OperationBase* removed)
{
    if (removed && removed == m_comboOperation->currentOperation() && m_group.checkedId() == Precision)
        m_group.setCheckedId(isDefaultsMode() ? FileDpi : CustomSize);
    fillOperationCombo();
}

Matrix4x4 DlgBitmapSettingsXYPage::transformOf(double sizeX, double sizeY, double panX, double panY, bool inverse) const
{
    const kelvora::BitmapData* bitmap = project() ? project()->bitmapData() : nullptr;
    const double naturalX = bitmap ? bitmap->sizeInMm().width() : 0.0;
    const double naturalY = bitmap ? bitmap->sizeInMm().height() : 0.0;
    const double sx = naturalX > 0.0 && !isDefaultsMode() ? sizeX / naturalX : 1.0;
    const double sy = naturalY > 0.0 && !isDefaultsMode() ? sizeY / naturalY : 1.0;
    Matrix4x4 m;
    if (inverse)
        m.setInverseScaleRotateTranslate(sx, sy, 1.0, 0.0, 0.0, 0.0, panX, panY, 0.0);
    else
        m.setScaleRotateTranslate(sx, sy, 1.0, 0.0, 0.0, 0.0, panX, panY, 0.0);
    return m;
}

Matrix4x4 DlgBitmapSettingsXYPage::enteredTransform(bool inverse) const
{
    double sx = 0, sy = 0, px = 0, py = 0;
    editedSizeAndPanning(sx, sy, px, py);
    return transformOf(sx, sy, px, py, inverse);
}

void DlgBitmapSettingsXYPage::rememberStoredTransform()
{
    const BitmapSettings& s = part()->bitmapSettings();
    m_remembered = transformOf(s.sizeX(), s.sizeY(), s.panningX(), s.panningY(), false);
    m_rememberedInverse = transformOf(s.sizeX(), s.sizeY(), s.panningX(), s.panningY(), true);
    m_storedInverse = m_rememberedInverse;
}

void DlgBitmapSettingsXYPage::notifyTransformChanged()
{
    carryAcceptedPlacement(m_remembered, m_rememberedInverse, enteredTransform(false), enteredTransform(true),
                           hasBitmapData(), true);
}

bool DlgBitmapSettingsXYPage::checkValues(bool /*showMessages*/, bool /*onTabChange*/)
{
    if (isDefaultsMode() || enteredTransform(false) == m_remembered)
        return true;
    if (isMultiDataKindCustomBlock(hasBitmapData(), true))
        warnNoAutoBlockRotation(true);
    notifyTransformChanged();
    return true;
}

void DlgBitmapSettingsXYPage::store(bool /*closing*/)
{
    const BitmapSettings& s = part()->bitmapSettings();
    double sx = 0, sy = 0, px = 0, py = 0;
    editedSizeAndPanning(sx, sy, px, py);
    const bool changed = sx != s.sizeX() || sy != s.sizeY() || px != s.panningX() || py != s.panningY();
    if (!isDefaultsMode() && changed && isSingleDataKindCustomBlock(hasBitmapData(), true)) {
        Matrix4x4 carry = m_storedInverse;
        carry.multiply(m_remembered);
        part()->transformGeometryOperationAreas(kelvora::OperationBase::kBitmap, carry, editedMaterialBlock());
    }
    m_fields.store(*part());
}

void DlgBitmapSettingsXYPage::postStore(bool /*closing*/)
{
    rememberStoredTransform();
}
