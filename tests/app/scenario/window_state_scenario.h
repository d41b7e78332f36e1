#pragma once
// The fixture of the window-state scenarios (several files): the project tree, the part's
// operations as the tree and the model list them, and the messages each test expects.

#include "expected_messages.h"
#include "program_scenario.h"

#include "app/kv_main_window.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "app/navi/kv_tree_model.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QListWidget>
#include <QTest>

#include <string>

namespace kelvora::test {

inline const QString kRemoveQuestion = QStringLiteral("Do you really want to remove this operation");

class WindowStateScenario : public ProgramScenario {
protected:
    void SetUp() override
    {
        ProgramScenario::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(window().naviViewSet(), nullptr);
        tree = &window().naviViewSet()->projectTreeView();
    }
    void TearDown() override
    {
        EXPECT_TRUE(expected.allShown()) << "an expected message box did not appear";
        ProgramScenario::TearDown();
    }
    Part& part() { return *project().activePart(); }
    KvTreeModel& treeModel() { return *qobject_cast<KvTreeModel*>(tree->model()); }
    // The operation rows under the part's row, as the tree shows them.
    QStringList treeOperations(const Part& shown)
    {
        KvTreeModel& model = treeModel();
        const QModelIndex row = model.indexOf(&shown);
        QStringList names;
        for (int r = 0; r < model.rowCount(row); ++r)
            names << model.data(model.index(r, 0, row), Qt::DisplayRole).toString();
        return names;
    }
    // Two rectangles loaded as File > Load Vector File does.
    void loadVectorData()
    {
        const std::string path = dataPath("wizard/data/two_rectangles.svg");
        files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(path)); });
        trigger(QStringLiteral("actionProject_LoadVectorFile"));
        ASSERT_TRUE(project().isVectorDataPresent());
    }
    static std::string joined(const QStringList& texts) { return texts.join(" | ").toStdString(); }
    static QStringList operationNames(const Part& of)
    {
        QStringList names;
        for (OperationBase* operation : of.allOperations())
            names << QString::fromStdString(operation->name());
        return names;
    }
    // The entry of the dialog's Add menu, as a click on it in the opened menu does.
    static void chooseAddEntry(QDialog& dialog, const QString& text)
    {
        for (QAction* action : dialog.findChildren<QAction*>())
            if (QString(action->text()).remove(u'&') == text) {
                action->trigger();
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no entry " << text.toStdString() << " in the Add menu";
    }
    static QStringList listRows(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; list && i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    static void clickListRow(QListWidget* list, int row)
    {
        ASSERT_NE(list, nullptr);
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        ASSERT_EQ(list->currentRow(), row);
    }

    ExpectedMessages expected;
    KvProjectTreeView* tree = nullptr;
};

} // namespace kelvora::test
