#pragma once
// The strategy inputs of a 3D operation whose calculation has just filled its grids: the part
// of the intermediate grid over the operation's area (square strategies) or the polar grid
// (round strategies), and the operation's settings for tracing it. The calculation builds them
// and hands them to the strategy object, which keeps them for as long as it traces.

#include "toolpath/core/grid_strategy_inputs.h"

#include "foundation/math/matrix4x4.h"
#include "grid/bit_array.h"
#include "grid/number_arrays.h"
#include "grid/tilt_transform.h"
#include "grid/twister.h"

#include <array>

namespace kelvora::toolpath {

// The inputs with the grids and geometry they point at.
struct OperationGridInputs : GridStrategyInputs {
    DoubleArray2D areaGrid;
    BitBooleanArray2D roundSkip;                // polar cells outside each angle's rings
    BitBooleanArray2D outsideArea;              // turned-grid nodes outside the area, tilted-grid ones left beyond it
    std::array<BitBooleanArray2D, 2> gridSkips; // the intermediate grid's masks over the area grid
    std::array<BitBooleanArray2D, 2> withOwnSkips; // the masks joined with the operation's own skips
    DoubleArray2D helixStartRing;                  // a helix's rings, every row the ring's heights
    DoubleArray2D helixEndRing;
    // Copies of what the operation's calculation keeps of the polar layout, the tilted tool, the
    // turn by the parallel angle and a bitmap laser's powers, as they stood when the grids were
    // filled; the pointers of the record above point here, never into the operation.
    Twister twister;
    ToolTiltTransform tilt; // its values alone, without the settings it was made from
    Matrix4x4 gridRotation;
    CompactFractionGrid laserPower;
};

} // namespace kelvora::toolpath
