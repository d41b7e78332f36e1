// Where the 3D operation's grid lines fall against the area edges: the edge modes and shifts
// that bring the outer nodes onto the edges, whether an edge came out complete, and for a
// parallel angle the rotation transforms and the edge offsets of the rotated grid.

#include "drivers/cutter.h"
#include "foundation/math/angles.h"
#include "grid/operation_zgrid.h"
#include "model/calc/operation_calc_state.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>

namespace kelvora {

namespace {

constexpr int kUnsetIndex = INT_MIN + 1;

// Shift that moves the first node outward onto the border end at l = half a cell + border.
double startShift(double border, double step)
{
    const double l = step / 2.0 + border;
    const double shift = l < 0.0 ? -std::fmod(l, step) : std::fmod(step - std::fmod(l, step), step);
    // a whole number of cells (up to rounding from either side) needs no shift
    if (!std::isfinite(shift) || std::fabs(shift) < 1e-9 || std::fabs(step - std::fabs(shift)) < 1e-9)
        return 0.0;
    return shift;
}

// Shift (never positive) from the last node back to the border end.
double endShift(double length, double border, double step)
{
    double m = std::fmod(length + border + step / 2.0, step);
    // an exact multiple puts the last node on the border end
    if (!std::isfinite(m) || m < 1e-9)
        m = step;
    if (step - m < 0.01)
        return 0.0;
    const double shift = -(step - m);
    return std::isfinite(shift) ? shift : 0.0;
}

// Lowers (raises) a line's first (last) node index to value; false when it already lies there
// or beyond.
bool lowerIndex(IntArray& index, int entry, int value)
{
    const int old = index.get(entry);
    if (old != kUnsetIndex && old <= value)
        return false;
    index.set(entry, value);
    return true;
}

bool raiseIndex(IntArray& index, int entry, int value)
{
    const int old = index.get(entry);
    if (old != kUnsetIndex && old >= value)
        return false;
    index.set(entry, value);
    return true;
}

// The parallel angle's turn of the grid, with its cell sizes.
struct GridTurn {
    double sinA = 0.0;
    double cosA = 1.0;
    double dX = 1.0;
    double dY = 1.0;
};

// With cells longer one way than the other a line can hold several nodes beyond its edge:
// where the offset runs along the line, its end moves in to the last of them, less than a
// cell from the edge, so that the edge lies between the end and its inner neighbour.
void tightenEdge(const GridTurn& t, std::array<DoubleArray, 8>& offsets, int edge, IntArray& index,
                 const IntArray& opposite, bool alongX, int sign)
{
    const double sinA = t.sinA, cosA = t.cosA;
    const double cell = alongX ? t.dX : t.dY;
    DoubleArray& xs = offsets[std::size_t(2 * edge)];
    DoubleArray& ys = offsets[std::size_t(2 * edge + 1)];
    for (int k = 0; k < index.size() && k < xs.size(); ++k) {
        const double ox = xs.get(k), oy = ys.get(k);
        const double along = alongX ? ox * cosA + oy * sinA : -ox * sinA + oy * cosA;
        const double across = alongX ? -ox * sinA + oy * cosA : ox * cosA + oy * sinA;
        const double reach = along * sign;
        if (reach <= cell || std::fabs(across) > 1e-9 * reach || index.get(k) == kUnsetIndex)
            continue;
        const int n = int(std::ceil(reach / cell - 1e-9)) - 1;
        const int moved = index.get(k) + sign * n;
        if (opposite.get(k) == kUnsetIndex || (sign > 0 ? moved > opposite.get(k) : moved < opposite.get(k)))
            continue;
        index.set(k, moved);
        const double keep = (reach - n * cell) / reach;
        xs.set(k, ox * keep);
        ys.set(k, oy * keep);
    }
}

} // namespace

void Operation::cutterDimensions(double& x, double& y) const
{
    x = y = 0.0;
    const Cutter* c = cutter();
    if (!c)
        return;
    const double envelope = c->getEnvelopeDiameter(isShaftCollisionChecked());
    x = c->isSpecialNonLaser() && !isSpecialParallelX() ? c->getSpecialCutterWidth() : envelope;
    y = c->isSpecialNonLaser() && !isSpecialParallelY() ? c->getSpecialCutterWidth() : envelope;
}

int Operation::borderEdgeMode(int edge) const
{
    return calcState().edges.modes[std::size_t(edge)];
}

double Operation::borderShift(int edge) const
{
    return calcState().edges.shifts[std::size_t(edge)];
}

bool Operation::borderShiftsNeeded() const
{
    return calcState().edges.shiftsNeeded;
}

bool Operation::isEdgeComplete(int edge) const
{
    return calcState().edges.complete[std::size_t(edge)];
}

const Matrix4x4& Operation::minusParallelAngle() const
{
    return calcState().edges.minusAngle;
}

const Matrix4x4& Operation::plusParallelAngle() const
{
    return calcState().edges.plusAngle;
}

const DoubleArray& Operation::rotatedEdgeOffsets(int edge, int axis) const
{
    return calcState().edges.offsets[std::size_t(2 * edge + axis)];
}

void Operation::updateBorderAlignment()
{
    EdgeAlignment& e = calcState().edges;
    e.shifts.fill(0.0);
    e.complete.fill(false);
    e.shiftsNeeded = false;
    if (!usesBorders() || isRoundStrategy())
        return;

    int nx = 0, ny = 0;
    getAreaCellCounts(nx, ny);
    const double length = areaLengthX();
    const double width = areaBox().sizeY();
    double b[4] = {0, 0, 0, 0}; // start X, start Y, end X, end Y
    getBorders(b[0], b[1], b[2], b[3]);
    bool coincide[4];
    Box3D data;
    dataBoxEdges(coincide, data);
    const KvProject* owner = project();
    if (isBitmapOperation() && !(owner && owner->isGeometryDataPresent()))
        std::fill(coincide, coincide + 4, true);
    // dataBoxEdges answers in the order min X, min Y, max X, max Y: the same as the edges

    const double dX = gridDistanceX();
    const double dY = gridDistanceY();
    const bool angled = isParallelAngleUsed();
    double dimX = 0.0, dimY = 0.0;
    cutterDimensions(dimX, dimY);
    const double widen = angled ? std::cos(m_parallelAngle * DEG_TO_RAD) + std::sin(m_parallelAngle * DEG_TO_RAD) : 1.0;
    for (int edge = 0; edge < 4; ++edge) {
        if (isWaterlineOrContourStrategy()) {
            e.modes[std::size_t(edge)] = 2;
            continue;
        }
        const bool alongX = edge % 2 == 0;
        const bool start = edge < 2;
        const double d = alongX ? dX : dY;
        const double n = alongX ? nx : ny;
        const double extent = alongX ? length : width;
        const double half = d / 2.0;
        const double reach = (totalSkin() + (alongX ? dimX : dimY) / 2.0) * widen;
        const double border = b[edge];
        const bool inward = (start || angled) ? border <= -half : half < n * d - (extent + border);
        int mode = 1;
        if (inward)
            mode = 0;
        else if (coincide[edge] && border >= reach - 1e-4)
            mode = 2;
        e.modes[std::size_t(edge)] = mode;
    }
    specialCutterAdjust(e.modes[0], e.modes[1], 2, false);
    specialCutterAdjust(e.modes[2], e.modes[3], 2, false);
    if (angled)
        return;

    double shifts[4] = {startShift(b[0], dX), startShift(b[1], dY), endShift(length, b[2], dX),
                        endShift(width, b[3], dY)};
    specialZeroing(shifts[0], shifts[1], shifts[2], shifts[3]);
    if (usesRotationAxis())
        shifts[1] = shifts[3] = 0.0;
    for (int edge = 0; edge < 4; ++edge) {
        e.shifts[std::size_t(edge)] = shifts[edge];
        e.shiftsNeeded = e.shiftsNeeded || shifts[edge] != 0.0;
    }
}

void Operation::updateEdgeCompleteFlags()
{
    EdgeAlignment& e = calcState().edges;
    if (!e.shiftsNeeded || isParallelAngleUsed() || isRoundStrategy())
        return;
    e.complete[0] = e.modes[0] == 1;
    e.complete[1] = e.modes[1] == 1;
    e.complete[2] = e.modes[2] == 0 || e.modes[2] == 1;
    e.complete[3] = e.modes[3] == 0 || e.modes[3] == 1;

    const OperationZGrid* grid = operationZGrid();
    int ax = 0, ay = 0, ix = 0, iy = 0;
    getAreaGridSize(ax, ay);
    getGridCentreIndex(ix, iy);
    if (usesRotationAxis())
        iy = 0;
    if (!grid || ax < 1 || ay < 1)
        return;
    const bool masked = grid->noModelMask().getNumRows() > 0;
    auto isSet = [&](int row, int column) {
        if (row < 0 || column < 0 || row >= grid->getNumRows() || column >= grid->getNumColumns())
            return false;
        return grid->get(row, column) != NO_VALUE && !(masked && grid->isNoModelCell(row, column));
    };
    // An edge is complete when the grid holds model along the whole of it.
    for (int j = iy; j < iy + ay; ++j) {
        if (!isSet(ix, j))
            e.complete[0] = false;
        if (!isSet(ix + ax - 1, j))
            e.complete[2] = false;
    }
    for (int i = ix; i < ix + ax; ++i) {
        if (!isSet(i, iy))
            e.complete[1] = false;
        if (!isSet(i, iy + ay - 1))
            e.complete[3] = false;
    }
}

void Operation::updateParallelAngleTransforms()
{
    EdgeAlignment& e = calcState().edges;
    e.minusAngle.setIdentity();
    e.plusAngle.setIdentity();
    e.minusAngle.setRotationDegrees(0.0, 0.0, -m_parallelAngle);
    e.plusAngle.setRotationDegrees(0.0, 0.0, m_parallelAngle);
}

void Operation::updateRotatedGridEdges()
{
    if (!isParallelAngleUsed())
        return;
    EdgeAlignment& e = calcState().edges;
    e.shiftsNeeded = usesBorders() && !m_area.isFreeform();
    int rows = 0, columns = 0;
    getOperationGridSize(rows, columns);
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    InterZGrid* inter = interZGrid();
    IntArray& firstColumn = inter->firstColumnPerRow();
    IntArray& lastColumn = inter->lastColumnPerRow();
    IntArray& firstRow = inter->firstRowPerColumn();
    IntArray& lastRow = inter->lastRowPerColumn();
    firstColumn.resizeAndFill(rows, kUnsetIndex);
    lastColumn.resizeAndFill(rows, kUnsetIndex);
    firstRow.resizeAndFill(columns, kUnsetIndex);
    lastRow.resizeAndFill(columns, kUnsetIndex);
    // edges 0 and 1 (minimum and maximum X) per grid column, 2 and 3 (Y) per grid row
    for (int edge = 0; edge < 4; ++edge)
        for (int axis = 0; axis < 2; ++axis)
            e.offsets[std::size_t(2 * edge + axis)].resizeAndFill(edge < 2 ? columns : rows, DBL_MAX);

    Box3D rect = areaBox();
    if (isInverseMilling()) {
        const double shift = inverseMillingShiftY();
        rect.minY += shift;
        rect.maxY += shift;
    }
    double bsx = 0, bsy = 0, bex = 0, bey = 0;
    getBorders(bsx, bsy, bex, bey);
    rect.minX -= bsx;
    rect.minY -= bsy;
    rect.maxX += bex;
    rect.maxY += bey;
    const double a = m_parallelAngle * DEG_TO_RAD;
    const double sinA = std::sin(a), cosA = std::cos(a), tanA = std::tan(a);
    const double dX = gridDistanceX();
    const double dY = gridDistanceY();
    Box3D test = rect;
    const double growX = std::fabs(std::max(sinA * dY, cosA * dX));
    const double growY = std::fabs(std::max(sinA * dX, cosA * dY));
    test.minX -= growX;
    test.maxX += growX;
    test.minY -= growY;
    test.maxY += growY;
    double x0 = 0.0, y0 = 0.0;
    getGridOrigin(x0, y0, false);
    const double cot = tanA != 0.0 ? 1.0 / tanA : 0.0;
    const bool steep = tanA >= 1.0;

    auto record = [&](int edge, int entry, bool xOffset, double delta) {
        double ox = 0.0, oy = 0.0;
        if (xOffset) {
            ox = delta;
            oy = steep ? -delta * cot : delta * tanA;
        } else {
            ox = steep ? delta * cot : -delta * tanA;
            oy = delta;
        }
        e.offsets[std::size_t(2 * edge)].set(entry, ox);
        e.offsets[std::size_t(2 * edge + 1)].set(entry, oy);
    };
    constexpr double tol = 1e-6;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const double gx = i * dX - x0;
            const double gy = j * dY - y0;
            const double x = gx * cosA - gy * sinA;
            const double y = gx * sinA + gy * cosA;
            if (!test.containsXY(x, y))
                continue;
            const bool outside =
                x < rect.minX - tol || x > rect.maxX + tol || y < rect.minY - tol || y > rect.maxY + tol;
            const bool note = e.shiftsNeeded && outside;
            if (lowerIndex(firstRow, j, i) && note) {
                if (x < rect.minX - tol)
                    record(0, j, true, rect.minX - x);
                else if (y < rect.minY - tol)
                    record(0, j, false, rect.minY - y);
            }
            if (raiseIndex(lastRow, j, i) && note) {
                if (x > rect.maxX + tol)
                    record(1, j, true, rect.maxX - x);
                else if (y > rect.maxY + tol)
                    record(1, j, false, rect.maxY - y);
            }
            if (lowerIndex(firstColumn, i, j) && note) {
                if (y < rect.minY - tol)
                    record(2, i, false, rect.minY - y);
                else if (x > rect.maxX + tol)
                    record(2, i, true, rect.maxX - x);
            }
            if (raiseIndex(lastColumn, i, j) && note) {
                if (y > rect.maxY + tol)
                    record(3, i, false, rect.maxY - y);
                else if (x < rect.minX - tol)
                    record(3, i, true, rect.minX - x);
            }
        }
    }
    firstColumn.fillGaps(0);
    firstRow.fillGaps(0);
    lastColumn.fillGaps(columns - 1);
    lastRow.fillGaps(rows - 1);
    for (DoubleArray& offsets : e.offsets)
        for (int k = 0; k < offsets.size(); ++k)
            if (offsets.get(k) == DBL_MAX)
                offsets.set(k, 0.0);

    // Where a line holds several nodes beyond its edge, its end moves in to the last of them.
    if (e.shiftsNeeded) {
        const GridTurn turn{sinA, cosA, dX, dY};
        tightenEdge(turn, e.offsets, 0, firstRow, lastRow, true, 1);
        tightenEdge(turn, e.offsets, 1, lastRow, firstRow, true, -1);
        tightenEdge(turn, e.offsets, 2, firstColumn, lastColumn, false, 1);
        tightenEdge(turn, e.offsets, 3, lastColumn, firstColumn, false, -1);
    }
}

} // namespace kelvora
