/*
 * Turns grid cells into positions for the square-grid strategies and holds the settings they plan
 * with. setInputs keeps a shared record, initCalculation derives the planning state from it, and
 * positions, heights and masks are then answered from that state. Storing the result sends its
 * flat records through steps in a fixed order: steep cuts are lifted, helix seams joined, cuts
 * ended at the area's outline and, with a tilted tool, links raised over the block. Tilted
 * strategies replace single heights by tables with one entry per row, while contour strategies
 * prepare round kernels and run their layers in order.
 */
#include "toolpath/strategies/grid3d/type_base_square_grid.h"

#include "toolpath/strategies/grid/grid_layer_kinds.h"
#include "toolpath/strategies/grid/level.h"
#include "toolpath/strategies/grid3d/helix_seams.h"
#include "toolpath/strategies/grid3d/steep_move_guard.h"
#include "toolpath/strategies/grid3d/tc_layer_grid_contour.h"
#include "toolpath/strategies/grid3d/tilted_link_clearance.h"
#include "toolpath/strategies/area_outline.h"
#include "toolpath/strategies/tc_movement.h"

#include "foundation/math/matrix4x4.h"
#include "grid/tilt_transform.h"
#include "grid/twister.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora::toolpath {

namespace {
// Gives options() something to refer to while no inputs are set.
const StrategyOptions kDefaultOptions;
constexpr double kDegToRad = 0.017453292519943295;
// How far the tool's arc may rise above a straight cut before the cut is lifted, mm.
constexpr double kSteepMoveTolerance = 0.003;
} // namespace

const StrategyOptions& GridStrategyState::options() const
{
    // The reference points into the shared inputs, so do not hold it across a setInputs call,
    // which may release them.
    return m_inputs ? m_inputs->options : kDefaultOptions;
}

void GridStrategyState::guardSteepCuts(std::vector<TCMovementBaseData>& records, bool rotary,
                                       const std::vector<std::size_t>& ramps, const SlantedCeiling& ceiling) const
{
    // On rotary parts Y is an angle. A tilted tool's movements lie in its own frame, where its
    // tip is the same ball over the turned part.
    if (!m_inputs || rotary)
        return;
    // neighbouring samples of a path lie a step along it and a path apart at most (a diagonal), no
    // farther than a square grid's diagonal cell or, on a polar grid, a ring and the rays at the
    // area's far edge
    const GridSourceSettings& grid = m_inputs->grid;
    const Twister* polar = m_inputs->round.twister;
    const double cell = polar ? std::hypot(polar->setupValues().radialStep, polar->setupValues().tangentialStep)
                              : std::hypot(grid.gridDistanceX, grid.gridDistanceY);
    // The larger of two diagonals counts: cells of 0.1 by 0.1 give 0.141, but a toolpath step of
    // 0.3 and a path distance of 0.4 give 0.5, which is then used.
    const double sampleStep = std::max(cell, std::hypot(grid.toolpathStepsize, grid.toolpathDistance));
    guardSteepMoves(records, m_inputs->options.tipRadius, kSteepMoveTolerance, ramps, ceiling,
                    m_inputs->pipeline.plungeRatePercent / 100.0, sampleStep);
}

void GridStrategyState::setInputs(std::shared_ptr<const GridStrategyInputs> inputs)
{
    m_inputs = std::move(inputs);
    // The outline is rebuilt together with the inputs. clipCutsToArea tests only the outline
    // before it reads m_inputs, so the two must change together.
    m_areaOutline = m_inputs ? AreaOutline(m_inputs->options.areaOutline, m_inputs->options.areaOutlineGrowX,
                                           m_inputs->options.areaOutlineGrowY)
                             : AreaOutline();
}

Point2D GridStrategyState::outlinePointOf(const TCMovementBaseData& m) const
{
    // a tilted tool's movements lie in its own frame; the outline, in the world
    if (!m_inputs || !m_inputs->tilted || !m_inputs->tiltInputs.tilt)
        return {m.x(), m.y()};
    Point3D p(m.x(), m.y(), m.z());
    // The turn mixes X and Z, so the movement's Z has to go in although only X and Y come out. A
    // copy is turned; the record keeps its place in the tool's frame.
    m_inputs->tiltInputs.tilt->rotatePointBack(p);
    return {p.x, p.y};
}

void GridStrategyState::clipCutsToArea(std::vector<TCMovementBaseData>& records) const
{
    if (m_areaOutline.empty())
        return;
    // The outline test gets its point through outlinePointOf, so a tilted tool's cuts are compared
    // with the outline in the world while the records stay in the tool's frame.
    clipCutsToOutline(
        records, m_areaOutline, m_inputs->grid.linkZ, [this](const TCMovementBaseData& m) { return outlinePointOf(m); },
        m_inputs->pipeline.plungeRatePercent / 100.0);
}

void GridStrategyState::readState(const GridSourceSettings& grid)
{
    // A type set beforehand through setStrategyByte wins over the one in the grid settings.
    if (m_strategyByte < 0)
        m_strategyByte = grid.strategyType;
    m_direction = grid.cuttingDirection;
    // An ambient level of -10 with a skin of 0.3 gives a floor of -9.7.
    m_floorHeight = options().ambientLevelZ + grid.roughingSkin;
}

PipelineSettings TypeBaseSquareGrid::readSettings() const
{
    if (!m_inputs)
        return TypeBaseWithGridSrc::readSettings();
    // The inputs are const and shared, so a copy is changed. The mask comes through a virtual
    // call, which lets a derived strategy choose another one.
    PipelineSettings s = m_inputs->pipeline;
    s.skipMask = ambientSkipMask();
    return s;
}

const BitBooleanArray2D* TypeBaseSquareGrid::ambientSkipMask() const
{
    return m_inputs ? m_inputs->options.skipMasks[0] : nullptr;
}

GridSourceSettings TypeBaseSquareGrid::readGridSettings() const
{
    if (!m_inputs)
        return TypeBaseWithGridSrc::readGridSettings();
    // The path count is held to 1..9 for main strategies below 3, so 0 becomes 1 and 12 becomes 9;
    // the others get 1 whatever the inputs say.
    GridSourceSettings g = m_inputs->grid;
    // only the line strategies look further paths away beside unmachined material
    g.numReducedInitialPaths = g.mainStrategy < 3 ? std::clamp(m_inputs->square.numReducedInitialPaths, 1, 9) : 1;
    return g;
}

void TypeBaseSquareGrid::initCalculation(const PipelineSettings& settings)
{
    if (isChildStrategy()) {
        // The cast relies on a child strategy's parent being a tree composite. An only child is
        // both first and last.
        const auto* holder = static_cast<const data::TreeComposite*>(ToolpathComposite::parent());
        m_isFirstChild = holder->firstChild() == this;
        m_isLastChild = holder->lastChild() == this;
    }
    TypeBaseWithGridSrc::initCalculation(settings);
    // Comes after the base's init, since it reads the grid settings the base holds.
    readState(gridSettings());
}

void TypeBaseSquareGrid::storeResult()
{
    TypeBaseWithGridSrc::storeResult();
    // The ramp marks belong to the records as they were flattened, so the lift has to run before
    // the steps below change the list.
    guardSteepCuts(movements().movements(), isRotary(), rampRecords(), steepCeiling());
    if (m_inputs && !m_inputs->square.helixXByColumn.empty())
        joinHelixSeams(movements().movements(), rotationRange());
    // Cuts are ended at the outline last, when lifting and seam joining can no longer alter them.
    clipCutsToArea(movements().movements());
}

void TypeBaseSquareGrid::gridXY(int row, int column, double& x, double& y) const
{
    TypeBaseWithGridSrc::gridXY(row, column, x, y);
    placeInWorld(x, y);
}

void TypeBaseSquareGrid::gridPointXY(int cellRow, int cellColumn, double row, double column, double& x, double& y) const
{
    // The fractions move the point in the grid's frame, before a rotated grid is turned.
    TypeBaseWithGridSrc::gridXY(cellRow, cellColumn, x, y);
    // The cell gives the whole part and the difference the fraction: cell row 10, row 10.25 and a
    // distance of 0.2 add 0.05 to X.
    x += (row - cellRow) * gridSettings().gridDistanceX;
    y += (column - cellColumn) * gridSettings().gridDistanceY;
    placeInWorld(x, y);
}

namespace {

// The helix's X advance at a fractional column: it grows linearly from column to column.
double helixAdvance(const std::vector<double>& byColumn, double column)
{
    // The table must not be empty; the callers test that first. The segment index is limited but
    // the fraction is not, so columns outside the table continue the nearest segment. With {0, 1,
    // 3}, column 1.5 gives 1 + 0.5 * 2 = 2 and column 3 gives 1 + 2 * 2 = 5.
    const int last = int(byColumn.size()) - 1;
    const int j = std::clamp(int(std::floor(column)), 0, std::max(last - 1, 0));
    // A single entry has no segment to interpolate on, so it holds for every column.
    if (last < 1)
        return byColumn.front();
    const double t = column - j;
    return byColumn[std::size_t(j)] + t * (byColumn[std::size_t(j + 1)] - byColumn[std::size_t(j)]);
}

} // namespace

void TypeBaseSquareGrid::placeMovement(TCMovement& movement) const
{
    // A filled helix table is the sign of a helix; without it the base places the movement.
    if (!m_inputs || m_inputs->square.helixXByColumn.empty()) {
        TypeBaseWithGridSrc::placeMovement(movement);
        return;
    }
    // A movement marked as placed keeps its position, whatever its grid indexes would give.
    if (movement.hasCalcFlags(CalcPlaced))
        return;
    // The rings' heights were taken at their own columns' angles: no Y offsets for any pass.
    double x = movement.gridRow() * gridSettings().gridDistanceX;
    // Y is still a length here; placeInWorld divides by the same distance to get the column back
    // and turns it into an angle.
    double y = movement.gridColumn() * gridSettings().gridDistanceY;
    // The ring flags are read from the movement, not from the running layer. A ring's movements
    // get no helix advance, so the advance does not shift X from column to column around the ring.
    placeInWorld(x, y, !movement.hasAnyCalcFlag(CalcRingStart | CalcRingEnd));
    movement.setXY(x, y, true);
}

void TypeBaseSquareGrid::placeInWorld(double& x, double& y) const
{
    // Without a movement at hand, the running layer's flags decide whether the point lies on the
    // helix or on a ring.
    placeInWorld(x, y, !(layerFlags() & (CalcRingStart | CalcRingEnd)));
}

void TypeBaseSquareGrid::placeInWorld(double& x, double& y, bool helixRow) const
{
    if (!m_inputs)
        return;
    // Grid node (0, 0) lies at the area's minimum corner.
    const SquareGridPlacement& p = m_inputs->square;
    // The origin is subtracted, so a gridOrigin.x of -5 puts row 0 at X 5.
    x -= p.gridOrigin.x;
    if (p.rotaryAngleStep > 0.0) {
        // y counts grid columns in units of their arc; the movement takes the column's angle.
        const double dY = gridSettings().gridDistanceY;
        // Fractional columns survive the division: Y 1.75 at a distance of 0.5 is column 3.5,
        // which at an angle step of 2 lies 7 past rotaryMinA. A zero distance gives column 0
        // instead of a division by zero.
        const double column = dY > 0.0 ? y / dY : 0.0;
        y = p.rotaryMinA + column * p.rotaryAngleStep;
        if (!p.helixXByColumn.empty() && helixRow)
            x += helixAdvance(p.helixXByColumn, column);
        // Rotary points leave here because gridOrigin.y and the grid's rotation apply to lengths,
        // not to angles.
        return;
    }
    y -= p.gridOrigin.y;
    // The shift by the rotated origin has to follow the turn; added before it, the shift would be
    // turned as well.
    if (p.rotatedGrid && p.gridRotation) {
        p.gridRotation->transformXY(x, y);
        x += p.rotatedOrigin.x;
        y += p.rotatedOrigin.y;
    }
}

void TypeBaseSquareGrid::prepareStrategy()
{
    // buildPattern adds tours to what is there, so tours left from an earlier calculation would
    // otherwise be planned again.
    pattern().removeAll();
    buildPattern();
}

// ---- tiltable ----

TypeBaseSquareGridTiltable::TypeBaseSquareGridTiltable() = default;

void TypeBaseSquareGridTiltable::initCalculation(const PipelineSettings& settings)
{
    // Both tilt values are set before the base's init, because overrides such as totalDepth and
    // layerBuildStep depend on them.
    m_isTilted = m_inputs && m_inputs->tilted && m_inputs->tiltInputs.tilt;
    m_cosTilt = m_isTilted ? std::cos(m_inputs->tiltInputs.tilt->angle() * kDegToRad) : 1.0;
    TypeBaseSquareGrid::initCalculation(settings);
    // fillRowLevels notes a capped row only while the stored row is negative, so a row left from
    // an earlier calculation would block the new one.
    m_boundaryRow = -1;
    m_boundaryZ = 0.0;
    m_boundaryX = 0.0;
    // The frame needs the grid settings, the row count and the base's heights, so it is computed
    // after the base's init.
    if (m_isTilted)
        computeTiltFrame();
}

double TypeBaseSquareGridTiltable::tiltedHeight(double x, double z) const
{
    // Reads the inputs and the tilt unchecked, so call it only while m_isTilted holds.
    return m_inputs->tiltInputs.tilt->tiltedZ(x, z);
}

double TypeBaseSquareGridTiltable::rowX(int row) const
{
    // Gives the same X as placeInWorld on an unrotated grid: row 4 at a distance of 0.5 with
    // origin -5 lies at 7.
    return row * gridSettings().gridDistanceX - (m_inputs ? m_inputs->square.gridOrigin.x : 0.0);
}

void TypeBaseSquareGridTiltable::computeTiltFrame()
{
    const TiltInputs& t = m_inputs->tiltInputs;
    const double a = t.tilt->angle() * kDegToRad;
    // Y is set to 0, as only X and Z of the turned corners are used.
    auto tilted = [&](double x, double z) {
        Point3D p(x, 0.0, z);
        t.tilt->rotatePoint(p);
        return p;
    };
    const Point3D p1 = tilted(t.areaMinX, t.areaBottomZ);
    Point3D p2 = tilted(t.areaMinX, t.areaTopZ);
    Point3D p3 = tilted(t.areaMaxX, t.areaBottomZ);
    const Point3D p4 = tilted(t.blockMaxX, t.blockTopZ);
    const double d = gridSettings().gridDistanceX;
    const double f = t.riseLow + std::tan(a) * d / 2;
    // Moves the low limit's upper point by f cos(a) along (-sin(a), cos(a)). At 30 degrees with a
    // row distance of 1 and no rise, f is 0.289 and the move 0.25, so X falls by 0.125 and Z grows
    // by 0.217.
    p2.x += f * std::cos(a) * -std::sin(a);
    p2.z += f * std::cos(a) * std::cos(a);
    const double g = (t.riseHigh + std::tan(M_PI / 2 - a) * d / 2) * std::sin(a);
    // Moves the far limit's point by g along (cos(a), sin(a)). In the same case, with no rise, g
    // is 0.433, so X grows by 0.375 and Z by 0.217.
    p3.x += g * std::cos(a);
    p3.z += g * std::sin(a);
    // Chosen so that x + z zFactor is equal at p1 and p2: (0, 0) and (-5, 10) give 0.5, and both
    // points then have the value 0. Points at equal height give 0, which avoids dividing by zero
    // and leaves limits in X alone.
    m_tiltBand.zFactor = p2.z != p1.z ? -(p2.x - p1.x) / (p2.z - p1.z) : 0.0;
    m_tiltBand.originX = m_inputs->square.gridOrigin.x;
    // The limits are measured from the band's origin, as the movements are: a limit line through
    // (x, z) has the value (x - originX) + z zFactor.
    m_tiltBand.low = m_tiltBand.zFactor * p1.z + p1.x - m_tiltBand.originX;
    // The far limit uses the same factor as the low one, so the band's two edges are parallel.
    m_tiltBand.high = m_tiltBand.zFactor * p3.z + p3.x - m_tiltBand.originX;
    // A flat or bull-nose end climbs and descends a wall along the far limit in steps of a row.
    // A step's corner stands straight up the tool's axis from the lower point, or level with the
    // upper one: a row past the line the points follow. With the limit a row in, the corners
    // reach the far side and no further.
    if (gridSettings().cornersAtSteps)
        m_tiltBand.high -= d;
    m_tiltedMaterialTopZ = p4.z;
    m_tiltedMaterialTopX = p4.x;
    m_tiltFreeLimitZ = settings().freeMovementHeight + p4.z;

    const int rows = std::max(m_gridRows, 0);
    // The tables are sized first, because the fillRowLevels calls below fill only the entries they
    // find.
    m_freeMovementZByRow.resize(rows);
    m_linkZByRow.resize(rows);
    m_topZByRow.resize(rows);
    m_tiltRise = t.riseLow;
    // The base's versions are named on purpose: the overrides would already answer row 0 from the
    // tables, which are not filled yet.
    const double free = TypeBaseSquareGrid::retractHeightFirst(0);
    const double link = TypeBaseSquareGrid::retractHeight(0);
    const double top = firstLayerUpperZ();
    const double x0 = -m_inputs->square.gridOrigin.x;
    // Raises the free height until row 0 clears the turned top by 2 plus the rise. A turned top at
    // 10, a rise of 0.5 and a turned free height of 11 give 1.5; a free height already at 13 gives
    // 0.
    const double e = std::max(0.0, tiltedHeight(x0, top) + 2 + m_tiltRise - tiltedHeight(x0, free));
    fillRowLevels(m_freeMovementZByRow, free, e, &m_tiltFreeLimitZ, &m_boundaryRow, &m_boundaryZ);
    // When link and free height are the same setting they get the same raise, so they stay equal
    // after the tilt.
    fillRowLevels(m_linkZByRow, link, free == link ? e : m_tiltRise, &m_tiltFreeLimitZ, nullptr, nullptr);
    fillRowLevels(m_topZByRow, top, m_tiltRise, nullptr, nullptr, nullptr);
    // Interpolation needs a row before the boundary. Row -1 means that no row was capped, and row
    // 0 that the cap held from the start, so no link can cross it.
    if (m_boundaryRow >= 1) {
        double x1 = 0.0, x2 = 0.0, y = 0.0;
        gridXY(m_boundaryRow - 1, 0, x1, y);
        gridXY(m_boundaryRow, 0, x2, y);
        // These calls go through the override and read the link table just filled.
        const double h1 = retractHeight(m_boundaryRow - 1);
        const double h2 = retractHeight(m_boundaryRow);
        m_boundaryX = m_boundaryZ != h1 ? (h2 - h1) / (m_boundaryZ - h1) * (x2 - x1) + x1 : x2;
    }
}

void TypeBaseSquareGridTiltable::fillRowLevels(DoubleArray& levels, double baseZ, double add) const
{
    levels.resize(std::max(m_gridRows, 0));
    fillRowLevels(levels, baseZ, add, nullptr, nullptr, nullptr);
}

void TypeBaseSquareGridTiltable::fillRowLevels(DoubleArray& values, double baseZ, double add, const double* cap,
                                               int* capRow, double* capValue) const
{
    const int rows = values.size();
    for (int i = 0; i < rows; ++i) {
        // Tested before any tilt is read, so untilted strategies can call this without tilt
        // inputs.
        if (!m_isTilted) {
            values.set(i, baseZ);
            continue;
        }
        double v = tiltedHeight(rowX(i), baseZ) + add;
        // With a cap of 20, heights 18, 19.5, 21 and 22.5 become 18, 19.5, 20 and 20, and capRow
        // receives 2. A height equal to the cap does not count as capped.
        if (cap && v > *cap) {
            v = *cap;
            if (capRow && *capRow < 0) {
                *capRow = i;
                if (capValue)
                    *capValue = v;
            }
        }
        values.set(i, v);
    }
}

SlantedCeiling TypeBaseSquareGridTiltable::steepCeiling() const
{
    // (x - originX) + z zFactor <= high
    if (!m_isTilted || !(m_tiltBand.zFactor > 0.0))
        return {};
    // The band is measured from originX but the records are not, so the origin moves to the
    // limit's side. A high of 50, an origin of -5 and a factor of 0.5 give 45, which allows Z up
    // to 10 at X 40.
    return {m_tiltBand.high + m_tiltBand.originX, m_tiltBand.zFactor};
}

double TypeBaseSquareGridTiltable::totalDepth() const
{
    const double d = TypeBaseSquareGrid::totalDepth();
    // Measured along the tilted axis the depth grows: 10 at 60 degrees becomes 20. A cosine of
    // zero or less leaves it unchanged.
    return m_isTilted && m_cosTilt > 0.0 ? d / m_cosTilt : d;
}

double TypeBaseSquareGridTiltable::layerBuildStep() const
{
    // The reverse of the depth's conversion: a layer step of 2 at 60 degrees builds in steps of 1.
    return m_isTilted ? layerStep() * m_cosTilt : layerStep();
}

double TypeBaseSquareGridTiltable::retractHeightFirst(int row) const
{
    // Rows outside the table, or a table emptied by releaseData, fall back to the base's height.
    if (m_isTilted && row >= 0 && row < m_freeMovementZByRow.size())
        return m_freeMovementZByRow.get(row);
    return TypeBaseSquareGrid::retractHeightFirst(row);
}

double TypeBaseSquareGridTiltable::retractHeight(int row) const
{
    if (m_isTilted && row >= 0 && row < m_linkZByRow.size())
        return m_linkZByRow.get(row);
    return TypeBaseSquareGrid::retractHeight(row);
}

double TypeBaseSquareGridTiltable::linkZAt(int row) const
{
    // Reads the same table as retractHeight, so both give one link height for a row inside it.
    if (m_isTilted && row >= 0 && row < m_linkZByRow.size())
        return m_linkZByRow.get(row);
    return TypeBaseSquareGrid::linkZAt(row);
}

double TypeBaseSquareGridTiltable::rowTopZ(int row) const
{
    if (m_isTilted && row >= 0 && row < m_topZByRow.size())
        return m_topZByRow.get(row);
    return TypeBaseSquareGrid::rowTopZ(row);
}

double TypeBaseSquareGridTiltable::tiltedTopZ(int row, double z) const
{
    return (m_isTilted ? tiltedHeight(rowX(row), z) : z) + m_tiltRise;
}

double TypeBaseSquareGridTiltable::materialTopAt(int row, int column) const
{
    const double top = TypeBaseSquareGrid::materialTopAt(row, column);
    // The base's top is a height before the tilt. Turning it uses the row's X only; the column
    // matters just for the base's answer.
    return m_isTilted ? tiltedTopZ(row, top) : top;
}

bool TypeBaseSquareGridTiltable::crossesTiltBoundary(const TCMovement& a, const TCMovement& b) const
{
    if (m_boundaryRow < 0 || !a.hasCalcFlags(CalcLink) || !b.hasCalcFlags(CalcLink))
        return false;
    // The boundary row belongs to the far side: with boundary 5, rows 3 and 5 cross, rows 5 and 7
    // do not.
    return (a.gridRow() < m_boundaryRow) != (b.gridRow() < m_boundaryRow);
}

void TypeBaseSquareGridTiltable::placeTiltBoundaryPoint(TCMovement& movement, const TCMovement& a,
                                                        const TCMovement& b) const
{
    // Higher and lower mean row numbers, not heights. The point takes column and Y from the lower
    // row's movement and Z from the higher row's.
    const TCMovement& higher = a.gridRow() > b.gridRow() ? a : b;
    const TCMovement& lower = a.gridRow() > b.gridRow() ? b : a;
    movement.setGridIndex(m_boundaryRow, lower.gridColumn());
    movement.setXY(m_boundaryX, lower.y(), false);
    movement.setZ(higher.z());
}

void TypeBaseSquareGridTiltable::storeResult()
{
    TypeBaseSquareGrid::storeResult();
    // Links are raised after the base has lifted, joined and clipped, so this works on the final
    // set of cuts.
    raiseLinksOverBlock(movements().movements());
}

void TypeBaseSquareGridTiltable::raiseLinksOverBlock(std::vector<TCMovementBaseData>& records) const
{
    if (!m_isTilted)
        return;
    const double slope = m_inputs->tiltInputs.tilt->tanAngle();
    // A slope that is not finite cannot describe the block's side, so the links then stay as they
    // are.
    if (std::isfinite(slope))
        raiseLinksOverTiltedBlock(records, {m_tiltedMaterialTopX, m_tiltedMaterialTopZ, slope,
                                            std::max(m_tiltRise, m_inputs->tiltInputs.reachRise)});
}

void TypeBaseSquareGridTiltable::releaseData()
{
    TypeBaseSquareGrid::releaseData();
    // m_isTilted stays set after the release; it is the empty tables that send the height
    // overrides back to the base.
    m_freeMovementZByRow.resize(0);
    m_linkZByRow.resize(0);
    m_topZByRow.resize(0);
}

TCLayer* TypeBaseSquareGridTiltable::createLayer()
{
    // The choice rests on m_isTilted, so layers may be created only after initCalculation.
    if (m_isTilted)
        return new TCLayerGridTiltable(this);
    return new TCLayerSquareGrid(this);
}

// ---- contour ----

GridKernelSpec secondRegionKernelSpec(int n)
{
    // Worked values as diameter and type: 2 gives 1 and 2, 3 gives 3 and 0, 4 gives 3 and 2, 5
    // gives 5 and 2, 6 gives 7 and 0.
    if (n == 2 || n == 4)
        return {n - 1, 0, 2};
    const int odd = n % 2 == 0 ? n + 1 : n;
    return {odd, 0, n % 2 == 1 && n > 4 ? 2 : 0};
}

// The share is taken once per object and not at each init, so repeated calculations do not shrink
// the build's weight further.
TypeBaseSquareGridContour::TypeBaseSquareGridContour()
{
    // the preparation's share comes out of the build's, so the three phases still sum to 100
    m_progressWeights[0] -= m_preparationWeight;
}

void TypeBaseSquareGridContour::initCalculation(const PipelineSettings& settings)
{
    TypeBaseSquareGrid::initCalculation(settings);
    const double top = layerTopZ() + gridSettings().roughingSkin;
    setLayerBand(top, layerBottomZ(), top);
    const int n = pathStep();
    // The diameter is odd for any line step, so the circle has a centre cell: a step of 3 gives 5.
    m_regionSettings = {2 * n - 1, 0, 0};
    m_useSecondWorkMask = n > 1 && options().toolpathDistanceIsFluteDiameter;
    m_secondRegionSettings = m_useSecondWorkMask ? secondRegionKernelSpec(n) : GridKernelSpec{};
    m_regionKernel.makeCircle(m_regionSettings.diameter, m_regionSettings.setValue != 0, m_regionSettings.type);
    // Clears the kernel of an earlier calculation, which would otherwise remain when the second
    // mask is no longer used.
    m_secondRegionKernel.reset();
    if (m_useSecondWorkMask)
        m_secondRegionKernel.makeCircle(m_secondRegionSettings.diameter, m_secondRegionSettings.setValue != 0,
                                        m_secondRegionSettings.type);
}

const BitBooleanArray2D* TypeBaseSquareGridTiltable::outsideAreaCells() const
{
    if (!m_inputs || !gridSettings().isFreeformArea || options().skipAmbientMethod != 0)
        return nullptr;
    const BitBooleanArray2D* area = options().skipMasks[0];
    // A mask without set cells counts as no mask, so callers need to test only for null. The
    // pointer belongs to the inputs and is not to be freed.
    return area && area->any() ? area : nullptr;
}

const BitBooleanArray2D* TypeBaseSquareGridContour::outsideAreaCells() const
{
    // Takes the second mask, whereas the pipeline's skip mask is the first.
    const BitBooleanArray2D* area = m_inputs ? options().skipMasks[1] : nullptr;
    return area && area->any() ? area : nullptr;
}

void TypeBaseSquareGridContour::releaseData()
{
    TypeBaseSquareGrid::releaseData();
    // Specs and kernels are cleared together, so no spec describes a kernel that is gone.
    m_regionSettings = {};
    m_secondRegionSettings = {};
    m_regionKernel.reset();
    m_secondRegionKernel.reset();
}

int TypeBaseSquareGridContour::buildContourLayers(const std::function<void(TCLayerGridContour&)>& configure,
                                                  const LevelMasks& masks)
{
    createLayers();
    const std::vector<TCLayer*> layers = layerNodes();
    // Every layer gets its levels before the first one is calculated. The cast requires that
    // createLayer, also when overridden, returns a TCLayerGridContour.
    for (TCLayer* layer : layers)
        configure(*static_cast<TCLayerGridContour*>(layer));
    // At least one step is counted, so an empty layer list does not ask for zero steps.
    CalcProgressor steps(progress(), std::max<int>(1, int(layers.size())));
    // The callback holds the masks by reference, so they must live until calculateLayers returns.
    return calculateLayers(layers, steps,
                           [&masks](TCLayer& layer) { static_cast<TCLayerGridContour&>(layer).setMasks(masks); });
}

TCLayer* TypeBaseSquareGridContour::createLayer()
{
    return new TCLayerGridContour(this);
}

} // namespace kelvora::toolpath
