#pragma once
// Brute-force references for the grid tests: exact clipping of a triangle to a closed cell, and
// the drop-cutter maximum over every cutter cell.

#include "geometry/facet.h"
#include "grid/cutter_zgrid.h"
#include "grid/number_arrays.h"

#include <algorithm>
#include <vector>

namespace kelvora::test {

// The highest point of the triangle inside the closed rectangle, NO_VALUE when it misses it.
// The rectangle is widened by 1e-9 so that points computed on a boundary stay inside despite
// rounding (an upright triangle touching a cell at one corner depends on that).
inline double maxOverCell(const Facet& f, double x0, double x1, double y0, double y1)
{
    constexpr double eps = 1e-9;
    x0 -= eps;
    x1 += eps;
    y0 -= eps;
    y1 += eps;
    std::vector<Point3D> poly = {f.vertex0, f.vertex1, f.vertex2};
    // Sutherland-Hodgman against the four closed half-planes; points on a boundary stay.
    auto clip = [&](auto inside, auto cross) {
        std::vector<Point3D> out;
        for (std::size_t k = 0; k < poly.size(); ++k) {
            const Point3D& p = poly[k];
            const Point3D& q = poly[(k + 1) % poly.size()];
            const bool pin = inside(p);
            const bool qin = inside(q);
            if (pin)
                out.push_back(p);
            if (pin != qin)
                out.push_back(cross(p, q));
        }
        poly.swap(out);
    };
    auto lerpAt = [](const Point3D& p, const Point3D& q, double t) {
        return Point3D(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z));
    };
    clip([&](const Point3D& p) { return p.x >= x0; },
         [&](const Point3D& p, const Point3D& q) { return lerpAt(p, q, (x0 - p.x) / (q.x - p.x)); });
    clip([&](const Point3D& p) { return p.x <= x1; },
         [&](const Point3D& p, const Point3D& q) { return lerpAt(p, q, (x1 - p.x) / (q.x - p.x)); });
    clip([&](const Point3D& p) { return p.y >= y0; },
         [&](const Point3D& p, const Point3D& q) { return lerpAt(p, q, (y0 - p.y) / (q.y - p.y)); });
    clip([&](const Point3D& p) { return p.y <= y1; },
         [&](const Point3D& p, const Point3D& q) { return lerpAt(p, q, (y1 - p.y) / (q.y - p.y)); });
    double m = NO_VALUE;
    for (const Point3D& p : poly)
        m = std::max(m, p.z);
    return m;
}

// target(r, t) = max over cutter cells of cad(r + ro + I - cr, t + co + J - cc) + cutter(I, J),
// starting from NO_VALUE; holder = some maximising cell is a holder cell.
inline void bruteDropCutter(const DoubleArray2D& cad, const CutterZGrid& cutter, int rows, int columns, int ro, int co,
                            int firstColumn, int lastColumn, DoubleArray2D& out, std::vector<char>* holder = nullptr)
{
    out.resizeAndFill(rows, columns, NO_VALUE);
    if (holder)
        holder->assign(std::size_t(rows) * std::size_t(columns), 0);
    const int cr = cutter.getNumRows() / 2;
    const int cc = cutter.getNumColumns() / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const int t = c - co;
            if (t < 0 || t >= columns)
                continue;
            double best = NO_VALUE;
            bool h = false;
            bool any = false;
            for (int I = 0; I < cutter.getNumRows(); ++I)
                for (int J = 0; J < cutter.getNumColumns(); ++J) {
                    const int k = r + ro + I - cr;
                    const int m = c + J - cc;
                    if (k < 0 || k >= cad.getNumRows() || m < 0 || m >= cad.getNumColumns())
                        continue;
                    if (cutter.get(I, J) == NO_VALUE)
                        continue;
                    const double v = cad.get(k, m) + cutter.get(I, J);
                    if (!any || v > best) {
                        best = v;
                        h = cutter.isHolderCell(I, J);
                        any = true;
                    } else if (v == best && cutter.isHolderCell(I, J)) {
                        h = true;
                    }
                }
            if (!any)
                continue;
            out.set(r, t, best);
            if (holder)
                (*holder)[std::size_t(r) * std::size_t(columns) + std::size_t(t)] = h;
        }
}

} // namespace kelvora::test
