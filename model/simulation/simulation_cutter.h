#pragma once
// What the simulations read of one operation: its movements, its cutter and how the cutter
// is sampled. Gathered once per operation so the grids need not know the operation classes.
// The movements lie in the part's own frame (a rotary part's Y the absolute angle), the frame
// the NC output adds the part's zero point to: the grids place them by the block alone.

#include "grid/cutter_zgrid.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <span>

namespace kelvora {

class Cutter;
class MaterialBlock;
class OperationBase;

struct SimulationOperationData {
    std::span<const toolpath::TCMovementBaseData> movements;
    const Cutter* cutter = nullptr;
    bool vector = false;
    bool laser = false;
    bool bitmapLaser = false; // laser of a bitmap operation: the depth follows the fraction
    bool includeShaft = false;
    // The collet and motor stamp too where the operation checks them; never for special cutters.
    bool includeCollet = false;
    bool includeMotor = false;
    HolderDimensions holder;    // the machine's collet, motor and toolholder
    double holderWidth = 0.0;   // the widest included holder part (mm), which the cutter grid covers
    bool specialAlongX = false; // a special cutter's plane runs along X
    bool rotaryMachining = false;
    bool roughingLayers = false;
    double layerDepth = 0.0; // roughing layer height, or the cutter's maximum layer depth
};

// Nothing for an operation without cutter or calculated movements (empty span).
SimulationOperationData simulationDataOf(const OperationBase& operation);
// Depth burnt below a laser movement: min(block height / 50, 0.1 for vector work, else 0.2).
double laserDepthFor(const MaterialBlock& block, bool vectorOperation);

} // namespace kelvora
