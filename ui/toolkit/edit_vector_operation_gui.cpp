#include "ui/toolkit/edit_vector_operation_gui.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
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

EditVectorOperationGui::EditVectorOperationGui(VectorOperation* operation) : m_operation(operation) {}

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
        const auto* defaultOperation = p ? p->firstVectorOperation(false) : nullptr;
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
    bindTabFields();
}

void EditVectorOperationGui::bindTabFields()
{
    using kelvora::ProfilingTabSettings;
    const ProfilingTabSettings defaults;
    // A size's method is fixed or else percent; its percentage shows in whole numbers, truncated.
    const auto size = [&](const TabSizeControls& c, int ProfilingTabSettings::*method,
                          double ProfilingTabSettings::*percent, double ProfilingTabSettings::*fixed) {
        m_tabFields
            .bind(
                c.group, [method](const ProfilingTabSettings& s) { return s.*method; },
                [method](ProfilingTabSettings& s, int id) { s.*method = id == 1 ? 1 : 0; }, defaults.*method)
            .member(c.percentEdit, percent, defaults.*percent)
            .member(c.fixedEdit, fixed, defaults.*fixed);
    };
    size(m_tabs.length, &ProfilingTabSettings::lengthMethod, &ProfilingTabSettings::lengthPercent,
         &ProfilingTabSettings::lengthFixed);
    size(m_tabs.height, &ProfilingTabSettings::heightMethod, &ProfilingTabSettings::heightPercent,
         &ProfilingTabSettings::heightFixed);
    size(m_tabs.distance, &ProfilingTabSettings::distanceMethod, &ProfilingTabSettings::distancePercent,
         &ProfilingTabSettings::distanceFixed);
    m_tabFields.member(m_tabs.useMinimumCheck, &ProfilingTabSettings::useMinimumCount, defaults.useMinimumCount)
        .member(m_tabs.useMaximumCheck, &ProfilingTabSettings::useMaximumCount, defaults.useMaximumCount);
    if (m_tabs.includeXExtremesCheck)
        m_tabFields.member(m_tabs.includeXExtremesCheck, &ProfilingTabSettings::includeXExtremes,
                           defaults.includeXExtremes);
    if (m_tabs.includeYExtremesCheck)
        m_tabFields.member(m_tabs.includeYExtremesCheck, &ProfilingTabSettings::includeYExtremes,
                           defaults.includeYExtremes);
    m_tabFields.member(m_tabs.minimumEdit, &ProfilingTabSettings::minimumCount, defaults.minimumCount)
        .member(m_tabs.maximumEdit, &ProfilingTabSettings::maximumCount, defaults.maximumCount);
}

void EditVectorOperationGui::loadTabSettings(const kelvora::ProfilingTabSettings& settings)
{
    m_tabFields.load(settings);
    for (const TabSizeControls* size : {&m_tabs.length, &m_tabs.height, &m_tabs.distance}) {
        size->percentRadio->updateDependents();
        size->fixedRadio->updateDependents();
    }
    m_tabs.useMinimumCheck->updateDependents();
    m_tabs.useMaximumCheck->updateDependents();
}

void EditVectorOperationGui::readTabSettings(kelvora::ProfilingTabSettings& settings) const
{
    m_tabFields.store(settings);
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
                                            const std::vector<kelvora::TabRecord>& positions,
                                            const CurveSupportEditor& editor)
{
    if (!operation)
        return false;
    const bool wasCustom = operation->profilingTabsMethod() == 2;
    if (!wasCustom)
        operation->setProfilingTabsMethod(2, &positions);
    const std::vector<kelvora::TabRecord> tabs = operation->customTabs();
    const kelvora::ProfilingTabSettings shape = operation->tabSettings();
    if (!editor || !editor(parent, *operation))
        return false;
    return !wasCustom || operation->customTabs() != tabs || !(operation->tabSettings() == shape);
}

// --- Dog-bones -----------------------------------------------------------------------------------

void EditVectorOperationGui::setupDogBoneControls(const DogBoneControls& controls)
{
    m_dogBones = controls;
    setupThreeButtonGroup(controls.boneTypeGroup, controls.boneTypeButtons, controls.tBoneRadio, controls.yBoneRadio,
                          controls.hBoneRadio);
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
    bindDogBoneFields();
}

void EditVectorOperationGui::bindDogBoneFields()
{
    using kelvora::DogboneSettings;
    const DogboneSettings defaults;
    // Any-corner slots show "-"; the block height is measured, a custom size shown as stored.
    const auto showSlotSize = [this](const DogboneSettings& s) {
        m_dogBones.slotSizeGroup->setCheckedId(s.slotSizeMethod);
        if (s.slotSizeMethod == 0) {
            m_dogBones.slotSizeEdit->showReplacement(true);
        } else {
            m_dogBones.slotSizeEdit->showReplacement(false);
            m_dogBones.slotSizeEdit->setValue(s.slotSizeMethod == 1 ? blockHeight() : s.slotSize);
        }
        m_dogBones.toleranceEdit->setValue(s.slotSizeTolerance);
    };
    m_dogBoneFields
        .bind(
            m_dogBones.boneTypeGroup, [](const DogboneSettings& s) { return s.boneType; },
            &DogboneSettings::setBoneType, defaults.boneType)
        .hook(
            {m_dogBones.slotSizeGroup, m_dogBones.slotSizeEdit, m_dogBones.toleranceEdit}, {}, showSlotSize,
            [this](DogboneSettings& s) {
                s.setSlotSize(m_dogBones.slotSizeGroup->checkedId(), m_dogBones.slotSizeEdit->value(),
                              m_dogBones.toleranceEdit->value());
            },
            [showSlotSize, defaults]() { showSlotSize(defaults); })
        .pair(m_dogBones.minAngleEdit, m_dogBones.maxAngleEdit, &DogboneSettings::slotMinAngle,
              &DogboneSettings::slotMaxAngle, &DogboneSettings::setSlotAngles, defaults.slotMinAngle,
              defaults.slotMaxAngle);
}

void EditVectorOperationGui::loadDogBoneSettings(const kelvora::DogboneSettings& settings)
{
    m_dogBoneFields.load(settings);
    m_dogBones.ignoreRadio->updateDependents();
    m_dogBones.customRadio->updateDependents();
}

void EditVectorOperationGui::readDogBoneSettings(kelvora::DogboneSettings& settings) const
{
    m_dogBoneFields.store(settings);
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
                                                const std::vector<kelvora::DogboneRecord>& positions,
                                                const CurveSupportEditor& editor)
{
    auto* vector = dynamic_cast<VectorOperation*>(operation);
    if (!vector)
        return false;
    const bool wasCustom = vector->profilingDogbonesMethod() == 2;
    if (!wasCustom)
        vector->setProfilingDogbonesMethod(2, &positions);
    const std::vector<kelvora::DogboneRecord> dogbones = vector->customDogbones();
    const kelvora::DogboneSettings settings = vector->dogboneSettings();
    if (!editor || !editor(parent, *vector))
        return false;
    return !wasCustom || vector->customDogbones() != dogbones || !(vector->dogboneSettings() == settings);
}
