/*
 * Clears from a voxel model of the block the cells that the cutter sweeps. setUp() only fixes
 * dimensions and offsets; calculate() then sizes the bits, shapes a cylindrical block and passes
 * the operations to simulateOperation(). There each movement becomes a pair of voxel points, swept
 * by cutLinear() while the angle holds and by cutRotary() when it turns, and both clear bits
 * through the stamp methods. The recorded list of operations decides whether a later calculate()
 * adds to the grid or starts again from solid material.
 */
#include "model/simulation/part_simulation_3d_grid.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/core/progress.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "toolpath/core/type_root.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

// An odd count gives the section a middle row and column, which computeRowLimits() relies on when
// it mirrors one half onto the other.
int makeOdd(int n)
{
    return n % 2 == 0 ? n + 1 : n;
}

// Nearest when v is within 1e-4 of a whole number, else up.
int roundUpUnlessWhole(double v)
{
    // 75.00005 gives 75, where a plain ceil would add a cell for rounding noise; 75.6 gives 76.
    const double r = std::round(v);
    return std::fabs(v - r) <= 1e-4 ? int(r) : int(std::ceil(v));
}

} // namespace

PartSimulation3DGrid::PartSimulation3DGrid(Part* part) : m_part(part) {}

PartSimulation3DGrid::~PartSimulation3DGrid() = default;

// The longer of Y and Z sets the voxel size, so that side is a whole number of cells and the step
// is only approximate. With sizeY 50, sizeZ 30 and step 0.4, ny is 126 made odd, 127, the voxel is
// 50 / 126 = 0.397, and nz is 77.
void PartSimulation3DGrid::setUp(double step, const Box3D& box, bool radiusCylinder)
{
    // Read from the part here, so the list of operations must be chosen before this call.
    m_noOperations = m_part->simulatedOperations().empty();
    const double sizeX = box.sizeX();
    const double sizeY = box.sizeY();
    const double sizeZ = box.sizeZ();
    int ny = 0;
    int nz = 0;
    double voxel = 0.0;
    if (sizeY > sizeZ) {
        ny = makeOdd(int(std::lround(sizeY / step + 1)));
        voxel = sizeY / (ny - 1);
        nz = makeOdd(int(std::ceil(sizeZ / voxel + 1)));
    } else {
        nz = makeOdd(int(std::lround(sizeZ / step + 1)));
        voxel = sizeZ / (nz - 1);
        // A square section takes the same count both ways. Otherwise a quotient of 100.0000001
        // would pass through ceil and makeOdd() to 103 cells instead of 101.
        ny = std::fabs(sizeY - sizeZ) <= 1e-4 ? nz : makeOdd(int(std::ceil(sizeY / voxel + 1)));
    }
    const int fullNx = roundUpUnlessWhole(sizeX / voxel) + 1;
    int nx = fullNx;
    const int sectionY = ny;
    const int sectionZ = nz;
    // With nothing to cut, all slices are alike and two are enough. A box also shrinks to 3 by 3
    // cells, while a cylinder keeps its full section to stay round.
    if (m_noOperations) {
        nx = 2;
        if (!radiusCylinder)
            ny = nz = 3;
    }
    m_originX = -box.minX;
    // An unchanged layout keeps the bits and the recorded operations, so the next calculate() can
    // still be incremental.
    if (nx == m_nx && ny == m_ny && nz == m_nz && voxel == m_voxelSize && radiusCylinder == m_radiusCylinder)
        return;
    // An empty record forces calculate() to rebuild; the old bits belong to another layout.
    m_simulatedOperations.clear();
    m_nx = nx;
    m_ny = ny;
    m_nz = nz;
    m_voxelSize = voxel;
    m_radiusCylinder = radiusCylinder;
    // The few cells of the reduced grid are stretched to span the block, so the spacings may
    // differ from m_voxelSize.
    m_dx = m_noOperations ? fullNx * voxel : voxel;
    m_dy = m_dz = voxel;
    if (m_noOperations && !radiusCylinder) {
        m_dy = sectionY * voxel / 2.0;
        m_dz = sectionZ * voxel / 2.0;
    }
    m_halfDy = m_dy / 2.0;
    m_halfDz = m_dz / 2.0;
    m_lastX = nx - 1;
    m_lastY = ny - 1;
    m_lastZ = nz - 1;
    // Puts the box centre on the middle cell: adding the offset to centerY leaves m_lastY half
    // cells.
    m_offsetY = m_lastY * m_halfDy - box.centerY();
    m_offsetZ = m_lastZ * m_halfDz - box.centerZ();
}

GridResult PartSimulation3DGrid::calculate(IProgress* progress, int from, int to)
{
    if (progress != nullptr) {
        progress->setCaption(3);
        progress->setPercentage(from);
    }
    const std::vector<OperationBase*>& list = m_part->simulatedOperations();
    // Adding to the grid is allowed only if each operation cut before is still listed and the list
    // has grown. Cutting only clears bits, so the new operations can simply follow. A null left by
    // removeOperation() fails the test, because material that was cut away cannot be put back.
    const bool incremental = !isEmpty() && !m_simulatedOperations.empty() && m_simulatedOperations.size() < list.size()
                             && std::all_of(m_simulatedOperations.begin(), m_simulatedOperations.end(), [&](auto* op) {
                                    return op != nullptr && std::find(list.begin(), list.end(), op) != list.end();
                                });
    std::vector<OperationBase*> toCut;
    for (OperationBase* op : list)
        if (op != nullptr
            && (!incremental
                || std::find(m_simulatedOperations.begin(), m_simulatedOperations.end(), op)
                       == m_simulatedOperations.end()))
            toCut.push_back(op);
    if (!incremental) {
        if (m_nx <= 0 || m_ny <= 0 || m_nz <= 0)
            return GridResult::Done; // not set up: nothing to cut into
        resize(m_nx, m_ny, m_nz, true);
        if (m_radiusCylinder)
            carveCylinder(progress);
        // Must run before any cutting, since it reads the untouched section from slice 0. An
        // incremental run keeps these limits.
        computeRowLimits();
    }
    m_simulatedOperations = list;
    m_part->markTriangulationOutOfDate();
    ++from;
    if (progress != nullptr && !progress->setPercentage(from))
        return GridResult::Cancelled;
    // At least 1, so an empty list does not divide by zero.
    const int shares = std::max<int>(1, int(list.size()));
    double start = from;
    for (OperationBase* op : toCut) {
        const double share = double(to - from) / shares;
        if (simulateOperation(*op, progress, int(start), int(start + share)) == GridResult::Cancelled)
            return GridResult::Cancelled;
        start += share;
    }
    m_simulationOutdated = false;
    return GridResult::Done;
}

// Shapes slice 0 into a disc or ring and copies it along X, which is valid only while no slice has
// been cut. Both radii are widened by half a cell.
void PartSimulation3DGrid::carveCylinder(IProgress* progress)
{
    const MaterialBlock& block = m_part->materialBlock();
    const double outer = block.topZ() + m_halfDz;
    // For a solid bar this is 0, and no distance is below it, so the centre stays filled.
    const double inner = std::max(block.bottomZ() - m_halfDz, 0.0);
    const double cy = m_lastY / 2.0;
    const double cz = m_lastZ / 2.0;
    for (int iy = 0; iy <= m_lastY; ++iy) {
        const BitRow row = getRow(0, iy);
        for (int iz = 0; iz <= m_lastZ; ++iz) {
            const double d = std::hypot((iy - cy) * m_dy, (iz - cz) * m_dz);
            if (d > outer + 1e-4 || d < inner - 1e-4)
                row.clearBit(iz);
        }
        if (progress != nullptr && progress->isCancelled())
            return;
    }
    for (int ix = 1; ix <= m_lastX; ++ix) {
        for (int iy = 0; iy <= m_lastY; ++iy) {
            const BitRow source = getRow(0, iy);
            const BitRow target = getRow(ix, iy);
            std::copy(source.bytes(), source.bytes() + source.byteCount(), const_cast<std::uint8_t*>(target.bytes()));
        }
        if (progress != nullptr && progress->isCancelled())
            return;
    }
}

// Each row up to the middle passes its first material column to its neighbours: m_rowLowZ takes it
// from the next row towards the middle, m_rowInnerZ from the previous one, plus 1. The other half
// is mirrored.
void PartSimulation3DGrid::computeRowLimits()
{
    m_rowLowZ.assign(std::size_t(m_ny), 0);
    m_rowInnerZ.assign(std::size_t(m_ny), std::int16_t(m_nz));
    const int cy = m_lastY / 2;
    // A single row has no neighbour, and cy - 1 below would be a negative index.
    if (cy < 1)
        return;
    for (int iy = 0; iy <= cy; ++iy) {
        int k = getRow(0, iy).firstIndexOf(true);
        // A row without material counts as starting past the last column.
        if (k < 0)
            k = m_nz;
        m_rowLowZ[std::size_t(std::max(iy - 1, 0))] = std::int16_t(k);
        m_rowInnerZ[std::size_t(std::min(iy + 1, cy))] = std::int16_t(k + 1);
    }
    m_rowLowZ[std::size_t(cy)] = m_rowLowZ[std::size_t(cy - 1)];
    m_rowInnerZ[0] = std::int16_t(m_nz);
    for (int m = 0; m < cy; ++m) {
        m_rowLowZ[std::size_t(m_ny - 1 - m)] = m_rowLowZ[std::size_t(m)];
        m_rowInnerZ[std::size_t(m_ny - 1 - m)] = m_rowInnerZ[std::size_t(m)];
    }
}

// Estimates the part of the progress range spent on building the cutter model, at most half. A 10
// wide cutter with cutting length 20 in a 100 x 50 x 50 box gives 2 * 0.1 * 0.4 * 0.4 = 0.032. The
// operation must have a cutter.
double PartSimulation3DGrid::cutterModelShare(const OperationBase& operation) const
{
    const Box3D box = m_part->materialBlock().box();
    const Cutter& cutter = *operation.cutter();
    const double e = cutter.getEnvelopeDiameter(false);
    auto ratio = [](double a, double b) { return b > 0 ? std::min(1.0, a / b) : 1.0; };
    const double m = std::max(cutter.getCuttingLength(), e);
    return std::min(0.5, 2.0 * ratio(e, box.sizeX()) * ratio(m, box.sizeY()) * ratio(m, box.sizeZ()));
}

void PartSimulation3DGrid::updateCrossSection(VoxelPoint& p) const
{
    // Angle 0 points along +Z and 90 degrees along +Y. floor(v + 0.5) rounds the same way on both
    // sides of zero, so positions outside the grid keep even spacing.
    p.iy = int(std::floor((std::sin(p.angle) * p.radius + m_offsetY) / m_voxelSize + 0.5));
    p.iz = int(std::floor((std::cos(p.angle) * p.radius + m_offsetZ) / m_voxelSize + 0.5));
}

// Movement x is the position along the axis, y the angle in degrees and z the radius. The offsets
// and laser settings come from simulateOperation(), so they must be set before this is called.
VoxelPoint PartSimulation3DGrid::toVoxelPoint(const toolpath::TCMovementBaseData& movement) const
{
    VoxelPoint p;
    p.ix = int(std::floor((movement.x() + m_offsetX) / m_voxelSize + 0.5));
    p.angle = movement.y() * std::numbers::pi / 180.0;
    // The half cell puts a point on the surface just outside the material: with top 10, voxel 0.5,
    // a centred box and last column 40, angle 0 gives column 41.
    p.radius = movement.z() + m_halfDz + m_radiusOffset;
    p.noCut = movement.isRapid();
    if (m_laser) {
        p.radius -= m_bitmapLaser ? movement.fraction() * m_laserDepth : m_laserDepth;
        p.noCut = p.noCut || movement.hasFlags(toolpath::TCMovementBaseData::kNoCut);
    }
    updateCrossSection(p);
    return p;
}

GridResult PartSimulation3DGrid::simulateOperation(const OperationBase& operation, IProgress* progress, int from,
                                                   int to)
{
    const SimulationOperationData data = simulationDataOf(operation);
    if (data.cutter == nullptr)
        return GridResult::Done;
    m_cutterModel = std::make_unique<CutterVoxelModel>(m_part);
    const int u = from + int(cutterModelShare(operation) * (to - from));
    if (!m_cutterModel->build(progress, from, u, operation, m_voxelSize)
        || (progress != nullptr && progress->isCancelled())) {
        // A cancelled run drops the bits and marks the result outdated, so a partly cut block is
        // not taken for a finished one.
        clear();
        m_simulationOutdated = true;
        return GridResult::Cancelled;
    }
    m_roughingLayers = data.roughingLayers;
    m_layerDepth = data.layerDepth;
    m_laser = data.laser;
    m_bitmapLaser = data.bitmapLaser;
    m_laserDepth = laserDepthFor(m_part->materialBlock(), data.vector);
    if (u < to - 10 && progress != nullptr)
        progress->setPercentage(u + 1);
    m_offsetX = m_originX;
    m_radiusOffset = data.cutter->isHotWireOrHorizontal() ? -data.cutter->getEnvelopeDiameter(false) / 2.0 : 0.0;
    const bool rotary = data.rotaryMachining;
    // A full turn as the NC output writes it: the wrap-around moves end there.
    const MillingMachine* machine = operation.millingMachine();
    const PostProcessor* post = machine != nullptr ? machine->getPostProcessor() : nullptr;
    const double fullTurn = post != nullptr ? post->roundToAResolution(360.0) : 360.0;
    const auto moves = data.movements;
    if (moves.size() < 2)
        return GridResult::Done;
    VoxelPoint previous = toVoxelPoint(moves[0]);
    const std::size_t count = moves.size();
    for (std::size_t k = 1; k < count; ++k) {
        const VoxelPoint current = toVoxelPoint(moves[k]);
        const auto& a = moves[k - 1];
        const auto& b = moves[k];
        // A milling move cuts unless both its ends are non-cutting, so the moves into and out of a
        // cut count. A laser move must also end in a cutting point.
        bool cut = !(previous.noCut && current.noCut) && !(m_laser && current.noCut);
        // A rotary move that only wraps the angle, with slice and column unchanged, must not be
        // swept as a full turn.
        if (cut && rotary && k > 1 && previous.ix == current.ix && previous.iz == current.iz
            && operation.wrapAngle(b, a, fullTurn) != 0.0)
            cut = false;
        if (cut) {
            auto near = [](double v, double w) { return std::fabs(v - w) <= 1e-6; };
            // 0 and 360 degrees are the same cutter position, so a wrap-around between them is cut
            // as a straight move.
            const bool sameAngle =
                near(a.y(), b.y())
                || (rotary && b.isWrapAround()
                    && ((near(a.y(), 0) && near(b.y(), 360)) || (near(a.y(), 360) && near(b.y(), 0))));
            if (near(previous.angle, current.angle) || sameAngle) {
                VoxelPoint start = previous;
                cutLinear(start, current);
            } else {
                cutRotary(previous, current);
            }
        }
        previous = current;
        if (progress != nullptr && k % 4096 == 0
            && !progress->setPercentage(u + int(double(to - u) * double(k) / double(count)))) {
            clear();
            m_simulationOutdated = true;
            return GridResult::Cancelled;
        }
    }
    stampCutter(previous);
    return GridResult::Done;
}

// Clears the whole cutter shape at one position, clipped to the grid. With p.iz 50 and reference z
// 5, a run starting at 2 with length 4 covers columns 47 to 50; if the last column is 48, two bits
// are cleared.
void PartSimulation3DGrid::stampCutter(const VoxelPoint& p)
{
    m_cutterModel->selectAngle(p.angle);
    const VoxelIndex ref = m_cutterModel->reference();
    const VoxelIndex size = m_cutterModel->size();
    const VoxelIndex lo{p.ix - ref.x, p.iy - ref.y, p.iz - ref.z};
    const VoxelIndex hi{lo.x + size.x - 1, lo.y + size.y - 1, lo.z + size.z - 1};
    if (hi.x < 0 || lo.x > m_lastX || hi.y < 0 || lo.y > m_lastY || hi.z < 0 || lo.z > m_lastZ)
        return;
    const int x0 = std::max(lo.x, 0);
    const int x1 = std::min(hi.x, m_lastX);
    const int y0 = std::max(lo.y, 0);
    const int y1 = std::min(hi.y, m_lastY);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            const auto [start, length] = m_cutterModel->runAt(x - lo.x, y - lo.y);
            if (length == 0)
                continue;
            const int z0 = std::max(lo.z + start, 0);
            const int z1 = std::min(lo.z + start + length - 1, m_lastZ);
            if (z0 <= z1)
                getRow(x, y).clearRange(z0, z1 - z0 + 1);
        }
}

void PartSimulation3DGrid::clearRun(int x, int y, int z0, int z1)
{
    if (x < 0 || x > m_lastX || y < 0 || y > m_lastY)
        return;
    z0 = std::max(z0, 0);
    z1 = std::min(z1, m_lastZ);
    if (z0 <= z1)
        getRow(x, y).clearRange(z0, z1 - z0 + 1);
}

// Correct only if the shape was already stamped one cell back at the same angle index; otherwise
// cells are missed.
void PartSimulation3DGrid::stampCutterStep(const VoxelPoint& p, int dX, int dY, int dZ)
{
    m_cutterModel->selectAngle(p.angle);
    const VoxelIndex ref = m_cutterModel->reference();
    const VoxelIndex size = m_cutterModel->size();
    const VoxelIndex lo{p.ix - ref.x, p.iy - ref.y, p.iz - ref.z};
    if (dZ != 0) {
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y) {
                const auto [start, length] = m_cutterModel->runAt(x, y);
                if (length == 0)
                    continue;
                // Each run moved by one cell along itself, so only its leading end is new.
                const int z = lo.z + (dZ < 0 ? start : start + length - 1);
                clearRun(lo.x + x, lo.y + y, z, z);
            }
        return;
    }
    // Walk the shape's lines from the leading face inward, clearing only what widens the
    // covered Z range, until the shape starts to narrow.
    const bool alongX = dX != 0;
    const int across = alongX ? size.y : size.x;
    const int along = alongX ? size.x : size.y;
    const int direction = alongX ? dX : dY;
    for (int a = 0; a < across; ++a) {
        bool started = false;
        int low = 0;
        int high = 0;
        for (int k = 0; k < along; ++k) {
            // Starts at the face that leads in the direction of travel.
            const int b = direction > 0 ? along - 1 - k : k;
            const int x = alongX ? b : a;
            const int y = alongX ? a : b;
            const auto [start, length] = m_cutterModel->runAt(x, y);
            if (length == 0)
                continue;
            const int end = start + length - 1;
            // The first filled line is cleared whole. If the runs from the face are 4..6, 3..7 and
            // 3..7, the second line clears only 3 and 7 and the third nothing.
            if (!started) {
                clearRun(lo.x + x, lo.y + y, lo.z + start, lo.z + end);
                low = start;
                high = end;
                started = true;
                continue;
            }
            if (start < low)
                clearRun(lo.x + x, lo.y + y, lo.z + start, lo.z + low - 1);
            if (end > high)
                clearRun(lo.x + x, lo.y + y, lo.z + high + 1, lo.z + end);
            // Shrinking by one cell does not stop the walk: with a range of 3..7, a run starting
            // at 4 continues and one starting at 5 ends it.
            const bool narrowing = start > low + 1 || end < high - 1;
            low = std::min(low, start);
            high = std::max(high, end);
            if (narrowing)
                break;
        }
    }
}

// Every stamp uses the angle of p0. The step count is the largest cell difference, so no axis
// skips a cell; equal points give one stamp.
void PartSimulation3DGrid::cutLinear(const VoxelPoint& p0, const VoxelPoint& p1)
{
    stampCutter(p0);
    const int steps = std::max({std::abs(p1.ix - p0.ix), std::abs(p1.iy - p0.iy), std::abs(p1.iz - p0.iz)});
    VoxelPoint p = p0;
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        VoxelPoint q = p0;
        q.ix = int(std::floor(p0.ix + (p1.ix - p0.ix) * t + 0.5));
        q.iy = int(std::floor(p0.iy + (p1.iy - p0.iy) * t + 0.5));
        q.iz = int(std::floor(p0.iz + (p1.iz - p0.iz) * t + 0.5));
        const int dx = q.ix - p.ix;
        const int dy = q.iy - p.iy;
        const int dz = q.iz - p.iz;
        if (dx == 0 && dy == 0 && dz == 0)
            continue;
        // Diagonal steps need a full stamp. From (0,0) to (4,2) the steps are (1,1), (1,0), (1,1),
        // (1,0), so the second and fourth take the short way.
        if (i > 1 && std::abs(dx) + std::abs(dy) + std::abs(dz) == 1)
            stampCutterStep(q, dx, dy, dz);
        else
            stampCutter(q);
        p = q;
    }
}

// Interpolates angle and radius and derives Y and Z from them, so the cutter follows an arc or
// spiral instead of a chord.
void PartSimulation3DGrid::cutRotary(const VoxelPoint& p0, const VoxelPoint& p1)
{
    const double r0 = p0.radius;
    const double r1 = p1.radius;
    const double da = std::fabs(p1.angle - p0.angle);
    const double dr = std::fabs(r1 - r0);
    // Outermost radius at which material is expected to be cut: the layer above the tool point,
    // limited by the block's top. The step count depends on it, because the arc is longest there.
    double b = std::min(std::max({std::fabs(r0), std::fabs(r1), r0 + m_layerDepth, r1 + m_layerDepth}),
                        std::max({r0, r1, m_part->materialBlock().topZ()}));
    // Corners of a box lie further out than its faces: half side 10 reaches 14.14.
    if (m_part->materialBlock().isBoxCylinder() && m_roughingLayers)
        b *= std::numbers::sqrt2;
    // Radii of opposite sign mean the path crosses the axis, so the smallest radius is 0.
    const double inner = (r0 >= 0) == (r1 >= 0) ? std::min(std::fabs(r0), std::fabs(r1)) : 0.0;
    // Keeps each step to about one voxel. At radius 20, a quarter turn with voxel 0.5 is 31.4 long
    // and takes 63 steps.
    const int steps = std::max({std::abs(p1.ix - p0.ix), std::abs(p1.iy - p0.iy), std::abs(p1.iz - p0.iz),
                                int(std::ceil(dr / m_voxelSize)), int(std::ceil(b * da / m_voxelSize)),
                                int(std::ceil(std::hypot((inner * da + b * da) / 2.0, dr) / m_voxelSize))});
    stampCutter(p0);
    VoxelPoint last = p0;
    int lastAngle = CutterVoxelModel::angleIndex(p0.angle);
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        VoxelPoint q;
        q.ix = int(std::floor(p0.ix + (p1.ix - p0.ix) * t + 0.5));
        q.angle = p0.angle + (p1.angle - p0.angle) * t;
        q.radius = r0 + (r1 - r0) * t;
        updateCrossSection(q);
        const int angle = CutterVoxelModel::angleIndex(q.angle);
        const int dx = q.ix - last.ix;
        const int dy = q.iy - last.iy;
        const int dz = q.iz - last.iz;
        // A new angle index needs a stamp even in the same cell, because the shape itself has
        // turned.
        if (dx != 0 || dy != 0 || dz != 0 || angle != lastAngle) {
            int angleChange = std::abs(angle - lastAngle);
            // Index differences are taken around the circle, so a difference of exactly fullSteps
            // counts as no turn.
            angleChange = std::min({angleChange, std::abs(angle - lastAngle + CutterVoxelModel::fullSteps),
                                    std::abs(angle - lastAngle - CutterVoxelModel::fullSteps)});
            if (i > 1 && angleChange == 0 && std::abs(dx) + std::abs(dy) + std::abs(dz) == 1)
                stampCutterStep(q, dx, dy, dz);
            else
                stampCutter(q);
            last = q;
            lastAngle = angle;
        }
    }
}

// Leaves the bits in place; the emptied record makes the next calculate() rebuild them.
void PartSimulation3DGrid::reset()
{
    m_simulationOutdated = true;
    m_simulatedOperations.clear();
}

void PartSimulation3DGrid::release()
{
    clear();
    reset();
}

// Blanks the entry instead of erasing it. After an erase the remaining entries could pass as a
// subset of a longer list, and calculate() would add to a grid that still holds the removed
// operation's cuts.
bool PartSimulation3DGrid::removeOperation(const OperationBase* operation)
{
    auto it = std::find(m_simulatedOperations.begin(), m_simulatedOperations.end(), operation);
    if (it == m_simulatedOperations.end())
        return false;
    *it = nullptr;
    m_simulationOutdated = true;
    return true;
}

// Answers from the list recorded by calculate(), which also holds operations that had no cutter
// and so cut nothing.
bool PartSimulation3DGrid::isOperationSimulated(const OperationBase* operation) const
{
    return std::find(m_simulatedOperations.begin(), m_simulatedOperations.end(), operation)
           != m_simulatedOperations.end();
}

} // namespace kelvora
