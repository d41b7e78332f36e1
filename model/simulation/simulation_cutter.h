#pragma once
// What the simulations read of one operation: its movements, its cutter and how the cutter
// is sampled, and where the operation's area corner lies. Gathered once per operation so the
// grids need not know the operation classes.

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
    double areaCornerX = 0.0; // minus the area's minimum X; 0 for vector operations
    double areaCornerY = 0.0;
    double areaMinimumA = 0.0; // degrees, 3D and bitmap operations
    bool vector = false;
    bool laser = false;
    bool bitmapLaser = false; // laser of a bitmap operation: the depth follows the fraction
    bool includeShaft = false;
    // The collet and motor stamp too where the operation checks them; never for special cutters.
    bool includeCollet = false;
    bool includeMotor = false;
    HolderDimensions holder;  // the machine's collet, motor and toolholder
    double holderWidth = 0.0; // the widest included holder part (mm), which the cutter grid covers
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
