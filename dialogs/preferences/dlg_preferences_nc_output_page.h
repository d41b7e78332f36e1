/*
 * Declares a page that keeps its own copy of the port settings and a map from device code to
 * settings page, both filled by the constructor before it loads the controls.
 */
#pragma once
// The "NC Output" tab: the default folder of written NC programs and where the send commands
// deliver them (printer queue, parallel or serial port, external program).

#include "dialogs/preferences/dlg_preferences.h"

#include "foundation/core/com_port_settings.h"

#include <map>
#include <string>

class CheckBox;
class ComboBox;
class ComboBoxWithCodes;
class LineEdit;
class LineEditCompactPath;
class QPushButton;
class StackedWidget;

namespace kelvora {

class DlgPreferencesNCOutputPage : public DlgPreferencesPropertyPage {
    Q_OBJECT

public:
    DlgPreferencesNCOutputPage(DlgPreferences* dialog, Preferences* preferences);

    bool checkValues(bool showMessages, bool onTabChange) override;
    void setDefaults() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

    // Takes the source as a parameter, so the controls can be filled from an object other than the
    // page's own preferences.
    void loadFrom(const Preferences& preferences);
    // Refers to the page's working copy, including port changes not stored yet; the reference is
    // valid only as long as the page.
    const ComPortSettings& comSettings() const { return m_comSettings; }

public slots:
    void onCheckUseDataPath();
    void onButtonBrowseOutputFolder();
    void onComboChangeDestination();
    void onButtonSetupComPort();
    void onButtonBrowseProgram();

private:
    void bindFields();

    // Not const, since looking up an unknown code adds it to the map with page 0.
    int pageOf(const std::string& code);
    void showComSummary();

    ComPortSettings m_comSettings;
    // Device code to index in m_stack, filled from the same table as the combo.
    std::map<std::string, int> m_destinationPages;
    CheckBox* m_checkUseDataPath = nullptr;
    LineEditCompactPath* m_editOutputFolder = nullptr;
    QPushButton* m_btnBrowseOutputFolder = nullptr;
    ComboBoxWithCodes* m_comboDestination = nullptr;
    // Shows one settings page at a time; the order of its pages is fixed by the indexes in the
    // destination table.
    StackedWidget* m_stack = nullptr;
    ComboBox* m_comboPrinter = nullptr;
    LineEdit* m_editComSettings = nullptr;
    QPushButton* m_btnComSettings = nullptr;
    LineEditCompactPath* m_editProgram = nullptr;
    QPushButton* m_btnProgram = nullptr;
    QPushButton* m_btnRestoreDefaults = nullptr;
};

} // namespace kelvora
