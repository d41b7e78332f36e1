// The material step's "Set..." button for custom support tabs goes through the tab editor's
// orientation check: a tab tilted in a way the editor cannot show is refused with its message
// before any dialog opens, and the support choice stays as it was.

#include "wizard_fixture.h"

#include "wizard/wizard.h"
#include "wizard/wizard_3d_single_sided_material_page.h"

#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "geometry/tab_shape.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QAbstractButton>
#include <QApplication>

namespace kelvora::test {
namespace {

class MaterialPageCustomTabs : public WizardSuite {
protected:
    void SetUp() override
    {
        WizardSuite::SetUp();
        beginRun(WizardBasic3D);
        part = shell->currentProject()->part(0);
        dialog = std::make_unique<Basic3DTestWizard>(runner.get(), shell->currentProject());
        dialog->show();
        QCoreApplication::processEvents();
        dialog->button(QWizard::NextButton)->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(dialog->currentId(), 2);
        page = dialog->materialPage;
    }
    void TearDown() override
    {
        dialog.reset();
        WizardSuite::TearDown();
    }

    Part* part = nullptr;
    std::unique_ptr<Basic3DTestWizard> dialog;
    Wizard3DSingleSidedMaterialPage* page = nullptr;
};

TEST_F(MaterialPageCustomTabs, ATiltedTabIsRefusedBeforeTheEditorOpens)
{
    // 30 degrees about Y: no turn the editor offers gives it.
    ASSERT_TRUE(part->geometryTabSettings().addTab("Block", specialTabMatrix(4, 6, 3, 0, 30, 0, {90, 20, 5}), "t"));
    ASSERT_EQ(part->geometryTabs().get(0)->getTabType(), 3);
    const int choice = page->supportsGroup()->checkedId();
    const std::size_t before = messages->requests.size();
    auto* button = page->findChild<QAbstractButton*>(QStringLiteral("btnTabsCustom"));
    ASSERT_NE(button, nullptr);
    messages->expect(QStringLiteral("The current orientations make editing the tabs impossible."), QMessageBox::Ok);
    button->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no editor opened";
    ASSERT_EQ(messages->requests.size(), before + 1);
    EXPECT_EQ(messages->requests.back().text,
              QStringLiteral("Some support tabs have an orientation that can't be achieved via the user-interface "
                             "(you have used a custom wizard or a script).\nThe current orientations make editing "
                             "the tabs impossible."));
    EXPECT_TRUE(messages->requests.back().caption.contains(QStringLiteral("Error")));
    EXPECT_EQ(page->supportsGroup()->checkedId(), choice);
    EXPECT_EQ(part->geometryTabs().count(), 1);
}

} // namespace
} // namespace kelvora::test
