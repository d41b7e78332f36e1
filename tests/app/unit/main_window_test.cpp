// The main window on the offscreen platform: its first show and the initialized() signal, the
// close request that the controller may veto, and the geometry, state, toolbar button size and
// status bar it keeps in the user settings.

#include "app/kv_main_window.h"
#include "app/scenario/expected_messages.h"
#include "foundation/settings/user_settings.h"
#include "main_window_fixture.h"
#include "model/project/kv_project.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

namespace kelvora {
namespace {

class MainWindowTest : public test::AppContextFixture {
protected:
    static bool windowStateStored()
    {
        UserWindowStateSettings states;
        return states.contains("MainWindowGeometry") || states.contains("MainWindowState");
    }

    test::ExpectedMessages messages;
};

TEST_F(MainWindowTest, FirstShowEmitsInitializedOnceAfterItsDelay)
{
    KvMainWindow window;
    QSignalSpy initialized(&window, &KvMainWindow::initialized);
    window.show();
    EXPECT_EQ(initialized.count(), 0) << "not at once: the window paints first";
    EXPECT_TRUE(initialized.wait(2000));
    EXPECT_EQ(initialized.count(), 1);

    window.hide();
    window.show();
    QTest::qWait(250);
    EXPECT_EQ(initialized.count(), 1) << "a later show starts nothing";
    EXPECT_EQ(window.size(), QSize(KvMainWindow::kInitialWidth, KvMainWindow::kInitialHeight))
        << "no stored geometry: the window keeps its built size";
}

// Cancel in the save question keeps the window open, emits no closed() and writes no window
// state; No closes it, emits closed() and stores geometry and state.
TEST_F(MainWindowTest, CloseRequestGoesThroughTheSaveQuestion)
{
    KvMainWindow window;
    QSignalSpy closed(&window, &KvMainWindow::closed);
    window.show();
    window.mainControl().project()->setNotes({"edited"});

    const QString question = QStringLiteral("Save changes to 'Template Project'?");
    messages.expect(question, QMessageBox::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(windowStateStored());
    ASSERT_NE(window.mainControl().project(), nullptr);
    EXPECT_EQ(messages.requests.size(), 1u);

    messages.expect(question, QMessageBox::No);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(window.mainControl().project(), nullptr);
    UserWindowStateSettings states;
    EXPECT_TRUE(states.contains("MainWindowGeometry"));
    EXPECT_TRUE(states.contains("MainWindowState"));
}

TEST_F(MainWindowTest, GeometryAndLayoutComeBackFromTheUserSettings)
{
    const QSize moved(900, 600);
    {
        KvMainWindow window;
        window.show();
        window.resize(moved);
        QApplication::processEvents();
        window.setToolbarButtonSize(48);
        window.setStatusBarVisible(false);
        ASSERT_TRUE(window.close()); // unchanged project: no question
    }                                // destruction writes the layout keys
    EXPECT_TRUE(messages.requests.empty());
    UserLayoutSettings layout;
    EXPECT_EQ(layout.value("ToolbarButtonSize").toInt(), 48);
    EXPECT_FALSE(layout.value("ShowStatusBar").toBool());

    KvMainWindow again;
    EXPECT_EQ(again.toolbarButtonSize(), 48) << "read at construction";
    EXPECT_FALSE(again.isStatusBarShown());
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(again.size(), moved) << "restored at the first show";
    EXPECT_FALSE(again.statusBar()->isVisible());
}

// A stored size that no menu entry offers is applied as it is, with no entry checked; an entry
// of the menu sets its size (read from the end of its object name) and checks itself.
TEST_F(MainWindowTest, ToolbarButtonSizeFromTheSettingsAndTheMenu)
{
    UserLayoutSettings().setValue("ToolbarButtonSize", 40);
    KvMainWindow window;
    const MainWindowForm& form = window.form();
    EXPECT_EQ(form.mainToolBar->iconSize(), QSize(40, 40));
    const QAction* sizes[] = {form.actionView_ToolbarBtnSize_16, form.actionView_ToolbarBtnSize_24,
                              form.actionView_ToolbarBtnSize_32, form.actionView_ToolbarBtnSize_48,
                              form.actionView_ToolbarBtnSize_64};
    for (const QAction* size : sizes)
        EXPECT_FALSE(size->isChecked()) << size->objectName().toStdString();

    form.actionView_ToolbarBtnSize_48->trigger();
    EXPECT_EQ(window.toolbarButtonSize(), 48);
    EXPECT_EQ(form.mainToolBar->iconSize(), QSize(48, 48));
    EXPECT_TRUE(form.actionView_ToolbarBtnSize_48->isChecked());

    // The view menu's bars: unchecking hides, and the state is what the window keeps.
    window.show();
    form.actionView_StatusBar->trigger();
    EXPECT_FALSE(window.isStatusBarShown());
    form.actionView_Toolbar->trigger();
    EXPECT_FALSE(form.mainToolBar->isVisible());
}

// Exit closes the window through the same close request: an edited project asks first.
TEST_F(MainWindowTest, ExitAsksAboutUnsavedChangesLikeClosing)
{
    KvMainWindow window;
    window.show();
    window.mainControl().project()->setNotes({"edited"});
    const QString question = QStringLiteral("Save changes to 'Template Project'?");
    messages.expect(question, QMessageBox::Cancel);
    window.form().actionProgram_Exit->trigger();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(messages.requests.size(), 1u);
    messages.expect(question, QMessageBox::No);
    window.form().actionProgram_Exit->trigger();
    EXPECT_FALSE(window.isVisible());
}

// A project file that takes a new name keeps its place at the top of the recent files under
// that name, and the title follows.
TEST_F(MainWindowTest, RenamedProjectFileReplacesItsOldPathInTheRecentFiles)
{
    KvMainWindow window;
    const auto rows = [&window] {
        QStringList files;
        for (int i = 0; window.recentFileAction(i) && window.recentFileAction(i)->isVisible(); ++i)
            files << window.recentFileAction(i)->data().toString();
        return files;
    };
    window.addRecentFile("/p/other.kvj");
    window.addRecentFile("/p/old.kvj");
    window.setProjectFilePath("/p/old.kvj");
    const struct {
        const char* name;
        std::function<void()> step;
        QStringList files;
        QString title; // how the title begins
    } steps[] = {
        {"renamed", [&] { window.changeProjectFilePath("/p/new.kvj"); }, {"/p/new.kvj", "/p/other.kvj"}, "new.kvj"},
        {"renamed again",
         [&] { window.changeProjectFilePath("/p/newer.kvj"); },
         {"/p/newer.kvj", "/p/other.kvj"},
         "newer.kvj"},
        {"no path", [&] { window.changeProjectFilePath(""); }, {"/p/newer.kvj", "/p/other.kvj"}, "Untitled"},
        {"replacing a lower row",
         [&] { window.replaceRecentFile("/p/other.kvj", "/p/third.kvj"); },
         {"/p/third.kvj", "/p/newer.kvj"},
         "Untitled"},
        {"replacing a path not listed",
         [&] { window.replaceRecentFile("/p/gone.kvj", "/p/newer.kvj"); },
         {"/p/newer.kvj", "/p/third.kvj"},
         "Untitled"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        EXPECT_EQ(rows(), s.files);
        EXPECT_TRUE(window.windowTitle().startsWith(s.title)) << window.windowTitle().toStdString();
    }
}

} // namespace
} // namespace kelvora
