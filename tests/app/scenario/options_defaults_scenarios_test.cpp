// The defaults a user edits from the Options menu (the default project, the default part and
// the default operations), each through its dialog as a person fills it in, and found in the
// settings file as soon as the dialog closed, while the program runs on.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "app/kv_main_window.h"
#include "dialogs/project/dlg_project.h"
#include "dialogs/project/dlg_project_notes.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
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
        const QString path = QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora").fileName();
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
    } cases[] = {
        {"actionDefault_Part", "Part of the scenario defaults"},
        {"actionDefault_GeometryOperation", "Operation of the scenario defaults"},
        {"actionDefault_VectorOperation", "Vector operation of the scenario defaults"},
        {"actionDefault_BitmapOperation", "Bitmap operation of the scenario defaults"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const QString name = QString::fromLatin1(c.name);
        ASSERT_FALSE(settingsFileText().contains(name));
        modals.then<QDialog>([&](QDialog& dialog) {
            typeInto(child<QLineEdit>(showTab(dialog, "General"), "editName"), name);
            pressOk(dialog);
        });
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
    trigger("actionDefault_Project");
    EXPECT_TRUE(modals.allPlayed());
    EXPECT_TRUE(settingsFileText().contains(note));
}

} // namespace
} // namespace kelvora::test
