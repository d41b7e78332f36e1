#pragma once
// The "Graphics" and "User Interface" entries of the "Advanced" tab: drawing while the camera
// moves, anti-aliasing, buffered simulation drawing, the graphics card information, and the extra
// interface scale.

#include "dialogs/preferences/widget_base_preferences.h"

class CheckBox;
class ComboBoxWithIDs;
class LineEditInt;
class PowerSlider;
class QLabel;
class RadioGroup;

namespace kelvora {

class WidgetPreferencesAdvancedGraphics : public WidgetBasePreferences {
    Q_OBJECT

public:
    WidgetPreferencesAdvancedGraphics(DlgPreferencesAdvancedPage* page, int id);

    void load(const Preferences& preferences);
    void onRestoreDefaults() override;
    void onButtonGraphicsCard();

private:
    void bindFields();

    RadioGroup* m_dynamicDrawing = nullptr;
    LineEditInt* m_editMaxEntities = nullptr;
    CheckBox* m_checkAntiAliasing = nullptr;
    ComboBoxWithIDs* m_comboSampleRate = nullptr;
    CheckBox* m_checkBuffering = nullptr;
};

class WidgetPreferencesAdvancedUserInterface : public WidgetBasePreferences {
    Q_OBJECT

public:
    WidgetPreferencesAdvancedUserInterface(DlgPreferencesAdvancedPage* page, int id);

    bool checkValues(bool showMessages) override;

private:
    double minimumFactor() const;
    void bindFields(double minimum);

    PowerSlider* m_slider = nullptr;
};

} // namespace kelvora
