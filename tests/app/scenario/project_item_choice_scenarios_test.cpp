// Commands that need one operation where the default part holds several of a kind: the user
// picks it in the project-item dialog, which names what the pick is for.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "app/kv_main_window.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "dialogs/data/dlg_select_project_item.h"
#include "dialogs/operation/dlg_operation.h"
#include "dialogs/part/dlg_part.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "support/test_env.h"
#include "ui/toolkit/list_project_items.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <string>

namespace kelvora::test {
namespace {

class ProjectItemChoiceScenario : public ProgramScenario {
protected:
    // The default part gets one more operation of each of the two kinds, named after its kind,
    // so that it holds at least two of each.
    void SetUp() override
    {
        ProgramScenario::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(loadGeometry(scenarioBox()));
        defaults = context().defaultProject()->defaultPart();
        ASSERT_NE(defaults, nullptr);
        for (const auto& [type, name] : {std::pair{OperationBase::kGeometry, "Second geometry default"},
                                         std::pair{OperationBase::kBitmap, "Second bitmap default"}}) {
            // a kind the default part holds only as its unlisted default gets two listed copies
            do {
                OperationBase* copy = defaults->copyOperation(defaults->lastOperationOfType(type));
                ASSERT_NE(copy, nullptr) << name;
                added.push_back(copy);
            } while (namesOfType(*defaults, type).size() < 2);
            OperationBase* second = added.back();
            second->setName(name);
        }
    }
    void TearDown() override
    {
        // The program's default part outlives this window: it gets back what it had.
        for (OperationBase* operation : added)
            defaults->removeOperationAt(defaults->indexOfChild(operation), true, true);
        ProgramScenario::TearDown();
    }
    // Answers the next project-item dialog: its title and rows noted, the row named
    // `choose` clicked, then OK.
    void chooseInDialog(const QString& choose)
    {
        modals.then<DlgSelectProjectItem>([this, choose](DlgSelectProjectItem& dialog) {
            title = dialog.windowTitle();
            rows.clear();
            QListWidget* list = dialog.list();
            for (int i = 0; i < list->count(); ++i)
                rows << list->item(i)->text();
            const QList<QListWidgetItem*> found = list->findItems(choose, Qt::MatchExactly);
            if (!found.isEmpty())
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
            pressOk(dialog);
        });
    }
    static QStringList namesOfType(const Part& part, int type)
    {
        QStringList names;
        for (const OperationBase* operation : part.allOperations())
            if (operation->type() == type)
                names << QString::fromStdString(operation->name());
        return names;
    }

    Part* defaults = nullptr;
    std::vector<OperationBase*> added;
    QString title;
    QStringList rows;
};

// Options > Default Geometry/Bitmap Operation Parameters... edit the operation picked.
TEST_F(ProjectItemChoiceScenario, ADefaultOperationToEditIsPickedAmongItsKind)
{
    const struct {
        const char* action;
        int type;
        const char* chosen;
        const char* reminder; // what the reminder before the dialog names
    } cases[] = {
        {"actionDefault_GeometryOperation", OperationBase::kGeometry, "Second geometry default",
         "settings for the default geometry operation(s)."},
        {"actionDefault_BitmapOperation", OperationBase::kBitmap, "Second bitmap default",
         "settings for the default bitmap operation(s)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        QString edited;
        chooseInDialog(QString::fromLatin1(c.chosen));
        modals.then<QDialog>([&](QDialog& dialog) {
            edited = child<QLineEdit>(showTab(dialog, "General"), "editName")->text();
            pressCancel(dialog);
        });
        messages.expect(QString::fromLatin1(c.reminder), QMessageBox::Ok);
        trigger(c.action);
        EXPECT_TRUE(modals.allPlayed());
        EXPECT_EQ(title, "Choose operation to edit");
        EXPECT_EQ(rows, namesOfType(*defaults, c.type));
        EXPECT_EQ(edited, c.chosen);
    }
}

// Adding an operation, from the project tree or in the part dialog, copies the default
// operation the user picks.
TEST_F(ProjectItemChoiceScenario, ANewOperationCopiesTheDefaultOperationPicked)
{
    Part* part = project().part(0);
    ASSERT_NE(part, nullptr);
    const int before = part->numberOfOperations();

    control().refreshProjectTree();
    window().naviViewSet()->projectTreeView().selectProjectItem(part);
    chooseInDialog(QStringLiteral("Second geometry default"));
    window().naviViewSet()->projectTreeView().onAddOperation();
    EXPECT_TRUE(modals.allPlayed());
    EXPECT_EQ(title, "Choose default operation to use");
    EXPECT_EQ(rows, namesOfType(*defaults, OperationBase::kGeometry));
    ASSERT_EQ(part->numberOfOperations(), before + 1);
    EXPECT_EQ(part->lastOperation()->name().rfind("Second geometry default", 0), 0u) << part->lastOperation()->name();

    QStringList listed;
    modals.then<DlgPart>([&](DlgPart& dialog) {
        QWidget* general = showTab(dialog, "General");
        chooseInDialog(QStringLiteral("Second geometry default"));
        QMenu* menu = child<QPushButton>(general, "btnAddOperation")->menu();
        for (QAction* action : menu->actions())
            if (action->text().remove(u'&') == "Add Geometry Operation")
                action->trigger();
        const QListWidget* list = child<QListWidget>(general, "listOperations");
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        pressCancel(dialog);
    });
    trigger("actionParameters_EditPart");
    EXPECT_TRUE(modals.allPlayed());
    EXPECT_EQ(title, "Choose default operation to use");
    EXPECT_EQ(rows, namesOfType(*defaults, OperationBase::kGeometry));
    ASSERT_EQ(listed.size(), before + 2) << "the tree's copy, then the dialog's";
    EXPECT_TRUE(listed.back().startsWith("Second geometry default")) << listed.join('|').toStdString();
}

} // namespace
} // namespace kelvora::test
