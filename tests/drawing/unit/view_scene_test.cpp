// The scene of a view without OpenGL: its member state, the modified protocol the part relies
// on, the special modes, the operation display states, the stored view settings and the
// quick-drawing budget, and when the animation's true orientation turns the view.

#include "drawing/data/drawing_bitmap.h"
#include "drawing/data/drawing_geometry.h"
#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_segment.h"
#include "drawing/data/drawing_vector_data.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_orientator.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/core/file.h"
#include "foundation/settings/ini_settings.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "drivers/milling_machine.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation/operation.h"
#include "model/vector/vector_operation.h"
#include "model/part/part.h"
#include "drawing/installed_drawing.h"
#include "projectfile/section_read_state.h"
#include "projectfile/view_section.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

// A project with one part, whose scenes the tests reach by view number. The view scenes are
// installed before the project makes the part and removed only once the project is gone.
class ViewScene : public ::testing::Test {
protected:
    ViewScene()
    {
        test::installViewScenes();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        part = project->part(0);
    }
    ~ViewScene() override
    {
        // Done by hand because members are destroyed after this body, which would be too late: the
        // scenes would outlive the removal below.
        project.reset();
        test::removeViewScenes();
    }
    // The part owns the scene, so the reference is good as long as the project lives. The cast is
    // not checked, so the view number must be one the part has.
    Drawing_ViewScene& scene(int view = 0) { return *dynamic_cast<Drawing_ViewScene*>(part->scene(view)); }

    // Declared before the project, so the machine and the tool handed to it outlive it.
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    // Not owned; it points into the project and ends with it.
    Part* part = nullptr;
};

// Changes start in a drawing or in the camera, are seen through the scene's isModified and from
// there through the part's. Clearing runs the other way: setUnmodified on the part also clears its
// scenes.
TEST_F(ViewScene, NewScenesAndTheModifiedStateThePartCounts)
{
    ASSERT_EQ(part->sceneCount(), Part::kSceneCount);
    Drawing_ViewScene& s = scene();
    EXPECT_FALSE(s.nameText().isVisible());
    EXPECT_FALSE(s.cadZeroPoint().isVisible());
    EXPECT_TRUE(s.viewOrientator().isVisible());
    EXPECT_TRUE(s.workpieceZeroPoint().isVisible());
    EXPECT_FALSE(s.workingArea().isVisible());
    EXPECT_EQ(s.dataMatrix().drawingCount(), 1u) << "the geometries are the data matrix's only child";
    EXPECT_EQ(scene(1).camera().standardView(), ViewTop) << "the second view starts at the top";
    EXPECT_EQ(scene(2).camera().standardView(), ViewFront);

    // Building the part may leave it modified, so each check starts from a cleared state.
    part->setUnmodified();
    EXPECT_FALSE(part->isModified());
    // A new scene's name is already empty.
    s.setName("");
    EXPECT_FALSE(part->isModified()) << "an equal name changes nothing";
    s.geometryCollectionDrawing().setShowWireframe(true);
    EXPECT_TRUE(s.isModified()) << "a display flag deep in the geometries counts";
    EXPECT_TRUE(part->isModified());
    part->setUnmodified();
    EXPECT_FALSE(s.isModified());
    s.camera().rotate(10, 0, 0, RotateX, false);
    EXPECT_TRUE(part->isModified()) << "a changed viewpoint is stored in the project";
    part->setUnmodified();
    // Visibility of the simulation is a passing state, so it must not make the project ask to be
    // stored again.
    s.partSimulation().setVisible(true);
    EXPECT_FALSE(s.isModified()) << "the simulation's visibility is not stored";
}

// Both modes hide the rendered geometry, the vectors and the Z grid. The simulation also hides the
// segment and the toolpath, which the animation leaves on. Leaving a mode must bring back what the
// user had and not simply switch everything on.
TEST_F(ViewScene, SpecialModesHideAndRestoreTheUsersDisplay)
{
    part->addGeometryOperation();
    struct Case {
        const char* name;
        bool simulation;
        bool segmentHidden;
        bool toolpathHidden;
    };
    for (const Case& c : {Case{"simulation", true, true, true}, Case{"animation", false, false, false}}) {
        SCOPED_TRACE(c.name);
        Drawing_ViewScene& s = scene();
        // The reference stays in use through entering and leaving the mode, since the same
        // operation state is changed and then restored.
        Drawing_OperationState& operation = *s.operationState(0);
        // The display is set anew in each round, so the second mode does not depend on how the
        // first one ended. The bitmap is hidden on purpose: it is the item that shows whether
        // leaving restores or merely switches on.
        operation.setToolpathVisible(true);
        operation.setZGridVisible(true);
        s.geometryCollectionDrawing().setShowRendered(true);
        s.geometryCollectionDrawing().setShowPoints(false);
        s.bitmap().setVisible(false);

        if (c.simulation)
            s.setSimulationShown(true);
        else
            s.setAnimationShown(true);
        EXPECT_TRUE(s.isSpecialMode());
        EXPECT_FALSE(s.geometryCollectionDrawing().showRendered());
        EXPECT_FALSE(s.vectorData().isVisible());
        // The table says what is hidden while the drawings say what is visible, hence the
        // negation.
        EXPECT_EQ(!s.partSegment().isVisible(), c.segmentHidden);
        EXPECT_EQ(!operation.isToolpathVisible(), c.toolpathHidden);
        EXPECT_FALSE(operation.isZGridVisible());
        // The user switches points on during the mode: they stay on afterwards.
        s.geometryCollectionDrawing().setShowPoints(true);

        if (c.simulation)
            s.setSimulationShown(false);
        else
            s.setAnimationShown(false);
        EXPECT_EQ(s.displayMode(), Drawing_ViewScene::Normal);
        EXPECT_TRUE(s.geometryCollectionDrawing().showRendered());
        // Points were off on entry and switched on during the mode. Writing back the values found
        // on entry would turn them off again, so the user's change has to win.
        EXPECT_TRUE(s.geometryCollectionDrawing().showPoints());
        EXPECT_TRUE(s.vectorData().isVisible());
        EXPECT_TRUE(s.partSegment().isVisible());
        EXPECT_FALSE(s.bitmap().isVisible()) << "hidden before the mode, hidden after it";
        EXPECT_TRUE(operation.isToolpathVisible());
        EXPECT_TRUE(operation.isZGridVisible());
        s.geometryCollectionDrawing().setShowPoints(false);
    }
}

// Buffered takes both: the simulation shown in this view, and the draw mode that prepares its
// meshes once.
TEST_F(ViewScene, SimulationIsBufferedOnlyWhenShownInTheBufferedDrawMode)
{
    // It is not passed to the scene, yet its draw mode decides the result in the first two cases,
    // so it has to live as long as the loop runs.
    ApplicationContext context;
    // All four combinations, so neither condition can pass for both.
    const struct {
        bool shown;
        bool bufferedMode;
        bool buffered;
    } cases[] = {
        {true, true, true},
        {true, false, false},
        {false, true, false},
        {false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " buffered mode " << c.bufferedMode);
        context.preferences().setSimulationDrawMode(c.bufferedMode);
        // Shown state and draw mode carry over from one round to the next, so both are set each
        // time, also when false.
        scene().setSimulationShown(c.shown);
        EXPECT_EQ(scene().isSimulationBuffered(), c.buffered);
        EXPECT_FALSE(scene(1).isSimulationBuffered()) << "another view that does not show it";
    }
}

// A simulating view shows a reduced display and remembers the user's own. Copying has to read the
// remembered one, or the target would keep the simulation's hidden geometry for good.
TEST_F(ViewScene, CopyingFromASimulatingViewTakesTheUsersGeometryDisplay)
{
    Drawing_ViewScene& from = scene(0);
    Drawing_ViewScene& to = scene(1);
    // Set before the simulation starts, so it belongs to the user's display that the mode then
    // hides.
    from.geometryCollectionDrawing().setShowWireframe(true);
    from.setUseFog(false);
    from.setSimulationShown(true);
    to.setSimulationShown(true);

    to.copyDisplayStateFrom(from);
    // The target was simulating too; the copy ends that, and its geometry flags then show the
    // copied values and not the ones it remembered itself.
    EXPECT_FALSE(to.isSimulationShown());
    EXPECT_TRUE(to.geometryCollectionDrawing().showWireframe());
    EXPECT_TRUE(to.geometryCollectionDrawing().showRendered());
    EXPECT_FALSE(to.useFog());

    // A copied part takes the whole state, viewpoint included.
    from.setSimulationShown(false);
    from.setName("Detail");
    from.camera().setViewpoint(ViewRight);
    Part* copy = project->copyPart(*part);
    ASSERT_NE(copy, nullptr);
    const auto& copied = *dynamic_cast<Drawing_ViewScene*>(copy->scene(0));
    EXPECT_EQ(copied.name(), "Detail");
    EXPECT_EQ(copied.camera().standardView(), ViewRight);
}

TEST_F(ViewScene, OneOperationStatePerOperationInThePartsOrder)
{
    // A new part may already have operations, so positions are counted from here: the vector
    // operation gets index before, the geometry operation before + 1.
    const int before = int(scene().operationDrawingCount());
    OperationBase* vector = part->addVectorOperation();
    OperationBase* geometry = part->addGeometryOperation();
    // Views 3 and 2 are asked because adding an operation to the part has to reach views the test
    // has not touched.
    ASSERT_EQ(int(scene(3).operationDrawingCount()), before + 2);
    EXPECT_EQ(scene(3).operationDrawing(std::size_t(before))->operation(), vector);
    EXPECT_EQ(part->drawingInView(geometry, 2)->operation(), geometry);

    Drawing_ViewScene& s = scene();
    std::vector<const OperationBase*> order;
    for (std::size_t i = 0; i < s.operationDrawingCount(); ++i)
        order.push_back(s.operationDrawing(i)->operation());
    s.moveOperationDrawing(0, int(order.size()) - 1);
    // The move takes the first drawing out and puts it in last, shifting the others forward. With
    // three, a b c becomes b c a; a swap would give c b a.
    std::rotate(order.begin(), order.begin() + 1, order.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(s.operationDrawing(i)->operation(), order[i]) << i;

    s.operationDrawing(0)->setVisible(false);
    EXPECT_FALSE(s.allOperationDrawingsVisible());
    EXPECT_EQ(s.visibleOperations().size(), order.size() - 1);
    // This is the hidden one, so with it gone the remaining drawings are all visible again.
    s.deleteOperationDrawing(0);
    EXPECT_EQ(s.operationDrawingCount(), order.size() - 1);
    EXPECT_TRUE(s.allOperationDrawingsVisible());
}

// Values go into the separate drawings and the camera and are collected from them again, so a
// setting missed in either direction makes the two structs differ.
TEST_F(ViewScene, ViewSettingsRoundTripThroughTheDrawings)
{
    SceneViewSettings v;
    // The size of the view the settings were saved from. The pan below is in pixels of that view,
    // so the two belong together.
    v.width = 640;
    v.height = 480;
    v.rotationX = -30.0;
    v.rotationY = 10.0;
    v.rotationZ = 45.0;
    v.panningX = 12.0;
    v.panningY = -7.0;
    v.zooming = 150.0;
    v.name = "Side";
    // Flags such as this one are set against the state of a new scene; a setting left at its
    // default would pass even if it were never applied.
    v.showName = true;
    v.showOrientator = false;
    v.useFog = false;
    v.showWorkingArea = true;
    v.showGeometryWireframe = true;
    v.removeHiddenLines = true;
    v.showGeometryRendered = false;
    v.showGeometryPoints = true;
    v.showVectors = false;
    v.showVectorsPoints = true;
    v.showBitmap = false;
    v.showBitmapTranslucent = false;
    v.showCadZeroPoint = true;
    v.showSegment = false;
    v.showSegmentTranslucent = true;
    v.show3DSupportTabs = false;
    v.show3DSupportTabsAsWireframe = true;
    v.showWorkpieceZeroPoint = false;
    v.showToolpathPoints = true;
    v.showToolpathArrows = true;
    v.showToolpathRapid = false;
    v.showSubsegments = false;
    v.showSubsegmentTranslucent = true;
    scene().setViewSettings(v);
    // Compared before the camera gets a viewport, because the first resize scales the pan and the
    // structs would no longer be equal.
    EXPECT_EQ(scene().viewSettings(), v);
    EXPECT_EQ(scene(1).viewSettings().name, "") << "other views keep their own";

    // The first resize consumes the saved size and keeps the picture.
    scene().camera().setViewport(QRect(0, 0, 320, 240));
    // From 640 x 480 to 320 x 240 the factor is 0.5, so the pan of 12 becomes 6.
    EXPECT_NEAR(scene().camera().panX(), 6.0, 1e-9);
}

TEST_F(ViewScene, ViewSectionsOfTheProjectFileStoreTheUsersDisplayEvenDuringASimulation)
{
    part->addGeometryOperation();
    Drawing_ViewScene& s = scene(1);
    // Starts from the view's present settings, so v is complete and can be compared as a whole
    // after reading.
    SceneViewSettings v = s.viewSettings();
    v.name = "Left";
    v.showName = true;
    v.showGeometryWireframe = true;
    v.showVectorsPoints = true;
    v.showSegmentTranslucent = true;
    v.zooming = 250.0;
    s.setViewSettings(v);
    const std::size_t last = s.operationDrawingCount() - 1;
    // The segment flags of a single operation are not part of v, so they are set here and checked
    // on their own at the end.
    s.operationDrawing(last)->setSegmentVisible(false);
    s.operationDrawing(last)->setSegmentTranslucent(true);
    s.setSimulationShown(true);
    ASSERT_FALSE(s.geometryCollectionDrawing().showWireframe());
    // The wireframe flag of the drawing reads false at this moment, while the settings still
    // report true.
    EXPECT_EQ(s.viewSettings(), v) << "the temporary display is not what the view returns to";

    IniSettings store{File()};
    // Written while the simulation is on: this is the step that would store the temporary display
    // if the writer read the drawings directly.
    writeView(store, *part, 0, 1, ViewWriteOptions());
    s.setSimulationShown(false);
    auto other = std::make_unique<KvProject>(false, drivers.machine);
    other->addNewPart(drivers.ball);
    Part& read = *other->part(0);
    // The reading part needs as many operations as the written one, or the index last would not
    // exist in it. Both start from the same drivers and get one geometry operation.
    read.addGeometryOperation();
    EXPECT_EQ(readView(store, SectionReadState(), read, 0, 1, false), 0);
    const auto& copy = *dynamic_cast<Drawing_ViewScene*>(read.scene(1));
    EXPECT_EQ(copy.viewSettings(), v);
    EXPECT_TRUE(copy.geometryCollectionDrawing().showWireframe());
    EXPECT_EQ(copy.name(), "Left");
    EXPECT_FALSE(copy.operationDrawing(last)->isSegmentVisible());
    EXPECT_TRUE(copy.operationDrawing(last)->isSegmentTranslucent());
}

TEST_F(ViewScene, GeometryDrawingsFollowTheProjectsData)
{
    GeometryBuilder builder;
    builder.addFacet(Point3D{0, 0, 0}, Point3D{1, 0, 0}, Point3D{0, 1, 0}, Point3D{0, 0, 1});
    std::unique_ptr<Geometry> made = builder.createGeometry();
    // Taken before the pointer is moved into the project. It then serves as the key to find the
    // drawing in each view and is good until the project removes the geometry.
    Geometry* geometry = made.get();
    project->addGeometry(std::move(made));
    for (int view = 0; view < part->sceneCount(); ++view)
        EXPECT_NE(scene(view).geometryCollectionDrawing().findGeometry(geometry), nullptr) << view;

    // The transform preview takes a drawing out and puts it back.
    Drawing_ViewScene& s = scene();
    // The drawing is handed out without a parent, and the same object goes back in. A new drawing
    // for the same geometry would lose its display state.
    Drawing_Geometry* drawing = s.removeGeometry(geometry);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->parent(), nullptr);
    EXPECT_EQ(s.geometryCollectionDrawing().findGeometry(geometry), nullptr);
    s.addGeometryDrawing(drawing);
    EXPECT_EQ(s.geometryCollectionDrawing().findGeometry(geometry), drawing);

    // Removing the data has to take the drawing out of each view, not just the one used above.
    project->removeGeometry(geometry, false);
    for (int view = 0; view < part->sceneCount(); ++view)
        EXPECT_EQ(scene(view).geometryCollectionDrawing().drawingCount(), 0u) << view;
}

TEST_F(ViewScene, HistoryListenersHearTheCountsAndMotionEndsWithARepaint)
{
    Drawing_ViewScene& s = scene(0);
    // Two viewpoints are set before the listener connects, so there is a history to report and the
    // first counts heard are more than the zeros of an empty one.
    s.camera().setViewpoint(ViewTop);
    s.camera().setViewpoint(ViewFront);
    std::vector<std::pair<int, int>> heard;
    QObject::connect(&s, &Drawing_ViewScene::viewpointHistoryChanged,
                     [&heard](int back, int forward) { heard.emplace_back(back, forward); });
    // Connecting a Qt signal does not emit it by itself; the scene has to send the counts when it
    // notices the new connection.
    ASSERT_EQ(heard.size(), 1u) << "a new listener hears the current counts at once";
    EXPECT_EQ(heard[0], std::make_pair(s.camera().historyBackCount(), 0));
    s.camera().setViewpoint(ViewPrevious);
    // The step back leaves one viewpoint to go forward to.
    EXPECT_EQ(heard.back().second, 1);

    int finished = 0;
    QObject::connect(&s, &Drawing_ViewScene::tempDrawFinished, [&finished] { ++finished; });
    // Starts are not counted: after two calls with true, a single false ends the motion and gives
    // one repaint. The second true gives none.
    s.setMoving(true);
    EXPECT_TRUE(s.isQuickDrawing()) << "quick drawing is on by default";
    s.setMoving(true);
    s.setMoving(false);
    EXPECT_FALSE(s.isQuickDrawing());
    EXPECT_EQ(finished, 1) << "one full repaint when the motion ends";
}

// The animation's true orientation turns the view only for a part on the rotation axis without
// the tilt option, and only while the animation is shown: leaving it gives the plain view back.
TEST_F(ViewScene, TrueOrientationOnlyWhileARotaryPartWithoutTiltIsAnimated)
{
    // The machine is prepared once for all cases, with the axes that the part's rotary and tilt
    // options refer to.
    drivers.machine->setRotationAxis(true, 100.0);
    drivers.machine->set5thAxis(true, false, 0.0);
    struct Case {
        const char* name;
        bool option, rotary, tilt, animation, active;
    };
    // The first case meets all four conditions and each of the others breaks exactly one, so a
    // failing name points to the condition that is not respected.
    const Case cases[] = {
        {"everything holds", true, true, false, true, true},           {"option off", false, true, false, true, false},
        {"not on the rotation axis", true, false, false, true, false}, {"tilt option", true, true, true, true, false},
        {"animation not shown", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The part and the scene are kept between rounds, so every condition is set each time.
        part->setUseRotationAxis(c.rotary, true);
        part->setUseTiltOption(c.tilt);
        Drawing_ViewScene& s = scene();
        s.setShowTrueOrientation(c.option);
        s.setAnimationShown(c.animation);
        EXPECT_EQ(s.isTrueOrientationActive(), c.active);
        s.setAnimationShown(false);
        EXPECT_FALSE(s.isTrueOrientationActive()) << "the animation left";
    }
}

// The budget is a limit per stream. A stream below the equal share uses just what it has, and the
// rest is divided among the larger ones.
TEST(QuickDrawingBudget, SharesTheTotalAmongTheStreamsThatNeedIt)
{
    struct Case {
        int total;
        std::vector<long long> streams;
        int budget;
    };
    // In the second case the equal share is 3000 / 3 = 1000. The stream of 100 stays below it, so
    // (3000 - 100) / 2 = 1450 is left for each of the two others. In the third no stream is larger
    // than 3000 / 2 = 1500, so nothing is passed on.
    const std::vector<Case> cases = {
        {3000, {}, 3000},                // nothing visible: the whole total
        {3000, {100, 5000, 5000}, 1450}, // the small stream leaves its share to the others
        {3000, {100, 200}, 1500},        // every stream small: the equal share
        {3000, {4000, 4000, 4000}, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quickDrawingBudget(c.total, c.streams), c.budget) << c.total << " over " << c.streams.size();
}

} // namespace
} // namespace kelvora
