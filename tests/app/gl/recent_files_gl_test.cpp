// A project restored from the recent files menu in the running window under Xvfb: the row's
// action opens the file it names, and the opened project moves to the top of the list.

#include "app/commands/data_file_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/menu_recent_files.h"
#include "app/scenario/expected_messages.h"
#include "app/unit/main_window_fixture.h"
#include "gl_test_meshes.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"

#include <QAction>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::kDome;

// Saves one project under two names, starts a new project and then opens the earlier save through
// its row in the recent files menu. Different notes in each save show which file was really read.
// The order of the saves matters, since it decides which row names which file.
class RecentFilesGl : public test::AppContextFixture {
protected:
    test::ExpectedMessages messages;
};

TEST_F(RecentFilesGl, ARowRestoresItsProject)
{
    // Starting from an empty list makes the row numbers depend on this test alone.
    writeRecentFileList({});
    const QString folder = QString::fromStdString(test::makeTempDir("recent_files_gl"));
    KvMainWindow window;
    window.show();
    MainControl& control = window.mainControl();
    ASSERT_TRUE(control.dataFiles().loadGeometryFile(kDome.toStdString(), false));
    control.project()->setNotes({"the restored one"});
    const QString saved = folder + "/restored.kvj";
    ASSERT_TRUE(control.projectFiles().saveProject(saved.toStdString()));
    control.project()->setNotes({"saved after it"});
    // The later save takes row 0 and pushes restored.kvj to row 1, counted from zero.
    ASSERT_TRUE(control.projectFiles().saveProject((folder + "/other.kvj").toStdString()));
    // With the saved project replaced, its notes and geometry can come back only from the file.
    ASSERT_TRUE(control.projectFiles().newProject(false));
    ASSERT_EQ(window.recentFileAction(1)->data().toString(), saved);

    // trigger() runs directly connected handlers before it returns, so no waiting follows.
    window.recentFileAction(1)->trigger();
    ASSERT_NE(control.project(), nullptr);
    EXPECT_EQ(QString::fromStdString(control.project()->filePath()), saved);
    EXPECT_EQ(control.project()->notes(), std::vector<std::string>{"the restored one"});
    EXPECT_TRUE(control.project()->isGeometryDataPresent());
    EXPECT_FALSE(control.project()->isModified());
    EXPECT_EQ(readRecentFileList().value(0), saved) << "the opened project moves to the top";
    EXPECT_TRUE(messages.requests.empty());
}

} // namespace
} // namespace kelvora
