// The vector data transformation dialog on the R12 drawing of make_fixtures.py in a project
// whose part has view scenes: without the project's vector Z values the Z controls are hidden
// and OK resets what the file had in Z and in the X and Y rotations; every way out gives the
// scenes their own drawing of the file back.

#include "dialogs/data/dlg_transform_vector_data.h"
#include "data_dialog_fixture.h"

#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_vector_data.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/part/part.h"
#include "drawing/installed_drawing.h"
#include "support/fake_progress.h"
#include "support/test_env.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "vector/io/vector_data_load.h"
#include "vector/vector_data.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kelvora {
namespace {

// Loads a DXF file into a project with view scenes and runs the dialog on it, checking the
// transform set stored on OK and the scenes' drawings after the other ways out. The tests compare
// the drawing pointers themselves, so a scene that ended up with a rebuilt drawing at another
// address would not pass. The fixture holds a plain pointer to the data while the project owns it.
// As scenes are installed first and removed last, the project never outlives them.
constexpr double kVectorDataLengthTol = 1e-6;

// Each test gets its own project and a freshly loaded file, so a transform set changed by one test
// cannot reach the next.
class TransformVectorDataTest : public ::testing::Test {
protected:
    TransformVectorDataTest()
    {
        test::installViewScenes();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        project->setActivePartIndex(0);
        VectorDataLoad load(test::dataPath("dialogs/data/data/vector_info_r12.dxf"));
        test::FakeProgress progress;
        std::unique_ptr<VectorData> loaded;
        // EXPECT is used because the ASSERT macros contain a return statement that a constructor
        // does not allow.
        EXPECT_EQ(load.load(progress, &loaded, false, &project->vectorDataCollection(), std::string()),
                  LoadResult::Loaded);
        // The pointer has to be taken before the move in the next call, which leaves loaded empty.
        // It stays usable as long as the project holds the data.
        data = loaded.get();
        project->addVectorData(std::move(loaded), false);
    }
    ~TransformVectorDataTest() override
    {
        project.reset();
        test::removeViewScenes();
    }
    Drawing_ViewScene& scene(int view) const
    {
        return *dynamic_cast<Drawing_ViewScene*>(project->part(0)->scene(view));
    }
    // Lists the drawings view by view and within a view in composite order. Comparing two such
    // lists is therefore sensitive to order as well as to content.
    std::vector<const IDrawing*> sceneDrawings() const
    {
        std::vector<const IDrawing*> drawings;
        for (int view = 0; view < 4; ++view)
            for (std::size_t i = 0; i < scene(view).vectorData().drawingCount(); ++i)
                drawings.push_back(scene(view).vectorData().drawing(i));
        return drawings;
    }

    test::ScopedPreferences prefs;
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    VectorData* data = nullptr;
};

TEST_F(TransformVectorDataTest, WithoutZValuesOkResetsZAndTheTilts)
{
    // The rest of the test only holds in this mode, so it stops at once if the project's default
    // is different.
    ASSERT_FALSE(project->useVectorDataZValues());
    // Each value that OK has to reset starts away from its neutral value: Z scale 3, Z mirror on,
    // tilts of 10 and 20 degrees and a Z shift of 7. A dialog that left one alone would be
    // noticed.
    TransformSet tilted;
    tilted.scale = {1.0, 1.0, 3.0};
    tilted.mirrorZ = true;
    tilted.rotation = {10.0, 20.0, 0.0};
    tilted.translation = {0.0, 0.0, 7.0};
    data->setTransformSet(tilted);
    DlgTransformVectorData dialog(project.get(), data);
    EXPECT_EQ(dialog.windowTitle(), "Vector Data Transformation");
    // isHidden is asked rather than isVisible. The children of a dialog that has not been shown
    // are never visible, but they count as hidden only when they were hidden themselves.
    EXPECT_TRUE(dialog.mirrorCheck(2)->isHidden());
    EXPECT_TRUE(dialog.translationEdit(2)->isHidden());
    EXPECT_TRUE(dialog.scaleEdit(2)->isHidden());
    dialog.rotationEdit()->setValue(90.0);
    EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgTransformVectorData").empty());
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const TransformSet stored = data->getTransformSet();
    // The neutral value is 1 for the scale and 0 for the shift and tilts, compared exactly. Only
    // the 90 degrees entered in the dialog are given a tolerance.
    EXPECT_EQ(stored.scale.z, 1.0);
    EXPECT_FALSE(stored.mirrorZ);
    EXPECT_EQ(stored.translation.z, 0.0);
    EXPECT_EQ(stored.rotation.x, 0.0);
    EXPECT_EQ(stored.rotation.y, 0.0);
    EXPECT_NEAR(stored.rotation.z, 90.0, kVectorDataLengthTol);
}

TEST_F(TransformVectorDataTest, EveryWayOutGivesTheScenesTheirOwnDrawingsBack)
{
    const std::vector<const IDrawing*> before = sceneDrawings();
    // Two empty lists would compare equal, so there must be drawings in the scenes for the
    // comparison afterwards to mean anything.
    ASSERT_FALSE(before.empty());
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Cancel after a preview" : "destroyed without an answer");
        {
            DlgTransformVectorData dialog(project.get(), data);
            // While the dialog is open the scenes must list something other than their own
            // drawings, which shows that there is something to restore.
            EXPECT_NE(sceneDrawings(), before);
            dialog.rotationEdit()->setValue(45.0);
            dialog.onButtonPreview();
            if (way == 0)
                dialog.reject();
        }
        std::vector<const IDrawing*> after = sceneDrawings();
        // Sorted copies are compared, so a drawing may come back at another position in its
        // composite, but each pointer must occur as often as before. The original list stays
        // unsorted for the next pass.
        std::sort(after.begin(), after.end());
        std::vector<const IDrawing*> expected = before;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected);
        EXPECT_EQ(data->getTransformSet().rotation.z, 0.0) << "the file is untouched";
    }
}

} // namespace
} // namespace kelvora
