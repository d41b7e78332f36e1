// The vector operation's curve selections, dog-bones, profiling tabs and validation on a
// project with hand-made vector data.

#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/extra_curves.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include "model/model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

namespace kelvora {
namespace {

class VectorOperationTest : public ::testing::Test {
protected:
    VectorOperationTest()
    {
        drivers.setMachineRanges(1, 10, 99, 100, 1000, 30000);
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball); // Ball 6: flute diameter 6
        part = project->part(0);
        vop = part->addVectorOperation(drivers.ball);
    }

    // Adds one vector data of the given curves (points, closed flag, layer) and returns them.
    std::vector<Polyline*> addCurves(const std::vector<std::tuple<std::vector<Point2D>, bool, std::string>>& curves)
    {
        auto data = std::make_unique<VectorData>();
        data->setFilePath("/tmp/curves.dxf");
        std::vector<Polyline*> made;
        for (const auto& [points, closed, layer] : curves) {
            Polyline* c = data->addCurve();
            for (const Point2D& p : points)
                data->addPointToCurve(c, p.x, p.y);
            c->setClosed(closed);
            c->setLayerName(layer);
            c->updateBounds();
            made.push_back(c);
        }
        data->updateLayers();
        project->addVectorData(std::move(data), false);
        return made;
    }

    static std::vector<Point2D> square(double x0, double y0, double side)
    {
        return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
    }

    // A regular polygon of n points with the given circumference, starting at angle 0.
    static std::vector<Point2D> circle(double circumference, int n)
    {
        const double r = circumference / (2.0 * n * std::sin(std::numbers::pi / n));
        std::vector<Point2D> points;
        for (int i = 0; i < n; ++i)
            points.push_back({r * std::cos(2.0 * std::numbers::pi * i / n), r * std::sin(2.0 * std::numbers::pi * i / n)});
        return points;
    }

    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    VectorOperation* vop = nullptr;
};

TEST(CurveIdTextTest, UnsignedIdsParseAndSignedTextsWrap)
{
    struct Case {
        const char* text;
        bool ok;
        std::uint64_t id;
    };
    const Case cases[] = {
        {"42", true, 42},
        {"18446744073709551615", true, 18446744073709551615ULL}, // above the signed range
        {"-1", true, 18446744073709551615ULL},                     // old files wrote ids signed
        {"-9223372036854775808", true, 9223372036854775808ULL},
        {"18446744073709551616", false, 0},
        {"4x2", false, 0},
        {"", false, 0},
        {"-", false, 0},
    };
    for (const Case& c : cases) {
        std::uint64_t id = 0;
        EXPECT_EQ(parseCurveIdText(c.text, id), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(id, c.id) << c.text;
        }
    }
}

TEST_F(VectorOperationTest, SelectionMethodsPickTheirCurves)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"},
                                   {{{30, 0}, {40, 0}}, false, "B"},
                                   {square(50, 0, 10), true, "B"},
                                   {{{5, 5}, {5, 5}}, false, "A"}}); // diagonal 0: not usable
    std::vector<Polyline*> out;
    vop->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
    vop->getProfilingCurves(out, false);
    EXPECT_EQ(out, (std::vector<Polyline*>{curves[0], curves[1], curves[2]}));

    out.clear();
    vop->setPocketingSelection(VectorOperation::kSelectLayer, {}, "B");
    vop->getPocketingCurves(out, false);
    EXPECT_EQ(out, (std::vector<Polyline*>{curves[2]})); // the open curve of B is no pocket

    out.clear();
    vop->getPocketingCurves(out, true);
    EXPECT_TRUE(out.empty()); // customOnly: the layer method has no custom list

    // A custom list by identifier text; a piece that is no number counts as missing.
    const std::string text = std::to_string(curves[2]->curveId()) + "|" + std::to_string(curves[0]->curveId()) + "|x17";
    EXPECT_EQ(vop->setSelectionFromText(VectorOperation::kVCarve, text), 1);
    EXPECT_EQ(vop->selectMethod(VectorOperation::kVCarve), VectorOperation::kSelectCustom);
    EXPECT_EQ(vop->customCurves(VectorOperation::kVCarve), (std::vector<Polyline*>{curves[2], curves[0]}));
    EXPECT_EQ(VectorOperation::customSelectionText(vop->customCurves(VectorOperation::kVCarve)),
              std::to_string(curves[2]->curveId()) + "|" + std::to_string(curves[0]->curveId()));

    // The same id written signed, as older files did, finds the same curve.
    const auto signedText = std::to_string(static_cast<std::int64_t>(curves[1]->curveId()));
    EXPECT_EQ(vop->setSelectionFromText(VectorOperation::kProfile, signedText), 0);
    EXPECT_EQ(vop->customCurves(VectorOperation::kProfile), (std::vector<Polyline*>{curves[1]}));

    vop->setDrillholeSelection(VectorOperation::kSelectFirstOperation, {}, "");
    EXPECT_EQ(vop->selectMethod(VectorOperation::kDrill), VectorOperation::kSelectNone);
}

TEST_F(VectorOperationTest, FirstOperationMethodFollowsTheFirstAndNeverItself)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}, {square(30, 0, 20), true, "B"}});
    VectorOperation* first = part->firstVectorOperation(false);
    ASSERT_NE(first, nullptr);
    VectorOperation* second = first == vop ? part->addVectorOperation(drivers.ball) : vop;
    first->setPocketingSelection(VectorOperation::kSelectLayer, {}, "B");
    second->setPocketingSelection(VectorOperation::kSelectFirstOperation, {}, "");
    std::vector<Polyline*> out;
    second->getPocketingCurves(out, false);
    EXPECT_EQ(out, (std::vector<Polyline*>{curves[1]}));

    // The first operation naming itself selects nothing (and does not recurse).
    first->setProfilingSelection(VectorOperation::kSelectFirstOperation, {}, "");
    second->setProfilingSelection(VectorOperation::kSelectFirstOperation, {}, "");
    out.clear();
    first->getProfilingCurves(out, false);
    second->getProfilingCurves(out, false);
    EXPECT_TRUE(out.empty());
}

// When the first vector operation is removed or moved down, the one that takes its place
// takes over its profiling and pocketing curves, so every operation that follows the first
// one's selection keeps machining the same curves.
TEST_F(VectorOperationTest, NewFirstVectorOperationTakesOverTheFollowedSelections)
{
    enum class Change { RemoveFirst, MoveSecondToFront };
    for (Change change : {Change::RemoveFirst, Change::MoveSecondToFront}) {
        SCOPED_TRACE(change == Change::RemoveFirst ? "remove the first" : "move the second to the front");
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        part = project->part(0);
        const auto curves = addCurves({{square(0, 0, 20), true, "A"},
                                       {square(30, 0, 20), true, "B"},
                                       {square(60, 0, 20), true, "B"},
                                       {square(0, 30, 20), true, "A"}});
        VectorOperation* first = part->addVectorOperation(drivers.ball);
        VectorOperation* second = part->addVectorOperation(drivers.ball);
        VectorOperation* third = part->addVectorOperation(drivers.ball);
        ASSERT_EQ(part->firstVectorOperation(false), first);
        first->setProfilingSelection(VectorOperation::kSelectCustom, {curves[0], curves[3]}, "");
        first->setPocketingSelection(VectorOperation::kSelectLayer, {}, "B");
        first->setVCarveSelection(VectorOperation::kSelectAll, {}, "");
        for (VectorOperation* follower : {second, third}) {
            follower->setProfilingSelection(VectorOperation::kSelectFirstOperation, {}, "");
            follower->setPocketingSelection(VectorOperation::kSelectFirstOperation, {}, "");
            follower->setVCarveSelection(VectorOperation::kSelectFirstOperation, {}, "");
        }

        if (change == Change::RemoveFirst)
            ASSERT_TRUE(part->removeOperationAt(part->indexOfOperation(first), true, true));
        else
            ASSERT_TRUE(part->moveChild(part->indexOfOperation(second), part->indexOfOperation(first)));
        ASSERT_EQ(part->firstVectorOperation(false), second);

        EXPECT_EQ(second->selectMethod(VectorOperation::kProfile), VectorOperation::kSelectCustom);
        EXPECT_EQ(second->selectMethod(VectorOperation::kPocket), VectorOperation::kSelectLayer);
        EXPECT_EQ(second->selectedLayer(VectorOperation::kPocket), "B");
        // V-carving is not handed over: the new first one follows itself and selects nothing
        EXPECT_EQ(second->selectMethod(VectorOperation::kVCarve), VectorOperation::kSelectFirstOperation);
        for (VectorOperation* op : {second, third}) {
            std::vector<Polyline*> profiled, pocketed, carved;
            op->getProfilingCurves(profiled, false);
            op->getPocketingCurves(pocketed, false);
            op->getVCarveCurves(carved, false);
            EXPECT_EQ(profiled, (std::vector<Polyline*>{curves[0], curves[3]}));
            EXPECT_EQ(pocketed, (std::vector<Polyline*>{curves[1], curves[2]}));
            EXPECT_TRUE(carved.empty());
        }
        if (change == Change::MoveSecondToFront) {
            // the old first one now follows the new first one
            EXPECT_EQ(first->selectMethod(VectorOperation::kProfile), VectorOperation::kSelectFirstOperation);
            EXPECT_TRUE(first->customCurves(VectorOperation::kProfile).empty());
            std::vector<Polyline*> profiled;
            first->getProfilingCurves(profiled, false);
            EXPECT_EQ(profiled, (std::vector<Polyline*>{curves[0], curves[3]}));
        }
    }
}

TEST_F(VectorOperationTest, SettingTheSameCustomListTwiceChangesNothing)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}});
    vop->setProfilingSelection(VectorOperation::kSelectCustom, {curves[0]}, "");
    vop->setUnmodified();
    vop->setProfilingSelection(VectorOperation::kSelectCustom, {curves[0]}, "");
    EXPECT_FALSE(vop->isModified());
    vop->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
    EXPECT_TRUE(vop->customCurves(VectorOperation::kProfile).empty());
}

TEST_F(VectorOperationTest, DogbonesOfASquareReachIntoEachCorner)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}});
    vop->setProfilingStrategy(ProfilingSide::OnCurve);
    vop->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
    vop->setProfilingDogbonesMethod(1, nullptr);
    std::vector<DogboneRecord> bones;
    vop->effectiveDogbones(bones);
    ASSERT_EQ(bones.size(), 4U);
    const double length = 3.0 / std::cos(std::numbers::pi / 4.0) - 3.0;
    EXPECT_NEAR(length, 1.2426, 1e-4);
    for (const DogboneRecord& b : bones) {
        EXPECT_EQ(b.curve, curves[0]);
        EXPECT_EQ(b.boneType, 1);
        EXPECT_NEAR(std::hypot(b.boneVector.x, b.boneVector.y), length, 1e-9);
        // along the outward bisector: away from the square's centre, starting at the corner
        const Point2D out(b.corner.x - 10.0, b.corner.y - 10.0);
        EXPECT_NEAR(b.boneVector.x * out.y - b.boneVector.y * out.x, 0.0, 1e-9);
        EXPECT_GT(b.boneVector.x * out.x + b.boneVector.y * out.y, 0.0);
        EXPECT_EQ(b.start.x, b.corner.x);
        EXPECT_EQ(b.start.y, b.corner.y);
    }

    // T-bones at a right angle are R long; a 91 degree corner gets none.
    DogboneSettings s;
    s.setBoneType(0);
    std::vector<DogboneRecord> tBones;
    findDogbones({curves[0]}, Matrix4x4(), s, false, *vop, 0.0, tBones);
    ASSERT_EQ(tBones.size(), 4U);
    EXPECT_NEAR(std::hypot(tBones[0].boneVector.x, tBones[0].boneVector.y), 3.0, 1e-9);

    // Switching the profile outside drops the dog-bones.
    vop->setProfilingStrategy(ProfilingSide::OutsideLeft);
    EXPECT_EQ(vop->profilingDogbonesMethod(), 0);
}

TEST_F(VectorOperationTest, DogboneSlotAndAngleLimits)
{
    DogboneSettings s;
    bool a = false;
    bool b = false;
    EXPECT_TRUE(s.qualifies(3.0, (90.0 + 0.4) * std::numbers::pi / 180.0, 0.0, a, b));
    EXPECT_FALSE(s.qualifies(3.0, 91.0 * std::numbers::pi / 180.0, 0.0, a, b));
    s.setSlotSize(2, 10.0, 5);
    EXPECT_TRUE(s.qualifies(10.4, std::numbers::pi / 2.0, 0.0, a, b));
    EXPECT_FALSE(s.qualifies(10.6, std::numbers::pi / 2.0, 0.0, a, b));
    EXPECT_FALSE(s.qualifies(9.4, std::numbers::pi / 2.0, 0.0, a, b));
}

TEST_F(VectorOperationTest, AutomaticTabsSpreadOverTheCurve)
{
    const auto curves = addCurves({{circle(300.0, 360), true, "A"}, {{{0, 100}, {100, 100}}, false, "A"}});
    ProfilingTabSettings s;
    EXPECT_DOUBLE_EQ(s.tabLength(6.0, false), 12.0);
    EXPECT_DOUBLE_EQ(s.tabDistance(6.0), 120.0);

    struct Case {
        const char* name;
        bool useMinimum;
        int minimum;
        std::vector<double> at; // positions along the curve
    };
    const Case cases[] = {
        {"defaults", false, 0, {75.0, 225.0}},
        {"at least four", true, 4, {37.5, 112.5, 187.5, 262.5}},
    };
    for (const Case& c : cases) {
        s.useMinimumCount = c.useMinimum;
        s.minimumCount = c.minimum;
        std::vector<TabRecord> tabs;
        placeAutomaticTabs(s, 6.0, *curves[0], curves[0], tabs);
        ASSERT_EQ(tabs.size(), c.at.size()) << c.name;
        const double side = curves[0]->segmentLength(0);
        for (std::size_t i = 0; i < tabs.size(); ++i)
            EXPECT_NEAR((tabs[i].segmentIndex + tabs[i].fraction) * side, c.at[i], 1e-6) << c.name;
    }
    // An open curve shorter than the distance gets none.
    std::vector<TabRecord> none;
    EXPECT_EQ(placeAutomaticTabs(ProfilingTabSettings(), 6.0, *curves[1], curves[1], none), 0);

    // The operation finds the same two on its profiling curves.
    vop->setProfilingSelection(VectorOperation::kSelectCustom, {curves[0]}, "");
    vop->setProfilingTabsMethod(1, nullptr);
    std::vector<TabRecord> effective;
    vop->effectiveTabs(effective);
    EXPECT_EQ(effective.size(), 2U);
}

TEST_F(VectorOperationTest, TabAtTheStartCoversBothSidesOfTheStart)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}});
    TabRecord tab;
    tab.set(curves[0], 0, 0.0);
    Polyline piece;
    tab.tabPiece(12.0, piece);
    ASSERT_EQ(piece.count(), 3);
    EXPECT_NEAR(piece.getPoint(0)->x, 0.0, 1e-9);
    EXPECT_NEAR(piece.getPoint(0)->y, 6.0, 1e-9); // back over the closing segment
    EXPECT_NEAR(piece.getPoint(1)->x, 0.0, 1e-9);
    EXPECT_NEAR(piece.getPoint(2)->x, 6.0, 1e-9);

    TabRecord nearEnd;
    nearEnd.set(curves[0], 3, 0.9);
    Polyline wrapped;
    nearEnd.tabPiece(12.0, wrapped);
    ASSERT_EQ(wrapped.count(), 4);
    EXPECT_NEAR(wrapped.getPoint(0)->y, 8.0, 1e-9);
    EXPECT_NEAR(wrapped.getPoint(2)->y, 0.0, 1e-9); // through the start
    EXPECT_NEAR(wrapped.getPoint(3)->x, 4.0, 1e-9); // and on along segment 0
}

TEST_F(VectorOperationTest, CustomTabAndDogboneTextsSurviveDamage)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}});
    vop->setProfilingStrategy(ProfilingSide::OnCurve);
    vop->setProfilingSelection(VectorOperation::kSelectCustom, {curves[0]}, "");
    const std::string id = std::to_string(curves[0]->curveId());
    EXPECT_EQ(vop->setCustomTabsFromText(id + ";1;0.500000|" + id + ";x;0.5|999;0;0.5|" + id + ";2"), 3);
    ASSERT_EQ(vop->customTabs().size(), 1U);
    EXPECT_EQ(vop->customTabsText(), id + ";1;0.500000");
    EXPECT_EQ(vop->setCustomDogbonesFromText(id + ";2;1;0|" + id + ";2;1;99999999999|bad;1;1;1"), 2);
    ASSERT_EQ(vop->customDogbones().size(), 1U);
    EXPECT_EQ(vop->customDogbonesText(), id + ";2;1;0");
}

TEST_F(VectorOperationTest, ExtraCurvesAroundTheSelectionAndAtTheBlockEdge)
{
    const int n = 72;
    const double circumference = 10.0 * std::numbers::pi;
    const auto curves = addCurves({{circle(circumference, n), true, "A"}});
    const double r = circumference / (2.0 * n * std::sin(std::numbers::pi / n));
    vop->setPocketingSelection(VectorOperation::kSelectCustom, {curves[0]}, "");
    ExtraCurves s;
    s.setExtraCurveAroundSelection(true);
    s.setExtraCurveAroundSelectionOffset(2.0);
    vop->setExtraCurveSettings(VectorOperation::kPocket, s);
    vop->rebuildWorkingCurves(VectorOperation::kPocket);
    {
        const ExtraCurves& made = vop->generatedExtraCurves(VectorOperation::kPocket);
        ASSERT_EQ(made.curveCount(), 1);
        EXPECT_EQ(made.blockEdgeCount(), 0u);
        CurveList list(CurveList::Ownership::Borrowing);
        made.appendCurvePointersTo(list);
        ASSERT_TRUE(list[0]->isClosed());
        for (int i = 0; i < list[0]->count(); ++i) {
            const Point3D& p = *list[0]->getPoint(i);
            const double d = std::hypot(p.x, p.y);
            EXPECT_GE(d, r * std::cos(std::numbers::pi / n) + 2.0 - 0.01);
            EXPECT_LE(d, r + 2.0 + 0.01);
        }
    }

    // the block edge comes first, grown by its offset
    s.setExtraCurveAtBlockEdge(true);
    s.setExtraCurveAtBlockEdgeOffset(1.0);
    vop->setExtraCurveSettings(VectorOperation::kPocket, s);
    vop->rebuildWorkingCurves(VectorOperation::kPocket);
    const ExtraCurves& made = vop->generatedExtraCurves(VectorOperation::kPocket);
    ASSERT_EQ(made.curveCount(), 2);
    EXPECT_EQ(made.blockEdgeCount(), 1u);
    CurveList list(CurveList::Ownership::Borrowing);
    made.appendCurvePointersTo(list);
    const Box3D block = part->materialBlock().box();
    const Box3D edge = list[0]->bounds();
    EXPECT_NEAR(edge.minX, block.minX - 1.0, 1e-9);
    EXPECT_NEAR(edge.maxY, block.maxY + 1.0, 1e-9);
    EXPECT_NEAR(list[1]->bounds().maxX, r + 2.0, 0.01);

    // the extras count as curves to machine even when the selection itself is left out
    s.setSkipSelectionForCalculation(true);
    vop->setExtraCurveSettings(VectorOperation::kPocket, s);
    vop->rebuildWorkingCurves(VectorOperation::kPocket);
    EXPECT_TRUE(vop->hasCurvesToMachine());
}

TEST_F(VectorOperationTest, CrossingAndSelfIntersectingCurvesWarnAfterTheCalculation)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"},
                                   {square(10, 10, 20), true, "B"},  // crosses the first
                                   {square(50, 0, 10), true, "C"},   // apart
                                   {{{70, 0}, {80, 10}, {80, 0}, {70, 10}}, true, "D"}}); // a bow tie
    struct Case {
        const char* name;
        std::vector<Polyline*> vCarve;
        std::vector<Polyline*> pocket;
        std::vector<std::int32_t> warnings;
    };
    const Case cases[] = {
        {"apart", {curves[0], curves[2]}, {}, {}},
        {"crossing", {curves[0], curves[1]}, {}, {5}},
        {"self-intersecting pocket", {curves[2]}, {curves[3]}, {3}},
    };
    for (const Case& c : cases) {
        vop->setVCarveSelection(VectorOperation::kSelectCustom, c.vCarve, "");
        vop->setPocketingSelection(c.pocket.empty() ? VectorOperation::kSelectNone : VectorOperation::kSelectCustom,
                                   c.pocket, "");
        vop->calculationWarnings().clear();
        vop->calculate(nullptr, false);
        EXPECT_EQ(vop->calculationWarnings(), c.warnings) << c.name;
    }
}

TEST_F(VectorOperationTest, DistancesAndOffsetsForTheEngine)
{
    // without projection the curves are cut at the tip and the movements are part coordinates
    EXPECT_EQ(vop->ballHeight(), 0.0);
    double dx = 1.0;
    double dy = 1.0;
    vop->getAreaOffset(dx, dy, true);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, 0.0);
    EXPECT_FALSE(vop->isInverseMilling());
    EXPECT_DOUBLE_EQ(vop->lowestToolZ(false), part->materialBlock().bottomZ());
    EXPECT_DOUBLE_EQ(vop->freeMovementZ(), part->materialBlock().topZ() + vop->freeMovementHeight());

    // a new operation reports its projection precision; after the stay-low switch a third of
    // the flute
    EXPECT_DOUBLE_EQ(vop->gridDistanceX(), vop->outerDistance(vop->projectionPrecision()));
    vop->setAlwaysStayLow(false);
    EXPECT_DOUBLE_EQ(vop->gridDistanceX(), vop->outerDistance(6.0 / 3.0));
    EXPECT_DOUBLE_EQ(vop->gridDistanceY(), vop->gridDistanceX());

}

TEST_F(VectorOperationTest, LargestStepIsTheWidestStepoverOfTheSelectedKinds)
{
    // The 6 mm cutter: half its width when no stepover counts; a stepover counts once its
    // kind has a selection method, and is clamped to the cutting width, except for the largest
    // step a link may take (1.5 x the unclamped stepover, half the flute without one).
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}});
    struct Case {
        const char* name;
        int pocketMethod, pocketPercent, vCarveMethod, vCarvePercent;
        double step, maximumStep;
    };
    const Case cases[] = {
        {"nothing to pocket or carve", 0, 40, 0, 5, 3.0, 3.0},
        {"pocketing", VectorOperation::kSelectAll, 40, 0, 5, 2.4, 3.6},
        {"pocketing wider than the cutter", VectorOperation::kSelectAll, 150, 0, 5, 6.0, 13.5},
        {"V-carving", 0, 40, VectorOperation::kSelectAll, 5, 0.3, 0.45},
        {"both: the wider one", VectorOperation::kSelectAll, 40, VectorOperation::kSelectAll, 60, 3.6, 5.4},
        {"a method without curves still counts", VectorOperation::kSelectLayer, 40, 0, 5, 2.4, 3.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vop->setPocketingSelection(c.pocketMethod, {}, c.pocketMethod == VectorOperation::kSelectLayer ? "none" : "");
        vop->setVCarveSelection(c.vCarveMethod, {}, "");
        vop->setPocketStepoverPercentage(c.pocketPercent);
        vop->setVCarveStepoverPercentage(c.vCarvePercent);
        EXPECT_DOUBLE_EQ(vop->toolpathDistanceFor(), c.step);
        EXPECT_DOUBLE_EQ(vop->toolpathDistanceFor(99.0), c.step);
        EXPECT_DOUBLE_EQ(vop->maximumStepDistance(), c.maximumStep);
    }
}

TEST_F(VectorOperationTest, HalfToolpathDistanceFollowsStepoverOrCutterWidth)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}, {square(0, 0, 400), true, "B"}});
    struct Case {
        const char* name;
        bool pocket;
        int curve;
        double expected;
        double tolerance;
    };
    // the 6 mm ball is 2 sqrt(9 - 4) wide one millimetre down (as its grid of 255 cells
    // sees it: to a cell's far corner)
    const Case cases[] = {
        {"pocket: half the stepover", true, 0, 1.5, 1e-9},
        {"small profile: a hundredth of the box", false, 0, 26.0 / 100.0, 1e-9},
        {"large profile: half the cutter's width", false, 1, std::sqrt(5.0), std::sqrt(2.0) * 6.0 / 255.0},
    };
    for (const Case& c : cases) {
        vop->setPocketingSelection(c.pocket ? VectorOperation::kSelectCustom : VectorOperation::kSelectNone,
                                   c.pocket ? std::vector<Polyline*>{curves[0]} : std::vector<Polyline*>{}, "");
        vop->setProfilingSelection(VectorOperation::kSelectCustom, {curves[static_cast<std::size_t>(c.curve)]}, "");
        vop->updateBoxes();
        vop->updateHalfToolpathDistance();
        EXPECT_NEAR(vop->halfToolpathDistance(), c.expected, c.tolerance) << c.name;
    }
}

TEST_F(VectorOperationTest, NestingShareGrowsWithTheLogOfTheCurveCount)
{
    // without the geometry the grids take nothing: the nesting gets 0.2 x log10 of the largest
    // count (at most 5) of a quarter of the whole, the toolpath the rest; the grid alone all
    struct Case {
        int curves;
        bool zGridOnly;
        VectorProgressMarks marks;
    };
    const Case cases[] = {
        {9, false, {0, 0, 0, 0, 0, 0, 0, 100}},
        {10, false, {0, 0, 0, 0, 0, 5, 5, 100}},
        {100, false, {0, 0, 0, 0, 0, 10, 10, 100}},
        {10, true, {0, 100, 100, 100, 100, 100, 100, 100}},
    };
    std::vector<std::tuple<std::vector<Point2D>, bool, std::string>> squares;
    for (int i = 0; i < 100; ++i)
        squares.push_back({square(30.0 * i, 0, 20), true, "S" + std::to_string(i)});
    const auto curves = addCurves(squares);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.curves << (c.zGridOnly ? " grid only" : ""));
        vop->setProfilingSelection(VectorOperation::kSelectCustom,
                                   std::vector<Polyline*>(curves.begin(), curves.begin() + c.curves), "");
        vop->setProgressMarks(c.zGridOnly);
        const VectorProgressMarks& m = vop->progressMarks();
        const auto all = [](const VectorProgressMarks& x) {
            return std::vector<int>{x.gridStart,    x.gridEnd,    x.interStart,    x.interEnd,
                                    x.nestingStart, x.nestingEnd, x.toolpathStart, x.toolpathEnd};
        };
        EXPECT_EQ(all(m), all(c.marks));
    }
}

TEST_F(VectorOperationTest, CutterWidthAtDepthFollowsTheCuttersShape)
{
    // The width read from the cutter's grid against the shape's own width at that depth; the
    // grid of 255 cells across the cutter resolves it to a cell's diagonal on each side.
    struct Case {
        const char* name;
        CutterType type;
        double tip, angle, depth, width;
    };
    const double t30 = std::tan(30.0 * std::numbers::pi / 180.0);
    const Case cases[] = {
        {"flat, just below its tip", CutterType::Flat, 0.0, 0.0, 0.01, 6.0},
        {"flat, deep", CutterType::Flat, 0.0, 0.0, 5.0, 6.0},
        {"ball, 1 down", CutterType::BallNose, 0.0, 0.0, 1.0, 2.0 * std::sqrt(5.0)},
        {"ball, 0.2 down", CutterType::BallNose, 0.0, 0.0, 0.2, 2.0 * std::sqrt(9.0 - 2.8 * 2.8)},
        {"ball, below its ball", CutterType::BallNose, 0.0, 0.0, 4.0, 6.0},
        {"V of 90 degrees, 1 down", CutterType::ConicalVBit, 0.0, 45.0, 1.0, 2.0},
        {"V of 90 degrees, 2 down", CutterType::ConicalVBit, 0.0, 45.0, 2.0, 4.0},
        {"V of 90 degrees, above its cone", CutterType::ConicalVBit, 0.0, 45.0, 4.0, 6.0},
        {"conical with a 1 mm tip, 2 down", CutterType::ConicalFlatTip, 1.0, 30.0, 2.0, 1.0 + 4.0 * t30},
        {"conical with a 1 mm tip, 6 down", CutterType::ConicalFlatTip, 1.0, 30.0, 6.0, 6.0},
        // a 2 mm flat tip rounded into the flute by a 2 mm corner radius
        {"bull nose, 1 down", CutterType::BallNoseFlatTip, 2.0, 0.0, 1.0, 2.0 * (1.0 + std::sqrt(3.0))},
        // a ball tangent to the 30 degree cone where it is 2 mm wide: radius 1 / cos 30
        {"conical with a ball tip, 0.3 down", CutterType::ConicalBallTip, 2.0, 30.0, 0.3,
         2.0 * std::sqrt(4.0 / 3.0 - std::pow(std::sqrt(4.0 / 3.0) - 0.3, 2.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cutter shape(c.type, 6.0);
        shape.setFluteLength(20.0);
        shape.setTypeAndDimensions(c.type, 6.0, c.tip, c.angle);
        vop->setCutter(&shape, false);
        const double cell = vop->skinnedOuterDiameter() / 255.0;
        const double w = vop->cutterWidthAtDepth(c.depth);
        // a cell the cutter reaches into counts to its far corner, a diagonal further out
        EXPECT_LE(w, c.width + 2.0 * std::sqrt(2.0) * cell + 1e-9) << w;
        EXPECT_GE(w, c.width - 2.0 * cell) << w;
        // at or above the tip the whole flute counts
        EXPECT_DOUBLE_EQ(vop->cutterWidthAtDepth(0.0), 6.0);
        vop->setCutter(drivers.ball, false);
    }
}

TEST_F(VectorOperationTest, UnitChangeMovesOnlyTheDefaults)
{
    ApplicationContext context; // the distance unit is read from its preferences
    struct Step {
        bool inch;
        double depthBefore;
        double depthAfter;
        double toleranceAfter;
    };
    const Step steps[] = {
        {true, -1.0, -1.27, 0.127}, // the millimetre defaults become the inch defaults
        {false, -2.0, -2.0, 0.1},   // a depth of the user's own stays
        {true, -1.0000001, -1.0000001, 0.127},
    };
    for (const Step& s : steps) {
        vop->setMachiningDepthZ(s.depthBefore);
        context.preferences().setDistanceUnit(s.inch);
        vop->onDistanceUnitChanged();
        EXPECT_DOUBLE_EQ(vop->machiningDepthZ(), s.depthAfter) << s.depthBefore;
        EXPECT_DOUBLE_EQ(vop->drillholeDiameterTolerance(), s.toleranceAfter) << s.depthBefore;
    }
}

TEST_F(VectorOperationTest, ValidationCodesComeInRuleOrder)
{
    Cutter vBit(CutterType::ConicalVBit, 6.0);
    vBit.setFluteLength(20.0);
    struct Step {
        const char* name;
        std::function<void()> change;
        int code;
    };
    std::vector<Polyline*> curves;
    const Step steps[] = {
        {"no curves", [] {}, 3001},
        {"a pocket", [&] {
             curves = addCurves({{square(0, 0, 20), true, "A"}});
             vop->setPocketingSelection(VectorOperation::kSelectAll, {}, "");
         }, 0},
        {"peck retraction at the peck depth", [&] {
             vop->setUsePeckDrilling(true);
             vop->setPeckDrillingDepth(3.0);
             vop->setPeckDrillingRetractionLevel(-3.0);
         }, 3008},
        {"retraction just above", [&] { vop->setPeckDrillingRetractionLevel(-2.9); }, 0},
        {"peck deeper than the flute", [&] { vop->setPeckDrillingDepth(100.0); }, 3007},
        {"conical pocket without tip, before the peck", [&] { vop->setCutter(&vBit, false); }, 3006},
        {"no pocket left", [&] { vop->setPocketingSelection(VectorOperation::kSelectNone, {}, ""); }, 3001},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(vop->validate(), s.code) << s.name;
    }
    vop->setCutter(drivers.ball, false); // the local cutter dies before the project
}

TEST_F(VectorOperationTest, DeepCutWarningAlsoWithoutCurves)
{
    auto keys = [this] {
        std::vector<std::string> k;
        for (const ItemWarning& w : vop->getWarnings())
            k.push_back(w.key);
        return k;
    };
    auto has = [](const std::vector<std::string>& k, const char* key) {
        return std::find(k.begin(), k.end(), key) != k.end();
    };
    EXPECT_FALSE(has(keys(), "VectorZDepthMoreThanFlute"));
    vop->setMachiningDepthZ(-250.0);
    EXPECT_TRUE(has(keys(), "VectorZDepthMoreThanFlute"));
}

TEST_F(VectorOperationTest, DrillHolesAreRecognised)
{
    const auto curves = addCurves({{{{5, 5}}, false, "A"}, {circle(6.0 * std::numbers::pi, 32), true, "A"},
                                   {circle(3.0 * std::numbers::pi, 32), true, "A"}, {square(0, 0, 20), true, "A"}});
    vop->classifyDrillholes();
    EXPECT_EQ(vop->drillholeKind(curves[0]), 1);
    EXPECT_EQ(vop->drillholeKind(curves[1]), 3);
    EXPECT_EQ(vop->drillholeKind(curves[2]), 0); // 3 mm: not this 6 mm cutter's hole
    EXPECT_EQ(vop->drillholeKind(curves[3]), 0);
    vop->setDrillholeSelection(VectorOperation::kSelectAll, {}, "");
    EXPECT_DOUBLE_EQ(vop->drillholeCount(), 2.0);
}

TEST_F(VectorOperationTest, ParameterLimitsAndEffects)
{
    EXPECT_FALSE(vop->setLaserPassCount(3));
    EXPECT_EQ(vop->laserPassCount(), 1);
    vop->setProjectionPrecision(0.2);
    vop->setProjectionPrecision(0.2004);
    EXPECT_DOUBLE_EQ(vop->projectionPrecision(), 0.2);
    vop->setProjectionPrecision(0.2006);
    EXPECT_DOUBLE_EQ(vop->projectionPrecision(), 0.2006);
    vop->setDrillholeDiameterTolerance(-1.0);
    EXPECT_EQ(vop->drillholeDiameterTolerance(), 0.0);
    vop->setRoughingRamping(true, 60.0, false);
    EXPECT_TRUE(vop->useRoughingRamping());
    vop->setProfilingStrategy(ProfilingSide::OnCurve);
    vop->setProfilingDogbonesMethod(1, nullptr);
    vop->setProfilingStrategy(ProfilingSide::InsideRight);
    EXPECT_EQ(vop->profilingDogbonesMethod(), 0);
    vop->setProfilingStrategy(ProfilingSide::OnCurve);
    EXPECT_EQ(vop->profilingDogbonesMethod(), 0);
    EXPECT_DOUBLE_EQ(vop->machiningDepthZ(), -1.0);
}

} // namespace
} // namespace kelvora
