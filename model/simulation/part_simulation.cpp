// The part's side of the simulation: resolution presets, cell sizes from the material block,
// comparison settings, the list of simulated operations, the memory estimate, the update run
// with its progress phases and the reset rules; also the view layout kept in the part.

#include "model/simulation/part_simulation.h"

#include "drivers/cutter.h"
#include "foundation/core/progress.h"
#include "model/calc/calculation_memory.h"
#include "model/settings/context_access.h"
#include "model/part/drawing_scene.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "toolpath/core/calc_job.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvora {

namespace {

// One row per kind as simulationPresetKind numbers them: 0 by default, 1 for vector-only parts, 2
// with a rotation axis. The middle column is the default, so 1000, 2000 and 700 cells.
constexpr std::array<std::array<int, 5>, 3> kPresets = {{
    {200, 500, 1000, 2000, 5000},
    {400, 1000, 2000, 4000, 10000},
    {200, 400, 700, 1200, 2000},
}};
constexpr int kViewsPerLayout[7] = {1, 4, 4, 2, 2, 3, 3};

int clampKind(int kind)
{
    return std::clamp(kind, 0, 2);
}

// An even cell count n of the side, the side's share of the resolution.
int evenCells(double resolution, double ratio)
{
    // The ratio is capped at 1, so the longer side gets the full resolution: a 200 x 100 block at
    // 1000 gets 1000 cells along X and 500 along Y.
    int n = int(std::lround(resolution * std::min(1.0, ratio)));
    // An odd count goes up, 333 to 334, and the lower limit of 2 keeps the cell size functions
    // from dividing by zero on a very thin side.
    if (n % 2 != 0)
        ++n;
    return std::max(n, 2);
}

} // namespace

void Part::SimulationDeleter::operator()(PartSimulation* simulation) const
{
    // The delete stands where part_simulation.h supplies the complete type, so the destructor runs
    // even for an owner that sees only a forward declaration.
    delete simulation;
}

void Part::makeSimulation()
{
    // The accessors below dereference m_simulation without a check, so this has to run before any
    // of them.
    m_simulation.reset(new PartSimulation(this));
}

void Part::copySimulationSettingsFrom(const Part& other)
{
    m_simulation->copySettingsFrom(*other.m_simulation);
}

int Part::simulationResolution() const
{
    return m_simulation->resolution;
}

void Part::setSimulationResolution(int cells)
{
    cells = std::max(cells, 10);
    if (cells == m_simulation->resolution)
        return;
    m_simulation->resolution = cells;
    // The cell size follows from the resolution, so the grids are released rather than cleared;
    // the early return above spares an unchanged value that loss.
    resetSimulation(true);
    setModified();
}

int Part::simulationPresetKind() const
{
    // The rotation axis is asked first, so a vector-only part with a rotation axis still uses the
    // rotary presets.
    if (useRotationAxis())
        return 2;
    return isVectorOnly() ? 1 : 0;
}

int Part::presetValue(int index, int kind)
{
    // Index and kind are both clamped: index 9 of kind 0 yields 5000, the last preset, instead of
    // reading past the table.
    return kPresets[std::size_t(clampKind(kind))][std::size_t(std::clamp(index, 0, 4))];
}

int Part::defaultResolution(int kind)
{
    return presetValue(2, kind);
}

int Part::presetIndex(int cells, int kind)
{
    if (cells <= 0)
        cells = defaultResolution(kind);
    const auto& ladder = kPresets[std::size_t(clampKind(kind))];
    // A count that is no preset of this kind gives -1, which convertResolution takes as a custom
    // value; zero or less was replaced by the default above and so gives 2.
    const auto it = std::find(ladder.begin(), ladder.end(), cells);
    return it == ladder.end() ? -1 : int(it - ladder.begin());
}

int Part::convertResolution(int cells, int fromKind, int toKind)
{
    // an empty or zero custom field reaches here as 0: the logarithm below needs a resolution
    // the part could store
    cells = std::max(cells, 10);
    const int index = presetIndex(cells, fromKind);
    // Presets move by position and not by value: 1000 of kind 0 is at index 2 and becomes 700 for
    // kind 2.
    if (index >= 0)
        return presetValue(index, toKind);
    // Four steps of a base span its preset row: 2.23607 to the fourth is about 25, from 200 to
    // 5000 or 400 to 10000, and 1.77828 to the fourth is about 10, from 200 to 2000.
    auto base = [](int kind) { return kind == 2 ? 1.77828 : 2.23607; };
    auto start = [](int kind) { return kind == 1 ? 400.0 : 200.0; };
    // A custom value keeps its fractional position on the ladder: 300 of kind 0 lies about 0.504
    // steps above 200, which for kind 2 gives about 267, rounded to the nearest 50 as 250.
    const double exponent = std::log(cells / start(fromKind)) / std::log(base(fromKind));
    const double value = std::pow(base(toKind), exponent) * start(toKind);
    return int(std::floor(value / 50.0 + 0.5) * 50.0);
}

namespace {

// Whether a check setting really changes: a switched-off check or a default tolerance ignores
// the tolerance given.
bool checkChanges(bool check, bool useDefault, double tolerance, bool storedCheck, bool storedDefault,
                  double storedTolerance)
{
    if (check == storedCheck && useDefault == storedDefault
        && (!check || useDefault || std::fabs(tolerance - storedTolerance) <= 1e-6))
        return false;
    return true;
}

} // namespace

void Part::setSimulationCheckForRemoved(bool check, bool useDefault, double tolerance)
{
    PartSimulation& s = *m_simulation;
    // When nothing counts as changed, the tolerance passed in is not stored either, and the
    // simulated heights are kept.
    if (!checkChanges(check, useDefault, tolerance, s.checkForRemoved, s.useDefaultToleranceForRemoved,
                      s.toleranceForRemoved))
        return;
    s.checkForRemoved = check;
    s.useDefaultToleranceForRemoved = useDefault;
    s.toleranceForRemoved = tolerance;
    resetSimulation(false);
    setModified();
}

void Part::setSimulationCheckForRest(bool check, bool useDefault, double tolerance)
{
    PartSimulation& s = *m_simulation;
    if (!checkChanges(check, useDefault, tolerance, s.checkForRest, s.useDefaultToleranceForRest, s.toleranceForRest))
        return;
    s.checkForRest = check;
    s.useDefaultToleranceForRest = useDefault;
    s.toleranceForRest = tolerance;
    resetSimulation(false);
    setModified();
}

bool Part::simulationCheckForRemoved() const
{
    return m_simulation->checkForRemoved;
}
bool Part::simulationCheckForRest() const
{
    return m_simulation->checkForRest;
}
bool Part::simulationUseDefaultToleranceForRemoved() const
{
    return m_simulation->useDefaultToleranceForRemoved;
}
bool Part::simulationUseDefaultToleranceForRest() const
{
    return m_simulation->useDefaultToleranceForRest;
}

double Part::simulationToleranceForRemoved() const
{
    // The stored tolerance survives while the default is in use, but callers get the default,
    // which follows the current block size.
    return m_simulation->useDefaultToleranceForRemoved ? defaultSimulationTolerance()
                                                       : m_simulation->toleranceForRemoved;
}

double Part::simulationToleranceForRest() const
{
    return m_simulation->useDefaultToleranceForRest ? defaultSimulationTolerance() : m_simulation->toleranceForRest;
}

double Part::defaultSimulationTolerance() const
{
    const Box3D box = m_materialBlock.box();
    // One thousandth of the larger XY side, so a 300 x 200 mm block gives 0.3 mm; the height plays
    // no part.
    return std::max(box.sizeX(), box.sizeY()) / 1000.0;
}

// ---- grid geometry ----

double Part::simulationCellSizeX() const
{
    const Box3D box = m_materialBlock.box();
    const double w = box.sizeX();
    const double h = box.sizeY();
    // Each side is divided by its own even count, so the steps can differ slightly: a 300 x 100
    // block at 1000 gives 0.3 in X and 100 / 334, about 0.2994, in Y. A zero second side takes
    // ratio 1 and avoids the division.
    return w / evenCells(simulationResolution(), h > 0 ? w / h : 1.0);
}

double Part::simulationCellSizeY() const
{
    const Box3D box = m_materialBlock.box();
    const double w = box.sizeX();
    const double h = box.sizeY();
    return h / evenCells(simulationResolution(), w > 0 ? h / w : 1.0);
}

int Part::simulationCellCountX() const
{
    const double step = simulationCellSizeX();
    // Counts nodes, one more than the cells: 1000 cells have 1001 nodes. Rounding undoes the
    // inexact division behind the step, and an empty side gives 0.
    return step > 0 ? int(std::lround(m_materialBlock.box().sizeX() / step)) + 1 : 0;
}

int Part::simulationCellCountY() const
{
    const double step = simulationCellSizeY();
    return step > 0 ? int(std::lround(m_materialBlock.box().sizeY() / step)) + 1 : 0;
}

double Part::rotarySimulationCellSize() const
{
    const Box3D box = m_materialBlock.box();
    const double d = std::max(box.sizeY(), box.sizeZ());
    const double l = box.sizeX();
    const double r = simulationResolution();
    if (l <= d || l <= 0)
        return d / r;
    // One step serves all three axes and divides the larger of Y and Z into whole cells: length
    // 300, d 100 and resolution 700 give round(233.3) = 233 cells across d. The lower limit of 1
    // catches a long thin block whose count rounds to 0.
    return d / std::max(1.0, std::round(d / l * r));
}

int Part::rotarySimulationCellCountX() const
{
    const double step = rotarySimulationCellSize();
    // These are cells and not nodes, so nothing is added; a partly filled cell at the end counts
    // as whole and the block stays covered.
    return step > 0 ? int(std::ceil(m_materialBlock.box().sizeX() / step)) : 0;
}

int Part::rotarySimulationCellCountY() const
{
    const double step = rotarySimulationCellSize();
    return step > 0 ? int(std::ceil(m_materialBlock.box().sizeY() / step)) : 0;
}

int Part::rotarySimulationCellCountZ() const
{
    const double step = rotarySimulationCellSize();
    return step > 0 ? int(std::ceil(m_materialBlock.box().sizeZ() / step)) : 0;
}

// ---- simulated operations and state ----

const std::vector<OperationBase*>& Part::simulatedOperations() const
{
    return m_simulation->simulatedOperations;
}

void Part::setSimulatedOperations(const std::vector<OperationBase*>& operations)
{
    // The comparison includes the order, so the same operations in another order also mark the
    // simulation as modified.
    if (operations == m_simulation->simulatedOperations)
        return;
    m_simulation->simulatedOperations = operations;
    setSimulationModified(true);
}

void Part::takeSimulatedOperationsFromGrid()
{
    // Clearing the flag leaves the meshes and the comparison alone, since setSimulationModified
    // touches those only when it is given true.
    setSimulationModified(false);
    m_simulation->simulatedOperations = gridSimulatedOperations();
}

const std::vector<OperationBase*>& Part::gridSimulatedOperations() const
{
    return useRotationAxis() ? m_simulation->voxelGrid.simulatedOperations() : m_simulation->grid.simulatedOperations();
}

void Part::forgetSimulatedOperation(const OperationBase* operation)
{
    PartSimulation& s = *m_simulation;
    // Both removals run before the test, since a short-circuiting condition would leave the
    // pointer in the second grid. The selection list is cleared of it whether or not a grid held
    // it.
    const bool inGrid = s.grid.removeOperation(operation);
    const bool inVolume = s.voxelGrid.removeOperation(operation);
    if (inGrid || inVolume)
        setSimulationModified(true);
    std::erase(s.simulatedOperations, operation);
}

bool Part::isOperationSimulated(const OperationBase* operation) const
{
    // Both grids are asked whatever the current mode, so an operation held by the grid not in use
    // still counts as simulated.
    return operation != nullptr
           && (m_simulation->grid.isOperationSimulated(operation)
               || m_simulation->voxelGrid.isOperationSimulated(operation));
}

bool Part::isCutterSimulated(const Cutter* cutter) const
{
    for (const OperationBase* op : allOperations())
        if (op->cutter() == cutter && isOperationSimulated(op))
            return true;
    return false;
}

bool Part::operationsWithoutToolpath(std::vector<OperationBase*>& out) const
{
    out.clear();
    // Null entries are skipped, and out is emptied first, so the return value speaks only of this
    // call.
    for (OperationBase* op : simulatedOperations())
        if (op != nullptr && !op->isToolpathCalculated())
            out.push_back(op);
    return !out.empty();
}

bool Part::isSimulationPristine() const
{
    // Two empty grids do not count as pristine: the word means a grid that is set up but has no
    // operation in it or selected for it.
    if (m_simulation->grid.isEmpty() && m_simulation->voxelGrid.isEmpty())
        return false;
    return gridSimulatedOperations().empty() && simulatedOperations().empty();
}

void Part::resetSimulation(bool full)
{
    // A plain reset of an untouched block would change nothing and is skipped; a full one goes on,
    // because it must also drop grids of the old size.
    if (isSimulationPristine() && !full)
        return;
    PartSimulation& s = *m_simulation;
    if (useRotationAxis()) {
        if (full)
            s.voxelGrid.release();
        else
            s.voxelGrid.reset();
    } else if (full) {
        s.grid.release();
        s.comparisonGrid.reset();
    } else {
        s.grid.reset();
    }
    // Marking the grid outdated makes the next updateSimulation set it up again, and outside
    // rotary mode it also marks the comparison dirty. The operation list is emptied directly, as
    // setSimulatedOperations would only repeat the marking.
    setSimulationModified(true);
    s.simulatedOperations.clear();
}

bool Part::isSimulationModified() const
{
    return useRotationAxis() ? m_simulation->voxelGrid.isOutdated() : m_simulation->grid.isOutdated();
}

void Part::setSimulationModified(bool modified)
{
    if (useRotationAxis()) {
        m_simulation->voxelGrid.setOutdated(modified);
    } else {
        // A change of the heights spreads to the comparison and the mesh derived from them;
        // passing false clears the grid's own flag and nothing else.
        m_simulation->grid.invalidate(modified);
        if (modified)
            markComparisonOutOfDate();
    }
    if (modified)
        markTriangulationOutOfDate();
}

void Part::markComparisonOutOfDate()
{
    if (useRotationAxis())
        return;
    // Two flags for two steps: the dirty comparison grid must be calculated anew, while the
    // outdated flag on the height grid asks for compare() to run again. comparisonNeedsUpdate and
    // restNeedsUpdate read one each.
    m_simulation->comparisonGrid.setDirty(true);
    m_simulation->grid.setComparisonOutdated(true);
    markTriangulationOutOfDate();
}

bool Part::comparisonNeedsUpdate() const
{
    return !useRotationAxis() && (simulationCheckForRemoved() || simulationCheckForRest()) && hasSimulatedOperations()
           && m_simulation->comparisonGrid.isDirty();
}

bool Part::restNeedsUpdate() const
{
    return !useRotationAxis() && (simulationCheckForRemoved() || simulationCheckForRest()) && hasSimulatedOperations()
           && m_simulation->grid.isComparisonOutdated();
}

bool Part::isTriangulationCurrent() const
{
    return useRotationAxis() ? m_simulation->voxelTriangulator.isTriangulated()
                             : m_simulation->triangulator.isTriangulated();
}

void Part::markTriangulationOutOfDate()
{
    if (useRotationAxis())
        m_simulation->voxelTriangulator.reset();
    else
        m_simulation->triangulator.reset();
}

bool Part::triangulate(IProgress* progress)
{
    return useRotationAxis() ? m_simulation->voxelTriangulator.triangulate(progress, 0, 100)
                             : m_simulation->triangulator.triangulate(progress, 0, 100);
}

Geometry* Part::simulationMesh()
{
    return useRotationAxis() ? m_simulation->voxelTriangulator.geometry() : m_simulation->triangulator.geometry();
}

bool Part::hasPendingSimulationMesh() const
{
    return useRotationAxis() ? m_simulation->voxelTriangulator.hasPendingGeometry()
                             : m_simulation->triangulator.hasPendingGeometry();
}

Geometry* Part::removedMaterialMesh()
{
    return useRotationAxis() ? nullptr : m_simulation->triangulator.removedGeometry();
}

Geometry* Part::restMaterialMesh()
{
    return useRotationAxis() ? nullptr : m_simulation->triangulator.restGeometry();
}

void Part::releaseSimulationMeshes()
{
    // Both triangulators are reset regardless of mode, unlike in markTriangulationOutOfDate, so
    // meshes left from the other mode go as well.
    m_simulation->triangulator.reset();
    m_simulation->voxelTriangulator.reset();
}

PartSimulationGrid& Part::simulationGrid()
{
    return m_simulation->grid;
}

PartSimulation3DGrid& Part::simulation3DGrid()
{
    return m_simulation->voxelGrid;
}

// Meshes are built around the scene centre, where float vertices keep their precision, and
// moved back by it afterwards.
Point3D Part::simulationDisplayOffset() const
{
    // For the flat grid the base moves the block's lower XY corner to the origin, a corner at (10,
    // 20) giving (-10, -20, 0), and leaves Z as it is.
    const Point3D base = useRotationAxis() ? m_simulation->voxelGrid.displayOffset()
                                           : Point3D{-m_materialBlock.minX(), -m_materialBlock.minY(), 0.0};
    return base + sceneCentre();
}

// Sizes in 64-bit arithmetic: a fine grid on a large block passes 2^31 cells.
std::uint64_t Part::simulationMemoryEstimate() const
{
    const bool drawMode = simulationDrawMode();
    if (useRotationAxis()) {
        const std::uint64_t nx = std::uint64_t(std::max(0, rotarySimulationCellCountX()));
        const std::uint64_t ny = std::uint64_t(std::max(0, rotarySimulationCellCountY()));
        const std::uint64_t nz = std::uint64_t(std::max(0, rotarySimulationCellCountZ()));
        // Each column along Z is counted at nz / 8 + 32 bytes, 132 for 800 cells, plus 10 percent.
        // Dividing by 100 before multiplying keeps the intermediate value small at the cost of a
        // remainder below 100 bytes.
        const std::uint64_t base = ((nz / 8) + 32) * ny * nx / 100 * 110;
        if (!drawMode)
            return base;
        if (!hasSimulatedOperations()) {
            const std::uint64_t s = (m_materialBlock.isRadiusCylinder() ? 3 : 4) * ny * nz;
            return base + 84 * (3 * nx * (ny + nz) + s);
        }
        const std::uint64_t k = nx * ny + nz * (nx + ny);
        const Box3D box = m_materialBlock.box();
        double q = box.sizeZ() > 0 ? box.sizeY() / box.sizeZ() : 1.0;
        // The ratio is turned over when above 1, so it is the shorter of Y and Z over the longer:
        // 50 x 100 and 100 x 50 both scale the mesh by 0.5.
        if (q > 1.0)
            q = 1.0 / q;
        return base + 84 * std::uint64_t(double(9 * k / 4) * q);
    }
    const std::uint64_t x = std::uint64_t(std::max(0, simulationCellCountX()));
    const std::uint64_t y = std::uint64_t(std::max(0, simulationCellCountY()));
    const std::uint64_t c = x * y;
    // Eight bytes per node, about 4 MB for 1001 x 501 nodes; the comparison and the mesh add their
    // shares only when they are due or drawn.
    std::uint64_t total = 8 * c;
    if (comparisonNeedsUpdate())
        total += 10 * c;
    if (drawMode)
        total += 168 * (c + 2 * (x + y));
    // the steps the grid is set up with: valid also before its first set-up
    return total + m_simulation->grid.estimateMemory(simulationCellSizeX(), simulationCellSizeY());
}

// Runs the phases in order of dependence: set up the grids, calculate the heights, calculate the
// comparison, compare, build the mesh. A phase whose result is still current is skipped. Returns
// Done, Cancelled or OutOfMemory; in the last case nothing has been set up or reset.
int Part::updateSimulation(IProgress* progress)
{
    PartSimulation& s = *m_simulation;
    // The flags are read once, before the phases change the state behind them, so the work done
    // and the progress shares rest on the same answers.
    const bool d = simulationDrawMode();
    const bool m = isSimulationModified();
    const bool c = comparisonNeedsUpdate();
    const bool r = restNeedsUpdate();
    const bool rotary = useRotationAxis();
    const MaterialBlock& block = m_materialBlock;
    // On Linux an allocation beyond what the process can get is not refused where it is made:
    // a simulation that would not fit ends before its set-up allocates, as a calculation does.
    if ((m || c)
        && checkCalculationMemory(simulationMemoryEstimate(), calculationMemoryInfo(m_project)) != CalcResult::Done)
        return CalcResult::OutOfMemory;
    if (m) {
        if (rotary)
            s.voxelGrid.setUp(rotarySimulationCellSize(), block.box(), block.isRadiusCylinder());
        else
            s.grid.setUp(simulationCellCountX(), simulationCellCountY(), simulationCellSizeX(), simulationCellSizeY(),
                         block.bottomZ(), block.topZ(), &s.comparisonGrid);
    }
    // The layout repeats the node counts and steps of the height grid, rows along X, so that the
    // two grids match node for node when compare() runs.
    if (c) {
        SimulationGridLayout layout;
        layout.rows = simulationCellCountX();
        layout.columns = simulationCellCountY();
        layout.stepX = simulationCellSizeX();
        layout.stepY = simulationCellSizeY();
        layout.floorZ = block.bottomZ();
        layout.topZ = block.topZ();
        s.comparisonGrid.setUp(layout, ambientLevel(), block.bottomZ(), m_geometrySettings->inverseMilling());
    }
    const double n = double(simulatedOperations().size());
    int f = 100;
    int e = 100;
    int g = 100;
    if (n > 0) {
        // Each operation weighs 0.9 and each other phase 0.1. One operation with only a mesh to
        // follow gives f = e = g = 90: the heights fill 0 to 90 percent, the mesh 90 to 100.
        const double wc = c ? 0.1 : 0.0;
        const double wr = r ? 0.1 : 0.0;
        const double wo = 0.9 * n;
        const double wt = d ? 0.1 : 0.0;
        const double total = wc + wo + wr + wt;
        f = int(wo / total * 100);
        e = int(f + wc / total * 100);
        g = int(e + wr / total * 100);
    } else if (d) {
        // With no operations there is little before the mesh, so it reports from 5 percent on.
        f = e = g = 5;
    }
    auto cancel = [&]() {
        // Partly calculated grids must not pass for a result, so everything is released. This also
        // empties the list of simulated operations, which has to be set again before another run.
        resetSimulation(true);
        return CalcResult::Cancelled;
    };
    if (m) {
        const GridResult result = rotary ? s.voxelGrid.calculate(progress, 0, f) : s.grid.calculate(progress, 0, f);
        if (result == GridResult::Cancelled)
            return cancel();
    }
    if (c && s.comparisonGrid.calculate(progress, f, e) == GridResult::Cancelled)
        return cancel();
    // Comes after both calculations because it needs finished heights on both sides; r alone
    // repeats it without recalculating the comparison grid.
    if (!rotary && (r || c))
        s.grid.compare();
    // The mesh state is asked for only here, after the phases above, and a mesh still current is
    // kept. Without draw mode none is built.
    if (!isTriangulationCurrent() && d) {
        const bool done =
            rotary ? s.voxelTriangulator.triangulate(progress, g, 100) : s.triangulator.triangulate(progress, g, 100);
        if (!done || (progress != nullptr && progress->isCancelled()))
            return cancel();
    }
    // Phases that were skipped reported nothing, so the end is set explicitly.
    if (progress != nullptr)
        progress->setPercentage(100);
    return CalcResult::Done;
}

// ---- views ----

void Part::setWindowLayout(const int& layout)
{
    if (layout == m_windowLayout)
        return;
    m_windowLayout = layout;
    setModified();
}

int Part::numberOfViews() const
{
    // An unknown layout number falls back to the nearest valid one, so 9 counts as layout 6 with 3
    // views.
    return kViewsPerLayout[std::clamp(m_windowLayout, 0, 6)];
}

void Part::setSyncViews(bool on, int fromView)
{
    // Calling this again while syncing is already on copies nothing, even with another fromView;
    // syncViewsFrom does that.
    if (on == m_syncViews)
        return;
    m_syncViews = on;
    if (on)
        syncViewsFrom(fromView);
    setModified();
}

void Part::syncViewsFrom(int view)
{
    // A view outside the existing scenes is ignored, which protects the indexing below; the loop
    // leaves out the source so that it is not copied onto itself.
    if (view < 0 || view >= sceneCount())
        return;
    for (int v = 0; v < sceneCount(); ++v)
        if (v != view)
            m_scenes[std::size_t(v)]->copyStateFrom(*m_scenes[std::size_t(view)]);
}

} // namespace kelvora
