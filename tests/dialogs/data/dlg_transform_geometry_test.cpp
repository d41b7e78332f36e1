// The geometry transformation dialog on a 10 x 20 x 5 box read from a binary STL
// (tests/model/placement_fixture.h) in a project whose part has the drawing layer's view
// scenes: factors shown as dimensions, mirror X with a 90 degree turn about Z applied in that
// order, and the preview taken out of every scene again on Cancel and when the dialog is
// destroyed without an answer.

#include "dialogs/data/dlg_transform_geometry.h"
#include "data_dialog_fixture.h"

#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/data/drawing_matrix.h"
#include "drawing/scene/drawing_view_scene.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/placement_fixture.h"
#include "drawing/installed_drawing.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <gtest/gtest.h>

#include <memory>

namespace kelvora {
namespace {

// Loads a box into a project with view scenes, drives the dialog through its edits and buttons,
// and then reads back the geometry's bounds, its transform set and the drawings listed in the
// scenes. The fixture provides two ways to look at the scenes: counts to compare before and after,
// and a search for one particular drawing. Scenes must be installed before the project exists and
// removed after it is gone. The tolerance below applies to lengths and factors that derive from
// the loaded box.
constexpr double kGeometryLengthTol = 1e-4; // the STL stores floats

// Members are destroyed in reverse order, so the drivers and preferences declared first outlast
// the project. The destructor body resets the project even earlier, ahead of the scene removal.
class TransformGeometryTest : public ::testing::Test {
protected:
    TransformGeometryTest()
    {
        test::installViewScenes();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        project->setActivePartIndex(0);
        // The box spans x 10..20, y 0..20 and z 0..5. It lies off the origin in X, so mirroring
        // moves it, and its three sizes differ, so mixed-up axes show.
        project->addGeometry(test::loadStlGeometry(test::boxFacets(Box3D::fromValues(10, 0, 0, 20, 20, 5)), "box"));
        // The project owns the geometry. This pointer is valid only until the project is reset.
        geometry = project->geometryCollection().get(0);
    }
    ~TransformGeometryTest() override
    {
        // The project goes first, so its part and the part's scenes no longer exist when the
        // installation is taken back.
        project.reset();
        test::removeViewScenes();
    }
    Drawing_ViewScene& scene(int view) const
    {
        // The cast relies on installViewScenes having run before the part was added. With a scene
        // of another type the pointer would be null and the dereference invalid.
        return *dynamic_cast<Drawing_ViewScene*>(project->part(0)->scene(view));
    }
    // Per scene: the drawings of the part geometry and of the geometries composite.
    std::vector<std::size_t> drawingCounts() const
    {
        std::vector<std::size_t> counts;
        for (int view = 0; view < 4; ++view) {
            // Two counts for each of the four views give eight numbers, so a drawing moved from
            // one composite to the other changes the result even though the total stays the same.
            counts.push_back(scene(view).geometries().drawingCount());
            counts.push_back(scene(view).geometryCollectionDrawing().drawingCount());
        }
        return counts;
    }
    // Compares addresses only and never dereferences the argument, so it may be called with the
    // preview pointer after the dialog has been destroyed.
    bool anySceneLists(const IDrawing* drawing) const
    {
        for (int view = 0; view < 4; ++view) {
            const CompositeDrawing& composite = scene(view).geometries();
            for (std::size_t i = 0; i < composite.drawingCount(); ++i)
                if (composite.drawing(i) == drawing)
                    return true;
        }
        return false;
    }

    test::ScopedPreferences prefs;
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Geometry* geometry = nullptr;
};

TEST_F(TransformGeometryTest, FactorsTwoShownAsDimensionsAndBack)
{
    DlgTransformGeometry dialog(project.get(), geometry);
    // Uniform scaling is switched off first, so that the three factors are entered separately.
    dialog.uniformCheck()->setChecked(false);
    for (int axis = 0; axis < 3; ++axis)
        dialog.scaleEdit(axis)->setValue(2.0);
    dialog.modeButton(1)->click();
    // Twice the box's own sizes: 2 x 10, 2 x 20 and 2 x 5. Switching back must divide by the same
    // sizes and give 2.0 on each axis.
    const double dimensions[3] = {20.0, 40.0, 10.0};
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(dialog.scaleEdit(axis)->value(), dimensions[axis], kGeometryLengthTol) << axis;
    dialog.modeButton(0)->click();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(dialog.scaleEdit(axis)->value(), 2.0, kGeometryLengthTol) << axis;
    EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgTransformGeometry").empty());
    dialog.reject();
}

TEST_F(TransformGeometryTest, MirrorXThenRotateZNinetyGivesTheExpectedBox)
{
    DlgTransformGeometry dialog(project.get(), geometry);
    dialog.mirrorCheck(0)->setChecked(true);
    dialog.rotationEdit(2)->setValue(90.0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // x 10..20 mirrored to -20..-10, then (x, y) -> (-y, x): x -20..0, y -20..-10.
    const Box3D box = geometry->getBoundingBox();
    // The bounds depend on the order. Turning first would give x -20..0 and y 10..20, and the
    // mirror would then give x 0..20 and y 10..20, which the X and Y checks reject.
    EXPECT_NEAR(box.minX, -20.0, kGeometryLengthTol);
    EXPECT_NEAR(box.maxX, 0.0, kGeometryLengthTol);
    EXPECT_NEAR(box.minY, -20.0, kGeometryLengthTol);
    EXPECT_NEAR(box.maxY, -10.0, kGeometryLengthTol);
    EXPECT_NEAR(box.minZ, 0.0, kGeometryLengthTol);
    EXPECT_NEAR(box.maxZ, 5.0, kGeometryLengthTol);
    EXPECT_TRUE(geometry->getTransformSet().mirrorX);
}

TEST_F(TransformGeometryTest, EveryWayOutGivesTheScenesTheirOwnDrawingsBack)
{
    // Taken once, before either way out, so anything left behind by the first pass would also fail
    // the second.
    const std::vector<std::size_t> before = drawingCounts();
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Cancel after previews" : "destroyed without an answer");
        // Declared outside the inner block because it is compared again after the dialog is gone.
        const IDrawing* preview = nullptr;
        {
            DlgTransformGeometry dialog(project.get(), geometry);
            preview = dialog.previewDrawing();
            EXPECT_TRUE(anySceneLists(preview));
            EXPECT_NE(drawingCounts(), before);
            dialog.rotationEdit(2)->setValue(45.0);
            dialog.onButtonPreview();
            // The preview must really carry a transformation by now. Otherwise the later checks
            // would only cover a dialog in which nothing had changed.
            EXPECT_FALSE(dialog.previewDrawingMatrix().isIdentity());
            if (way == 0) {
                dialog.reject();
                // Checked while the dialog object still exists, so Cancel has to take the preview
                // out itself and cannot leave that to the destructor.
                EXPECT_FALSE(anySceneLists(preview));
            }
        }
        EXPECT_FALSE(anySceneLists(preview));
        EXPECT_EQ(drawingCounts(), before);
        EXPECT_TRUE(geometry->getTransformSet().isIdentity()) << "the geometry is untouched";
    }
}

} // namespace
} // namespace kelvora
