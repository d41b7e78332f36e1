#pragma once
// The "Settings" entry of the "Advanced" tab: buttons that act at once on the user's settings
// (message flags, missing-driver replacement, export and import).

#include "dialogs/preferences/widget_base_preferences.h"

class QPushButton;

namespace kelvora {

class WidgetPreferencesAdvancedSettings : public WidgetBasePreferences {
    Q_OBJECT

public:
    WidgetPreferencesAdvancedSettings(DlgPreferencesAdvancedPage* page, int id);

public slots:
    void onRestoreAlwaysShowFlags();
    void onButtonExportSettings();
    void onButtonImportSettings();
    void onButtonResetAutoReplaceMachines();
    void onButtonResetAutoReplaceCutters();
};

} // namespace kelvora
