/*
 * Copies what a simulation reads from an operation into one flat record, and works out a laser's
 * burn depth from the block. The record borrows: the movements are a view and the cutter a plain
 * pointer, so it must not outlive what they point to. Without a cutter the flags and sizes that
 * depend on one keep their defaults.
 */
#include "model/simulation/simulation_cutter.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "toolpath/core/type_root.h"

#include <algorithm>

namespace kelvora {

SimulationOperationData simulationDataOf(const OperationBase& operation)
{
    SimulationOperationData data;
    data.cutter = operation.cutter();
    if (const toolpath::TypeRoot* root = operation.toolpathRoot())
        data.movements = root->movements().movements();
    data.vector = operation.isVectorOperation();
    if (data.cutter != nullptr) {
        data.laser = data.cutter->isLaser();
        data.includeShaft = !data.cutter->isSpecial() && operation.isShaftCollisionChecked();
        data.includeCollet = !data.cutter->isSpecial() && operation.isColletCollisionPossible();
        // The motor counts only where the collet does, so a special cutter gets neither.
        data.includeMotor = data.includeCollet && operation.isMotorCollisionPossible();
        if (const MillingMachine* machine = operation.millingMachine()) {
            data.holder.colletDiameter = machine->getColletDiameter();
            data.holder.motorDiameter = machine->getMotorDiameter();
            data.holder.toolholderHeight = machine->getToolholderHeight();
        }
        // Needs both flags above to be settled; without a collet the width stays 0.
        if (data.includeCollet)
            data.holderWidth = operation.cutterClearanceWidth(0.0, 0.0, true, data.includeMotor);
        if (const auto* geometryOperation = dynamic_cast<const Operation*>(&operation))
            data.specialAlongX = data.cutter->isSpecialNonLaser()
                                 && (geometryOperation->strategy() == 0 || geometryOperation->strategy() == 10);
        data.layerDepth =
            operation.useRoughingLayers() ? operation.roughingLayerHeight() : data.cutter->getMaximumLayerDepth();
    }
    data.bitmapLaser = data.laser && operation.isBitmapOperation();
    data.rotaryMachining = operation.usesRotationAxis();
    data.roughingLayers = operation.useRoughingLayers();
    return data;
}

double laserDepthFor(const MaterialBlock& block, bool vectorOperation)
{
    // A 3 mm block gives 0.06 for either kind of work; a 20 mm block would give 0.4 and is capped
    // at 0.1 or 0.2.
    return std::min(block.heightZ() / 50.0, vectorOperation ? 0.1 : 0.2);
}

} // namespace kelvora
