// Soundness of the narrowing, for the rows of a node and a CAD row with height `level` under
// the cutter centre (every cutter row has its highest value in the centre column, which the
// drop-cutter loop checks before it uses the tree):
// - column j cannot beat the centre when profile[j] - level <= minFromCentre[j];
// - column j is no higher than its inner neighbour when profile[j] - profile[inner] <= the
//   smallest step towards the centre, and no higher than its outer neighbour when the largest
//   step from that neighbour is at most profile[outer] - profile[j] (only where the outer
//   neighbour has a value in every row of the node).
// A dropped column is thus bounded by a kept column or the centre. With `strict` the bounds
// must hold strictly, so every column that ties the maximum is still scanned.

#include "grid/cutter_row_range_tree.h"

#include <algorithm>
#include <climits>
#include <new>

namespace kelvora {

void CutterSpanWork::resize(int halfRows)
{
    leftStart.assign(std::size_t(halfRows), 0);
    leftEnd.assign(std::size_t(halfRows), 0);
    rightStart.assign(std::size_t(halfRows), 0);
    rightEnd.assign(std::size_t(halfRows), 0);
}

CutterRowRangeNode::~CutterRowRangeNode() = default;

void CutterRowRangeNode::clear()
{
    m_left.reset();
    m_right.reset();
}

bool CutterRowRangeNode::build(const CutterSpanTables* owner, const DoubleArray2D* grid, int firstRow, int lastRow)
{
    clear();
    m_owner = owner;
    m_grid = grid;
    m_firstRow = firstRow;
    m_lastRow = lastRow;
    m_columnCount = grid->getNumColumns();
    m_centreColumn = m_columnCount / 2;
    const int e = lastRow - firstRow + 1;
    const int h = owner->halfRows();
    // Smaller leaves near the cutter's edge rows, where the profile changes fastest.
    const bool split = firstRow > h / 3 ? e >= 24 : (firstRow > h / 6 ? e >= 18 : e >= 12);
    try {
        if (split) {
            const int m = firstRow + e / 2;
            m_left = std::make_unique<CutterRowRangeNode>();
            m_right = std::make_unique<CutterRowRangeNode>();
            if (!m_left->build(owner, grid, firstRow, m - 1) || !m_right->build(owner, grid, m, lastRow)) {
                clear();
                return false;
            }
        }
        m_minStep.resize(m_columnCount);
        m_maxStep.resize(m_columnCount);
        m_minFromCentre.resize(m_columnCount);
        m_maxFromCentre.resize(m_columnCount);
    } catch (const std::bad_alloc&) {
        clear();
        return false;
    }
    return true;
}

void CutterRowRangeNode::fill()
{
    m_minStep.fill(DBL_MAX);
    m_minFromCentre.fill(DBL_MAX);
    m_maxStep.fill(-DBL_MAX);
    m_maxFromCentre.fill(-DBL_MAX);
    m_lowColumn = INT_MAX;
    m_highColumn = INT_MIN;
    m_innerLow = INT_MIN;
    m_innerHigh = INT_MAX;
    const int cc = m_centreColumn;
    for (int i = m_firstRow; i <= m_lastRow; ++i) {
        const int left = m_owner->leftEdge(i);
        const int right = m_owner->rightEdge(i);
        if (left > right)
            continue;
        m_lowColumn = std::min(m_lowColumn, left);
        m_highColumn = std::max(m_highColumn, right);
        m_innerLow = std::max(m_innerLow, left);
        m_innerHigh = std::min(m_innerHigh, right);
        const double* g = m_grid->row(i);
        for (int j = left; j <= right; ++j) {
            const double fromCentre = g[cc] - g[j];
            m_minFromCentre.set(j, std::min(m_minFromCentre.get(j), fromCentre));
            m_maxFromCentre.set(j, std::max(m_maxFromCentre.get(j), fromCentre));
            if (j == cc)
                continue;
            const double step = (j < cc ? g[j + 1] : g[j - 1]) - g[j];
            m_minStep.set(j, std::min(m_minStep.get(j), step));
            m_maxStep.set(j, std::max(m_maxStep.get(j), step));
        }
    }
    if (m_lowColumn > m_highColumn) {
        // No row of the node has a value: nothing to scan on either side.
        m_lowColumn = m_innerLow = cc;
        m_highColumn = m_innerHigh = cc;
    }
    m_minFromCentre.set(cc, 0.0);
    m_maxFromCentre.set(cc, 0.0);
    if (m_left) {
        m_left->fill();
        m_right->fill();
    }
}

void CutterRowRangeNode::emptyRows(bool leftSide, CutterSpanWork& work) const
{
    if (m_lastRow < m_firstRow)
        return;
    const std::size_t count = std::size_t(m_lastRow - m_firstRow + 1);
    std::fill_n((leftSide ? work.leftStart : work.rightStart).begin() + m_firstRow, count, INT_MAX);
    std::fill_n((leftSide ? work.leftEnd : work.rightEnd).begin() + m_firstRow, count, INT_MIN);
}

void CutterRowRangeNode::queryLeft(const double* profile, double level, int a, int b, bool strict,
                                   CutterSpanWork& work) const
{
    if (strict)
        queryLeftAs<true>(profile, level, a, b, work);
    else
        queryLeftAs<false>(profile, level, a, b, work);
}

template <bool Strict>
void CutterRowRangeNode::queryLeftAs(const double* profile, double level, int a, int b, CutterSpanWork& work) const
{
    auto below = [](double bound, double rise) { return Strict ? bound > rise : bound >= rise; };
    auto cannotBeatCentre = [&](int j) { return below(m_minFromCentre.get(j), profile[j] - level); };
    const bool leaf = !m_left;
    a = std::max(a, m_lowColumn);
    while (a <= b && cannotBeatCentre(a))
        ++a;
    if (leaf)
        while (a < b && below(m_minStep.get(a), profile[a] - profile[a + 1]))
            ++a;
    while (b >= a && cannotBeatCentre(b))
        --b;
    if (leaf)
        while (b > a && b - 1 >= m_innerLow && below(profile[b - 1] - profile[b], m_maxStep.get(b - 1)))
            --b;
    if (b < a) {
        emptyRows(true, work);
        return;
    }
    if (!leaf) {
        m_left->queryLeftAs<Strict>(profile, level, a, b, work);
        m_right->queryLeftAs<Strict>(profile, level, a, b, work);
        return;
    }
    for (int i = m_firstRow; i <= m_lastRow; ++i) {
        int& s = work.leftStart[std::size_t(i)];
        int& e = work.leftEnd[std::size_t(i)];
        s = std::max(s, a);
        e = std::min(e, b);
    }
}

void CutterRowRangeNode::queryRight(const double* profile, double level, int a, int b, bool strict,
                                    CutterSpanWork& work) const
{
    if (strict)
        queryRightAs<true>(profile, level, a, b, work);
    else
        queryRightAs<false>(profile, level, a, b, work);
}

template <bool Strict>
void CutterRowRangeNode::queryRightAs(const double* profile, double level, int a, int b, CutterSpanWork& work) const
{
    auto below = [](double bound, double rise) { return Strict ? bound > rise : bound >= rise; };
    auto cannotBeatCentre = [&](int j) { return below(m_minFromCentre.get(j), profile[j] - level); };
    const bool leaf = !m_left;
    b = std::min(b, m_highColumn);
    while (b >= a && cannotBeatCentre(b))
        --b;
    if (leaf)
        while (b > a && below(m_minStep.get(b), profile[b] - profile[b - 1]))
            --b;
    while (a <= b && cannotBeatCentre(a))
        ++a;
    if (leaf)
        while (a < b && a + 1 <= m_innerHigh && below(profile[a + 1] - profile[a], m_maxStep.get(a + 1)))
            ++a;
    if (b < a) {
        emptyRows(false, work);
        return;
    }
    if (!leaf) {
        m_left->queryRightAs<Strict>(profile, level, a, b, work);
        m_right->queryRightAs<Strict>(profile, level, a, b, work);
        return;
    }
    for (int i = m_firstRow; i <= m_lastRow; ++i) {
        int& s = work.rightStart[std::size_t(i)];
        int& e = work.rightEnd[std::size_t(i)];
        s = std::max(s, a);
        e = std::min(e, b);
    }
}

void CutterSpanTables::init(const DoubleArray2D& grid)
{
    m_grid = &grid;
    m_rows = grid.getNumRows();
    m_columns = grid.getNumColumns();
    m_centreRow = m_rows / 2;
    m_centreColumn = m_columns / 2;
    m_halfRows = (m_rows + 1) / 2;
    m_leftEdge.assign(std::size_t(m_halfRows), 0);
    m_rightEdge.assign(std::size_t(m_halfRows), -1);
    m_halfWidth.assign(std::size_t(m_halfRows), -1);
}

bool CutterSpanTables::buildTree()
{
    if (m_halfRows <= 0) {
        m_root.clear();
        return true;
    }
    return m_root.build(this, m_grid, 0, m_halfRows - 1);
}

void CutterSpanTables::computeSpans()
{
    for (int r = 0; r < m_halfRows; ++r) {
        const double* g = m_grid->row(r);
        int left = 0;
        while (left < m_columns && g[left] == NO_VALUE)
            ++left;
        int right = m_columns - 1;
        while (right >= 0 && g[right] == NO_VALUE)
            --right;
        m_leftEdge[std::size_t(r)] = left;
        m_rightEdge[std::size_t(r)] = right;
        m_halfWidth[std::size_t(r)] = left <= right ? right - m_centreColumn : -1;
    }
}

} // namespace kelvora
