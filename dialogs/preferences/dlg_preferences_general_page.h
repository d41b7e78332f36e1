/*
 * Declares a page whose constructor leaves it built, loaded and connected, with the bindings made
 * in bindFields serving both loading and the restoring of defaults.
 */
#pragma once
// The "General" tab: data and drivers folders, the interface language and the update check.

#include "dialogs/preferences/dlg_preferences.h"

#include <string>

class CheckBox;
class ComboBoxWithCodes;
class LineEditCompactPath;
class QCheckBox;
class QPushButton;

namespace kelvora {

class DlgPreferencesGeneralPage : public DlgPreferencesPropertyPage {
    Q_OBJECT

public:
    DlgPreferencesGeneralPage(DlgPreferences* dialog, Preferences* preferences);

    bool checkValues(bool showMessages, bool onTabChange) override;
    void setDefaults() override;
    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;

    // Reads the edit, not the preferences, so it reflects a choice that has not been stored yet.
    std::string dataFolderText() const;

public slots:
    void onCheckUseLastDataFolder();
    void onButtonBrowseDataFolder();
    void onButtonBrowseDriversFolder();

private:
    void bindFields();

    // UTF-8 text, set once in the constructor and copied into the data edit when the box is
    // ticked.
    std::string m_lastDataFolder;
    // The widgets below are children of the page's group boxes, so Qt deletes them with the page.
    LineEditCompactPath* m_editDataFolder = nullptr;
    QPushButton* m_btnBrowseDataFolder = nullptr;
    CheckBox* m_checkUseLastDataFolder = nullptr;
    LineEditCompactPath* m_editDriversFolder = nullptr;
    QPushButton* m_btnBrowseDriversFolder = nullptr;
    QPushButton* m_btnRestoreDefaults = nullptr;
    ComboBoxWithCodes* m_comboLanguage = nullptr;
    QCheckBox* m_checkUpdatesOnExit = nullptr;
};

} // namespace kelvora
