#include "model/calc/operation_grid_inputs.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "grid/cutter_zgrid.h"
#include "grid/facet_cutter_drop.h"
#include "grid/height_field_cutter_drop.h"
#include "grid/off_node_drop.h"
#include "grid/operation_zgrid.h"
#include "grid/rotary_cutter_drop.h"
#include "grid/tilt_transform.h"
#include "grid/twister.h"
#include "model/calc/grid_strategy_options.h"
#include "model/calc/operation_calc_state.h"
#include "model/calc/operation_helix_inputs.h"
#include "model/calc/rotated_block.h"
#include "model/calc/tilted_grid_area.h"
#include "model/calc/tilted_level_range.h"
#include "model/operation/bitmap_operation.h"
#include "model/operation/operation.h"
#include "model/operation/operation_border_ramps.h"
#include "model/operation/operation_pipeline_settings.h"
#include "model/part/bitmap_settings.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "toolpath/core/engine_custom_settings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>

namespace kelvora {

using toolpath::GridSourceSettings;
using toolpath::OperationGridInputs;
using toolpath::PipelineSettings;
using toolpath::RoundGridInputs;
using toolpath::TiltInputs;

namespace {

// Grid values at or beyond this mark nodes without a height.
constexpr double kNoHeight = 1e300;

// The freeform outline the cuts end at: the area as drawn, or grown as far as the borders
// grow the area (by the start X and start Y borders, as the freeform mask grows; a round grid's
// mask grows by the start X border both ways). None when a border grows the area along one axis
// only, when the part is milled from below (its grid is mirrored), and for a laser whose border
// grows the area: a burn takes the power of where it ends, which a burn cut short would carry
// from beyond the outline.
void setAreaOutlineForCuts(const Operation& operation, toolpath::StrategyOptions& options)
{
    options.areaOutline.clear();
    options.areaOutlineGrowX = options.areaOutlineGrowY = 0.0;
    const OperationArea& area = operation.area();
    if (!area.isFreeform() && operation.isRoundStrategy() && !operation.isInverseMilling()
        && !operation.isTiltAngleActive() && !operation.usesLaser()) {
        // A ray's last ring lies up to a ring step beyond where the ray leaves the box its rays
        // are clipped to: the cuts end at that box instead (a burn keeps its ring).
        const Box3D& box = operation.twister().setupValues().box;
        if (box.minX < box.maxX && box.minY < box.maxY)
            options.areaOutline.push_back(
                {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}});
        return;
    }
    if (!area.isFreeform() || !area.hasPolygons() || operation.isInverseMilling())
        return;
    double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
    operation.getBorders(startX, startY, endX, endY);
    double growX = 0.0, growY = 0.0;
    constexpr double kNoBorder = 1e-6;
    if (operation.borderMethod() != 0 && std::max({startX, startY, endX, endY}) > kNoBorder) {
        growX = startX;
        growY = operation.isRoundStrategy() ? startX : startY;
        if (growX <= kNoBorder || growY <= kNoBorder || operation.usesLaser())
            return;
    }
    for (const Polyline& polygon : area.polygons()) {
        std::vector<Point2D> ring;
        for (int i = 0; i < polygon.count(); ++i)
            ring.emplace_back(polygon.getPoint(i)->x, polygon.getPoint(i)->y);
        if (ring.size() >= 3)
            options.areaOutline.push_back(std::move(ring));
    }
    options.areaOutlineGrowX = growX;
    options.areaOutlineGrowY = growY;
}

} // namespace

bool areaNodeRange(const Operation& operation, const OperationCalcState& st, const InterZGrid& inter,
                   AreaNodeRange& range)
{
    const GridFrame& f = st.frame;
    Box3D area;
    operation.getAreaBox(area);
    // The nodes inside the area: the last cell may be cut short where the area's size is no
    // whole number of cells. On a rotary part every column is one angle step of the area.
    constexpr double kSlack = 1e-6;
    int i0 = std::max(0, int(std::ceil((area.minX + f.originX) / f.dX - kSlack)));
    int i1 = std::min(inter.getNumRows() - 1, int(std::floor((area.maxX + f.originX) / f.dX + kSlack)));
    int j0 = 0, j1 = inter.getNumColumns() - 1;
    if (!st.rotary) {
        j0 = std::max(0, int(std::ceil((area.minY + f.originY) / f.dY - kSlack)));
        j1 = std::min(j1, int(std::floor((area.maxY + f.originY) / f.dY + kSlack)));
    }
    // A tilted grid's area box spans its nodes, the outermost half a cell past the area's Y
    // edges and its borders. The tilt leaves Y alone: the rows keep within the area and its
    // borders, as an untilted grid's nodes do.
    if (st.tilt && !st.rotary) {
        double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
        operation.getBorders(startX, startY, endX, endY);
        // a bottom-side grid lies shifted in Y, its origin with it
        const double shift = operation.isInverseMilling() ? operation.inverseMillingShiftY() : 0.0;
        const OperationArea& own = operation.area();
        j0 = std::max(j0, int(std::ceil((own.minY() + shift - startY + f.originY) / f.dY - kSlack)));
        j1 = std::min(j1, int(std::floor((own.maxY() + shift + endY + f.originY) / f.dY + kSlack)));
        // With the Y sides' correction the node beyond each side comes in, which its shift
        // moves onto the side.
        if (usesTiltedEdgeCorrection(operation)) {
            auto onSide = [&](int j, double shift, double side) {
                return j >= 0 && j < inter.getNumColumns() && std::fabs(j * f.dY - f.originY + shift - side) < kSlack;
            };
            if (const double s = operation.borderShift(1); s != 0.0 && onSide(j0 - 1, s, own.minY() - startY))
                --j0;
            if (const double s = operation.borderShift(3); s != 0.0 && onSide(j1 + 1, s, own.maxY() + endY))
                ++j1;
        }
    }
    // With the edge correction the outermost nodes lie a fraction of a cell beyond the edges;
    // the strategies move them onto the edges.
    if (usesEdgeCorrection(operation)) {
        int ax = 0, ay = 0, ix = 0, iy = 0;
        operation.getAreaGridSize(ax, ay);
        operation.getGridCentreIndex(ix, iy);
        i0 = std::max(0, ix);
        i1 = std::min(inter.getNumRows() - 1, ix + ax - 1);
        if (!st.rotary) {
            j0 = std::max(0, iy);
            j1 = std::min(inter.getNumColumns() - 1, iy + ay - 1);
        }
    }
    // A hot wire or horizontal cutter running along X spans the block across: one grid column
    // holds the whole area's width.
    const Cutter* cutter = operation.cutter();
    const bool oneColumn = cutter && cutter->isHotWireOrHorizontal() && operation.isSpecialParallelX() && !st.rotary;
    if (i1 <= i0 || j1 < j0 || (j1 == j0 && !oneColumn))
        return false;
    range = {i0, i1, j0, j1};
    return true;
}

namespace {

// The nodes of the operation grid over the area box: the pipeline lays the intermediate grid
// node for node over the operation grid, border cells included, while the strategies trace the
// area alone from its minimum corner.
bool copyAreaNodes(const Operation& operation, const OperationCalcState& st, const InterZGrid& inter,
                   DoubleArray2D& out, Point2D& areaMin, AreaNodeRange& r)
{
    if (!areaNodeRange(operation, st, inter, r))
        return false;
    const GridFrame& f = st.frame;
    const int i0 = r.i0, i1 = r.i1, j0 = r.j0, j1 = r.j1;
    out.resizeAndFill(i1 - i0 + 1, j1 - j0 + 1, 0.0);
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j)
            out.set(i - i0, j - j0, inter.get(i, j));
    areaMin = Point2D(i0 * f.dX - f.originX, st.rotary ? 0.0 : j0 * f.dY - f.originY);
    return true;
}

// The cells the operation leaves out itself (a laser's trimmed stretches) join the skip mask of
// each pass; (i0, j0) is the operation-grid node of the area grid's node (0, 0).
void addOwnSkipMasks(const Operation& operation, OperationGridInputs& in, int i0, int j0)
{
    const int rows = in.areaGrid.getNumRows(), columns = in.areaGrid.getNumColumns();
    for (int pass = 0; pass < 2; ++pass) {
        int firstRow = 0, firstColumn = 0;
        const BitBooleanArray2D* own = operation.ownSkipMask(pass, firstRow, firstColumn);
        if (!own)
            continue;
        BitBooleanArray2D& joined = in.withOwnSkips[std::size_t(pass)];
        joined.resize(rows, columns, false);
        const BitBooleanArray2D* given = in.options.skipMasks[std::size_t(pass)];
        for (int a = 0; a < rows; ++a)
            for (int b = 0; b < columns; ++b) {
                const int i = a + i0 - firstRow, j = b + j0 - firstColumn;
                const bool skipOwn =
                    i >= 0 && j >= 0 && i < own->getNumRows() && j < own->getNumColumns() && own->get(i, j);
                const bool skipGiven =
                    given && a < given->getNumRows() && b < given->getNumColumns() && given->get(a, b);
                if (skipOwn || skipGiven)
                    joined.setBit(a, b);
            }
        in.options.skipMasks[std::size_t(pass)] = &joined;
    }
}

// The intermediate grid's skip masks over the area grid, node (a, b) being node (a + i0, b + j0)
// of the masks, each joined with the cells the layout leaves out itself (polar cells outside
// their rings, turned-grid nodes outside the area). The crosswise strategy's second pass reads
// mask 1, the waterline and contour strategies the area alone there; a mask that skips nothing
// is left out.
// The contour strategy finds its floor cells from the tool heights it traces, not from the
// model heights of mask 2.
void addGridSkipMasks(const Operation& operation, const InterZGrid& inter, OperationGridInputs& in, int i0, int j0)
{
    const int rows = in.areaGrid.getNumRows(), columns = in.areaGrid.getNumColumns();
    const BitBooleanArray2D* layout = in.options.skipMasks[0];
    for (int k = 0; k < 2; ++k) {
        if (k == 1 && operation.strategy() != CrosswiseXY && !operation.isWaterlineOrContourStrategy())
            continue;
        const GridSkipMask& mask = inter.skipMask(k);
        const bool own = mask.isNonEmpty();
        const BitBooleanArray2D* join = layout;
        if (!own && !join)
            continue;
        BitBooleanArray2D& out = in.gridSkips[std::size_t(k)];
        out.resize(rows, columns, false);
        for (int a = 0; a < rows; ++a)
            for (int b = 0; b < columns; ++b) {
                const int i = a + i0, j = b + j0;
                const bool skipped = own && i < mask.countX() && j < mask.countY() && mask.isSkipped(i, j);
                if (skipped || (join && join->get(a, b)))
                    out.setBit(a, b);
            }
        in.options.skipMasks[std::size_t(k)] = &out;
    }
}

// A bitmap laser's powers for the traced cells; (i0, j0) is the operation-grid node of the
// area grid's node (0, 0). The power grid starts at the cutter's centre cell of the operation
// grid (on round strategies the rings alone are offset, and the area grid starts there too).
void addLaserPower(const Operation& operation, OperationGridInputs& in, int i0, int j0)
{
    GridSourceSettings& g = in.grid;
    // Every strategy a laser runs burns at its cells' powers: the operation fills and trims
    // them for any strategy (radial rays too), whether or not its dialog offers it for a laser.
    const auto* bitmap = dynamic_cast<const BitmapOperation*>(&operation);
    if (!bitmap || !bitmap->usesLaser())
        return;
    if (const Part* part = operation.part()) {
        g.bitmapLaser = true;
        g.bitmapProjectsOnGeometry = part->bitmapSettings().projectOnGeometry();
        g.bitmapZDepthsDiffer = part->bitmapSettings().zDepthsDiffer();
    }
    const CompactFractionGrid& power = bitmap->laserPowerGrid();
    if (power.getNumRows() < 1 || power.getNumColumns() < 1)
        return;
    int centreRow = 0, centreColumn = 0;
    if (!operation.isRoundStrategy())
        operation.getGridCentreIndex(centreRow, centreColumn);
    in.laserPower = power;
    g.laserPower = &in.laserPower;
    g.laserRowOffset = centreRow - i0;
    g.laserColumnOffset = centreColumn - j0;
}

// The collet check's holder contacts are kept only over the cells the toolpath passes: the
// strategies report the cells of their area grid, node (a, b) being node (a + i0, b + j0) of the
// intermediate grid; the restriction waits for the last pass of the strategy.
std::function<void(const BitBooleanArray2D&)> holderRestriction(InterZGrid* inter, int i0, int j0, int passes)
{
    struct Union {
        BitBooleanArray2D cells;
        int reported = 0;
    };
    auto state = std::make_shared<Union>();
    return [inter, i0, j0, passes, state](const BitBooleanArray2D& visited) {
        if (state->cells.getNumRows() == 0)
            state->cells.resize(inter->getNumRows(), inter->getNumColumns(), false);
        for (int a = 0; a < visited.getNumRows(); ++a)
            for (int b = 0; b < visited.getNumColumns(); ++b) {
                const int i = a + i0, j = b + j0;
                if (visited.get(a, b) && i >= 0 && j >= 0 && i < inter->getNumRows() && j < inter->getNumColumns())
                    state->cells.setBit(i, j);
            }
        if (++state->reported == passes)
            inter->restrictHolderMask(state->cells);
    };
}

// The polar grid's rings as the area grid, with the cells outside each ray's rings skipped.
// False when the grid does not hold the twister's rings and angles.
bool roundAreaGrid(const Operation& operation, const InterZGrid& inter, OperationGridInputs& in)
{
    // Ring r lies in row r + m of the polar grid, which reaches half a cutter inside the
    // first ring and beyond the last; the strategies read the rings alone.
    const Twister& twister = operation.twister();
    int m = 0, centreY = 0;
    operation.getGridCentreIndex(m, centreY);
    const int rings = twister.ringCount(), angles = twister.count();
    if (rings < 1 || angles < 1 || inter.getNumRows() < rings + m || inter.getNumColumns() != angles)
        return false;
    in.areaGrid.resizeAndFill(rings, angles, 0.0);
    in.roundSkip.resize(rings, angles, false);
    for (int r = 0; r < rings; ++r)
        for (int a = 0; a < angles; ++a) {
            in.areaGrid.set(r, a, inter.get(r + m, a));
            if (r < twister.firstRingOf(a) || r > twister.lastRingOf(a))
                in.roundSkip.setBit(r, a);
        }
    in.options.skipMasks[0] = &in.roundSkip;
    // Each ray's first and last ring move along it onto where it enters and leaves the area.
    for (const EdgeNodeShift& n : roundEdgeShifts(operation, inter))
        in.grid.boundaryCells.push_back({n.row, n.column, n.dx, n.dy});
    return true;
}

// The grid turned by the parallel angle as the area grid, whole; answers the area grid's origin.
Point2D turnedAreaGrid(const Operation& operation, const OperationCalcState& st, const InterZGrid& inter,
                       OperationGridInputs& in)
{
    const GridFrame& f = st.frame;
    // The turned grid is traced whole: node (i, j) lies at (i dX, j dY) less the origin in
    // the turned frame, which the parallel angle turns back into the machine's. Nodes
    // outside the area are skipped: the turned grid's corners reach beyond it.
    Box3D area;
    operation.getAreaBox(area);
    constexpr double kSlack = 1e-6;
    const double c = st.parallelCos, sn = st.parallelSin;
    in.areaGrid.resizeAndFill(inter.getNumRows(), inter.getNumColumns(), 0.0);
    in.outsideArea.resize(inter.getNumRows(), inter.getNumColumns(), false);
    for (int i = 0; i < inter.getNumRows(); ++i)
        for (int j = 0; j < inter.getNumColumns(); ++j) {
            in.areaGrid.set(i, j, inter.get(i, j));
            const double u = i * f.dX - f.originX, v = j * f.dY - f.originY;
            const double x = u * c - v * sn, y = u * sn + v * c;
            if (x < area.minX - kSlack || x > area.maxX + kSlack || y < area.minY - kSlack || y > area.maxY + kSlack)
                in.outsideArea.setBit(i, j);
        }
    // The outermost node of a line that the edge correction moves onto the area's edge is
    // traced there, at the height the tool needs at the edge.
    for (const EdgeNodeShift& n : rotatedEdgeShifts(operation, inter)) {
        const double u = n.row * f.dX - f.originX, v = n.column * f.dY - f.originY;
        const double x = u * c - v * sn + n.dx, y = u * sn + v * c + n.dy;
        if (x < area.minX - kSlack || x > area.maxX + kSlack || y < area.minY - kSlack || y > area.maxY + kSlack)
            continue;
        in.outsideArea.clearBit(n.row, n.column);
        in.grid.boundaryCells.push_back({n.row, n.column, n.dx, n.dy});
    }
    in.options.skipMasks[0] = &in.outsideArea;
    return Point2D(-f.originX, -f.originY);
}

// The tilted grid's nodes beyond the Y sides under the area grid: those whose ramp gives the
// tool's height at the side move onto it, the others are left out.
void addTiltedEdgeNodes(const Operation& operation, const InterZGrid& inter, OperationGridInputs& in,
                        const AreaNodeRange& r)
{
    bool skips = false;
    for (const TiltedEdgeNode& n : tiltedEdgeNodes(operation, inter)) {
        if (n.row < r.i0 || n.row > r.i1 || (n.column != r.j0 && n.column != r.j1))
            continue;
        // the node lies inside the area when its column was not taken in
        const int column = n.column - r.j0;
        if (n.moves) {
            in.grid.boundaryCells.push_back({n.row - r.i0, column, 0.0, n.dy});
            continue;
        }
        if (!skips)
            in.outsideArea.resize(in.areaGrid.getNumRows(), in.areaGrid.getNumColumns(), false);
        skips = true;
        in.outsideArea.setBit(n.row - r.i0, column);
    }
    if (skips)
        in.options.skipMasks[0] = &in.outsideArea;
}

// The area grid's heights and where the masks lie under it.
struct AreaGridPlace {
    Point2D areaMin;
    AreaNodeRange nodes; // the intermediate grid's nodes under the area grid (square grids)
    int maskRow = 0;     // the masks' node under the area grid's node (0, 0)
    int maskColumn = 0;
};

// False when the operation's grid holds no area grid to trace.
bool fillAreaGrid(const Operation& operation, const OperationCalcState& st, const InterZGrid& inter,
                  OperationGridInputs& in, AreaGridPlace& place)
{
    const GridFrame& f = st.frame;
    if (operation.isRoundStrategy())
        return roundAreaGrid(operation, inter, in);
    if (st.parallelAngle) {
        place.areaMin = turnedAreaGrid(operation, st, inter, in);
        return true;
    }
    if (!copyAreaNodes(operation, st, inter, in.areaGrid, place.areaMin, place.nodes))
        return false;
    if (st.tilt)
        addTiltedEdgeNodes(operation, inter, in, place.nodes);
    place.maskRow = int(std::lround((place.areaMin.x + f.originX) / f.dX));
    place.maskColumn = int(std::lround((place.areaMin.y + f.originY) / f.dY));
    return true;
}

struct LevelRange {
    double low = DBL_MAX;
    double high = -DBL_MAX;
};

// The grid's range over the nodes the strategies trace: the turned grid's corners beyond the
// area and the polar cells outside their rings hold no height of the part (the turned grid's
// even hold minus the largest double, which would become a layer's level). A ray's last ring
// reaches past the area's edge, where the tool falls off the part's edge: the layers go down to
// the lowest height inside the area.
LevelRange areaGridLevels(const Operation& operation, const OperationCalcState& st, const InterZGrid& inter,
                          const OperationGridInputs& in, const AreaGridPlace& place)
{
    const GridFrame& f = st.frame;
    const bool round = operation.isRoundStrategy();
    const BitBooleanArray2D* layout = in.options.skipMasks[0];
    const Box3D* polarArea = round ? &operation.twister().setupValues().areaBox : nullptr;
    auto insideArea = [&](int i, int j) {
        if (!polarArea)
            return true;
        constexpr double kSlack = 1e-6;
        const Point2D p = operation.twister().cellPosition(i, j);
        return p.x >= polarArea->minX - kSlack && p.x <= polarArea->maxX + kSlack && p.y >= polarArea->minY - kSlack
               && p.y <= polarArea->maxY + kSlack;
    };
    // A tilted grid's heights lie in the tool's frame: the range is that of the world levels
    // through them, which the strategies slant row by row into the tool's frame again. Its
    // freeform mask read the floor over the same nodes before it knew which to skip, and from
    // the same place, so that both floors agree to the last bit.
    LevelRange range;
    if (st.tilt && !round) {
        const WorldLevelRange levels =
            tiltedWorldLevelRange(inter, place.nodes, operation.tiltTransform(), {f.dX, f.dY, f.originX, f.originY});
        range.high = levels.high;
        range.low = levels.low;
        return range;
    }
    // (a round strategy on a tilted part keeps reading its rings' levels from the polar origin)
    const ToolTiltTransform* tilt = st.tilt ? &operation.tiltTransform() : nullptr;
    double insideMinZ = DBL_MAX;
    for (int i = 0; i < in.areaGrid.getNumRows(); ++i)
        for (int j = 0; j < in.areaGrid.getNumColumns(); ++j) {
            double z = in.areaGrid.get(i, j);
            if ((!tilt && layout && layout->get(i, j)) || !(std::fabs(z) < kNoHeight))
                continue;
            if (tilt)
                z = worldLevelOfTilted(*tilt, place.areaMin.x + i * f.dX, z);
            range.high = std::max(range.high, z);
            range.low = std::min(range.low, z);
            if (insideArea(i, j))
                insideMinZ = std::min(insideMinZ, z);
        }
    if (insideMinZ < DBL_MAX)
        range.low = insideMinZ;
    return range;
}

void fillPipelineSettings(const Operation& operation, const OperationCalcState& st, OperationGridInputs& in,
                          const AreaGridPlace& place)
{
    const Part* part = operation.part();
    const double blockTop = part->materialBlock().topZ();
    PipelineSettings& p = in.pipeline;
    // What every strategy reads from its operation (island sorting, staying low, the collet
    // check among them), then the grid's own values.
    p = pipelineSettingsFrom(operation);
    p.grid = &in.areaGrid;
    p.feedRate = operation.feedrate() * 60.0;
    p.materialTopZ = blockTop;
    p.freeMovementHeight = std::max(operation.freeMovementZ() - blockTop, 0.0);
    p.areaOrigin = place.areaMin;
    p.cutterMaxDiameter = operation.cutter()->getFluteDiameter();
    if (st.rotary && operation.strategy() != ParallelX) {
        p.axisThinningDistance = part->materialBlock().topZ();
        p.axisThinningSubsampling = operation.toolpathSubsampling();
    }
    if (p.checkColletCollision) {
        int i0 = place.maskRow, j0 = st.rotary ? 0 : place.maskColumn;
        if (operation.isRoundStrategy()) {
            int centreY = 0;
            operation.getGridCentreIndex(i0, centreY);
            j0 = 0;
        }
        p.restrictHolderContacts =
            holderRestriction(operation.interZGrid(), i0, j0, operation.strategy() == CrosswiseXY ? 2 : 1);
    }
    // The layer array carries the tool's tilt to NC output, which turns each layer limit into
    // the tilted frame.
    if (part->useTiltOption()) {
        double angle = 0.0, pivotX = 0.0, pivotZ = 0.0;
        operation.tiltTransform().parameters(angle, pivotX, pivotZ);
        p.tiltAngleDeg = angle;
        p.tiltPivotX = pivotX;
        p.tiltPivotZ = pivotZ;
    }
}

// A rotary part's grid source: paths spaced by the arc of one angle step. False when that
// arc or the helix passes cannot be had.
bool fillRotaryGridSource(const Operation& operation, const OperationCalcState& st, OperationGridInputs& in)
{
    const GridFrame& f = st.frame;
    GridSourceSettings& g = in.grid;
    // Paths are spaced by the arc of one angle step on the area's circumference; the
    // movements carry the angle itself.
    g.gridDistanceY = f.angleStep / 360.0 * operation.area().circumference();
    if (!(g.gridDistanceY > 0.0))
        return false;
    in.square.rotaryAngleStep = f.angleStep;
    // A turned box's reach per angle; the area grid's columns are the inter grid's angles.
    const DoubleArray& levels = st.blockRadii;
    g.materialTopByColumn.assign(levels.data(), levels.data() + levels.size());
    in.square.rotaryMinA = f.minA;
    return !st.helix || addHelixInputs(st, in);
}

// False when a rotary part's grid source cannot be had.
bool fillGridSource(const Operation& operation, const OperationCalcState& st, OperationGridInputs& in, double gridMinZ)
{
    const Cutter* cutter = operation.cutter();
    GridSourceSettings& g = in.grid;
    g.strategyType = int(operation.strategy());
    g.mainStrategy = operation.mainStrategy();
    g.cuttingDirection = operation.operationDirection();
    g.allowsAlternatingPaths = operation.allowsMeander();
    // The layers start at the area's top, whatever lies above or below it.
    g.areaTopZ = operation.effectiveAreaTop();
    g.gridMinZ = gridMinZ;
    g.roughingSkin = operation.roughingSkin();
    g.completeRoughingPerIsland = operation.completeRoughingPerIsland();
    if (!operation.isRoundStrategy() && !st.parallelAngle && usesEdgeCorrection(operation)) {
        g.hasBoundaryCorrection = true;
        for (int edge = 0; edge < 4; ++edge)
            g.boundaryShifts[std::size_t(edge)] = operation.borderShift(edge);
    }
    if (!g.boundaryCells.empty())
        g.hasBoundaryCorrection = true;
    // Chains over a freeform area are machined island by island.
    g.isFreeformArea = operation.area().isFreeform();
    g.gridDistanceX = st.frame.dX;
    g.gridDistanceY = st.frame.dY;
    if (st.rotary && !fillRotaryGridSource(operation, st, in))
        return false;
    g.toolpathDistance = operation.effectiveToolpathDistance();
    g.toolpathStepsize = operation.toolpathStepsize();
    g.usesCutterToolpathDistance = operation.usesCutterToolpathDistance();
    // Both retract heights at the operation's free movement height: a link never passes lower.
    g.freeMovementZ = operation.freeMovementZ();
    g.linkZ = operation.freeMovementZ();
    g.fluteDiameter = cutter->getFluteDiameter();
    g.highChipLoadRatePercent = operation.highChipLoadRate();
    g.protectVerticalSurfaces = operation.roughingProtectVerticalSurfaces();
    g.checkVerticalSurfacesRatio = operation.checkVerticalSurfacesRatio();
    g.verticalSurfacesRatio = operation.verticalSurfacesRatio();
    // a sphere wider than the flutes is cut off at them: its drop height steps at its rim
    g.cornersAtSteps = !(cutter->isBallNose() && std::fabs(cutter->getBallRadius() - cutter->getFluteRadius()) <= 1e-9);
    // The cutter as sampled on the grid: a small one makes the feed probe count two hits, and a
    // ramp that asks the machined cells takes the tip's first step beside its centre as margin.
    if (const CutterZGrid* shape = operation.cutterZGrid()) {
        g.cutterGridRows = shape->getNumRows();
        g.cutterCentreStep = shape->centreDrop();
    }
    g.usesRoughingRamping = operation.useRoughingRamping();
    g.rampingAngleDeg = operation.roughingRampingAngle();
    g.offsetSmoothTransitions = operation.offsetSmoothTransitions();
    g.crosswiseFirstXThenY = operation.crosswiseFirstXThenY();
    // A hot wire or horizontal cutter is driven by its centre, while its grid holds the lowest
    // point of its skin-grown profile: the centre lies half the bare profile higher, so that the
    // skin stays on flat floors as it does beside walls.
    if (cutter->isHotWireOrHorizontal())
        g.hotWireRaise = cutter->getEnvelopeDiameter(false) / 2.0;
    return true;
}

// The square grid's origin, its turn by the parallel angle and the tilted tool's band.
void fillSquareAndTilt(const Operation& operation, const OperationCalcState& st, OperationGridInputs& in,
                       Point2D areaMin)
{
    in.square.gridOrigin = Point2D(-areaMin.x, -areaMin.y);
    in.square.numReducedInitialPaths = toolpath::readEngineCustomSettings().numReducedInitialPaths;
    if (st.parallelAngle) {
        in.square.rotatedGrid = true;
        in.gridRotation = operation.plusParallelAngle();
        in.square.gridRotation = &in.gridRotation;
        in.square.rotatedOrigin = Point2D(0.0, 0.0);
    }
    if (!st.tilt)
        return;
    // The grid lies in the tilted tool's frame; the strategies keep their movements in the
    // band the tilted area spans and lift their levels row by row.
    const ToolTiltTransform& tilt = operation.tiltTransform();
    const Part* part = operation.part();
    TiltInputs& t = in.tiltInputs;
    in.tilted = true;
    in.tilt.assign(tilt);
    t.tilt = &in.tilt;
    t.areaMinX = operation.area().minX();
    t.areaMaxX = operation.area().maxX();
    t.areaBottomZ = operation.area().bottomZ();
    t.areaTopZ = operation.area().topZ();
    t.blockMaxX = part->materialBlock().maxX();
    t.blockTopZ = part->materialBlock().topZ();
    t.riseLow = tilt.cutterRise(false);
    t.riseHigh = tilt.cutterRise(true);
    t.reachRise = tilt.cutterReachRise();
    in.grid.partUsesTilt = true;
}

// The circular and radial strategies' rings and their own skip masks.
void fillRoundInputs(const Operation& operation, OperationGridInputs& in)
{
    Box3D area;
    operation.getAreaBox(area);
    RoundGridInputs& r = in.round;
    in.twister = operation.twister();
    r.twister = &in.twister;
    r.angleOrderForward = operation.twister().setupValues().angleOrderForward;
    r.startInside = operation.twister().setupValues().startInside;
    // The polar cells lie in machine coordinates already, and so do the movements: no
    // shift to the area's corner; inverse milling mirrors about the area's middle.
    r.areaMin = Point2D(0.0, 0.0);
    r.areaSizeY = area.minY + area.maxY;
    r.inverseMilling = operation.isInverseMilling();
    r.spiral = operation.circularSpiral();
    r.quarterTangentialDistance = operation.usesCutterToolpathDistance();
    if (const MillingMachine* machine = operation.millingMachine())
        r.optimizeCurvesAtConstantZ = machine->getOptimizeCurvesAtConstantZ();
    // Ring r lies in row r + m of the operation grid, every angle in its own column.
    int m = 0, unused = 0;
    operation.getGridCentreIndex(m, unused);
    addOwnSkipMasks(operation, in, m, 0);
}

// Whether the operation grid's cells bound the part over them from above, as the drop between
// nodes takes them: a mesh's cells, and a bitmap relief's, whose cells keep the highest of the
// pixels over them; not a laser's flattened relief nor one laid onto the geometry.
bool cellsBoundThePart(const Operation& operation, const OperationCalcState& st)
{
    if (!st.bitmapOperation)
        return st.triangleGrid;
    const auto* bitmap = dynamic_cast<const BitmapOperation*>(&operation);
    return bitmap && bitmap->usesRealDepths() && !bitmap->usesLaser() && !bitmap->bitmapSettings().projectOnGeometry();
}

// A ball's drop height bends round its end's radius over an edge, so that a straight cut
// between two nodes may pass under it: a flat grid over the operation's mesh or bitmap relief
// tells its strategies the drop between its nodes, from its own CAD and cutter cells. A tilted
// tool's grid lies in its own frame, filled from the turned mesh: there the drop is along the
// tool's axis. Area grid node (a, b) is operation grid node (a + i0, b + j0).
void addOffNodeDrop(const Operation& operation, const OperationCalcState& st, OperationGridInputs& in, int i0, int j0)
{
    const Cutter* cutter = operation.cutter();
    const DoubleArray2D* cad = operation.operationZGrid();
    const CutterZGrid* shape = operation.cutterZGrid();
    // A tilted tool's drop height bends round any end over the turned part's edges: a flat end
    // rolling off a block's side, a cone over the ridge the block's top corner becomes. Its cuts
    // between nodes are sampled (no bend bounds them) unless the end is rounded.
    const bool anyEnd = st.tilt && !cutter->isSpecial();
    if ((!cutter->isBallNose() && !anyEnd) || !st.flatGrid || !cellsBoundThePart(operation, st) || !cad || !shape)
        return;
    // a skin grows the end's radius; a negative one shrinks it
    const double radius =
        cutter->isBallNose() ? cutter->getBallRadius() + std::min(0.0, operation.roughingSkin()) : 0.0;
    if (!(radius > 0.0) && !anyEnd)
        return;
    in.grid.roundedEndRadius = std::max(radius, 0.0);
    in.grid.dropAt = [cad, shape, i0, j0](double row, double column, double floor) {
        return dropOffNode(*cad, *shape, row + i0, column + j0, floor);
    };
}

// An exact drop made when first asked, on whichever thread asks; the grid's strategies share it.
template <typename Drop>
class LazyDrop {
public:
    template <typename Make>
    const Drop& get(Make&& make)
    {
        std::call_once(m_once, [&] { m_drop = make(); });
        return *m_drop;
    }

private:
    std::once_flag m_once;
    std::unique_ptr<Drop> m_drop;
};

// The end a cutter drops with between grid nodes, grown by the skin: a ball, a bull nose (a tip
// as wide as its flutes or wider is a spherical end of the tip's radius, cut off at the flutes'
// radius where it is wider), a flat end or a cone with a point, a flat or a ball tip (a flat
// tip's skin is not modelled: none then). With the radius its drop height bends round (0 where it kinks or
// steps: a flat end, a cut-off sphere, a cone).
bool exactEndOf(const Cutter& cutter, double skin, CutterEnd& end, double& tipBelowCorner, double& roundedRadius)
{
    roundedRadius = 0.0;
    tipBelowCorner = 0.0;
    const CutterType type = cutter.getType();
    if (type == CutterType::ConicalVBit || type == CutterType::ConicalFlatTip || type == CutterType::ConicalBallTip) {
        const double half = cutter.getCuttingAngle() * M_PI / 180.0;
        // the cutter grid grows a flat tip by a skin otherwise than all round: such a cone keeps to
        // the nodes
        if ((skin != 0.0 && type == CutterType::ConicalFlatTip) || !(half > 0.0) || !(half < M_PI / 2.0))
            return false;
        // a tip no wider than the flutes: where it is wider the flank never starts
        const double rim = cutter.getFluteRadius();
        const double tip = type == CutterType::ConicalVBit ? 0.0 : std::clamp(cutter.getTipRadius(), 0.0, rim);
        const double ball = type == CutterType::ConicalBallTip ? tip / std::cos(half) : 0.0;
        end = CutterEnd{tip, 0.0, rim, 1.0 / std::tan(half), ball}.grownBy(skin, tipBelowCorner);
        return end.reach() > 0.0;
    }
    if (!cutter.isBallNose() && !cutter.isFlat())
        return false;
    const double corner = cutter.getBallRadius();
    const double flat = cutter.isFlat() ? cutter.getFluteRadius() : std::max(0.0, cutter.getFluteRadius() - corner);
    const bool cutOff = cutter.isBallNose() && corner > cutter.getFluteRadius();
    if (cutter.isBallNose() && !(corner > 0.0))
        return false;
    end = CutterEnd{flat, corner, cutOff ? cutter.getFluteRadius() : 0.0}.grownBy(skin, tipBelowCorner);
    if (cutter.isBallNose() && !cutOff)
        roundedRadius = corner + std::min(0.0, skin);
    return end.reach() > 0.0;
}

// A polar grid is filled ray by ray and keeps no cells between its rays: its strategies ask
// the exact drop of the cutter's end onto the facets its rays were filled from, in the
// movements' frame, or over a bitmap relief onto its pixels. The facets or pixels are gathered
// when first asked, on whichever thread asks.
void addExactDrop(const Operation& operation, const OperationCalcState& st, OperationGridInputs& in)
{
    const auto* bitmap = st.bitmapOperation ? dynamic_cast<const BitmapOperation*>(&operation) : nullptr;
    if (!st.round || st.tilt || (bitmap ? !cellsBoundThePart(operation, st) : !st.triangleGrid)
        || operation.isInverseMilling() || !operation.part())
        return;
    CutterEnd end;
    double tipBelowCorner = 0.0, rounded = 0.0;
    if (!exactEndOf(*operation.cutter(), operation.roughingSkin(), end, tipBelowCorner, rounded))
        return;
    in.grid.roundedEndRadius = rounded;
    if (bitmap) {
        const double outsideZ = st.lowestMachiningZ;
        auto lazy = std::make_shared<LazyDrop<HeightFieldCutterDrop>>();
        in.grid.dropAtXY = [=](double x, double y, double floor) {
            return lazy
                ->get([&] {
                    return std::make_unique<HeightFieldCutterDrop>(bitmap->reliefHeightField(outsideZ), end,
                                                                   tipBelowCorner);
                })
                .tipZ(x, y, floor);
        };
        return;
    }
    auto lazy = std::make_shared<LazyDrop<FacetCutterDrop>>();
    const std::int64_t count = st.geometryFacets + st.tabFacets;
    const bool skipBack = st.skipBackFaces;
    const MachiningWindow window = st.window;
    const PartGeometrySettings* geometry = &operation.part()->geometrySettings();
    const double reach = end.reach();
    in.grid.dropAtXY = [=](double x, double y, double floor) {
        return lazy
            ->get([&] {
                std::vector<Facet> facets;
                Facet f;
                for (std::int64_t k = 0; k < count; ++k) {
                    geometry->facet(std::size_t(k), f, true);
                    if (skipBack && f.facesDown())
                        continue;
                    Box3D box;
                    box.minX = std::min({f.vertex0.x, f.vertex1.x, f.vertex2.x}) - reach;
                    box.maxX = std::max({f.vertex0.x, f.vertex1.x, f.vertex2.x}) + reach;
                    box.minY = std::min({f.vertex0.y, f.vertex1.y, f.vertex2.y}) - reach;
                    box.maxY = std::max({f.vertex0.y, f.vertex1.y, f.vertex2.y}) + reach;
                    if (window.overlapsXY(box))
                        facets.push_back(f);
                }
                return std::make_unique<FacetCutterDrop>(facets, end, tipBelowCorner);
            })
            .tipZ(x, y, floor);
    };
}

// A rotary grid holds the drop at its nodes, each at its X and angle, and the machine moves X, A
// and Z together between them: its strategies ask the exact drop of the cutter's end onto the
// part's facets turned to any angle, in the movements' X and angle (Y, degrees). A tilted tool's
// rows lie in another frame, a bitmap's relief is unrolled round the turn: neither asks.
void addRotaryDrop(const Operation& operation, const OperationCalcState& st, OperationGridInputs& in)
{
    if (!st.rotary || st.tilt || st.bitmapOperation || !st.triangleGrid || operation.isInverseMilling()
        || !operation.part())
        return;
    CutterEnd end;
    double tipBelowCorner = 0.0, rounded = 0.0;
    if (!exactEndOf(*operation.cutter(), operation.roughingSkin(), end, tipBelowCorner, rounded))
        return;
    auto lazy = std::make_shared<LazyDrop<RotaryCutterDrop>>();
    const std::int64_t count = st.geometryFacets + st.tabFacets;
    const PartGeometrySettings* geometry = &operation.part()->geometrySettings();
    // A box turned about X holds no material beyond its outline, where the grid holds the model
    // down to it: no drop rises above the block on the tool's ray.
    const MaterialBlock& block = operation.part()->materialBlock();
    const bool turnedBox = block.isBoxCylinder();
    const Box3D box = block.box();
    const BlockSection section{box.minY, box.maxY, box.minZ, box.maxZ};
    in.grid.roundedEndRadius = rounded;
    auto facets = [count, geometry] {
        std::vector<Facet> all(std::size_t(std::max<std::int64_t>(count, 0)));
        for (std::size_t k = 0; k < all.size(); ++k)
            geometry->facet(k, all[k], true);
        return all;
    };
    in.grid.dropAtXY = [=](double x, double degrees, double floor) {
        const RotaryCutterDrop& exact =
            lazy->get([&] { return std::make_unique<RotaryCutterDrop>(facets(), end, tipBelowCorner); });
        const double drop = exact.tipZ(x, degrees, floor);
        return turnedBox ? std::max(floor, std::min(drop, blockRadiusAtAngle(section, degrees, 0.0, 0.0))) : drop;
    };
}

} // namespace

std::shared_ptr<const OperationGridInputs> gridInputsFromOperation(const Operation& operation,
                                                                   const OperationCalcState& st)
{
    const InterZGrid* inter = operation.interZGrid();
    const Part* part = operation.part();
    const Cutter* cutter = operation.cutter();
    if (!inter || !part || !cutter || inter->getNumRows() < 2 || inter->getNumColumns() < 2)
        return nullptr;
    // An inverse-milled grid turned by the parallel angle is mirrored before it is turned; it
    // is not handed to the strategies yet.
    if (st.parallelAngle && operation.isInverseMilling())
        return nullptr;
    if (st.rotary && !(st.frame.angleStep > 0.0))
        return nullptr;
    auto in = std::make_shared<OperationGridInputs>();
    const bool round = operation.isRoundStrategy();
    AreaGridPlace place;
    if (!fillAreaGrid(operation, st, *inter, *in, place))
        return nullptr;
    const LevelRange levels = areaGridLevels(operation, st, *inter, *in, place);
    if (levels.high < levels.low)
        return nullptr;
    // A rotary part's area grid takes every angle column from the first.
    addGridSkipMasks(operation, *inter, *in, place.maskRow, st.rotary ? 0 : place.maskColumn);
    fillPipelineSettings(operation, st, *in, place);
    if (!fillGridSource(operation, st, *in, levels.low))
        return nullptr;
    fillSquareAndTilt(operation, st, *in, place.areaMin);
    const auto skipMasks = in->options.skipMasks;
    in->options = strategyOptionsFrom(operation);
    in->options.skipMasks = skipMasks;
    in->options.gridMaxZ = levels.high;
    if (!st.rotary)
        setAreaOutlineForCuts(operation, in->options);

    addLaserPower(operation, *in, round ? 0 : place.maskRow, round ? 0 : place.maskColumn);
    if (round)
        fillRoundInputs(operation, *in);
    else
        addOwnSkipMasks(operation, *in, place.maskRow, place.maskColumn);
    if (round)
        addExactDrop(operation, st, *in);
    else if (st.rotary)
        addRotaryDrop(operation, st, *in);
    else
        addOffNodeDrop(operation, st, *in, place.maskRow, place.maskColumn);
    return in;
}

} // namespace kelvora
