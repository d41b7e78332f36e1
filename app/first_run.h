#pragma once
// What every start decides about the user's settings: whether they are new (first run) or the
// program was set up again since they were initialised (new set-up), and what follows: the
// offer to take over an older release's settings, keeping or resetting after a re-installation,
// missing defaults, the initial settings dialog. Also the set-up record the installer writes.

#include "foundation/settings/settings_document.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kelvora {

class ApplicationContext;
class ILegacyKeyStore;
class KvApp;
class ProductVersion;

// ---- the set-up record: machine-wide "SystemInitSettings", the user's "UserInitSettings" ----
// Seconds since 1970 UTC; a missing value reads 0.
std::uint64_t readSetupDate();
// The first set-up of this machine, kept through later ones.
std::uint64_t readFirstSetupDate();
// "en" when missing.
QString readSetupLanguage();
std::uint64_t readPrivateSetupDate();
std::uint64_t readSettingsDate();
void writeSettingsDate();
// "SetupDate" = now, "FirstSetupDate" too while it is 0; the user's "PrivateSetupDate" = now
// only when the machine-wide store took the write.
void recordSetupDates();
void recordSetupLanguage(const QString& code);
void recordSetupRevision();
// The installer's set-up mode: the dates, the language, the revision.
void recordSetup(const QString& languageCode);

// A first run when the settings were never initialised (date below 2); else a new set-up when
// the latest set-up is newer than the settings.
struct StartKind {
    bool firstRun = false;
    bool newSetup = false;
};
StartKind classifyStart(std::uint64_t settingsDate, std::uint64_t setupDate);

// A question of the start-up with two answers in the user's words (a task dialog).
struct StartupQuestion {
    QString caption;
    QString text; // rich text
    QString yesText;
    QString noText;
    QString helpTopic;
    // What a run nobody answers (the batch output) takes without asking, and the note that says so.
    bool unattendedAnswer = false;
    QString unattendedNote;
};
// Installs the asker of a run nobody answers: each question takes its unattended answer, and
// its note goes to the messages.
void answerStartupQuestionsUnattended();
// True only for the yes answer. The default shows a task dialog; tests answer in its place.
using StartupQuestionAsker = std::function<bool(QWidget* parent, const StartupQuestion& question)>;
// Returns the previous asker; an empty one restores the dialog.
StartupQuestionAsker setStartupQuestionAsker(StartupQuestionAsker asker);

// What the initial settings dialog is offered: the default machine, the distance unit and the
// default operation type (-1: none stored).
struct InitialSettingsOffer {
    QString machine;
    int distanceUnit = -1;
    int operationType = -1;
};
// Runs the first-run dialog modally. Until the preferences dialogs exist no dialog is
// installed and the step is skipped.
using InitialSettingsRunner = std::function<void(QWidget* parent, const InitialSettingsOffer& offer)>;
InitialSettingsRunner setInitialSettingsRunner(InitialSettingsRunner runner);
// Installs the welcome dialog of the preferences as the runner (start-up, before AppInit).
void installInitialSettingsDialog();

// Before driver files of an older release replace machines and postprocessors of the same
// name: true when none would be replaced or the user agrees.
bool askCopyOldDriverFiles(QWidget* parent, const std::vector<DriverFileEntry>& drivers, const ProductVersion& version);

class AppInit : public QObject {
    Q_OBJECT

public:
    // keys: where older releases are found; null for this platform's store.
    explicit AppInit(QObject* parent = nullptr, const ILegacyKeyStore* keys = nullptr);
    ~AppInit() override;
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }

    // Reads the set-up record. False after "First run Kelvora Setup" when the program was never
    // set up: the caller ends the process with status 1. Applies the set-up language on a
    // first run, and after a new set-up the user ran themself.
    bool checkSetup();
    // First run: offer migration, then defaults. New set-up: keep or reset, then defaults.
    // Either way the user's data folder is filled from the installed data first and the
    // settings date is written; otherwise nothing happens.
    void handleSettings();
    void initializeContext(ApplicationContext& context);
    // Data folders after a new set-up, default names after a language change, the initial
    // settings dialog.
    void applyAfterContext(ApplicationContext& context);
    // The support-tab check, then the machine picture.
    void finishStart(KvApp* app, ApplicationContext& context);

    bool firstRun() const { return m_firstRun; }
    bool newSetup() const { return m_newSetup; }
    bool settingsReset() const { return m_settingsReset; }
    bool languageChanged() const { return m_languageChanged; }
    bool showInitialSettings() const { return m_showInitialSettings; }
    const InitialSettingsOffer& initialSettingsOffer() const { return m_offer; }

    // Writes the defaults that are missing in "Custom" and "Preferences".
    static void ensureDefaults();
    // Clears "Settings", "Defaults", "Preferences" and "Custom" of this release, keeping the
    // language and the recent files.
    static void resetToFactorySettings();
    // The migration question's text.
    static QString migrateQuestionText(const ProductVersion& oldVersion, const ProductVersion& thisVersion,
                                       const QString& oldLanguage, const QString& setupLanguage);

private:
    void readPreviousDefaults(const ProductVersion& version);
    void readCurrentDefaults();
    bool offerMigration();
    bool askMigrate(const ProductVersion& oldVersion, const QString& oldLanguage, const QString& setupLanguage);
    bool askCopyOldDrivers(const ProductVersion& oldVersion);
    bool askKeepSettings();
    bool findPreviousSettings(ProductVersion& version) const;

    const ILegacyKeyStore* m_keys;
    std::unique_ptr<ILegacyKeyStore> m_platformKeys;
    bool m_firstRun = false;
    bool m_newSetup = false;
    bool m_settingsReset = false;
    bool m_languageChanged = false;
    bool m_showInitialSettings = false;
    InitialSettingsOffer m_offer;
    QWidget* m_dialogParent = nullptr;
};

} // namespace kelvora
