#pragma once
// What a part's design and its project's machine allow the part's program, for the machine-side
// check, in the program's frame (the part's offsets added, as the NC writer adds them; on a
// rotary part Z less the axis's Z, the Z offset, is the radius). For the suites that link the model.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "model/operation/operation_base.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/machine_moves_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora::test {

// How high a cutter's end stands above its tip at its radius.
inline double cutterRim(const Cutter& cutter)
{
    const double r = cutter.getFluteRadius(), tip = cutter.getTipRadius();
    const double cot = 1.0 / std::tan(cutter.getCuttingAngle() * M_PI / 180.0);
    switch (cutter.getType()) {
    case CutterType::BallNose: return r;
    case CutterType::BallNoseFlatTip: return r - tip;
    case CutterType::ConicalVBit:
    case CutterType::ConicalBallTip: return r * cot;
    case CutterType::ConicalFlatTip: return (r - tip) * cot;
    case CutterType::Flat:
    case CutterType::Special: break;
    }
    return 0.0;
}

// The radius of a cutter's rounded end: a ball's radius, a ball nose with a flat tip's corner,
// 0 for the rest (a V-bit's end counts as flat).
inline double cutterCornerRadius(const Cutter& cutter)
{
    switch (cutter.getType()) {
    case CutterType::BallNose: return cutter.getFluteRadius();
    case CutterType::BallNoseFlatTip: return std::min(cutter.getBallHeight(), cutter.getFluteRadius());
    default: return 0.0;
    }
}

// The block's top; no cut below its bottom less the rim of the lowest reaching cutter (the
// height of its end at its radius: a ball's tip a radius below the bottom where the path's
// borders take its centre over the block's edge); the smallest cutter's end; the fastest feed
// and the largest plunge rate among the parts' operations, so that several operations in one
// program are each held to no more than their own; and A within a turn unless the machine lets it exceed 360 degrees. A
// relief is held to the block's bottom too: round the picture its paths cut down to the block's
// lowest machining height to free the relief (the bitmap wizard's scenario holds the cuts over
// the picture itself to its grey levels).
inline MachineMoveRules machineRulesOf(const std::vector<const Part*>& parts)
{
    MachineMoveRules rules;
    bool first = true;
    for (const Part* part : parts) {
        for (int k = 0; k < part->numberOfOperations(); ++k) {
            const MaterialBlock& block = part->materialBlock();
            const OperationBase& op = *part->operation(k);
            double x = 0.0, y = 0.0, z = 0.0, a = 0.0;
            op.getPartOffsets(x, y, z, &a);
            const bool rotary = op.usesRotationAxis();
            const double top = (rotary ? block.maxR() : block.topZ()) + z;
            const double rim = op.cutter() ? cutterRim(*op.cutter()) : 0.0;
            const double bottom = rotary ? 0.0 : block.bottomZ();
            const double lowest = bottom + z - rim;
            rules.blockTopZ = first ? top : std::max(rules.blockTopZ, top);
            // the stock's extent in the plane: every part's block, as one box round them all
            const MachineMoveRules::Extent own{block.minX() + x, block.minY() + y, block.maxX() + x, block.maxY() + y};
            const MachineMoveRules::Extent all = first ? own : *rules.stockExtent;
            rules.stockExtent = MachineMoveRules::Extent{std::min(all.minX, own.minX), std::min(all.minY, own.minY),
                                                         std::max(all.maxX, own.maxX), std::max(all.maxY, own.maxY)};
            if (rotary) {
                rules.rotary = true;
                rules.rotaryAxisZ = z;
                if (block.isBoxCylinder())
                    rules.rotarySection = MachineMoveRules::Section{block.box().minY, block.box().maxY,
                                                                    block.box().minZ, block.box().maxZ};
            }
            // the smallest cutter's end: where several cut, no less cut away than it swept
            if (const Cutter* cutter = op.cutter();
                cutter && (first || cutter->getFluteRadius() < rules.cutterRadius)) {
                rules.cutterRadius = cutter->getFluteRadius();
                rules.cornerRadius = cutterCornerRadius(*cutter);
            }
            rules.lowestZ = first ? lowest : std::min(*rules.lowestZ, lowest);
            rules.feedMmPerMin = std::max(rules.feedMmPerMin, 60.0 * op.feedrate());
            rules.plungeRatePercent = first ? op.plungeRate() : std::max(rules.plungeRatePercent, op.plungeRate());
            first = false;
        }
    }
    const KvProject* project = parts.empty() ? nullptr : parts.front()->project();
    if (const MillingMachine* machine = project ? project->millingMachine() : nullptr) {
        rules.minimumFeed = 60.0 * machine->getMinimumFeedrate();
        rules.aWithinOneTurn = !machine->getRotationAxisExceeds360();
    }
    return rules;
}

inline MachineMoveRules machineRulesOf(const Part& part)
{
    return machineRulesOf(std::vector<const Part*>{&part});
}

} // namespace kelvora::test
