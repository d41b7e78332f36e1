// The navigation pane in the main window under Xvfb: the project tree of a two-part,
// three-operation project with its boxes, a Control-click on an operation's box that shows it
// alone, a rename in place to a refused name that puts the old text back, and a screenshot of
// the window with the pane open.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_window_form.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_tree_model.h"
#include "app/scenario/expected_messages.h"
#include "app/unit/main_window_fixture.h"
#include "drawing/scene/drawing_view_scene.h"
#include "gl_window_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/part/scene_factory.h"
#include "model/project/kv_project.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "views/kv_main_view_set.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <functional>

namespace kelvora {
namespace {

using test::artefactPath;
using test::waitFor;

// Installs a small two-part project in a shown main window and drives its project tree and menu
// commands with simulated mouse, keyboard and action events. SetUp builds the project, hands it to
// the window and waits until the tree has the keyboard focus; the tests then act through the
// helpers, which turn part and operation numbers into tree rows, drawings and click positions.
// Results are read back from the model as well as from the project or its drawings, so a box that
// disagrees with what is drawn shows up.
class NavigationPaneGl : public test::GlWindowFixture {
protected:
    void SetUp() override
    {
        GlWindowFixture::SetUp();
        // ASSERT failures in the base SetUp return from that function alone; the rest must not run
        // without its context.
        if (HasFatalFailure())
            return;
        window = std::make_unique<KvMainWindow>();
        window->resize(1100, 800);
        window->show();
        ASSERT_TRUE(waitFor([&] { return window->drawViewSet() && window->drawViewSet()->view(0)->isValid(); }));
        ASSERT_NE(window->naviViewSet(), nullptr);
        // The first part with two operations, the second with one.
        auto built = KvProject::createNewProject();
        Cutter* ball = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Ball 6", true));
        Part* first = built->part(0);
        // A first part that already has an operation gets none here. Either way it should hold one
        // operation before it is copied.
        if (first->allOperations().empty())
            first->addOperation(1, ball);
        first->setName("Top");
        // The copy is taken between the two additions: "Bottom" inherits the single operation, and
        // the next line brings "Top" to two. Swapping these lines would give both parts two, and
        // the size checks below would fail.
        built->copyPart(*first)->setName("Bottom");
        first->addOperation(1, ball);
        // Part 0 must be the active one: the click test relies on part 1 being inactive, and
        // drawing() looks only at part 0.
        built->setActivePartIndex(0);
        built->setUnmodified();
        // The smart pointer gives up the project before the window receives it. The fixture keeps
        // a plain pointer and never deletes through it.
        project = built.release();
        // The first view's OpenGL context is made current before the project goes in, so graphics
        // work done during the installation has a context to use.
        window->drawViewSet()->view(0)->makeCurrent();
        window->mainControl().installProject(project);
        ASSERT_EQ(project->part(0)->allOperations().size(), 2u);
        ASSERT_EQ(project->part(1)->allOperations().size(), 1u);
        window->activateWindow();
        // Keyboard focus takes effect only in an active window, so activation is awaited before
        // the tree asks for focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        tree().setFocus();
        ASSERT_TRUE(waitFor([&] { return tree().hasFocus(); }));
    }
    KvProjectTreeView& tree() { return window->naviViewSet()->projectTreeView(); }
    KvTreeModel& model() { return window->mainControl().treeModel(); }
    // Rows count from zero at both levels below the project's index: (1, 0) is the single
    // operation of "Bottom".
    QModelIndex operationIndex(int part, int operation)
    {
        return model().index(operation, 0, model().index(part, 0, model().projectIndex()));
    }
    Drawing_OperationBase* drawing(int operation)
    {
        return project->part(0)->drawingInView(project->part(0)->allOperations()[std::size_t(operation)], 0);
    }
    // Asks the tree's style where it places the check box instead of assuming a pixel offset, so
    // the click hits under any style. visualRect() gives viewport coordinates, which is why the
    // tests click on the viewport and not on the tree.
    QPoint checkBoxCentre(const QModelIndex& index)
    {
        QStyleOptionViewItem option;
        option.initFrom(&tree());
        option.rect = tree().visualRect(index);
        // The style works out the box's place from these flags; they have to describe a row with a
        // box, an icon and a text.
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay
                          | QStyleOptionViewItem::HasDecoration;
        option.widget = &tree();
        return tree().style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree()).center();
    }

    // As a member it is constructed before SetUp runs, so it is in place before the window exists.
    test::ExpectedMessages messages;
    KvProject* project = nullptr;
};

// The three clicks build on each other: the first leaves only operation 0 shown, the second adds
// operation 1, and the third must change nothing.
TEST_F(NavigationPaneGl, TreeShowsTheProjectAndControlClickShowsOneOperationAlone)
{
    ASSERT_TRUE(window->mainViewSet()->isNaviViewVisible());
    EXPECT_EQ(model().rowCount(model().projectIndex()), 2);
    // An item below a collapsed parent has an invalid rectangle.
    EXPECT_EQ(tree().visualRect(operationIndex(1, 0)).isValid(), true) << "the tree is expanded";
    drawing(0)->setVisible(true);
    drawing(1)->setVisible(true);
    // The drawings were switched on directly, not through the tree, so the model is told to bring
    // its boxes into line before the first click.
    model().refreshActiveStates(window->mainControl().activeScene());
    EXPECT_TRUE(window->grab().save(artefactPath("navigation_pane_window.png")));

    // Control-click on the shown first operation's box: it stays shown, the other goes.
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::ControlModifier, checkBoxCentre(operationIndex(0, 0)));
    EXPECT_EQ(model().data(operationIndex(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model().data(operationIndex(0, 1), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(drawing(0)->isVisible());
    EXPECT_FALSE(drawing(1)->isVisible());

    // A plain click on the hidden one shows it again beside the first.
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::NoModifier, checkBoxCentre(operationIndex(0, 1)));
    EXPECT_TRUE(drawing(0)->isVisible());
    EXPECT_TRUE(drawing(1)->isVisible());

    // The second part's operation cannot be ticked while its part is inactive.
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::NoModifier, checkBoxCentre(operationIndex(1, 0)));
    EXPECT_EQ(model().data(operationIndex(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The click must not activate the second part either.
    EXPECT_EQ(project->activePartIndex(), 0);
}

// Types the first operation's name into the second one's editor. The refusal has to show in three
// places: one warning, the old text in the tree and the old name in the project.
TEST_F(NavigationPaneGl, RenameToANameUsedBesidePutsTheOldTextBack)
{
    const QModelIndex second = operationIndex(0, 1);
    const QString before = model().data(second, Qt::DisplayRole).toString();
    const QString taken = model().data(operationIndex(0, 0), Qt::DisplayRole).toString();
    // With equal names the rename would change nothing and the checks below would prove nothing.
    ASSERT_NE(before, taken);
    tree().setCurrentIndex(second);
    QTest::keyClick(&tree(), Qt::Key_F2);
    // Item views create their editors as children of the viewport.
    auto* editor = tree().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "F2 opens the editor while the tree has focus";
    editor->setText(taken);
    // The answer has to be registered before Return is pressed, because committing the text is
    // what brings up the warning.
    messages.expect(QStringLiteral("The operation name you entered is already present within this part"),
                    QMessageBox::Ok);
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's standard item delegates commit on Return through a queued call, so pending events are
    // run before the outcome is checked.
    QApplication::processEvents();

    EXPECT_EQ(messages.requests.size(), 1u) << "the name warning";
    EXPECT_EQ(model().data(second, Qt::DisplayRole).toString(), before);
    EXPECT_EQ(QString::fromStdString(project->part(0)->allOperations()[1]->name()), before);
}

// The view menu's pane commands show and hide the pane and the NC file list by their check
// marks.
TEST_F(NavigationPaneGl, PaneCommandsFollowTheirCheckMarks)
{
    // Each command is triggered twice, which tests both directions and leaves the pane open again
    // before the NC file list is tried.
    const MainWindowForm& form = window->form();
    ASSERT_TRUE(window->mainViewSet()->isNaviViewVisible());
    ASSERT_TRUE(form.actionView_ProjectTree->isChecked());
    form.actionView_ProjectTree->trigger();
    EXPECT_FALSE(form.actionView_ProjectTree->isChecked());
    EXPECT_FALSE(window->mainViewSet()->isNaviViewVisible());
    form.actionView_ProjectTree->trigger();
    EXPECT_TRUE(form.actionView_ProjectTree->isChecked());
    EXPECT_TRUE(window->mainViewSet()->isNaviViewVisible());

    ASSERT_TRUE(window->naviViewSet()->isNCListVisible());
    ASSERT_TRUE(form.actionView_NCFileList->isChecked());
    form.actionView_NCFileList->trigger();
    EXPECT_FALSE(form.actionView_NCFileList->isChecked());
    EXPECT_FALSE(window->naviViewSet()->isNCListVisible());
    form.actionView_NCFileList->trigger();
    EXPECT_TRUE(form.actionView_NCFileList->isChecked());
    EXPECT_TRUE(window->naviViewSet()->isNCListVisible());
}

} // namespace
} // namespace kelvora
