// The project commands in the running window under Xvfb, driven as a user would: the file
// dialogs are answered on screen, the message boxes by a script. A geometry is loaded, the
// project saved under a name, changed and saved again over its backup, reopened from the
// recent projects; calculated toolpaths are saved with the project and come back; a missing
// project file is reported and the window stays.

#include "app/commands/calculation_commands.h"
#include "app/commands/data_file_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/kv_main_window.h"
#include "app/load/project_load_control.h"
#include "app/main_control.h"
#include "app/menu_recent_files.h"
#include "app/scenario/expected_messages.h"
#include "app/unit/main_window_fixture.h"
#include "gl_test_meshes.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"
#include "toolpath/strategies/installed_strategies.h"
#include "ui/toolkit/file_dialog_driver.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::kDome;

class ProjectCommands : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        test::installStrategies();
        test::AppContextFixture::SetUp();
        folder = QString::fromStdString(test::makeTempDir("project_commands"));
        writeRecentFileList({});
    }

    QString path(const char* name) const { return folder + '/' + name; }
    // The dome loaded through the command and its toolpaths calculated; the messages of the
    // load are cleared first. The test context's default operation has no feed rate, which the
    // calculation refuses.
    void calculateTheDome(MainControl& control)
    {
        ASSERT_TRUE(control.dataFiles().loadGeometryFile(kDome.toStdString(), false));
        for (OperationBase* op : control.project()->allOperations())
            op->setSpeeds(20.0, 10000);
        messages.requests.clear();
        control.calculation().calculateAllToolpaths();
    }
    QStringList texts() const
    {
        QStringList all;
        for (const MessageBoxRequest& r : messages.requests)
            all << r.text;
        return all;
    }

    void TearDown() override
    {
        test::removeStrategies();
        test::AppContextFixture::TearDown();
    }

    test::ExpectedMessages messages;
    QString folder;
};

TEST_F(ProjectCommands, SaveAsBackupAndReopenFromTheRecentProjects)
{
    KvMainWindow window;
    window.show();
    MainControl& control = window.mainControl();
    ASSERT_TRUE(control.dataFiles().loadGeometryFile(kDome.toStdString(), false));
    EXPECT_TRUE(control.project()->isModified());

    // Save as, nothing calculated: only the filter without toolpaths is offered.
    const QString project = path("dome.kvj");
    test::FileDialogDriver files;
    files.then([&](QFileDialog& dialog) { test::FileDialogDriver::enter(dialog, project); });
    ASSERT_TRUE(control.projectFiles().saveAs());
    EXPECT_EQ(files.dialogsSeen(), 1);
    EXPECT_TRUE(QFileInfo::exists(project));
    EXPECT_FALSE(QFileInfo::exists(path("dome.bak")));
    EXPECT_FALSE(QFileInfo::exists(path("dome.kvt")));
    EXPECT_FALSE(control.project()->isModified());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("dome.kvj - Kelvora 8.1"));

    // Saved again over the same file: the earlier file becomes the backup. Nothing is
    // calculated, so a toolpath file asked for is not written and a stale one goes.
    const QByteArray firstSave = [&] {
        QFile f(project);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        QFile stale(path("dome.kvt"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
    }
    control.project()->setNotes({"changed"});
    control.project()->setSavedToolpaths(true);
    ASSERT_TRUE(control.projectFiles().save());
    QFile backup(path("dome.bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), firstSave);
    EXPECT_FALSE(control.project()->hasSavedToolpaths());
    EXPECT_FALSE(QFileInfo::exists(path("dome.kvt")));

    // A fresh project, then the newest entry of the recent projects opens the saved one with
    // its geometry and its toolpaths.
    ASSERT_TRUE(control.projectFiles().newProject(false));
    QAction* recent = window.recentFileAction(0);
    ASSERT_TRUE(recent && recent->isVisible());
    EXPECT_EQ(recent->data().toString(), project);
    recent->trigger();
    ASSERT_TRUE(control.project());
    EXPECT_EQ(QString::fromStdString(control.project()->filePath()), project);
    EXPECT_EQ(control.project()->geometryCollection().count(), 1);
    EXPECT_EQ(control.project()->notes(), std::vector<std::string>{"changed"});
    EXPECT_FALSE(control.project()->isModified());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("dome.kvj - Kelvora 8.1"));
}

// Calculated toolpaths saved with the toolpaths filter go into the .kvt beside the project and
// come back calculated when it is opened again.
TEST_F(ProjectCommands, ToolpathsSavedWithTheProjectComeBackCalculated)
{
    KvMainWindow window;
    window.show();
    MainControl& control = window.mainControl();
    calculateTheDome(control);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(texts().isEmpty()) << texts().join('\n').toStdString();
    ASSERT_TRUE(control.project()->anyToolpathCalculated(false));

    const QString project = path("calculated.kvj");
    test::FileDialogDriver files;
    files.then(
        [&](QFileDialog& dialog) { test::FileDialogDriver::enter(dialog, project, projectFileWithToolpathsFilter()); });
    ASSERT_TRUE(control.projectFiles().saveAs());
    EXPECT_TRUE(control.project()->hasSavedToolpaths());
    ASSERT_TRUE(QFileInfo::exists(path("calculated.kvt")));

    ASSERT_TRUE(control.projectFiles().newProject(false));
    ASSERT_TRUE(control.projectFiles().openProject(project.toStdString()));
    ASSERT_FALSE(control.project()->allOperations().empty());
    for (OperationBase* op : control.project()->allOperations())
        EXPECT_TRUE(op->isToolpathCalculated(false)) << op->name();
}

TEST_F(ProjectCommands, MissingProjectIsReportedAndLeavesTheWindowAsItWas)
{
    KvMainWindow window;
    window.show();
    MainControl& control = window.mainControl();
    const QString missing = path("gone.kvj");
    writeRecentFileList({missing});
    KvProject* before = control.project();
    messages.requests.clear();

    messages.expect(QStringLiteral("was not found."), QMessageBox::Ok);
    EXPECT_FALSE(control.projectFiles().openProject(missing.toStdString()));
    EXPECT_EQ(texts(), QStringList{missing + " was not found."});
    EXPECT_EQ(control.project(), before) << "the current project is kept";
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(readRecentFileList().isEmpty()) << "the missing file leaves the recent projects";
}

// A project without data of its own type is saved only as a template, after the question;
// No leaves the file on disk untouched.
TEST_F(ProjectCommands, ProjectWithoutItsDataAsksBeforeSaving)
{
    KvMainWindow window;
    MainControl& control = window.mainControl();
    const QString project = path("template.kvj");
    {
        QFile f(project);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    messages.expect(QStringLiteral("as no Geometry data is present it is invalid"), QMessageBox::No);
    EXPECT_FALSE(control.projectFiles().saveProject(project.toStdString()));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, ProjectFileCommands::invalidProjectQuestion(1));
    EXPECT_TRUE(messages.requests[0].text.startsWith(
        "This is a Geometry project, however as no Geometry data is present it is invalid.\nYou can still save"));
    QFile f(project);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kept"));
    EXPECT_FALSE(QFileInfo::exists(path("template.bak")));

    messages.expect(QStringLiteral("as no Geometry data is present it is invalid"), QMessageBox::Yes);
    EXPECT_TRUE(control.projectFiles().saveProject(project.toStdString()));
    EXPECT_TRUE(QFileInfo::exists(path("template.bak")));
}

// A save that cannot write the project file says so with the causes to look at and leaves the
// project unsaved; one that cannot write the toolpath file beside it keeps the project file
// saved and says that the toolpaths were not.
TEST_F(ProjectCommands, FailedSavesSayWhatWasNotSavedAndThePossibleCauses)
{
    KvMainWindow window;
    window.show();
    MainControl& control = window.mainControl();
    calculateTheDome(control);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(control.project()->anyToolpathCalculated(false));
    const QString causes = "\n\nPossible causes are:\n- the filename is too long\n- you have no rights to write at "
                           "that location\n- the file is opened by your control software\n- the disk is full";

    messages.requests.clear();
    messages.expect(QStringLiteral("Unable to save project file."), QMessageBox::Ok);
    EXPECT_FALSE(control.projectFiles().saveProject(path("no such folder/dome.kvj").toStdString()));
    ASSERT_EQ(messages.requests.size(), 1u) << texts().join('\n').toStdString();
    EXPECT_EQ(messages.requests[0].text.toStdString(), ("Unable to save project file." + causes).toStdString());
    EXPECT_EQ(messages.requests[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(control.project()->isModified());
    EXPECT_TRUE(control.project()->filePath().empty());

    // A folder where the toolpath file belongs.
    ASSERT_TRUE(QDir().mkpath(path("dome.kvt")));
    control.project()->setSavedToolpaths(true);
    messages.requests.clear();
    messages.expect(QStringLiteral("Unable to save toolpaths."), QMessageBox::Ok);
    EXPECT_TRUE(control.projectFiles().saveProject(path("dome.kvj").toStdString()));
    ASSERT_EQ(messages.requests.size(), 1u) << texts().join('\n').toStdString();
    EXPECT_EQ(messages.requests[0].text.toStdString(), ("Unable to save toolpaths." + causes).toStdString());
    EXPECT_EQ(messages.requests[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(QFileInfo(path("dome.kvj")).isFile());
    EXPECT_FALSE(control.project()->isModified());
    EXPECT_TRUE(control.project()->hasSavedToolpaths());
}

} // namespace
} // namespace kelvora
