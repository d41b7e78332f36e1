// The curve picking tool on two curves laid out in a top view's pixels: the changes a click makes
// to the selection with and without Shift and Ctrl, one signal per change, and the layers that
// put hovered curves above selected ones above the rest while the tool runs.

#include "views/tools/curve_select_tool.h"

#include "drawing/core/drawing.h"
#include "drawing/data/drawing_polyline.h"
#include "vector/polyline.h"
#include "view_fixture.h"
#include "views/edit/set_centre_control.h"

#include <QMouseEvent>

#include <memory>

namespace kelvora::test {
namespace {

// The two sources stay empty polylines and serve as identities: the same pointer links a pick
// curve, its drawing and the selection. The shapes themselves are in the pick curves' points.
class CurveSelectToolTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        control = std::make_unique<SetCentreControl>(part, part->operation(0), &cx, &cy);
        // Viewport and viewpoint are set before the mapping is updated, because the pixel
        // positions below are converted through that mapping.
        control->ownScene().camera().setViewport(QRect(0, 0, 400, 300));
        control->setViewpoint(ViewTop);
        control->updateScreenMapping();
        // A closed square and an open line, given by their pixels.
        const std::vector<QPoint> pixels[2] = {{{100, 100}, {150, 100}, {150, 150}, {100, 150}},
                                               {{200, 100}, {250, 100}}};
        const EditScreenMapping& m = control->screenMapping();
        for (int i = 0; i < 2; ++i) {
            PickCurve c;
            c.source = &sources[i];
            // Converting from pixels to plane coordinates lets the tests click at the same pixels
            // later, whatever scale the view has.
            for (const QPoint& p : pixels[i])
                c.points.push_back({m.pixelToPlaneX(p.x()), m.pixelToPlaneY(p.y())});
            c.closed = i == 0;
            c.selectable = true;
            curves.push_back(c);
            auto* drawing = new Drawing_Polyline(&control->ownScene(), &sources[i], Point3D{});
            // Entry i of the drawings must belong to entry i of the curves, so both are appended
            // in the same pass.
            drawings.push_back(drawing);
            composite.addDrawing(drawing);
        }
        // The tool gets the addresses of curves and selection, so both must outlive it. Tests can
        // then read the selection directly and change a curve behind the tool's back.
        tool = std::make_unique<CurveSelectTool>(control.get(), &curves, drawings, &selection,
                                                 prepareCurveSelectionColours());
        QObject::connect(tool.get(), &CurveSelectTool::selectionChanged,
                         [this](int change) { changes.push_back(change); });
    }
    void TearDown() override
    {
        // The order matters. The tool goes first, since ending it puts the drawings' layers back.
        // The drawings go next, as they were built on the control's scene, and then the control.
        // In a test that has already ended the tool, this reset does nothing.
        tool.reset();
        composite.clearDrawings();
        control.reset();
        ViewFixture::TearDown();
    }

    void click(const QPoint& at, Qt::KeyboardModifiers modifiers)
    {
        // Press and release share one position, so the pair is a click and not a drag.
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, modifiers);
        tool->mousePressEvent(&press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, modifiers);
        tool->mouseReleaseEvent(&release);
    }
    void hover(const QPoint& at)
    {
        // A move with no button held, which is what marks a curve as hovered.
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        tool->mouseMoveEvent(&move);
    }

    double cx = 0.0, cy = 0.0;
    std::unique_ptr<SetCentreControl> control;
    Polyline sources[2];
    std::vector<PickCurve> curves;
    std::vector<Drawing_Polyline*> drawings;
    CompositeDrawing composite;
    std::vector<Polyline*> selection;
    std::unique_ptr<CurveSelectTool> tool;
    std::vector<int> changes;
};

TEST_F(CurveSelectToolTest, EachClickChangesTheSelectionAsItsModifiersSayWithOneSignalPerChange)
{
    const QPoint onSquare(125, 100), onLine(225, 100), onNothing(300, 250);
    Polyline* square = &sources[0];
    Polyline* line = &sources[1];
    constexpr int add = CurveSelectTool::CurveAdded;
    constexpr int remove = CurveSelectTool::CurveRemoved;
    constexpr int clear = CurveSelectTool::SelectionCleared;
    struct Step {
        const char* name;
        QPoint at;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> changes;
        std::vector<Polyline*> selection;
    };
    // The steps are one sequence, not separate cases: each starts with the selection the previous
    // one left, so moving a row changes what the later ones should give. A plain click reports the
    // clearing even when nothing was selected, as in the first row.
    const Step steps[] = {
        {"plain click", onSquare, Qt::NoModifier, {clear, add}, {square}},
        {"plain click on the selected curve", onSquare, Qt::NoModifier, {clear, add}, {square}},
        {"Shift on the selected curve", onSquare, Qt::ShiftModifier, {}, {square}},
        {"Shift adds", onLine, Qt::ShiftModifier, {add}, {square, line}},
        {"Ctrl removes", onSquare, Qt::ControlModifier, {remove}, {line}},
        {"Ctrl on an unselected curve", onSquare, Qt::ControlModifier, {}, {line}},
        {"Shift on nothing", onNothing, Qt::ShiftModifier, {}, {line}},
        {"Ctrl on nothing", onNothing, Qt::ControlModifier, {}, {line}},
        {"plain click on nothing", onNothing, Qt::NoModifier, {clear}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Drops the signals of earlier steps, so the comparison covers this click alone, including
        // their order.
        changes.clear();
        click(step.at, step.modifiers);
        EXPECT_EQ(changes, step.changes);
        // Order counts here too: a curve added with Shift goes behind those already selected.
        EXPECT_EQ(selection, step.selection);
    }
}

TEST_F(CurveSelectToolTest, HoveredCurvesLieAboveSelectedOnesAboveTheRest)
{
    // Four layers are in use while the tool runs: 0 for curves that cannot be picked, 1 for
    // ordinary, 2 for selected and 3 for hovered ones.
    EXPECT_EQ(composite.maxLayer(), 3u);
    click({225, 100}, Qt::NoModifier); // the line selected
    EXPECT_EQ(drawings[0]->layer(), 1);
    // The line is at 2 and not 3, because click sends no move event and so nothing is hovered yet.
    EXPECT_EQ(drawings[1]->layer(), 2);
    hover({125, 100});
    EXPECT_EQ(drawings[0]->layer(), 3);
    hover({300, 250});
    // Leaving the curve returns it to the ordinary layer, as it was never selected.
    EXPECT_EQ(drawings[0]->layer(), 1);
    // A curve the kind does not take lies at the bottom.
    curves[0].selectable = false;
    // The flag was changed directly in the shared vector, so the tool has to be told to work out
    // the layers again.
    tool->refreshDisplay();
    EXPECT_EQ(drawings[0]->layer(), 0);
    tool.reset();
    // Ending the tool puts the drawings back on layer 0, so its stacking does not outlast it.
    EXPECT_EQ(composite.maxLayer(), 0u);
}

} // namespace
} // namespace kelvora::test
