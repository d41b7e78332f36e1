#include "grid/cutter_zgrid.h"

#include "drivers/cutter.h"
#include "foundation/math/angles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace kelvora {

namespace {

// How far a cell may stand above the lowest point of the cutter's profile over it. The CAD
// grid holds each cell's highest point wherever it lies in the cell, so the cutter cell must
// not be sampled higher than the profile anywhere in the cell: where the profile falls by more
// than this inside a cell (near a ball's rim, on steep flanks) the cell takes its lowest
// point, elsewhere it keeps its sample so the tool does not ride higher than it must. The
// program prints positions to 0.001 mm: with its rounding a node stays within 0.005 mm.
constexpr double kCellProfileAllowance = 0.004;

// The nearest float at or above v.
float roundUpCutterValue(double v)
{
    float f = float(v);
    if (double(f) < v)
        f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

// Offset, in steps, of the edge of cell k nearest the axis.
double innerEdge(int k)
{
    return k == 0 ? 0.0 : k - 0.5;
}

} // namespace

const float* CutterZGrid::quarterCells(int row, int column) const
{
    return m_quarters.empty() ? nullptr : m_quarters.data() + index(row, column) * 4;
}

bool CutterZGrid::lowerAcrossCell(const CellSample& sampled, const CellSample& lowest)
{
    return lowest.value != NO_VALUE
           && (sampled.value == NO_VALUE || lowest.value - sampled.value > kCellProfileAllowance);
}

GridResult CutterZGrid::calculate(const Cutter& cutter, int rows, int columns, double stepX, double stepY,
                                  bool specialAlongX)
{
    CutterGridOptions options;
    options.specialAlongX = specialAlongX;
    return calculate(cutter, rows, columns, stepX, stepY, options);
}

GridResult CutterZGrid::calculate(const Cutter& cutter, int rows, int columns, double stepX, double stepY,
                                  const CutterGridOptions& options)
{
    try {
        resizeAndFill(rows, columns, NO_VALUE);
        m_slopeAlongX.resizeAndFill(rows, columns, noSlope);
        m_slopeAlongY.resizeAndFill(rows, columns, noSlope);
        m_leadingRow.resizeAndFill(columns, 0);
        m_lowestRow.resizeAndFill(columns, 0);
        m_highestRow.resizeAndFill(columns, 0);
        m_leadingColumn.resizeAndFill(rows, 0);
        m_lowestColumn.resizeAndFill(rows, 0);
        m_highestColumn.resizeAndFill(rows, 0);
        m_holderMask.clear();
        m_lowered.assign(std::size_t(rows) * std::size_t(columns), 0);
        std::vector<float>().swap(m_quarters);
        // Quarters need a profile that falls away from the axis: not for special cutters, whose
        // cells stand for a disc's edge, nor for a laser.
        if (!cutter.isSpecialNonLaser() && !cutter.isLaser())
            m_quarters.assign(std::size_t(rows) * std::size_t(columns) * 4, -std::numeric_limits<float>::infinity());
        if (options.includeShaft || options.includeCollet || options.includeMotor)
            m_holderMask.resize(rows, columns, false);
        m_spans.init(*this);
        if (!m_spans.buildTree())
            return GridResult::OutOfMemory;
    } catch (const std::bad_alloc&) {
        return GridResult::OutOfMemory;
    }
    if (cutter.isSpecialNonLaser())
        sampleSpecialShape(cutter, rows, columns, stepX, stepY, options.skin, options.specialAlongX);
    else
        sampleShape(cutter, rows, columns, stepX, stepY, options);
    computeExtents();
    computeSlopeTables();
    m_spans.computeSpans();
    m_spans.computeTreeBounds();
    m_dirty = false;
    return GridResult::Done;
}

void CutterZGrid::setMirrored(int rowOffset, int columnOffset, double value, bool holder)
{
    const int cr = m_rows / 2;
    const int cc = m_columns / 2;
    for (int r : {cr - rowOffset, cr + rowOffset})
        for (int c : {cc - columnOffset, cc + columnOffset}) {
            // An even size has one side shorter than the other.
            if (r < 0 || r >= m_rows || c < 0 || c >= m_columns)
                continue;
            set(r, c, value);
            if (holder && hasHolderCells())
                m_holderMask.setBit(r, c);
        }
}

void CutterZGrid::setMirroredQuarters(int rowOffset, int columnOffset, const float (&q)[2][2], bool lowered)
{
    const int cr = m_rows / 2;
    const int cc = m_columns / 2;
    for (int sr : {-1, 1})
        for (int sc : {-1, 1}) {
            const int r = cr + sr * rowOffset;
            const int c = cc + sc * columnOffset;
            if (r < 0 || r >= m_rows || c < 0 || c >= m_columns)
                continue;
            float* out = m_quarters.data() + index(r, c) * 4;
            // On the positive side the lower half of the cell lies nearer the axis.
            for (int ax = 0; ax < 2; ++ax)
                for (int ay = 0; ay < 2; ++ay) {
                    const int a = rowOffset == 0 ? 0 : (sr > 0 ? ax : 1 - ax);
                    const int b = columnOffset == 0 ? 0 : (sc > 0 ? ay : 1 - ay);
                    out[ax * 2 + ay] = q[a][b];
                }
            m_lowered[index(r, c)] = lowered ? 1 : 0;
        }
}

// The cutter's profile as the shape cells read it: its kind and radii with the collet, the motor
// and the skin applied. The names follow the cutter's drawing: L flute radius, G tip radius,
// K shaft radius, N tip ball radius, E collet radius, C motor radius, H holder height.
struct CutterZGrid::ShapeProfile {
    const Cutter& cutter;
    const CutterGridOptions& o;
    double theta, cosT, sinT, cotT;
    double L, G, K, N, sh;
    bool laser;
    int M;
    bool shaftWider;
    bool withCollet, withMotor;
    double E = 0.0, C = 0.0, H = 0.0;
    double skin;
    double V = 0.0, cotSh = 0.0, freeLength = 0.0;

    ShapeProfile(const Cutter& c, const CutterGridOptions& options, double stepX, double stepY)
        : cutter(c), o(options), theta(c.getCuttingAngle() * DEG_TO_RAD), cosT(std::cos(theta)), sinT(std::sin(theta)),
          cotT(cosT / sinT), L(c.getFluteRadius()), G(c.getTipRadius()), K(c.getMaximumRadius()), N(G / cosT),
          sh(c.getEffectiveSlopeAngle() * DEG_TO_RAD), laser(c.isLaser()), M(laser ? 0 : int(c.getType())),
          shaftWider(c.isShaftWiderThanFlute()), withCollet(options.machine != nullptr && options.includeCollet),
          withMotor(withCollet && options.includeMotor), skin(options.skin)
    {
        if (withCollet)
            applyHolder();
        applySkin();
        V = std::max(stepX, stepY) / 2.0;
        cotSh = std::cos(sh) / std::sin(sh);
        freeLength = cutter.getFreeLength();
    }

    void applyHolder()
    {
        E = o.machine->colletDiameter / 2.0;
        if (withMotor) {
            C = o.machine->motorDiameter / 2.0;
            H = o.machine->toolholderHeight;
        }
        if (laser) {
            // The nozzle stands for the collet; it is never narrower than the beam.
            const double beam = cutter.getShaftDiameter();
            E = std::max(cutter.getLaserNozzleTotalDiameter(), beam) / 2.0;
            G = std::min(std::max(cutter.getLaserNozzleTipDiameter(), beam), 2.0 * E) / 2.0;
            sh = std::atan((E - G) / cutter.getLaserNozzleSlopeHeight());
        }
    }

    void applySkin()
    {
        if (skin > 0.0) {
            if (M == 0) {
                M = 4;
                G = L;
            } else if (M == 1) {
                M = 5;
                G = skin * cosT;
                N = skin;
            } else if (M == 2) {
                G += skin * std::cos(theta / 2.0);
            } else if (M == 5) {
                G += skin * cosT;
                N = G / cosT;
            }
        } else if (skin < 0.0) {
            if (M == 2) {
                G += skin * std::cos(theta / 2.0);
                if (G < 0.0) {
                    G = 0.0;
                    M = 1;
                }
            } else if (M == 5) {
                G += skin * cosT;
                N = G / cosT;
                if (G < 0.0) {
                    G = 0.0;
                    N = 0.0;
                    M = 1;
                }
            }
        }
        if (skin != 0.0) {
            L += skin;
            if (shaftWider)
                K += skin;
            if (withCollet)
                E += skin;
            if (withMotor)
                C += skin;
        }
    }

    // The flute's value v at distance R (S with the contour offset) from the axis; false for a
    // shape kind without a profile.
    bool fluteValue(double R, double S, double& v) const
    {
        switch (M) {
        case 0: v = 0.0; break;
        case 1: v = -S * cotT; break;
        case 2: v = G >= S ? 0.0 : -(R - G) * cotT; break;
        case 3: v = -(L - std::sqrt(L * L - S * S)); break;
        case 4:
            if (G > L) {
                v = -(G - std::sqrt(G * G - S * S));
            } else if (G >= S) {
                v = 0.0;
            } else {
                const double W = L - G;
                v = -(W - std::sqrt(W * W - (R - G) * (R - G)));
            }
            break;
        case 5:
            // The cone continues the ball tip where they touch: at R = G the ball of
            // radius N stands N (1 - sin) above the tip, with or without skin.
            v = G > S ? -(N - std::sqrt(N * N - S * S)) : -((R - G) * cotT + N * (1.0 - sinT));
            break;
        default: return false;
        }
        return true;
    }

    // The cutter's value at distance R from the axis. withReach: a holder part counts up to
    // half a cell beyond its radius (the sample at a cell's centre stands for the cell).
    CellSample operator()(double R, bool withReach, bool centreCell) const
    {
        if (std::abs(R - L) <= 1e-4)
            R = L;
        const double S = o.contourOffset > 0.0 ? std::max(R - o.contourOffset, 0.0) : R;
        const bool inside = L >= S && (!laser || o.laserAsFlat || centreCell);
        if (inside) {
            double v = 0.0;
            if (!fluteValue(R, S, v))
                return {NO_VALUE, false};
            return {v + skin, false};
        }
        auto reaches = [&](double radius) { return withReach ? S < V + radius : S <= radius; };
        if (o.includeShaft && shaftWider && reaches(K)) {
            double z = -((S - L) * cotSh + cutter.getFluteLength());
            const bool holder = -cutter.getCuttingLength() >= z;
            if (holder)
                z += o.holderClearance;
            return {z + skin, holder};
        }
        if (withCollet && reaches(E)) {
            double z = -freeLength;
            // A nozzle without slope (tip as wide as the nozzle) is a cylinder: no cone part.
            if (laser && S > G && E > G)
                z = -freeLength - (S - G) * cotSh;
            return {z + o.holderClearance + skin, true};
        }
        if (withMotor && reaches(C))
            return {-freeLength - H + o.holderClearance + skin, true};
        return {NO_VALUE, false};
    }
};

void CutterZGrid::sampleShape(const Cutter& cutter, int rows, int columns, double stepX, double stepY,
                              const CutterGridOptions& o)
{
    const ShapeProfile profile(cutter, o, stepX, stepY);
    for (int i = 0; i <= columns / 2; ++i) {
        for (int j = 0; j <= rows / 2; ++j) {
            const double P = o.halfCellInward && i != 0 ? i - 0.5 : double(i);
            const double Q = o.halfCellInward && j != 0 ? j - 0.5 : double(j);
            const bool centreCell = i == 0 && j == 0;
            const CellSample sampled =
                profile(std::sqrt((Q * stepX) * (Q * stepX) + (P * stepY) * (P * stepY)), true, centreCell);
            const CellSample lowest =
                profile(std::hypot(innerEdge(j) * stepX, innerEdge(i) * stepY), false, centreCell);
            const bool lowered = lowerAcrossCell(sampled, lowest);
            const CellSample& s = lowered ? lowest : sampled;
            setMirrored(j, i, s.value, s.holder);
            if (m_quarters.empty())
                continue;
            // The profile falls away from the axis: over a quarter it stands highest at the
            // quarter's point nearest the axis, on the cell's inner edge or its centre line.
            float q[2][2]; // [inner or outer half along X][along Y]
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b) {
                    const double x = (a == 0 ? innerEdge(j) : double(j)) * stepX;
                    const double y = (b == 0 ? innerEdge(i) : double(i)) * stepY;
                    const double v = profile(std::hypot(x, y), false, centreCell).value;
                    q[a][b] = v == NO_VALUE || s.value == NO_VALUE ? -std::numeric_limits<float>::infinity()
                                                                   : roundUpCutterValue(v);
                }
            setMirroredQuarters(j, i, q, lowered);
        }
    }
    peakRowsAtCentre();
    // A quarter never stands above its cell (as the cell stands after the rows were peaked).
    if (!m_quarters.empty())
        for (std::size_t n = 0; n < m_values.size(); ++n)
            for (int u = 0; u < 4; ++u) {
                float& q = m_quarters[n * 4 + std::size_t(u)];
                q = m_values[n] == NO_VALUE ? -std::numeric_limits<float>::infinity()
                                            : std::min(q, roundUpCutterValue(m_values[n]));
            }
}

void CutterZGrid::sampleSpecialShape(const Cutter& cutter, int rows, int columns, double stepX, double stepY,
                                     double skin, bool specialAlongX)
{
    double h = cutter.getEnvelopeDiameter(false) / 2.0;
    double w = cutter.getSpecialCutterWidth() / 2.0;
    if (skin != 0.0) {
        h += skin;
        if (!cutter.isHotWireOrHorizontal())
            w += skin;
    }
    const bool rounded = cutter.isRoundedDisc();
    auto value = [&](double A, double u) {
        const double B = rounded ? h - (w - std::sqrt(w * w - u * u)) : h;
        if (std::abs(A - B) <= 1e-4)
            A = B;
        return B >= A ? skin - (h - std::sqrt(B * B - A * A)) : NO_VALUE;
    };
    // The value at the cell's sample unless the profile falls lower inside the cell.
    auto cellValue = [&](double A, double lowA, double u, double lowU) {
        const CellSample sampled{value(A, u), false};
        const CellSample lowest{value(lowA, lowU), false};
        return lowerAcrossCell(sampled, lowest) ? lowest.value : sampled.value;
    };
    const int cr = rows / 2;
    const int cc = columns / 2;
    if (!rounded) {
        if (!specialAlongX) {
            for (int i = 0; i <= cc; ++i) {
                const double v = cellValue(i * stepY, innerEdge(i) * stepY, 0.0, 0.0);
                for (int r = 0; r < rows; ++r)
                    for (int c : {cc - i, cc + i})
                        if (c < columns)
                            set(r, c, v);
            }
        } else {
            for (int j = 0; j <= cr; ++j) {
                const double v = cellValue(j * stepX, innerEdge(j) * stepX, 0.0, 0.0);
                for (int r : {cr - j, cr + j})
                    if (r < rows)
                        for (int c = 0; c < columns; ++c)
                            set(r, c, v);
            }
        }
        peakRowsAtCentre();
        return;
    }
    for (int i = 0; i <= cc; ++i)
        for (int j = 0; j <= cr; ++j) {
            const double v = specialAlongX
                                 ? cellValue(j * stepX, innerEdge(j) * stepX, i * stepY, innerEdge(i) * stepY)
                                 : cellValue(i * stepY, innerEdge(i) * stepY, j * stepX, innerEdge(j) * stepX);
            setMirrored(j, i, v, false);
        }
    peakRowsAtCentre();
}

void CutterZGrid::peakRowsAtCentre()
{
    const int cc = m_columns / 2;
    for (int r = 0; r < m_rows; ++r) {
        double* v = row(r);
        for (int c = 1; c <= cc; ++c)
            if (v[c] != NO_VALUE && v[c - 1] != NO_VALUE)
                v[c] = std::max(v[c], v[c - 1]);
        for (int c = m_columns - 2; c >= cc; --c)
            if (v[c] != NO_VALUE && v[c + 1] != NO_VALUE)
                v[c] = std::max(v[c], v[c + 1]);
    }
}

void CutterZGrid::computeExtents()
{
    const int cr = m_rows / 2;
    const int cc = m_columns / 2;
    for (int c = 0; c < m_columns; ++c) {
        int low = cr, high = cr;
        for (int r = 0; r < cr; ++r)
            if (get(r, c) != NO_VALUE)
                --low;
        for (int r = cr + 1; r < m_rows; ++r)
            if (get(r, c) != NO_VALUE)
                ++high;
        m_lowestRow.set(c, low);
        m_highestRow.set(c, high);
    }
    for (int r = 0; r < m_rows; ++r) {
        int low = cc, high = cc;
        for (int c = 0; c < cc; ++c)
            if (get(r, c) != NO_VALUE)
                --low;
        for (int c = cc + 1; c < m_columns; ++c)
            if (get(r, c) != NO_VALUE)
                ++high;
        m_lowestColumn.set(r, low);
        m_highestColumn.set(r, high);
    }
}

void CutterZGrid::computeSlopeTables()
{
    const int cr = m_rows / 2;
    const int cc = m_columns / 2;
    auto write = [&](DoubleArray2D& t, int r, int c, double v) {
        const int rows[2] = {r, 2 * cr - r};
        const int cols[2] = {c, 2 * cc - c};
        for (int rr : rows)
            for (int k : cols)
                if (rr >= 0 && rr < m_rows && k >= 0 && k < m_columns)
                    t.set(rr, k, v);
    };
    for (int r = 0; r <= cr && r < m_rows; ++r) {
        int j0 = 0;
        while (j0 <= cc && get(r, j0) == NO_VALUE)
            ++j0;
        for (int c = cc; c >= j0; --c) {
            double slope = noSlope;
            for (int k = j0; k < c; ++k)
                slope = std::min(slope, (get(r, c) - get(r, k)) / (c - k));
            write(m_slopeAlongY, r, c, slope);
        }
    }
    for (int c = 0; c <= cc && c < m_columns; ++c) {
        int i0 = 0;
        while (i0 <= cr && get(i0, c) == NO_VALUE)
            ++i0;
        for (int r = cr; r >= i0; --r) {
            double slope = noSlope;
            for (int k = i0; k < r; ++k)
                slope = std::min(slope, (get(r, c) - get(k, c)) / (r - k));
            write(m_slopeAlongX, r, c, slope);
        }
    }
}

const IntArray& CutterZGrid::leadingRowsForSlope(double slope, bool forward)
{
    const int r0 = m_rows / 2;
    m_leadingRow.resizeAndFill(m_columns, r0);
    for (int c = 0; c < m_columns; ++c) {
        if (m_slopeAlongX.get(r0, c) >= slope - 1e-4)
            continue;
        const int limit = forward ? m_highestRow.get(c) + 1 : m_lowestRow.get(c) - 1;
        const int step = forward ? 1 : -1;
        for (int r = r0 + step; r != limit && r >= 0 && r < m_rows; r += step)
            if (m_slopeAlongX.get(r, c) >= slope - 1e-4) {
                m_leadingRow.set(c, r);
                break;
            }
    }
    return m_leadingRow;
}

const IntArray& CutterZGrid::leadingColumnsForSlope(double slope, bool forward)
{
    const int c0 = m_columns / 2;
    m_leadingColumn.resizeAndFill(m_rows, c0);
    for (int r = 0; r < m_rows; ++r) {
        if (m_slopeAlongY.get(r, c0) >= slope - 1e-4)
            continue;
        const int limit = forward ? m_highestColumn.get(r) + 1 : m_lowestColumn.get(r) - 1;
        const int step = forward ? 1 : -1;
        for (int c = c0 + step; c != limit && c >= 0 && c < m_columns; c += step)
            if (m_slopeAlongY.get(r, c) >= slope - 1e-4) {
                m_leadingColumn.set(r, c);
                break;
            }
    }
    return m_leadingColumn;
}

double CutterZGrid::footprintRadius(double stepX, double stepY) const
{
    double radius = std::sqrt((stepX / 2) * (stepX / 2) + (stepY / 2) * (stepY / 2));
    const int cr = m_rows / 2;
    const int cc = m_columns / 2;
    for (int i = 0; i <= cr; ++i)
        for (int j = 0; j < m_columns; ++j)
            if (get(i, j) != NO_VALUE) {
                const double dx = (cr - i + 0.5) * stepX;
                const double dy = (cc - j + 0.5) * stepY;
                radius = std::max(radius, std::sqrt(dx * dx + dy * dy));
                break;
            }
    return radius;
}

bool CutterZGrid::isFlatAtCentre() const
{
    if (m_rows <= 1 && m_columns <= 1)
        return false;
    const int cr = m_rows / 2;
    const int cc = m_columns / 2;
    const double centre = get(cr, cc);
    if (m_rows > 1 && get(cr - 1, cc) != centre)
        return false;
    if (m_columns > 1 && get(cr, cc - 1) != centre)
        return false;
    return true;
}

double CutterZGrid::centreDrop() const
{
    if (m_rows <= 1 && m_columns <= 1)
        return 0.0;
    const int cr = m_rows / 2;
    const int cc = m_columns / 2;
    return get(cr, cc) - get(m_rows > 1 ? cr - 1 : cr, m_columns > 1 ? cc - 1 : cc);
}

} // namespace kelvora
