// Every widget of the vector operation dialog's pages that holds a value is bound, and what a
// user changes in them reaches the operation with OK and shows again in a dialog opened on it;
// a dialog confirmed unchanged stores back exactly what it loaded.

#include "vector_dialog_fixture.h"
#include "support/bound_widgets.h"
#include "support/page_round_trip.h"

#include "dialogs/vector_operation/dlg_2d_operation_advanced_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_drilling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_general_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_pocketing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_profiling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_roughing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_vcarving_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_z_settings_page.h"

#include "drivers/cutter.h"
#include "model/vector/vector_machining_modes.h"
#include "model/vector/vector_operation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kelvora::test {
namespace {

using Pages = std::vector<RoundTripPage<Dlg2DOperation, Dlg2DOperationPropertyPage>>;

// The order matters: the test that passes field tables lists them by position, one for each page
// here. A page added or moved needs its table at the same place in that list.
const Pages kPages = {
    {"General", [](const Dlg2DOperation& d) { return d.generalPage(); }, {}},
    {"Z Settings", [](const Dlg2DOperation& d) { return d.zSettingsPage(); }, {}},
    {"Profiling", [](const Dlg2DOperation& d) { return d.profilingPage(); }, {}},
    {"Pocketing", [](const Dlg2DOperation& d) { return d.pocketingPage(); }, {}},
    {"V-Carving", [](const Dlg2DOperation& d) { return d.vCarvingPage(); }, {}},
    {"Drilling", [](const Dlg2DOperation& d) { return d.drillingPage(); }, {}},
    {"Roughing", [](const Dlg2DOperation& d) { return d.roughingPage(); }, {}},
    {"Advanced", [](const Dlg2DOperation& d) { return d.advancedPage(); }, {}},
};

// Edited with a conical cutter only.
const Pages kVCarvingPages = {
    {"V-Carving", [](const Dlg2DOperation& d) { return d.vCarvingPage(); }, {}},
};

using Fields = FieldsReached<VectorOperation>;
using Op = VectorOperation;

using F = FieldOf<Op>;

// The curve selection of a page's kind: its method buttons and the layer chosen.
Fields selectionFields(int kind)
{
    // Makes the check for one method button: it expects the button to be ticked exactly when the
    // operation stores that button's id for this kind. If the layer method is stored, the layer
    // button must be checked and the other four must not.
    const auto method = [kind](int id) {
        // Both values are captured by copy, because the returned function is kept in a table and
        // runs long after selectionFields has returned.
        return [kind, id](const Op& op) { return fieldCheck(op.selectMethod(kind) == id); };
    };
    // Profiling, pocketing, V-carving and drilling each store their own selection, so the same
    // widget names appear on four pages and only kind tells which stored value is meant. The layer
    // combo is compared by its text, not by an index.
    return {
        {"radioSelectCurvesNone", method(Op::kSelectNone)},
        {"radioSelectCurvesCustom", method(Op::kSelectCustom)},
        {"radioSelectCurvesAll", method(Op::kSelectAll)},
        {"radioSelectCurvesFirstOper", method(Op::kSelectFirstOperation)},
        {"radioSelectCurvesLayer", method(Op::kSelectLayer)},
        {"comboSelectCurvesLayers", [kind](const Op& op) { return QString::fromStdString(op.selectedLayer(kind)); }},
    };
}

// Three buttons of a choice stored as an enum, by the ids their group stores.
template <class Get>
void addDirections(Fields& fields, Get get, const char* const (&names)[3])
{
    // The position in names is the expected id, so the callers' arrays must be in the order of the
    // stored codes. With code 1 stored, names[1] has to be checked and names[0] and names[2]
    // unchecked.
    for (int id = 0; id < 3; ++id)
        fields[QLatin1String(names[id])] = [get, id](const Op& op) {
            // The getter is a pointer to a member function, which std::invoke calls on the
            // operation. The enum is turned into its number so that one template serves the
            // direction and the order enums alike.
            return fieldCheck(enumCode(std::invoke(get, op)) == id);
        };
}
// Shared by the profiling, pocketing, V-carving and roughing tables. Changing the order here
// changes which code each button is checked against on all four pages.
const char* const kCuttingDirections[3] = {"radioDirectionMeander", "radioDirectionConventional",
                                           "radioDirectionClimb"};

Fields generalFields()
{
    // The cutter is compared by name, since that is the text its combo shows for the operation's
    // cutter.
    return {
        {"editName", [](const Op& op) { return QString::fromStdString(op.name()); }},
        {"comboCutter", [](const Op& op) { return QString::fromStdString(op.cutter()->getName()); }},
        // Stored per second, shown per minute as the fixture's postprocessor writes feeds.
        {"editFeedrate", [](const Op& op) { return fieldNumber(op.feedrate() * 60.0); }},
        {"editSpindlespeed", F::number(&Op::spindlespeed)},
        {"editLaserPassCount", F::number(&Op::laserPassCount)},
    };
}

Fields zSettingsFields()
{
    return {
        {"editZLevel", F::number(&Op::machiningDepthZ)},
        {"checkProjection", F::check(&Op::usesProjection)},
        {"comboPrecision", F::number(&Op::projectionPrecision)},
        {"checkStartDepth", F::check(&Op::useStartDepth)},
        {"editStartDepth", F::number(&Op::startDepth)},
        {"editFreeMovementHeight", F::number(&Op::freeMovementHeight)},
        {"checkAlwaysStayLow", F::check(&Op::alwaysStayLow)},
    };
}

Fields profilingFields()
{
    // Starts from the selection table and adds the page's own widgets to it. A name used twice
    // would replace the earlier entry without notice, so the names within one page must differ.
    Fields fields = selectionFields(Op::kProfile);
    addDirections(fields, &Op::profilingDirection, kCuttingDirections);
    const char* const onCurve[3] = {"radioDirectionBoth", "radioDirectionOriginal", "radioDirectionReversed"};
    // The same stored direction is checked through two sets of buttons. Code 0 is Meander in the
    // first set and Both in the second, so whichever set the walk changes is compared with the one
    // field behind it.
    addDirections(fields, &Op::profilingDirection, onCurve);
    fields["radioStrategyOnCurve"] = F::choice(&Op::storedProfilingStrategy, ProfilingSide::OnCurve);
    fields["radioStrategyOutsideLeft"] = F::choice(&Op::storedProfilingStrategy, ProfilingSide::OutsideLeft);
    fields["radioStrategyInsideRight"] = F::choice(&Op::storedProfilingStrategy, ProfilingSide::InsideRight);
    const char* const methods[3] = {"None", "Default", "Custom"};
    for (int id = 0; id < 3; ++id) {
        // The names are put together from a prefix and the method, and the position is the stored
        // id: id 1 gives "radioTabsDefault" and "radioBonesDefault". Tabs and dogbones are stored
        // separately, so each prefix has its own getter.
        fields[QStringLiteral("radioTabs") + QLatin1String(methods[id])] = F::choice(&Op::profilingTabsMethod, id);
        fields[QStringLiteral("radioBones") + QLatin1String(methods[id])] = F::choice(&Op::profilingDogbonesMethod, id);
    }
    return fields;
}

Fields pocketingFields()
{
    Fields fields = selectionFields(Op::kPocket);
    addDirections(fields, &Op::pocketingDirection, kCuttingDirections);
    fields["radioStrategyParallel"] = F::choice(&Op::pocketingStrategy, PocketingStrategy::Parallel);
    fields["radioStrategyOffset"] = F::choice(&Op::pocketingStrategy, PocketingStrategy::Offset);
    const char* const parallel[3] = {"radioParallelOrderFrontToBack", "radioParallelOrderBackToFront",
                                     "radioParallelOrderAlternating"};
    const char* const offset[3] = {"radioOffsetOrderOutsideIn", "radioOffsetOrderInsideOut",
                                   "radioOffsetOrderAlternating"};
    // One order value lies behind both strategies' buttons. Code 0 means front to back among the
    // parallel ones and outside in among the offset ones, and code 2 is alternating in both.
    addDirections(fields, &Op::pocketingOrder, parallel);
    addDirections(fields, &Op::pocketingOrder, offset);
    // Both edits stand for the same stored percentage, so a change made in either must be found in
    // this one field.
    fields["editParallelStepover"] = F::number(&Op::pocketStepoverPercentage);
    fields["editOffsetStepover"] = F::number(&Op::pocketStepoverPercentage);
    fields["editParallelAngle"] = F::number(&Op::parallelPocketAngle);
    return fields;
}

Fields vCarvingFields()
{
    Fields fields = selectionFields(Op::kVCarve);
    addDirections(fields, &Op::vCarveDirection, kCuttingDirections);
    // Two buttons share a single flag. When it is set, the Z depth button is checked; the block
    // bottom button needs the opposite, so it has a negated check of its own.
    fields["radioMaxDepthUseZDepth"] = F::check(&Op::vCarveUseMaxDepth);
    fields["radioMaxDepthBlockBottom"] = [](const Op& op) { return fieldCheck(!op.vCarveUseMaxDepth()); };
    fields["editVCarveStepover"] = F::number(&Op::vCarveStepoverPercentage);
    fields["editCurveDepth"] = F::number(&Op::vCarveCurveDepth);
    return fields;
}

Fields drillingFields()
{
    Fields fields = selectionFields(Op::kDrill);
    fields["editDrillholeTolerance"] = F::number(&Op::drillholeDiameterTolerance);
    fields["checkUsePeckDrilling"] = F::check(&Op::storedUsePeckDrilling);
    return fields;
}

Fields roughingFields()
{
    // The two layer height buttons are told apart by the stored method, 0 for the cutter's and 1
    // for the custom one. The custom height is a field of its own.
    Fields fields = {
        {"checkUseLayers", F::check(&Op::useRoughingLayers)},
        {"radioLayerHeightCutter", F::choice(&Op::roughingLayerMethod, 0)},
        {"radioLayerHeightCustom", F::choice(&Op::roughingLayerMethod, 1)},
        {"editLayerHeight", F::number(&Op::roughingLayerHeight)},
        {"checkUseAllowance", F::check(&Op::useAllowance)},
        {"editXYAllowance", F::number(&Op::xyAllowance)},
        {"checkUseFinishingProfile", F::check(&Op::useFinishingProfile)},
        {"checkUseRamping", F::check(&Op::useRoughingRamping)},
        {"editRampingAngle", F::number(&Op::roughingRampingAngle)},
    };
    // The finishing profile keeps its own direction, apart from the one on the profiling page,
    // although the buttons carry the same names.
    addDirections(fields, &Op::finishingProfileDirection, kCuttingDirections);
    return fields;
}

Fields advancedFields()
{
    return {
        {"editFeedratePlunge", F::number(&Op::plungeRate)},
        {"radioBorderNoExtra", F::choice(&Op::blockBorderMethod, 0)},
        {"radioBorderCutterExtra", F::choice(&Op::blockBorderMethod, 1)},
        {"checkShaftCollisionDetection", F::check(&Op::checkForShaftCollision)},
        {"checkColletCollisionDetection", F::check(&Op::checkForColletCollision)},
        {"checkMotorCollisionDetection", F::check(&Op::checkForMotorCollision)},
    };
}

class VectorPageBindingRoundTripTest : public VectorDialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and only then is the drawing loaded that the tests'
        // operation works on.
        VectorDialogFixture::SetUp();
        loadVectorFile("groups.svg");
    }

    // Each call builds a new dialog over the same operation. A value that shows again in the
    // second dialog must therefore have gone through the operation and cannot be left over in a
    // widget.
    std::unique_ptr<Dlg2DOperation> open() const { return std::make_unique<Dlg2DOperation>(operation, false, nullptr); }

    // With tables, every changed widget is compared with the field its page's table names.
    void expectChangesShowAgain(const Pages& pages, const std::vector<Fields>& reached = {})
    {
        // The qualifier is needed: this member has the same name as the free template and would
        // hide it inside the class.
        test::expectChangesShowAgain<Dlg2DOperation, Dlg2DOperationPropertyPage>(
            [this] { return open(); }, [this] { return write(*project); }, pages,
            [this, &reached](const std::vector<ChangedWidget>& changed) {
                // Without tables only this comparison is left out; the pages are still changed,
                // stored and opened again. The operation is read after the store, so the tables
                // see what OK wrote.
                if (!reached.empty())
                    expectChangesReachedTheirFields(changed, reached, *operation);
            });
    }
};

TEST_F(VectorPageBindingRoundTripTest, EveryEditableWidgetIsBound)
{
    // The dialog is a temporary that lives until the end of this statement, which covers the whole
    // check.
    expectEveryWidgetBound(Dlg2DOperation(operation, false, nullptr), kPages);
}

// The walk's depths leave the tabs above the machining level and start below the block's top:
// the operation warns of both when it is stored.
const QString tabsAboveText = QStringLiteral("No tabs will be visible in the toolpath.");
const QString startBelowText = QStringLiteral("The Starting depth of this operation is below the top of the block.");

TEST_F(VectorPageBindingRoundTripTest, ChangedWidgetsReachTheOperationAndShowAgain)
{
    // One answer for each of the two warnings described above, queued before the walk presses OK.
    messages.answer(QMessageBox::Ok);
    messages.answer(QMessageBox::Ok);
    // Apart from the start depth's box, which the walk ticks.
    operation->setAlwaysStayLow(true);
    // The eight tables follow the order of kPages, from General to Advanced.
    expectChangesShowAgain(kPages, {generalFields(), zSettingsFields(), profilingFields(), pocketingFields(),
                                    vCarvingFields(), drillingFields(), roughingFields(), advancedFields()});
    // The exact count also catches a warning that nobody expected. The two texts are then looked
    // for one by one, so the order in which they came does not matter.
    ASSERT_EQ(messages.requests.size(), 2u) << shownMessages();
    EXPECT_TRUE(messageShown(tabsAboveText)) << shownMessages();
    EXPECT_TRUE(messageShown(startBelowText)) << shownMessages();
}

TEST_F(VectorPageBindingRoundTripTest, ChangedVCarvingWidgetsReachTheOperationAndShowAgain)
{
    // The cutter is changed before any dialog is opened, so that the page is loaded with the
    // conical one and its widgets can be edited.
    operation->setCutter(vbit, false);
    expectChangesShowAgain(kVCarvingPages, {vCarvingFields()});
}

TEST_F(VectorPageBindingRoundTripTest, UnchangedDialogStoresWhatItLoaded)
{
    messages.answer(QMessageBox::Ok);
    messages.answer(QMessageBox::Ok);
    // This run only moves the operation away from its starting values, so that the unchanged store
    // below has something to lose. The comparison with the fields is left to the test above, hence
    // no tables.
    expectChangesShowAgain(kPages);
    ASSERT_EQ(messages.requests.size(), 2u) << shownMessages();
    // Taken before the second dialog exists, as the state that an OK without edits has to
    // reproduce.
    const std::string edited = write(*project);
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show();
    // Drops the two warnings of the first run, so that the count below covers only the OK that
    // follows.
    messages.requests.clear();
    messages.answer(QMessageBox::Ok); // the start depth, again
    pressOkUnchanged(dialog, kPages);
    ASSERT_EQ(messages.requests.size(), 1u) << shownMessages();
    EXPECT_TRUE(messageShown(startBelowText)) << shownMessages();
    // The texts are compared inside EXPECT_TRUE, which keeps two whole project files out of the
    // failure output; the messages shown are printed in their place.
    EXPECT_TRUE(write(*project) == edited) << shownMessages();
}

} // namespace
} // namespace kelvora::test
