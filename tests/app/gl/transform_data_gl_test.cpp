// Placing a geometry file from the project dialog in the running window under Xvfb: a binary
// STL of a 10 x 20 x 5 mm box (transform_data/make_fixtures.sh, openscad and admesh) is loaded,
// and the geometry tab's "Transform..." opens the transformation dialog over the window's views.
// Factors 2, 2, 2 switched to dimensions show 20, 40, 10; mirror X with a quarter turn about Z
// gives x -20..0, y -10..0; Cancel leaves every scene's drawings and drawing space as before.
// The vector tab's File info counts a real R12 drawing loaded beside it.
// Screenshots are kept as artefacts.

#include "app/commands/data_file_commands.h"
#include "app/kv_main_window.h"
#include "app/unit/main_window_fixture.h"
#include "dialogs/data/dlg_transform_geometry.h"
#include "dialogs/data/dlg_vector_info.h"
#include "dialogs/project/dlg_project.h"
#include "dialogs/project/dlg_project_geometry.h"
#include "dialogs/project/dlg_project_vector.h"
#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/scene/drawing_view_scene.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "gl_window_fixture.h"
#include "model/part/part.h"
#include "model/part/scene_factory.h"
#include "model/project/kv_project.h"
#include "support/modal_wait.h"
#include "support/test_env.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "vector/vector_data.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <functional>

namespace kelvora {
namespace {

using test::settle;

const std::string kBox = kelvora::test::dataPath("app/gl/transform_data/box_10x20x5.stl");
constexpr double kLengthTol = 1e-4; // the STL stores floats

class TransformDataScenario : public test::GlWindowFixture {
protected:
    void SetUp() override
    {
        GlWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        showWindow(1000, 800);
        settle(300);
        ASSERT_TRUE(window->mainControl().dataFiles().loadGeometryFile(kBox, false));
        ASSERT_EQ(project().geometryCollection().count(), 1);
        settle(200);
    }

    KvProject& project() { return *window->mainControl().project(); }
    Geometry& geometry() { return *project().geometryCollection().get(0); }
    Drawing_ViewScene& scene(int view)
    {
        return *dynamic_cast<Drawing_ViewScene*>(project().activePart()->scene(view));
    }

    // Per scene: its geometry drawings and its drawing space as the views compute it.
    struct SceneState {
        std::vector<std::size_t> drawings;
        std::vector<Box3D> space;
    };
    SceneState sceneState()
    {
        SceneState state;
        for (int view = 0; view < 4; ++view) {
            state.drawings.push_back(scene(view).geometries().drawingCount());
            state.drawings.push_back(scene(view).geometryCollectionDrawing().drawingCount());
            scene(view).updateDataBox();
            state.space.push_back(scene(view).camera().dataBox());
        }
        return state;
    }

    // "Transform..." on the project dialog's geometry tab; edit runs on the open dialog, which
    // then gets OK or Cancel.
    void transformFromProjectDialog(const std::function<void(DlgTransformGeometry&)>& edit, bool ok,
                                    const char* picture)
    {
        DlgProject dialog(&project(), false, window.get());
        DlgProjectGeometry* page = dialog.geometryPage();
        auto* button = page->findChild<QPushButton*>("buttonChangeTransformation");
        ASSERT_TRUE(button->isEnabled());
        bool seen = false;
        test::ModalWait<DlgTransformGeometry> wait([&](DlgTransformGeometry& modal) {
            DlgTransformGeometry* transform = &modal;
            seen = true;
            edit(*transform);
            transform->onButtonPreview();
            settle(200);
            const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
            QDir().mkpath(folder);
            // The screen holds what the views drew, the preview included, beside the dialog.
            const QPixmap screen = window->screen()->grabWindow(0);
            EXPECT_TRUE(screen.save(folder + "/" + picture + ".png"));
            if (ok)
                transform->accept();
            else
                transform->reject();
        });
        button->click();
        EXPECT_TRUE(seen);
        EXPECT_EQ(page->isModified(), ok);
        if (ok)
            ASSERT_TRUE(dialog.applyChanges(true));
        else
            dialog.reject();
    }
};

TEST_F(TransformDataScenario, FactorsTwoShowAsDimensionsAndMirrorWithAQuarterTurnPlacesTheBox)
{
    transformFromProjectDialog(
        [](DlgTransformGeometry& dialog) {
            dialog.uniformCheck()->setChecked(false);
            for (int axis = 0; axis < 3; ++axis)
                dialog.scaleEdit(axis)->setValue(2.0);
            dialog.modeButton(1)->click();
            const double dimensions[3] = {20.0, 40.0, 10.0};
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(dialog.scaleEdit(axis)->value(), dimensions[axis], kLengthTol) << axis;
            dialog.modeButton(0)->click();
            for (int axis = 0; axis < 3; ++axis)
                dialog.scaleEdit(axis)->setValue(1.0);
            dialog.mirrorCheck(0)->setChecked(true);
            dialog.rotationEdit(2)->setValue(90.0);
        },
        true, "transform_geometry_gl");
    // x 0..10 mirrored to -10..0, then (x, y) -> (-y, x): x -20..0, y -10..0.
    const Box3D box = geometry().getBoundingBox();
    EXPECT_NEAR(box.minX, -20.0, kLengthTol);
    EXPECT_NEAR(box.maxX, 0.0, kLengthTol);
    EXPECT_NEAR(box.minY, -10.0, kLengthTol);
    EXPECT_NEAR(box.maxY, 0.0, kLengthTol);
    EXPECT_NEAR(box.minZ, 0.0, kLengthTol);
    EXPECT_NEAR(box.maxZ, 5.0, kLengthTol);
    EXPECT_EQ(geometry().getFacetCount(), 12u);
}

TEST_F(TransformDataScenario, CancelLeavesEverySceneAsBefore)
{
    const SceneState before = sceneState();
    const Box3D box = geometry().getBoundingBox();
    transformFromProjectDialog(
        [](DlgTransformGeometry& dialog) {
            dialog.translationEdit(0)->setValue(500.0);
            dialog.rotationEdit(2)->setValue(45.0);
        },
        false, "transform_geometry_gl_cancel");
    settle(100);
    const SceneState after = sceneState();
    EXPECT_EQ(after.drawings, before.drawings);
    for (std::size_t view = 0; view < before.space.size(); ++view) {
        SCOPED_TRACE(view);
        EXPECT_NEAR(after.space[view].maxX, before.space[view].maxX, kLengthTol) << "no preview widens it";
        EXPECT_NEAR(after.space[view].minY, before.space[view].minY, kLengthTol);
    }
    EXPECT_TRUE(geometry().getTransformSet().isIdentity());
    EXPECT_NEAR(geometry().getBoundingBox().maxX, box.maxX, kLengthTol);
}

// The R12 drawing of tests/dialogs/data/data/make_fixtures.py (ezdxf: an open polyline of 2
// points, a closed one of 4 and a point) beside the box: the vector tab's File info counts it.
TEST_F(TransformDataScenario, VectorFileInfoCountsTheR12Drawing)
{
    ASSERT_TRUE(window->mainControl().dataFiles().loadVectorFile(
        kelvora::test::dataPath("dialogs/data/data/vector_info_r12.dxf"), false, true));
    ASSERT_EQ(project().vectorDataCollection().count(), 1);
    DlgProject dialog(&project(), false, window.get());
    QString curves;
    QString points;
    bool seen = false;
    test::ModalWait<DlgVectorInfo> wait([&](DlgVectorInfo& modal) {
        DlgVectorInfo* info = &modal;
        seen = true;
        curves = info->valueLabel(3)->text();
        points = info->valueLabel(4)->text();
        const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(folder);
        EXPECT_TRUE(window->screen()->grabWindow(0).save(folder + "/vector_info_gl.png"));
        info->accept();
    });
    dialog.vectorPage()->findChild<QPushButton*>("buttonFileInfo")->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(curves, "3 (1 open, 1 closed, 1 single points)");
    EXPECT_EQ(points, "7");
    dialog.reject();
}

} // namespace
} // namespace kelvora
