// The preferences controller: what a run of the dialog leaves in the live preferences and the
// settings file, when the project must be closed, the folder check, the language list, and
// the settings export and import.

#include "dialogs/preferences/dlg_preferences_general_page.h"

#include "dialogs/preferences/preferences_fixture.h"

#include "foundation/core/constants.h"
#include "model/settings/settings_transfer.h"
#include "ui/toolkit/combo_box.h"
#include "support/test_env.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/stacked_widget.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvora::test {
namespace {

namespace fs = std::filesystem;

// The help page of the dialog has a heading for each tab, under the tab's own name, in the
// dialog's order: a user looking for "Colors" finds "Colors".
TEST_F(PreferencesTest, TheHelpPageNamesEachTabAsTheDialogDoes)
{
    // The control and the tests share one live preferences object: what the control takes over or
    // puts back is read afterwards through context->preferences().
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    // The mnemonic ampersand is taken out, since the headings hold plain text: a tab named
    // "&Colors" would have to match "Colors".
    QStringList tabs;
    for (int i = 0; i < dialog->tabs()->count(); ++i)
        tabs << dialog->tabs()->tabText(i).remove(u'&');
    // The tab names are copied by now, so the run can end as a cancelled one before the page is
    // read.
    dialog->reject();
    control.finishDialog(false);
    const QString page = QString::fromStdString(readFileBytes(dataPath("../resources/help/hidd_preferences.htm")));
    QStringList headings;
    // Only an h2 whose id is the prefix plus lower-case letters counts, and the capture ends at
    // the next tag. A heading with a digit in that part of its id, or with markup inside its text,
    // would not match and would show up as missing.
    const QRegularExpression heading(QStringLiteral("<h2 id=\"hidd_preferences_[a-z]+\">([^<]*)</h2>"));
    for (auto it = heading.globalMatch(page); it.hasNext();)
        headings << it.next().captured(1);
    // Joining the names checks number, order and spelling in one comparison, and a failure prints
    // both lists in full.
    EXPECT_EQ(headings.join(" | ").toStdString(), tabs.join(" | ").toStdString());
}

// Two kinds of change are made: a folder entered on a page, which is not yet in the live
// preferences, and a unit and a colour written straight into them. Leaving the pages unread is
// enough to undo the first; the second needs the old values put back.
TEST_F(PreferencesTest, CancelPutsBackEveryValueAndWritesNothing)
{
    const std::string before = settingsFileBytes();
    // This has to be a copy. A reference would follow the changes made below, and the comparison
    // at the end would hold whatever Cancel did.
    const Preferences original = context->preferences();
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    child<LineEditCompactPath>(*dialog, "editDriversFolder")->setValue(makeTempDir("other_drivers"));
    context->preferences().setDistanceUnit(true); // as the Units tab does while the dialog is open
    context->preferences().setBackgroundColor(Rgba{1, 2, 3, 255});
    dialog->reject();
    // The return value says whether the run was applied, so it is false here although ending the
    // dialog went as planned.
    EXPECT_FALSE(control.finishDialog(dialog->result() == QDialog::Accepted));
    EXPECT_TRUE(context->preferences() == original);
    EXPECT_EQ(settingsFileBytes(), before);
    // The recorder adds an entry at the first call of a kind, so an empty map means that no
    // recorded call was made at all, not even one to close the project.
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(messages.requests.empty());
}

// OK asks to close the project only for a new language or drivers folder; No drops the whole
// run, Yes saves and switches the language or rebuilds the context.
TEST_F(PreferencesTest, LanguageAndDriversFolderNeedTheProjectClosed)
{
    const std::string otherDrivers = makeTempDir("other_drivers");
    // One run of the dialog. The two flags say what is entered, the answer what the user replies,
    // and the last two fields what must come of it.
    struct Case {
        const char* name;
        bool changeDrivers;
        bool updatesOnExit;
        QMessageBox::StandardButton answer; // NoButton: no question expected
        // Expected return value of finishDialog. It also decides whether the new or the old values
        // are looked for in the store and in the live preferences.
        bool applied;
        int reloads;
    };
    // The first row turns the update check off, which needs no question. The two drivers rows
    // leave that box at its starting value, true, so the folder is their only change.
    const Case cases[] = {
        {"update check only", false, false, QMessageBox::NoButton, true, 0},
        {"drivers folder, No", true, true, QMessageBox::No, false, 0},
        {"drivers folder, Yes", true, true, QMessageBox::Yes, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one context, so each starts from the same live and stored values.
        // Without this the second row would find the update check still off from the first.
        context->preferences().setDriversLocation(toPath(driversFolder));
        context->preferences().setCheckForUpdatesOnExit(true);
        context->savePreferences();
        shell.calls.clear();
        messages.requests.clear();
        PreferencesControl control(context->preferences(), shell);
        DlgPreferences* dialog = control.createDialog(nullptr);
        if (c.changeDrivers)
            child<LineEditCompactPath>(*dialog, "editDriversFolder")->setValue(otherDrivers);
        child<QCheckBox>(*dialog, "checkUpdatesOnExit")->setChecked(c.updatesOnExit);
        // An answer is scripted only where a question is expected; the number of requests checked
        // below then tells whether one was asked.
        if (c.answer != QMessageBox::NoButton)
            messages.answer(c.answer);
        dialog->accept();
        // The dialog closes as accepted even when the answer is No. The refusal shows only in what
        // finishDialog returns.
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(control.finishDialog(true), c.applied);
        EXPECT_EQ(messages.requests.size(), c.answer == QMessageBox::NoButton ? 0u : 1u);
        const Preferences stored = storedPreferences();
        // The new folder is expected only if it was entered and applied: row one applies but
        // changes no folder, row two changes it but is refused, row three does both and gives
        // otherDrivers.
        EXPECT_EQ(toUtf8String(stored.driversLocation()), c.applied && c.changeDrivers ? otherDrivers : driversFolder);
        // Store and live preferences are checked separately, since a run that is dropped must
        // leave neither with a new value.
        EXPECT_EQ(stored.checkForUpdatesOnExit(), c.applied ? c.updatesOnExit : true);
        EXPECT_EQ(context->preferences().checkForUpdatesOnExit(), c.applied ? c.updatesOnExit : true);
        EXPECT_EQ(shell.count("reload"), c.reloads);
        // A new drivers folder rebuilds the context without going through a language switch.
        EXPECT_EQ(shell.count("changeLanguage"), 0);
    }
}

// A stored language without translations shows no entry; OK keeps it and asks nothing.
TEST_F(PreferencesTest, StoredLanguageNotOfferedIsKept)
{
    context->preferences().setLanguage("ru");
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    // An index of -1 means that no entry is current. OK has to read this as "nothing chosen":
    // taking the combo's missing code as the new language would lose "ru" and ask to close the
    // project.
    EXPECT_EQ(child<ComboBoxWithCodes>(*dialog, "comboLanguage")->currentIndex(), -1);
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(control.finishDialog(true));
    EXPECT_EQ(context->preferences().language(), "ru");
    EXPECT_FALSE(control.languageChanged());
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_TRUE(shell.calls.empty());
}

// The fixture starts with "en". The user picks "de" and agrees to close the project, but the shell
// reports that the switch failed, so the language goes back while the run as a whole still counts
// as applied.
TEST_F(PreferencesTest, FailedLanguageSwitchKeepsThePreviousLanguage)
{
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    auto* combo = child<ComboBoxWithCodes>(*dialog, "comboLanguage");
    // Adding the entry by hand makes the test independent of the translations found on the
    // machine.
    combo->addItem(QStringLiteral("Deutsch"), QStringLiteral("de")); // whatever the folder offers
    combo->setCurrentCode(QStringLiteral("de"));
    // The recording shell still notes the code it was given and then returns this value.
    shell.languageAnswer = false;
    messages.answer(QMessageBox::Yes);
    dialog->accept();
    EXPECT_TRUE(control.finishDialog(dialog->result() == QDialog::Accepted));
    // This shows that the switch was really tried. Without it, "en" below could also come from a
    // run that never got as far as the shell.
    EXPECT_EQ(shell.language, "de");
    EXPECT_EQ(context->preferences().language(), "en");
    EXPECT_EQ(shell.count("reload"), 0);
    EXPECT_EQ(shell.count("newProject"), 0);
}

// The check is called directly, with no dialog created. The table covers paths that are turned
// down as invalid, accepted, or offered for creation; the second loop covers those that end in an
// error box.
TEST_F(PreferencesTest, FolderCheck)
{
    const std::string root = makeTempDir("folder_check");
    const std::string file = root + "/plain.txt";
    ASSERT_TRUE(writeFileBytes(file, "x"));
    // Mode 0500 lets the owner list and enter the folder but not create anything in it: it exists,
    // yet it is of no use as a data folder.
    const std::string locked = root + "/locked";
    fs::create_directory(locked);
    ::chmod(locked.c_str(), 0500);
    struct Case {
        const char* name;
        std::string path;
        QMessageBox::StandardButton answer;
        bool result;
        std::vector<QString> texts; // the boxes shown, in order
        // Whether the folder is there after the check, which shows that No creates nothing and Yes
        // really does.
        bool existsAfter;
    };
    // The two missing paths have different parents, and neither parent exists. Yes must therefore
    // make both levels, "c" and "d", and the No row cannot prepare the ground for it.
    const Case cases[] = {
        {"empty", "", QMessageBox::NoButton, false, {"Not a valid path: "}, false},
        {"relative", "data/x", QMessageBox::NoButton, false, {"Not a valid path: data/x"}, false},
        {"existing folder", root, QMessageBox::NoButton, true, {}, true},
        {"missing, No",
         root + "/a/b",
         QMessageBox::No,
         false,
         {QString::fromStdString("The directory does not exist, would you like to create it?\n" + root + "/a/b")},
         false},
        {"missing, Yes",
         root + "/c/d",
         QMessageBox::Yes,
         true,
         {QString::fromStdString("The directory does not exist, would you like to create it?\n" + root + "/c/d"),
          QString::fromStdString("A new directory has been created: " + root + "/c/d")},
         true},
    };
    PreferencesControl control(context->preferences(), shell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        // One answer is scripted for each expected box. "missing, Yes" has two texts: Yes goes to
        // the offer, and the loop below starts at 1 and adds one Ok for the note. "empty" has no
        // question, so the loop starts at 0 and adds its single Ok.
        if (c.answer != QMessageBox::NoButton)
            messages.answer(c.answer);
        // The other boxes only say something.
        for (std::size_t i = c.answer != QMessageBox::NoButton ? 1 : 0; i < c.texts.size(); ++i)
            messages.answer(QMessageBox::Ok);
        EXPECT_EQ(control.checkDirectory(c.path), c.result);
        // This must stop the test on a mismatch, because the loop after it indexes the requests by
        // the number of expected texts.
        ASSERT_EQ(messages.requests.size(), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(messages.requests[i].text, c.texts[i]);
        // The relative path is looked up from the working directory, so false in that row also
        // shows that no folder was made there.
        EXPECT_EQ(!c.path.empty() && fs::is_directory(c.path), c.existsAfter);
    }
    // A file in the way (after the offer to create the folder) and a folder without write
    // rights are refused with an error box; the folder's rights are left as they were.
    // Root may write anywhere: there the locked folder counts as usable.
    std::vector<std::pair<std::string, std::vector<QMessageBox::StandardButton>>> refused{
        {file, {QMessageBox::Yes, QMessageBox::Ok}}};
    if (::geteuid() != 0)
        refused.push_back({locked, {QMessageBox::Ok}});
    // The file needs two answers, Yes to the offer and Ok to the error; the locked folder exists,
    // so it gets only the error. In both the error is the last box, hence back() below.
    for (const auto& [path, answers] : refused) {
        SCOPED_TRACE(path);
        messages.requests.clear();
        for (const QMessageBox::StandardButton answer : answers)
            messages.answer(answer);
        EXPECT_FALSE(control.checkDirectory(path));
        ASSERT_EQ(messages.requests.size(), answers.size());
        EXPECT_EQ(messages.requests.back().icon, QMessageBox::Critical);
        EXPECT_TRUE(messages.requests.back().text.contains(QString::fromStdString(path)));
    }
    struct stat status {};
    ASSERT_EQ(::stat(locked.c_str(), &status), 0);
    // The mask keeps the nine permission bits and drops the file type, which st_mode holds as
    // well.
    EXPECT_EQ(status.st_mode & 0777, 0500u);
    ::chmod(locked.c_str(), 0700);
}

// A plain test without the fixture, since filling the combo needs only the box and a folder. Of
// the four subfolders only "de" leads to an entry, while English is offered without having a
// folder.
TEST(PreferencesLanguageList, OffersOnlySupportedLanguagesWithTranslations)
{
    const std::string root = makeTempDir("language_root");
    for (const char* code : {"de", "ru", "xx", "fra"})
        fs::create_directory(fs::path(root) / code);
    ComboBoxWithCodes combo;
    // An entry from an earlier filling must be gone afterwards: two entries are expected, not
    // three.
    combo.addItem(QStringLiteral("stale"), QStringLiteral("zz"));
    fillLanguageCombo(&combo, root);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "Deutsch");
    EXPECT_EQ(combo.codeAt(0), "de");
    EXPECT_EQ(combo.itemText(1), "English");
    EXPECT_EQ(combo.codeAt(1), "en");
}

TEST_F(PreferencesTest, ExportThenImportBringsTheValuesBackAndRebuildsOnce)
{
    // The value is set in the live preferences and not saved here, so its return at the end shows
    // that the export carries what the live preferences hold.
    context->preferences().setWheelZoomSpeed(2.5);
    const std::string file = makeTempDir("export") + "/" + PreferencesControl::proposedExportFileName().toStdString();
    // The name follows the running version: major 3 and minor 1 would give
    // kelvora_3-1_settings.xml.
    EXPECT_EQ(PreferencesControl::proposedExportFileName(), QStringLiteral("kelvora_%1-%2_settings.xml")
                                                                .arg(ProductVersion::current().major())
                                                                .arg(ProductVersion::current().minor()));
    {
        // Exporting needs no dialog, and this control is gone before the one for the import is
        // made.
        PreferencesControl control(context->preferences(), shell);
        messages.answer(QMessageBox::Ok);
        control.exportSettingsTo(QString::fromStdString(file));
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].icon, QMessageBox::Information);
        EXPECT_TRUE(messages.requests[0].text.startsWith("Export settings succeeded."))
            << messages.requests[0].text.toStdString();
        EXPECT_TRUE(fs::exists(file));
    }
    context->preferences().setWheelZoomSpeed(1.5);
    context->savePreferences();
    // The store must hold a value other than the exported 2.5 before the import, or finding 2.5
    // there later would prove nothing.
    ASSERT_EQ(storedPreferences().wheelZoomSpeed(), 1.5);

    messages.requests.clear();
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    messages.answer(QMessageBox::Ok);
    control.importSettingsFrom(QString::fromStdString(file));
    // Nobody presses OK here: a successful import closes the dialog as accepted by itself.
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(control.settingsImported());
    EXPECT_FALSE(control.importFailed());
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests.back().text, "Import settings succeeded.");
    // The project is closed and the store written by the import, before finishDialog runs. The
    // single reload counted at the end covers both steps, so the context is not rebuilt twice.
    EXPECT_EQ(shell.count("closeProject"), 1);
    EXPECT_EQ(storedPreferences().wheelZoomSpeed(), 2.5);
    EXPECT_TRUE(control.finishDialog(true));
    EXPECT_EQ(shell.count("reload"), 1);
    EXPECT_EQ(shell.count("changeLanguage"), 0);
}

// A page that refuses its values stops the import before the project or the store is touched.
TEST_F(PreferencesTest, ImportIsRefusedWhileAPageRefusesItsValues)
{
    // The file is a good one, written by the export itself, so that the refusal below can only
    // come from the page and not from the import.
    const std::string file = makeTempDir("export") + "/settings.xml";
    {
        PreferencesControl control(context->preferences(), shell);
        messages.answer(QMessageBox::Ok); // the export's success
        control.exportSettingsTo(QString::fromStdString(file));
    }
    const std::string before = settingsFileBytes();
    messages.requests.clear();
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    // A drivers folder that cannot be made: a file stands in its way.
    const std::string blocker = makeTempDir("blocker") + "/file";
    ASSERT_TRUE(writeFileBytes(blocker, "x"));
    // The parent of this path is a regular file, so creating the folder fails even after the user
    // has agreed to it.
    child<LineEditCompactPath>(*dialog, "editDriversFolder")->setValue(blocker + "/drivers");
    messages.answer(QMessageBox::Yes); // create it
    messages.answer(QMessageBox::Ok);  // it could not be made
    control.importSettingsFrom(QString::fromStdString(file));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // A refused import is neither a success nor a failure: both flags stay down because the file
    // was never taken up, unlike an import that starts and then fails.
    EXPECT_FALSE(control.settingsImported());
    EXPECT_FALSE(control.importFailed());
    EXPECT_EQ(shell.count("closeProject"), 0);
    EXPECT_EQ(settingsFileBytes(), before);
    ASSERT_EQ(messages.requests.size(), 2u);
    EXPECT_EQ(messages.requests[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(messages.requests[1].text.contains(QString::fromStdString(blocker)));
}

// A failing import counts as one: the context is rebuilt although nothing was taken over.
TEST_F(PreferencesTest, FailedImportStillRebuildsTheContext)
{
    const std::string file = makeTempDir("export") + "/damaged.xml";
    // This is well-formed XML without the expected content, so the failure comes from what the
    // file holds and not from its syntax.
    ASSERT_TRUE(writeFileBytes(file, "<?xml version=\"1.0\"?><nothing/>"));
    PreferencesControl control(context->preferences(), shell);
    control.createDialog(nullptr);
    messages.answer(QMessageBox::Ok);
    control.importSettingsFrom(QString::fromStdString(file));
    EXPECT_FALSE(control.settingsImported());
    EXPECT_TRUE(control.importFailed());
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests.back().icon, QMessageBox::Critical);
    EXPECT_TRUE(messages.requests.back().text.startsWith("Import settings failed."));
    // The run counts as applied although settingsImported is false; the failed import alone is
    // reason enough for the reload.
    EXPECT_TRUE(control.finishDialog(true));
    EXPECT_EQ(shell.count("reload"), 1);
}

// An imported file that hands NC programs to another program says which; No keeps the old one.
TEST_F(PreferencesTest, ImportedExternalProgramMustBeConfirmed)
{
    const std::string file = makeTempDir("export") + "/settings.xml";
    context->preferences().setNcOutputDevice(std::string(externalProgramDeviceName));
    context->preferences().setNcExternalProgramLocation("/opt/sender/send");
    {
        PreferencesControl control(context->preferences(), shell);
        messages.answer(QMessageBox::Ok); // the export's success
        control.exportSettingsTo(QString::fromStdString(file));
    }
    // Both rounds import the same file; only the reply to the question about the program differs.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        // Each round starts with no output device and another program, live and stored, so that an
        // unchanged value can be told from an imported one.
        context->preferences().setNcOutputDevice(std::string(noOutputDeviceName));
        context->preferences().setNcExternalProgramLocation("/usr/bin/true");
        context->savePreferences();
        messages.requests.clear();
        // The order matters: the question about the program comes before the box that reports
        // success.
        messages.answer(answer);
        messages.answer(QMessageBox::Ok); // the import's success
        PreferencesControl control(context->preferences(), shell);
        control.createDialog(nullptr);
        control.importSettingsFrom(QString::fromStdString(file));
        // This holds for No as well: the reply decides only about the external program, and the
        // rest of the import goes through.
        ASSERT_TRUE(control.settingsImported());
        ASSERT_EQ(messages.requests.size(), 2u);
        EXPECT_TRUE(messages.requests[0].text.contains("/opt/sender/send"));
        EXPECT_EQ(messages.requests[1].text, "Import settings succeeded.");
        // The import has already written the store, so it can be read without finishDialog. Device
        // and program move together: with No, neither the path nor the choice of the external
        // program gets in.
        const Preferences stored = storedPreferences();
        EXPECT_EQ(stored.ncExternalProgramLocation(),
                  answer == QMessageBox::Yes ? "/opt/sender/send" : "/usr/bin/true");
        EXPECT_EQ(stored.ncOutputDevice(), answer == QMessageBox::Yes ? std::string(externalProgramDeviceName)
                                                                      : std::string(noOutputDeviceName));
    }
}

} // namespace
} // namespace kelvora::test
