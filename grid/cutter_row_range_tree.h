#pragma once
// Bounds of the cutter grid's height steps over ranges of cutter rows, kept in a binary tree so
// that the drop-cutter loop can skip, for a whole range of rows at once, the cutter columns that
// cannot decide the tool height. Owned by the cutter grid's span tables.

#include "grid/number_arrays.h"

#include <memory>
#include <vector>

namespace kelvora {

class CutterSpanTables;

// Per cutter row (over the grid's upper half, centre row included) the working column range of
// each side of the centre that still has to be scanned. One per drop-cutter thread.
struct CutterSpanWork {
    std::vector<int> leftStart, leftEnd, rightStart, rightEnd;
    void resize(int halfRows);
};

// One node over the half rows firstRow..lastRow. For column j: step is the height change of
// one column towards the centre, grid(i, j +- 1) - grid(i, j); fromCentre is
// grid(i, centre) - grid(i, j). Cells without a value never enter a bound.
class CutterRowRangeNode {
public:
    CutterRowRangeNode() = default;
    ~CutterRowRangeNode();

    void clear();
    // false when a child could not be allocated.
    bool build(const CutterSpanTables* owner, const DoubleArray2D* grid, int firstRow, int lastRow);
    void fill();

    // Narrow the left (right) working spans of this node's rows for one CAD row. profile[j] is
    // the CAD height under cutter column j (valid for the columns of the working spans), level
    // the height under the centre. [a, b] are the columns to keep at most: on the left a is
    // the outer and b the inner end, on the right a the inner and b the outer end. strict: only
    // columns that are strictly lower than another are dropped (holder contact needs ties).
    void queryLeft(const double* profile, double level, int a, int b, bool strict, CutterSpanWork& work) const;
    void queryRight(const double* profile, double level, int a, int b, bool strict, CutterSpanWork& work) const;

    int firstRow() const { return m_firstRow; }
    int lastRow() const { return m_lastRow; }
    bool hasChildren() const { return m_left != nullptr; }
    const CutterRowRangeNode* left() const { return m_left.get(); }
    const CutterRowRangeNode* right() const { return m_right.get(); }
    double minFromCentre(int j) const { return m_minFromCentre.get(j); }
    int lowColumn() const { return m_lowColumn; }
    int highColumn() const { return m_highColumn; }

private:
    template <bool Strict>
    void queryLeftAs(const double* profile, double level, int a, int b, CutterSpanWork& work) const;
    template <bool Strict>
    void queryRightAs(const double* profile, double level, int a, int b, CutterSpanWork& work) const;
    void emptyRows(bool leftSide, CutterSpanWork& work) const;

    const DoubleArray2D* m_grid = nullptr;
    const CutterSpanTables* m_owner = nullptr;
    DoubleArray m_minStep, m_maxStep, m_minFromCentre, m_maxFromCentre;
    int m_firstRow = 0;
    int m_lastRow = -1;
    int m_columnCount = 0;
    int m_centreColumn = 0;
    // Outermost and innermost edges of the node's rows on each side.
    int m_lowColumn = 0;
    int m_highColumn = -1;
    int m_innerLow = 0;
    int m_innerHigh = -1;
    std::unique_ptr<CutterRowRangeNode> m_left;
    std::unique_ptr<CutterRowRangeNode> m_right;
};

// The per-row extents of the cutter grid and the row-range tree over its upper half.
class CutterSpanTables {
public:
    void init(const DoubleArray2D& grid);
    bool buildTree();
    // Row edges: the first and last column holding a value (an empty row has left > right).
    void computeSpans();
    void computeTreeBounds() { m_root.fill(); }

    int halfRows() const { return m_halfRows; }
    int leftEdge(int halfRow) const { return m_leftEdge[std::size_t(halfRow)]; }
    int rightEdge(int halfRow) const { return m_rightEdge[std::size_t(halfRow)]; }
    int halfWidth(int halfRow) const { return m_halfWidth[std::size_t(halfRow)]; }
    int centreRow() const { return m_centreRow; }
    int centreColumn() const { return m_centreColumn; }
    int columns() const { return m_columns; }
    const CutterRowRangeNode& root() const { return m_root; }

private:
    const DoubleArray2D* m_grid = nullptr;
    std::vector<int> m_leftEdge, m_rightEdge, m_halfWidth;
    int m_halfRows = 0;
    int m_rows = 0;
    int m_columns = 0;
    int m_centreRow = 0;
    int m_centreColumn = 0;
    CutterRowRangeNode m_root;
};

} // namespace kelvora
