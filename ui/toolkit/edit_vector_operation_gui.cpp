#include "ui/toolkit/edit_vector_operation_gui.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/curve_editor_hooks.h"
#include "ui/toolkit/edit_operation_gui.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/shell_hooks.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include <cfloat>
#include <climits>
#include <cmath>

using kelvora::VectorOperation;

namespace {

void setVectorButtonId(QButtonGroup* buttons, QAbstractButton* button, int id)
{
    if (!button)
        return;
    if (button->group() == buttons)
        buttons->setId(button, id);
    else
        buttons->addButton(button, id);
}

void disableRadio(RadioButton* radio)
{
    if (radio)
        radio->setEnabled(false);
}

void warn(QWidget* parent, const QString& text)
{
    if (parent)
        Messenger::warning(parent, text, Txt::getOperationParameterErrorCaption());
}

} // namespace

EditVectorOperationGui::EditVectorOperationGui(VectorOperation* operation)
    : m_operation(operation)
{
}

kelvora::Part* EditVectorOperationGui::part() const
{
    return m_operation ? m_operation->part() : nullptr;
}

kelvora::KvProject* EditVectorOperationGui::project() const
{
    if (kelvora::Part* p = part())
        return p->project();
    return m_operation ? nullptr : currentProject();
}

int EditVectorOperationGui::selectionMethod() const
{
    return m_selectionGroup ? m_selectionGroup->checkedId() : -1;
}

double EditVectorOperationGui::blockHeight() const
{
    const kelvora::Part* p = part();
    return p ? p->materialBlock().heightZ() : 0.0;
}

// --- Curve selection ---------------------------------------------------------------------------

void EditVectorOperationGui::setupCurveSelection(int kind, const CurveSelectionControls& controls)
{
    RadioButton* noneRadio = controls.noneRadio;
    RadioButton* allRadio = controls.allRadio;
    RadioButton* layerRadio = controls.layerRadio;
    RadioButton* customRadio = controls.customRadio;
    RadioButton* firstOperationRadio = controls.firstOperationRadio;
    QWidget* selectButton = controls.selectButton;
    QButtonGroup* buttons = controls.buttons;
    m_selectionGroup = controls.group;
    setVectorButtonId(buttons, noneRadio, kSelectNone);
    setVectorButtonId(buttons, allRadio, kSelectAll);
    setVectorButtonId(buttons, layerRadio, kSelectLayer);
    setVectorButtonId(buttons, customRadio, kSelectCustom);
    setVectorButtonId(buttons, firstOperationRadio, kSelectAsDefault);
    controls.group->setButtonGroup(buttons);
    setupLayerCombo(controls.layerCombo, layerRadio);

    kelvora::Part* p = part();
    const kelvora::KvProject* proj = project();
    const bool defaultPart = p && p->ownsDefaultOperations();
    if (defaultPart || !proj || !proj->isVectorDataPresent()) {
        disableRadio(layerRadio);
        if (defaultPart || !proj || !proj->isAnyDataPresent() || kind > 1) {
            disableRadio(customRadio);
            if (selectButton)
                selectButton->setEnabled(false);
        }
    } else if (m_operation && m_operation->countUsable(kind) == 0) {
        for (RadioButton* radio : {noneRadio, allRadio, layerRadio, customRadio})
            disableRadio(radio);
        if (selectButton)
            selectButton->setEnabled(false);
    }
    if (firstOperationRadio) {
        const auto* defaultOperation =
            p ? p->firstVectorOperation(false) : nullptr;
        if (defaultOperation
            && (defaultOperation == m_operation || defaultOperation->selectMethod(kind) == kSelectNone))
            disableRadio(firstOperationRadio);
    }
}

void EditVectorOperationGui::setupLayerCombo(ComboBox* combo, QAbstractButton* layerRadio)
{
    m_layerCombo = combo;
    if (layerRadio)
        combo->takeButtonText(layerRadio);
    updateLayerRequirement();
    fillLayers();
}

void EditVectorOperationGui::fillLayers()
{
    if (!m_layerCombo)
        return;
    // Refilling is no choice of the user's.
    const QSignalBlocker blocker(m_layerCombo);
    m_layerCombo->clear();
    m_layerCombo->addItem(QString());
    if (const kelvora::KvProject* proj = project())
        m_layerCombo->addItems(proj->vectorDataCollection().layerNames());
}

void EditVectorOperationGui::updateLayerRequirement()
{
    if (m_layerCombo)
        m_layerCombo->setRequired(selectionMethod() == kSelectLayer, tr("No Layer selected"));
}

void EditVectorOperationGui::connectSignals()
{
    if (m_selectionGroup) {
        connect(m_selectionGroup, &RadioGroup::buttonCheckedSet, this, &EditVectorOperationGui::onChangeCurveSelection);
        connect(m_selectionGroup, &RadioGroup::buttonCheckedChanged, this,
                &EditVectorOperationGui::onChangeCurveSelection);
    }
    if (m_layerCombo)
        connect(m_layerCombo, &QComboBox::currentIndexChanged, this,
                &EditVectorOperationGui::onChangeCurveSelectionLayer);
}

void EditVectorOperationGui::setupThreeButtonGroup(RadioGroup* group, QButtonGroup* buttons, QAbstractButton* first,
                                                   QAbstractButton* second, QAbstractButton* third)
{
    EditOperationGui::setupRadioGroup(group, buttons, first, second, third);
}

void EditVectorOperationGui::onChangeCurveSelection()
{
    if (m_layerCombo && selectionMethod() != kSelectLayer && !m_layerCombo->currentText().isEmpty())
        m_layerCombo->setCurrentIndex(0);
    updateLayerRequirement();
}

void EditVectorOperationGui::onChangeCurveSelectionLayer()
{
    if (m_selectionGroup && selectionMethod() != kSelectLayer && !m_layerCombo->currentText().isEmpty()) {
        m_selectionGroup->setCheckedId(kSelectLayer);
        updateLayerRequirement();
    }
    emit selectionLayerChanged();
}

// --- Tabs ----------------------------------------------------------------------------------------

void EditVectorOperationGui::setupTabControls(const TabControls& controls)
{
    m_tabs = controls;
    for (const TabSizeControls* size : {&controls.length, &controls.height, &controls.distance}) {
        setVectorButtonId(size->buttons, size->percentRadio, 0);
        setVectorButtonId(size->buttons, size->fixedRadio, 1);
        size->group->setButtonGroup(size->buttons);
        size->percentRadio->setCheckLabel(size->percentLabel);
        size->percentRadio->addDependentControl(size->percentEdit);
        if (size->percentUnitLabel)
            size->percentRadio->addDependentWidget(size->percentUnitLabel);
        size->fixedRadio->addDependentControl(size->fixedEdit);
        if (size->fixedUnitLabel)
            size->fixedRadio->addDependentWidget(size->fixedUnitLabel);
        size->fixedEdit->setRange(0.0, DBL_MAX, false, true);
    }
    controls.length.percentEdit->setRange(1, INT_MAX);
    controls.distance.percentEdit->setRange(1, INT_MAX);
    controls.height.percentEdit->setRange(1, 100);
    controls.useMinimumCheck->addDependentControl(controls.minimumEdit);
    controls.useMaximumCheck->addDependentControl(controls.maximumEdit);
    controls.minimumEdit->setRange(0, INT_MAX);
    controls.maximumEdit->setRange(1, INT_MAX);
    // Kept in the record for the file; the placement does not use them.
    for (CheckBox* check : {controls.includeXExtremesCheck, controls.includeYExtremesCheck})
        if (check)
            check->hide();
}

void EditVectorOperationGui::loadTabSettings(const kelvora::ProfilingTabSettings& settings)
{
    const auto load = [](const TabSizeControls& size, int method, double percent, double fixed) {
        size.group->setCheckedId(method);
        size.percentEdit->setValue(static_cast<int>(percent)); // whole numbers, truncated
        size.fixedEdit->setValue(fixed);
        size.percentRadio->updateDependents();
        size.fixedRadio->updateDependents();
    };
    load(m_tabs.length, settings.lengthMethod, settings.lengthPercent, settings.lengthFixed);
    load(m_tabs.height, settings.heightMethod, settings.heightPercent, settings.heightFixed);
    load(m_tabs.distance, settings.distanceMethod, settings.distancePercent, settings.distanceFixed);
    m_tabs.useMinimumCheck->setValue(settings.useMinimumCount);
    m_tabs.useMaximumCheck->setValue(settings.useMaximumCount);
    if (m_tabs.includeXExtremesCheck)
        m_tabs.includeXExtremesCheck->setValue(settings.includeXExtremes);
    if (m_tabs.includeYExtremesCheck)
        m_tabs.includeYExtremesCheck->setValue(settings.includeYExtremes);
    m_tabs.minimumEdit->setValue(settings.minimumCount);
    m_tabs.maximumEdit->setValue(settings.maximumCount);
    m_tabs.useMinimumCheck->updateDependents();
    m_tabs.useMaximumCheck->updateDependents();
}

void EditVectorOperationGui::readTabSettings(kelvora::ProfilingTabSettings& settings) const
{
    const auto read = [](const TabSizeControls& size, int& method, double& percent, double& fixed) {
        method = size.group->checkedId() == 1 ? 1 : 0;
        percent = size.percentEdit->value();
        fixed = size.fixedEdit->value();
    };
    read(m_tabs.length, settings.lengthMethod, settings.lengthPercent, settings.lengthFixed);
    read(m_tabs.height, settings.heightMethod, settings.heightPercent, settings.heightFixed);
    read(m_tabs.distance, settings.distanceMethod, settings.distancePercent, settings.distanceFixed);
    settings.useMinimumCount = m_tabs.useMinimumCheck->isChecked();
    settings.useMaximumCount = m_tabs.useMaximumCheck->isChecked();
    if (m_tabs.includeXExtremesCheck)
        settings.includeXExtremes = m_tabs.includeXExtremesCheck->isChecked();
    if (m_tabs.includeYExtremesCheck)
        settings.includeYExtremes = m_tabs.includeYExtremesCheck->isChecked();
    settings.minimumCount = m_tabs.minimumEdit->value();
    settings.maximumCount = m_tabs.maximumEdit->value();
}

bool EditVectorOperationGui::checkTabSettings(QWidget* parent, const kelvora::Cutter* cutter) const
{
    kelvora::ProfilingTabSettings settings;
    readTabSettings(settings);
    if (!settings.isLengthDistanceValid(cutter)) {
        warn(parent, tr("The space in between the tabs should be at least the size of a tab and at least twice the "
                        "cutter diameter.\n\nThe 'Auto positioning distance' is measured from the center of the "
                        "tabs. So the 'Auto positioning distance' should be at least twice the 'Tab length' and at "
                        "least 'Tab length' + twice the cutter diameter."));
        return false;
    }
    if (!settings.areCountsValid()) {
        warn(parent, tr("The 'Minimum number' can not be larger than the 'Maximum number'."));
        return false;
    }
    return true;
}

bool EditVectorOperationGui::editCustomTabs(QWidget* parent, VectorOperation* operation,
                                            const std::vector<kelvora::TabRecord>& positions)
{
    if (!operation)
        return false;
    const bool wasCustom = operation->profilingTabsMethod() == 2;
    if (!wasCustom)
        operation->setProfilingTabsMethod(2, &positions);
    const std::vector<kelvora::TabRecord> tabs = operation->customTabs();
    const kelvora::ProfilingTabSettings shape = operation->tabSettings();
    if (!runCustomTabsEditor(parent, *operation))
        return false;
    return !wasCustom || operation->customTabs() != tabs || !(operation->tabSettings() == shape);
}

// --- Dog-bones -----------------------------------------------------------------------------------

void EditVectorOperationGui::setupDogBoneControls(const DogBoneControls& controls)
{
    m_dogBones = controls;
    setupThreeButtonGroup(controls.boneTypeGroup, controls.boneTypeButtons, controls.tBoneRadio,
                          controls.yBoneRadio, controls.hBoneRadio);
    setupThreeButtonGroup(controls.slotSizeGroup, controls.slotSizeButtons, controls.ignoreRadio,
                          controls.materialRadio, controls.customRadio);
    controls.customRadio->addDependentControl(controls.slotSizeEdit);
    if (controls.slotSizeUnitLabel)
        controls.customRadio->addDependentWidget(controls.slotSizeUnitLabel);
    if (controls.toleranceLabel)
        controls.toleranceEdit->addDependentWidget(controls.toleranceLabel);
    if (controls.toleranceUnitLabel)
        controls.toleranceEdit->addDependentWidget(controls.toleranceUnitLabel);
    // The tolerance matters only while slots are measured.
    controls.ignoreRadio->addDependentControl(controls.toleranceEdit);
    controls.ignoreRadio->setInverted();

    controls.slotSizeEdit->setReplacementText("-");
    controls.slotSizeEdit->setRange(0.0, DBL_MAX, true, false);
    if (const auto* box = qobject_cast<const QGroupBox*>(controls.slotSizeGroupBox))
        controls.slotSizeEdit->takeGroupBoxTitle(box);
    controls.toleranceEdit->setRange(0, 100, true, false);
    if (controls.toleranceLabel)
        controls.toleranceEdit->takeLabelText(controls.toleranceLabel);
    controls.minAngleEdit->setRange(0.0, 180.0, false, false);
    controls.maxAngleEdit->setRange(0.0, 180.0, false, false);
    controls.minAngleEdit->setLabelText(tr("Slot angle minimum"));
    controls.maxAngleEdit->setLabelText(tr("Slot angle maximum"));
}

void EditVectorOperationGui::loadDogBoneSettings(const kelvora::DogboneSettings& settings)
{
    m_dogBones.boneTypeGroup->setCheckedId(settings.boneType);
    m_dogBones.slotSizeGroup->setCheckedId(settings.slotSizeMethod);
    if (settings.slotSizeMethod == 0) {
        m_dogBones.slotSizeEdit->showReplacement(true);
    } else {
        m_dogBones.slotSizeEdit->showReplacement(false);
        m_dogBones.slotSizeEdit->setValue(settings.slotSizeMethod == 1 ? blockHeight() : settings.slotSize);
    }
    m_dogBones.toleranceEdit->setValue(settings.slotSizeTolerance);
    m_dogBones.minAngleEdit->setValue(settings.slotMinAngle);
    m_dogBones.maxAngleEdit->setValue(settings.slotMaxAngle);
    m_dogBones.ignoreRadio->updateDependents();
    m_dogBones.customRadio->updateDependents();
}

void EditVectorOperationGui::readDogBoneSettings(kelvora::DogboneSettings& settings) const
{
    settings.setBoneType(m_dogBones.boneTypeGroup->checkedId());
    settings.setSlotSize(m_dogBones.slotSizeGroup->checkedId(), m_dogBones.slotSizeEdit->value(),
                         m_dogBones.toleranceEdit->value());
    settings.setSlotAngles(m_dogBones.minAngleEdit->value(), m_dogBones.maxAngleEdit->value());
}

bool EditVectorOperationGui::checkDogBoneSettings(QWidget* parent) const
{
    kelvora::DogboneSettings settings;
    readDogBoneSettings(settings);
    const kelvora::Cutter* cutter = m_operation ? m_operation->cutter() : nullptr;
    if (cutter && (settings.slotSizeMethod == 1 || settings.slotSizeMethod == 2)) {
        const double slot = settings.slotSizeMethod == 1 ? blockHeight() : settings.slotSize;
        if (slot < cutter->getFluteDiameter()) {
            warn(parent, tr("The slot size cannot be smaller than the cutter diameter."));
            return false;
        }
    }
    if (settings.slotMaxAngle < settings.slotMinAngle) {
        warn(parent, tr("The 'Minimum angle' can not be larger than the 'Maximum angle'."));
        return false;
    }
    return true;
}

bool EditVectorOperationGui::editCustomDogBones(QWidget* parent, kelvora::OperationBase* operation,
                                                const std::vector<kelvora::DogboneRecord>& positions)
{
    auto* vector = dynamic_cast<VectorOperation*>(operation);
    if (!vector)
        return false;
    const bool wasCustom = vector->profilingDogbonesMethod() == 2;
    if (!wasCustom)
        vector->setProfilingDogbonesMethod(2, &positions);
    const std::vector<kelvora::DogboneRecord> dogbones = vector->customDogbones();
    const kelvora::DogboneSettings settings = vector->dogboneSettings();
    if (!runCustomDogBonesEditor(parent, *vector))
        return false;
    return !wasCustom || vector->customDogbones() != dogbones || !(vector->dogboneSettings() == settings);
}
