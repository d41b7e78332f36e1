/*
 * Exercises the shared base of the edit views through a minimal controller with its own scene,
 * mostly without a window. SetUp clears the stored visible items, builds the controller on the
 * fixture's part, and gives it a fixed viewport and three labels. The tests then change the
 * viewpoint, click buttons or send mouse events, and compare the outcome with the camera, the
 * labels, the stored settings or the part's own scenes. The controller's lifetime matters: it
 * loads its visible items when built and stores them when destroyed.
 */
#include "views/edit/edit_base_control.h"

#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/data/drawing_segment.h"
#include "drawing/data/drawing_vector_operation_curves.h"
#include "drawing/scene/drawing_operation_state.h"
#include "model/vector/vector_operation.h"
#include "foundation/settings/user_settings.h"
#include "ui/toolkit/label_coord.h"
#include "views/edit/edit_visible_items.h"
#include "view_fixture.h"
#include "views/tools/navigation_tools.h"

#include <QMouseEvent>
#include <QPushButton>

namespace kelvora::test {
namespace {

// The smallest controller: the read-out offset goes to the labels, the items dialog is counted.
class TestEditControl final : public EditBaseControl {
public:
    // The scene is set up first, since the visible items read next are applied to ownScene(). That
    // same scene then becomes the one the control works on.
    explicit TestEditControl(Part* part) : EditBaseControl(part)
    {
        setupScene(EditSetCentre);
        readVisibleItems(kGroup);
        setScene(&ownScene());
    }
    // Runs before the base class destructor, so the scene can still be read. The settings change
    // only here: a test that wants to see them must destroy the controller first.
    ~TestEditControl() override { writeVisibleItems(kGroup); }
    static inline const QString kGroup = QStringLiteral("OperationSetCentre");
    int itemsDialogs = 0;

protected:
    // The labels are attached after construction, and the controllers that some tests build
    // locally get none, so each pointer is checked.
    void setCoordinateOffset(double x, double y, double z) override
    {
        if (labelX())
            labelX()->setOffset(x);
        if (labelY())
            labelY()->setOffset(y);
        if (labelZ())
            labelZ()->setOffset(z);
    }
    void showItemsVisible() override { ++itemsDialogs; }
};

class EditBaseControlTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The controller of an earlier test wrote this group when it was destroyed. Without the
        // removal, tests would start from that state and not from the defaults.
        UserSettings("Settings/VisibleItems").remove(TestEditControl::kGroup);
        control = std::make_unique<TestEditControl>(part);
        // No window is attached here to supply a size, so the viewport is set by hand.
        control->ownScene().camera().setViewport(QRect(0, 0, 400, 300));
        control->setCoordinateLabels(&labelX, &labelY, &labelZ);
    }
    void TearDown() override
    {
        // The controller was built on the fixture's part and holds the labels, so it goes first.
        // Left to the member order, the labels, declared after it, would be destroyed before it.
        control.reset();
        ViewFixture::TearDown();
    }

    std::unique_ptr<TestEditControl> control;
    LabelCoord labelX;
    LabelCoord labelY;
    LabelCoord labelZ;
};

// The handles are drawn where the scene draws the part: the mapping agrees with the camera's own
// pixel-to-model conversion in every standard view, one pixel apart (the edit views count the
// middle pixel left of and above the viewport's centre).
TEST_F(EditBaseControlTest, MappingAgreesWithTheCameraInEveryStandardView)
{
    ViewCamera& camera = control->ownScene().camera();
    // Pan and zoom are moved off their defaults of 0 and 100 %, so a mapping that ignored either
    // would not agree with the camera.
    camera.pan(12, -7, PanSet);
    camera.zoom(250.0, ZoomSet);
    for (int view : {ViewTop, ViewFront, ViewRight, ViewBottom, ViewBack, ViewLeft}) {
        SCOPED_TRACE(view);
        EXPECT_EQ(view, control->setViewpoint(view));
        // After a change of viewpoint both sides need refreshing: the camera's model view for
        // windowToModel, and the control's mapping for pixelToWorld.
        camera.computeModelView();
        control->updateScreenMapping();
        for (const QPoint& pixel : {QPoint(10, 20), QPoint(200, 150), QPoint(377, 291)}) {
            Point3D expected;
            // The camera is asked one pixel further on both axes: pixel (10, 20) of the control is
            // (11, 21) for the camera.
            ASSERT_TRUE(camera.windowToModel(pixel.x() + 1, pixel.y() + 1, part->sceneCentre(), expected));
            Point3D actual = expected; // the depth coordinate is left as it is
            control->screenMapping().pixelToWorld(pixel.x(), pixel.y(), actual);
            EXPECT_NEAR(expected.x, actual.x, 1e-9);
            EXPECT_NEAR(expected.y, actual.y, 1e-9);
            EXPECT_NEAR(expected.z, actual.z, 1e-9);
        }
    }
}

TEST_F(EditBaseControlTest, TheAxisTheViewLooksAlongShowsItsPlaceholder)
{
    control->setUseTranslatedCoordinates(false);
    // The front view looks along Y, so a mouse position fixes X and Z only, and Y shows its
    // placeholder.
    control->setViewpoint(ViewFront);
    control->showMouseCoordinates(QPoint(100, 100));
    EXPECT_EQ(QStringLiteral("< Y >"), labelY.text());
    EXPECT_NE(QStringLiteral("< X >"), labelX.text());
    EXPECT_FALSE(labelX.text().isEmpty());
    EXPECT_FALSE(labelZ.text().isEmpty());

    // From the top the view looks along Z. The Y label must now drop the placeholder it got in the
    // front view.
    control->setViewpoint(ViewTop);
    control->showMouseCoordinates(QPoint(100, 100));
    EXPECT_EQ(QStringLiteral("< Z >"), labelZ.text());
    EXPECT_FALSE(labelY.text().startsWith(QLatin1Char('<')));

    control->refreshView();
    EXPECT_TRUE(labelX.text().isEmpty());
}

TEST_F(EditBaseControlTest, ViewButtonsFollowTheViewpointAndItsHistory)
{
    QPushButton top, front, previous, next, zoom, zoomWindow, zoomAll;
    // A QPushButton is not checkable by default and would ignore setChecked, so isChecked() below
    // would stay false.
    for (QPushButton* b : {&top, &front})
        b->setCheckable(true);
    EditViewButtons buttons;
    buttons.top = &top;
    buttons.front = &front;
    buttons.previous = &previous;
    buttons.next = &next;
    buttons.zoom = &zoom;
    buttons.zoomWindow = &zoomWindow;
    buttons.zoomAll = &zoomAll;
    control->setViewControls(buttons);
    control->connectViewButtons();
    EXPECT_FALSE(previous.isEnabled());
    EXPECT_FALSE(next.isEnabled());

    zoomAll.click(); // zoom 100 %, pan 0 already: no history entry
    EXPECT_FALSE(previous.isEnabled());

    // This is the first history entry: Previous leads back to the top view, and the front view
    // left behind becomes the Next entry.
    front.click();
    EXPECT_TRUE(front.isChecked());
    EXPECT_TRUE(previous.isEnabled());
    previous.click();
    EXPECT_TRUE(top.isChecked());
    EXPECT_TRUE(next.isEnabled());
}

TEST_F(EditBaseControlTest, ADoubleClickOpensTheVisibleItemsWithTheLeftButtonOnly)
{
    struct Case {
        Qt::MouseButton button;
        int dialogs;
    };
    for (const Case c : {Case{Qt::LeftButton, 1}, Case{Qt::RightButton, 0}}) {
        control->itemsDialogs = 0;
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(50, 50), QPointF(50, 50), c.button, c.button,
                          Qt::NoModifier);
        control->mouseDoubleClickEvent(&event);
        EXPECT_EQ(c.dialogs, control->itemsDialogs) << c.button;
    }
}

TEST_F(EditBaseControlTest, VisibleItemsStartFromTheDefaultsAndKeepTheLastState)
{
    const EditVisibleItems shown = sceneVisibleItems(control->ownScene());
    EXPECT_TRUE(shown.partSegment);
    EXPECT_TRUE(shown.vectors);
    EXPECT_FALSE(shown.geoWireframe);

    control->ownScene().geometryCollectionDrawing().setShowWireframe(true);
    control->ownScene().partSegment().setVisible(false);
    // Destroying the controller writes its items to the settings, which are read directly below.
    // TearDown then resets an empty pointer, which does nothing.
    control.reset();
    {
        const UserSettings stored("Settings/VisibleItems/OperationSetCentre");
        EXPECT_TRUE(stored.value("ShowGeoWireframe").toBool());
        EXPECT_FALSE(stored.value("ShowPartSegment").toBool());
        EXPECT_FALSE(stored.contains("ShowOperToolpathArrows"));
    }
    // A new controller with the same group must come up with the wireframe on and the part segment
    // hidden, the reverse of the defaults checked above.
    TestEditControl next(part);
    EXPECT_TRUE(next.ownScene().geometryCollectionDrawing().showWireframe());
    EXPECT_FALSE(next.ownScene().partSegment().isVisible());
}

// The edit views draw XOR handles in the background's inverse: there a vector operation's
// curves are dimmed when the selection colour is that inverse, in the part's own views they are not.
TEST_F(EditBaseControlTest, VectorOperationCurvesAreDimmedInTheEditViewOnly)
{
    // The operation is added before the local controller is built; the fixture's own controller
    // already existed, so it is not the one examined.
    VectorOperation* vector = part->addVectorOperation(drivers.ball);
    ASSERT_NE(vector, nullptr);
    const TestEditControl edit(part);
    // Gives null when the scene has no drawing for the operation, or when that drawing has no
    // curves picture.
    const auto curvesOf = [vector](const Drawing_ViewScene& in) -> Drawing_VectorOperationCurves* {
        for (std::size_t i = 0; i < in.operationDrawingCount(); ++i)
            if (in.operationState(i)->operation() == vector)
                return in.operationState(i)->curvesPicture();
        return nullptr;
    };
    Drawing_VectorOperationCurves* own = curvesOf(edit.ownScene());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isDim());
    // A view without a curves picture for the operation is skipped, so only those that have one
    // are checked.
    for (int view = 0; view < 4; ++view)
        if (Drawing_VectorOperationCurves* main = curvesOf(scene(view))) {
            SCOPED_TRACE(view);
            EXPECT_FALSE(main->isDim());
        }
}

// The dialog, and its window with it, goes before the controller; the tool the dialog's button
// installed must not reach back into the destroyed window.
TEST_F(EditBaseControlTest, TheControllerOutlivesItsDialogsWindow)
{
    auto dialogWindow = std::make_unique<GLBaseWindow>();
    control->setWindow(dialogWindow.get());
    dialogWindow->addMouseObserver(control.get());
    control->onButtonPan(true);
    ASSERT_NE(nullptr, control->tool());
    // The window dies while the controller is still registered as its observer and has the pan
    // tool installed. The controller must notice and report a null window.
    dialogWindow.reset();
    EXPECT_EQ(nullptr, control->window());
    control->onButtonZoom(true); // swaps the tool: the old one deactivates without a window
    control.reset();
}

} // namespace
} // namespace kelvora::test
