// The part information window in the main window: the View menu entry shows and hides it and
// keeps its check mark and the stored "ShowPartInfo" in step, the window's own Close unchecks
// it, and it follows the installed project and its active part.

#include "app/commands/pane_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/scenario/expected_messages.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "foundation/settings/user_settings.h"
#include "main_window_fixture.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace kelvora {
namespace {

// SetUp and TearDown give each test a freshly built main window on top of the application context,
// so nothing carries over through the window.
class PartInformationCommandTest : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<KvMainWindow>();
        // A window that hides while the application is inactive reports nothing.
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes before the base class takes down the context it was built on. After an
        // early return from SetUp the pointer is null and the reset does nothing.
        window.reset();
        AppContextFixture::TearDown();
    }
    MainControl& control() { return window->mainControl(); }
    // Looked up anew at each call. It gives null while the window has no such child, so a test
    // checks the pointer before using it.
    DlgViewPartInformation* information() { return window->findChild<DlgViewPartInformation*>(); }
    QAction* entry() { return window->form().actionView_GeoInfo; }

    test::ExpectedMessages messages;
    std::unique_ptr<KvMainWindow> window;
};

TEST_F(PartInformationCommandTest, MenuEntryAndCloseKeepTheCheckMarkAndTheStoredFlag)
{
    ASSERT_TRUE(entry()->isEnabled());
    entry()->trigger();
    DlgViewPartInformation* info = information();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(entry()->isChecked());
    EXPECT_TRUE(control().panes().isPartInformationWanted());

    entry()->trigger();
    // Hidden, not destroyed: info stays valid, and the steps below go on using it.
    EXPECT_FALSE(info->isVisible());
    EXPECT_FALSE(entry()->isChecked());
    EXPECT_EQ(information(), info) << "one window for the program's lifetime";

    entry()->trigger();
    info->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
    EXPECT_FALSE(info->isVisible());
    EXPECT_FALSE(entry()->isChecked()) << "the window's own Close unchecks the entry";
    EXPECT_FALSE(control().panes().isPartInformationWanted());

    // The Close above left the entry unchecked, so it is switched on again. The flag read below
    // must then be true after onMainWindowClosed.
    entry()->trigger();
    control().onMainWindowClosed();
    EXPECT_TRUE(UserLayoutSettings().value("ShowPartInfo").toBool());
}

TEST_F(PartInformationCommandTest, FollowsTheInstalledProjectAndItsActivePart)
{
    // The information window opens before the project below exists, so it has to pick up a later
    // install by itself.
    control().panes().togglePartInformation();
    DlgViewPartInformation* info = information();
    ASSERT_NE(info, nullptr);
    // Reads the cell afresh at each call through the same info pointer, so one expression serves
    // before and after every change.
    const auto materialSizeX = [info] { return info->cell(DlgViewPartInformation::MaterialPage, 1, 3)->text(); };
    EXPECT_EQ(materialSizeX(), "-") << "the untitled project holds no data";

    auto built = KvProject::createNewProject();
    auto data = std::make_unique<VectorData>();
    Polyline* curve = data->addCurve();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}})
        data->addPointToCurve(curve, x, y);
    built->addVectorData(std::move(data), false);
    built->addNewPart(nullptr);
    for (int part = 0; part < 2; ++part) {
        MaterialBlock& block = built->part(part)->materialBlock();
        block.makeCustom();
        // With the minimum at 0 the size along X equals the maximum: 30 for part 0 and 45 for part
        // 1, so the cell tells which part is shown.
        block.setMinX(0);
        block.setMaxX(part == 0 ? 30 : 45);
    }
    built->setActivePartIndex(0);
    built->setUnmodified();
    // The unique_ptr gives up ownership here and nothing in the test deletes the project. The raw
    // pointer is used only until newProject below replaces the project.
    KvProject* project = built.release();
    control().installProject(project);
    EXPECT_EQ(materialSizeX(), "30.00");
    // No refreshInfo follows, so the change of index alone must bring the cell from 30.00 to
    // 45.00.
    project->setActivePartIndex(1);
    EXPECT_EQ(materialSizeX(), "45.00");

    // The block edited and the refresh that ends every edit.
    project->part(1)->materialBlock().setMaxX(50);
    control().refreshInfo();
    EXPECT_EQ(materialSizeX(), "50.00");

    ASSERT_TRUE(control().projectFiles().newProject(false));
    EXPECT_EQ(materialSizeX(), "-");
}

} // namespace
} // namespace kelvora
