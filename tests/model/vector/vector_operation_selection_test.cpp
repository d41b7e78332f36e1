// The vector operation's curve selections: by method, following the first operation, by
// identifier text, the extra curves around them and the recognised drill holes.

#include "model/vector/vector_operation.h"
#include "vector/extra_curves.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include "model/vector/vector_operation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// Checks how an operation arrives at the curves it machines. A selection holds a method plus a
// custom list or a layer, and the getters resolve it against the project's curves, going through
// the part's first vector operation when the method says so. Extra curves and drill holes are
// derived in a separate step, so rebuildWorkingCurves or classifyDrillholes runs before their
// results are read. Curve identifiers are unsigned 64-bit numbers, and their text form must also
// be read when it was written signed.
TEST(CurveIdTextTest, UnsignedIdsParseAndSignedTextsWrap)
{
    struct Case {
        const char* text;
        bool ok;
        std::uint64_t id;
    };
    // A signed text wraps modulo 2^64: -1 becomes 2^64 - 1 and -9223372036854775808 becomes 2^63.
    // The text 18446744073709551616 is 2^64 itself, one more than fits, and is refused, as are an
    // empty text and a lone minus.
    const Case cases[] = {
        {"42", true, 42},
        {"18446744073709551615", true, 18446744073709551615ULL}, // above the signed range
        {"-1", true, 18446744073709551615ULL},                   // old files wrote ids signed
        {"-9223372036854775808", true, 9223372036854775808ULL},
        {"18446744073709551616", false, 0},
        {"4x2", false, 0},
        {"", false, 0},
        {"-", false, 0},
    };
    for (const Case& c : cases) {
        std::uint64_t id = 0;
        EXPECT_EQ(parseCurveIdText(c.text, id), c.ok) << c.text;
        // The identifier is compared only after a successful parse; the test sets no rule for its
        // value after a failure.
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

    // Emptied before each query so that the expected list describes this call alone.
    out.clear();
    vop->setPocketingSelection(VectorOperation::kSelectLayer, {}, "B");
    vop->getPocketingCurves(out, false);
    EXPECT_EQ(out, (std::vector<Polyline*>{curves[2]})); // the open curve of B is no pocket

    out.clear();
    vop->getPocketingCurves(out, true);
    EXPECT_TRUE(out.empty()); // customOnly: the layer method has no custom list

    // A custom list by identifier text; a piece that is no number counts as missing.
    const std::string text = std::to_string(curves[2]->curveId()) + "|" + std::to_string(curves[0]->curveId()) + "|x17";
    // The return value counts the pieces that found no curve. One bad piece does not spoil the
    // rest: the other two are kept in the order of the text, curve 2 before curve 0, and the
    // method changes to custom.
    EXPECT_EQ(vop->setSelectionFromText(VectorOperation::kVCarve, text), 1);
    EXPECT_EQ(vop->selectMethod(VectorOperation::kVCarve), VectorOperation::kSelectCustom);
    EXPECT_EQ(vop->customCurves(VectorOperation::kVCarve), (std::vector<Polyline*>{curves[2], curves[0]}));
    EXPECT_EQ(VectorOperation::customSelectionText(vop->customCurves(VectorOperation::kVCarve)),
              std::to_string(curves[2]->curveId()) + "|" + std::to_string(curves[0]->curveId()));

    // The same id written signed, as older files did, finds the same curve.
    const auto signedText = std::to_string(static_cast<std::int64_t>(curves[1]->curveId()));
    // An identifier in the upper half of the unsigned range prints as a negative number here, a
    // smaller one prints unchanged; either way nothing may be missing.
    EXPECT_EQ(vop->setSelectionFromText(VectorOperation::kProfile, signedText), 0);
    EXPECT_EQ(vop->customCurves(VectorOperation::kProfile), (std::vector<Polyline*>{curves[1]}));

    // Drill holes have no first operation to follow, so asking for that method ends up as no
    // selection.
    vop->setDrillholeSelection(VectorOperation::kSelectFirstOperation, {}, "");
    EXPECT_EQ(vop->selectMethod(VectorOperation::kDrill), VectorOperation::kSelectNone);
}

TEST_F(VectorOperationTest, FirstOperationMethodFollowsTheFirstAndNeverItself)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}, {square(30, 0, 20), true, "B"}});
    VectorOperation* first = part->firstVectorOperation(false);
    ASSERT_NE(first, nullptr);
    // The two pointers must be different operations of the same part: if the fixture's operation
    // is itself the first, another one is added to follow it.
    VectorOperation* second = first == vop ? part->addVectorOperation(drivers.ball) : vop;
    first->setPocketingSelection(VectorOperation::kSelectLayer, {}, "B");
    second->setPocketingSelection(VectorOperation::kSelectFirstOperation, {}, "");
    std::vector<Polyline*> out;
    // The follower has no layer of its own; the B in the first operation's selection is what leads
    // to the second square.
    second->getPocketingCurves(out, false);
    EXPECT_EQ(out, (std::vector<Polyline*>{curves[1]}));

    // The first operation naming itself selects nothing (and does not recurse).
    first->setProfilingSelection(VectorOperation::kSelectFirstOperation, {}, "");
    second->setProfilingSelection(VectorOperation::kSelectFirstOperation, {}, "");
    out.clear();
    // The first operation would have to ask itself, so it yields nothing, and the follower gets
    // the same empty result through it.
    first->getProfilingCurves(out, false);
    second->getProfilingCurves(out, false);
    EXPECT_TRUE(out.empty());
}

// When the first vector operation is removed or moved down, the one that takes its place
// takes over its profiling and pocketing curves, so every operation that follows the first
// one's selection keeps machining the same curves.
TEST_F(VectorOperationTest, NewFirstVectorOperationTakesOverTheFollowedSelections)
{
    // Both changes put the second operation in front, once with the old first one gone and once
    // with it still in the part.
    enum class Change { RemoveFirst, MoveSecondToFront };
    for (Change change : {Change::RemoveFirst, Change::MoveSecondToFront}) {
        SCOPED_TRACE(change == Change::RemoveFirst ? "remove the first" : "move the second to the front");
        // Each pass needs a fresh project because the change reorders the operations. Replacing it
        // destroys the former one, so the part is fetched again, and the pass works with its own
        // three operations instead of the fixture's pointer.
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
        // Each kind of machining gets a different method, so a hand-over that mixed them up would
        // show: a custom list for the profile, a layer for the pocket, all curves for V-carving.
        first->setProfilingSelection(VectorOperation::kSelectCustom, {curves[0], curves[3]}, "");
        first->setPocketingSelection(VectorOperation::kSelectLayer, {}, "B");
        first->setVCarveSelection(VectorOperation::kSelectAll, {}, "");
        for (VectorOperation* follower : {second, third}) {
            follower->setProfilingSelection(VectorOperation::kSelectFirstOperation, {}, "");
            follower->setPocketingSelection(VectorOperation::kSelectFirstOperation, {}, "");
            follower->setVCarveSelection(VectorOperation::kSelectFirstOperation, {}, "");
        }

        // The positions are looked up instead of written as numbers, since they count all the
        // part's operations and not just the three added here.
        if (change == Change::RemoveFirst)
            ASSERT_TRUE(part->removeOperationAt(part->indexOfOperation(first), true, true));
        else
            ASSERT_TRUE(part->moveChild(part->indexOfOperation(second), part->indexOfOperation(first)));
        ASSERT_EQ(part->firstVectorOperation(false), second);

        // The new first operation used to follow for these kinds as well. It must now hold the
        // method and its data itself, or it would follow itself and machine nothing.
        EXPECT_EQ(second->selectMethod(VectorOperation::kProfile), VectorOperation::kSelectCustom);
        EXPECT_EQ(second->selectMethod(VectorOperation::kPocket), VectorOperation::kSelectLayer);
        EXPECT_EQ(second->selectedLayer(VectorOperation::kPocket), "B");
        // V-carving is not handed over: the new first one follows itself and selects nothing
        EXPECT_EQ(second->selectMethod(VectorOperation::kVCarve), VectorOperation::kSelectFirstOperation);
        // The third operation was not touched, yet its first operation is now the second one. Its
        // profile and pocket stay the same because the selections were handed over, and its
        // V-carving is lost because that one was not.
        for (VectorOperation* op : {second, third}) {
            std::vector<Polyline*> profiled, pocketed, carved;
            op->getProfilingCurves(profiled, false);
            op->getPocketingCurves(pocketed, false);
            op->getVCarveCurves(carved, false);
            EXPECT_EQ(profiled, (std::vector<Polyline*>{curves[0], curves[3]}));
            EXPECT_EQ(pocketed, (std::vector<Polyline*>{curves[1], curves[2]}));
            EXPECT_TRUE(carved.empty());
        }
        // The old first operation is still part of the project only after a move, so it is
        // examined in this case alone.
        if (change == Change::MoveSecondToFront) {
            // the old first one now follows the new first one
            EXPECT_EQ(first->selectMethod(VectorOperation::kProfile), VectorOperation::kSelectFirstOperation);
            // With its own list emptied, the two curves found below can only come from the new
            // first operation.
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
    // Clears the mark left by the first call, so that the check below sees only the effect of the
    // repeated one.
    vop->setUnmodified();
    vop->setProfilingSelection(VectorOperation::kSelectCustom, {curves[0]}, "");
    EXPECT_FALSE(vop->isModified());
    // Leaving the custom method also drops the list, so no stale curve pointers remain behind a
    // method that does not use them.
    vop->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
    EXPECT_TRUE(vop->customCurves(VectorOperation::kProfile).empty());
}

TEST_F(VectorOperationTest, ExtraCurvesAroundTheSelectionAndAtTheBlockEdge)
{
    const int n = 72;
    const double circumference = 10.0 * std::numbers::pi;
    const auto curves = addCurves({{circle(circumference, n), true, "A"}});
    // The same formula as in the fixture's circle: the distance of the corners from the centre,
    // about 5.0016 here, slightly more than the 5 of a true circle of that circumference.
    const double r = circumference / (2.0 * n * std::sin(std::numbers::pi / n));
    vop->setPocketingSelection(VectorOperation::kSelectCustom, {curves[0]}, "");
    ExtraCurves s;
    s.setExtraCurveAroundSelection(true);
    s.setExtraCurveAroundSelectionOffset(2.0);
    vop->setExtraCurveSettings(VectorOperation::kPocket, s);
    vop->rebuildWorkingCurves(VectorOperation::kPocket);
    {
        // This inner block ends before the next rebuild, so neither the reference nor the borrowed
        // pointers are used once the curves have been generated anew.
        const ExtraCurves& made = vop->generatedExtraCurves(VectorOperation::kPocket);
        ASSERT_EQ(made.curveCount(), 1);
        EXPECT_EQ(made.blockEdgeCount(), 0u);
        // A borrowing list does not delete its curves, which stay with the extra curves object.
        CurveList list(CurveList::Ownership::Borrowing);
        made.appendCurvePointersTo(list);
        ASSERT_TRUE(list[0]->isClosed());
        for (int i = 0; i < list[0]->count(); ++i) {
            const Point3D& p = *list[0]->getPoint(i);
            const double d = std::hypot(p.x, p.y);
            // The polygon's sides come as near as r cos(pi / n), about 4.997, and its corners
            // reach r, about 5.002. Offset by 2, the points must therefore lie between roughly
            // 6.987 and 7.012, tolerance included.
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
    // The offset of 1 applies on every side, so a minimum moves down by it and a maximum up; one
    // of each is checked.
    const Box3D edge = list[0]->bounds();
    EXPECT_NEAR(edge.minX, block.minX - 1.0, 1e-9);
    EXPECT_NEAR(edge.maxY, block.maxY + 1.0, 1e-9);
    // The curve around the selection has moved to index 1 behind the block edge; its rightmost
    // point is the circle's corner at angle 0, moved out by 2.
    EXPECT_NEAR(list[1]->bounds().maxX, r + 2.0, 0.01);

    // the extras count as curves to machine even when the selection itself is left out
    s.setSkipSelectionForCalculation(true);
    vop->setExtraCurveSettings(VectorOperation::kPocket, s);
    vop->rebuildWorkingCurves(VectorOperation::kPocket);
    EXPECT_TRUE(vop->hasCurvesToMachine());
}

TEST_F(VectorOperationTest, DrillHolesAreRecognised)
{
    // The circles are given by circumference, so 6 pi means a diameter of 6. The 32-sided polygon
    // measures about 6.01 between opposite corners, so it matches the cutter only approximately.
    const auto curves = addCurves({{{{5, 5}}, false, "A"},
                                   {circle(6.0 * std::numbers::pi, 32), true, "A"},
                                   {circle(3.0 * std::numbers::pi, 32), true, "A"},
                                   {square(0, 0, 20), true, "A"}});
    // The kinds are worked out here for the curves, so this has to come before they are asked for.
    vop->classifyDrillholes();
    EXPECT_EQ(vop->drillholeKind(curves[0]), 1);
    EXPECT_EQ(vop->drillholeKind(curves[1]), 3);
    EXPECT_EQ(vop->drillholeKind(curves[2]), 0); // 3 mm: not this 6 mm cutter's hole
    EXPECT_EQ(vop->drillholeKind(curves[3]), 0);
    vop->setDrillholeSelection(VectorOperation::kSelectAll, {}, "");
    // Of the four selected curves just the single point and the 6 mm circle count; the small
    // circle and the square drop out.
    EXPECT_DOUBLE_EQ(vop->drillholeCount(), 2.0);
}

} // namespace
} // namespace kelvora
