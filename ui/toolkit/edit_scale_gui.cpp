#include "ui/toolkit/edit_scale_gui.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/display_preferences.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/txt.h"

#include "foundation/preferences/preferences.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>

#include <cfloat>
#include <cmath>

namespace {

bool scaleNearlyZero(double value)
{
    return std::fabs(value) <= 1e-6;
}

void setScaleButtonId(QButtonGroup* buttons, QAbstractButton* button, int id)
{
    if (button->group() == buttons)
        buttons->setId(button, id);
    else
        buttons->addButton(button, id);
}

} // namespace

EditScaleGui::EditScaleGui() = default;

void EditScaleGui::setupControls(const Controls& controls)
{
    m_uniformCheck = controls.uniform;
    m_editX = controls.edits[0];
    m_editY = controls.edits[1];
    m_editZ = controls.edits[2];
    m_unitLabelX = controls.unitLabels[0];
    m_unitLabelY = controls.unitLabels[1];
    m_unitLabelZ = controls.unitLabels[2];
    m_dimensionsRadio = controls.dimensionsRadio;
    m_threeD = controls.threeD;
    m_defaultsMode = controls.defaultsMode;

    if (!controls.threeD) {
        if (m_editZ) {
            m_editZ->hide();
            m_editZ->setEnabled(false);
        }
        if (controls.labels[2])
            controls.labels[2]->hide();
        if (m_unitLabelZ)
            m_unitLabelZ->hide();
    }
    for (int axis = 0; axis < 3; ++axis) {
        LineEditDouble* edit = controls.edits[axis];
        if (!edit)
            continue;
        edit->setDecimals(5);
        if (controls.labels[axis])
            edit->addFollower(controls.labels[axis]);
        if (controls.unitLabels[axis])
            edit->addFollower(controls.unitLabels[axis]);
        edit->setRange(0.0, DBL_MAX, false, true);
        edit->setLabelText(controls.labelText);
    }
    QButtonGroup* buttons = controls.buttons;
    if (buttons && controls.factorsRadio && controls.dimensionsRadio) {
        controls.dimensionsRadio->setText(tr("Dimensions") + " (" + Txt::getDistanceUnitText() + ")");
        setScaleButtonId(buttons, controls.factorsRadio, 0);
        setScaleButtonId(buttons, controls.dimensionsRadio, 1);
        m_modeGroup.setButtonGroup(buttons);
        setScalingMode(0);
    }
}

void EditScaleGui::connectSignals()
{
    connect(&m_modeGroup, &RadioGroup::buttonChecked, this, &EditScaleGui::onRadioChangeScalingMode);
    connect(m_editX, &LineEditDouble::valueEdited, this, &EditScaleGui::onScalingXChange);
    connect(m_editY, &LineEditDouble::valueEdited, this, &EditScaleGui::onScalingYChange);
    if (m_threeD && m_editZ)
        connect(m_editZ, &LineEditDouble::valueEdited, this, &EditScaleGui::onScalingZChange);
    if (m_uniformCheck)
        connect(m_uniformCheck, &QAbstractButton::clicked, this, &EditScaleGui::onCheckUniform);
}

void EditScaleGui::setScaling(const kelvora::Box3D& dataBox, double fx, double fy, double fz, bool dimensionsMode)
{
    m_dataBox = dataBox;
    if (dataBox.isValid())
        m_values.setBox(dataBox);
    showValues(fx, fy, fz, dimensionsMode);
}

void EditScaleGui::setScalingFromBoxes(const kelvora::Box3D& before, const kelvora::Box3D& after, bool dimensionsMode)
{
    const auto factor = [](double sizeBefore, double sizeAfter) {
        // Equal sizes (also two zero sizes) scale by 1; a zero size before has no factor.
        return sizeBefore == sizeAfter || scaleNearlyZero(sizeBefore) ? 1.0 : sizeAfter / sizeBefore;
    };
    setScaling(before, factor(before.sizeX(), after.sizeX()), factor(before.sizeY(), after.sizeY()),
               factor(before.sizeZ(), after.sizeZ()), dimensionsMode);
}

void EditScaleGui::showValues(double fx, double fy, double fz, bool dimensionsMode)
{
    m_values.setMode(0, false);
    m_values.setValues(fx, fy, fz);
    if (m_uniformCheck)
        m_uniformCheck->setValue(scaleNearlyZero(fx - fy) && (!m_threeD || scaleNearlyZero(fx - fz)));
    if (dimensionsMode) {
        setScalingMode(1);
        if (!m_defaultsMode)
            m_values.setMode(1, false);
    } else {
        setScalingMode(0);
    }
    showRecord();
}

void EditScaleGui::showRecord()
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    m_values.getValues(x, y, z);
    m_editX->setValue(x);
    m_editY->setValue(y);
    if (m_threeD && m_editZ)
        m_editZ->setValue(z);
}

void EditScaleGui::getScaleFactors(double& fx, double& fy, double& fz, bool mirrorX, bool mirrorY, bool mirrorZ)
{
    fx = m_editX->value();
    fy = m_editY->value();
    fz = m_threeD && m_editZ ? m_editZ->value() : 1.0;
    if (m_values.mode() == 1 && !m_defaultsMode) {
        m_values.setValues(fx, fy, fz);
        m_values.setMode(0, m_uniformCheck && m_uniformCheck->isChecked());
        m_values.getValues(fx, fy, fz);
        m_values.setMode(1, false);
    }
    if (!m_threeD)
        fz = 1.0;
    if (mirrorX)
        fx = -fx;
    if (mirrorY)
        fy = -fy;
    if (mirrorZ)
        fz = -fz;
}

void EditScaleGui::getDimensions(double& dx, double& dy, double& dz)
{
    dx = m_editX->value();
    dy = m_editY->value();
    dz = m_threeD && m_editZ ? m_editZ->value() : 0.0;
    if (m_values.mode() == 0) {
        m_values.setValues(dx, dy, dz);
        m_values.setMode(1, false);
        m_values.getValues(dx, dy, dz);
        m_values.setMode(0, false);
    }
    const double f = displayPreferences().distanceFactor();
    dx /= f;
    dy /= f;
    dz = m_threeD ? dz / f : 0.0;
}

bool EditScaleGui::isDimensionsMode() const
{
    return m_modeGroup.checkedId() == 1;
}

bool EditScaleGui::hasScaling() const
{
    double factors[3] = {m_editX->value(), m_editY->value(), m_threeD && m_editZ ? m_editZ->value() : 1.0};
    if (m_values.mode() == 1 && !m_defaultsMode) {
        const double f = displayPreferences().distanceFactor();
        const double sizes[3] = {m_dataBox.sizeX(), m_dataBox.sizeY(), m_dataBox.sizeZ()};
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == 2 && !m_threeD)
                break;
            // An axis without extent cannot be scaled.
            factors[axis] = scaleNearlyZero(sizes[axis]) ? 1.0 : factors[axis] / (f * sizes[axis]);
        }
    }
    for (const double factor : factors)
        if (!scaleNearlyZero(factor - 1.0))
            return true;
    return false;
}

void EditScaleGui::setScalingMode(int id)
{
    m_modeGroup.setCheckedId(id, false);
    updateControls();
}

bool EditScaleGui::showsDimensions() const
{
    return isDimensionsMode() && !m_defaultsMode;
}

void EditScaleGui::updateControls()
{
    const bool dims = showsDimensions();
    const bool boxValid = m_dataBox.isValid();
    const bool editable = boxValid || (m_defaultsMode && !isDimensionsMode());
    const bool groupEnabled = boxValid || m_defaultsMode;
    // Without a box (the default project) no axis is known to be flat.
    const auto hasSize = [boxValid](double size) { return !boxValid || !scaleNearlyZero(size); };

    for (Label* unitLabel : {m_unitLabelX, m_unitLabelY, m_unitLabelZ})
        if (unitLabel)
            unitLabel->setTextHidden(!dims);
    const int decimals = dims ? displayPreferences().distanceTextDecimals(-1) : 5;
    for (LineEditDouble* edit : {m_editX, m_editY, m_editZ})
        if (edit)
            edit->setDecimals(decimals);

    const bool uniformFactors = !dims && m_uniformCheck && m_uniformCheck->isChecked();
    m_editX->setEnabled(editable && hasSize(m_dataBox.sizeX()));
    m_editY->setEnabled(editable && !uniformFactors && hasSize(m_dataBox.sizeY()));
    if (m_threeD && m_editZ)
        m_editZ->setEnabled(editable && !uniformFactors && hasSize(m_dataBox.sizeZ()));
    if (m_uniformCheck)
        m_uniformCheck->setEnabled(editable);
    m_modeGroup.setEnabled(groupEnabled);
}

void EditScaleGui::onScalingXChange(const double& value)
{
    if (m_uniformCheck && m_uniformCheck->isChecked()) {
        if (!showsDimensions()) {
            m_editY->setValue(value);
            if (m_threeD && m_editZ)
                m_editZ->setValue(value);
        } else if (m_dataBox.isValid()) {
            double x = value;
            double y = m_editY->value();
            double z = m_threeD && m_editZ ? m_editZ->value() : 1.0;
            m_values.setFromAxis(0, x, y, z);
            m_editY->setValue(y);
            if (m_threeD && m_editZ)
                m_editZ->setValue(z);
        }
    }
    emit scalingChanged();
}

void EditScaleGui::onDimensionChange(int axis)
{
    if (showsDimensions() && m_uniformCheck && m_uniformCheck->isChecked() && m_dataBox.isValid()) {
        double x = m_editX->value();
        double y = m_editY->value();
        double z = m_threeD && m_editZ ? m_editZ->value() : 1.0;
        m_values.setFromAxis(axis, x, y, z);
        if (axis != 0)
            m_editX->setValue(x);
        if (axis != 1)
            m_editY->setValue(y);
        if (axis != 2 && m_threeD && m_editZ)
            m_editZ->setValue(z);
    }
    emit scalingChanged();
}

void EditScaleGui::onScalingYChange(const double&)
{
    onDimensionChange(1);
}

void EditScaleGui::onScalingZChange(const double&)
{
    onDimensionChange(2);
}

void EditScaleGui::onCheckUniform()
{
    updateControls();
    m_editX->setFocus();
    onScalingXChange(m_editX->value());
}

void EditScaleGui::onRadioChangeScalingMode()
{
    const int id = m_modeGroup.checkedId();
    if (m_dataBox.isValid()) {
        m_values.setValues(m_editX->value(), m_editY->value(), m_threeD && m_editZ ? m_editZ->value() : 1.0);
        m_values.setMode(id, false);
        updateControls();
        showRecord();
    } else if (!m_defaultsMode) {
        m_values.setMode(id, false);
    }
    onCheckUniform();
}
