// The vector operation's calculation: the warnings it leaves, the progress shares of its
// steps and the validation codes in their order.

#include "model/vector/vector_operation.h"
#include "vector/polyline.h"

#include "model/vector/vector_operation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace kelvora {
namespace {

// Drives one operation through calculate, setProgressMarks, validate and getWarnings and compares
// the codes, shares and keys they leave. The cases of a test reuse the same operation, so
// selections and settings carry over to the next case unless it replaces them. Calculation
// warnings are therefore emptied before each run, while the validation steps build on the state
// left by the earlier ones.
TEST_F(VectorOperationTest, CrossingAndSelfIntersectingCurvesWarnAfterTheCalculation)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"},
                                   {square(10, 10, 20), true, "B"},                       // crosses the first
                                   {square(50, 0, 10), true, "C"},                        // apart
                                   {{{70, 0}, {80, 10}, {80, 0}, {70, 10}}, true, "D"}}); // a bow tie
    struct Case {
        const char* name;
        std::vector<Polyline*> vCarve;
        std::vector<Polyline*> pocket;
        std::vector<std::int32_t> warnings;
    };
    // Code 5 comes from two curves that cross, here at (20, 10) and (10, 20), and code 3 from a
    // curve that crosses itself, the bow tie at (75, 5).
    const Case cases[] = {
        {"apart", {curves[0], curves[2]}, {}, {}},
        {"crossing", {curves[0], curves[1]}, {}, {5}},
        {"self-intersecting pocket", {curves[2]}, {curves[3]}, {3}},
    };
    for (const Case& c : cases) {
        vop->setVCarveSelection(VectorOperation::kSelectCustom, c.vCarve, "");
        // An empty list selects no pocketing at all, so a case without a pocket cannot inherit one
        // from the case before.
        vop->setPocketingSelection(c.pocket.empty() ? VectorOperation::kSelectNone : VectorOperation::kSelectCustom,
                                   c.pocket, "");
        vop->calculationWarnings().clear();
        vop->calculate(nullptr, false);
        EXPECT_EQ(vop->calculationWarnings(), c.warnings) << c.name;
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
    // Ten curves give 0.2 x 1 of 25, which is 5, and a hundred give 0.2 x 2 of 25, which is 10.
    // Nine get no share although log10 of 9 is about 0.95, so the share starts at ten.
    const Case cases[] = {
        {9, false, {0, 0, 0, 0, 0, 0, 0, 100}},
        {10, false, {0, 0, 0, 0, 0, 5, 5, 100}},
        {100, false, {0, 0, 0, 0, 0, 10, 10, 100}},
        {10, true, {0, 100, 100, 100, 100, 100, 100, 100}},
    };
    std::vector<std::tuple<std::vector<Point2D>, bool, std::string>> squares;
    // A step of 30 with a side of 20 leaves gaps of 10, so no two squares touch.
    for (int i = 0; i < 100; ++i)
        squares.push_back({square(30.0 * i, 0, 20), true, "S" + std::to_string(i)});
    const auto curves = addCurves(squares);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.curves << (c.zGridOnly ? " grid only" : ""));
        // The profile is the only selection made here, so its size is the largest count that the
        // nesting share is taken from.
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

TEST_F(VectorOperationTest, ValidationCodesComeInRuleOrder)
{
    Cutter vBit(CutterType::ConicalVBit, 6.0);
    vBit.setFluteLength(20.0);
    struct Step {
        const char* name;
        std::function<void()> change;
        int code;
    };
    // Lives outside the steps because the second step fills it through its reference capture when
    // it runs.
    std::vector<Polyline*> curves;
    // The order of the steps shows which rule wins. The peck depth of 100 still exceeds the
    // V-bit's flute of 20 when that cutter gives 3006, and it is still set when the missing pocket
    // gives 3001.
    const Step steps[] = {
        {"no curves", [] {}, 3001},
        {"a pocket",
         [&] {
             curves = addCurves({{square(0, 0, 20), true, "A"}});
             vop->setPocketingSelection(VectorOperation::kSelectAll, {}, "");
         },
         0},
        {"peck retraction at the peck depth",
         [&] {
             vop->setUsePeckDrilling(true);
             vop->setPeckDrillingDepth(3.0);
             vop->setPeckDrillingRetractionLevel(-3.0);
         },
         3008},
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
    // Asks the operation for its warnings at each call, so the keys before and after the depth
    // change can be compared.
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
    // The project has no curves at this point, so the depth alone has to raise the warning.
    vop->setMachiningDepthZ(-250.0);
    EXPECT_TRUE(has(keys(), "VectorZDepthMoreThanFlute"));
}

} // namespace
} // namespace kelvora
