// The curve selection controller's own rules on the vector operation dialog tests' files:
// groups.svg (layer "A": two closed rectangles, layer "B": one open path) and rects.svg.

#include "dialogs/vector_operation/vector_dialog_fixture.h"

#include "app/edit_controller_hooks.h"
#include "drawing/data/drawing_polyline.h"
#include "vector/polyline.h"
#include "views/edit/dlg_edit_curve_selection.h"
#include "views/fake_views_shell.h"
#include "views/edit/edit_curve_selection_control.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

class CurveSelectionControl : public VectorDialogFixture {
protected:
    void load(const std::string& path)
    {
        VectorDataLoad load(dataPath(path));
        std::unique_ptr<VectorData> data;
        ASSERT_EQ(load.load(progress, &data, false, &project->vectorDataCollection(), std::string()),
                  LoadResult::Loaded);
        project->addVectorData(std::move(data), false);
        part->updateBoundings(true);
    }
    // Which curve drawings are shown, in drawing order.
    static std::vector<bool> shown(const EditCurveSelectionControl& control)
    {
        std::vector<bool> out;
        for (std::size_t i = 0; i < control.ownCurveCount(); ++i)
            out.push_back(control.curveDrawing(i)->isVisible());
        return out;
    }
    static std::vector<std::string> layersOf(const EditCurveSelectionControl& control)
    {
        std::vector<std::string> out;
        for (const PickCurve& c : control.pickCurves())
            out.push_back(c.source->layerName());
        return out;
    }
};

// A curve is shown only while neither its layer nor its file is hidden.
TEST_F(CurveSelectionControl, ALayerShownAgainStaysHiddenWithItsFile)
{
    load("dialogs/vector_operation/data/groups.svg");
    load("app/gl/curve_selection_data/rects.svg");
    EditCurveSelectionControl control(operation, VectorOperation::kProfile);
    ASSERT_EQ(control.ownCurveCount(), 7u);
    const std::string groups = project->vectorDataCollection().at(0)->getFileName();
    const std::vector<std::string> layers = layersOf(control);
    ASSERT_EQ(layers[0], "A");
    ASSERT_EQ(layers[2], "B");

    control.setLayerVisible("A", false);
    EXPECT_EQ(shown(control), (std::vector<bool>{false, false, true, true, true, true, true}));
    control.setFileVisible(groups, false);
    EXPECT_EQ(shown(control), (std::vector<bool>{false, false, false, true, true, true, true}));
    control.setLayerVisible("A", true); // the file is still hidden
    EXPECT_EQ(shown(control), (std::vector<bool>{false, false, false, true, true, true, true}));
    control.setFileVisible(groups, true);
    EXPECT_EQ(shown(control), (std::vector<bool>(7, true)));
    // The working copy keeps the hidden sets by name.
    control.setLayerVisible("B", false);
    EXPECT_EQ(operation->editorLayerFilter(VectorOperation::kProfile), (std::set<std::string>{"B"}));
    // A hidden curve cannot be picked.
    control.onLayerOrFileVisibilityChanged();
    EXPECT_FALSE(control.pickCurves()[2].pickable());
    EXPECT_TRUE(control.pickCurves()[0].pickable());
}

TEST_F(CurveSelectionControl, AStoredSetThatHidEverythingIsCleared)
{
    load("dialogs/vector_operation/data/groups.svg");
    operation->setEditorLayerFilter(VectorOperation::kPocket, {"A", "B"});
    EditCurveSelectionControl control(operation, VectorOperation::kPocket);
    for (const VisibilityEntry& e : control.layerEntries())
        EXPECT_TRUE(e.visible) << e.text;
    DlgEditCurveSelection dialog(&control, nullptr);
    QListWidget* list = dialog.layerList();
    ASSERT_EQ(list->count(), 2);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
    EXPECT_TRUE(operation->editorLayerFilter(VectorOperation::kPocket).empty());
    EXPECT_EQ(shown(control), (std::vector<bool>(3, true)));
    // The open path cannot be pocketed; the rectangles can.
    EXPECT_TRUE(control.pickCurves()[0].selectable);
    EXPECT_FALSE(control.pickCurves()[2].selectable);
}

TEST_F(CurveSelectionControl, ExtraCurvesCountOncePerCurveSwitchedOn)
{
    load("dialogs/vector_operation/data/groups.svg");
    EditCurveSelectionControl control(operation, VectorOperation::kProfile);
    control.selectedCurves().assign({control.pickCurves()[0].source, control.pickCurves()[2].source});
    struct Case {
        bool atBlockEdge, aroundSelection;
        int count;
    };
    for (const Case& c : {Case{false, false, 2}, Case{true, false, 3}, Case{true, true, 4}}) {
        ExtraCurves settings;
        settings.setExtraCurveAtBlockEdge(c.atBlockEdge);
        settings.setExtraCurveAroundSelection(c.aroundSelection);
        EXPECT_EQ(c.count, control.countWithExtraCurves(settings));
    }
    // Nothing selected, but the block edge on: there is something to machine.
    control.selectedCurves().clear();
    ExtraCurves edge;
    edge.setExtraCurveAtBlockEdge(true);
    edge.setExtraCurveAtBlockEdgeOffset(2.0);
    operation->setExtraCurveSettings(VectorOperation::kProfile, edge);
    EXPECT_TRUE(control.hasCurvesToMachine());
}

// The selection is written into the working copy as a custom list without a layer, in the order
// of picking; the first operation of the project is not touched.
TEST_F(CurveSelectionControl, TheSelectionGoesIntoTheWorkingCopyAsACustomList)
{
    load("app/gl/curve_selection_data/rects.svg");
    EditCurveSelectionControl control(operation, VectorOperation::kPocket);
    Polyline* second = control.pickCurves()[1].source;
    Polyline* first = control.pickCurves()[0].source;
    control.selectedCurves().assign({second, first});
    control.applyToOperation();
    EXPECT_EQ(operation->selectMethod(VectorOperation::kPocket), VectorOperation::kSelectCustom);
    EXPECT_EQ(operation->selectedLayer(VectorOperation::kPocket), "");
    EXPECT_EQ(operation->customCurves(VectorOperation::kPocket), (std::vector<Polyline*>{second, first}));
}

} // namespace
} // namespace kelvora::test

namespace kelvora::test {
namespace {

// The preview through the program's calculation controller: switched on while the toolpath is
// out of date it calculates; switched off and on again it shows the result without a second run.
TEST_F(CurveSelectionControl, ThePreviewCalculatesOnlyWhatIsOutOfDate)
{
    load("app/gl/curve_selection_data/rects.svg");
    // The shell before the program's comes back last.
    const struct Restore {
        IViewsShell* shell;
        ~Restore() { setViewsShell(shell); }
    } restore{viewsShell()};
    installEditControllerHooks();
    // Counts the runs of the program's calculation.
    struct CountingShell final : test::ScopedViewsShell {
        bool calculatePreview(OperationBase& op, QWidget* parent) override
        {
            ++runs;
            return ScopedViewsShell::calculatePreview(op, parent);
        }
        int runs = 0;
    } counting;
    const int& runs = counting.runs;

    EditCurveSelectionControl control(operation, VectorOperation::kPocket);
    control.selectedCurves().assign({control.pickCurves()[0].source});
    EXPECT_FALSE(operation->isToolpathCalculated());
    control.showToolpaths(true);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(operation->isToolpathCalculated(true)) << shownMessages();
    EXPECT_TRUE(control.isToolpathShown());
    control.showToolpaths(false);
    EXPECT_FALSE(control.isToolpathShown());
    control.showToolpaths(true);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(control.isToolpathShown());
    // A changed selection makes the preview out of date again.
    control.onChangeToolpathData();
    EXPECT_FALSE(control.isToolpathShown());
    EXPECT_FALSE(operation->isToolpathCalculated());
}

} // namespace
} // namespace kelvora::test
