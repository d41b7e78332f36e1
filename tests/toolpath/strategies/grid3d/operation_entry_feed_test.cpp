// Where a freeform outline cuts a path off and the path comes back in further on, the tool goes
// over at the lift height and down onto the crossing. That way down ends in the stock: like every
// other descent into it, it runs at the plunge feed, not at the feed of the cut it comes from.
// Each strategy that the outline trims, on the dome with 4 mm of stock above it, a star outline
// and a plunge rate of 50 %, and the waterlines' and circular layers' own chain entries over the
// whole block, are checked for every way down from a lift or a link.

#include "operation_fixture.h"
#include "mesh_fixture.h"

#include "model/operation/operation_area.h"
#include "model/part/material_block.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "toolpath_checks.h"

#include "support/fake_progress.h"
#include "support/machine_moves_check.h"
#include "support/part_machine_rules.h"
#include "support/star_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kelvora::toolpath {
namespace {

constexpr double kEntryStock = 4.0;       // mm above the model
constexpr double kEntryFeedMmPerS = 10.0; // 600 mm/min
constexpr int kEntryPlungePercent = 50;
constexpr double kEntryLayerHeight = 2.5; // mm

struct EntryCase {
    const char* name;
    StrategyType strategy;
    bool layers;
    bool star = true; // under the star outline; else over the whole block
};

const EntryCase kEntryCases[] = {
    {"parallel X", ParallelX, false},
    {"parallel Y", ParallelY, false},
    {"parallel X, roughing layers", ParallelX, true},
    {"block", BlockOutsideIn, false},
    {"offset", OffsetOutsideIn, false},
    {"radial", RadialClockwise, false},
    {"circular", CircularOutsideIn, false},
    // the chains' own entries over the whole block: waterlines down and up their levels, and
    // layers whose first chains come down from the clearance over their tops
    {"waterline top down, whole block", WaterlineTopDown, false, false},
    {"waterline bottom up, whole block", WaterlineBottomUp, false, false},
    {"waterline, roughing layers, whole block", WaterlineTopDown, true, false},
    {"circular, roughing layers, whole block", CircularOutsideIn, true, false},
};

TEST(OperationEntryFeed, EveryWayDownIntoTheStockFromALiftOrALinkTakesThePlungeFeed)
{
    test::installStrategies();
    const std::vector<Facet> dome = test::MeshFixture::domeFacets();
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(c.name);
        test::MeshOperation run(dome, c.strategy, 0);
        ASSERT_NE(run.op, nullptr);
        Box3D model = Box3D::emptyBox();
        for (const Facet& f : run.placedMesh())
            for (const Point3D& v : {f.vertex0, f.vertex1, f.vertex2})
                model.extend(v);
        MaterialBlock block = run.part->materialBlock();
        block.setCustom(
            true,
            Box3D::fromValues(model.minX, model.minY, model.minZ, model.maxX, model.maxY, model.maxZ + kEntryStock),
            0.0, 0.0);
        run.part->setMaterialBlock(block, false);
        run.part->updateBoundings(false);
        run.op->resetAreaToBlock();
        OperationArea area = run.op->area();
        if (c.star) {
            ASSERT_TRUE(
                area.addPolygon(test::starOutline((model.minX + model.maxX) / 2, (model.minY + model.maxY) / 2,
                                                  0.4 * std::min(model.maxX - model.minX, model.maxY - model.minY)),
                                true));
            area.setMethod(OperationArea::Freeform, nullptr);
        }
        run.op->setArea(area);
        run.op->setBorders(3, 0.0, 0.0, 0.0, 0.0);
        if (c.layers) {
            run.op->setUseRoughingLayers(true);
            run.op->setRoughingLayerMethod(1, kEntryLayerHeight);
        }
        run.op->setSpeeds(kEntryFeedMmPerS, 10000);
        run.op->setPlungeRate(kEntryPlungePercent);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);

        // Straight down onto a cut from where a lift or a link has brought the tool, ending below
        // the block's top (a cut's end there is in the stock: nothing above the top was ever
        // part of it), faster than the plunge feed. A chain's entry comes down onto its layer's
        // top at the full feed, through what the layer above cut away: roughing layers lie a
        // layer height apart from the block's top down.
        const double top = model.maxZ + kEntryStock;
        auto ontoLayerTop = [&](double z) {
            const double k = (top - z) / kEntryLayerHeight;
            return c.layers && std::abs(k - std::round(k)) * kEntryLayerHeight < 1e-3;
        };
        const auto& moves = run.op->toolpathRoot()->movements().movements();
        int plunges = 0, fast = 0;
        std::string first;
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const TCMovementBaseData &a = moves[i - 1], &b = moves[i];
            // the way down from where a lift or a link has brought the tool
            if (!isCut(b) || isCut(a) || std::hypot(b.x() - a.x(), b.y() - a.y()) > 1e-6 || b.z() > a.z() - 1e-3
                || b.z() > top - 1e-3 || ontoLayerTop(b.z()))
                continue;
            ++plunges;
            if (b.feedFactor() > kEntryPlungePercent / 100.0 && fast++ == 0)
                first = "movement " + std::to_string(i) + " down " + std::to_string(a.z() - b.z()) + " mm at "
                        + std::to_string(b.feedFactor()) + " of the feed";
        }
        EXPECT_GT(plunges, 0);
        EXPECT_EQ(fast, 0) << "of " << plunges << " plunges, the first " << first;

        // Every other way down into the stock, as the machine makes the moves: a link's last
        // piece down onto a chain's start among them.
        test::MachineMoveRules rules;
        rules.blockTopZ = top;
        rules.stockExtent = test::MachineMoveRules::Extent{model.minX, model.minY, model.maxX, model.maxY};
        rules.feedMmPerMin = 60.0 * kEntryFeedMmPerS;
        rules.plungeRatePercent = kEntryPlungePercent;
        rules.cutterRadius = run.op->cutter()->getFluteRadius();
        rules.cornerRadius = test::cutterCornerRadius(*run.op->cutter());
        std::vector<test::MachineMove> machine{{"the lift", false, moves.front().x(), moves.front().y(), top + 10.0}};
        for (std::size_t i = 0; i < moves.size(); ++i)
            machine.push_back({"movement " + std::to_string(i), !moves[i].isRapid(), moves[i].x(), moves[i].y(),
                               moves[i].z(), 0.0, moves[i].feedFactor() * rules.feedMmPerMin, false});
        EXPECT_EQ(test::checkMachineMoves(machine, rules).text(), "");
    }
    test::removeStrategies();
}

} // namespace
} // namespace kelvora::toolpath
