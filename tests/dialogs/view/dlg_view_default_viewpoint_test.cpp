// The default viewpoint dialog on a stored default project: Restore Defaults and OK put the
// built-in angles into all four default views, the save writes them once into the user
// settings group "Defaults", and a default project read afresh gives them to all four views;
// Copy from active view takes the angles of the current project's view; Cancel writes nothing.

#include "dialogs/view/dlg_view_default_viewpoint.h"
#include "view_project.h"

#include "foundation/settings/settings.h"
#include "foundation/settings/user_settings.h"
#include "model/settings/application_context.h"
#include "projectfile/stored_default_project.h"
#include "support/test_env.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "drawing/installed_drawing.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>

namespace kelvora {
namespace {

using kelvora::test::kExactAngleTol;

class DefaultViewpoint : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearUserStore();
        test::installViewScenes();
        context = std::make_unique<ApplicationContext>();
        const std::string folder = test::dataPath("model/data/drivers/");
        ASSERT_TRUE(
            context->loadDriverFiles({folder + "scenario.ppr", folder + "scenario.mch", folder + "ball6.ctr"}).empty());
        auto* machine = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Scenario Router", true));
        auto* ball = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Ball 6", true));
        ASSERT_TRUE(machine && ball);
        auto defaults = std::make_unique<StoredDefaultProject>();
        defaults->project()->addNewPart(ball);
        defaults->project()->setMillingMachine(machine);
        context->setDefaultProject(std::move(defaults));
    }
    void TearDown() override
    {
        context.reset();
        test::removeViewScenes();
        clearUserStore();
    }
    static void clearUserStore()
    {
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.clear();
        raw.sync();
    }
    Part& defaultPart() { return *context->defaultProject()->defaultPart(); }
    const ViewCamera& camera(Part& part, int view)
    {
        return dynamic_cast<Drawing_ViewScene*>(part.scene(view))->camera();
    }
    void expectAngles(Part& part, double x, double y, double z)
    {
        for (int view = 0; view < Part::kSceneCount; ++view) {
            SCOPED_TRACE(view);
            EXPECT_NEAR(camera(part, view).rotationX(), x, kExactAngleTol);
            EXPECT_NEAR(camera(part, view).rotationY(), y, kExactAngleTol);
            EXPECT_NEAR(camera(part, view).rotationZ(), z, kExactAngleTol);
        }
    }

    std::unique_ptr<ApplicationContext> context;
};

TEST_F(DefaultViewpoint, RestoreDefaultsAndOkIsStoredAndReadBackIntoAllFourViews)
{
    // A default viewpoint stored earlier: the top view in every default scene.
    for (int view = 0; view < Part::kSceneCount; ++view)
        dynamic_cast<Drawing_ViewScene*>(defaultPart().scene(view))->camera().rotate(0, 0, 0, RotateSet, true);
    {
        Settings settings;
        context->defaultProject()->save(settings, true);
    }
    {
        DlgViewDefaultViewpoint dialog(defaultPart(), nullptr);
        EXPECT_EQ(dialog.rotationEdit(0)->value(), 0.0);
        EXPECT_FALSE(dialog.copyButton()->isEnabled()) << "no current project to copy from";
        EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgViewDefaultViewpoint").empty());
        dialog.restoreDefaultsButton()->click();
        EXPECT_EQ(dialog.rotationEdit(0)->value(), -75.0);
        EXPECT_EQ(dialog.rotationEdit(1)->value(), 30.0);
        EXPECT_EQ(dialog.rotationEdit(2)->value(), 7.6);
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    expectAngles(defaultPart(), -75.0, 30.0, 7.6);
    ASSERT_TRUE(context->defaultProject()->project()->isModified()) << "the angles changed, so the caller saves";
    {
        Settings settings;
        context->defaultProject()->save(settings, false);
    }

    // One view section of the default project holds the three angles.
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
    raw.beginGroup(currentSettingsVersionGroup() + "/Defaults");
    QStringList rotationKeys;
    for (const QString& key : raw.allKeys())
        if (key.endsWith("/RotationX") && key.contains("View"))
            rotationKeys << key;
    ASSERT_EQ(rotationKeys.size(), 1) << rotationKeys.join(", ").toStdString();
    const QString section = rotationKeys[0].chopped(QStringLiteral("RotationX").size());
    EXPECT_EQ(raw.value(section + "RotationX").toDouble(), -75.0);
    EXPECT_EQ(raw.value(section + "RotationY").toDouble(), 30.0);
    EXPECT_EQ(raw.value(section + "RotationZ").toDouble(), 7.6);
    raw.endGroup();

    // A fresh start reads the default project into all four views.
    StoredDefaultProject fresh;
    Settings settings;
    fresh.load(settings, nullptr);
    ASSERT_NE(fresh.defaultPart(), nullptr);
    expectAngles(*fresh.defaultPart(), -75.0, 30.0, 7.6);
}

TEST_F(DefaultViewpoint, CopyFromTheActiveViewAndCancel)
{
    test::ViewProject current;
    current.scene(0).camera().rotate(-37.123456, 0.0, 0.0, RotateSet, true);
    context->defaultProject()->project()->setUnmodified();
    Viewpoint before[Part::kSceneCount];
    for (int view = 0; view < Part::kSceneCount; ++view)
        before[view] = camera(defaultPart(), view).viewpoint();
    {
        DlgViewDefaultViewpoint dialog(defaultPart(), &current.scene(0));
        dialog.copyButton()->click();
        EXPECT_EQ(dialog.rotationEdit(0)->value(), -37.123456);
        dialog.reject();
    }
    for (int view = 0; view < Part::kSceneCount; ++view)
        EXPECT_EQ(camera(defaultPart(), view).viewpoint(), before[view]);
    EXPECT_FALSE(context->defaultProject()->project()->isModified());

    DlgViewDefaultViewpoint dialog(defaultPart(), &current.scene(0));
    dialog.copyButton()->click();
    dialog.accept();
    expectAngles(defaultPart(), -37.123456, 0.0, 0.0);
}

} // namespace
} // namespace kelvora
