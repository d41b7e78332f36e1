// The defaults a user edits from the Options menu (the default project, the default part and
// the default operations), each through its dialog as a person fills it in, and found in the
// settings file as soon as the dialog closed, while the program runs on.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "app/default_part.h"
#include "app/kv_main_window.h"
#include "app/main_window_form.h"
#include "dialogs/project/dlg_project.h"
#include "dialogs/project/dlg_project_notes.h"
#include "ui/toolkit/menus.h"

#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace kelvora::test {
namespace {

class OptionsDefaultsScenario : public ProgramScenario {
protected:
    // The user settings file as it lies on disk now.
    static QString settingsFileText()
    {
        const QString path =
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora").fileName();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll());
    }
};

// The dialogs of the default part and of the default operations name their item on the
// General tab.
TEST_F(OptionsDefaultsScenario, ADefaultItemsNameIsInTheSettingsFileOnceItsDialogClosed)
{
    const struct {
        const char* action;
        const char* name;
        const char* reminder; // what the reminder before the dialog names
    } cases[] = {
        {"actionDefault_Part", "Part of the scenario defaults", "the default part."},
        {"actionDefault_GeometryOperation", "Operation of the scenario defaults", "the default geometry operation(s)."},
        {"actionDefault_VectorOperation", "Vector operation of the scenario defaults",
         "the default vector operation(s)."},
        {"actionDefault_BitmapOperation", "Bitmap operation of the scenario defaults",
         "the default bitmap operation(s)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const QString name = QString::fromLatin1(c.name);
        ASSERT_FALSE(settingsFileText().contains(name));
        modals.then<QDialog>([&](QDialog& dialog) {
            typeInto(child<QLineEdit>(showTab(dialog, "General"), "editName"), name);
            pressOk(dialog);
        });
        messages.expect(QStringLiteral("settings for ") + QLatin1String(c.reminder), QMessageBox::Ok);
        trigger(c.action);
        EXPECT_TRUE(modals.allPlayed());
        EXPECT_TRUE(settingsFileText().contains(name));
    }
}

TEST_F(OptionsDefaultsScenario, TheDefaultProjectsNotesAreInTheSettingsFileOnceItsDialogClosed)
{
    const QString note = QStringLiteral("Notes of the scenario defaults");
    ASSERT_FALSE(settingsFileText().contains(note));
    modals.then<DlgProject>([&](DlgProject& dialog) {
        modals.then<DlgProjectNotes>([&](DlgProjectNotes& notes) {
            QWidget* edit = notes.findChild<QWidget*>("editNotes");
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClicks(edit, note);
            click(&notes, "Hide");
        });
        click(showTab(dialog, "General"), "btnNotes");
        pressOk(dialog);
    });
    messages.expect(QStringLiteral("settings for the default project."), QMessageBox::Ok);
    trigger("actionDefault_Project");
    EXPECT_TRUE(modals.allPlayed());
    EXPECT_TRUE(settingsFileText().contains(note));
}

// The default part's first operation is the default project's kind: the New Project submenu's
// entry of that kind becomes its default (bold, with the New shortcut) once the dialog closed.
TEST_F(OptionsDefaultsScenario, TheNewProjectCommandFollowsTheDefaultPartsFirstOperation)
{
    Part* defaults = defaultPart();
    ASSERT_NE(defaults, nullptr);
    ASSERT_EQ(defaults->numberOfOperations(), 1);
    const int firstKind = defaults->firstOperation()->type();
    // By kind: 0 vector, 1 geometry, 2 bitmap.
    const int otherKind = firstKind == OperationBase::kVector ? OperationBase::kGeometry : OperationBase::kVector;
    const QString addOther = otherKind == OperationBase::kVector ? "Add Vector Operation" : "Add Geometry Operation";

    const MainWindowForm& form = window().form();
    QAction* const kinds[] = {form.actionVector_Project_New, form.actionGeometry_Project_New,
                              form.actionBitmap_Project_New};
    auto expectDefault = [&](int kind) {
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(form.menuProject_New->defaultAction() == kinds[k], k == kind);
            EXPECT_EQ(kinds[k]->shortcut(), k == kind ? QKeySequence(QKeySequence::New) : QKeySequence());
        }
    };
    auto selectRow = [](QDialog& dialog, int row) {
        auto* list = child<QListWidget>(showTab(dialog, "General"), "listOperations");
        ASSERT_TRUE(list && list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    expectDefault(firstKind);

    // Add (the other kind) from the Add button's menu, then up in front of the first.
    modals.then<QDialog>([&](QDialog& dialog) {
        QAction* add = nullptr;
        for (QMenu* menu : dialog.findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (action->text() == addOther)
                    add = action;
        ASSERT_NE(add, nullptr);
        add->trigger();
        selectRow(dialog, 1);
        click(&dialog, "btnMoveOperationUp");
        pressOk(dialog);
    });
    messages.expect(QStringLiteral("settings for the default part."), QMessageBox::Ok);
    trigger("actionDefault_Part");
    EXPECT_TRUE(modals.allPlayed());
    ASSERT_EQ(defaults->firstOperation()->type(), otherKind);
    expectDefault(otherKind);

    // The added operation removed again: the defaults as the other scenarios expect them.
    modals.then<QDialog>([&](QDialog& dialog) {
        selectRow(dialog, 0);
        messages.expect(QStringLiteral("Do you really want to remove this operation"), QMessageBox::Yes);
        click(&dialog, "btnRemoveOperation");
        pressOk(dialog);
    });
    messages.expect(QStringLiteral("settings for the default part."), QMessageBox::Ok);
    trigger("actionDefault_Part");
    EXPECT_TRUE(modals.allPlayed());
    EXPECT_EQ(defaults->numberOfOperations(), 1);
    EXPECT_EQ(defaults->firstOperation()->type(), firstKind);
    expectDefault(firstKind);
}
} // namespace
} // namespace kelvora::test
