// What the user confirms with OK and Yes is read back where it lands: operations copied, added
// and removed in the part dialog in the saved project and the written program, the default
// view and viewpoint in the next new project's own View dialogs.

#include "dialog_tabs.h"
#include "window_state_scenario.h"

#include "dialogs/ncoutput/dlg_milling_time.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/view/dlg_view_default_objects.h"
#include "dialogs/view/dlg_view_default_viewpoint.h"
#include "dialogs/view/dlg_view_objects.h"
#include "dialogs/view/dlg_view_viewpoint.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace kelvora::test {
namespace {

// Copy and Add in the part dialog, then OK: the saved project holds the copy behind its
// original and the added operation last. Remove (Yes) and OK then take the added one away
// again, and the written program machines the original and its copy: twice the feed moves
// of the original alone.
TEST_F(WindowStateScenario, OperationsCopiedAddedAndRemovedWithOkReachTheSavedProjectAndTheProgram)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    // Calculate Toolpaths, then Write NC-Program File into path: the program's feed moves.
    const auto writtenFeedMoves = [this](const QString& path) {
        modals.then<DlgMillingTime>([](DlgMillingTime& time) { click(&time, "Close"); });
        trigger("actionCalculateToolpaths");
        EXPECT_TRUE(modals.allPlayed());
        files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, path); });
        trigger("actionWriteNcFile");
        const Rs274Program read = readProgram(path);
        EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
        EXPECT_TRUE(read.programEnd);
        int feeds = 0;
        for (const Rs274Move& move : read.moves)
            feeds += move.feed ? 1 : 0;
        return feeds;
    };
    part().operation(0)->setName("G");
    const int feedsAlone = writtenFeedMoves(scratchPath("alone.nc"));
    ASSERT_GT(feedsAlone, 0);

    modals.then<DlgPart>([&](DlgPart& dialog) {
        auto* list = child<QListWidget>(showTab(dialog, "General"), "listOperations");
        clickListRow(list, 0);
        click(&dialog, "btnCopyOperation");
        chooseAddEntry(dialog, "Add Geometry Operation");
        EXPECT_EQ(list->count(), 3);
        pressOk(dialog);
    });
    trigger("actionParameters_EditPart");
    ASSERT_TRUE(modals.allPlayed());
    const QStringList names = operationNames(part());
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0], "G");
    const auto saved = saveProject(scratchPath("copied_and_added.kvj"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(joined(operationNames(*saved->part(0))), joined(names));

    modals.then<DlgPart>([&](DlgPart& dialog) {
        clickListRow(child<QListWidget>(showTab(dialog, "General"), "listOperations"), 2);
        expected.expect(kRemoveQuestion, QMessageBox::Yes);
        click(&dialog, "btnRemoveOperation");
        pressOk(dialog);
    });
    trigger("actionParameters_EditPart");
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_EQ(joined(operationNames(part())), joined(names.mid(0, 2)));
    EXPECT_EQ(writtenFeedMoves(scratchPath("with_copy.nc")), 2 * feedsAlone);
}

// Options > Default Items Visible... and Default Viewpoint..., each changed and closed with OK:
// the next new project shows the changed item and rotation in its own View dialogs. The
// defaults are put back as they were at the end.
TEST_F(WindowStateScenario, TheDefaultViewAndViewpointReachTheNextNewProject)
{
    const QString fog = QStringLiteral("Use fog");
    const QString viewReminder = QStringLiteral("settings for the default view.");
    const QString viewpointReminder = QStringLiteral("settings for the default viewpoint.");
    const auto shownRotation = [](QDialog& dialog) {
        auto* edit = child<LineEditDouble>(&dialog, "editRotationX");
        return edit ? QString::number(edit->value(), 'f', 1) : QString();
    };
    const auto fogBox = [&fog](QDialog& dialog) {
        QAbstractButton* box = findButton(&dialog, fog);
        EXPECT_NE(box, nullptr) << "no box " << fog.toStdString();
        return box;
    };
    // The defaults as the dialogs show them, or set to fogOn and rotationX when given.
    const auto defaults = [&](bool& fogOn, QString& rotationX, bool set) {
        modals.then<DlgViewDefaultObjects>([&](DlgViewDefaultObjects& dialog) {
            QAbstractButton* box = fogBox(dialog);
            if (!box)
                return pressCancel(dialog);
            if (!set)
                fogOn = box->isChecked();
            else if (box->isChecked() != fogOn)
                click(box);
            set ? pressOk(dialog) : pressCancel(dialog);
        });
        expected.expect(viewReminder, QMessageBox::Ok);
        trigger("actionDefault_ItemsVisible");
        ASSERT_TRUE(modals.allPlayed());
        modals.then<DlgViewDefaultViewpoint>([&](DlgViewDefaultViewpoint& dialog) {
            if (!set) {
                rotationX = shownRotation(dialog);
                return pressCancel(dialog);
            }
            typeInto(child<QLineEdit>(&dialog, "editRotationX"), rotationX);
            pressOk(dialog);
        });
        expected.expect(viewpointReminder, QMessageBox::Ok);
        trigger("actionDefault_Viewpoint");
        ASSERT_TRUE(modals.allPlayed());
    };
    // What a new project shows in View > Items Visible and View > Viewpoint > Custom.
    const auto newProjectShows = [&](bool& fogShown, QString& rotationShown) {
        project().setUnmodified();
        trigger("actionGeometry_Project_New");
        modals.then<DlgViewObjects>([&](DlgViewObjects& dialog) {
            if (QAbstractButton* box = fogBox(dialog))
                fogShown = box->isChecked();
            pressCancel(dialog);
        });
        trigger("actionView_Objects");
        ASSERT_TRUE(modals.allPlayed());
        modals.then<DlgViewViewpoint>([&](DlgViewViewpoint& dialog) {
            rotationShown = shownRotation(dialog);
            pressCancel(dialog);
        });
        trigger("actionView_Viewpoint");
        ASSERT_TRUE(modals.allPlayed());
    };

    bool fogBefore = false;
    QString rotationBefore;
    ASSERT_NO_FATAL_FAILURE(defaults(fogBefore, rotationBefore, false));
    ASSERT_NE(rotationBefore, QStringLiteral("33.0"));
    bool fogChanged = !fogBefore;
    QString rotationChanged = QStringLiteral("33");
    ASSERT_NO_FATAL_FAILURE(defaults(fogChanged, rotationChanged, true));
    bool fogShown = fogBefore;
    QString rotationShown;
    ASSERT_NO_FATAL_FAILURE(newProjectShows(fogShown, rotationShown));
    EXPECT_EQ(fogShown, !fogBefore) << "Items Visible of the new project";
    EXPECT_EQ(rotationShown.toStdString(), "33.0") << "Viewpoint of the new project";

    ASSERT_NO_FATAL_FAILURE(defaults(fogBefore, rotationBefore, true));
    ASSERT_NO_FATAL_FAILURE(newProjectShows(fogShown, rotationShown));
    EXPECT_EQ(fogShown, fogBefore);
    EXPECT_EQ(rotationShown, rotationBefore);
}

} // namespace
} // namespace kelvora::test
