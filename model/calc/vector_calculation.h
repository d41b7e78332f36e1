#pragma once
// The calculation side of a vector operation, apart from the document: the working set of
// curves a run builds, nests and hands to the strategy, the phases' progress marks, the
// projection grids the curves are laid onto (flat, or column by column on a rotary part), and
// the crossing flags the warnings report. The operation's calculate and its calculation queries
// forward here.

#include "model/calc/vector_working_set.h"
#include "model/vector/vector_operation.h"

#include <array>

namespace kelvora {

class IProgress;

class VectorCalculation {
public:
    // operation owns the calculation and outlives it.
    explicit VectorCalculation(VectorOperation& operation) : m_op(operation) {}
    VectorCalculation(const VectorCalculation&) = delete;
    VectorCalculation& operator=(const VectorCalculation&) = delete;

    // The whole calculation (or with zGridOnly only the projection grid when out of date):
    // 0, or the calculation's result code; the operation keeps it as its last result.
    int calculate(IProgress* progress, bool zGridOnly);
    // The phases weighed by what they usually cost: the grids when the curves need the
    // geometry, the nesting by the curve counts (a logarithmic weight), the rest the toolpath.
    void setProgressMarks(bool zGridOnly);
    const VectorProgressMarks& progressMarks() const { return m_marks; }
    // Index 0-2: a closed working curve of that kind crosses itself; 3: two V-carving curves
    // cross each other. Set during a run, cleared once its warnings are recorded.
    bool intersectionFlag(int index) const { return m_intersectionFlags[static_cast<std::size_t>(index)]; }
    // The curves of the run in progress; empty outside a run.
    VectorWorkingSet& workingSet() { return m_workingSet; }

private:
    // The working curves of the run (selection, placing, extra curves): profiling, pocketing and
    // V-carving as sorted copies, drilling as the selected curves.
    void buildWorkingSet();
    // Self-crossing closed curves per kind and V-carving curves crossing each other.
    void findIntersections();
    // Each non-empty list's nesting over its share of the nesting phase; false when cancelled.
    bool nestWorkingCurves(IProgress* progress);
    // The strategy's run with the working set handed over for its duration.
    int runStrategy(IProgress* progress);
    // The operation grid from the part's geometry and, when asked, the tool-tip heights over it.
    int fillProjectionGrids(IProgress* progress, bool withInterGrid);
    // The grid's frame as the operation's projectionGridFrame gives it.
    int fillRotaryProjectionGrids(IProgress* progress, bool withInterGrid, int marginRows, int rows, int columns);
    // What the grids read for a projection grid whose first node lies at (originX, originY).
    void setProjectionGridSettings(double originX, double originY);

    VectorOperation& m_op;
    VectorWorkingSet m_workingSet;
    VectorProgressMarks m_marks;
    std::array<bool, 4> m_intersectionFlags = {false, false, false, false};
};

} // namespace kelvora
