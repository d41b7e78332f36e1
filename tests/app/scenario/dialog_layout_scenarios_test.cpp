// The dialogs as the user opens them from the program's window, looked at page by page: no
// caption wider than its widget gives it room for, and the dialog fits a 1280 x 800 screen.

#include "program_scenario.h"

#include "app/kv_main_window.h"
#include "app/main_window_form.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/postprocessor/dlg_post_processor.h"
#include "dialogs/postprocessor/dlg_post_processor_library.h"
#include "dialogs/project/dlg_project.h"
#include "dialog_tabs.h"
#include "support/dialog_screenshot.h"
#include "support/screenshot_checks.h"
#include "support/test_env.h"
#include "ui/toolkit/menus.h"
#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QLabel>
#include <QScrollBar>
#include <QPrintPreviewDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <string>

namespace kelvora::test {
namespace {

const QSize kSmallScreen(1280, 800);

std::string text(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

class DialogLayoutScenario : public ProgramScenario {
protected:
    // Every tab of the dialog's tab widgets in turn: its captions, and the whole dialog on a
    // small screen (its frame included) without scrolling through its tabs.
    static void checkEveryTab(QDialog& dialog, const std::string& name)
    {
        const QSize frame = dialog.frameGeometry().size();
        EXPECT_LE(frame.width(), kSmallScreen.width()) << name;
        EXPECT_LE(frame.height(), kSmallScreen.height()) << name;
        const QList<QTabWidget*> tabWidgets = dialog.findChildren<QTabWidget*>();
        if (tabWidgets.isEmpty()) {
            EXPECT_TRUE(showsItsContent(dialog, saveDialogScreenshot(dialog, name, AfterScreenshot::KeepShown)));
        }
        for (QTabWidget* tabs : tabWidgets) {
            if (!tabs->isVisibleTo(&dialog))
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                const std::string page =
                    name + "_" + QString(tabs->tabText(i)).remove(u'&').replace(u'/', u'_').toStdString();
                EXPECT_TRUE(showsItsContent(dialog, saveDialogScreenshot(dialog, page, AfterScreenshot::KeepShown)));
                // The tabs' scroll arrows show when the bar has too little room for its tabs.
                for (QToolButton* arrow : tabs->tabBar()->findChildren<QToolButton*>())
                    EXPECT_FALSE(arrow->isVisible()) << page << ": the tabs need scroll arrows";
            }
        }
    }
};

TEST_F(DialogLayoutScenario, DialogsShowTheirCaptionsWholeAndFitASmallScreen)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    struct Case {
        const char* name;
        std::function<void()> open; // queues the answers, then the command
    };
    const Case cases[] = {
        {"part",
         [&] {
             modals.then<DlgPart>([](DlgPart& d) {
                 checkEveryTab(d, "layout_part");
                 // The block's fields start under the box's title, however tall the methods
                 // column makes the box.
                 QWidget* fields = child<QWidget>(showTab(d, "Material"), "pageMinMax");
                 ASSERT_NE(fields, nullptr);
                 QApplication::processEvents();
                 QWidget* firstField = child<QWidget>(fields, "editMinX");
                 ASSERT_NE(firstField, nullptr);
                 // under the headings' line
                 EXPECT_LT(firstField->mapTo(fields, QPoint()).y(), 3 * firstField->fontMetrics().height())
                     << "an empty band lies above the block's fields";
                 pressCancel(d);
             });
             trigger("actionParameters_EditPart");
         }},
        {"project",
         [&] {
             modals.then<DlgProject>([](DlgProject& d) {
                 checkEveryTab(d, "layout_project");
                 // A file path of some 60 characters fits the file list; the chaining lists
                 // show the operations' names whole.
                 auto* files = child<QAbstractItemView>(showTab(d, "Geometry"), "listGeometries");
                 ASSERT_NE(files, nullptr);
                 EXPECT_GE(files->viewport()->width(), 60 * files->fontMetrics().averageCharWidth());
                 QWidget* chaining = showTab(d, "Chaining");
                 for (const char* name : {"listUnchainedOperations", "listChainedOperations"}) {
                     auto* list = child<QAbstractItemView>(chaining, name);
                     ASSERT_NE(list, nullptr);
                     EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << name << " scrolls sideways";
                 }
                 pressCancel(d);
             });
             trigger("actionParameters_EditProject");
         }},
        {"postprocessor",
         [&] {
             modals.then<DlgPostProcessorLibrary>([&](DlgPostProcessorLibrary& library) {
                 modals.then<DlgPostProcessor>([](DlgPostProcessor& d) {
                     checkEveryTab(d, "layout_postprocessor");
                     pressCancel(d);
                 });
                 click(&library, "buttonEdit");
                 click(&library, "Close");
             });
             messages.expect(QStringLiteral("You are about to enter the Postprocessor Library"), QMessageBox::Ok);
             trigger("actionLibrary_Postprocessors");
         }},
        {"print preview",
         [&] {
             modals.then<QPrintPreviewDialog>([](QPrintPreviewDialog& d) {
                 const QRect frame = d.frameGeometry();
                 const QRect screen = d.screen()->availableGeometry();
                 EXPECT_TRUE(screen.contains(frame))
                     << "the preview lies partly off the screen: " << text(frame) << " on " << text(screen);
                 EXPECT_LE(frame.height(), kSmallScreen.height());
                 d.reject();
             });
             trigger("actionPrintImagePreview");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_TRUE(modals.allPlayed());
    }
}

// The blank columns before the right-aligned shortcut of a menu entry's picture: from the right,
// past the margin and the shortcut's ink, up to the next ink (the entry's text).
int gapBeforeShortcut(const QImage& row, int minimumGap)
{
    const QRgb background = row.pixel(row.width() - 3, row.height() / 2);
    auto inked = [&](int x) {
        for (int y = 0; y < row.height(); ++y)
            if (qGray(row.pixel(x, y)) < qGray(background) - 80)
                return true;
        return false;
    };
    int x = row.width() - 3; // inside the menu's frame
    while (x > 0 && !inked(x))
        --x;
    // the shortcut's ink, with its narrow gaps between glyphs
    for (int blank = 0; x > 0 && blank < minimumGap; --x)
        blank = inked(x) ? 0 : blank + 1;
    int gap = minimumGap;
    while (x > 0 && !inked(x)) {
        --x;
        ++gap;
    }
    return gap;
}

// File > New Project: the bold default entry keeps clear of its shortcut.
TEST_F(DialogLayoutScenario, TheNewProjectMenusDefaultEntryKeepsClearOfItsShortcut)
{
    QMenu* menu = window().form().menuProject_New;
    QAction* entry = menu->defaultAction();
    ASSERT_TRUE(entry && !entry->shortcut().isEmpty());
    menu->popup(window().mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    settleFor(100);
    const QImage picture = menu->grab().toImage();
    picture.save(QString::fromStdString(buildPath("dialogs/artefacts/layout_menu_new_project.png")));
    const QImage row = picture.copy(menu->actionGeometry(entry));
    menu->hide();
    const int space = menu->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    EXPECT_GE(gapBeforeShortcut(row, 4), 2 * space) << "the entry's text runs into its shortcut";
}

// The Basic 3D wizard's block step: every caption whole, the block's caption on one line.
TEST_F(DialogLayoutScenario, TheWizardsBlockStepShowsItsCaptionsWhole)
{
    DlgWizardBase* wizard = startWizard(WizardBasic3D);
    ASSERT_NE(wizard, nullptr);
    const std::string box = scenarioBox();
    files.then([&](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(box)); });
    click(findButton(wizard->currentPage(), "buttonBrowse"));
    QLabel* caption = nullptr;
    for (int step = 0; step < 4 && !caption; ++step) {
        ASSERT_TRUE(next(*wizard));
        for (QLabel* label : wizard->currentPage()->findChildren<QLabel*>())
            if (label->isVisible() && label->text().startsWith("Dimensions of material block"))
                caption = label;
    }
    ASSERT_NE(caption, nullptr) << "no block step";
    EXPECT_TRUE(
        showsItsContent(*wizard, saveDialogScreenshot(*wizard, "layout_wizard_block", AfterScreenshot::KeepShown)));
    EXPECT_LT(caption->height(), 2 * caption->fontMetrics().height()) << "the block's caption breaks over lines";
    const QSize frame = wizard->frameGeometry().size();
    EXPECT_LE(frame.width(), kSmallScreen.width());
    EXPECT_LE(frame.height(), kSmallScreen.height());
    EXPECT_TRUE(cancelWizard(*wizard)) << "Yes ends the wizard";
}

} // namespace
} // namespace kelvora::test
