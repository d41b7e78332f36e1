#pragma once
// The "Simulation" tab: the resolution of the part's material-removal simulation (a preset of
// the part's kind of machining or a custom number of steps) and the comparison with the
// geometry. The presets follow the rotation axis and the operation list as entered.

#include "dialogs/part/dlg_part_property_page.h"

#include "ui/toolkit/radio_group.h"

class CheckBox;
class LineEditDoubleDistance;
class LineEditInt;
class QGroupBox;
class QSlider;

class DlgPartSimulationPage : public DlgPartPropertyPage {
    Q_OBJECT

public:
    explicit DlgPartSimulationPage(DlgPart* dialog);

    // The preset kind of the values as entered.
    int presetTable() const;
    bool isPresetChecked() const { return m_resolutionGroup.isChecked(); }
    int resolution() const;
    void onRotationAxisOrOperationsChanged();

    RadioGroup& resolutionGroup() { return m_resolutionGroup; }
    QSlider* slider() const { return m_slider; }
    LineEditInt* resolutionEdit() const { return m_editResolution; }
    QGroupBox* comparisonGroup() const { return m_groupComparison; }

    void setDefaults() override;
    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onRadioChangeResolution();
    void onSliderResolutionPresetChanged();
    void onRadioChangeMaterial();

private:
    void bindFields() override;
    void buildForm();
    void showPresetResolution();
    void showDefaultTolerances();
    bool canCompareWithGeometry() const;

    RadioGroup m_resolutionGroup;
    RadioGroup m_removedGroup;
    RadioGroup m_restGroup;
    int m_presetTable = 0;
    QSlider* m_slider = nullptr;
    LineEditInt* m_editResolution = nullptr;
    QGroupBox* m_groupComparison = nullptr;
    CheckBox* m_checkRemoved = nullptr;
    CheckBox* m_checkRest = nullptr;
    LineEditDoubleDistance* m_editRemoved = nullptr;
    LineEditDoubleDistance* m_editRest = nullptr;
};
