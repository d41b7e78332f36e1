// The postprocessor edited from the Options menu's library in the program's window, checked
// by the NC program that File's Write NC command writes before and after the edit.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "dialogs/ncoutput/dlg_milling_time.h"
#include "dialogs/postprocessor/dlg_post_processor.h"
#include "dialogs/postprocessor/dlg_post_processor_library.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"

#include <QAbstractItemView>
#include <QFile>
#include <QTest>

#include <string>

namespace kelvora::test {
namespace {

const std::string kPostBox = scenarioBox();
// A comment line rs274 passes over; no program of the program's own drivers holds it.
const QString kStartMark = QStringLiteral("(SCENARIO START MARK)");

class PostProcessorScenario : public ProgramScenario {
protected:
    // Write NC program from the menu into path; its text.
    QString writeProgram(const QString& path)
    {
        files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, path); });
        trigger("actionWriteNcFile");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "no program " << path.toStdString();
            return {};
        }
        return QString::fromUtf8(file.readAll());
    }
};

TEST_F(PostProcessorScenario, AStartCommandAddedInTheDialogOpensTheNextWrittenProgram)
{
    ASSERT_TRUE(loadGeometry(kPostBox));
    // The calculation ends with the machining time, closed as read.
    modals.then<DlgMillingTime>([](DlgMillingTime& time) { click(&time, "Close"); });
    trigger("actionCalculateToolpaths");
    ASSERT_TRUE(modals.allPlayed());
    ASSERT_GT(calculatedMoves(*project().activePart()), 0);
    const QString before = writeProgram(scratchPath("before.nc"));
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(before.contains(kStartMark));

    modals.then<DlgPostProcessorLibrary>([&](DlgPostProcessorLibrary& library) {
        modals.then<DlgPostProcessor>([&](DlgPostProcessor& dialog) {
            QWidget* edit = child<QWidget>(showTab(dialog, "Start/End"), "editStartCommands");
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClicks(edit, kStartMark);
            pressOk(dialog);
        });
        click(&library, "buttonEdit");
        click(&library, "Close");
    });
    messages.expect(QStringLiteral("You are about to enter the Postprocessor Library"), QMessageBox::Ok);
    trigger("actionLibrary_Postprocessors");
    ASSERT_TRUE(modals.allPlayed());

    const QString path = scratchPath("after.nc");
    const QString after = writeProgram(path);
    EXPECT_TRUE(after.contains(kStartMark));
    // The mark is the only change: the same moves follow it.
    QString expected = after;
    expected.remove(kStartMark + u'\n');
    EXPECT_EQ(expected, before);
    const Rs274Program read = readProgram(path);
    EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
    EXPECT_TRUE(read.programEnd);
    EXPECT_FALSE(read.moves.empty());
}

} // namespace
} // namespace kelvora::test
