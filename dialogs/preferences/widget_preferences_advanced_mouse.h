#pragma once
// The "Mouse" entry of the "Advanced" tab: wheel zoom speed and direction, and the Z-axis lock
// of the rotation.

#include "dialogs/preferences/widget_base_preferences.h"

class PowerSlider;
class QCheckBox;

namespace kelvora {

class WidgetPreferencesAdvancedMouse : public WidgetBasePreferences {
    Q_OBJECT

public:
    WidgetPreferencesAdvancedMouse(DlgPreferencesAdvancedPage* page, int id);

    void load(const Preferences& preferences);

private:
    void bindFields();

    PowerSlider* m_sliderZoomSpeed = nullptr;
    QCheckBox* m_checkReverse = nullptr;
    QCheckBox* m_checkLockHorizon = nullptr;
};

} // namespace kelvora
