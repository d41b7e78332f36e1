// The project dialog opened from the Parameters menu of the program's window and used as a
// person does, checked by the project and by the file that File > Save As then writes.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "dialogs/data/dlg_transform_geometry.h"
#include "dialogs/project/dlg_project.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"

#include <QAbstractItemView>

#include <string>

namespace kelvora::test {
namespace {

const std::string kProjectBox = scenarioBox();
const std::string kSecondGeometry = dataPath("app/gl/view_dialog_data/cube20.stl");

class ProjectDialogScenario : public ProgramScenario {};

// A geometry file added on the Geometry tab shows in its list; Cancel takes it out again.
TEST_F(ProjectDialogScenario, AGeometryFileAddedAndThenCancelledLeavesTheProjectAsItWas)
{
    ASSERT_TRUE(loadGeometry(kProjectBox));
    ASSERT_EQ(project().geometryCollection().count(), 1);
    int listed = 0;
    modals.then<DlgProject>([&](DlgProject& dialog) {
        QWidget* page = showTab(dialog, "Geometry");
        auto* list = page ? page->findChild<QAbstractItemView*>() : nullptr;
        ASSERT_NE(list, nullptr);
        files.then([](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(kSecondGeometry)); });
        // The added file is placed against the one there: its placement as proposed.
        modals.then<DlgTransformGeometry>([](DlgTransformGeometry& placement) { pressOk(placement); });
        click(page, "buttonAdd");
        listed = list->model()->rowCount();
        pressCancel(dialog);
    });
    trigger("actionParameters_EditProject");
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_EQ(listed, 2) << "the added file was listed";
    EXPECT_EQ(project().geometryCollection().count(), 1);
    const auto saved = saveProject(scratchPath("cancelled_add.kvj"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->geometryCollection().count(), 1);
}

} // namespace
} // namespace kelvora::test
