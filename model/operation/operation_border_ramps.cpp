#include "model/operation/operation_border_ramps.h"

#include "grid/border_ramps.h"
#include "grid/operation_zgrid.h"
#include "grid/tilt_transform.h"
#include "grid/twister.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Offsets of the turned grid's edge tables below this are rounding, not distance.
constexpr double kNoOffset = 1e-4;
// An edge this near a node lies on it.
constexpr double kNearNode = 0.01;

bool correctsEdgesLikeAPlainGrid(const Operation& operation)
{
    // Waterlines and contours run between the nodes at the height of their own level: moved
    // sideways onto an edge they would cut into a rising surface.
    return !operation.isRoundStrategy() && !operation.isTiltAngleActive() && !operation.isWaterlineOrContourStrategy();
}

// The part of a turned grid's edge offset that moves the outermost node along its own line: a
// row side (edges 0 and 1, per column) along the grid's X axis, a column side (edges 2 and 3,
// per row) along its Y axis, inward and by one cell at most. The machine-frame X offset (row
// sides) or Y offset (column sides) is answered; 0 where the offset would move the node off its
// line (where the line meets the other pair of edges), or moves it nowhere.
double alongLineOffset(const Operation& operation, int edge, int entry)
{
    const DoubleArray& xs = operation.rotatedEdgeOffsets(edge, 0);
    const DoubleArray& ys = operation.rotatedEdgeOffsets(edge, 1);
    if (entry < 0 || entry >= xs.size() || entry >= ys.size())
        return 0.0;
    const double ox = xs.get(entry), oy = ys.get(entry);
    const double a = operation.squareStrategyParallelAngle() * DEG_TO_RAD;
    const double along = edge < 2 ? ox * std::cos(a) + oy * std::sin(a) : -ox * std::sin(a) + oy * std::cos(a);
    const double across = edge < 2 ? -ox * std::sin(a) + oy * std::cos(a) : ox * std::cos(a) + oy * std::sin(a);
    const double cell = edge < 2 ? operation.gridDistanceX() : operation.gridDistanceY();
    const bool inward = edge % 2 == 0 ? along > 0.0 : along < 0.0;
    // An edge within kNearNode of the inner neighbour leaves that node as the line's end, as on
    // a plain grid.
    if (std::fabs(across) > 1e-9 * std::max(1.0, std::fabs(along)) || !inward || std::fabs(along) > cell - kNearNode)
        return 0.0;
    const double offset = edge < 2 ? ox : oy;
    return std::fabs(offset) <= kNoOffset ? 0.0 : offset;
}

// Whether the operation grid holds no model at a cell of the intermediate grid laid over it.
bool noModelAt(const OperationZGrid* grid, int row, int column)
{
    return !grid || row >= grid->getNumRows() || column >= grid->getNumColumns() || grid->isNoModelCell(row, column);
}

BorderRampSettings rampSettings(const Operation& operation, BorderRampForm form)
{
    BorderRampSettings s;
    s.enabled = true;
    s.form = form;
    s.stepX = operation.gridDistanceX();
    s.stepY = operation.gridDistanceY();
    s.topLevel = operation.effectiveAreaTop();
    return s;
}

BorderRampSettings rotatedRampSettings(const Operation& operation, const InterZGrid& inter)
{
    BorderRampSettings s = rampSettings(operation, BorderRampForm::ParallelAngle);
    for (int side = 0; side < 4; ++side)
        s.modes[std::size_t(side)] = operation.borderEdgeMode(side);
    auto table = [&](DoubleArray& t, int edge, int count) {
        t.resizeAndFill(count, 0.0);
        for (int k = 0; k < count; ++k)
            t.set(k, edge < 0 ? 0.0 : alongLineOffset(operation, edge, k));
    };
    // Parallel lines: only their ends move, onto the edges they cross; along the edges beside
    // the first and last line the moved nodes would lie further apart than the grid's nodes, and
    // the straight moves between them could pass under a surface that bulges between. Block and
    // crosswise paths run both ways: each end node moves along its own line.
    const bool linesAlongX = operation.strategy() == ParallelX || operation.strategy() == ParallelXReversed;
    const bool both = !operation.isParallelStrategy();
    table(s.startRowOffsets, linesAlongX || both ? 0 : -1, inter.getNumColumns());
    table(s.endRowOffsets, linesAlongX || both ? 1 : -1, inter.getNumColumns());
    table(s.startColumnOffsets, linesAlongX && !both ? -1 : 2, inter.getNumRows());
    table(s.endColumnOffsets, linesAlongX && !both ? -1 : 3, inter.getNumRows());
    return s;
}

bool rotatedEdgeExtentsFit(const InterZGrid& inter)
{
    return inter.firstRowPerColumn().size() == inter.getNumColumns()
           && inter.lastRowPerColumn().size() == inter.getNumColumns()
           && inter.firstColumnPerRow().size() == inter.getNumRows()
           && inter.lastColumnPerRow().size() == inter.getNumRows();
}

// The top the ramps stop at in the row: on a tilted part the area's top slanted into the tool's
// frame, as the strategies' layers have it.
double rampTopAt(const BorderRampSettings& s, int row)
{
    const int i = row + s.rowOffset;
    if (s.rampMode && s.topLevels && i >= 0 && i < s.topLevels->size())
        return s.topLevels->get(i);
    return s.topLevel;
}

// Whether the border node is moved onto its edge: only where its ramp gives the tool's height
// there. Where that lies above the area's top the ramp stops at the top, and the tool would
// stand lower than the model at the edge: the node keeps its place.
bool movesOntoEdge(const InterZGrid& inter, const BorderRampSettings& s, int row, int column)
{
    double height = 0.0, beforeCap = 0.0;
    return inter.rampHeight(s, row, column, height, &beforeCap) && beforeCap <= rampTopAt(s, row) + 1e-9;
}

// The columns of a tilted grid beyond its Y sides and their ramps. The tilt turns the part about
// Y: the Y sides keep their place in the tool's frame and only their nodes move, across the
// rows. The X sides slant there; the band the tiltable layer holds its chains to ends the rows.
struct TiltedEdges {
    int firstColumn = 0; // of the intermediate grid: the nodes beyond the start Y and end Y sides
    int lastColumn = 0;
    DoubleArray topLevels; // per intermediate grid row
    BorderRampSettings settings;
};

bool tiltedRampSettings(const Operation& operation, const InterZGrid& inter, TiltedEdges& e)
{
    int ax = 0, ay = 0, ix = 0, iy = 0;
    operation.getAreaGridSize(ax, ay);
    operation.getGridCentreIndex(ix, iy);
    ay = std::min(ay, inter.getNumColumns() - iy);
    const int rows = inter.getNumRows();
    if (iy < 0 || ay < 3 || rows < 1)
        return false;
    e.firstColumn = iy;
    e.lastColumn = iy + ay - 1;
    BorderRampSettings& s = e.settings;
    s = rampSettings(operation, BorderRampForm::Plain);
    const OperationZGrid* grid = operation.operationZGrid();
    auto noModel = [grid](int row, int column) { return noModelAt(grid, row, column); };
    for (const int edge : {int(GridSide::StartY), int(GridSide::EndY)}) {
        s.offsets[std::size_t(edge)] = operation.borderShift(edge);
        s.modes[std::size_t(edge)] = operation.borderEdgeMode(edge);
        bool free = s.modes[std::size_t(edge)] == 1;
        const int column = edge == int(GridSide::StartY) ? e.firstColumn : e.lastColumn;
        for (int i = 0; free && i < rows; ++i)
            free = noModel(i, column);
        s.modelFree[std::size_t(edge)] = free;
    }
    const ToolTiltTransform& tilt = operation.tiltTransform();
    double originX = 0.0, originY = 0.0;
    operation.getGridOrigin(originX, originY, false);
    const double rise = tilt.cutterRise(false);
    e.topLevels.resizeAndFill(rows, 0.0);
    for (int i = 0; i < rows; ++i)
        e.topLevels.set(i, tilt.tiltedZ(i * s.stepX - originX, s.topLevel) + rise);
    s.rampMode = true;
    s.topLevels = &e.topLevels;
    s.rowOffset = 0;
    return true;
}

// The columns of the tilted grid from the first to the last beyond the Y sides, every row.
void copyTiltedEdgeColumns(const InterZGrid& inter, const TiltedEdges& e, InterZGrid& band)
{
    const int rows = inter.getNumRows(), columns = e.lastColumn - e.firstColumn + 1;
    band.initialise(rows, columns, rows, columns, e.settings.stepX, e.settings.stepY, true);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            band.set(i, j, inter.get(i, e.firstColumn + j));
}

// The ring ranges of the polar grid and the offsets of each ray's first and last ring to where
// it enters and leaves the area. A ray whose inner rings the radial thinning dropped starts
// inside the area: it has no offset there.
struct RoundEdges {
    RoundGridRanges rings;
    BorderRampSettings settings;
};

bool roundRampSettings(const Operation& operation, const InterZGrid& inter, RoundEdges& edges)
{
    const Twister& twister = operation.twister();
    const int angles = twister.count();
    int m = 0, centreY = 0;
    operation.getGridCentreIndex(m, centreY);
    if (angles < 1 || inter.getNumColumns() != angles || inter.getNumRows() < twister.ringCount() + m)
        return false;
    const double step = twister.setupValues().radialStep;
    BorderRampSettings& s = edges.settings;
    s = rampSettings(operation, BorderRampForm::Round);
    s.stepX = step;
    s.ringOffset = m;
    edges.rings.firstRing.resize(std::size_t(angles));
    edges.rings.lastRing.resize(std::size_t(angles));
    s.firstRingOffsets.resizeAndFill(angles, 0.0);
    s.lastRingOffsets.resizeAndFill(angles, 0.0);
    for (int a = 0; a < angles; ++a) {
        edges.rings.firstRing[std::size_t(a)] = twister.firstRingOf(a);
        edges.rings.lastRing[std::size_t(a)] = twister.lastRingOf(a);
        const double inner = twister.innerRemainder(a);
        const double outer = twister.outerRemainder(a);
        const bool thinned = twister.ringRadius(twister.firstRingOf(a)) > twister.minRadius(a) + 1e-9;
        if (!thinned && inner > kNoOffset && inner < step - kNearNode)
            s.firstRingOffsets.set(a, inner);
        if (outer < -kNoOffset && outer > -(step - kNearNode))
            s.lastRingOffsets.set(a, outer);
    }
    s.round = &edges.rings;
    const OperationZGrid* grid = operation.operationZGrid();
    s.noModelAt = [grid](int row, int column) { return noModelAt(grid, row, column); };
    return true;
}

} // namespace

bool usesTiltedEdgeCorrection(const Operation& operation)
{
    // A bottom-side grid lies shifted in Y, and a freeform area ends where its outline does.
    return operation.borderShiftsNeeded() && operation.isTiltAngleActive() && !operation.isParallelAngleUsed()
           && !operation.isRoundStrategy() && !operation.usesRotationAxis() && !operation.isOffsetStrategy()
           && !operation.isWaterlineOrContourStrategy() && !operation.isInverseMilling()
           && !operation.area().isFreeform()
           && (operation.borderShift(int(GridSide::StartY)) != 0.0
               || operation.borderShift(int(GridSide::EndY)) != 0.0);
}

bool usesEdgeCorrection(const Operation& operation)
{
    // A rotary part's columns are the angles of the turn: only its X sides have shifts. Where a
    // side lies a cutter's reach beyond the part's end (mode 2) the node beyond it holds the
    // floor, and the chains' ends would step down to it: there the nodes keep inside the area.
    const bool rotaryEndsFree =
        !operation.usesRotationAxis()
        || (operation.borderEdgeMode(int(GridSide::StartX)) != 2 && operation.borderEdgeMode(int(GridSide::EndX)) != 2);
    return operation.borderShiftsNeeded() && !operation.isParallelAngleUsed() && correctsEdgesLikeAPlainGrid(operation)
           && rotaryEndsFree;
}

bool usesRotatedEdgeCorrection(const Operation& operation)
{
    // A bottom-side turned grid is mirrored before it is turned: its strategies get no inputs.
    return operation.borderShiftsNeeded() && operation.isParallelAngleUsed()
           && (operation.isParallelStrategy() || operation.isBlockStrategy() || operation.isCrosswiseStrategy())
           && !operation.isInverseMilling() && !operation.usesRotationAxis() && correctsEdgesLikeAPlainGrid(operation);
}

bool usesRoundEdgeCorrection(const Operation& operation)
{
    // Only the radial strategies' rays end at the first and last ring. The circular ones run
    // along the rings: where a ring runs along an edge, its moved nodes lie further apart than
    // the grid's, and the moves between them pass under a surface that bulges between (30 µm
    // with a ball over a bracket's edge). A freeform area ends where its outline does, not where
    // the rays leave its box.
    return operation.isRadialStrategy() && operation.usesBorders() && !operation.area().isFreeform()
           && !operation.isTiltAngleActive() && !operation.usesRotationAxis() && !operation.isInverseMilling();
}

std::vector<EdgeNodeShift> roundEdgeShifts(const Operation& operation, const InterZGrid& inter)
{
    std::vector<EdgeNodeShift> shifts;
    RoundEdges edges;
    if (!usesRoundEdgeCorrection(operation) || !roundRampSettings(operation, inter, edges))
        return shifts;
    const Twister& twister = operation.twister();
    const BorderRampSettings& s = edges.settings;
    for (int a = 0; a < twister.count(); ++a) {
        const int first = edges.rings.firstRing[std::size_t(a)];
        const int last = edges.rings.lastRing[std::size_t(a)];
        const int ends[] = {first, last};
        for (int k = 0; k < (first == last ? 1 : 2); ++k) {
            const int ring = ends[k];
            if (!inter.borderSide(s, ring + s.ringOffset, a).applies
                || !movesOntoEdge(inter, s, ring + s.ringOffset, a))
                continue;
            const double d = k == 0 ? s.firstRingOffsets.get(a) : s.lastRingOffsets.get(a);
            const double direction = twister.direction(a);
            shifts.push_back({ring, a, d * std::cos(direction), d * std::sin(direction)});
        }
    }
    std::sort(shifts.begin(), shifts.end(), [](const EdgeNodeShift& p, const EdgeNodeShift& q) {
        return p.row != q.row ? p.row < q.row : p.column < q.column;
    });
    return shifts;
}

std::vector<EdgeNodeShift> rotatedEdgeShifts(const Operation& operation, const InterZGrid& inter)
{
    std::vector<EdgeNodeShift> shifts;
    if (!usesRotatedEdgeCorrection(operation) || !rotatedEdgeExtentsFit(inter))
        return shifts;
    const BorderRampSettings s = rotatedRampSettings(operation, inter);
    for (int i = 0; i < inter.getNumRows(); ++i)
        for (int j = 0; j < inter.getNumColumns(); ++j) {
            const BorderSide side = inter.borderSide(s, i, j);
            // only where the node was raised for the edge: elsewhere its height is its own
            if (!side.applies || !movesOntoEdge(inter, s, i, j))
                continue;
            // the one offset the ramp used (a corner between opposite moves takes the column's)
            const bool columnMove =
                side.rowOffset == 0.0 || (side.columnOffset != 0.0 && side.rowOffset * side.columnOffset < 0.0);
            const int edge = columnMove ? (side.columnSide > 0 ? 2 : 3) : (side.rowSide > 0 ? 0 : 1);
            const int entry = columnMove ? i : j;
            shifts.push_back({i, j, operation.rotatedEdgeOffsets(edge, 0).get(entry),
                              operation.rotatedEdgeOffsets(edge, 1).get(entry)});
        }
    return shifts;
}

std::vector<TiltedEdgeNode> tiltedEdgeNodes(const Operation& operation, const InterZGrid& inter)
{
    std::vector<TiltedEdgeNode> nodes;
    TiltedEdges e;
    if (!usesTiltedEdgeCorrection(operation) || !tiltedRampSettings(operation, inter, e))
        return nodes;
    const BorderRampSettings& s = e.settings;
    InterZGrid band(&operation.gridSettings(), false);
    copyTiltedEdgeColumns(inter, e, band);
    const int last = band.getNumColumns() - 1;
    for (int i = 0; i < inter.getNumRows(); ++i)
        for (const int j : {0, last}) {
            const double dy = s.offsets[std::size_t(j == 0 ? GridSide::StartY : GridSide::EndY)];
            if (dy == 0.0)
                continue;
            // The grid holds the ramped heights: a node that its ramp left below the row's top
            // has the tool's height at the edge; one raised to the top or above it stays, and
            // is not traced (it lies outside the area). A shift too small to ramp moves it anyway.
            const bool moves = !band.borderSide(s, i, j).applies || band.get(i, j) < rampTopAt(s, i) - 1e-9;
            nodes.push_back({i, e.firstColumn + j, moves ? dy : 0.0, moves});
        }
    return nodes;
}

void computeOperationBorderRamps(const Operation& operation, InterZGrid& inter)
{
    if (usesTiltedEdgeCorrection(operation)) {
        TiltedEdges e;
        if (!tiltedRampSettings(operation, inter, e))
            return;
        InterZGrid band(&operation.gridSettings(), false);
        copyTiltedEdgeColumns(inter, e, band);
        band.computeBorderRamps(e.settings);
        for (int i = 0; i < inter.getNumRows(); ++i)
            for (const int j : {0, band.getNumColumns() - 1})
                inter.set(i, e.firstColumn + j, band.get(i, j));
        return;
    }
    if (usesRoundEdgeCorrection(operation)) {
        RoundEdges edges;
        if (roundRampSettings(operation, inter, edges))
            inter.computeBorderRamps(edges.settings);
        return;
    }
    if (usesRotatedEdgeCorrection(operation)) {
        // the first and last node of each line of the turned grid, in place
        if (rotatedEdgeExtentsFit(inter))
            inter.computeBorderRamps(rotatedRampSettings(operation, inter));
        return;
    }
    if (!usesEdgeCorrection(operation))
        return;
    int ax = 0, ay = 0, ix = 0, iy = 0;
    operation.getAreaGridSize(ax, ay);
    operation.getGridCentreIndex(ix, iy);
    if (operation.usesRotationAxis())
        iy = 0;
    ax = std::min(ax, inter.getNumRows() - ix);
    ay = std::min(ay, inter.getNumColumns() - iy);
    if (ix < 0 || iy < 0 || ax < 1 || ay < 1)
        return;

    BorderRampSettings s = rampSettings(operation, BorderRampForm::Plain);
    // A side in mode 1 with no model along its whole line takes its height from inside.
    const OperationZGrid* grid = operation.operationZGrid();
    auto noModel = [grid](int row, int column) { return noModelAt(grid, row, column); };
    for (int edge = 0; edge < 4; ++edge) {
        s.offsets[std::size_t(edge)] = operation.borderShift(edge);
        s.modes[std::size_t(edge)] = operation.borderEdgeMode(edge);
        bool free = s.modes[std::size_t(edge)] == 1;
        const bool ySide = edge % 2 == 1; // a Y side is one column over every row
        const int fixed = edge == 0 ? ix : edge == 1 ? iy : edge == 2 ? ix + ax - 1 : iy + ay - 1;
        for (int k = 0; free && k < (ySide ? ax : ay); ++k)
            free = ySide ? noModel(ix + k, fixed) : noModel(fixed, iy + k);
        s.modelFree[std::size_t(edge)] = free;
    }

    // The area's own nodes, ramped at their own edges, go back into the grid.
    InterZGrid area(&operation.gridSettings(), false);
    area.initialise(ax, ay, ax, ay, s.stepX, s.stepY, false);
    for (int i = 0; i < ax; ++i)
        for (int j = 0; j < ay; ++j)
            area.set(i, j, inter.get(ix + i, iy + j));
    area.computeBorderRamps(s);
    for (int i = 0; i < ax; ++i)
        for (int j = 0; j < ay; ++j)
            inter.set(ix + i, iy + j, area.get(i, j));
}

} // namespace kelvora
