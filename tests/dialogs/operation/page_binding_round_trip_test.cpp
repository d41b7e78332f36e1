// Every widget of the operation dialog's pages that holds a value is bound, and what a user
// changes in them reaches the operation with OK and shows again in a dialog opened on it; a
// dialog confirmed unchanged stores back exactly what it loaded.

#include "operation_dialog_fixture.h"
#include "support/bound_widgets.h"
#include "support/page_round_trip.h"

#include "dialogs/operation/dlg_operation_advanced_page.h"
#include "dialogs/operation/dlg_operation_borders_page.h"
#include "dialogs/operation/dlg_operation_general_page.h"
#include "dialogs/operation/dlg_operation_movement_page.h"
#include "dialogs/operation/dlg_operation_roughing_page.h"
#include "dialogs/operation/dlg_operation_segment_page.h"
#include "dialogs/operation/dlg_operation_strategy_page.h"
#include "dialogs/operation/dlg_operation_tilt_option_page.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "model/operation/operation_area.h"
#include "model/project/kv_project.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

using Pages = std::vector<RoundTripPage<DlgOperation, DlgOperationPropertyPage>>;

// A row holds the page's name, a getter that takes the page from whichever dialog is open, and the
// names of the widgets a walk leaves alone, which is empty here. The order matters: pageFields()
// lists its tables in the same order, so a page moved here must have its table moved there too.
const Pages kPages = {
    {"General", [](const DlgOperation& d) { return d.generalPage(); }, {}},
    {"Strategy", [](const DlgOperation& d) { return d.strategyPage(); }, {}},
    {"Roughing", [](const DlgOperation& d) { return d.roughingPage(); }, {}},
    {"Operation Area", [](const DlgOperation& d) { return d.segmentPage(); }, {}},
    {"Borders", [](const DlgOperation& d) { return d.bordersPage(); }, {}},
    {"Movement", [](const DlgOperation& d) { return d.movementPage(); }, {}},
    {"Advanced", [](const DlgOperation& d) { return d.advancedPage(); }, {}},
};
// Shown for a part with the tilt option only.
const Pages kTiltPages = {
    {"Tilt Option", [](const DlgOperation& d) { return d.tiltOptionPage(); }, {}},
};

using Fields = FieldsReached<Operation>;

using F = FieldOf<Operation>;

// A coordinate as the edits show it: with the part's translation added while the project shows
// translated coordinates.
double shownX(const Operation& op, double x, bool translated)
{
    // With a translation of 10, a stored 5 is expected in the edit as 15; with translated
    // coordinates off it is expected as 5.
    return translated ? x + op.part()->translationX() : x;
}
double shownY(const Operation& op, double y, bool translated)
{
    return translated ? y + op.part()->translationY() : y;
}

// The keys are widget names, and each value computes from the operation what that widget should
// show. The getters read the operation when they are called, so one table serves for whatever the
// walk has stored. A feedrate stored as 10, for example, expects 600 in its edit.
Fields generalFields()
{
    return {
        {"editName", [](const Operation& op) { return QString::fromStdString(op.name()); }},
        {"comboCutter", [](const Operation& op) { return QString::fromStdString(op.cutter()->getName()); }},
        // Stored per second, shown per minute as the fixture's postprocessor writes feeds.
        {"editFeedrate", [](const Operation& op) { return fieldNumber(op.feedrate() * 60.0); }},
        {"editSpindlespeed", F::number(&Operation::spindlespeed)},
        {"comboToolpathDistance", F::number(&Operation::toolpathDistance)},
        {"comboToolpathStepsize", F::number(&Operation::toolpathStepsize)},
    };
}

// The family buttons, and the fields of the family's own widget.
Fields strategyFields(Operation::MainStrategyType family)
{
    // The position of a name is also the choice value it is compared with: "Block" at 2 becomes
    // radioStrategyBlock and expects mainStrategy() to be 2. The names therefore have to keep the
    // order of the family values.
    const char* families[] = {"Parallel", "Crosswise", "Block",     "Circular",
                              "Radial",   "Offset",    "Waterline", "ContourOnly"};
    Fields fields;
    for (int f = 0; f < 8; ++f)
        fields[QStringLiteral("radioStrategy") + QLatin1String(families[f])] = F::choice(&Operation::mainStrategy, f);
    // The refinement box shows a kept factor other than the family's default.
    fields["checkSubSampling"] = [](const Operation& op) {
        // A factor equal to the default reads as an unticked box, even if the user has just ticked
        // it. That is why the walk over the families leaves this box out.
        return fieldCheck(op.toolpathSubsampling() != op.defaultSubsampling());
    };
    // Turns rows of radio name and strategy type into entries of the table. Names such as
    // radioDirectionOutsideIn recur in several families with a different type in each, so only the
    // rows of the family asked for may be added.
    const auto variants = [&fields](std::initializer_list<std::pair<const char*, StrategyType>> rows) {
        for (const auto& [radio, type] : rows)
            fields[QLatin1String(radio)] = F::choice(&Operation::strategy, type);
    };
    // There is no default branch: a family without a case of its own would get only the family
    // buttons and the refinement box.
    switch (family) {
    case Operation::Parallel:
        variants({{"radioDirectionAlongX", ParallelX},
                  {"radioDirectionAlongXRev", ParallelXReversed},
                  {"radioDirectionAlongY", ParallelY},
                  {"radioDirectionAlongYRev", ParallelYReversed}});
        fields["checkHelix"] = F::check(&Operation::useHelixRotationFlag);
        fields["editParallelAngle"] = F::number(&Operation::squareStrategyParallelAngle);
        break;
    case Operation::Crosswise:
        // Both radios stand for one flag, with no strategy type per direction: when it is true, X
        // then Y is expected ticked and Y then X clear, and the other way round when it is false.
        fields["radioDirectionAlongXThenY"] = F::check(&Operation::crosswiseFirstXThenY);
        fields["radioDirectionAlongYThenX"] = [](const Operation& op) {
            return fieldCheck(!op.crosswiseFirstXThenY());
        };
        fields["editParallelAngle"] = F::number(&Operation::squareStrategyParallelAngle);
        break;
    case Operation::Block:
        variants({{"radioDirectionOutsideIn", BlockOutsideIn}, {"radioDirectionInsideOut", BlockInsideOut}});
        fields["editParallelAngle"] = F::number(&Operation::squareStrategyParallelAngle);
        break;
    case Operation::Circular:
    case Operation::Radial: {
        // The two round families share every entry below and differ only in their pair of
        // directions, so this branch has to pick the right pair before the common part follows.
        if (family == Operation::Circular)
            variants({{"radioDirectionOutsideIn", CircularOutsideIn}, {"radioDirectionInsideOut", CircularInsideOut}});
        else
            variants({{"radioDirectionClockwise", RadialClockwise},
                      {"radioDirectionCounterclockwise", RadialCounterClockwise}});
        fields["checkSpiral"] = F::check(&Operation::circularSpiral);
        fields["checkMachineCorners"] = F::check(&Operation::roundStrategyMachineCorners);
        // The centre method is a plain number: 0 for the part, 1 for the operation, 2 for a custom
        // point. Exactly one of the three radios is expected ticked for each of these values.
        fields["radioCentrePart"] = F::choice(&Operation::roundStrategyCentreMethod, 0);
        fields["radioCentreOperation"] = F::choice(&Operation::roundStrategyCentreMethod, 1);
        fields["radioCentreCustom"] = F::choice(&Operation::roundStrategyCentreMethod, 2);
        // The flag belongs to the project and is reached through the operation's part. The getters
        // below copy this lambda instead of referring to it, because they are called after this
        // function has returned.
        const auto translated = [](const Operation& op) { return op.part()->project()->useTranslationForCentre(); };
        fields["checkTranslatedCentre"] = [translated](const Operation& op) { return fieldCheck(translated(op)); };
        // The edit is compared in the frame the project shows at that moment: a stored centre of
        // 20 with an X translation of 10 expects 30 while the box is ticked and 20 while it is
        // not.
        fields["editCentreX"] = [translated](const Operation& op) {
            return fieldNumber(shownX(op, op.roundStrategyCentreX(), translated(op)));
        };
        fields["editCentreY"] = [translated](const Operation& op) {
            return fieldNumber(shownY(op, op.roundStrategyCentreY(), translated(op)));
        };
        break;
    }
    case Operation::Offset:
        variants({{"radioDirectionOutsideIn", OffsetOutsideIn}, {"radioDirectionInsideOut", OffsetInsideOut}});
        fields["checkSmoothTransitions"] = F::check(&Operation::offsetSmoothTransitions);
        fields["checkFillGaps"] = F::check(&Operation::operationFillGaps);
        break;
    case Operation::Waterline:
        variants({{"radioDirectionTopDown", WaterlineTopDown}, {"radioDirectionBottomUp", WaterlineBottomUp}});
        fields["editWaterlineDistance"] = F::number(&Operation::waterlineDistance);
        fields["checkFillHorPlanes"] = F::check(&Operation::waterlineFillHorizontal);
        fields["checkFillUseGeoZ"] = F::check(&Operation::waterlineFillHorizontalUseGeometryZ);
        break;
    // This family has no direction radios, so it adds only its own two widgets. Its family button
    // is the last of the eight names above.
    case Operation::Contour:
        fields["editOffset"] = F::number(&Operation::contourOffset);
        fields["checkIgnoreEnclosed"] = F::check(&Operation::contourOnlyIgnoreEnclosed);
        break;
    }
    return fields;
}

Fields roughingFields()
{
    // The two layer height radios read one number, so a method of 1 expects Custom ticked and
    // Cutter clear. The remaining entries read one field each.
    return {
        {"checkUseLayers", F::check(&Operation::useRoughingLayers)},
        {"radioLayerHeightCutter", F::choice(&Operation::roughingLayerMethod, 0)},
        {"radioLayerHeightCustom", F::choice(&Operation::roughingLayerMethod, 1)},
        {"editLayerHeight", F::number(&Operation::roughingLayerHeight)},
        {"checkRoughPerArea", F::check(&Operation::completeRoughingPerIsland)},
        {"editSkin", F::number(&Operation::roughingSkin)},
        {"checkUseRamping", F::check(&Operation::useRoughingRamping)},
        {"editRampingAngle", F::number(&Operation::roughingRampingAngle)},
        {"checkProtectVertSurfaces", F::check(&Operation::roughingProtectVerticalSurfaces)},
    };
}

Fields segmentFields()
{
    Fields fields;
    // This is the project's flag for the operation segment, separate from the one the centre
    // coordinates use, so the two pages can show different frames.
    const auto translated = [](const Operation& op) {
        return op.part()->project()->useTranslationForOperationSegment();
    };
    // Names and ids are matched by position, "radioSegmentBitmap" at 3 with BitmapArea at 3. A
    // method added to one array needs its partner at the same place in the other, and the loop's
    // limit of 7 raised.
    const char* methods[] = {
        "radioSegmentMaterial", "radioSegmentMaterialAboveAxis", "radioSegmentGeometry", "radioSegmentBitmap",
        "radioSegmentCustom",   "radioSegmentFreeform",          "radioSegmentFirstOper"};
    const int ids[] = {OperationArea::Block,         OperationArea::BlockAboveAxis,    OperationArea::GeometryArea,
                       OperationArea::BitmapArea,    OperationArea::CustomRectangular, OperationArea::Freeform,
                       OperationArea::FirstOperation};
    // Each getter keeps its own copy of the id, since the array is gone by the time the getters
    // are called.
    for (int i = 0; i < 7; ++i)
        fields[QLatin1String(methods[i])] = [id = ids[i]](const Operation& op) {
            return fieldCheck(op.area().selectedMethod() == id);
        };
    fields["checkTranslatedCoords"] = [translated](const Operation& op) { return fieldCheck(translated(op)); };
    // The minimum and maximum of an axis are moved by the same translation: a range of 5 to 45
    // with an X translation of 10 is expected in the edits as 15 to 55.
    fields["editMinX"] = [translated](const Operation& op) {
        return fieldNumber(shownX(op, op.area().minX(), translated(op)));
    };
    fields["editMaxX"] = [translated](const Operation& op) {
        return fieldNumber(shownX(op, op.area().maxX(), translated(op)));
    };
    fields["editMinY"] = [translated](const Operation& op) {
        return fieldNumber(shownY(op, op.area().minY(), translated(op)));
    };
    fields["editMaxY"] = [translated](const Operation& op) {
        return fieldNumber(shownY(op, op.area().maxY(), translated(op)));
    };
    // Z has no helper like shownX(), so the translation is added in place; with the flag off, 0.0
    // is added and the stored height is expected as it is.
    fields["editMinZ"] = [translated](const Operation& op) {
        return fieldNumber(op.area().minZ() + (translated(op) ? op.part()->translationZ() : 0.0));
    };
    fields["editMaxZ"] = [translated](const Operation& op) {
        return fieldNumber(op.area().maxZ() + (translated(op) ? op.part()->translationZ() : 0.0));
    };
    return fields;
}

Fields bordersFields()
{
    // The radios stand for the border methods 0 to 3 in this order. Method 3 is the custom one,
    // which ChangedCoordinatesReachTheirFields sets before it walks the edits.
    Fields fields = {
        {"radioSizeNoExtra", F::choice(&Operation::borderMethod, 0)},
        {"radioSizeCutterExtra", F::choice(&Operation::borderMethod, 1)},
        {"radioSizeCutterWithin", F::choice(&Operation::borderMethod, 2)},
        {"radioSizeCustom", F::choice(&Operation::borderMethod, 3)},
    };
    // getBorders() hands out all four widths at once, so a getter fetches them all and keeps the
    // one at its index: 0 is the X start, 1 the Y start, 2 the X end and 3 the Y end.
    const auto border = [](int which) {
        return [which](const Operation& op) {
            double v[4] = {};
            op.getBorders(v[0], v[1], v[2], v[3]);
            return fieldNumber(v[which]);
        };
    };
    fields["editXStart"] = border(0);
    fields["editYStart"] = border(1);
    fields["editXEnd"] = border(2);
    fields["editYEnd"] = border(3);
    // The expected state is derived from the widths: 2, 2, 2, 2 expects the box ticked, 1, 2, 3, 4
    // expects it clear. The comparison is exact, so a small difference on one side already counts
    // as not uniform.
    fields["checkUniform"] = [](const Operation& op) {
        double xs = 0.0, ys = 0.0, xe = 0.0, ye = 0.0;
        op.getBorders(xs, ys, xe, ye);
        return fieldCheck(xs == xe && ys == xs && ye == xs);
    };
    return fields;
}

Fields movementFields()
{
    // Builds a getter for one direction, which is copied into it. As the three radios compare the
    // same value, one direction expects exactly one of them ticked.
    const auto direction = [](CuttingDirection d) {
        return [d](const Operation& op) { return fieldCheck(op.operationDirection() == d); };
    };
    // The edits for high load and for first movements name the same field on purpose of the table:
    // whichever of the two the walk changes, its number has to arrive in highChipLoadRate().
    return {
        {"radioDirectionMeander", direction(CuttingDirection::Meander)},
        {"radioDirectionConventional", direction(CuttingDirection::Conventional)},
        {"radioDirectionClimb", direction(CuttingDirection::Climb)},
        {"editFreeMovementHeight", F::number(&Operation::freeMovementHeight)},
        {"checkAlwaysStayLow", F::check(&Operation::alwaysStayLow)},
        {"editFeedratePlunge", F::number(&Operation::plungeRate)},
        {"editFeedrateHighLoad", F::number(&Operation::highChipLoadRate)},
        {"editFeedrateFirstMovements", F::number(&Operation::highChipLoadRate)},
        {"checkSort", F::check(&Operation::useSort)},
    };
}

Fields advancedFields()
{
    // The two radios for vertical surfaces are opposite views of one flag, so the "Not" radio
    // needs a negated getter while "Use" reads the flag directly.
    return {
        {"radioSkipAmbNone", F::choice(&Operation::skipAmbientMethod, 0)},
        {"radioSkipAmbHor", F::choice(&Operation::skipAmbientMethod, 1)},
        {"radioSkipAmbHorVer", F::choice(&Operation::skipAmbientMethod, 2)},
        {"radioSkipAmbTotal", F::choice(&Operation::skipAmbientMethod, 3)},
        {"checkSkipAmbIgnoreEnclosed", F::check(&Operation::skipAmbientIgnoreEnclosed)},
        {"radioVertSurfacesNot", [](const Operation& op) { return fieldCheck(!op.checkVerticalSurfacesRatio()); }},
        {"radioVertSurfacesUse", F::check(&Operation::checkVerticalSurfacesRatio)},
        {"editVertSurfacesRatio", F::number(&Operation::verticalSurfacesRatio)},
        {"checkShaftCollisionDetection", F::check(&Operation::checkForShaftCollision)},
        {"checkColletCollisionDetection", F::check(&Operation::checkForColletCollision)},
        {"checkMotorCollisionDetection", F::check(&Operation::checkForMotorCollision)},
    };
}

// The tables of kPages, in its order, with the Strategy page's for the family shown.
std::vector<Fields> pageFields(Operation::MainStrategyType family)
{
    // The family has to be the one the operation holds after the walk, because the tables are
    // compared with the stored result. For a walk that clicks through the family buttons this
    // differs from the family it started with.
    return {generalFields(), strategyFields(family), roughingFields(), segmentFields(),
            bordersFields(), movementFields(),       advancedFields()};
}

// The tests prepare the fixture's operation a2, and expectChangesShowAgain() then runs the walk on
// dialogs made by open(). Preparation has to come first, as each dialog is opened on what a2 holds
// at that moment.
class PageBindingRoundTripTest : public OperationDialogFixture {
protected:
    // The flag is read back because the tilt page is shown only for a part with the option. The
    // check with ASSERT_TRUE needs a function that returns void.
    void useTiltOption()
    {
        machine->set5thAxis(true, false, 100.0);
        part->setUseTiltOption(true);
        ASSERT_TRUE(part->useTiltOption());
    }

    // Each call builds a new dialog that the caller owns, so a value that shows in a later one
    // came from the operation and not from widgets left over.
    std::unique_ptr<DlgOperation> open() const { return std::make_unique<DlgOperation>(a2, false, nullptr); }

    // Boxes and numbers apart before the walk, which turns every box over and moves every
    // number by the same step: after it no two fields of a page hold the same value, so that
    // a widget bound to another field shows.
    void startApart()
    {
        a2->setRoughingProtectVerticalSurfaces(true);
        a2->setCompleteRoughingPerIsland(true);
        a2->setRoughingSkin(2.5);
        a2->setOffsetSmoothTransitions(true);
        a2->setWaterlineFillHorizontalUseGeometryZ(true);
    }

    // With tables, every changed widget is compared with the field its page's table names.
    void expectChangesShowAgain(const Pages& pages, const std::vector<Fields>& reached = {})
    {
        // The shared walk gets a way to open a dialog, a way to write the project as text, the
        // pages, and a callback for the changed widgets. The callback refers to the tables, which
        // callers often pass as temporaries: they live until this call ends, so the callback must
        // not be kept beyond it.
        test::expectChangesShowAgain<DlgOperation, DlgOperationPropertyPage>(
            [this] { return open(); }, [this] { return write(*project); }, pages,
            [this, &reached](const std::vector<ChangedWidget>& changed) {
                // Without tables this step is left out, and the walk checks only that the changes
                // show again.
                if (!reached.empty())
                    expectChangesReachedTheirFields(changed, reached, *a2);
            });
    }
};

// The one box a walk over the cutter choice brings up.
void expectSpecialCutterWarningOnly(const std::vector<MessageBoxRequest>& requests)
{
    // The count has to stop the function when it fails, since the next line reads the first
    // request and an empty list has none.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].text.contains("Special cutter")) << requests[0].text.toStdString();
}

TEST_F(PageBindingRoundTripTest, EveryEditableWidgetIsBound)
{
    expectEveryWidgetBound(DlgOperation(a2, false, nullptr), kPages);
    // The option is turned on only after the regular pages were checked, and a second dialog is
    // built afterwards because the tilt page depends on the part's option.
    useTiltOption();
    expectEveryWidgetBound(DlgOperation(a2, false, nullptr), kTiltPages);
}

TEST_F(PageBindingRoundTripTest, ChangedWidgetsReachTheOperationAndShowAgain)
{
    // The walk moves the strategy from the stored waterline to the first family, Parallel, and
    // the cutter to a special one, which warns.
    messages.answer(QMessageBox::Ok);
    startApart();
    // The tables are those of Parallel, although a2 starts with a waterline strategy, because the
    // comparison takes place after the walk has changed the family.
    expectChangesShowAgain(kPages, pageFields(Operation::Parallel));
    expectSpecialCutterWarningOnly(messages.requests);
}

// Each family's own widget, on an operation that holds the family: the walk leaves the family
// buttons alone, so that the widget shown is the family's. The refinement box alone holds no
// value: ticked without a factor chosen in its settings, it stands for the default factor.
TEST_F(PageBindingRoundTripTest, ChangedStrategyWidgetsReachTheirFieldsInEveryFamily)
{
    const std::set<QString> left = {"radioStrategyParallel",  "radioStrategyCrosswise",   "radioStrategyBlock",
                                    "radioStrategyCircular",  "radioStrategyRadial",      "radioStrategyOffset",
                                    "radioStrategyWaterline", "radioStrategyContourOnly", "checkSubSampling"};
    const Pages strategyOnly = {{"Strategy", [](const DlgOperation& d) { return d.strategyPage(); }, left}};
    // A row pairs the strategy type to store with the family it must lead to; the name labels a
    // failure with the family at fault.
    const struct {
        const char* name;
        Operation::MainStrategyType family;
        StrategyType stored;
    } families[] = {
        {"Parallel", Operation::Parallel, ParallelX},          {"Crosswise", Operation::Crosswise, CrosswiseXY},
        {"Block", Operation::Block, BlockOutsideIn},           {"Circular", Operation::Circular, CircularOutsideIn},
        {"Radial", Operation::Radial, RadialClockwise},        {"Offset", Operation::Offset, OffsetOutsideIn},
        {"Waterline", Operation::Waterline, WaterlineTopDown}, {"Contour only", Operation::Contour, ContourOnly},
    };
    startApart();
    for (const auto& [name, family, stored] : families) {
        SCOPED_TRACE(name);
        // The strategy is set before the spiral, which is held for a circular strategy only; the
        // other way round the spiral could be set while the previous family is still in place.
        a2->setStrategy(stored);
        // The spiral is held for a circular strategy only; on, it stands apart from the corners.
        a2->setCircularSpiral(true);
        // The table below is chosen by family, so a stored type that led to another family would
        // compare the wrong fields. The same check after the walk shows that no widget has changed
        // the family meanwhile.
        ASSERT_EQ(a2->mainStrategy(), family);
        expectChangesShowAgain(strategyOnly, {strategyFields(family)});
        EXPECT_EQ(a2->mainStrategy(), family);
    }
}

// The coordinates of a custom area, custom borders and a custom centre, each distinct, so that
// edits bound the wrong way round (X for Y, start for end, minimum for maximum) fail. The walk
// keeps the choices that enable the edits.
TEST_F(PageBindingRoundTripTest, ChangedCoordinatesReachTheirFields)
{
    OperationArea area = a2->area();
    // The custom area starts from the material block, then X and Y are narrowed to 5 to 45 and 4
    // to 36. All four limits differ, and still differ after the walk has moved each by the same
    // step.
    area.setCustomFromBlock(part->materialBlock());
    area.setXRange(5.0, 45.0);
    area.setMinY(4.0);
    area.setMaxY(36.0);
    a2->setStrategy(ParallelX);
    // The changes so far were made on a local copy of the area; only this call hands them to the
    // operation.
    a2->setArea(area);
    a2->setBorders(3, 1.0, 2.0, 3.0, 4.0);
    ASSERT_EQ(a2->area().selectedMethod(), OperationArea::CustomRectangular);
    const std::set<QString> methods = {
        "radioSegmentMaterial", "radioSegmentMaterialAboveAxis", "radioSegmentGeometry",  "radioSegmentBitmap",
        "radioSegmentCustom",   "radioSegmentFreeform",          "radioSegmentFirstOper", "checkTranslatedCoords"};
    // The uniform box stays out of the walk as well: it stands for four equal widths, whereas this
    // test needs 1, 2, 3 and 4 kept apart.
    const std::set<QString> borderMethods = {"radioSizeNoExtra", "radioSizeCutterExtra", "radioSizeCutterWithin",
                                             "radioSizeCustom", "checkUniform"};
    const Pages areaPages = {{"Operation Area", [](const DlgOperation& d) { return d.segmentPage(); }, methods},
                             {"Borders", [](const DlgOperation& d) { return d.bordersPage(); }, borderMethods}};
    // The tables follow the order of areaPages, Operation Area first and Borders second.
    expectChangesShowAgain(areaPages, {segmentFields(), bordersFields()});

    startApart();
    a2->setStrategy(CircularOutsideIn);
    a2->setCircularSpiral(true);
    // Method 2 is the custom centre. X and Y get different values, 20 and 15, so that swapped
    // edits cannot agree by chance.
    a2->setRoundStrategyCentre(2, 20.0, 15.0);
    ASSERT_EQ(a2->roundStrategyCentreMethod(), 2);
    const std::set<QString> centreMethods = {
        "radioStrategyParallel", "radioStrategyCrosswise", "radioStrategyBlock",     "radioStrategyCircular",
        "radioStrategyRadial",   "radioStrategyOffset",    "radioStrategyWaterline", "radioStrategyContourOnly",
        "radioCentrePart",       "radioCentreOperation",   "radioCentreCustom",      "checkTranslatedCentre"};
    const Pages centrePage = {{"Strategy", [](const DlgOperation& d) { return d.strategyPage(); }, centreMethods}};
    expectChangesShowAgain(centrePage, {strategyFields(Operation::Circular)});
}

TEST_F(PageBindingRoundTripTest, ChangedTiltAngleReachesTheOperationAndShowsAgain)
{
    useTiltOption();
    // No tables are passed, so the angle is checked by its showing again in a dialog opened later.
    expectChangesShowAgain(kTiltPages);
}

TEST_F(PageBindingRoundTripTest, UnchangedDialogStoresWhatItLoaded)
{
    messages.answer(QMessageBox::Ok);
    // This walk moves the operation away from the fixture's values first, so the unchanged dialog
    // below has to keep edited values and not just defaults.
    expectChangesShowAgain(kPages);
    expectSpecialCutterWarningOnly(messages.requests);
    // The text is taken after the walk and before the second dialog, so it is the state that
    // dialog loads.
    const std::string edited = write(*project);
    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    pressOkUnchanged(dialog, kPages);
    // The whole project is compared as text, so a change outside the pages fails too. Comparing
    // inside EXPECT_TRUE keeps a failure from printing both texts in full.
    EXPECT_TRUE(write(*project) == edited);
}

} // namespace
} // namespace kelvora::test
