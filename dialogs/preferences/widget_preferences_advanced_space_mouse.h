#pragma once
// The "SpaceMouse" entry of the "Advanced" tab: which motions of the 3D mouse the views use, the
// navigation mode, the speed, and the function of every device button. A pressed device button
// finds (or adds) its row, so the user need not know the button numbers.

#include "dialogs/preferences/widget_base_preferences.h"

#include <map>

class PowerSlider;
class QCheckBox;
class QPushButton;
class QVBoxLayout;
class ComboBoxWithIDs;

namespace kelvora {

class Preferences;

class WidgetPreferencesAdvancedSpaceMouse : public WidgetBasePreferences {
    Q_OBJECT

public:
    WidgetPreferencesAdvancedSpaceMouse(DlgPreferencesAdvancedPage* page, int id);

    // Adds a row for button, or marks its row red (unless reset, which sets its function).
    void showButton(int button, int function, bool reset);
    // -1 when the button has no row.
    int rowOfButton(int button) const;
    int rowCount() const;
    // The button number, the function id and whether the number is shown red, of a row.
    int buttonOfRow(int row) const;
    int functionOfRow(int row) const;
    bool isRowMarked(int row) const;

public slots:
    void onButtonDisable3DxWareDriver();
    void onSpaceMouseButtonPressed(int button);

private:
    void bindFields();
    void appendRow(int button, int function);

    QCheckBox* m_checkPan = nullptr;
    QCheckBox* m_checkRotate = nullptr;
    ComboBoxWithIDs* m_comboNavigationMode = nullptr;
    PowerSlider* m_sliderSpeed = nullptr;
    QWidget* m_rowsWidget = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    std::map<int, int> m_buttons;
};

} // namespace kelvora
