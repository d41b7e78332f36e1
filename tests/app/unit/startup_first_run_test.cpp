/*
 * Follows the start-up from the recorded set-up date to the finished start, with the settings
 * stores as its input and output. Comparing the set-up date with the user's settings date makes a
 * start a first run, a new set-up or an ordinary one. AppInit is then driven in a fixed order:
 * checkSetup decides and adopts the language, handleSettings asks, migrates or resets and writes
 * defaults, applyAfterContext needs the application context, and finishStart comes last. The
 * fixture replaces questions, dialogs and message boxes with recorders, so no test waits for a
 * user.
 */
#include "app/first_run.h"

#include "foundation/core/product_version.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/legacy_key_store.h"
#include "foundation/settings/user_settings.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "projectfile/stored_default_project.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>
#include <vector>

namespace kelvora {
namespace {

// Both stores empty, every start-up question recorded and answered from a queue.
class StartupFirstRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before as well as after each test, so that values left by an interrupted run
        // cannot decide the kind of start.
        clearStores();
        // Setting an asker returns the one before it, which is kept so that TearDown can put it
        // back.
        m_previousAsker = setStartupQuestionAsker([this](QWidget*, const StartupQuestion& q) {
            questions.push_back(q);
            // With no answer queued the reply is yes. A test that needs a no, or that depends on
            // the reply, has to fill the queue first.
            if (answers.empty())
                return true;
            const bool answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        // The offer is only recorded and no dialog opens, so its contents can be checked
        // afterwards.
        m_previousRunner =
            setInitialSettingsRunner([this](QWidget*, const InitialSettingsOffer& offer) { offers.push_back(offer); });
    }
    void TearDown() override
    {
        // The recorders capture this fixture. Left installed, they would be called after it has
        // been destroyed.
        setStartupQuestionAsker(std::move(m_previousAsker));
        setInitialSettingsRunner(std::move(m_previousRunner));
        clearStores();
    }

    // Static and free of fixture state, so tests that loop over rows can also call it to start
    // each row from empty stores.
    static void clearStores()
    {
        UserSettings().clear();
        SystemSettings().clear();
    }
    // The set-up's own record lives in the system store, the user's dates in the user store. The
    // tests choose the kind of start by writing to these two.
    static void writeSystem(const char* key, const QVariant& value) { SystemInitSettings().setValue(key, value); }
    static void writeUserInit(const char* key, const QVariant& value) { UserInitSettings().setValue(key, value); }

    test::ScriptedMessageRunner messages;
    std::vector<StartupQuestion> questions;
    std::vector<bool> answers;
    std::vector<InitialSettingsOffer> offers;
    InMemoryLegacyKeyStore keys; // no older release

private:
    StartupQuestionAsker m_previousAsker;
    InitialSettingsRunner m_previousRunner;
};

// A settings date of 0 or 1 means never initialised and makes a first run, whatever the set-up
// date. From 2 on, the start is a new set-up if the settings are older than the set-up: 999
// against 1000 is, 1000 against 1000 is not. Both flags are never set together in these rows.
TEST(StartupKind, DecisionTable)
{
    struct Case {
        const char* name;
        std::uint64_t settingsDate, setupDate;
        bool firstRun, newSetup;
    };
    const std::vector<Case> cases = {
        {"never initialised", 0, 1000, true, false},
        {"settings date 1 counts as never", 1, 1000, true, false},
        {"settings date 2 is initialised", 2, 1000, false, true},
        {"set up again since", 999, 1000, false, true},
        {"same date", 1000, 1000, false, false},
        {"settings newer than the set-up", 1001, 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StartKind kind = classifyStart(c.settingsDate, c.setupDate);
        EXPECT_EQ(kind.firstRun, c.firstRun);
        EXPECT_EQ(kind.newSetup, c.newSetup);
    }
}

TEST_F(StartupFirstRun, SetupRecordIsWrittenAndReadBack)
{
    recordSetup(QStringLiteral("de"));
    const std::uint64_t setupDate = readSetupDate();
    EXPECT_GT(setupDate, 1u);
    EXPECT_EQ(readSetupLanguage(), QStringLiteral("de"));
    // The user's private copy equals the system's date. This equality later tells a set-up the
    // user ran from one run by somebody else.
    EXPECT_EQ(readPrivateSetupDate(), setupDate);
    EXPECT_EQ(SystemInitSettings().value("SetupRevision").toInt(), buildNumber());
    EXPECT_EQ(SystemInitSettings().value("FirstSetupDate").toULongLong(), setupDate);

    // A later set-up keeps the first set-up date.
    writeSystem("FirstSetupDate", 5);
    // Only the dates are recorded again. The 5 written above must survive, which shows that an
    // existing first date is not overwritten.
    recordSetupDates();
    EXPECT_EQ(SystemInitSettings().value("FirstSetupDate").toULongLong(), 5u);
}

TEST_F(StartupFirstRun, WithoutSetupRecordTheStartEndsAfterTheMessage)
{
    // The answer has to be queued before checkSetup runs, because the box is raised inside that
    // call.
    messages.answer(QMessageBox::Ok);
    AppInit init(nullptr, &keys);
    EXPECT_FALSE(init.checkSetup());
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, QStringLiteral("First run Kelvora Setup"));
    EXPECT_EQ(messages.requests[0].icon, QMessageBox::Critical);
}

TEST_F(StartupFirstRun, FirstRunTakesTheSetupLanguageOffersTheDialogAndWritesDefaults)
{
    // A set-up date without any settings date makes this a first run.
    writeSystem("SetupDate", 1000);
    writeSystem("SetupLanguage", "nl");
    Preferences::storeLanguage("de");
    UserCustomSettings().setValue("NeverStayLow", true); // a value the user has keeps it

    AppInit init(nullptr, &keys);
    ASSERT_TRUE(init.checkSetup());
    EXPECT_TRUE(init.firstRun());
    // The set-up's language has already replaced the stored "de" here, before handleSettings is
    // called.
    EXPECT_EQ(Preferences::storedLanguage(), QStringLiteral("nl"));
    init.handleSettings();

    // No older release on this platform: no migration question, the initial settings dialog.
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(init.showInitialSettings());
    // Nothing was stored beforehand, so the offer carries its unset values: an empty machine name
    // and -1 for both numbers.
    EXPECT_EQ(init.initialSettingsOffer().machine, QString());
    EXPECT_EQ(init.initialSettingsOffer().distanceUnit, -1);
    EXPECT_EQ(init.initialSettingsOffer().operationType, -1);
    // handleSettings has stamped the settings. A date of at least 2 keeps the next start from
    // counting as a first run again.
    EXPECT_GE(readSettingsDate(), 2u);

    UserCustomSettings custom;
    EXPECT_EQ(custom.value("NumReducedInitialPaths").toInt(), 1);
    EXPECT_TRUE(custom.value("NeverStayLow").toBool());
    // The fallback is the opposite of the expected value, so a key that was never written makes
    // the check fail. The -1 in the next check does the same.
    EXPECT_FALSE(custom.value("AnimationAutoRepeat", true).toBool());
    EXPECT_EQ(custom.value("AnimationAutoRepeatDelay", -1).toInt(), 0);
    UserPreferences preferences;
    EXPECT_TRUE(preferences.value("Advanced/UserInterface/UseNativeFileDialog").toBool());
    EXPECT_TRUE(preferences.value("Advanced/UserInterface/UseNativeFolderDialog").toBool());
    EXPECT_TRUE(preferences.value("Advanced/UserInterface/UseNativeColorDialog").toBool());
}

TEST_F(StartupFirstRun, FolderDialogDefaultFollowsTheFileDialogChoice)
{
    // The file dialog choice is stored before the defaults are filled in. The missing folder value
    // follows it, while the colour value becomes true regardless.
    UserPreferences().setValue("Advanced/UserInterface/UseNativeFileDialog", false);
    AppInit::ensureDefaults();
    EXPECT_FALSE(UserPreferences().value("Advanced/UserInterface/UseNativeFolderDialog").toBool());
    EXPECT_TRUE(UserPreferences().value("Advanced/UserInterface/UseNativeColorDialog").toBool());
}

TEST_F(StartupFirstRun, OrdinaryStartChangesNothing)
{
    writeSystem("SetupDate", 1000);
    // 2000 is later than the set-up's 1000, so the start is neither a first run nor a new set-up.
    writeUserInit("SettingsDate", 2000);
    AppInit init(nullptr, &keys);
    ASSERT_TRUE(init.checkSetup());
    init.handleSettings();
    EXPECT_FALSE(init.firstRun());
    EXPECT_FALSE(init.newSetup());
    EXPECT_EQ(readSettingsDate(), 2000u);
    // Defaults are not filled in on an ordinary start: the absent key stays absent.
    EXPECT_FALSE(UserCustomSettings().contains("NumReducedInitialPaths"));
    EXPECT_TRUE(questions.empty());
}

TEST_F(StartupFirstRun, NewSetupAsksToKeepTheSettings)
{
    struct Case {
        const char* name;
        bool keep;
        // If this equals the system's set-up date, the set-up language "fr" replaces the user's
        // "de". With 1 the set-up was someone else's and the user's language stays, whether the
        // settings are kept or reset.
        std::uint64_t privateSetupDate; // 3000: the user ran the set-up
        const char* languageAfter;
        bool languageChanged;
    };
    const std::vector<Case> cases = {
        {"keep, own set-up", true, 3000, "fr", true},
        {"reset, own set-up", false, 3000, "fr", true},
        {"keep, someone else's set-up", true, 1, "de", false},
        {"reset, someone else's set-up", false, 1, "de", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before has stamped the settings and perhaps reset them, so every row builds its
        // stores anew.
        clearStores();
        questions.clear();
        writeSystem("SetupDate", 3000);
        writeSystem("SetupLanguage", "fr");
        // 2000 lies before the set-up's 3000, which makes this a new set-up and not a first run.
        writeUserInit("SettingsDate", 2000);
        // The explicit qulonglong is needed because std::uint64_t may be unsigned long, for which
        // QVariant has no unambiguous constructor.
        writeUserInit("PrivateSetupDate", QVariant::fromValue<qulonglong>(c.privateSetupDate));
        Preferences::storeLanguage("de");
        // From here on each of the four groups gets at least one value, so a reset that forgets a
        // group shows up below.
        UserSettings(QStringLiteral("Settings")).setValue("RecentFileList", QStringList{"/p/a.kvj", "/p/b.kvj"});
        UserSettings(QStringLiteral("Settings")).setValue("ShowStatusBar", false);
        UserDefaults().setValue("Kelvora Project/Machine", "Mill 3");
        UserPreferences().setValue("Units/DistanceUnit", 1);
        UserCustomSettings().setValue("NeverStayLow", true);
        answers = {c.keep};

        AppInit init(nullptr, &keys);
        ASSERT_TRUE(init.checkSetup());
        EXPECT_TRUE(init.newSetup());
        // The language is settled in checkSetup, before the question is asked, so the answer
        // cannot influence it.
        EXPECT_EQ(init.languageChanged(), c.languageChanged);
        init.handleSettings();

        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].caption, QStringLiteral("Keep settings?"));
        EXPECT_EQ(questions[0].yesText, QStringLiteral("Yes, keep personal settings"));
        EXPECT_EQ(questions[0].noText, QStringLiteral("No, reset to factory settings"));
        // The offer still knows the machine and the unit after a reset has erased both, so they
        // must be read before the groups are cleared.
        EXPECT_EQ(init.initialSettingsOffer().machine, QStringLiteral("Mill 3"));
        EXPECT_EQ(init.initialSettingsOffer().distanceUnit, 1);
        EXPECT_EQ(init.settingsReset(), !c.keep);
        EXPECT_EQ(init.showInitialSettings(), !c.keep);
        // The settings are now newer than the set-up, so the question is not asked again at the
        // next start.
        EXPECT_EQ(readSettingsDate() >= 3000, true);

        // The language and the recent files survive a reset; everything else of the four
        // groups goes, and the defaults come back.
        EXPECT_EQ(Preferences::storedLanguage(), QString::fromLatin1(c.languageAfter));
        EXPECT_EQ(UserSettings(QStringLiteral("Settings")).value("RecentFileList").toStringList(),
                  (QStringList{"/p/a.kvj", "/p/b.kvj"}));
        EXPECT_EQ(UserSettings(QStringLiteral("Settings")).contains("ShowStatusBar"), c.keep);
        EXPECT_EQ(UserDefaults().contains("Kelvora Project/Machine"), c.keep);
        EXPECT_EQ(UserPreferences().contains("Units/DistanceUnit"), c.keep);
        EXPECT_EQ(UserCustomSettings().value("NeverStayLow").toBool(), c.keep);
        // The default is present after both answers: keeping the settings also fills in keys that
        // were missing.
        EXPECT_EQ(UserCustomSettings().value("NumReducedInitialPaths").toInt(), 1);
    }
}

// On Linux the older releases are the version groups of the one settings file: a first start
// beside an "[8.0]" group offers to take it over; a group this platform never had (6.0) does not.
TEST_F(StartupFirstRun, FirstRunOffersTheOlderVersionGroupOfTheSettingsFile)
{
    struct Case {
        const char* name;
        const char* oldGroup;
        bool migrate;
        bool asked;
    };
    const std::vector<Case> cases = {
        {"8.0 taken over", "8.0", true, true},
        {"8.0 declined", "8.0", false, true},
        {"7.2 taken over", "7.2", true, true},
        {"6.0 never ran here", "6.0", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings file(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillon Works"),
                       QStringLiteral("Kelvora"));
        // Removes the groups of all versions, so that only the one written below can be found.
        file.clear();
        clearStores();
        questions.clear();
        file.setValue(QStringLiteral("%1/Preferences/Units/DistanceUnit").arg(c.oldGroup), 1);
        // Writes the old group to disk before AppInit looks for older releases.
        file.sync();
        writeSystem("SetupDate", 1000);
        answers = {c.migrate};
        // The success message appears only when a migration takes place, so only then is an answer
        // queued.
        if (c.asked && c.migrate)
            messages.answer(QMessageBox::Ok);

        AppInit init(nullptr); // the platform's own store: the settings file
        ASSERT_TRUE(init.checkSetup());
        ASSERT_TRUE(init.firstRun());
        init.handleSettings();

        ASSERT_EQ(questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(questions[0].caption, QStringLiteral("Migrate settings?"));
            EXPECT_TRUE(questions[0].text.contains(QStringLiteral("settings of Kelvora %1 are").arg(c.oldGroup)));
        }
        const bool migrated = c.asked && c.migrate;
        if (migrated) {
            ASSERT_EQ(messages.requests.size(), 1u);
            EXPECT_EQ(messages.requests[0].text, QStringLiteral("Migrate settings succeeded"));
        }
        // Migrated settings make the initial settings dialog unnecessary. A declined or absent
        // offer leaves it due.
        EXPECT_EQ(init.showInitialSettings(), !migrated);
        // The old group held 1. Reading it without a version group proves that it was copied, and
        // the fallback 0 stands for no copy.
        EXPECT_EQ(UserPreferences().value("Units/DistanceUnit", 0).toInt(), migrated ? 1 : 0);
        // The runner belongs to the fixture and lives through all rows, so its requests are
        // emptied by hand to keep the count of one valid.
        messages.requests.clear();
        file.clear();
    }
}

TEST_F(StartupFirstRun, AfterTheContextNamesDialogAndSupportTabCheck)
{
    struct Case {
        const char* name;
        bool keep;
    };
    for (const Case c : {Case{"kept", true}, Case{"reset", false}}) {
        SCOPED_TRACE(c.name);
        clearStores();
        messages.requests.clear();
        offers.clear();
        // A new set-up the user ran in another language: the default project gets the names of
        // the language now in force (English here).
        writeSystem("SetupDate", 3000);
        writeSystem("SetupLanguage", "fr");
        writeUserInit("SettingsDate", 2000);
        writeUserInit("PrivateSetupDate", 3000);
        UserDefaults().setValue("Kelvora Project/Machine", "Mill 3");
        answers = {c.keep};

        ApplicationContext context;
        context.setDefaultProject(StoredDefaultProject::create());
        // A name that differs from the English default, so that the renaming below can be seen.
        context.defaultProject()->project()->setName("Projet");

        AppInit init(nullptr, &keys);
        ASSERT_TRUE(init.checkSetup());
        ASSERT_TRUE(init.languageChanged());
        init.handleSettings();
        // Renames the default project and, after a reset, runs the initial settings. It comes
        // after handleSettings because that call decides whether there was a reset.
        init.applyAfterContext(context);
        EXPECT_EQ(context.defaultProject()->project()->name(), "Untitled");
        // The initial settings follow a reset only, with what was stored before it.
        ASSERT_EQ(offers.size(), c.keep ? 0u : 1u);
        if (!c.keep) {
            EXPECT_EQ(offers[0].machine, QStringLiteral("Mill 3"));
        }

        // No shapes in the supports folder (the start may have copied the build's own).
        std::filesystem::remove_all(context.preferences().supportsLocation());
        // The answer is for the missing support tabs message, which finishStart raises when the
        // folder is gone.
        messages.answer(QMessageBox::Ok);
        init.finishStart(nullptr, context);
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text,
                  QStringLiteral("The location for the support tabs cannot be found.\nPlease re-install Kelvora."));
    }
}

TEST(StartupMigrationQuestion, TextPieces)
{
    struct Case {
        const char* name;
        ProductVersion old;
        const char* oldLanguage;
        // The language line appears when the old language differs from the current "en". The
        // manual hint depends on the old version alone and starts at 6.1.
        bool languageLine, manualHint;
    };
    const std::vector<Case> cases = {
        {"same language, 7.2", {7, 2}, "en", false, true},
        {"other language, 8.0", {8, 0}, "de", true, true},
        {"6.1 still gets the manual hint", {6, 1}, "en", false, true},
        {"6.0 does not", {6, 0}, "en", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = AppInit::migrateQuestionText(c.old, ProductVersion(8, 1),
                                                          QString::fromLatin1(c.oldLanguage), QStringLiteral("en"));
        const QString old = QString::fromStdString(c.old.toString());
        EXPECT_TRUE(text.startsWith(QStringLiteral("A new version of Kelvora has been installed. Your old personal "
                                                   "settings of Kelvora ")
                                    + old + QStringLiteral(" are still available. If you want")));
        // The text uses <br> for its breaks, so a plain newline must not slip in.
        EXPECT_FALSE(text.contains(u'\n'));
        EXPECT_EQ(text.contains(QStringLiteral("was configured to run in")), c.languageLine);
        EXPECT_TRUE(text.contains(QStringLiteral("copy the old V") + old));
        EXPECT_TRUE(text.contains(QStringLiteral("to the V8.1 drivers folder")));
        // The hint is checked at the very end of the text, so a piece appended after it would
        // break the first three rows.
        EXPECT_EQ(text.endsWith(QStringLiteral("<br>(You can also migrate manually later, via Preferences -> Advanced "
                                               "-> Export/Import settings)")),
                  c.manualHint);
        EXPECT_TRUE(text.contains(QStringLiteral("Please read the Help for more information.<br><br>Would you like")));
    }
}

} // namespace
} // namespace kelvora
