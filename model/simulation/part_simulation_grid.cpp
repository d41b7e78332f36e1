/*
 * Computes the part's heights at the grid nodes, cuts the block's height field with operations,
 * and measures the gap between the two. setUp stores the sizes, calculate allocates or reuses the
 * field, cuts the operations and picks the cell diagonals, and compare then reads heights,
 * diagonals and model grid to class the cell triangles. The list of operations already cut decides
 * whether a later calculate may add to the field or must start from a full block. Two flags record
 * separately whether the cutting and the comparison are out of date. Cutting runs as a pipeline of
 * two movement blocks, one applied while the next is made.
 */
#include "model/simulation/part_simulation_grid.h"

#include "drivers/cutter.h"
#include "foundation/core/progress.h"
#include "geometry/facet.h"
#include "foundation/platform/row_parallel.h"
#include "grid/simulation/grid_triangulator.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/simulation/height_stamp.h"
#include "toolpath/core/type_root.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <future>

namespace kelvora {

namespace {

// Movements stamped at once: one block is applied while the next is made. Bounds the stamp
// buffers and sets how often progress is reported.
constexpr std::size_t kMovementBlock = 1u << 19;
// Bands of nodes per thread: more bands balance threads that the machine slows unevenly, but
// stamps reaching over a band's edge are walked in both bands.
constexpr int kBandsPerThread = 1;

// The stamps of one block of movements.
struct StampBlock {
    // make fills the three members together and apply only reads them, so one block can be applied
    // while the other is being filled.
    std::vector<HeightStamp> stamps;
    LeadingTables leading;
    std::vector<StampGroup> groups;
};

} // namespace

// ---- comparison grid ----

void PartSimulationComparisonGrid::setUp(const SimulationGridLayout& layout, double ambientLevel, double bottomLimit,
                                         bool inverseMilling)
{
    const int rows = layout.rows, columns = layout.columns;
    setup(CadGridFrame{.nominalRows = rows,
                       .nominalColumns = columns,
                       .stepX = layout.stepX,
                       .stepY = layout.stepY,
                       .blockBottomZ = layout.floorZ,
                       .blockTopZ = layout.topZ,
                       .floorValue = ambientLevel,
                       .bottomLimit = bottomLimit,
                       .invertZ = inverseMilling});
    const MaterialBlock& block = m_part->materialBlock();
    // The box stays in part coordinates for the facet test in calculate, while the origin shifts
    // the block's lowest X and Y to grid coordinate 0. A block starting at X = -20 gives an origin
    // of 20.
    m_block = block.box();
    m_originX = -block.minX();
    m_originY = -block.minY();
    allocate(rows, columns, false);
}

GridResult PartSimulationComparisonGrid::calculate(IProgress* progress, int from, int to)
{
    const PartGeometrySettings& settings = m_part->geometrySettings();
    const std::size_t count = settings.facetCount();
    // The progress range is split into 80% for facets, the next 10% for inversion and the last 10%
    // for clamping. From 0 to 100 these stages end at 80, 90 and 100.
    const double facetShare = 0.8 * (to - from);
    const bool skipBackFaces = m_part->project() != nullptr && m_part->project()->skipBackfaces();
    for (std::size_t i = 0; i < count; ++i) {
        Facet f;
        settings.facet(i, f, true);
        if (skipBackFaces && f.facesDown())
            continue;
        const Point3D* v[3] = {&f.vertex0, &f.vertex1, &f.vertex2};
        // The comparisons are strict, so a facet that only touches the block's border is kept. A
        // facet is dropped only when its three vertices lie beyond the same side; one with
        // vertices beyond different sides still goes to the rasteriser.
        auto allBeyond = [&](auto coordinate, double low, double high) {
            return std::all_of(v, v + 3, [&](const Point3D* p) { return coordinate(*p) < low; })
                   || std::all_of(v, v + 3, [&](const Point3D* p) { return coordinate(*p) > high; });
        };
        if (allBeyond([](const Point3D& p) { return p.y; }, m_block.minY, m_block.maxY)
            || allBeyond([](const Point3D& p) { return p.x; }, m_block.minX, m_block.maxX))
            continue;
        // The shift must follow the box test, since the box is in part coordinates and the
        // rasteriser works in grid coordinates.
        f.translate(m_originX, m_originY, 0.0);
        rasterizeTriangle(f);
        // The divisor is at least 1, so a single facet does not divide by zero. With five facets
        // and a range of 0 to 100, i = 2 reports 2 * 80 / 4 = 40.
        const int percent = from + int(double(i) * facetShare / double(std::max<std::size_t>(count - 1, 1)));
        if (progress != nullptr && !progress->setPercentage(percent)) {
            reset();
            return GridResult::Cancelled;
        }
    }
    const int inverseEnd = from + int(0.9 * (to - from));
    // Inversion comes before clamping, so the limits are applied to the heights in their final
    // orientation.
    if (invertsZ() && invertZ(progress, from + int(facetShare), inverseEnd) != GridResult::Done)
        return GridResult::Cancelled;
    if (clampAllRows(progress, inverseEnd, to) != GridResult::Done)
        return GridResult::Cancelled;
    // The dirty mark is cleared only here, after the last stage has finished; a cancelled run
    // leaves before this line.
    setDirty(false);
    if (progress != nullptr)
        progress->setPercentage(to);
    return GridResult::Done;
}

// ---- height field ----

PartSimulationGrid::PartSimulationGrid(Part* part) : m_part(part) {}

PartSimulationGrid::~PartSimulationGrid() = default;

// Only stores the layout; the field itself is allocated and filled by calculate. The model grid is
// kept as a plain pointer and is not owned, so it has to stay alive until compare has read it.
void PartSimulationGrid::setUp(int rows, int columns, double stepX, double stepY, double floorZ, double topZ,
                               CadZGrid* modelGrid)
{
    m_noOperations = m_part->simulatedOperations().empty();
    if (m_noOperations) {
        // One cell covering the block.
        stepY *= columns;
        // The step has to be multiplied before the count is overwritten. With 101 columns at 0.5
        // mm, the result is 2 columns 50.5 mm apart.
        columns = 2;
        stepX *= rows;
        rows = 2;
    }
    // Heights cut on another layout cannot be extended. Emptying the list makes isIncremental
    // answer false, so the next calculate refills the whole field. The steps and levels are
    // compared exactly, so even a tiny change starts over.
    if (rows != m_rowsSet || columns != m_columnsSet || stepX != m_stepX || stepY != m_stepY || floorZ != m_floorZ
        || topZ != m_topZ)
        m_simulatedOperations.clear();
    m_rowsSet = rows;
    m_columnsSet = columns;
    m_stepX = stepX;
    m_stepY = stepY;
    m_floorZ = floorZ;
    m_topZ = topZ;
    // These are the indices of the last nodes, not counts; compare and the edge deviations use
    // them as their bounds.
    m_lastRow = rows - 1;
    m_lastColumn = columns - 1;
    m_modelGrid = modelGrid;
}

// Unlike setUp, this allocates at once and takes the origin from the caller instead of the
// material block, so it never touches the part. cutMovements can follow directly, and
// updateDiagonals afterwards if the diagonals are wanted.
void PartSimulationGrid::prepare(int rows, int columns, double stepX, double stepY, double floorZ, double topZ,
                                 double originX, double originY)
{
    m_rowsSet = rows;
    m_columnsSet = columns;
    m_stepX = stepX;
    m_stepY = stepY;
    m_floorZ = floorZ;
    m_topZ = topZ;
    m_lastRow = rows - 1;
    m_lastColumn = columns - 1;
    m_originX = originX;
    m_originY = originY;
    resizeAndFill(rows, columns, topZ);
    m_diagonals.resize(rows, columns, false);
}

// Cut material cannot be put back, so the old field is reusable only if everything cut into it is
// still in the part's list and the list has grown. After cutting {A, B}, a list {A, B, C} needs
// only C, while {A, C} starts over because it is no longer than the old list. Order is not
// compared, because nodes are lowered by minimum and the sequence of cuts does not change the
// result.
bool PartSimulationGrid::isIncremental() const
{
    const std::vector<OperationBase*>& list = m_part->simulatedOperations();
    if (isEmpty() || m_simulatedOperations.empty() || m_simulatedOperations.size() >= list.size())
        return false;
    return std::all_of(m_simulatedOperations.begin(), m_simulatedOperations.end(), [&](OperationBase* op) {
        return op != nullptr && std::find(list.begin(), list.end(), op) != list.end();
    });
}

GridResult PartSimulationGrid::calculate(IProgress* progress, int from, int to)
{
    if (progress != nullptr) {
        progress->setCaption(3);
        progress->setPercentage(from);
    }
    const MaterialBlock& block = m_part->materialBlock();
    m_originX = -block.minX();
    m_originY = -block.minY();
    const std::vector<OperationBase*>& list = m_part->simulatedOperations();
    std::vector<OperationBase*> toCut;
    if (isIncremental()) {
        for (OperationBase* op : list)
            if (op != nullptr
                && std::find(m_simulatedOperations.begin(), m_simulatedOperations.end(), op)
                       == m_simulatedOperations.end())
                toCut.push_back(op);
    } else {
        // A full run starts from an uncut block, with each node at the top level.
        resizeAndFill(m_rowsSet, m_columnsSet, m_topZ);
        m_diagonals.resize(m_rowsSet, m_columnsSet, false);
        m_diagonals.clearAll();
        for (OperationBase* op : list)
            if (op != nullptr)
                toCut.push_back(op);
    }
    m_simulatedOperations = list;
    // The mesh is marked stale before cutting begins, so it is also stale if the run is cancelled
    // halfway.
    m_part->markTriangulationOutOfDate();
    ++from;
    if (progress != nullptr)
        progress->setPercentage(from);

    // Progress is shared out by movement count, summed in 64 bits. The zero test further down
    // avoids a division when no operation has movements.
    std::int64_t total = 0;
    for (OperationBase* op : toCut)
        total += op->toolpathMovementCount();
    // The running start stays a double, so the fractions cut off for one operation are not lost to
    // the next. From 1 to 100 with 100 and 300 movements, the shares are 24.75 and 74.25, and the
    // ranges become 1 to 25 and 25 to 100.
    double start = from;
    for (OperationBase* op : toCut) {
        const double share = total > 0 ? double(to - from) * op->toolpathMovementCount() / double(total) : 0.0;
        if (simulateOperation(op, progress, int(start), int(start + share)) == GridResult::Cancelled)
            return GridResult::Cancelled;
        start += share;
    }
    // The diagonals depend on the final heights, so they are chosen once, after the last
    // operation.
    updateDiagonals();
    m_simulationOutdated = false;
    return GridResult::Done;
}

// Samples the cutter at the field's own steps, so that cutter nodes fall on field nodes when
// stamped. A laser gets a single node.
bool PartSimulationGrid::buildCutterGrid(const SimulationOperationData& data, CutterZGrid& cutterGrid) const
{
    const Cutter& cutter = *data.cutter;
    int rows = 1;
    int columns = 1;
    if (!data.laser) {
        // The holder may be wider than the cutter, so the larger of the two sets the extent.
        const double radius = std::max(cutter.getEnvelopeDiameter(data.includeShaft), data.holderWidth) / 2.0;
        // The count is odd, which puts the cutter's axis on the middle node. The small subtraction
        // keeps rounding noise from adding a ring of nodes: radius 5 at step 0.5 gives 21 rows
        // even if the quotient comes out a hair above 10, while radius 5.2 gives ceil(10.4) = 11
        // and so 23.
        rows = 2 * int(std::ceil(radius / m_stepX - 1e-9)) + 1;
        columns = 2 * int(std::ceil(radius / m_stepY - 1e-9)) + 1;
    }
    CutterGridOptions options;
    options.specialAlongX = data.specialAlongX;
    // Special cutters are sampled without shaft and collet. The motor depends on the collet
    // option, so it drops out for them as well.
    options.includeShaft = data.includeShaft && !cutter.isSpecial();
    options.includeCollet = data.includeCollet && !cutter.isSpecial();
    options.includeMotor = data.includeMotor && options.includeCollet;
    options.machine = &data.holder;
    if (cutterGrid.calculate(cutter, rows, columns, m_stepX, m_stepY, options) != GridResult::Done)
        return false;
    if (cutter.isHotWireOrHorizontal()) {
        // Their reference point is the centre, not the lowest point.
        const double half = cutter.getEnvelopeDiameter(false) / 2.0;
        // Nodes holding NO_VALUE are left out of the shift, so the marker can still be recognised
        // afterwards.
        cutterGrid.addExceptValue(half, NO_VALUE);
    }
    return true;
}

GridResult PartSimulationGrid::simulateOperation(OperationBase* operation, IProgress* progress, int from, int to)
{
    const SimulationOperationData data = simulationDataOf(*operation);
    // The first movement only gives the starting position, so a list needs at least two entries to
    // cut anything. An operation without a cutter counts as done, not as an error.
    if (data.cutter == nullptr || data.movements.size() < 2)
        return GridResult::Done;
    CutterZGrid cutterGrid;
    // A failed cutter grid leaves as an exception, because GridResult here tells the caller only
    // about finishing or cancelling.
    if (!buildCutterGrid(data, cutterGrid))
        throw std::bad_alloc();
    const GridResult result = cutMovements(data, cutterGrid, progress, from, to, defaultThreadCount());
    if (result == GridResult::Cancelled)
        m_simulationOutdated = true;
    return result;
}

// Works on the field as it stands, so the caller must have allocated it. The movements are turned
// into stamps block by block, and the stamps are applied in bands of nodes by several threads. A
// cancelled run leaves the field partly cut and marked outdated.
GridResult PartSimulationGrid::cutMovements(const SimulationOperationData& data, CutterZGrid& cutter,
                                            IProgress* progress, int from, int to, int threadCount)
{
    const std::span<const toolpath::TCMovementBaseData> moves = data.movements;
    if (moves.size() < 2)
        return GridResult::Done;
    m_mapping.stepX = m_stepX;
    m_mapping.stepY = m_stepY;
    m_mapping.offsetX = m_originX;
    m_mapping.offsetY = m_originY;
    m_mapping.laser = data.laser;
    m_mapping.bitmapLaser = data.bitmapLaser;
    // The part may be null here, as the direct callers need none; the laser depth is then 0.
    m_mapping.laserDepth = m_part != nullptr ? laserDepthFor(m_part->materialBlock(), data.vector) : 0.0;

    const int threads = std::max(1, threadCount);
    const int rows = getNumRows();
    const int columns = getNumColumns();
    StampRunTables runs(cutter);
    // Stamps lower nodes by minimum only, so bands of nodes are independent. The bands split
    // the axis most runs move along: a block's movements may lie close together across it,
    // but each run crosses the bands along it, so all threads find work.
    auto apply = [&](const StampBlock& block) {
        // Counts the stamps that move along X and along Y to choose the band axis. Groups with a
        // negative step belong to neither direction and have no say; a tie goes to bands of rows.
        std::size_t alongX = 0;
        std::size_t alongY = 0;
        for (const StampGroup& g : block.groups)
            if (g.step >= 0)
                (g.step <= StepMinusX ? alongX : alongY) += g.count;
        const bool rowBands = alongX >= alongY;
        const int extent = rowBands ? rows : columns;
        // The bands are limited so that small grids are not cut into slivers: 100 nodes give at
        // most 3 bands. With 1000 nodes and 8 threads there are 8 bands of 125 rows. Across
        // columns the size is rounded up to 128, and the last band covers columns 896 to 999.
        const int bands = std::clamp(extent / 32, 1, kBandsPerThread * threads);
        // Whole cache lines per band where the bands split the rows' doubles.
        const int size = rowBands ? (extent + bands - 1) / bands : ((extent + bands - 1) / bands + 7) / 8 * 8;
        forEachChunk((extent + size - 1) / size, 1, threads, [&](int first, int last) {
            for (int b = first; b <= last; ++b) {
                const int lo = b * size;
                // Band limits are inclusive, and the last band is cut off at the grid's edge.
                const int hi = std::min(extent, lo + size) - 1;
                const GridBand band = rowBands ? GridBand{lo, hi, 0, columns - 1} : GridBand{0, rows - 1, lo, hi};
                applyStamps(*this, block.stamps, block.groups, block.leading, cutter, &runs, band);
            }
        });
    };

    // The stamper starts at the first movement and receives the rest in consecutive pieces, so
    // make must be called in movement order, without gaps.
    MovementStamper stamper(m_mapping, cutter, moves[0]);
    const std::size_t count = moves.size();
    // Two blocks swap roles, so their buffers are reused and no more than two blocks of stamps
    // exist at a time.
    std::array<StampBlock, 2> blocks;
    auto make = [&](std::size_t start, StampBlock& block) {
        const std::size_t end = std::min(count, start + kMovementBlock);
        stamper.stamp(moves.subspan(start, end - start), end == count, block.stamps, block.leading);
        // Linking builds the tables of shapes not seen before; the stamping reads only those
        // of its own block's shapes, built already.
        runs.link(block.stamps, block.leading);
        groupStamps(block.stamps, cutter, true, block.groups);
    };
    make(1, blocks[0]);
    std::size_t current = 0;
    // Starts at 1 because movement 0 is only the starting position. With 1000000 movements, the
    // first block covers 1 to 524288 and the second 524289 to 999999.
    for (std::size_t blockStart = 1; blockStart < count; blockStart += kMovementBlock, current ^= 1) {
        const std::size_t blockEnd = std::min(count, blockStart + kMovementBlock);
        StampBlock& block = blocks[current];
        if (threads == 1) {
            apply(block);
            if (blockEnd < count)
                make(blockEnd, blocks[current ^ 1]);
        } else {
            // The next block is made while this one is applied; the cutter's leading tables
            // that making rewrites are not read by the stamping.
            auto applying = std::async(std::launch::async, [&] { apply(block); });
            if (blockEnd < count)
                make(blockEnd, blocks[current ^ 1]);
            // Waiting here keeps the blocks from swapping while one is still being read, and
            // passes on an exception thrown during stamping. If make throws instead, the future's
            // destructor still waits for the task, so the captured references stay valid until it
            // ends.
            applying.get();
        }
        // No task is running at this point, so cancelling can return at once; a next block already
        // made is simply dropped.
        if (progress != nullptr
            && !progress->setPercentage(from + int(double(to - from) * double(blockEnd) / double(count)))) {
            m_simulationOutdated = true;
            return GridResult::Cancelled;
        }
    }
    return GridResult::Done;
}

// Stores one bit per cell, picked from its four corner heights. The last row and column of nodes
// start no cell, so the loops stop one short of them.
void PartSimulationGrid::updateDiagonals()
{
    const int rows = getNumRows();
    const int columns = getNumColumns();
    m_diagonals.resize(rows, columns, false);
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j + 1 < columns; ++j)
            m_diagonals.set(i, j, chooseDiagonal(get(i, j), get(i + 1, j), get(i, j + 1), get(i + 1, j + 1)));
}

void PartSimulationGrid::invalidate(bool outdated)
{
    m_simulationOutdated = outdated;
    m_comparisonOutdated = outdated;
}

// The heights stay in memory, but with an empty list the next calculate cannot be incremental and
// refills them.
void PartSimulationGrid::reset()
{
    invalidate(true);
    m_simulatedOperations.clear();
}

void PartSimulationGrid::release()
{
    clear();
    m_diagonals.clear();
    reset();
}

bool PartSimulationGrid::isOperationSimulated(const OperationBase* operation) const
{
    return std::find(m_simulatedOperations.begin(), m_simulatedOperations.end(), operation)
           != m_simulatedOperations.end();
}

// The entry is set to null rather than erased, because a null makes isIncremental answer false.
// Suppose B is removed from {A, B, C} and D is added to the part: an erased list {A, C} would pass
// as a subset of {A, C, D}, and B's cut would stay in the field.
bool PartSimulationGrid::removeOperation(const OperationBase* operation)
{
    auto it = std::find(m_simulatedOperations.begin(), m_simulatedOperations.end(), operation);
    if (it == m_simulatedOperations.end())
        return false;
    *it = nullptr;
    invalidate(true);
    return true;
}

std::uint64_t PartSimulationGrid::estimateCutterGridMemory(const OperationBase* operation) const
{
    return estimateCutterGridMemory(operation, m_stepX, m_stepY);
}

// Takes the steps as arguments so that a layout can be judged before setUp stores it. Without a
// cutter or with a step that is not positive, the estimate is 0.
std::uint64_t PartSimulationGrid::estimateCutterGridMemory(const OperationBase* operation, double stepX,
                                                           double stepY) const
{
    const Cutter* cutter = operation->cutter();
    if (cutter == nullptr || stepX <= 0 || stepY <= 0)
        return 0;
    std::uint64_t r = 1;
    std::uint64_t c = 1;
    if (!cutter->isLaser()) {
        const SimulationOperationData data = simulationDataOf(*operation);
        const double radius = std::max(cutter->getEnvelopeDiameter(false), data.holderWidth) / 2.0;
        r = 2 * std::uint64_t(std::ceil(radius / stepX)) + 1;
        c = 2 * std::uint64_t(std::ceil(radius / stepY)) + 1;
    }
    // The terms are computed in 64 bits, so fine steps do not overflow an int. For 21 by 21 nodes
    // the sum is 462 + 11088 + 55 = 11605.
    return 22 * r + 12 * (2 * r * c + r + c) + r * c / 8;
}

std::uint64_t PartSimulationGrid::estimateMemory() const
{
    return estimateMemory(m_stepX, m_stepY);
}

// Takes the largest value rather than the sum, because simulateOperation holds one cutter grid at
// a time and frees it before the next operation.
std::uint64_t PartSimulationGrid::estimateMemory(double stepX, double stepY) const
{
    std::uint64_t most = 0;
    for (const OperationBase* op : m_part->simulatedOperations())
        if (op != nullptr)
            most = std::max(most, estimateCutterGridMemory(op, stepX, stepY));
    return most;
}

// ---- comparison ----

void PartSimulationGrid::compare()
{
    // The settings are copied into members, so the classes reflect the part's tolerances at this
    // moment; a later change needs another compare.
    m_checkRemoved = m_part->simulationCheckForRemoved();
    m_checkRest = m_part->simulationCheckForRest();
    m_removedTolerance = m_part->simulationToleranceForRemoved();
    m_restTolerance = m_part->simulationToleranceForRest();
    if (!m_checkRemoved && !m_checkRest) {
        m_comparisonOutdated = false;
        return;
    }
    const int rows = getNumRows();
    const int columns = getNumColumns();
    m_firstTriangleClass.resize(rows, columns);
    m_secondTriangleClass.resize(rows, columns);
    // The model is read at the same indices as the field, so it must be at least as large. Without
    // a usable model no triangle is classed. The qualified calls ask the underlying array for its
    // size.
    if (m_modelGrid == nullptr || m_modelGrid->DoubleArray2D::getNumRows() < rows
        || m_modelGrid->DoubleArray2D::getNumColumns() < columns) {
        m_comparisonOutdated = false;
        return;
    }
    // Class 0 is within tolerance, 1 is rest material and 2 is removed too much. With a rest
    // tolerance of 0.1 and a removed tolerance of 0.05, a deviation of 0.2 gives 1, -0.08 gives 2
    // and -0.03 gives 0.
    auto classOf = [this](double deviation) -> std::uint8_t {
        if (std::fabs(deviation) <= 1e-4)
            return 0;
        std::uint8_t c = 0;
        if (deviation > m_restTolerance)
            c = 1;
        if (deviation < -m_removedTolerance)
            c = 2;
        return c;
    };
    for (int i = 0; i < m_lastRow && i + 1 < rows; ++i)
        for (int j = 0; j < m_lastColumn && j + 1 < columns; ++j) {
            // A triangle's deviation is the mean of its two edges along the grid axes; the
            // diagonal is not measured. A set bit means the diagonal joins (i + 1, j) and (i, j +
            // 1), so the first triangle has its Y edge at row i; a clear bit moves that edge to
            // row i + 1. The diagonals must therefore match the current heights.
            const bool bit = m_diagonals.get(i, j);
            const double xEdge = edgeDeviationX(i, j);
            const double first = (xEdge + (bit ? edgeDeviationY(i, j) : edgeDeviationY(i + 1, j))) / 2.0;
            const double xEdge2 = edgeDeviationX(i, j + 1);
            const double second = (xEdge2 + (bit ? edgeDeviationY(i + 1, j) : edgeDeviationY(i, j))) / 2.0;
            m_firstTriangleClass.set(i, j, classOf(first));
            m_secondTriangleClass.set(i, j, classOf(second));
        }
    m_comparisonOutdated = false;
}

namespace {

// Deviation of a simulated edge from the model in the edge's vertical plane; positive when the
// simulation lies above the model. s and m hold the heights along the line of nodes (clamped at
// the floor), i the edge's first node.
template <class Sim, class Model>
double edgeDeviation(int i, int lastNode, double step, double equalTolerance, Sim s, Model m)
{
    const double s0 = s(i);
    const double s1 = s(i + 1);
    const double m0 = m(i);
    const double m1 = m(i + 1);
    if (std::fabs(s0 - m0) <= 1e-4 && std::fabs(s1 - m1) <= 1e-4)
        return 0.0;
    const double sMid = (s0 + s1) / 2.0;
    const double mMid = (m0 + m1) / 2.0;
    // A nearly level edge has an almost vertical perpendicular, so the height difference serves
    // directly. This also keeps du away from zero in the slope below.
    if (std::fabs(s0 - s1) <= equalTolerance)
        return sMid - mMid;
    // The perpendicular through the edge's midpoint: M + t * (-(s1 - s0), step).
    const double mu = i * step + step / 2.0;
    const double du = -(s1 - s0);
    const double dv = step;
    const double slope = dv / du;
    // Crosses the perpendicular with the model segment from node k to k + 1. Take step 1, a
    // simulated edge rising from 2 to 3 and a level model at 2: the perpendicular from (0.5, 2.5)
    // meets the model at (1, 2), so the distance is 0.707, although the vertical gap is 0.5.
    auto intersect = [&](int k, double& distance) {
        const double u0 = k * step;
        const double z0 = m(k);
        const double eu = step;
        const double ez = m(k + 1) - z0;
        // mu + t du = u0 + q eu ; sMid + t dv = z0 + q ez
        const double det = du * (-ez) - dv * (-eu);
        // A determinant near zero means the perpendicular runs parallel to the segment and cannot
        // cross it.
        if (std::fabs(det) < 1e-15)
            return false;
        const double ru = u0 - mu;
        const double rz = z0 - sMid;
        const double t = (ru * (-ez) - rz * (-eu)) / det;
        const double q = (du * rz - dv * ru) / det;
        // The small margin accepts a crossing exactly at a node, which rounding could otherwise
        // place just outside both neighbouring segments.
        if (q < -1e-12 || q > 1.0 + 1e-12)
            return false;
        const double iu = mu + t * du;
        const double iz = sMid + t * dv;
        const double d = std::hypot(iu - mu, iz - sMid);
        // A crossing on the upward side of the perpendicular means the model lies above the
        // simulation, so the distance turns negative.
        const bool rising = (slope < 0 && iu < mu) || (slope > 0 && iu > mu);
        distance = rising ? -d : d;
        return true;
    };
    double distance = 0.0;
    if (intersect(i, distance))
        return distance;
    // If the segment directly above or below is missed, the search follows the perpendicular
    // towards the model: downwards when the simulation is higher, upwards when it is lower. The
    // slope tells which way along the nodes that leads, and the first crossing found wins.
    const bool forward = (sMid > mMid && slope < 0) || (sMid <= mMid && slope > 0);
    if (forward) {
        for (int k = i + 1; k < lastNode - 1; ++k)
            if (intersect(k, distance))
                return distance;
    } else {
        for (int k = i - 1; k > 0; --k)
            if (intersect(k, distance))
                return distance;
    }
    return 0.0;
}

} // namespace

double PartSimulationGrid::edgeDeviationX(int i, int j) const
{
    const DoubleArray2D& model = *m_modelGrid;
    // Both heights are raised to the floor first, so depth below the block does not count. With
    // the floor at 0, a simulation at -0.5 and a model at -3 both read 0 and show no deviation.
    return edgeDeviation(
        i, m_lastRow, m_stepX, 1e-6, [&](int k) { return std::max(get(k, j), m_floorZ); },
        [&](int k) { return std::max(model.get(k, j), m_floorZ); });
}

double PartSimulationGrid::edgeDeviationY(int i, int j) const
{
    const DoubleArray2D& model = *m_modelGrid;
    return edgeDeviation(
        j, m_lastColumn, m_stepY, 1e-4, [&](int k) { return std::max(get(i, k), m_floorZ); },
        [&](int k) { return std::max(model.get(i, k), m_floorZ); });
}

} // namespace kelvora
