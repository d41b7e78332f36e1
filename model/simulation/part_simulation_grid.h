#pragma once
// The material-removal simulation of a part machined without the rotation axis: a height field
// over the material block, lowered by stamping each simulated operation's cutter grid along its
// movements. Afterwards it is compared with the model (the comparison grid, a CAD grid of the
// part's geometry at the same nodes) to class each cell triangle as rest material or removed
// too much.

#include "foundation/math/box3d.h"
#include "grid/bit_array.h"
#include "grid/cad_zgrid.h"
#include "grid/cutter_zgrid.h"
#include "grid/grid_result.h"
#include "grid/number_arrays.h"
#include "model/simulation/height_stamp.h"
#include "model/simulation/movement_stamps.h"
#include "model/simulation/simulation_cutter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

class IProgress;
class OperationBase;
class Part;

// The nodes of the simulation grids over the material block, the same for the height field and
// the comparison grid.
struct SimulationGridLayout {
    int rows = 0;        // nodes along X
    int columns = 0;     // nodes along Y
    double stepX = 0.0;  // mm between nodes along X
    double stepY = 0.0;  // mm between nodes along Y
    double floorZ = 0.0; // mm; the block's bottom
    double topZ = 0.0;   // mm; the block's top
};

// The part's geometry rasterised at the simulation's nodes (the translation (originX, originY)
// moves the placed facets into grid coordinates).
class PartSimulationComparisonGrid : public CadZGrid {
public:
    explicit PartSimulationComparisonGrid(Part* part) : m_part(part) {}
    ~PartSimulationComparisonGrid() override = default;

    // ambientLevel and bottomLimit in mm; inverseMilling: the part is machined from below.
    void setUp(const SimulationGridLayout& layout, double ambientLevel, double bottomLimit, bool inverseMilling);
    // Done, or Cancelled with the grid reset.
    GridResult calculate(IProgress* progress, int from, int to);

private:
    Part* m_part;
    Box3D m_block;
    double m_originX = 0.0;
    double m_originY = 0.0;
};

class PartSimulationGrid : public DoubleArray2D {
public:
    explicit PartSimulationGrid(Part* part);
    ~PartSimulationGrid() override;

    void setUp(int rows, int columns, double stepX, double stepY, double floorZ, double topZ, CadZGrid* modelGrid);
    // Cuts the part's simulation list, incrementally when only operations were appended.
    // Done or Cancelled.
    GridResult calculate(IProgress* progress, int from, int to);
    // Fills the two triangle class arrays from the part's check flags and tolerances.
    void compare();
    void invalidate(bool outdated);
    bool isOutdated() const { return m_simulationOutdated; }
    bool isComparisonOutdated() const { return m_comparisonOutdated; }
    void setComparisonOutdated(bool outdated) { m_comparisonOutdated = outdated; }
    void reset();
    void release();
    bool isOperationSimulated(const OperationBase* operation) const;
    bool removeOperation(const OperationBase* operation);
    const std::vector<OperationBase*>& simulatedOperations() const { return m_simulatedOperations; }
    std::uint64_t estimateMemory() const;
    std::uint64_t estimateCutterGridMemory(const OperationBase* operation) const;
    // The same at the steps a set-up will give the grid, before it has them.
    std::uint64_t estimateMemory(double stepX, double stepY) const;
    std::uint64_t estimateCutterGridMemory(const OperationBase* operation, double stepX, double stepY) const;

    // Cuts one movement list with a cutter already sampled at the simulation steps, the rows
    // split over threadCount threads (the result does not depend on it). Done or Cancelled.
    GridResult cutMovements(const SimulationOperationData& data, CutterZGrid& cutterGrid, IProgress* progress, int from,
                            int to, int threadCount);
    // The cutter grid of an operation at the simulation steps; false when out of memory.
    bool buildCutterGrid(const SimulationOperationData& data, CutterZGrid& cutterGrid) const;
    // Plain set-up for callers without a part list (one full grid at topZ).
    void prepare(int rows, int columns, double stepX, double stepY, double floorZ, double topZ, double originX,
                 double originY);

    const BitBooleanArray2D& diagonals() const { return m_diagonals; }
    BitBooleanArray2D& diagonals() { return m_diagonals; }
    const ByteArray2D& firstTriangleClass() const { return m_firstTriangleClass; }
    const ByteArray2D& secondTriangleClass() const { return m_secondTriangleClass; }
    void updateDiagonals();
    double stepX() const { return m_stepX; }
    double stepY() const { return m_stepY; }
    double floorZ() const { return m_floorZ; }
    double topZ() const { return m_topZ; }
    double originX() const { return m_originX; }
    double originY() const { return m_originY; }

private:
    GridResult simulateOperation(OperationBase* operation, IProgress* progress, int from, int to);
    bool isIncremental() const;
    double edgeDeviationX(int i, int j) const;
    double edgeDeviationY(int i, int j) const;

    ByteArray2D m_firstTriangleClass;
    ByteArray2D m_secondTriangleClass;
    BitBooleanArray2D m_diagonals;
    bool m_simulationOutdated = true;
    bool m_comparisonOutdated = true;
    Part* m_part;
    CadZGrid* m_modelGrid = nullptr;
    std::vector<OperationBase*> m_simulatedOperations;
    int m_rowsSet = -1;
    int m_columnsSet = -1;
    double m_stepX = 0.0;
    double m_stepY = 0.0;
    double m_floorZ = 0.0;
    double m_topZ = 0.0;
    int m_lastRow = 0;
    int m_lastColumn = 0;
    double m_originX = 0.0;
    double m_originY = 0.0;
    bool m_checkRemoved = false;
    bool m_checkRest = false;
    double m_removedTolerance = 0.0;
    double m_restTolerance = 0.0;
    SimulationPointMapping m_mapping; // of the movements being cut
    bool m_noOperations = false;
};

} // namespace kelvora
