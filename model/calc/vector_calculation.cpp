// The vector operation's calculation: the progress marks of its phases, the flat projection
// grids, the curve nesting and the strategy's run. The rotary projection grids are in
// vector_rotary_projection.cpp.

#include "model/calc/vector_calculation.h"

#include "foundation/core/progress.h"
#include "foundation/core/progress_steps.h"
#include "foundation/math/overlapping_boxes.h"
#include "foundation/platform/row_parallel.h"
#include "geometry/facet.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "model/calc/calculation_memory.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "toolpath/core/type_root.h"
#include "vector/extra_curves.h"
#include "vector/curve_nesting.h"
#include "vector/polyline.h"
#include "vector/segment_math.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>

namespace kelvora {

namespace {

// Curves one thread checks for crossing themselves before it takes the next ones.
constexpr int kCurvesPerCheck = 256;

// The part's facets in the projection grid's frame: back faces left out when asked, facets
// beside the grid skipped, the rest moved so that the grid's first node lies at 0, 0.
class ProjectionFacetSource final : public IGridFacetSource {
public:
    // The geometry is held by reference and must outlive the source. The window is in the part's
    // own coordinates, while dx and dy are the shift into the grid's frame.
    ProjectionFacetSource(const PartGeometrySettings& geometry, const Box3D& window, double dx, double dy,
                          bool skipBackFaces)
        : m_geometry(geometry), m_window(window), m_dx(dx), m_dy(dy), m_skipBackFaces(skipBackFaces)
    {
    }
    int firstFacet(bool) const override { return 0; }
    int facetCount(bool) const override { return static_cast<int>(m_geometry.facetCount()); }
    bool facet(int index, bool, bool, Facet& out) const override
    {
        // The facet is fetched into out before any test, so out is overwritten even when the
        // answer is false and the facet is to be left out.
        m_geometry.facet(static_cast<std::size_t>(index), out, true);
        if (m_skipBackFaces && out.facesDown())
            return false;
        const double minX = std::min({out.vertex0.x, out.vertex1.x, out.vertex2.x});
        const double maxX = std::max({out.vertex0.x, out.vertex1.x, out.vertex2.x});
        const double minY = std::min({out.vertex0.y, out.vertex1.y, out.vertex2.y});
        const double maxY = std::max({out.vertex0.y, out.vertex1.y, out.vertex2.y});
        // The test comes before the shift because the window is not shifted. It compares X and Y
        // only, and a facet that just touches the window's edge is kept.
        if (maxX < m_window.minX || minX > m_window.maxX || maxY < m_window.minY || minY > m_window.maxY)
            return false;
        out.translate(m_dx, m_dy, 0.0);
        return true;
    }

private:
    const PartGeometrySettings& m_geometry;
    Box3D m_window;
    double m_dx;
    double m_dy;
    bool m_skipBackFaces;
};

// One phase's 0..100 reported as its share from..to of the whole calculation.
class ProgressWindow final : public IProgress {
public:
    // Every method passes through whole without a null test, so a window may only be used when
    // there is a progress to report to.
    ProgressWindow(IProgress* whole, int from, int to) : m_whole(whole), m_from(from), m_to(to) {}
    void setCaption(int textId) override { m_whole->setCaption(textId); }
    void setStatus(int textId, const std::string& a, const std::string& b) override
    {
        m_whole->setStatus(textId, a, b);
    }
    bool setPercentage(int percent) override
    {
        // The share is in whole percent: with marks 40 and 90, a phase at 50 reports 40 + 50 * 50
        // / 100 = 65. Clamping keeps a phase that overshoots from running into the next one's
        // share.
        return m_whole->setPercentage(m_from + (m_to - m_from) * std::clamp(percent, 0, 100) / 100);
    }
    bool isCancelled() override { return m_whole->isCancelled(); }
    void setBusy(bool busy) override { m_whole->setBusy(busy); }

private:
    IProgress* m_whole;
    int m_from;
    int m_to;
};

// A closed curve of the list crosses itself. Each curve is checked alone, on the calculation's
// threads: a drawing of many curves spends much of its set-up here.
bool anyCurveCrossesItself(const CurveList& curves)
{
    std::atomic<bool> found{false};
    // Chunk bounds are inclusive. The flag only ever turns from false to true and carries no other
    // data, so relaxed access is enough; once it is set, the remaining curves are passed over.
    forEachChunk(curves.size(), kCurvesPerCheck, defaultThreadCount(), [&](int first, int last) {
        for (int i = first; i <= last && !found.load(std::memory_order_relaxed); ++i)
            if (curves[i]->isClosed() && curves[i]->isSelfIntersecting())
                found.store(true, std::memory_order_relaxed);
    });
    return found.load();
}

// Two different curves of the list cross each other (touching at an end does not count). Only
// curves whose boxes overlap are compared.
bool anyTwoCurvesCross(const CurveList& curves)
{
    // Box k must belong to curve k, since the pair callback uses the same two numbers to index the
    // curves.
    std::vector<Box3D> boxes;
    boxes.reserve(static_cast<std::size_t>(curves.size()));
    for (const Polyline* c : curves)
        boxes.push_back(c->bounds());
    return anyOverlappingPair(boxes, 1e-4, [&](int i, int j) {
        const Polyline& a = *curves[i];
        const Polyline& b = *curves[j];
        const int sa = a.segmentCount();
        const int sb = b.segmentCount();
        for (int p = 0; p < sa; ++p) {
            // The remainder closes the curve: with 4 points and 4 segments, segment 3 runs from
            // point 3 back to point 0.
            const Point3D& a0 = *a.getPoint(p);
            const Point3D& a1 = *a.getPoint((p + 1) % a.count());
            for (int q = 0; q < sb; ++q)
                if (segmentsCross(a0, a1, *b.getPoint(q), *b.getPoint((q + 1) % b.count()), false))
                    return true;
        }
        return false;
    });
}

} // namespace

void VectorCalculation::setProjectionGridSettings(double originX, double originY)
{
    // The general settings come first and the projection's own values are written over them; in
    // the other order the update could replace the margins and offsets zeroed here.
    m_op.updateGridSettings();
    ZGridSettings& z = m_op.mutableGridSettings();
    z.projectedVector = m_op.usesProjection();
    // the grids are the machining area with their own margins: no area margins
    z.leadingRowMargin = z.leadingColumnMargin = z.trailingRowMargin = z.trailingColumnMargin = 0;
    z.interRowOffset = 0;
    z.interColumnOffset = 0;
    z.lowestLevel = m_op.lowestMachiningZ();
    // The negated origin is the shift that takes the first node to 0, 0. fillProjectionGrids gives
    // its facet source the same shift, and the two must agree or the facets would land on the
    // wrong nodes.
    m_op.setGridOrigin(-originX, -originY);
}

// Fills the grid of the part's surface and, with withInterGrid, derives the cutter's grid from it.
// Returns 0 also when there is no part or the frame has no nodes, so 0 does not prove that a grid
// was filled. Other values are error or cancel codes for calculate to pass on.
int VectorCalculation::fillProjectionGrids(IProgress* progress, bool withInterGrid)
{
    const Part* p = m_op.part();
    if (!p)
        return 0;
    // The boxes must be current before the frame and origin are taken from them.
    m_op.updateBoxes();
    if (const int r = m_op.prepareCutterGrid(); r != 0)
        return r;
    int marginRows = 0;
    int marginColumns = 0;
    int rows = 0;
    int columns = 0;
    m_op.projectionGridFrame(marginRows, marginColumns, rows, columns);
    if (rows <= 0 || columns <= 0)
        return 0;
    if (p->useRotationAxis())
        return fillRotaryProjectionGrids(progress, withInterGrid, marginRows, rows, columns);
    const double d = m_op.gridDistanceX();
    // The margin lies outside the machining box: with the box starting at 0, 3 margin rows and a
    // distance of 0.5, the origin is -1.5 and node 3 falls on the box's edge. One distance serves
    // both directions.
    const double originX = m_op.machiningBoxPlain().minX - marginRows * d;
    const double originY = m_op.machiningBoxPlain().minY - marginColumns * d;
    setProjectionGridSettings(originX, originY);
    const MaterialBlock& block = p->materialBlock();
    OperationZGrid& grid = *m_op.operationZGrid();
    grid.initialise({.rows = rows,
                     .columns = columns,
                     .floorValue = m_op.lowestMachiningZ(),
                     .bottomLimit = m_op.lowestToolZ(false),
                     .invertZ = m_op.isInverseMilling(),
                     .blockBottomZ = block.bottomZ(),
                     .blockTopZ = m_op.referenceTopZ()});
    Box3D window = Box3D::emptyBox();
    window.extend(Point3D{originX, originY, 0.0});
    // The last node lies rows - 1 steps from the first: 101 rows at 0.5 span 50, not 50.5.
    window.extend(Point3D{originX + (rows - 1) * d, originY + (columns - 1) * d, 0.0});
    const KvProject* owner = m_op.project();
    const ProjectionFacetSource source(p->geometrySettings(), window, -originX, -originY,
                                       owner && owner->skipBackfaces());
    const VectorProgressMarks& marks = m_marks;
    if (const GridResult r = grid.fill(progress, marks.gridStart, marks.gridEnd, true, false, false, source);
        r != GridResult::Done)
        return gridResultCode(r);
    // Reached only after a complete fill. The grid-only path of calculate reads this flag to
    // decide whether to fill again, so a cancelled or failed fill must not clear it.
    grid.setDirty(false);
    if (!withInterGrid)
        return 0;
    InterZGrid& inter = *m_op.interZGrid();
    inter.initialiseWithCutter(
        {.cadRows = rows, .cadColumns = columns, .rows = rows, .columns = columns, .stepX = d, .stepY = d},
        *m_op.cutterZGrid());
    // The inverted start makes the first height found set both ends. The results reach the
    // operation only after the computation is done, so an interrupted one leaves the former bottom
    // and top.
    double low = DBL_MAX;
    double high = -DBL_MAX;
    if (const GridResult r = inter.computeFromCad(progress, grid, low, high, marks.interStart, marks.interEnd);
        r != GridResult::Done)
        return gridResultCode(r);
    inter.sizeAreaExtents();
    m_op.m_gridBottomZ = low;
    m_op.m_gridTopZ = high;
    return 0;
}

// --- Calculation ---------------------------------------------------------------------------------

void VectorCalculation::setProgressMarks(bool zGridOnly)
{
    VectorProgressMarks& m = m_marks;
    if (zGridOnly) {
        // The grid phase takes the whole bar, and the phases that do not run get empty shares at
        // 100.
        m = {0, 100, 100, 100, 100, 100, 100, 100};
        return;
    }
    // Splits the bar by expected cost. Example: 500 curves, all offset pockets, with geometry. The
    // weight 0.9 gives 90 - 72 = 18, of which a tenth, 1, goes to d and 17 stay in c. The size 2
    // gives n = 0.4 and b = 0.4 * 82 * 0.25, cut to 8. The marks are 0, 1, 1, 18, 18, 26, 26, 100.
    const int counts[3] = {m_op.profilingCurveCount(), m_op.pocketingCurveCount(), m_op.vCarveCurveCount()};
    int largest = 0;
    for (const int c : counts)
        if (c >= 1)
            largest = std::max(largest, std::min(5, static_cast<int>(std::trunc(std::log10(double(c))))));
    const double n = 0.2 * largest;
    int c = 0;
    int d = 0;
    if (m_op.needsGeometry()) {
        // what the toolpath costs against the grids: offset pockets and V-carving the most
        double sum = 0.0;
        int kinds = 0;
        const double weights[3] = {0.05, m_op.pocketingStrategy() == PocketingStrategy::Offset ? 0.9 : 0.1, 0.8};
        for (std::size_t k = 0; k < 3; ++k) {
            if (counts[k] >= 1) {
                sum += weights[k];
                ++kinds;
            }
        }
        // The mean over the kinds present, not the sum, keeps the weight below 1 and so c above
        // zero. Without any kind it is 0 and the division is avoided.
        const double w = kinds > 0 ? sum / kinds : 0.0;
        // The small addend keeps a product that rounding leaves just under a whole number from
        // being cut to the number below.
        c = static_cast<int>(std::trunc(90.0 - 80.0 * w + 1e-9));
        d = c / 10;
        c -= d;
    }
    const int b = static_cast<int>(std::trunc(n * (100 - c - d) * 0.25 + 1e-9));
    m = {0, d, d, c + d, c + d, c + d + b, c + d + b, 100};
}

// Every list is emptied before it is filled, so a repeated calculation does not add to the
// previous one's curves. Must run before findIntersections and nestWorkingCurves, which read these
// lists.
void VectorCalculation::buildWorkingSet()
{
    for (int kind = VectorOperation::kProfile; kind <= VectorOperation::kVCarve; ++kind) {
        m_workingSet.nesting(kind).clear();
        CurveList& working = m_workingSet.curves(kind);
        working.clear();
        m_op.placedWorkingCopies(kind, working);
        // a custom selection's generated curves join it, or replace it when the selection asks
        const ExtraCurves& extras = *m_op.extraCurveSelection(kind);
        // Replacement depends on generated curves being there: a custom selection without any
        // keeps its placed copies even if it asks to skip them. The clearing has to come before
        // the copy, or it would remove the generated curves too.
        if (extras.hasCurves() && m_op.selectMethod(kind) == VectorOperation::kSelectCustom) {
            if (extras.skipsSelectionForCalculation())
                working.clear();
            extras.copyCurvesTo(working);
        }
    }
    m_workingSet.drillCurves().clear();
    m_op.getDrillholeCurves(m_workingSet.drillCurves(), false);
}

void VectorCalculation::findIntersections()
{
    // The kind is used directly as the index, so kinds must stay below 3; slot 3 is taken by the
    // check of V-carve curves against each other.
    for (int kind = VectorOperation::kProfile; kind <= VectorOperation::kVCarve; ++kind)
        m_intersectionFlags[static_cast<std::size_t>(kind)] = anyCurveCrossesItself(m_workingSet.curves(kind));
    m_intersectionFlags[3] = anyTwoCurvesCross(m_workingSet.curves(VectorOperation::kVCarve));
}

// Nests each list that has curves and returns false when cancelled. Only profile regions are
// oriented, and only after their nesting is complete.
bool VectorCalculation::nestWorkingCurves(IProgress* progress)
{
    const VectorProgressMarks& marks = m_marks;
    int lists = 0;
    for (int kind = VectorOperation::kProfile; kind <= VectorOperation::kVCarve; ++kind)
        lists += m_workingSet.curves(kind).empty() ? 0 : 1;
    bool cancelled = false;
    int nested = 0;
    for (int kind = VectorOperation::kProfile; kind <= VectorOperation::kVCarve && !cancelled; ++kind) {
        if (m_workingSet.curves(kind).empty())
            continue;
        const double span = marks.nestingEnd - marks.nestingStart;
        // The span is divided evenly among the lists with curves: for marks 20 to 40 and two
        // lists, the first reports 20 to 30 and the second 30 to 40. Empty lists are skipped
        // above, so lists is at least 1 here.
        Progressor steps(progress, marks.nestingStart + span * nested / lists,
                         marks.nestingStart + span * (nested + 1) / lists, 1);
        steps.beginStep(1);
        CurveNesting& nesting = m_workingSet.nesting(kind);
        cancelled = !nesting.calculate(&steps);
        if (!cancelled && kind == VectorOperation::kProfile)
            nesting.orientRegions();
        ++nested;
    }
    if (!cancelled && progress)
        cancelled = !progress->setPercentage(marks.nestingEnd);
    return !cancelled;
}

int VectorCalculation::runStrategy(IProgress* progress)
{
    toolpath::TypeRoot* strategy = m_op.toolpathRoot();
    if (!strategy)
        return 3;
    // Strategies that do not implement the interface run without the working set. For the others
    // it is lent for this one call and taken back below, because calculate clears the set
    // afterwards.
    auto* user = dynamic_cast<IVectorWorkingSetUser*>(strategy);
    if (user)
        user->setWorkingSet(&m_workingSet);
    ProgressWindow window(progress, m_marks.toolpathStart, m_marks.toolpathEnd);
    const int result = strategy->calculate(progress ? &window : nullptr);
    if (user)
        user->setWorkingSet(nullptr);
    return result;
}

// Runs the phases in order and records the result on the operation as well as returning it. 0
// means done, 1 cancelled and 3 nothing to calculate, for want of curves or of a strategy; other
// codes come from the memory check, the grids or the strategy.
int VectorCalculation::calculate(IProgress* progress, bool zGridOnly)
{
    if (const int memory =
            checkCalculationMemory(m_op.additionalMemoryNeeded(zGridOnly), calculationMemoryInfo(m_op.project()));
        memory != 0) {
        m_op.resetCalculation(false, false);
        m_op.setLastCalculationResult(memory);
        return memory;
    }
    int result = 3;
    // A cancelled run leaves its flags set, as they are cleared below only for results 0 and 3.
    // Without this reset its warnings could show up in the next run.
    std::fill(m_intersectionFlags.begin(), m_intersectionFlags.end(), false);
    // the drill holes by the current cutter and tolerance before asking what there is to machine
    m_op.classifyDrillholes();
    if (!m_op.hasCurvesToMachine()) {
        m_op.resetCalculation(false, false);
    } else if (!zGridOnly) {
        m_op.resetCalculation(m_op.needsGeometry(), false);
        setProgressMarks(false);
        if (progress)
            progress->setCaption(0);
        buildWorkingSet();
        findIntersections();
        // An operation that needs no geometry does not enter fillProjectionGrids, which updates
        // the boxes itself.
        m_op.updateBoxes();
        if (m_op.needsGeometry()) {
            // A failed or cancelled grid ends the calculation here: the partial data is dropped,
            // and neither nesting nor the strategy sees it.
            if (const int r = fillProjectionGrids(progress, true); r != 0) {
                m_op.clearCalculatedData();
                m_op.setLastCalculationResult(r);
                m_op.resetCalculation(false, false);
                return r;
            }
        }
        const bool nested = nestWorkingCurves(progress);
        if (!nested || (progress && progress->isCancelled()))
            result = 1;
        else
            result = runStrategy(progress);
        if (progress)
            progress->setPercentage(100);
        m_workingSet.clear();
    } else {
        // only the grid the projection reads, when it is out of date
        setProgressMarks(true);
        // A clean grid, or an operation that needs none, counts as success without any work. The
        // inter grid is not computed on this path.
        result = m_op.needsGeometry() && m_op.operationZGrid()->isDirty() ? fillProjectionGrids(progress, false) : 0;
    }
    if (result != 0)
        m_op.resetCalculation(false, result == 3);
    else
        m_op.updateHalfToolpathDistance();
    // Warnings 2 to 4 stand for a closed curve crossing itself, by kind, and 5 for V-carve curves
    // crossing each other. A self-crossing curve in the list at index 2 thus adds 4. The grid-only
    // path never looks for crossings and adds none.
    if (result == 0 || result == 3) {
        for (int k = 0; k < 3; ++k)
            if (m_intersectionFlags[static_cast<std::size_t>(k)])
                m_op.calculationWarnings().push_back(2 + k);
        if (m_intersectionFlags[3])
            m_op.calculationWarnings().push_back(5);
        std::fill(m_intersectionFlags.begin(), m_intersectionFlags.end(), false);
    }
    m_op.setLastCalculationResult(result);
    return result;
}

} // namespace kelvora
