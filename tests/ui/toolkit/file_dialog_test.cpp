// File dialogs: the filter and question rules, and Qt's own (non-native) dialog driven through
// QTest the way a person uses it, with Messenger's questions answered by a script.

#include "ui/toolkit/file_dialog.h"

#include "artefacts.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/folder_history.h"
#include "foundation/preferences/preference_folders.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/user_settings.h"
#include "file_dialog_driver.h"
#include "scripted_message_runner.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace kelvora {
namespace {

using test::FileDialogDriver;

// Two filters on purpose: the first lists one extension in two spellings, and having more than one
// keeps Qt from adding a default suffix, so FileDialog has to complete the name itself.
const QString kStlFilters = "STL files (*.stl *.STL);;DXF files (*.dxf)";

// Gives each test its own preferences, a scripted message runner and two fresh folders, so
// remembered folders and answers do not leak from one test into the next.
class FileDialogTest : public ::testing::Test {
protected:
    FileDialogTest() : preferences(false)
    {
        // The driver finds the name field and buttons as child widgets, which exist only in Qt's
        // own dialog. A native dialog would leave it nothing to fill in or click.
        UserPreferences().setValue("Advanced/UserInterface/UseNativeFileDialog", false);
        // FileDialog is not handed any preferences by the tests, so the fixture's object is made
        // the active one. The tests can then read the folder histories directly from it.
        setActivePreferences(&preferences);
        folder = QString::fromStdString(test::makeTempDir("file_dialog"));
        other = QString::fromStdString(test::makeTempDir("file_dialog_other"));
    }
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while preferences still exists.
    ~FileDialogTest() override { setActivePreferences(nullptr); }

    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the
    // calling test is marked as failed but runs on.
    void touch(const QString& path) { ASSERT_TRUE(test::writeFileBytes(path.toStdString(), "x")); }

    Preferences preferences;
    // Takes its answers in the order they were queued and records each question in requests, so a
    // test can check both the wording and the number of questions.
    test::ScriptedMessageRunner messages;
    QString folder;
    // A second folder, so that a test can tell a remembered folder from the one it started with.
    QString other;
};

TEST(FileDialogFilters, ExtensionsOfFilters)
{
    // The spelling and order of the patterns are kept; duplicates that differ only in case are not
    // merged.
    EXPECT_EQ(FileDialog::filterExtensions("STL files (*.stl *.STL)"), QStringList({"stl", "STL"}));
    EXPECT_TRUE(FileDialog::filterExtensions("All files (*.*)").isEmpty());
    EXPECT_TRUE(FileDialog::filterExtensions("All files (*)").isEmpty());
    EXPECT_TRUE(FileDialog::filterExtensions("(*.stl)").isEmpty()); // no text before the patterns
    // The catch-all pattern is dropped while a named extension beside it stays.
    EXPECT_EQ(FileDialog::filterExtensions("Any (*.kvj *.*)"), QStringList({"kvj"}));
    // Neither the catch-all filter nor the empty piece after the last separator adds an entry, so
    // four pieces give two lists.
    EXPECT_EQ(FileDialog::parseFilters(kStlFilters + ";;All files (*.*);;"),
              QList<QStringList>({{"stl", "STL"}, {"dxf"}}));
    // The lists hold only "dxf", so this passes only if case is ignored.
    EXPECT_TRUE(FileDialog::isKnownExtension(FileDialog::parseFilters(kStlFilters), "DXF"));

    struct Case {
        const char* path;
        // Whether an extension the filter does not list is swapped for the filter's own.
        bool replace;
        const char* result;
    };
    // The first listed extension is the one appended, and a listed one in another case counts as
    // present. The last case has its only dot in the folder name, which must not be taken for a
    // suffix.
    const Case cases[] = {{"/d/part", false, "/d/part.stl"},
                          {"/d/part.STL", false, "/d/part.STL"},
                          {"/d/part.txt", false, "/d/part.txt"},
                          {"/d/part.txt", true, "/d/part.stl"},
                          {"/d/a.b/part", false, "/d/a.b/part.stl"}};
    for (const Case& c : cases) {
        QString path = c.path;
        FileDialog::ensureExtension(path, "STL files (*.stl *.STL)", c.replace);
        EXPECT_EQ(path, c.result) << c.path;
    }
}

// The second argument says that the program made the name, the third that numbered companions are
// checked too. The result is the question to ask, and an empty string means there is nothing to
// ask.
TEST_F(FileDialogTest, OverwriteQuestions)
{
    touch(folder + "/exists.nc");
    touch(folder + "/both.nc");
    touch(folder + "/both#2.nc");
    touch(folder + "/free#1.nc");
    EXPECT_EQ(FileDialog::overwriteQuestion(folder + "/new.nc", true, true), "");
    // free.nc itself does not exist; free#1.nc alone matches the pattern and triggers the
    // question.
    EXPECT_EQ(FileDialog::overwriteQuestion(folder + "/free.nc", false, true),
              "One or more files 'free#*.nc' already exist and may be overwritten.\nDo you want to continue?");
    EXPECT_EQ(FileDialog::overwriteQuestion(folder + "/exists.nc", false, true),
              "exists.nc already exists.\nDo you want to overwrite it?");
    EXPECT_EQ(FileDialog::overwriteQuestion(folder + "/both.nc", false, true),
              "File both.nc and one or more files 'both#*.nc' already exist and may be overwritten.\nDo you want to "
              "continue?");
    // Without companions checked only a name the program made is asked about.
    EXPECT_EQ(FileDialog::overwriteQuestion(folder + "/exists.nc", false, false), "");
    EXPECT_FALSE(FileDialog::overwriteQuestion(folder + "/exists.nc", true, false).isEmpty());
}

// restoreLastFolder changes the path in place, using the newest folder of the data history.
TEST_F(FileDialogTest, RelativeNamesGoToTheLastFolder)
{
    preferences.dataFolderHistory().add(folder);
    QString path = "model.kvj";
    FileDialog::restoreLastFolder(3, path);
    EXPECT_EQ(path, folder + "/model.kvj");
    path.clear();
    // An empty path becomes the folder itself, without a trailing separator. Kind 2 reads the same
    // history as kind 3 here.
    FileDialog::restoreLastFolder(2, path);
    EXPECT_EQ(path, folder);
    // An absolute path has to survive although the history points to another folder.
    path = other;
    FileDialog::restoreLastFolder(3, path);
    EXPECT_EQ(path, other);
}

// Typing "part" gives part.stl, which exists. The answer No brings the dialog back, and "other"
// then gives other.stl, which is free.
TEST_F(FileDialogTest, SavingAppendsTheExtensionAndAsksBeforeOverwriting)
{
    touch(folder + "/part.stl");
    FileDialogDriver driver;
    std::string screenshot;
    // Actions have to be queued before getSaveFileName is called, because that call blocks in the
    // dialog's modal loop and the driver's timer plays them from inside it.
    driver.then([&](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog.defaultSuffix().isEmpty()); // two filters: Qt appends nothing
        screenshot = test::saveScreenshot(dialog, "file_dialog");
        FileDialogDriver::enter(dialog, "part");
    });
    driver.then([](QFileDialog& dialog) { FileDialogDriver::enter(dialog, "other"); });
    messages.answer(QMessageBox::No); // do not overwrite part.stl: the dialog comes again
    // Used both ways: it names the filter to start with and receives the one in use on acceptance.
    QString selected = "STL files (*.stl *.STL)";
    const QString result = FileDialog::getSaveFileName(3, nullptr, "Save", folder + "/start", kStlFilters, &selected);
    EXPECT_EQ(result, folder + "/other.stl");
    // One dialog for the refused name and one for the accepted one.
    EXPECT_EQ(driver.dialogsSeen(), 2);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, "part.stl already exists.\nDo you want to overwrite it?");
    EXPECT_EQ(messages.requests[0].caption, "Kelvora - Warning");
    EXPECT_EQ(selected, "STL files (*.stl *.STL)");
    EXPECT_FALSE(screenshot.empty());
}

TEST_F(FileDialogTest, ForeignSuffixIsKeptAndStrangeOnesAreQuestioned)
{
    FileDialogDriver driver;
    driver.then([](QFileDialog& dialog) { FileDialogDriver::enter(dialog, "notes.txt"); });
    EXPECT_EQ(FileDialog::getSaveFileName(3, nullptr, "Save", folder, kStlFilters), folder + "/notes.txt");
    // A .txt name matches neither filter, yet it is kept as typed and nobody is asked.
    EXPECT_TRUE(messages.requests.empty());

    // With a catch-all filter chosen, an extension that no filter lists does lead to a question.
    const QString filters = kStlFilters + ";;All files (*)";
    driver.then([](QFileDialog& dialog) {
        dialog.selectNameFilter("All files (*)");
        FileDialogDriver::enter(dialog, "x.abc");
    });
    // "dxf" is listed by another filter, so this name passes without a question even though the
    // catch-all filter is still selected.
    driver.then([](QFileDialog& dialog) { FileDialogDriver::enter(dialog, "x.dxf"); });
    messages.answer(QMessageBox::No);
    QString selected;
    EXPECT_EQ(FileDialog::getSaveFileName(3, nullptr, "Save", folder, filters, &selected), folder + "/x.dxf");
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text,
              "You are using the non-standard filename extension \"abc\".\nAre you sure you want to save your file "
              "as \"x.abc\"?");
    // The second action picked no filter, so the choice made in the first dialog has to carry over
    // to the repeated one.
    EXPECT_EQ(selected, "All files (*)");
}

TEST_F(FileDialogTest, NcProgramAsksAboutNumberedCompanions)
{
    touch(folder + "/prog#1.nc");
    FileDialogDriver driver;
    driver.then([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.defaultSuffix(), "nc"); // one filter: Qt appends it itself
        // Qt must not ask by itself: the program's own question also covers the companions, and
        // only that one reaches the scripted runner.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        FileDialogDriver::enter(dialog, "prog");
    });
    messages.answer(QMessageBox::Yes);
    // The last argument turns on the companion check. prog.nc does not exist, so prog#1.nc alone
    // causes the question, and Yes accepts the name without a second dialog.
    EXPECT_EQ(FileDialog::getSaveFileName(5, nullptr, "Write NC", folder, "NC files (*.nc)", nullptr, {}, true),
              folder + "/prog.nc");
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text,
              "One or more files 'prog#*.nc' already exist and may be overwritten.\nDo you want to continue?");
}

TEST_F(FileDialogTest, FoldersAreRememberedPerKind)
{
    // Read beforehand, so the test does not depend on which folder a new history starts with.
    const QString dataBase = preferences.dataFolderHistory().current();
    FileDialogDriver driver;
    // Kind 2 (grid export) leaves the data list alone.
    driver.then([&](QFileDialog& dialog) { FileDialogDriver::enter(dialog, other + "/grid.stl"); });
    EXPECT_EQ(FileDialog::getSaveFileName(2, nullptr, "Export", "", kStlFilters), other + "/grid.stl");
    EXPECT_EQ(preferences.dataFolderHistory().current(), dataBase);

    // Kind 3 (projects and data) remembers, and the next dialog of that kind starts there.
    driver.then([&](QFileDialog& dialog) { FileDialogDriver::enter(dialog, other + "/design.stl"); });
    EXPECT_EQ(FileDialog::getSaveFileName(3, nullptr, "Save", "", kStlFilters), other + "/design.stl");
    // The history stores native separators, so the expected folder is converted before comparing.
    EXPECT_EQ(preferences.dataFolderHistory().current(), QDir::toNativeSeparators(other));
    // getSaveFileName only returns a name and writes nothing, and a dialog for existing files
    // would not accept a missing one.
    touch(other + "/design.stl");
    driver.then([&](QFileDialog& dialog) {
        EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(other).absolutePath());
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        FileDialogDriver::enter(dialog, "design.stl");
    });
    EXPECT_EQ(FileDialog::getOpenFileName(3, nullptr, "Open", kStlFilters), other + "/design.stl");

    // A remembered folder that was deleted is skipped.
    ASSERT_TRUE(QDir(other).removeRecursively());
    QString path;
    // The newest entry is now a missing folder, so the lookup falls back to the one that was
    // current at the start.
    FileDialog::restoreLastFolder(3, path);
    EXPECT_EQ(path, dataBase);
}

TEST_F(FileDialogTest, NcFilesAreOpenedManyAtOnce)
{
    touch(other + "/a.nc");
    touch(other + "/b.nc");
    FileDialogDriver driver;
    driver.then([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        // Bare names are resolved against the dialog's folder, so the folder has to be set before
        // they are entered.
        dialog.setDirectory(other);
        // Qt's name field takes several files as quoted names separated by spaces.
        FileDialogDriver::enter(dialog, "\"a.nc\" \"b.nc\"");
    });
    const QStringList files = FileDialog::getOpenNcFileNames(nullptr, "Add NC files", "NC files (*.nc)");
    EXPECT_EQ(files, QStringList({other + "/a.nc", other + "/b.nc"}));
    // NC files have a history of their own, separate from the one for projects and data.
    EXPECT_EQ(preferences.ncFolderHistory().current(), QDir::toNativeSeparators(other));
}

TEST_F(FileDialogTest, SamplesFolderStartsTheOpenDialog)
{
    const QString samples = QString::fromStdString(samplesLocation().string());
    // The dialog can only start in a folder that exists, so it is created first.
    QDir().mkpath(samples);
    FileDialogDriver driver;
    QString shownFolder;
    driver.then([&](QFileDialog& dialog) {
        shownFolder = QDir(dialog.directory()).absolutePath();
        // Only the starting folder matters, so the dialog is cancelled, which makes the call
        // return an empty string.
        dialog.reject();
    });
    FileDialog::setUseSamplesFolder(true);
    EXPECT_EQ(FileDialog::getOpenFileName(3, nullptr, "Open sample", "Projects (*.kvj)"), "");
    // The switch is not tied to an object and would stay on for later dialogs, so it is turned off
    // before the last check.
    FileDialog::setUseSamplesFolder(false);
    EXPECT_EQ(shownFolder, QDir(samples).absolutePath());
}

} // namespace
} // namespace kelvora
