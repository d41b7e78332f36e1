#include "model/calc/bitmap_grid_fills.h"

#include "foundation/core/progress.h"
#include "geometry/bitmap_data.h"
#include "geometry/facet.h"
#include "grid/operation_zgrid.h"
#include "grid/twister.h"
#include "model/calc/operation_calc_state.h"
#include "model/calc/operation_grid_pipeline.h"
#include "model/operation/bitmap_laser.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/part/part.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

namespace kelvora {
namespace {

// The relief triangles in the order the grid fill asks for them; the triangles a merged pair
// stands for are passed over.
class ReliefFacetSource final : public IGridFacetSource {
public:
    ReliefFacetSource(BitmapOperation& operation, int count) : m_operation(&operation), m_count(count) {}
    int firstFacet(bool) const override { return 0; }
    int facetCount(bool) const override { return m_count; }
    bool facet(int index, bool, bool, Facet& out) const override
    {
        if (index < m_next)
            return false;
        int skip = 0;
        const bool used = m_operation->reliefFacet(index, out, skip);
        m_next = index + 1 + skip;
        return used;
    }

private:
    BitmapOperation* m_operation;
    int m_count;
    mutable int m_next = 0;
};

} // namespace

BitmapGridFills::BitmapGridFills(BitmapOperation& operation)
    : m_op(operation), m_pipeline(operation.pipeline()), m_state(m_pipeline.state())
{
}

int BitmapGridFills::calculateGrids(IProgress* progress, bool zGridOnly)
{
    OperationCalcState& st = m_state;
    // The round rows rasterise the relief's triangles in place of the geometry's. Projected onto
    // the geometry they keep the geometry's.
    // Projected, the rows sample the picture themselves.
    if (st.round)
        m_op.prepareReliefFacets();
    if (st.round && !m_op.bitmapSettings().projectOnGeometry()) {
        st.geometryFacets = m_op.m_bitmap ? 2 * m_op.m_bitmap->pixelCount() : 0;
        st.tabFacets = 0;
        st.supportTabs = false;
    }
    // The unrolled relief is sampled whole; the helix passes fill rows from triangles.
    if (st.rotary)
        st.helix = false;
    // The part's triangles are filled in only under a projected relief, and only then do its
    // support tabs count.
    if (!st.round) {
        st.triangleGrid = m_op.bitmapSettings().projectOnGeometry();
        st.supportTabs = st.supportTabs && st.triangleGrid;
    }
    return m_pipeline.calculateGrids(progress, zGridOnly);
}

GridResult BitmapGridFills::fillRelief(OperationZGrid& grid, IProgress* progress, int progressStart, int progressEnd)
{
    const BitmapData* bitmap = m_op.projectBitmap();
    if (!bitmap)
        return GridResult::Done;
    const OperationCalcState& st = m_state;
    const GridFrame& f = st.frame;
    const BitmapSettings& s = m_op.bitmapSettings();
    const MaterialBlock& block = m_op.part()->materialBlock();
    const bool laserOnly = !m_op.usesRealDepths();
    // Projected, the relief is a depth below the geometry: cells off the picture stay empty.
    const bool projecting = s.projectOnGeometry();
    const double initial = laserOnly ? m_op.m_laserOnlyZWhite : projecting ? NO_VALUE : st.lowestMachiningZ;
    const double lowest = laserOnly ? m_op.m_laserOnlyZBlack : projecting ? s.absoluteZLow() : st.lowestToolZ;
    const double bottom = laserOnly ? m_op.m_laserOnlyZBlack : projecting ? s.absoluteZLow() : block.bottomZ();
    const double top = laserOnly ? m_op.m_laserOnlyZWhite : projecting ? s.absoluteZHigh() : block.topZ();
    // On a rotary part a column is one angle step: its width is the step's chord at the block's
    // top, the radius the picture is wrapped on.
    ZGridSettings& z = m_op.mutableGridSettings();
    const double stepY = z.stepY;
    const double cellY = st.rotary ? m_op.rotaryCellWidth() : f.dY;
    if (st.rotary)
        z.stepY = cellY;
    grid.initialise({.rows = f.gridNx,
                     .columns = f.gridNy,
                     .floorValue = initial,
                     .bottomLimit = lowest,
                     .invertZ = m_op.isInverseMilling() && !projecting,
                     .blockBottomZ = bottom,
                     .blockTopZ = top});
    z.stepY = stepY;

    BitmapFillSettings b;
    b.image = GreyImage{bitmap->width(), bitmap->height(), bitmap->greyValues()};
    b.width = s.sizeX();
    b.height = s.sizeY();
    b.zAtGrey0 = m_op.reliefZBlack();
    b.zAtGrey1 = m_op.reliefZWhite();
    const OperationArea& area = m_op.area();
    // The fill counts from the grid's first area cell.
    const double firstRow = (s.panningX() - area.minX()) / f.dX;
    const double firstColumn = (s.panningY() - area.minY()) / f.dY;
    b.rowOffset = int(std::lround(firstRow));
    b.columnOffset = int(std::lround(firstColumn));
    if (st.rotary) {
        // Rotary grids have no area margins: the picture's first cell is the one whose node
        // lies half a cell inside its left edge.
        b.rowOffset = int(std::lround((s.panningX() + f.originX) / f.dX + 0.5));
        // An area taken from the bitmap starts at the picture's first row.
        b.columnOffset = area.method() == OperationArea::BitmapArea
                             ? 0
                             : int(std::lround((s.panningY() - m_op.rotaryAreaOffset()) / cellY));
        b.wrap = true;
        b.wrapExtra = m_op.missingRowsToFullTurn();
        b.closeSeam = area.isFullTurn();
    }
    if (st.tilt)
        b.widthFactor = st.tiltRecord.transform.cosAngle();
    b.projectedOnGeometry = s.projectOnGeometry();
    // A cutter rests on the relief's nodes as cell maxima, counted from where the first area
    // cell's node lies, half a cell inside the area. A laser burns each cell at its own pixel's
    // power, and round the axis the picture keeps its own cells (the drop-cutter there runs over
    // the unrolled relief).
    b.cellMaxima = !m_op.usesLaser() && !st.rotary;
    if (b.cellMaxima) {
        b.rowShift = firstRow - 0.5 - b.rowOffset;
        b.columnShift = firstColumn - 0.5 - b.columnOffset;
    }
    return grid.fillFromBitmapOperation(progress, progressStart, progressEnd, b);
}

void BitmapGridFills::flattenForLaser(OperationZGrid& grid) const
{
    const BitmapSettings& s = m_op.bitmapSettings();
    const double topZ = m_op.part()->materialBlock().topZ();
    const bool real = m_op.usesRealDepths();
    for (int i = 0; i < grid.getNumRows(); ++i)
        for (int j = 0; j < grid.getNumColumns(); ++j) {
            if (!real)
                grid.set(i, j, topZ);
            else if (grid.get(i, j) < s.absoluteZLow())
                grid.set(i, j, s.absoluteZLow());
        }
}

int BitmapGridFills::fillRotaryGrids(IProgress* progress, bool zGridOnly, double factor)
{
    // Projected onto the geometry the rows are filled from the part's triangles and the whole
    // relief, in a grid of its own, is laid onto each row.
    if (m_op.bitmapSettings().projectOnGeometry())
        return fillProjectedRotaryGrids(progress, zGridOnly, factor);
    OperationCalcState& st = m_state;
    m_pipeline.advanceProgress(int((zGridOnly ? st.shares.grid : st.shares.inter) * factor));
    const int from = st.progressStart, to = st.progressTotal;
    const int reliefEnd = from + (to - from) / 20;
    m_pipeline.placeRowFrame();
    m_pipeline.prepareRowGrids(!zGridOnly);
    // The whole relief at once, wrapped round the turn.
    if (fillRelief(*m_op.operationZGrid(), progress, from, reliefEnd) != GridResult::Done)
        return 1;
    if (m_op.usesLaser()) {
        m_op.computeLaserPower();
        flattenForLaser(*m_op.operationZGrid());
    }
    if (zGridOnly)
        return 0;
    return fillRotaryInterRows(progress, reliefEnd, to);
}

int BitmapGridFills::fillProjectedRotaryGrids(IProgress* progress, bool zGridOnly, double factor)
{
    OperationCalcState& st = m_state;
    std::unique_ptr<OperationZGrid>& relief = m_op.m_rotaryRelief;
    if (st.phase != 2) {
        m_pipeline.placeRowFrame();
        relief = std::make_unique<OperationZGrid>(&m_op.mutableGridSettings(), false);
        // Its share of progress is small beside the rows'.
        if (fillRelief(*relief, nullptr, 0, 0) != GridResult::Done) {
            relief.reset();
            return 1;
        }
        m_op.computeLaserPower(*relief);
        if (!m_op.usesRealDepths())
            relief.reset();
    }
    const int result = m_pipeline.fillRotaryGrids(progress, zGridOnly, factor);
    relief.reset();
    return result;
}

int BitmapGridFills::fillRotaryInterRows(IProgress* progress, int progressStart, int progressEnd)
{
    OperationCalcState& st = m_state;
    const GridFrame& f = st.frame;
    const OperationZGrid& grid = *m_op.operationZGrid();
    OperationZGrid& rowGrid = *m_op.rowZGrid();
    const int rows = grid.getNumColumns();
    const int width = rowGrid.getNumColumns();
    const int middle = f.cutterNy / 2;
    const int missing = m_op.missingRowsToFullTurn();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rows; ++i) {
        // The row grid holds the angle steps around step i, wrapped round the turn; a step
        // beyond the grid is floor.
        for (int k = 0; k < width; ++k) {
            const int c = Operation::wrapRowIndex(rows, i, k, middle, missing);
            if (c >= 0 && c < rows) {
                rowGrid.copyColumnWithMask(grid, c, k);
            } else {
                for (int r = 0; r < rowGrid.getNumRows(); ++r)
                    rowGrid.setFloorCell(r, k, st.lowestMachiningZ);
            }
        }
        if (const int r = m_pipeline.dropCutterOverRow(rowGrid, middle))
            return r;
        m_op.interZGrid()->copyColumnFromStrip(*m_op.rowInterZGrid(), i);
        const int p = progressStart + int(std::int64_t(progressEnd - progressStart) * (i + 1) / rows);
        if (progress && !progress->setPercentage(p))
            return 1;
    }
    st.times.interGrid += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 0;
}

GridResult BitmapGridFills::fillReliefFacets(OperationZGrid& grid, IProgress* progress, int progressStart,
                                             int progressEnd)
{
    const BitmapData* bitmap = m_op.projectBitmap();
    if (!bitmap)
        return GridResult::Done;
    m_op.prepareReliefFacets();
    const OperationCalcState& st = m_state;
    const GridFrame& f = st.frame;
    const BitmapSettings& s = m_op.bitmapSettings();
    const bool laserOnly = !m_op.usesRealDepths();
    const bool projecting = s.projectOnGeometry();
    const double white = m_op.m_laserOnlyZWhite, black = m_op.m_laserOnlyZBlack;
    // The relief's own Z range bounds the grid, the block's top its top.
    grid.initialise({.rows = f.gridNx,
                     .columns = f.gridNy,
                     .floorValue = laserOnly    ? white
                                   : projecting ? NO_VALUE
                                                : st.lowestMachiningZ,
                     .bottomLimit = laserOnly ? black : s.absoluteZLow(),
                     .invertZ = m_op.isInverseMilling() && !projecting,
                     .blockBottomZ = laserOnly ? black : s.absoluteZLow(),
                     .blockTopZ = laserOnly ? white : s.absoluteZHigh(),
                     .bitmapOwnFacets = true});
    const long long triangles = 2 * bitmap->pixelCount();
    const ReliefFacetSource source(m_op, int(std::min<long long>(triangles, INT_MAX)));
    return grid.fill(progress, progressStart, progressEnd, true, false, false, source);
}

int BitmapGridFills::fillBitmapGrid(IProgress* progress)
{
    const OperationCalcState& st = m_state;
    // Projected, the relief goes into a grid of its own and is laid onto the geometry's.
    const bool projecting = m_op.bitmapSettings().projectOnGeometry();
    std::unique_ptr<OperationZGrid> own;
    if (projecting)
        own = std::make_unique<OperationZGrid>(&m_op.mutableGridSettings(), false);
    OperationZGrid& relief = projecting ? *own : *m_op.operationZGrid();
    // An angled grid is turned against the picture: it takes the relief as triangles.
    const GridResult filled = m_op.isParallelAngleUsed()
                                  ? fillReliefFacets(relief, progress, st.progressStart, st.progressTotal)
                                  : fillRelief(relief, progress, st.progressStart, st.progressTotal);
    if (filled != GridResult::Done)
        return 1;
    if (projecting) {
        m_op.computeLaserPower(relief);
        if (m_op.usesRealDepths())
            projectRelief(relief);
    } else if (m_op.usesLaser()) {
        m_op.computeLaserPower(relief);
        flattenForLaser(*m_op.operationZGrid());
    } else {
        m_pipeline.lowerCellsOutsideBlock();
    }
    return 0;
}

void BitmapGridFills::projectRelief(const OperationZGrid& relief)
{
    OperationZGrid& grid = *m_op.operationZGrid();
    const double floor = m_state.lowestMachiningZ;
    const int rows = std::min(grid.getNumRows(), relief.getNumRows());
    const int columns = std::min(grid.getNumColumns(), relief.getNumColumns());
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const double depth = relief.get(i, j);
            // Off the picture the geometry stays as it is; without geometry there is nothing
            // for the relief to lie on.
            if (depth == NO_VALUE || (grid.masksEnabled() && grid.isNoModelCell(i, j)))
                continue;
            grid.set(i, j, std::max(grid.get(i, j) + depth, floor));
        }
}

void BitmapGridFills::fillBitmapGridRows(int row)
{
    const OperationCalcState& st = m_state;
    // The support tabs' pass merges tab triangles only.
    if (st.phase == 2 || !(st.round || st.rotary))
        return;
    OperationZGrid& rowGrid = *m_op.rowZGrid();
    const bool projecting = m_op.bitmapSettings().projectOnGeometry();
    if (st.round)
        roundRowRelief(row, rowGrid, projecting);
    else if (projecting && m_op.m_rotaryRelief)
        addRotaryRowRelief(row, rowGrid);
    // A laser burns at the surface: off the geometry the cutter runs over the flattened row.
    if (st.round && m_op.usesLaser() && !projecting)
        flattenForLaser(rowGrid);
}

void BitmapGridFills::roundRowRelief(int row, OperationZGrid& rowGrid, bool projecting)
{
    const OperationCalcState& st = m_state;
    const GridFrame& f = st.frame;
    const Twister& t = st.twister;
    int margin = 0, unused = 0;
    m_op.getGridCentreIndex(margin, unused);
    const int middle = (f.cutterNy + 2) / 2;
    // Projected, every cell of the row over the picture sinks by the pixel's depth, never below
    // the floor; cells without geometry stay as they are.
    if (projecting && m_op.usesRealDepths())
        for (int i = 0; i < rowGrid.getNumRows(); ++i)
            for (int j = 0; j < rowGrid.getNumColumns(); ++j) {
                if (rowGrid.masksEnabled() && rowGrid.isNoModelCell(i, j))
                    continue;
                const Point2D p = t.cellPosition(i - margin, row, 0.0, (j - middle) * f.dY);
                if (const std::optional<double> depth = m_op.reliefZAt(p.x, p.y))
                    rowGrid.set(i, j, std::max(rowGrid.get(i, j) + *depth, st.lowestMachiningZ));
            }
    CompactFractionGrid& power = m_op.m_laserPowerGrid;
    if (!m_op.usesLaser() || row >= power.getNumColumns())
        return;
    // The row's powers: from the relief the row holds, or projected from the picture itself.
    const LaserPowerScale scale = m_op.laserScale();
    for (int i = 0; i < power.getNumRows(); ++i) {
        const int r = i + margin;
        if (r >= rowGrid.getNumRows() || (rowGrid.masksEnabled() && rowGrid.isNoModelCell(r, middle))) {
            power.setFraction(i, row, 0.0);
            continue;
        }
        const Point2D p = t.cellPosition(i, row);
        const std::optional<double> z =
            projecting ? m_op.reliefZAt(p.x, p.y) : std::optional<double>(rowGrid.get(r, middle));
        double fraction = 0.0;
        if (z && laserPowerAt(*z, scale, fraction))
            power.setFraction(i, row, fraction);
    }
}

void BitmapGridFills::addRotaryRowRelief(int row, OperationZGrid& rowGrid)
{
    const OperationCalcState& st = m_state;
    const OperationZGrid& relief = *m_op.m_rotaryRelief;
    const int rows = relief.getNumColumns();
    const int middle = st.frame.cutterNy / 2;
    const int missing = m_op.missingRowsToFullTurn();
    for (int k = 0; k < rowGrid.getNumColumns(); ++k) {
        const int c = Operation::wrapRowIndex(rows, row, k, middle, missing);
        if (c < 0 || c >= rows)
            continue;
        for (int i = 0; i < std::min(rowGrid.getNumRows(), relief.getNumRows()); ++i) {
            const double depth = relief.get(i, c);
            if (depth == NO_VALUE || (rowGrid.masksEnabled() && rowGrid.isNoModelCell(i, k)))
                continue;
            rowGrid.set(i, k, std::max(rowGrid.get(i, k) + depth, st.lowestMachiningZ));
        }
    }
}

} // namespace kelvora
