// The driver libraries opened from the Options menu of the program's window.

#include "program_scenario.h"
#include "dialog_tabs.h"
#include "tree_click.h"

#include "app/platform/file_manager.h"
#include "dialogs/drivers/dlg_cutter_library.h"
#include "dialogs/operation/dlg_operation.h"
#include "dialogs/operation/dlg_operation_general_page.h"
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
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/tool_list_view.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace kelvora::test {
namespace {

// The optional notes each library opens with.
const QString kCutterLibraryNote = QStringLiteral("You are about to enter the Cutter Library");
const QString kMachineLibraryNote = QStringLiteral("You are about to enter the Machine Library");
const QString kPostprocessorLibraryNote = QStringLiteral("You are about to enter the Postprocessor Library");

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
    messages.expect(kCutterLibraryNote, QMessageBox::Ok);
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
                click(
                    library.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close));
            });
            messages.expect(kPostprocessorLibraryNote, QMessageBox::Ok);
            click(settings.libraryButton());
            shownAfter = settings.feedrateEdit(1)->text().toDouble();
            pressOk(settings);
        });
        click(machines.editButton());
        click(machines.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close));
    });
    messages.expect(kMachineLibraryNote, QMessageBox::Ok);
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
    messages.expect(kCutterLibraryNote, QMessageBox::Ok);
    trigger(QStringLiteral("actionLibrary_Cutters"));
    EXPECT_EQ(preselected, ball);
    EXPECT_NE(preselected, generated);

    // The program's library outlives this window: it gets back what a fresh install has.
    second->setCutter(generated, false);
    cutters.removeTool(ball);
}

// The row of the library's list that shows the named cutter, clicked as the user picks it.
void clickLibraryRow(DlgCutterLibrary& library, const QString& name)
{
    ToolListView* list = library.list();
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toString() != name)
                continue;
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
            return;
        }
    ADD_FAILURE() << "no library row " << name.toStdString();
}

// The operation's dialog opened from its row in the tree: the user picks another cutter in the
// dialog and opens the library from there, which preselects that cutter. In the library the user
// either browses to a third cutter, which does not choose the operation's cutter, or renames the
// picked one; then Close and OK. The operation and the saved project keep the picked cutter,
// under its new name after the rename.
TEST_F(LibraryScenarios, TheCutterPickedInTheOperationDialogSurvivesItsLibraryButton)
{
    struct Case {
        const char* what;
        bool rename;
    };
    const QString pickedName = QStringLiteral("Round nose 4 mm");
    const QString renamed = QStringLiteral("Round nose 4 mm long");
    for (const Case& c : {Case{"browsing another cutter", false}, Case{"renaming the picked cutter", true}}) {
        SCOPED_TRACE(c.what);
        if (!hasWindow())
            openMainWindow();
        ASSERT_TRUE(loadGeometry(scenarioBox()));
        Part* part = project().part(0);
        ASSERT_NE(part, nullptr);
        OperationBase* operation = part->firstOperation();
        ASSERT_NE(operation, nullptr);
        Cutter* generated = operation->cutter();
        ASSERT_NE(generated, nullptr);
        const QString generatedName = QString::fromStdString(generated->getName());
        Library_Cutter& cutters = context().cutterLibrary();
        auto made = std::make_unique<Cutter>(CutterType::BallNose, 4.0);
        made->setName(pickedName.toStdString());
        Cutter* picked = made.get();
        ASSERT_TRUE(cutters.addTool(std::move(made), "roundnose4"));
        control().refreshProjectTree();

        const ToolBase* preselected = nullptr;
        const ToolBase* browsed = nullptr;
        QString shownAfterLibrary;
        modals.then<DlgOperation>([&](DlgOperation& dialog) {
            DlgOperationGeneralPage* general = dialog.generalPage();
            ASSERT_NE(general, nullptr);
            showTabOf(dialog, general->comboCutter);
            chooseItem(general->comboCutter, pickedName);
            modals.then<DlgCutterLibrary>([&](DlgCutterLibrary& library) {
                preselected = library.list()->currentTool();
                if (c.rename) {
                    modals.then<QDialog>([&](QDialog& settings) {
                        typeInto(child<QWidget>(&settings, QStringLiteral("editName")), renamed);
                        pressOk(settings);
                    });
                    click(library.editButton());
                } else {
                    clickLibraryRow(library, generatedName);
                }
                browsed = library.list()->currentTool();
                click(
                    library.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close));
            });
            messages.expect(kCutterLibraryNote, QMessageBox::Ok);
            click(general->btnLibrary);
            shownAfterLibrary = general->comboCutter->currentText();
            pressOk(dialog);
        });
        doubleClickTreeItem(window(), operation);
        ASSERT_TRUE(modals.allPlayed());
        const QString expectedName = c.rename ? renamed : pickedName;
        EXPECT_EQ(preselected, picked);
        EXPECT_EQ(browsed, c.rename ? static_cast<ToolBase*>(picked) : generated);
        EXPECT_EQ(picked->getName(), expectedName.toStdString());
        EXPECT_EQ(shownAfterLibrary, expectedName);
        EXPECT_EQ(operation->cutter(), picked);

        {
            // Read back before the cutter leaves the library: the read project uses it too.
            const auto saved = saveProject(scratchPath(QStringLiteral("library_button_%1.kvj").arg(c.rename)));
            ASSERT_NE(saved, nullptr);
            ASSERT_NE(saved->part(0), nullptr);
            const OperationBase* read = saved->part(0)->firstOperation();
            ASSERT_NE(read, nullptr);
            ASSERT_NE(read->cutter(), nullptr);
            EXPECT_EQ(read->cutter()->getName(), expectedName.toStdString());
        }

        // The program's library outlives this window: it gets back what a fresh install has.
        operation->setCutter(generated, false);
        cutters.removeTool(picked);
        project().setUnmodified();
        closeMainWindow();
    }
}

// Each library from the Options menu says first, in its optional note, what it is for and where
// the driver of the toolpaths is chosen instead.
class LibraryNoteScenarios : public ProgramScenario {
protected:
    template <class Library>
    void open(const QString& action)
    {
        modals.then<Library>([](Library& d) {
            d.template findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Close)
                ->click();
        });
        trigger(action);
    }
};

TEST_F(LibraryNoteScenarios, EachLibraryOpensWithItsOptionalWarning)
{
    messages.expect(kCutterLibraryNote, QMessageBox::Ok);
    messages.expect(kMachineLibraryNote, QMessageBox::Ok);
    messages.expect(kPostprocessorLibraryNote, QMessageBox::Ok);
    open<DlgCutterLibrary>(QStringLiteral("actionLibrary_Cutters"));
    open<DlgMillingMachineLibrary>(QStringLiteral("actionLibrary_Machines"));
    open<DlgPostProcessorLibrary>(QStringLiteral("actionLibrary_Postprocessors"));
    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 3) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("You are about to enter the Cutter Library")));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("You are about to enter the Machine Library")));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("You are about to enter the Postprocessor Library")));
    EXPECT_TRUE(
        texts[2].endsWith(QStringLiteral("as the Postprocessor is one of the settings in the Machine definition.")));
}

} // namespace
} // namespace kelvora::test
