#include "model/operation/operation_pipeline_settings.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "model/operation/operation_base.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "toolpath/core/engine_custom_settings.h"

namespace kelvora {

using toolpath::PipelineSettings;
using toolpath::readEngineCustomSettings;

PipelineSettings pipelineSettingsFrom(const OperationBase& operation)
{
    PipelineSettings s;
    const OperationBase* op = &operation;
    s.root.useSort = op->useSort();
    s.root.rotary = op->usesRotationAxis();
    // a full turn of area makes the strategies join their paths across the seam
    s.root.rotaryMachining = s.root.rotary;
    if (s.root.rotaryMachining) {
        double minA = 0.0;
        double maxA = 0.0;
        op->getAreaAngleRange(minA, maxA);
        s.root.areaAngleRangeDeg = maxA - minA;
    }
    s.useRoughingLayers = op->useRoughingLayers();
    s.roughingLayerHeight = op->roughingLayerHeight();
    s.feedRate = op->feedrate();
    s.plungeRatePercent = op->plungeRate();
    s.alwaysStayLow = op->alwaysStayLow();
    s.neverStayLow = readEngineCustomSettings().neverStayLow;
    s.freeMovementHeight = op->freeMovementHeight();
    s.checkColletCollision = op->checkForColletCollision();
    if (const Part* p = op->part())
        s.materialTopZ = p->materialBlock().topZ();
    if (const MillingMachine* machine = op->millingMachine()) {
        s.subdivideLargeAngles = machine->getHasRotationAxis() && machine->getSubdivideLargeAngles();
        // the seam lies where the output writes a full turn, which its A rounding may move off 360
        if (const PostProcessor* post = machine->getPostProcessor())
            s.root.rotationRange = post->roundToAResolution(360.0);
    }
    if (const Cutter* c = op->cutter()) {
        s.cutterIsConical = c->isConical();
        s.cutterMaxDiameter = c->getMaximumDiameter();
        // the width the tip cuts flat: links over flat ground that short may stay low
        s.cutterFlatWidth = c->getBottomDiameter();
    }
    // The grid, its skip mask and the area origin belong to a 3D operation's calculation: its
    // grid inputs add them to these.
    return s;
}

} // namespace kelvora
