/*
 * Cuts one closed outline ring into runs of points and joins such runs into longer paths. build
 * finds the corner points on the ring's lowest and highest y and takes the lower, side and upper
 * passes as index ranges between them. Everything else works from those passes and from the start
 * and end points saved with them, so build has to run first. Joints are recognised by equal x and
 * y.
 */
#include "toolpath/strategies/vector/ps_zig_zag_curve.h"

#include <algorithm>

namespace kelvora::toolpath {

using clip::Path64;
using clip::Paths64;
using clip::Point64;

namespace {

// Indices from to to inclusive, walking up or down.
Path64 indexRange(const Path64& points, int from, int to)
{
    Path64 out;
    if (points.empty())
        return out;
    // The end test follows the push, so from == to yields one point, and 3 to 1 yields points 3, 2
    // and 1.
    const int step = from <= to ? 1 : -1;
    for (int i = from;; i += step) {
        out.push_back(points[static_cast<std::size_t>(i)]);
        if (i == to)
            break;
    }
    return out;
}

void appendSkippingJoint(Path64& path, const Path64& points)
{
    auto it = points.begin();
    if (it != points.end() && !path.empty() && clip::samePosition(path.back(), *it))
        ++it;
    path.insert(path.end(), it, points.end());
}

} // namespace

void PSZigZagCurve::build(Path64& piece, std::int64_t lowerRow, std::int64_t upperRow, bool reversed, bool zigZag,
                          bool noSide)
{
    m_reversed = reversed;
    m_zigZag = zigZag;
    m_noSide = noSide;
    m_lowerRow = lowerRow;
    m_upperRow = upperRow;
    m_lowerPass.clear();
    m_upperPass.clear();
    m_sidePass.clear();
    if (piece.empty())
        return;
    const auto [lo, hi] =
        std::minmax_element(piece.begin(), piece.end(), [](const Point64& a, const Point64& b) { return a.y < b.y; });
    m_minY = lo->y;
    m_maxY = hi->y;

    std::size_t bottomLeft = 0;
    bool found = false;
    for (std::size_t i = 0; i < piece.size(); ++i)
        if (piece[i].y == m_minY && (!found || piece[i].x < piece[bottomLeft].x)) {
            bottomLeft = i;
            found = true;
        }
    // The caller's piece itself is rotated. With the bottom-left point at index 0, the passes
    // become plain index ranges that need no wrap past the end of the ring.
    std::rotate(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(bottomLeft), piece.end());
    m_bottomLeftIndex = 0;
    m_bottomRightIndex = 0;
    int topLeft = -1;
    int topRight = -1;
    for (int i = 0; i < static_cast<int>(piece.size()); ++i) {
        const Point64& p = piece[static_cast<std::size_t>(i)];
        if (p.y == m_minY && p.x > piece[static_cast<std::size_t>(m_bottomRightIndex)].x)
            m_bottomRightIndex = i;
        // A ring with a single highest point gets the same index for top left and top right, and
        // its upper pass is then that one point.
        if (p.y == m_maxY) {
            if (topLeft < 0 || p.x < piece[static_cast<std::size_t>(topLeft)].x)
                topLeft = i;
            if (topRight < 0 || p.x > piece[static_cast<std::size_t>(topRight)].x)
                topRight = i;
        }
    }
    m_topLeftIndex = topLeft;
    m_topRightIndex = topRight;
    m_bottomLeft = piece[0];
    m_bottomRight = piece[static_cast<std::size_t>(m_bottomRightIndex)];
    m_topLeft = piece[static_cast<std::size_t>(topLeft)];
    m_topRight = piece[static_cast<std::size_t>(topRight)];

    // The size before the push is the index of the closing copy, so a reversed side pass can start
    // there and walk down the ring's last edge.
    m_closingIndex = static_cast<int>(piece.size());
    if (piece.size() >= 2)
        piece.push_back(piece.front());
    else
        m_closingIndex = 0; // a single point has no closing copy to walk from

    // Take the ring (0,0), (10,0), (10,5), (0,5) with a side. Unreversed, the lower pass is 0 to
    // 1, the side 1 to 2 and the upper pass 2 to 3. Reversed, they are 1 to 0, 4 to 3 and 3 to 2,
    // where 4 is the closing copy.
    m_lowerPass = reversed ? indexRange(piece, m_bottomRightIndex, m_bottomLeftIndex)
                           : indexRange(piece, m_bottomLeftIndex, m_bottomRightIndex);
    // With zigZag the upper pass runs against the lower one; without it both run the same way.
    m_upperPass = zigZag == reversed ? indexRange(piece, m_topLeftIndex, m_topRightIndex)
                                     : indexRange(piece, m_topRightIndex, m_topLeftIndex);
    if (connectsSide())
        m_sidePass = reversed ? indexRange(piece, m_closingIndex, m_topLeftIndex)
                              : indexRange(piece, m_bottomRightIndex, m_topRightIndex);
    m_start = m_lowerPass.front();
    m_upperStart = m_upperPass.front();
    // The upper pass does not count towards the end. With a side pass, the end is the corner where
    // the upper pass starts.
    m_end = connectsSide() ? m_sidePass.back() : m_lowerPass.back();
}

bool PSZigZagCurve::upperStartIsStartOf(const PSZigZagCurve& other) const
{
    return clip::samePosition(other.m_start, m_upperStart);
}

bool PSZigZagCurve::endIsStartOf(const PSZigZagCurve& other) const
{
    return clip::samePosition(other.m_start, m_end);
}

bool PSZigZagCurve::endsAtStart(const Path64& path) const
{
    return !path.empty() && clip::samePosition(path.back(), m_start);
}

void PSZigZagCurve::appendLowerAndSide(Path64& path) const
{
    appendSkippingJoint(path, m_lowerPass);
    if (connectsSide())
        appendSkippingJoint(path, m_sidePass);
}

void PSZigZagCurve::appendUpper(Path64& path) const
{
    appendSkippingJoint(path, m_upperPass);
}

bool PSZigZagCurve::splitUpperPassAtRow(Paths64& out) const
{
    const std::size_t n = m_upperPass.size();
    // Fewer than two points, or two points that both lie on the row, hold no stretch that leaves
    // it.
    if (n < 2 || (n == 2 && m_upperPass[0].y == m_upperRow && m_upperPass[1].y == m_upperRow))
        return false;
    bool any = false;
    std::size_t i = 0;
    while (i < n) {
        while (i < n && m_upperPass[i].y == m_upperRow)
            ++i;
        if (i >= n)
            break;
        const std::size_t off = i;
        std::size_t back = off + 1;
        while (back < n && m_upperPass[back].y != m_upperRow)
            ++back;
        if (back >= n)
            back = n - 1;
        // With the row at 5 and y values 5, 5, 3, 5, 5, off is 2 and back is 3, so points 1 to 3
        // are appended. A stretch that begins or ends the pass has no on-row point on that side
        // and stops at the pass's own end.
        const std::size_t from = off > 0 ? off - 1 : off;
        out.emplace_back(m_upperPass.begin() + static_cast<std::ptrdiff_t>(from),
                         m_upperPass.begin() + static_cast<std::ptrdiff_t>(back) + 1);
        any = true;
        i = back + 1;
    }
    return any;
}

void PSZigZagCurve::prependToLowerPass(const Path64& path)
{
    if (path.empty())
        return;
    Path64 joined = path;
    if (!m_lowerPass.empty())
        joined.insert(joined.end(), m_lowerPass.begin() + 1, m_lowerPass.end());
    m_lowerPass = std::move(joined);
    // The start moves to the front of the added path, so later joint comparisons see the extended
    // curve.
    m_start = m_lowerPass.front();
}

} // namespace kelvora::toolpath
