#pragma once
// Nesting of closed curves into regions: a region is a closed curve minus the closed curves
// directly inside it (its islands); a curve inside an island is an outer curve again. Answers
// point queries, numbers the regions, writes nesting levels (mark 0) and orientations into the
// curves, copies region trees into curve groups and orders the curves for machining
// (curve_nesting_order.cpp). The nesting never owns or deletes the curves.

#include "vector/curve_list.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

class CurveRegion;
class Polyline;
class Progressor;
class VectorData;

class CurveNesting {
public:
    // Curves from the vector data at every calculate; the region tree is not cleaned up.
    explicit CurveNesting(VectorData* data);
    // Curves copied from source at every calculate.
    CurveNesting(CurveList* source, bool skipCleanUp);
    // inUse is used directly and never refilled; source is the list the machining order
    // reorders.
    CurveNesting(CurveList* source, const CurveList* inUse);
    CurveNesting(const CurveNesting&) = delete;
    CurveNesting& operator=(const CurveNesting&) = delete;
    ~CurveNesting();

    // Deletes the regions; empties the curves and the top list.
    void clear();
    // Builds the regions, links them by containment (useLevels: only curves whose nesting
    // levels, mark 0, differ by one, or with strictLevels exactly parent level + 1), assigns
    // the kinds. False when the progress reports a cancel.
    bool calculate(Progressor* progress = nullptr, bool useLevels = false, bool strictLevels = false);
    bool isCalculated() const { return m_calculated; }

    int regionCount() const { return static_cast<int>(m_regions.size()); }
    CurveRegion* region(int index) const { return m_regions[static_cast<std::size_t>(index)].get(); }
    const std::vector<CurveRegion*>& topRegions() const { return m_top; }
    // The region whose material holds the point (inside its curve, outside its islands).
    CurveRegion* regionAt(double x, double y) const;
    bool containsPoint(double x, double y) const { return regionAt(x, y) != nullptr; }
    bool hasIslandWithHash(std::uint64_t curveId) const;
    bool hasNestedCurves() const { return m_top.size() < m_regions.size(); }

    void numberRegions();
    // Mark 0 of every curve = base + its region's depth (1 for top-level regions).
    void setCurveLevels(int base);
    // Outer curves counter-clockwise, islands clockwise; only over a source list of two or
    // more curves.
    void orientRegions();
    // Appends the curves of the top-level regions that have points.
    void topCurves(std::vector<Polyline*>& out) const;
    // Copies of each region tree into groups; with sharedClosedGroup all closed trees share one
    // group.
    void groupCurves(CurveGroups& groups, bool sharedClosedGroup, bool setOrientation, bool setLevel) const;

    // Orders the source list for machining: sibling order, start vertices, directions of open
    // curves and, with setOrientation, the orientation of closed curves (true =
    // counter-clockwise). Only over a source list of two or more curves.
    void orderForMachining(bool deepestFirst, bool allowReverse, bool setOrientation, bool outerCcw, bool islandCcw);
    // Orders siblings (bottom-up), choosing starts and directions; parent may be null.
    static void orderSiblings(CurveRegion* parent, std::vector<CurveRegion*>& siblings, bool deepestFirst,
                              bool allowReverse);

private:
    void refreshCurves();
    bool linkByLevel(Progressor* progress);
    bool linkNearLevels(Progressor* progress);
    bool linkAllPairs(Progressor* progress);
    void cleanUpTree();
    void applyOrderToSource(bool deepestFirst, bool setOrientation, bool outerCcw, bool islandCcw);

    bool m_calculated = false;
    VectorData* m_data = nullptr;
    CurveList* m_source = nullptr;
    CurveList m_curves{CurveList::Ownership::Borrowing};
    const CurveList* m_inUse = nullptr;
    std::vector<std::unique_ptr<CurveRegion>> m_regions;
    std::vector<CurveRegion*> m_top;
    bool m_skipCleanUp = false;
};

} // namespace kelvora
