#include "toolpath/strategies/grid3d/disc_stamp.h"

#include "grid/grid_curve.h"

#include <cmath>

namespace kelvora::toolpath {

DiscStamp::DiscStamp(int width)
{
    if (width < 1)
        return;
    // a disc of radius (width - 1) / 2 cells, measured to the cell centres with half a cell of
    // slack, so that width 3 is the plus-shaped cross grown to its corners' neighbours only
    const double r = (width - 1) / 2.0;
    const int k = int(std::ceil(r));
    for (int i = -k; i <= k; ++i)
        for (int j = -k; j <= k; ++j)
            if (i * i + j * j <= r * r + r + 1e-9)
                m_offsets.emplace_back(i, j);
}

long long DiscStamp::stampAlong(BitBooleanArray2D& mask, const GridCurve& curve) const
{
    long long changed = 0;
    const int rows = mask.getNumRows();
    const int columns = mask.getNumColumns();
    for (const GridPoint& p : curve.points())
        for (const auto& [di, dj] : m_offsets) {
            const int r = p.x + di;
            const int c = p.y + dj;
            if (r < 0 || c < 0 || r >= rows || c >= columns || mask.get(r, c))
                continue;
            mask.setBit(r, c);
            ++changed;
        }
    return changed;
}

double coverage(const BitBooleanArray2D& mask)
{
    const long long total = (long long)mask.getNumRows() * mask.getNumColumns();
    if (total == 0)
        return 1.0;
    long long set = 0;
    for (int r = 0; r < mask.getNumRows(); ++r)
        for (int c = 0; c < mask.getNumColumns(); ++c)
            set += mask.get(r, c) ? 1 : 0;
    return double(set) / double(total);
}

} // namespace kelvora::toolpath
