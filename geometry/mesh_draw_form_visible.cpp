#include "geometry/mesh_draw_form_visible.h"

#include "geometry/mesh_chunk.h"
#include "geometry/mesh_draw_form.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Pixels. The renderer's single-precision transform is off by about 1e-4 px a few thousand
// pixels from the origin and it snaps corners to a small fraction of a pixel; this is well
// above both.
constexpr double kMargin = 1.0 / 32.0;
// A triangle over more pixel centres than this in its box is kept without looking closer.
constexpr long long kMaxCentresTested = 4;

struct WindowPoint {
    double x = 0.0;
    double y = 0.0;
    bool known = false; // false on or behind the eye plane, where clipping decides
};

WindowPoint toWindow(const PixelWindow& w, const float* p)
{
    const std::array<double, 16>& m = w.clip;
    const double x = p[0], y = p[1], z = p[2];
    const double cw = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (!(cw > 1e-9))
        return {};
    const double cx = m[0] * x + m[4] * y + m[8] * z + m[12];
    const double cy = m[1] * x + m[5] * y + m[9] * z + m[13];
    const WindowPoint out{w.x + (cx / cw + 1.0) * 0.5 * w.width, w.y + (cy / cw + 1.0) * 0.5 * w.height, true};
    // A corner thrown far out by a small w is left to clipping.
    return std::isfinite(out.x) && std::isfinite(out.y) && std::fabs(out.x) < 1e9 && std::fabs(out.y) < 1e9
               ? out
               : WindowPoint{};
}

// The first and last pixel column (or row) whose centre lies in [lo, hi] within the viewport's
// [first, first + count).
void centreRange(double lo, double hi, int first, int count, long long& from, long long& to)
{
    lo = std::max(lo - kMargin, first + 0.5);
    hi = std::min(hi + kMargin, first + count - 0.5);
    from = (long long)std::ceil(lo - 0.5);
    to = (long long)std::floor(hi - 0.5);
}

// A triangle's edges in the window: from corner k along (ex, ey), with the margin in the
// units of the cross product, worked out once for every centre tested.
struct Edges {
    double ax[3], ay[3], ex[3], ey[3], slack[3];

    explicit Edges(const WindowPoint* corner)
    {
        for (int k = 0; k < 3; ++k) {
            const WindowPoint& a = corner[k];
            const WindowPoint& b = corner[(k + 1) % 3];
            ax[k] = a.x;
            ay[k] = a.y;
            ex[k] = b.x - a.x;
            ey[k] = b.y - a.y;
            // Corners lie within 1e9 px, so the squares cannot overflow.
            slack[k] = kMargin * std::sqrt(ex[k] * ex[k] + ey[k] * ey[k]);
        }
    }

    // Within the margin of the triangle's closed area, whichever way it turns (or none: a line
    // or a point keeps the centres within the margin of it).
    bool holds(double px, double py) const
    {
        bool allIn = true;
        bool allOut = true;
        for (int k = 0; k < 3; ++k) {
            const double side = ex[k] * (py - ay[k]) - ey[k] * (px - ax[k]);
            allIn = allIn && side >= -slack[k];
            allOut = allOut && side <= slack[k];
        }
        return allIn || allOut;
    }
};

bool mayCoverCentre(const WindowPoint* corner, const PixelWindow& w)
{
    if (!corner[0].known || !corner[1].known || !corner[2].known)
        return true;
    long long i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    centreRange(std::min({corner[0].x, corner[1].x, corner[2].x}), std::max({corner[0].x, corner[1].x, corner[2].x}),
                w.x, w.width, i0, i1);
    if (i1 < i0)
        return false;
    centreRange(std::min({corner[0].y, corner[1].y, corner[2].y}), std::max({corner[0].y, corner[1].y, corner[2].y}),
                w.y, w.height, j0, j1);
    if (j1 < j0)
        return false;
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > kMaxCentresTested)
        return true;
    const Edges edges(corner);
    for (long long i = i0; i <= i1; ++i)
        for (long long j = j0; j <= j1; ++j)
            if (edges.holds(double(i) + 0.5, double(j) + 0.5))
                return true;
    return false;
}

} // namespace

void appendTrianglesOverPixelCentres(const MeshChunk& chunk, const MeshDrawForm& form, const PixelWindow& window,
                                     std::vector<std::uint32_t>& out)
{
    std::vector<WindowPoint> points(form.sourceRecords.size());
    for (std::size_t v = 0; v < points.size(); ++v)
        points[v] = toWindow(window, chunk.record(form.sourceRecords[v]));
    for (std::size_t t = 0; t + 3 <= form.indices.size(); t += 3) {
        const WindowPoint corner[3] = {points[form.indices[t]], points[form.indices[t + 1]],
                                       points[form.indices[t + 2]]};
        if (mayCoverCentre(corner, window))
            out.insert(out.end(), form.indices.begin() + std::ptrdiff_t(t),
                       form.indices.begin() + std::ptrdiff_t(t + 3));
    }
}

} // namespace kelvora
