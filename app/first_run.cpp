/*
 * Decides at a start whether the user's settings are new, older than the latest set-up or current,
 * and acts on it. The decision compares two stored dates: the set-up date that recordSetup writes
 * for the machine and the settings date that handleSettings writes for the user as its last step.
 * AppInit keeps the outcome in flags, so checkSetup must run before handleSettings, and both
 * before initializeContext and applyAfterContext, which read those flags. The migrate and keep
 * questions go through one replaceable asker, so a batch run or a test can answer them without a
 * dialog.
 */
#include "app/first_run.h"

#include "app/load/context_load_control.h"
#include "app/kv_app.h"
#include "app/hook_slot.h"
#include "app/language_manager.h"
#include "foundation/core/product_version.h"
#include "foundation/platform/data_folder_seeder.h"
#include "foundation/preferences/preference_folders.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/legacy_key_store.h"
#include "foundation/settings/user_settings.h"
#include "model/settings/application_context.h"
#include "model/settings/settings_migration.h"
#include "model/settings/settings_transfer.h"
#include "ui/toolkit/ext_message_dialog.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/wait_cursor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPushButton>
#include <QStringList>

#include <exception>
#include <string>
#include <vector>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct AppInitText {
    Q_DECLARE_TR_FUNCTIONS(AppInit)
};

// Stored key names: renaming one orphans the values already written. The first four belong to the
// machine-wide SystemInitSettings, kPrivateSetupDate and kSettingsDate to the user's
// UserInitSettings.
const char* const kSetupDate = "SetupDate";
const char* const kFirstSetupDate = "FirstSetupDate";
const char* const kSetupRevision = "SetupRevision";
const char* const kSetupLanguage = "SetupLanguage";
const char* const kPrivateSetupDate = "PrivateSetupDate";
const char* const kSettingsDate = "SettingsDate";
const char* const kLanguageKey = "General/Language";
const char* const kRecentFileList = "RecentFileList";

std::uint64_t now()
{
    return static_cast<std::uint64_t>(QDateTime::currentSecsSinceEpoch());
}

// Only a click on the yes button gives true; a dialog closed in another way counts as no.
bool showTaskQuestion(QWidget* parent, const StartupQuestion& question)
{
    TaskDialog dialog(parent, QMessageBox::Question, question.caption);
    dialog.setTextFormat(Qt::RichText);
    dialog.setText(question.text);
    QPushButton* yes = dialog.addButton(QMessageBox::YesRole, question.yesText, QString());
    dialog.addButton(QMessageBox::NoRole, question.noText, QString());
    dialog.setHelpTopic(question.helpTopic);
    dialog.exec();
    return dialog.clickedButton() == yes;
}

// Holds the installed asker in a function-local static, which is built on first use and so is
// ready whenever a caller installs one. Empty means that ask() shows the dialog.
StartupQuestionAsker& asker()
{
    static StartupQuestionAsker current;
    return current;
}

kelvora::HookSlot<InitialSettingsRunner> initialSettingsSlot("setInitialSettingsRunner");

const InitialSettingsRunner& initialSettingsRunner()
{
    return initialSettingsSlot.get();
}

bool ask(QWidget* parent, const StartupQuestion& question)
{
    if (asker())
        return asker()(parent, question);
    return showTaskQuestion(parent, question);
}

QString productVersionText(const ProductVersion& version)
{
    return QString::fromStdString(version.toString());
}

// The language an older release ran in: its preferences' "General/Language".
QString previousLanguage(const ProductVersion& version)
{
    UserSettings settings(QStringLiteral("Preferences"), version.toString());
    const QString code = settings.value(kLanguageKey).toString();
    // Falls back to "en" just as readSetupLanguage does, so two missing values compare equal and
    // the migration question leaves out its language paragraph.
    return code.isEmpty() ? QStringLiteral("en") : code;
}

// Builds plain text with line feeds for Messenger::question, unlike migrateQuestionText, which
// turns them into HTML breaks for the rich text dialog.
QString copyOldDriversQuestion(const ProductVersion& oldVersion, const std::vector<std::string>& files)
{
    const QString current = productVersionText(ProductVersion::current());
    const QString old = productVersionText(oldVersion);
    QString text = QCoreApplication::translate(
                       "Txt", "Kelvora Version %1 has installed new driver files for your default machine and/or "
                              "postprocessor.")
                       .arg(current);
    // The names are appended after the placeholders of the first sentence are filled, and later
    // sentences fill theirs before they are joined on. A file name that contains "%1" therefore
    // stays as it is.
    for (const std::string& file : files)
        text += QStringLiteral("\n - ") + QString::fromStdString(file);
    text += QStringLiteral("\n")
            + QCoreApplication::translate(
                  "Txt",
                  "In case you prefer to keep using your old driver files Kelvora can now copy these from Version %1.")
                  .arg(old);
    text += QStringLiteral("\n")
            + QCoreApplication::translate(
                  "Txt", "This will overwrite the new V%1 drivers and thus disable new functionality for "
                         "this machine and/or postprocessor (in case present).")
                  .arg(current);
    text +=
        QStringLiteral("\n")
        + QCoreApplication::translate("Txt", "Do you want to copy the old V%1 driver files to V%2?").arg(old, current);
    return text;
}

} // namespace

// ---- the set-up record ----

std::uint64_t readSetupDate()
{
    // Text that is not a number reads 0 just like a missing value, and checkSetup takes 0 as never
    // set up.
    SystemInitSettings settings;
    return settings.value(kSetupDate, 0).toULongLong();
}

std::uint64_t readFirstSetupDate()
{
    SystemInitSettings settings;
    return settings.value(kFirstSetupDate, 0).toULongLong();
}

QString readSetupLanguage()
{
    SystemInitSettings settings;
    return settings.value(kSetupLanguage, QStringLiteral("en")).toString();
}

std::uint64_t readPrivateSetupDate()
{
    UserInitSettings settings;
    return settings.value(kPrivateSetupDate, 0).toULongLong();
}

std::uint64_t readSettingsDate()
{
    UserInitSettings settings;
    return settings.value(kSettingsDate, 0).toULongLong();
}

void writeSettingsDate()
{
    UserInitSettings settings;
    settings.setValue(kSettingsDate, QVariant::fromValue<qulonglong>(now()));
}

// One time value serves all the dates, because checkSetup later tests SetupDate and
// PrivateSetupDate for equality. Example: a first set-up at 1000 stores 1000 three times; a second
// at 2000 moves SetupDate and PrivateSetupDate to 2000 and leaves FirstSetupDate at 1000. Another
// user of the machine keeps an older private date or none, and so does not match.
void recordSetupDates()
{
    const std::uint64_t time = now();
    bool written = false;
    {
        SystemInitSettings settings;
        settings.setValue(kSetupDate, QVariant::fromValue<qulonglong>(time));
        if (settings.value(kFirstSetupDate, 0).toULongLong() == 0)
            settings.setValue(kFirstSetupDate, QVariant::fromValue<qulonglong>(time));
        // The write is forced out here because status() can only tell of a failed write once it
        // has been attempted.
        settings.sync();
        written = settings.status() == QSettings::NoError;
    }
    // Without this condition a user who may not write the machine-wide store would get a private
    // date that matches no recorded set-up.
    if (written) {
        UserInitSettings settings;
        settings.setValue(kPrivateSetupDate, QVariant::fromValue<qulonglong>(time));
    }
}

void recordSetupLanguage(const QString& code)
{
    SystemInitSettings settings;
    settings.setValue(kSetupLanguage, code);
}

void recordSetupRevision()
{
    SystemInitSettings settings;
    settings.setValue(kSetupRevision, buildNumber());
}

void recordSetup(const QString& languageCode)
{
    recordSetupDates();
    recordSetupLanguage(languageCode);
    recordSetupRevision();
}

// Settings dates 0 and 1 both mean never initialised, and then the set-up date does not matter.
// Otherwise the comparison is strict: settings 1500 with set-up 2000 is a new set-up, while 2000
// with 2000 or 2500 with 2000 leaves both flags false, an ordinary start. The two flags are never
// set together.
StartKind classifyStart(std::uint64_t settingsDate, std::uint64_t setupDate)
{
    StartKind kind;
    if (settingsDate < 2)
        kind.firstRun = true;
    else
        kind.newSetup = settingsDate < setupDate;
    return kind;
}

void answerStartupQuestionsUnattended()
{
    // The note is issued before the answer is returned, so the messages show what was decided.
    // With the questions built in this file, the run declines migration and keeps existing
    // settings.
    setStartupQuestionAsker([](QWidget* parent, const StartupQuestion& question) {
        Messenger::information(parent, question.unattendedNote);
        return question.unattendedAnswer;
    });
}

StartupQuestionAsker setStartupQuestionAsker(StartupQuestionAsker next)
{
    // The moved-from function is in an unspecified state, so the next line must assign it even
    // when the new asker is empty.
    StartupQuestionAsker previous = std::move(asker());
    asker() = std::move(next);
    return previous;
}

InitialSettingsRunner setInitialSettingsRunner(InitialSettingsRunner next)
{
    return initialSettingsSlot.exchange(std::move(next));
}

// ---- AppInit ----

AppInit::AppInit(QObject* parent, const ILegacyKeyStore* keys) : QObject(parent), m_keys(keys)
{
    // m_keys is the pointer that gets used. It refers either to the caller's store, which is not
    // owned and must outlive this object, or to the platform store that m_platformKeys owns.
    if (!m_keys) {
        m_platformKeys = platformLegacyKeyStore();
        m_keys = m_platformKeys.get();
    }
}

// Defined here because the header only forward-declares ILegacyKeyStore, and destroying the
// unique_ptr needs the complete type.
AppInit::~AppInit() = default;

// Fills m_firstRun, m_newSetup and m_languageChanged, on which the later steps depend. A first run
// takes the set-up language unconditionally and leaves m_languageChanged false; that flag is set
// only when a new set-up replaces a different stored language.
bool AppInit::checkSetup()
{
    const std::uint64_t setupDate = readSetupDate();
    if (setupDate == 0) {
        Messenger::critical(nullptr, QStringLiteral("First run Kelvora Setup"));
        return false;
    }
    const StartKind kind = classifyStart(readSettingsDate(), setupDate);
    m_firstRun = kind.firstRun;
    m_newSetup = kind.newSetup;
    const QString setupLanguage = readSetupLanguage();
    if (m_firstRun) {
        Preferences::storeLanguage(setupLanguage);
    } else if (m_newSetup && setupDate == readPrivateSetupDate()) {
        // The user ran this set-up: the language chosen there is theirs.
        if (Preferences::storedLanguage() != setupLanguage) {
            // Stored only on a difference, so that applyAfterContext renames the default project's
            // items just when the language really changed.
            Preferences::storeLanguage(setupLanguage);
            m_languageChanged = true;
        }
    }
    return true;
}

void AppInit::handleSettings()
{
    if (!m_firstRun && !m_newSetup)
        return;
    // The user's data folder gets what this release installed and the user does not have yet,
    // before older drivers may be taken over on top of it.
    const platform::SeedResult seeded = platform::seedDataFolders();
    // A file that could not be copied is only logged; the start goes on without it.
    for (const auto& path : seeded.failed)
        qWarning("Data file not copied to the user's data folder: %s", path.string().c_str());
    if (m_firstRun) {
        // The older release's defaults are read even if it turns out to have no settings to
        // migrate or the user declines, because the initial settings dialog is then offered these
        // values.
        ProductVersion previous;
        if (findPreviousVersion(*m_keys, previous))
            readPreviousDefaults(previous);
        const bool migrated = offerMigration();
        m_settingsReset = false;
        // The initial settings dialog is for users who took nothing over. Accepting the migration
        // skips it, whatever the migration's result.
        m_showInitialSettings = !migrated;
    } else {
        // Must come before a reset, which clears the "Defaults" and "Preferences" groups these
        // values come from. After a reset the initial settings dialog can still offer the former
        // machine, unit and operation type.
        readCurrentDefaults();
        const bool keep = askKeepSettings();
        if (!keep)
            resetToFactorySettings();
        m_settingsReset = m_showInitialSettings = !keep;
    }
    // Runs after migration or reset, so values taken over from an older release win and only the
    // gaps are filled.
    ensureDefaults();
    // Written last: from now on the settings date is not older than the set-up date, so the next
    // start asks nothing. A start that ends before this point is classified the same way again and
    // repeats the questions.
    writeSettingsDate();
}

// The machine's key depends on the release: 7.0 and later keep it under the project, 6.1 under the
// first part. For another release m_offer.machine stays empty, while unit and operation type are
// read regardless and give -1 when missing.
void AppInit::readPreviousDefaults(const ProductVersion& version)
{
    UserSettings settings(QString(), version.toString());
    m_offer.distanceUnit = settings.value("Preferences/Units/DistanceUnit", -1).toInt();
    m_offer.operationType = settings.value("Defaults/Part0 Operation0/OperationType", -1).toInt();
    if (version >= ProductVersion(7, 0))
        m_offer.machine = settings.value("Defaults/Kelvora Project/Machine").toString();
    else if (version == ProductVersion(6, 1))
        m_offer.machine = settings.value("Defaults/Part0/Machine").toString();
}

void AppInit::readCurrentDefaults()
{
    UserSettings settings;
    m_offer.machine = settings.value("Defaults/Kelvora Project/Machine").toString();
    m_offer.distanceUnit = settings.value("Preferences/Units/DistanceUnit", -1).toInt();
    m_offer.operationType = settings.value("Defaults/Part0 Operation0/OperationType", -1).toInt();
}

// The order matters: the first call fills in the version that the second one looks up. A release
// that is found but has no settings gives false.
bool AppInit::findPreviousSettings(ProductVersion& version) const
{
    return findPreviousVersion(*m_keys, version) && hasOldSettings(*m_keys, version);
}

// Returns whether the user accepted the offer, not whether the migration worked; the message at
// the end tells the user that. False means no old settings were found or the user declined, and
// nothing has been changed.
bool AppInit::offerMigration()
{
    ProductVersion previous;
    if (!findPreviousSettings(previous))
        return false;
    const QString oldLanguage = previousLanguage(previous);
    const QString setupLanguage = readSetupLanguage();
    if (!askMigrate(previous, oldLanguage, setupLanguage))
        return false;
    // Asked before the wait cursor appears and before anything is copied, so the answer covers the
    // whole migration.
    const bool copyOld = askCopyOldDrivers(previous);

    bool succeeded = false;
    {
        WaitCursor busy(true);
        if (previous >= ProductVersion(7, 0)) {
            try {
                // The driver answer is passed inverted. The settings date is still the one from
                // before this start, since handleSettings writes the new one only after this
                // returns.
                succeeded = migrateFromVersionGroup(previous, defaultDriversLocation(), !copyOld, readSettingsDate());
            } catch (const std::exception&) {
                // An exception becomes a failed result, so the user gets a message and the start
                // continues.
                succeeded = false;
            }
        }
        // Releases up to 6.1 kept their settings in a tree this platform never had; taking
        // them over fails and is reported as such.
    }
    Messenger::information(m_dialogParent, succeeded ? AppInitText::tr("Migrate settings succeeded")
                                                     : AppInitText::tr("Migrate settings failed"));
    return true;
}

QString AppInit::migrateQuestionText(const ProductVersion& oldVersion, const ProductVersion& thisVersion,
                                     const QString& oldLanguage, const QString& setupLanguage)
{
    const QString old = productVersionText(oldVersion);
    const QString current = productVersionText(thisVersion);
    QString text = AppInitText::tr("A new version of Kelvora has been installed") + AppInitText::tr(".");
    text +=
        QStringLiteral(" ") + AppInitText::tr("Your old personal settings of Kelvora %1 are still available.").arg(old);
    text += QStringLiteral(" ") + AppInitText::tr("If you want you can now let Kelvora migrate your old settings.")
            + QStringLiteral("\n\n");
    // Example: an old release in "de" and a set-up in "en" adds this paragraph; equal codes leave
    // it out.
    if (oldLanguage != setupLanguage)
        text +=
            AppInitText::tr("Your Kelvora %1 was configured to run in %2. This language setting will not be migrated.")
                .arg(old, languageDisplayName(oldLanguage))
            + QStringLiteral("\n\n");
    text += AppInitText::tr(
                "In addition to migrating all defaults and preferences, this function will also copy the old V%1 "
                "drivers for <b>your default machine, postprocessor and cutter(s)</b> to the V%2 drivers folder. If "
                "the machine and/or postprocessor have the same name as existing V%2 drivers you will be asked to "
                "overwrite them or not.")
                .arg(old, current)
            + QStringLiteral("\n\n");
    text += AppInitText::tr(
                "<b>Any other machines, postprocessors and cutters</b> that you have added or changed will not be "
                "copied! In case needed you can manually copy these driver files from the V%1 drivers folder to the "
                "V%2 drivers folder.")
                .arg(old, current)
            + QStringLiteral("\n\n");
    text += AppInitText::tr("Please read the Help for more information.") + QStringLiteral("\n\n");
    text += AppInitText::tr("Would you like to migrate your old settings now?");
    if (oldVersion >= ProductVersion(6, 1))
        text += QStringLiteral("\n")
                + AppInitText::tr(
                    "(You can also migrate manually later, via Preferences -> Advanced -> Export/Import settings)");
    // The dialog shows rich text, where a line feed is mere white space. Replacing them all at the
    // end also covers line feeds inside translated texts.
    return text.replace(QStringLiteral("\n"), QStringLiteral("<br>"));
}

// The unattended answer keeps its default of false, so a batch run leaves the older release's
// settings untouched.
bool AppInit::askMigrate(const ProductVersion& oldVersion, const QString& oldLanguage, const QString& setupLanguage)
{
    StartupQuestion question;
    question.caption = AppInitText::tr("Migrate settings?");
    question.text = migrateQuestionText(oldVersion, ProductVersion::current(), oldLanguage, setupLanguage);
    question.yesText = AppInitText::tr("Yes, migrate old settings");
    question.noText = AppInitText::tr("No, thank you");
    question.helpTopic = QStringLiteral("hidd_migrate_settings.htm");
    question.unattendedNote = AppInitText::tr("The settings of Kelvora %1 were found: the batch output does not "
                                              "migrate them.")
                                  .arg(productVersionText(oldVersion));
    return ask(m_dialogParent, question);
}

// True also when no file would be replaced, as there is then nothing to ask. This question
// bypasses ask(), but it is reached only after a yes to the migration, which an unattended run
// answers with no.
bool AppInit::askCopyOldDrivers(const ProductVersion& oldVersion)
{
    std::vector<std::string> files;
    {
        WaitCursor busy(true);
        existingDefaultMachineFiles(oldVersion, defaultDriversLocation(), files);
    }
    if (files.empty())
        return true;
    return Messenger::question(m_dialogParent, copyOldDriversQuestion(oldVersion, files));
}

// Differs from AppInit's own question in comparing the given drivers with the drivers folder of
// the running context's preferences. Without a context the list stays empty and the answer is
// true.
bool askCopyOldDriverFiles(QWidget* parent, const std::vector<DriverFileEntry>& drivers, const ProductVersion& version)
{
    std::vector<std::string> files;
    if (ApplicationContext* context = ApplicationContext::instance())
        existingDefaultMachineFiles(drivers, context->preferences().driversLocation(), files);
    if (files.empty())
        return true;
    return Messenger::question(parent, copyOldDriversQuestion(version, files));
}

bool AppInit::askKeepSettings()
{
    StartupQuestion question;
    question.caption = AppInitText::tr("Keep settings?");
    question.text = AppInitText::tr("Kelvora has been re-installed. Your old personal settings are still available.")
                    + QStringLiteral("<br><br>")
                    + AppInitText::tr("Would you like to keep your old personal settings?");
    question.yesText = AppInitText::tr("Yes, keep personal settings");
    question.noText = AppInitText::tr("No, reset to factory settings");
    question.helpTopic = QStringLiteral("hidd_keep_settings.htm");
    // Nothing is lost unattended: the old settings stay.
    question.unattendedAnswer = true;
    question.unattendedNote =
        AppInitText::tr("Kelvora has been re-installed. The batch output keeps your old personal settings.");
    return ask(m_dialogParent, question);
}

void AppInit::resetToFactorySettings()
{
    // Language and recent files are saved first because the groups cleared below include the ones
    // that hold them, and they are written back afterwards.
    const QString language = Preferences::storedLanguage();
    QStringList recentFiles;
    {
        UserSettings settings(QStringLiteral("Settings"));
        recentFiles = settings.value(kRecentFileList).toStringList();
    }
    for (const char* group : {"Settings", "Defaults", "Preferences", "Custom"}) {
        UserSettings settings(QString::fromLatin1(group));
        settings.remove(QString());
    }
    Preferences::storeLanguage(language);
    if (!recentFiles.isEmpty()) {
        UserSettings settings(QStringLiteral("Settings"));
        settings.setValue(kRecentFileList, recentFiles);
    }
}

void AppInit::ensureDefaults()
{
    {
        UserCustomSettings custom;
        const std::pair<const char*, QVariant> defaults[] = {
            {"NumReducedInitialPaths", 1},
            {"NeverStayLow", false},
            {"AnimationAutoRepeat", false},
            {"AnimationAutoRepeatDelay", 0},
        };
        // Only missing keys are written, so a value the user set to false or 0 survives each later
        // call.
        for (const auto& [key, value] : defaults)
            if (!custom.contains(key))
                custom.setValue(key, value);
    }
    UserPreferences preferences;
    const char* const nativeFile = "Advanced/UserInterface/UseNativeFileDialog";
    const char* const nativeFolder = "Advanced/UserInterface/UseNativeFolderDialog";
    const char* const nativeColor = "Advanced/UserInterface/UseNativeColorDialog";
    if (!preferences.contains(nativeFile))
        preferences.setValue(nativeFile, true);
    // Follows the file dialog's setting, which exists by now: a user who had turned native file
    // dialogs off gets non-native folder dialogs too, instead of a fixed true.
    if (!preferences.contains(nativeFolder))
        preferences.setValue(nativeFolder, preferences.value(nativeFile, true).toBool());
    if (!preferences.contains(nativeColor))
        preferences.setValue(nativeColor, true);
}

void AppInit::initializeContext(ApplicationContext& context)
{
    ContextLoadControl control(m_dialogParent,
                               m_firstRun ? ContextLoadControl::Start::First : ContextLoadControl::Start::Later);
    context.initialize(control, std::string());
}

void AppInit::applyAfterContext(ApplicationContext& context)
{
    // Applies to kept settings only. After a reset the "Preferences" group has already been
    // cleared.
    if (m_newSetup && !m_settingsReset)
        context.preferences().resetSubfolderLocations();
    if (m_languageChanged)
        LanguageManager::applyDefaultNamesToDefaultProject(context);
    // The runner may be empty, and calling an empty std::function would throw, so the step is
    // skipped then.
    if (m_showInitialSettings && initialSettingsRunner())
        initialSettingsRunner()(m_dialogParent, m_offer);
}

void AppInit::finishStart(KvApp* app, ApplicationContext& context)
{
    // A missing shapes folder brings a warning but does not stop the start, and the machine
    // picture is still loaded. A null app skips only the picture.
    if (!context.loadSupportTabShapes())
        Messenger::warning(
            m_dialogParent,
            AppInitText::tr("The location for the support tabs cannot be found.\nPlease re-install Kelvora."));
    if (app)
        app->loadMachinePicture();
}

} // namespace kelvora
