// The driver libraries opened from the Options menu of the program's window.

#include "program_scenario.h"

#include "app/platform/file_manager.h"
#include "dialogs/drivers/dlg_cutter_library.h"
#include "dialogs/drivers/dlg_milling_machine_library.h"
#include "dialogs/drivers/dlg_milling_machine_settings.h"
#include "dialogs/postprocessor/dlg_post_processor.h"
#include "dialogs/postprocessor/dlg_post_processor_library.h"
#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "support/test_env.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/tool_list_view.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QUrl>

namespace kelvora::test {
namespace {

using LibraryScenarios = ProgramScenario;

// Open location hands the driver's file to the desktop's file manager to be shown selected,
// not merely its folder opened.
TEST_F(LibraryScenarios, OpenLocationShowsTheDriversFileSelected)
{
    QStringList started;
    platform::setProgramLauncher([&](const QString& program, const QStringList& arguments, int) {
        started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
    });
    QString file;
    modals.then<DlgCutterLibrary>([&](DlgCutterLibrary& library) {
        file = QString::fromStdString(library.list()->currentFilePath());
        click(library.locateButton());
        click(library.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close));
    });
    trigger(QStringLiteral("actionLibrary_Cutters"));
    platform::setProgramLauncher({});
    ASSERT_FALSE(file.isEmpty()) << "the generated cutter is listed and current";
    ASSERT_EQ(started.size(), 1) << started.join('\n').toStdString();
    EXPECT_TRUE(started[0].startsWith(QStringLiteral("dbus-send ")));
    EXPECT_TRUE(started[0].contains(QStringLiteral("FileManager1.ShowItems array:string:")
                                    + QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)))
        << started[0].toStdString();
}

// The machine dialog's "Library..." opens the postprocessor library after its note, with the
// machine's postprocessor chosen in the combo preselected, and editing it there gives no note
// that the project does not use it. When the user changes that
// postprocessor's feed unit there (min to s), the machine's feed rates keep what they meant:
// the dialog shows them again in the new unit, and OK stores the same rates.
TEST_F(LibraryScenarios, MachineFeedRatesKeepTheirMeaningWhenTheLibraryChangesTheFeedUnit)
{
    MillingMachine* machine = project().millingMachine();
    ASSERT_NE(machine, nullptr);
    PostProcessor* postProcessor = machine->getPostProcessor();
    ASSERT_NE(postProcessor, nullptr);
    ASSERT_EQ(postProcessor->feedrate().timeUnit, TimeUnit::Minute) << "a fresh install writes feeds per minute";
    const double defaultFeed = machine->getDefaultFeedrate(); // mm/s
    double shownBefore = 0, shownAfter = 0;
    const ToolBase* preselected = nullptr;
    modals.then<DlgMillingMachineLibrary>([&](DlgMillingMachineLibrary& machines) {
        modals.then<DlgMillingMachineSettings>([&](DlgMillingMachineSettings& settings) {
            shownBefore = settings.feedrateEdit(1)->text().toDouble();
            modals.then<DlgPostProcessorLibrary>([&](DlgPostProcessorLibrary& library) {
                preselected = library.list()->currentTool();
                modals.then<DlgPostProcessor>([&](DlgPostProcessor& editor) {
                    auto* time = editor.findChild<QComboBox*>(QStringLiteral("comboUnitsTime"));
                    ASSERT_NE(time, nullptr);
                    time->setCurrentIndex(time->findData(static_cast<int>(TimeUnit::Second)));
                    pressOk(editor);
                });
                click(library.editButton());
                click(library.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close));
            });
            click(settings.libraryButton());
            shownAfter = settings.feedrateEdit(1)->text().toDouble();
            pressOk(settings);
        });
        click(machines.editButton());
        click(machines.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close));
    });
    trigger(QStringLiteral("actionLibrary_Machines"));
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_EQ(preselected, postProcessor);
    EXPECT_TRUE(messageTexts().join('\n').contains(QStringLiteral("You are about to enter the Postprocessor Library")))
        << messageTexts().join('\n').toStdString();
    // The postprocessor edited is the project machine's own: no note that it is unused.
    EXPECT_FALSE(messageTexts().join('\n').contains(QStringLiteral("This postprocessor is not used")));
    EXPECT_EQ(postProcessor->feedrate().timeUnit, TimeUnit::Second);
    EXPECT_NEAR(shownBefore, defaultFeed * 60.0, 0.05);
    EXPECT_NEAR(shownAfter, defaultFeed, 0.05);
    EXPECT_NEAR(machine->getDefaultFeedrate(), defaultFeed, 1e-6);

    // The program's drivers outlive this window: they get back what a fresh install has.
    PostProcessorFeedrate feed = postProcessor->feedrate();
    feed.timeUnit = TimeUnit::Minute;
    postProcessor->setFeedrate(feed);
    postProcessor->setModified();
    context().postProcessorLibrary().saveModified();
}

// Options > Library of Cutters takes the item selected in the project tree as its current item:
// with the part's second operation selected, its cutter is the one preselected, not the first
// operation's.
TEST_F(LibraryScenarios, TheCutterLibraryPreselectsTheCutterOfTheOperationSelectedInTheTree)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part* part = project().part(0);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->firstOperation(), nullptr);
    Cutter* generated = part->firstOperation()->cutter();
    Library_Cutter& cutters = context().cutterLibrary();
    auto made = std::make_unique<Cutter>(CutterType::BallNose, 4.0);
    made->setName("Round nose 4 mm");
    Cutter* ball = made.get();
    ASSERT_TRUE(cutters.addTool(std::move(made), "roundnose4"));
    OperationBase* second = part->addGeometryOperation(ball);
    ASSERT_NE(second, nullptr);
    control().refreshProjectTree();
    window().naviViewSet()->projectTreeView().selectProjectItem(second);

    const ToolBase* preselected = nullptr;
    modals.then<DlgCutterLibrary>([&](DlgCutterLibrary& library) {
        preselected = library.list()->currentTool();
        click(library.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close));
    });
    trigger(QStringLiteral("actionLibrary_Cutters"));
    EXPECT_EQ(preselected, ball);
    EXPECT_NE(preselected, generated);

    // The program's library outlives this window: it gets back what a fresh install has.
    second->setCutter(generated, false);
    cutters.removeTool(ball);
}

// Each library from the Options menu says first, in its optional note, what it is for and where
// the driver of the toolpaths is chosen instead.
class LibraryNoteScenarios : public ProgramScenario {
protected:
    template <class Library>
    void open(const QString& action)
    {
        modals.then<Library>([](Library& d) {
            d.template findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close)->click();
        });
        trigger(action);
    }
};

TEST_F(LibraryNoteScenarios, EachLibraryOpensWithItsOptionalWarning)
{
    open<DlgCutterLibrary>(QStringLiteral("actionLibrary_Cutters"));
    open<DlgMillingMachineLibrary>(QStringLiteral("actionLibrary_Machines"));
    open<DlgPostProcessorLibrary>(QStringLiteral("actionLibrary_Postprocessors"));
    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 3) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("You are about to enter the Cutter Library")));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("You are about to enter the Machine Library")));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("You are about to enter the Postprocessor Library")));
    EXPECT_TRUE(texts[2].endsWith(QStringLiteral("as the Postprocessor is one of the settings in the Machine definition.")));
}

} // namespace
} // namespace kelvora::test
