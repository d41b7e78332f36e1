#pragma once
// The "Wizard" tab: how the two-sided wizard sizes the material block (a margin around the
// geometry, or a fixed size).

#include "dialogs/preferences/dlg_preferences.h"

class LabelDistanceUnit;
class QPushButton;
class LineEditDoubleDistance;
class RadioGroup;

namespace kelvora {

class DlgPreferencesWizardPage : public DlgPreferencesPropertyPage {
    Q_OBJECT

public:
    DlgPreferencesWizardPage(DlgPreferences* dialog, Preferences* preferences);

    void setDefaults() override;
    void setupControls() override;
    void connectSignals() override;

    void loadFrom(const Preferences& preferences);
    // The Units tab switched the unit: the sizes show in the new one, and floating sizes left
    // at the old unit's defaults take the new unit's.
    void onDistanceUnitChanged();

public slots:

private:
    void bindFields();

    RadioGroup* m_method = nullptr;
    LineEditDoubleDistance* m_floatingX = nullptr;
    LineEditDoubleDistance* m_floatingY = nullptr;
    LineEditDoubleDistance* m_fixedX = nullptr;
    LineEditDoubleDistance* m_fixedY = nullptr;
    LabelDistanceUnit* m_units[4] = {};
    QPushButton* m_btnRestoreDefaults = nullptr;
};

} // namespace kelvora
