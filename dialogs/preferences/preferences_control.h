#pragma once
// The controller behind the Preferences command: runs the dialog on the live preferences with a
// copy to fall back on, decides whether the accepted changes need the project closed, applies
// them to the running program, and carries the Settings widget's resets, export and import.

#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings_document.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QWidget;
class WaitCursor;

namespace kelvora {

class DlgPreferences;
class IPreferencesShell;
class ProductVersion;

class PreferencesControl : public QObject {
    Q_OBJECT

public:
    PreferencesControl(Preferences& preferences, IPreferencesShell& shell);
    ~PreferencesControl() override;
    PreferencesControl(const PreferencesControl&) = delete;
    PreferencesControl& operator=(const PreferencesControl&) = delete;

    // True when the changes were accepted and applied.
    bool execPreferencesDialog(QWidget* parent);
    // The dialog is built here and run by runDialog; tests run it their own way.
    DlgPreferences* createDialog(QWidget* parent);
    // Steps after the dialog ended with accepted (true) or not.
    bool finishDialog(bool accepted);

    // False when the user declined to close the project.
    bool checkChanges();
    void applyChanges();
    bool confirmCloseProject();

    void restoreAlwaysShowFlags();
    void disableAutoReplaceMachines();
    void disableAutoReplaceCutters();
    // Ask for the file, then export or import it.
    void exportSettings();
    void importSettings();
    // The same with the file already chosen (the dialogs' answer).
    void exportSettingsTo(const QString& path);
    void importSettingsFrom(const QString& path);
    // "kelvora_8-1_settings.xml" for release 8.1.
    static QString proposedExportFileName();

    // True when the folder exists and is usable, or was created on the user's wish.
    bool checkDirectory(const std::string& path);
    bool confirmDriverMigration(const std::vector<DriverFileEntry>& drivers, const ProductVersion& version);

    DlgPreferences* dialog() const { return m_dialog; }
    IPreferencesShell& shell() const { return m_shell; }
    Preferences& preferences() { return *m_preferences; }
    bool settingsImported() const { return m_settingsImported; }
    bool importFailed() const { return m_importFailed; }
    bool languageChanged() const { return m_languageChanged; }
    bool reloadRequired() const { return m_reloadRequired; }

private:
    QWidget* messageParent() const;
    // After an import: a changed external program or output device is shown and kept only on
    // the user's word; otherwise the previous ones are written back.
    void confirmImportedNcOutput();

    Preferences* m_preferences;
    IPreferencesShell& m_shell;
    Preferences m_backup{false};
    DlgPreferences* m_dialog = nullptr;
    bool m_settingsImported = false;
    bool m_importFailed = false;
    bool m_languageChanged = false;
    bool m_reloadRequired = false;
    std::unique_ptr<WaitCursor> m_waitCursor;
};

// The languages the program has translations for: the supported two-letter folders of the
// language root, by their own names, sorted by name, code as item data.
void fillLanguageCombo(QComboBox* combo);
void fillLanguageCombo(QComboBox* combo, const std::filesystem::path& languageRoot);

} // namespace kelvora
