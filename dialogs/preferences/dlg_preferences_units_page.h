#pragma once
// The "Units" tab: the distance unit (applied to the preferences at once, so the Wizard tab
// follows it) and the units feed rates are shown in.

#include "dialogs/preferences/dlg_preferences.h"

class CheckBox;
class ComboBoxWithIDs;
class QAbstractButton;
class QButtonGroup;
class RadioGroup;

namespace kelvora {

class DlgPreferencesUnitsPage : public DlgPreferencesPropertyPage {
    Q_OBJECT

public:
    DlgPreferencesUnitsPage(DlgPreferences* dialog, Preferences* preferences);

    void cancel() override;
    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;

    RadioGroup* distanceUnitGroup() const { return m_distanceUnitGroup; }

public slots:
    void onRadioToggleDistanceUnit(QAbstractButton* button, bool checked);
    void onCheckFeedrateUnitsUseFromPostProc();

private:
    void bindFields();

    RadioGroup* m_distanceUnitGroup = nullptr;
    bool m_storedUnitInch = false;
    QButtonGroup* m_buttons = nullptr;
    CheckBox* m_checkFromPostProc = nullptr;
    ComboBoxWithIDs* m_comboDistance = nullptr;
    ComboBoxWithIDs* m_comboTime = nullptr;
};

} // namespace kelvora
