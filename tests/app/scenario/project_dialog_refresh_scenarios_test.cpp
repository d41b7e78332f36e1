// What the window shows after the project dialog changed the project: the project tree lists a
// part added there.

#include "program_scenario.h"
#include "tree_click.h"

#include "dialogs/project/dlg_project.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"

namespace kelvora::test {
namespace {

class ProjectDialogRefreshScenarios : public ProgramScenario {};

TEST_F(ProjectDialogRefreshScenarios, APartAddedInTheDialogIsInTheTree)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    clickTreeItem(window(), &project());
    modals.then<DlgProject>([](DlgProject& d) {
        click(&d, QStringLiteral("btnAddPart"));
        pressOk(d);
    });
    trigger(QStringLiteral("actionParameters_EditProject"));
    ASSERT_EQ(project().numberOfParts(), 2);
    KvProjectTreeView& tree = window().naviViewSet()->projectTreeView();
    const auto* model = qobject_cast<KvTreeModel*>(tree.model());
    EXPECT_TRUE(model->indexOf(project().part(1)).isValid()) << "the new part has its row";
    EXPECT_EQ(model->rowCount(model->projectIndex()), 2);
}

} // namespace
} // namespace kelvora::test
