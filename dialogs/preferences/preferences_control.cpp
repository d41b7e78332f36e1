/*
 * Runs an edit session on the live preferences and compares them with m_backup, the copy taken
 * when the dialog was created, to decide what the program must redo. Control goes from
 * createDialog to finishDialog, which either restores the copy or passes through checkChanges to
 * applyChanges. An import can take place while the dialog is open; it leaves its outcome in
 * m_settingsImported and m_importFailed, which the later steps read to force a rebuild of the
 * context. The resets, the export and the import write to stored settings directly, so restoring
 * the copy does not undo them.
 */
#include "dialogs/preferences/preferences_control.h"

#include "dialogs/preferences/dlg_preferences.h"
#include "dialogs/preferences/preferences_shell.h"

#include "foundation/core/constants.h"
#include "foundation/core/product_version.h"
#include "foundation/preferences/preference_folders.h"
#include "foundation/settings/settings.h"
#include "foundation/text/path_utils.h"
#include "foundation/settings/user_settings.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/settings/old_settings_import.h"
#include "model/settings/settings_transfer.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/wait_cursor.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <system_error>

#include <unistd.h>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesControlText {
    Q_DECLARE_TR_FUNCTIONS(PreferencesControl)
};

// Plain replacement instead of printf formatting means that percent signs inside the path are kept
// as they are. With "Not a valid path: %s" and "a%20b" the result is "Not a valid path: a%20b".
QString withPath(const QString& text, const std::string& path)
{
    // The translated texts carry a printf-style "%s" for the path.
    QString result = text;
    return result.replace(QStringLiteral("%s"), QString::fromStdString(path));
}

// Prefers the context's object, which may be a different one after a reload, and uses the fallback
// when there is no context.
Preferences& currentPreferences(Preferences& fallback)
{
    ApplicationContext* context = ApplicationContext::instance();
    return context ? context->preferences() : fallback;
}

// Joins the system's message and the paths involved, for example: Permission denied:
// "/data/drivers". The second path appears only for errors that carry one, and an empty system
// message yields the fixed text without a path.
QString fileSystemErrorText(const std::filesystem::filesystem_error& error)
{
    QString text = QString::fromLocal8Bit(error.code().message().c_str());
    if (text.isEmpty())
        return QStringLiteral("Folder Permissions Problem");
    text += QStringLiteral(": \"%1\"").arg(QString::fromStdString(error.path1().string()));
    if (!error.path2().empty())
        text += QStringLiteral(", \"%1\"").arg(QString::fromStdString(error.path2().string()));
    return text;
}

} // namespace

PreferencesControl::PreferencesControl(Preferences& preferences, IPreferencesShell& shell)
    : m_preferences(&preferences), m_shell(shell)
{
}

PreferencesControl::~PreferencesControl()
{
    delete m_dialog;
}

// The dialog object outlives its run: it stays until the next createDialog or the destructor, so
// it remains the parent for messages after it has been closed.
QWidget* PreferencesControl::messageParent() const
{
    if (m_dialog)
        return m_dialog;
    return m_shell.mainWindow();
}

DlgPreferences* PreferencesControl::createDialog(QWidget* parent)
{
    // The copy has to be taken before the dialog exists, because the dialog works on the live
    // object. Taken later, it could already contain edits, and cancelling would not bring the old
    // values back.
    m_backup = *m_preferences;
    delete m_dialog;
    m_dialog = new DlgPreferences(parent, m_preferences, this);
    return m_dialog;
}

bool PreferencesControl::execPreferencesDialog(QWidget* parent)
{
    createDialog(parent);
    return finishDialog(m_dialog->exec() == QDialog::Accepted);
}

bool PreferencesControl::finishDialog(bool accepted)
{
    if (!accepted) {
        *m_preferences = m_backup;
        return false;
    }
    if (!checkChanges())
        return false;
    applyChanges();
    return true;
}

// Sorts the accepted session into three cases. Without a change of language or drivers folder and
// without an import, the preferences are saved and no reload is needed. After an import, a reload
// is needed but no question is asked. Otherwise the user must agree to close the project, and a
// refusal restores the copy, which discards the other edits of the session too.
bool PreferencesControl::checkChanges()
{
    m_languageChanged = m_backup.language() != m_preferences->language();
    const bool driversChanged = m_backup.driversLocation() != m_preferences->driversLocation();
    const bool imported = m_settingsImported || m_importFailed;
    ApplicationContext* context = ApplicationContext::instance();
    if (!m_languageChanged && !driversChanged && !imported) {
        m_reloadRequired = false;
        if (context)
            context->savePreferences();
        return true;
    }
    m_reloadRequired = true;
    // The live object still holds the values from before the import, so nothing is saved here; the
    // imported values are already in the settings store. The import has also closed the project,
    // which leaves nothing to ask.
    if (imported)
        return true;
    if (confirmCloseProject()) {
        if (context)
            context->savePreferences();
        return true;
    }
    *m_preferences = m_backup;
    m_languageChanged = false;
    m_reloadRequired = false;
    return false;
}

// Two steps can stop the caller: the user's answer here, and the shell's newProject, whose result
// is passed on.
bool PreferencesControl::confirmCloseProject()
{
    if (!Messenger::question(
            messageParent(),
            PreferencesControlText::tr("In order to apply the changes the project needs to be closed, do you really "
                                       "want to continue?")))
        return false;
    return m_shell.newProject(true);
}

// Expects checkChanges to have set the flags. A changed drivers folder alone reloads the context,
// a changed language without an import goes through changeLanguage only, and an import with a
// changed language does both, the reload first.
void PreferencesControl::applyChanges()
{
    bool reloaded = false;
    if (m_reloadRequired) {
        // An import has released the default project and emptied the libraries: the context is
        // rebuilt first, and a language chosen in the same run is switched afterwards.
        if (m_settingsImported || m_importFailed || !m_languageChanged) {
            m_shell.reloadApplicationContext();
            reloaded = true;
            // The reload may have replaced the preferences object, so the pointer is fetched again
            // before anything below reads through it.
            m_preferences = &currentPreferences(*m_preferences);
        }
        if (m_languageChanged) {
            if (m_shell.changeLanguage(m_preferences->language())) {
                reloaded = true;
                m_shell.newProject(false);
            } else {
                // The switch was refused, so the preferences go back to the language the program
                // is still running in.
                m_preferences->setLanguage(m_backup.language());
                m_languageChanged = false;
            }
        }
    }
    // Fetched once more because the steps above may have exchanged the context. The comparisons
    // below set these values against the copy from the start of the session, so they also pick up
    // imported differences.
    Preferences& current = currentPreferences(*m_preferences);
    ApplicationContext* context = ApplicationContext::instance();
    if (m_backup.isInch() != current.isInch()) {
        if (context && context->defaultProject()) {
            context->defaultProject()->onDistanceUnitChanged();
            context->saveDefaultProject();
        }
        m_shell.updateUnitDisplays();
    }
    // Changed colours need a refresh of their own only if nothing was reloaded, while an import
    // always asks for one.
    bool refresh = (!reloaded && m_dialog && m_dialog->isColorSettingsModified()) || m_settingsImported;
    if (refresh)
        m_shell.markViewsChanged();
    if (current.rotationLockZAxis() != m_backup.rotationLockZAxis()) {
        m_shell.applyRotationLockZAxis();
        refresh = true;
    }
    // The two branches exclude each other so that the layout is applied at most once, even when
    // the draw mode changed and a refresh is due as well.
    if (current.simulationDrawMode() != m_backup.simulationDrawMode()) {
        m_shell.applySimulationDrawMode(current.simulationDrawMode());
        m_shell.applyActivePartLayout();
    } else if (refresh) {
        m_shell.applyActivePartLayout();
    }
}

// Takes effect as soon as the user agrees. The flags are not part of the preferences object, so
// cancelling the dialog afterwards does not bring them back.
void PreferencesControl::restoreAlwaysShowFlags()
{
    if (!Messenger::question(messageParent(), PreferencesControlText::tr(
                                                  "Are you sure you want to restore the 'Always show' settings?")))
        return;
    UserSettings settings(QStringLiteral("Settings"));
    settings.remove(QStringLiteral("AlwaysShowFlags"));
}

// Empties the stored replacements as well as turning the switch off, at once and independently of
// how the dialog ends.
void PreferencesControl::disableAutoReplaceMachines()
{
    if (!Messenger::question(
            messageParent(),
            PreferencesControlText::tr("Are you sure you want to disable automatic replacement of missing machines?")))
        return;
    UserSettings settings(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("KnownMissingMachineReplacements"), QString());
    settings.setValue(QStringLiteral("KnownMissingMachineAutoReplace"), false);
}

void PreferencesControl::disableAutoReplaceCutters()
{
    if (!Messenger::question(
            messageParent(),
            PreferencesControlText::tr("Are you sure you want to disable automatic replacement of missing cutters?")))
        return;
    UserSettings settings(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("KnownMissingCutterReplacements"), QString());
    settings.setValue(QStringLiteral("KnownMissingCutterAutoReplace"), false);
}

QString PreferencesControl::proposedExportFileName()
{
    const ProductVersion version = ProductVersion::current();
    return QStringLiteral("kelvora_%1-%2_settings.xml").arg(version.major()).arg(version.minor());
}

void PreferencesControl::exportSettings()
{
    ApplicationContext* context = ApplicationContext::instance();
    // With Ctrl and Alt held, the settings go to the system store and no file is asked for.
    // Without a context nothing is copied and the warning appears.
    if (isControlPressed() && isAltPressed()) {
        if (context)
            context->saveAll();
        // The initial settings of other users of this machine.
        const bool copied = context && context->settings().copyToSystemStore();
        if (copied)
            Messenger::information(m_shell.mainWindow(), QStringLiteral("Export to HKLM succeeded!"));
        else
            Messenger::warning(m_shell.mainWindow(), QStringLiteral("Export not succeeded!"));
        return;
    }
    QString filter = QStringLiteral("XML-file (*.xml)");
    const QString path = FileDialog::getSaveFileName(1, m_shell.mainWindow(), PreferencesControlText::tr("Export"),
                                                     proposedExportFileName(), filter, &filter);
    if (path.isEmpty())
        return;
    exportSettingsTo(path);
}

// The string failure doubles as the status: empty means success. That is why an exception without
// a message stores a single blank, which the final text then trims away. saveAll runs before the
// store is read so that the file gets the current state. The wait cursor lives inside the try
// block and is gone before a message box opens.
void PreferencesControl::exportSettingsTo(const QString& path)
{
    ApplicationContext* context = ApplicationContext::instance();
    QString failure;
    try {
        if (context)
            context->saveAll();
        WaitCursor cursor(true);
        Settings store;
        if (!exportSettingsXml(store, path.toStdString()))
            failure = PreferencesControlText::tr("The file cannot be written: %1").arg(path);
    } catch (const std::runtime_error& error) {
        failure = QString::fromStdString(error.what());
        if (failure.isEmpty())
            failure = QStringLiteral(" ");
    }
    if (failure.isEmpty()) {
        Messenger::information(m_shell.mainWindow(),
                               PreferencesControlText::tr(
                                   "Export settings succeeded.\n\nPlease note that the language setting has not been "
                                   "included in this export file."));
        return;
    }
    QString text = PreferencesControlText::tr("Export settings failed.");
    if (!failure.trimmed().isEmpty())
        text += QStringLiteral("\n\n") + failure;
    Messenger::critical(messageParent(), text);
}

void PreferencesControl::importSettings()
{
    // The project is closed before the file is chosen, so cancelling the file dialog leaves the
    // user with the new project.
    if (!confirmCloseProject())
        return;
    const QString path = FileDialog::getOpenFileName(1, messageParent(), PreferencesControlText::tr("Import"),
                                                     QStringLiteral("XML files (*.xml)"));
    if (path.isEmpty())
        return;
    importSettingsFrom(path);
}

void PreferencesControl::importSettingsFrom(const QString& path)
{
    // The pages store what was entered; a page that refuses its values stops the import before
    // anything is released or overwritten.
    if (m_dialog) {
        // If the dialog is running in exec, accept only marks it as finished; exec returns after
        // this call has ended. finishDialog therefore sees the flags set by the import below.
        m_dialog->accept();
        if (m_dialog->result() != QDialog::Accepted)
            return;
    }
    m_settingsImported = false;
    m_importFailed = false;
    m_waitCursor = std::make_unique<WaitCursor>(false);
    std::string failure;
    try {
        ApplicationContext* context = ApplicationContext::instance();
        if (context)
            context->savePreferences();
        m_shell.closeProject();
        if (context) {
            context->destroyDefaultProject();
            context->clearLibraries();
        }
        // Read from the live preferences, so the drivers go to the folder accepted in the dialog,
        // not to one named in the imported file.
        const std::string folder = toUtf8String(m_preferences->driversLocation());
        const ConfirmDriverCopy confirm = [this](const std::vector<DriverFileEntry>& drivers,
                                                 const ProductVersion& version) {
            return confirmDriverMigration(drivers, version);
        };
        Settings store;
        std::string refused;
        // A false result leads to a second attempt with the importer for old settings. That one
        // has no result checked here, so only an exception from it counts as failure.
        if (!importSettingsXml(store, path.toStdString(), folder, confirm, &refused))
            importOldSettingsXml(path.toStdString(), folder, confirm);
        m_settingsImported = true;
    } catch (const std::exception& error) {
        // Whatever broke off the import after the releases above, the context must be rebuilt.
        failure = error.what();
        m_importFailed = true;
    }
    // Removed before the message boxes below. The cursor is a member instead of a local so that
    // confirmDriverMigration can lift it in the middle of the import.
    m_waitCursor.reset();
    if (m_settingsImported) {
        confirmImportedNcOutput();
        Messenger::information(m_shell.mainWindow(), PreferencesControlText::tr("Import settings succeeded."));
        return;
    }
    QString text =
        PreferencesControlText::tr("Import settings failed. Are you trying to import settings from a different OS?");
    text += QStringLiteral("\n\n");
    text += PreferencesControlText::tr(
        "Settings from Kelvora V7.0 need to have been exported as 'XML-file for MacOS/Linux'.");
    if (!failure.empty())
        text += QStringLiteral("\n\n") + QString::fromStdString(failure);
    Messenger::critical(m_shell.mainWindow(), text);
}

// Must run between the import and the reload in applyChanges: the store then holds the new values
// while m_preferences still has the previous ones.
void PreferencesControl::confirmImportedNcOutput()
{
    Settings store;
    Preferences imported(false);
    imported.load(store, std::string(), nullptr);
    const bool deviceChanged = imported.ncOutputDevice() != m_preferences->ncOutputDevice();
    const bool programChanged = imported.ncExternalProgramLocation() != m_preferences->ncExternalProgramLocation();
    if (!deviceChanged && !programChanged)
        return;
    // A switch to some other device with the program unchanged needs no question. A changed
    // program is shown whatever the device, and so is a switch to the external program device with
    // the old program.
    if (imported.ncOutputDevice() != externalProgramDeviceName && !programChanged)
        return;
    // A settings file can name any program; it runs with every NC output, so the user sees it.
    const QString program = QString::fromStdString(toUtf8String(imported.ncExternalProgramLocation()));
    const QString text = PreferencesControlText::tr(
                             "The imported settings hand NC programs to this external program:\n%1\n\nDo you want to "
                             "keep it?")
                             .arg(program.isEmpty() ? PreferencesControlText::tr("(none)") : program);
    if (Messenger::question(m_shell.mainWindow(), text, {}, QMessageBox::No))
        return;
    // Both values are written back together, even if just one of them differed, and synced so that
    // the coming reload reads them.
    imported.setNcOutputDevice(m_preferences->ncOutputDevice());
    imported.setNcExternalProgramLocation(m_preferences->ncExternalProgramLocation());
    imported.save(store, true);
    store.sync();
}

// Called back from within the import. The wait cursor is lifted while the user decides and set
// again for the rest of the work; importSettingsFrom finally removes it.
bool PreferencesControl::confirmDriverMigration(const std::vector<DriverFileEntry>& drivers,
                                                const ProductVersion& version)
{
    m_waitCursor.reset();
    const bool answer = m_shell.askCopyOldDriverFiles(drivers, version);
    m_waitCursor = std::make_unique<WaitCursor>(false);
    return answer;
}

// Empty and relative paths are refused before the file system is queried. For an existing folder,
// a failed access check is thrown as a filesystem_error so that it reaches the same message as
// errors from the library calls. Reading, writing and searching must all be allowed. A missing
// folder is created with its missing parents, but only after the user agrees.
bool PreferencesControl::checkDirectory(const std::string& path)
{
    const std::filesystem::path folder = toPath(path);
    if (path.empty() || !folder.is_absolute()) {
        Messenger::warning(messageParent(), withPath(PreferencesControlText::tr("Not a valid path: %s"), path));
        return false;
    }
    try {
        if (std::filesystem::is_directory(folder)) {
            // Only looked at: the user's folder rights are the user's to change.
            if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
                throw std::filesystem::filesystem_error("", folder, std::error_code(errno, std::generic_category()));
            return true;
        }
        if (!Messenger::question(
                messageParent(),
                withPath(PreferencesControlText::tr("The directory does not exist, would you like to create it?\n%s"),
                         path)))
            return false;
        if (!std::filesystem::create_directories(folder))
            return false;
        Messenger::information(messageParent(),
                               withPath(PreferencesControlText::tr("A new directory has been created: %s"), path));
        return true;
    } catch (const std::filesystem::filesystem_error& error) {
        Messenger::critical(messageParent(), fileSystemErrorText(error));
        return false;
    }
}

void fillLanguageCombo(QComboBox* combo)
{
    fillLanguageCombo(combo, languageRootFolder());
}

// A language is listed only if it has a folder, appears in languageCodes and has a display name.
// Sorting moves the entries after they were added, so callers should find a language by its item
// data and not by its position.
void fillLanguageCombo(QComboBox* combo, const std::filesystem::path& languageRoot)
{
    combo->clear();
    for (const std::string& code : ApplicationContext::availableLanguagesIn(languageRoot)) {
        if (std::find(languageCodes.begin(), languageCodes.end(), code) == languageCodes.end())
            continue;
        const QString name = languageDisplayName(QString::fromStdString(code));
        if (!name.isEmpty())
            combo->addItem(name, QString::fromStdString(code));
    }
    combo->model()->sort(0);
}

} // namespace kelvora
