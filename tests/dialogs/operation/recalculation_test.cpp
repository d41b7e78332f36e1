// What the dialog stores reaches the calculation: a parallel operation over the fixture's box,
// calculated before and after an OK that changed one setting, gives another movement array,
// changed the way the setting says.

#include "operation_dialog_fixture.h"

#include "dialogs/operation/widget_strategy_parallel.h"

#include "ui/toolkit/combo_box_precision.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/stacked_widget.h"

#include "support/fake_progress.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace kelvora::test {
namespace {

// An end point of the toolpath, in the same coordinates as the box. Neighbouring entries are the
// two ends of one straight move, so the order in the vector matters.
struct Move {
    double x, y, z;
};

class RecalculationTest : public OperationDialogFixture {
protected:
    // Recalculates a1 with its stored settings and copies the points out, so the "before" result
    // outlives the second run. The status expectation does not stop the test, which is why callers
    // also assert that the result is not empty.
    std::vector<Move> calculate()
    {
        FakeProgress progress;
        EXPECT_EQ(a1->calculate(&progress, false), toolpath::TypeRoot::kDone);
        std::vector<Move> out;
        for (const auto& m : a1->toolpathRoot()->movements().movements())
            out.push_back({m.x(), m.y(), m.z()});
        return out;
    }
    // Moves at the top of the box (z = 0) between two points of the same row or column.
    static std::vector<std::pair<Move, Move>> topCuts(const std::vector<Move>& moves)
    {
        std::vector<std::pair<Move, Move>> out;
        // Starts at 1 because each pair needs a predecessor; an empty or one-point list gives no
        // pairs. Only z is tested, so links between neighbouring rows are returned too, and the
        // checks have to drop them by length or direction.
        for (std::size_t i = 1; i < moves.size(); ++i)
            if (std::fabs(moves[i].z) < 1e-3 && std::fabs(moves[i - 1].z) < 1e-3)
                out.push_back({moves[i - 1], moves[i]});
        return out;
    }
};

TEST_F(RecalculationTest, AngleDirectionAndStepoverChangedInTheDialogChangeTheToolpath)
{
    struct Case {
        const char* name;
        // Works on the dialog's widgets and leaves a1 alone, so the change can reach the toolpath
        // only by way of accept().
        std::function<void(DlgOperationGeneralPage&, WidgetOperationStrategyParallel&)> edit;
        std::function<void(const std::vector<Move>&, const std::vector<Move>&)> check;
    } cases[] = {
        {"angle 30",
         [](DlgOperationGeneralPage&, WidgetOperationStrategyParallel& w) {
             // Key clicks need the focus, and selecting everything first makes the typed 30
             // replace the old angle instead of being joined to its digits.
             w.angleEdit()->setFocus();
             w.angleEdit()->selectAll();
             QTest::keyClicks(w.angleEdit(), "30");
         },
         [](const std::vector<Move>&, const std::vector<Move>& after) {
             // Cuts along the top now climb at 30 degrees: dy / dx = tan 30.
             int slanted = 0;
             for (const auto& [a, b] : topCuts(after)) {
                 const double dx = b.x - a.x;
                 const double dy = b.y - a.y;
                 // The length limit drops short links between rows. tan 30 is about 0.577, so
                 // slopes from 0.557 to 0.597 count, and the inner fabs accepts both signs. A move
                 // with dx = 0 divides to infinity and is not counted.
                 if (std::hypot(dx, dy) > 5.0 && std::fabs(std::fabs(dy / dx) - std::tan(M_PI / 6.0)) < 0.02)
                     ++slanted;
             }
             EXPECT_GT(slanted, 3);
         }},
        {"along Y",
         [](DlgOperationGeneralPage&, WidgetOperationStrategyParallel& w) { w.radioDirectionAlongY->click(); },
         [](const std::vector<Move>&, const std::vector<Move>& after) {
             int alongX = 0;
             int alongY = 0;
             for (const auto& [a, b] : topCuts(after)) {
                 // Each comparison adds 0 or 1. A long cut with constant y counts as along X,
                 // while a short step to the next row counts for neither direction.
                 alongX += std::fabs(b.x - a.x) > 5.0 && std::fabs(b.y - a.y) < 1e-6;
                 alongY += std::fabs(b.y - a.y) > 5.0 && std::fabs(b.x - a.x) < 1e-6;
             }
             EXPECT_EQ(alongX, 0);
             EXPECT_GT(alongY, 3);
         }},
        {"stepover 2 mm",
         [](DlgOperationGeneralPage& g, WidgetOperationStrategyParallel&) { g.comboToolpathDistance->setValue(2.0); },
         [](const std::vector<Move>& before, const std::vector<Move>& after) {
             // Rows along X across the box. The 6 mm ball fits its distance in odd divisions: 1 mm
             // becomes 6/7 mm, 2 mm stays 6/3 mm; the same span holds 7/3 times fewer gaps.
             auto rows = [](const std::vector<Move>& moves) {
                 // Keys are y in thousandths, so cuts of one row that differ only by rounding
                 // noise count once: 0.857143 and 0.857142 both become 857.
                 std::set<long> ys;
                 for (const auto& [a, b] : topCuts(moves))
                     if (std::fabs(b.x - a.x) > 5.0)
                         ys.insert(std::lround(a.y * 1000.0));
                 return ys.size();
             };
             const std::size_t rowsBefore = rows(before);
             const std::size_t rowsAfter = rows(after);
             EXPECT_GE(rowsBefore, 30u);
             // Compares gaps, one fewer than the rows. For example, 49 rows before are 48 gaps,
             // and 48 * (6/7) / 2 is 20.6, so 20 or 21 gaps pass afterwards. The tolerance of one
             // gap allows for rows that do not divide the span evenly.
             EXPECT_NEAR(double(rowsAfter - 1), (rowsBefore - 1) * (6.0 / 7.0) / 2.0, 1.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass stores its change in a1, so the settings are put back first. Otherwise the
        // "along Y" case would still carry the 30 degrees of the case before it.
        a1->setStrategy(ParallelX);
        a1->setSquareStrategyParallelAngle(0.0);
        a1->setToolpathStepsizeDistance(0.5, 1.0, 1);
        const std::vector<Move> before = calculate();
        ASSERT_FALSE(before.empty());
        {
            DlgOperation dialog(a1, false, nullptr);
            dialog.show();
            QApplication::processEvents();
            // The strategy widgets are on tab 1; it must be showing before the angle edit can take
            // the focus and the keys.
            dialog.tabs()->setCurrentIndex(1);
            QApplication::processEvents();
            auto& parallel =
                *static_cast<WidgetOperationStrategyParallel*>(dialog.strategyPage()->widget(Operation::Parallel));
            c.edit(*dialog.generalPage(), parallel);
            dialog.accept();
            // Had accept() refused the input, the second calculation would run on the old settings
            // and the later failures would point at the wrong place.
            ASSERT_TRUE(dialog.wasStored());
        }
        const std::vector<Move> after = calculate();
        ASSERT_FALSE(after.empty());
        // Different sizes settle the question at once, and the loop then does not run, so after[i]
        // is never read past its end.
        bool differs = before.size() != after.size();
        for (std::size_t i = 0; !differs && i < before.size(); ++i)
            differs = std::fabs(before[i].x - after[i].x) > 1e-6 || std::fabs(before[i].y - after[i].y) > 1e-6
                      || std::fabs(before[i].z - after[i].z) > 1e-6;
        EXPECT_TRUE(differs);
        c.check(before, after);
    }
}

} // namespace
} // namespace kelvora::test
