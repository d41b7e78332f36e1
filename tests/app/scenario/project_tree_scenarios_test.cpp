// The project tree as a user works it: a click on an item reports the new current item once,
// however often the tree was rebuilt before, and Edit > Copy with the focus in the tree copies
// the part chosen there (with the project chosen it says what it copies); with the focus in a
// view it copies the views' picture.

#include "program_scenario.h"
#include "tree_click.h"

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "app/navi/kv_tree_model.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace kelvora::test {
namespace {

class ProjectTreeScenarios : public ProgramScenario {
protected:
    void SetUp() override
    {
        ProgramScenario::SetUp();
        ASSERT_TRUE(loadGeometry(scenarioBox()));
        ASSERT_NE(window().naviViewSet(), nullptr);
        tree = &window().naviViewSet()->projectTreeView();
        model = qobject_cast<KvTreeModel*>(tree->model());
        ASSERT_NE(model, nullptr);
    }
    void clickItem(const ProjectItem* item) { clickTreeItem(window(), item); }

    KvProjectTreeView* tree = nullptr;
    KvTreeModel* model = nullptr;
};

TEST_F(ProjectTreeScenarios, AClickReportsTheNewCurrentItemOnceAfterRebuilds)
{
    for (int k = 0; k < 5; ++k)
        control().refreshProjectTree();
    QSignalSpy changed(tree, &KvProjectTreeView::currentProjectItemChanged);
    clickItem(project().part(0));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ProjectTreeScenarios, EditCopyCopiesWhatHasTheFocus)
{
    ASSERT_EQ(project().numberOfParts(), 1);
    clickItem(project().part(0));
    ASSERT_TRUE(tree->hasFocus());
    trigger(QStringLiteral("actionEdit_Copy"));
    EXPECT_EQ(project().numberOfParts(), 2) << "the part chosen in the tree is copied";
    // The copy's name is being edited: the edit takes the keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    clickItem(&project());
    ASSERT_TRUE(tree->hasFocus());
    const int before = int(messageTexts().size());
    messages.expect(QStringLiteral("The Copy command can be used to copy a Part"), QMessageBox::Ok);
    trigger(QStringLiteral("actionEdit_Copy"));
    EXPECT_EQ(project().numberOfParts(), 2);
    ASSERT_EQ(messageTexts().size(), before + 1) << "the project cannot be copied: the hint says what can";
    EXPECT_TRUE(messageTexts().back().startsWith(QStringLiteral("The Copy command can be used to copy a Part")));

    // A click in the view, as the user moves the keys there.
    KvDrawViewSet* views = window().drawViewSet();
    KvDrawView* view = views->currentView();
    ASSERT_TRUE(waitUntil([&] { return view->isExposed(); }));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, view->height() / 2));
    ASSERT_TRUE(waitUntil([&] { return !tree->hasFocus(); })) << "a click in the view takes the keys";
    QGuiApplication::clipboard()->clear();
    trigger(QStringLiteral("actionEdit_Copy"));
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull()) << "with the focus in the views their picture";
    EXPECT_EQ(project().numberOfParts(), 2);
}

} // namespace
} // namespace kelvora::test
