// The save options dialogs on a part of the test drivers: which boxes the part's own
// transformations enable, translation and support tabs only once every transformation is
// included, and the results of OK (a dependent box left checked but disabled is not reported).

#include "dialogs/data/dlg_save_geometry.h"
#include "dialogs/data/dlg_save_vector.h"
#include "data_dialog_fixture.h"

#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "vector/vector_settings.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <memory>

namespace kelvora {
namespace {

// Provides a new part without transformations, so each test sets just those whose boxes it wants
// enabled.
class SaveOptionsTest : public ::testing::Test {
protected:
    SaveOptionsTest()
    {
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        part = project->part(0);
    }

    // Comes before the project so that it is destroyed after it.
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
};

// Reads the states in the order of checkBoxes(). The tests compare the whole list, so a box
// enabled by mistake fails as well as one that is missing.
std::vector<bool> enabledStates(const DlgSaveOptions& dialog)
{
    std::vector<bool> states;
    for (const QCheckBox* box : dialog.checkBoxes())
        states.push_back(box->isEnabled());
    return states;
}

// Boxes in keyboard order: Scale, Rotation, Mirror, Center geometry, Support tabs, Translation.
TEST_F(SaveOptionsTest, GeometryTranslationWaitsForEveryTransformation)
{
    // The first expected list below has Translation enabled, which holds only if the new part has
    // a translation method.
    ASSERT_NE(part->translationMethodX(), 0) << "a new part translates";
    {
        DlgSaveGeometry dialog(part);
        EXPECT_EQ(dialog.windowTitle(), "Save Geometry Data Options");
        EXPECT_EQ(enabledStates(dialog), (std::vector<bool>{false, false, false, false, false, true}))
            << "no transformation: translation at once; no support tabs";
        dialog.checkBoxes()[5]->setChecked(true);
        dialog.accept();
        EXPECT_TRUE(dialog.includeTranslation());
        EXPECT_FALSE(dialog.includeScale() || dialog.includeRotation() || dialog.includeMirror()
                     || dialog.includeCenter() || dialog.includeSupportTabs());
        EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgSaveGeometry").empty());
    }
    // Two transformations enable two boxes and at the same time block Translation until both are
    // checked.
    part->geometrySettings().setRotation(0, 0, 30);
    part->geometrySettings().setCenteringGeometry(true);
    DlgSaveGeometry dialog(part);
    EXPECT_EQ(enabledStates(dialog), (std::vector<bool>{false, true, false, true, false, false}));
    QCheckBox* rotation = dialog.checkBoxes()[1];
    QCheckBox* center = dialog.checkBoxes()[3];
    QCheckBox* translation = dialog.checkBoxes()[5];
    // click() does nothing on a disabled box, so it also shows that a user could reach this one;
    // setChecked() would change even a disabled box.
    rotation->click();
    EXPECT_FALSE(translation->isEnabled()) << "centring is not included yet";
    center->click();
    EXPECT_TRUE(translation->isEnabled());
    translation->setChecked(true);
    rotation->click(); // unchecked again
    EXPECT_FALSE(translation->isEnabled());
    EXPECT_TRUE(translation->isChecked()) << "a disabled box keeps its mark";
    dialog.accept();
    // The box is still checked here, so the result must depend on its being enabled too.
    EXPECT_FALSE(dialog.includeTranslation()) << "but it is not reported";
    EXPECT_FALSE(dialog.includeRotation());
    EXPECT_TRUE(dialog.includeCenter());
}

// Boxes in keyboard order: Scale, Rotation, Mirror, Panning, Translation (only X and Y).
TEST_F(SaveOptionsTest, VectorTranslationFollowsTheFourItemsAndNeverZAlone)
{
    {
        DlgSaveVector dialog(part);
        EXPECT_EQ(dialog.windowTitle(), "Save Vector Data Options");
        EXPECT_EQ(enabledStates(dialog), (std::vector<bool>{false, false, false, false, true}));
        dialog.accept();
        EXPECT_FALSE(dialog.includeTranslation()) << "nothing checked: nothing reported";
        EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgSaveVector").empty());
    }
    // Each setting departs from its neutral value (scale 2, mirrored in X, 90 degrees, pan 5), so
    // all four boxes are enabled and Translation waits for them.
    VectorSettings& settings = part->vectorSettings();
    settings.setScale(2, 2, 1);
    settings.setMirror(true, false, false);
    settings.setRotationZ(90);
    settings.setPan(5, 0);
    DlgSaveVector dialog(part);
    EXPECT_EQ(enabledStates(dialog), (std::vector<bool>{true, true, true, true, false}));
    for (int i = 0; i < 4; ++i)
        dialog.checkBoxes()[static_cast<std::size_t>(i)]->click();
    QCheckBox* translation = dialog.checkBoxes()[4];
    ASSERT_TRUE(translation->isEnabled());
    translation->setChecked(true);
    // Taking out one of the four is enough to block Translation again, and its mark from the line
    // above must then not be reported.
    dialog.checkBoxes()[0]->click(); // scale out again
    EXPECT_FALSE(translation->isEnabled());
    dialog.accept();
    EXPECT_FALSE(dialog.includeTranslation());
    EXPECT_FALSE(dialog.includeScale());
    EXPECT_TRUE(dialog.includeMirror() && dialog.includeRotation() && dialog.includePanning());
}

// What counts is whether a method is 0. With 0, 0, 1 the part moves in Z alone: the geometry box
// is enabled, but the vector box covers only X and Y and stays disabled.
TEST_F(SaveOptionsTest, TranslationMethodsDecideTheTranslationBox)
{
    struct Case {
        int x, y, z;
        bool geometry; // "Translation"
        bool vector;   // "Translation (only X and Y)"
    };
    const Case cases[] = {
        {0, 0, 0, false, false},
        {0, 0, 1, true, false},
        {1, 0, 0, true, true},
        {0, 2, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << c.y << c.z);
        // Set before the dialogs are built, because each check below makes a new one from the
        // part's current state.
        part->setTranslation(c.x, c.y, c.z, 0, 0, 0, 0);
        // The temporary dialog lives until the end of the full expression, so its check box still
        // exists while isEnabled() is read.
        EXPECT_EQ(DlgSaveGeometry(part).checkBoxes()[5]->isEnabled(), c.geometry);
        EXPECT_EQ(DlgSaveVector(part).checkBoxes()[4]->isEnabled(), c.vector);
    }
}

} // namespace
} // namespace kelvora
