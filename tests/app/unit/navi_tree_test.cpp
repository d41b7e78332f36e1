// The project tree behind the navigation pane on the offscreen platform: the nodes of a
// two-part project with their check states and flags, in-place renames of parts and of the
// project file (a name never leads out of the project's folder), and what ticking a part or
// showing one operation alone does to the project and the views' drawings.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/navi/kv_project_tree_view.h"
#include "app/navi/kv_tree_model.h"
#include "app/scenario/expected_messages.h"
#include "drawing/installed_drawing.h"
#include "drawing/scene/drawing_view_scene.h"
#include "main_window_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace kelvora {
namespace {

class NaviTreeTest : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<KvMainWindow>();
        test::installViewScenes();
        // Two parts: the first with two operations, the second (a copy made before the first
        // got its second operation) with one.
        auto built = KvProject::createNewProject();
        ball = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Ball 6", true));
        Part* first = built->part(0);
        while (first->allOperations().size() < 1)
            first->addOperation(1, ball);
        ASSERT_EQ(first->allOperations().size(), 1u);
        first->setName("Top");
        Part* second = built->copyPart(*first);
        ASSERT_NE(second, nullptr);
        second->setName("Bottom");
        first->addOperation(1, ball);
        built->setActivePartIndex(0);
        built->setUnmodified();
        p = built.release();
        control().installProject(p);
        ASSERT_EQ(p->numberOfParts(), 2);
        ASSERT_EQ(p->part(0)->allOperations().size(), 2u);
        ASSERT_EQ(p->part(1)->allOperations().size(), 1u);
    }
    void TearDown() override
    {
        window.reset();
        test::removeViewScenes();
        AppContextFixture::TearDown();
    }
    MainControl& control() { return window->mainControl(); }
    KvTreeModel& model() { return control().treeModel(); }
    QModelIndex partIndex(int part) { return model().index(part, 0, model().projectIndex()); }
    QModelIndex operationIndex(int part, int operation) { return model().index(operation, 0, partIndex(part)); }
    Drawing_OperationBase* drawing(int operation)
    {
        return p->part(0)->drawingInView(p->part(0)->allOperations()[std::size_t(operation)], 0);
    }

    test::ExpectedMessages messages;
    std::unique_ptr<KvMainWindow> window;
    Cutter* ball = nullptr;
    KvProject* p = nullptr;
};

// With the first part active, its operations show their drawings' visibility; the second
// part's box is free to tick, its operations are shown unticked and cannot be ticked, and the
// project row has no box at all.
TEST_F(NaviTreeTest, NodesShowTheActivePartAndTheShownOperations)
{
    drawing(0)->setVisible(true);
    drawing(1)->setVisible(false);
    model().setProject(p, control().activeScene());

    ASSERT_EQ(model().rowCount(), 1);
    const QModelIndex project = model().projectIndex();
    EXPECT_EQ(model().rowCount(project), 2);
    EXPECT_EQ(model().rowCount(partIndex(0)), 2);
    EXPECT_EQ(model().rowCount(partIndex(1)), 1);
    EXPECT_FALSE(model().data(project, Qt::CheckStateRole).isValid());
    EXPECT_EQ(model().data(partIndex(1), Qt::DisplayRole).toString(), "Bottom");

    const struct {
        const char* name;
        QModelIndex index;
        Qt::CheckState state;
        bool checkable;
    } rows[] = {
        {"active part", partIndex(0), Qt::Checked, false},
        {"inactive part", partIndex(1), Qt::Unchecked, true},
        {"shown operation", operationIndex(0, 0), Qt::Checked, true},
        {"hidden operation", operationIndex(0, 1), Qt::Unchecked, true},
        {"operation of the inactive part", operationIndex(1, 0), Qt::Unchecked, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(model().data(row.index, Qt::CheckStateRole).toInt(), row.state);
        EXPECT_EQ(bool(model().flags(row.index) & Qt::ItemIsUserCheckable), row.checkable);
        EXPECT_TRUE(model().flags(row.index) & Qt::ItemIsEditable);
    }
    EXPECT_FALSE(model().flags(project) & Qt::ItemIsEditable) << "a project never saved has no file to rename";

    // An operation that leaves the project leads back to the project's row.
    OperationBase* removed = p->part(0)->allOperations()[1];
    EXPECT_EQ(model().indexOf(removed), operationIndex(0, 1));
    EXPECT_EQ(model().indexOf(p), project);
}

TEST_F(NaviTreeTest, RenamingAPartTrimsAndRefusesNamesUsedBeside)
{
    const struct {
        const char* text;
        bool accepted;
        const char* stored;
        std::size_t warnings;
    } cases[] = {
        {"  Left side  ", true, "Left side", 0},
        {"Bottom", false, "Left side", 1},
        {"   ", false, "Left side", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        messages.requests.clear();
        if (c.warnings)
            messages.expect(QStringLiteral("The part name you entered is already present within this project"),
                            QMessageBox::Ok);
        EXPECT_EQ(model().setData(partIndex(0), QString::fromUtf8(c.text), Qt::EditRole), c.accepted);
        EXPECT_EQ(p->part(0)->name(), c.stored);
        EXPECT_EQ(messages.requests.size(), c.warnings);
    }
}

// The project row renames the project file; whatever the name holds, the file stays in the
// project's folder.
TEST_F(NaviTreeTest, RenamingTheProjectKeepsTheFileInItsFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::filesystem::path folder = std::filesystem::path(root.path().toStdString()) / "job";
    std::filesystem::create_directories(folder);
    const std::string original = (folder / "first.kvj").string();
    QFile file(QString::fromStdString(original));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    p->setFilePath(original);
    model().setProject(p, control().activeScene());
    const QModelIndex project = model().projectIndex();
    ASSERT_TRUE(model().flags(project) & Qt::ItemIsEditable);

    for (const char* name : {"../escaped", "sub/dir", "/tmp/abs"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(model().setData(project, QString::fromUtf8(name), Qt::EditRole));
        const std::filesystem::path now(p->filePath());
        EXPECT_EQ(now.parent_path(), folder);
        EXPECT_TRUE(std::filesystem::exists(now));
        EXPECT_EQ(window->projectFilePath().toStdString(), p->filePath());
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path().toStdString()),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing beside the project's folder";
    EXPECT_FALSE(model().setData(project, QStringLiteral(" .. "), Qt::EditRole)) << "nothing is left of dots";
}

TEST_F(NaviTreeTest, TickingCommandsReachTheProjectAndTheViews)
{
    KvProjectTreeView view;
    view.setControl(&control());
    view.setModel(&model());
    view.expandAll();

    // Showing one operation alone hides its sibling's drawing.
    drawing(0)->setVisible(false);
    drawing(1)->setVisible(true);
    model().refreshActiveStates(control().activeScene());
    view.setCurrentIndex(operationIndex(0, 0));
    view.onActivateOperationAndHideOthers();
    EXPECT_TRUE(drawing(0)->isVisible());
    EXPECT_FALSE(drawing(1)->isVisible());
    EXPECT_EQ(model().data(operationIndex(0, 1), Qt::CheckStateRole).toInt(), Qt::Unchecked);

    view.onActivateAllOperations();
    EXPECT_TRUE(drawing(0)->isVisible());
    EXPECT_TRUE(drawing(1)->isVisible());

    // Ticking the other part makes it the active part; the boxes follow.
    view.setCurrentIndex(partIndex(1));
    view.onActivatePart();
    EXPECT_EQ(p->activePartIndex(), 1);
    EXPECT_EQ(model().data(partIndex(0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model().data(partIndex(1), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model().data(operationIndex(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(view.currentProjectItem(), p->part(1));
}

} // namespace
} // namespace kelvora
