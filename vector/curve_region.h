#pragma once
// One node of the containment graph over closed curves: the regions whose curves contain this
// region's curve (parents) and those whose curves it contains (children), with the reductions
// to direct containment, the kinds by depth parity, numbering and the ordered output of the
// curves. The curve nesting creates, links and deletes the regions; a region never owns its
// curve or its linked regions.

#include <array>
#include <vector>

namespace kelvora {

class CurveList;
class Polyline;
struct Point3D;

class CurveRegion {
public:
    enum Kind : int {
        Unassigned = 0,
        Outer = 1,       // no containing region
        NestedOuter = 2, // directly inside an island
        Island = 3,      // directly inside an Outer or NestedOuter region
        Conflict = 4,    // reached with both parities
    };

    CurveRegion() = default;
    CurveRegion(const CurveRegion&) = delete;
    CurveRegion& operator=(const CurveRegion&) = delete;
    ~CurveRegion() = default;

    // Empties children and parents (only this side of each link).
    void clear();
    // clear, then the new curve with kind Unassigned.
    void reset(Polyline* curve);

    Kind kind() const { return m_kind; }
    Polyline* curve() const { return m_curve; }
    const std::vector<CurveRegion*>& children() const { return m_children; }
    const std::vector<CurveRegion*>& parents() const { return m_parents; }
    // The machining order rearranges the children in place.
    std::vector<CurveRegion*>& childrenForOrdering() { return m_children; }
    const std::array<int, 3>& numbering() const { return m_numbering; }
    // Outer or NestedOuter: material, not a hole.
    bool isOuter() const { return m_kind == Outer || m_kind == NestedOuter; }

    bool hasParent(const CurveRegion* region) const;
    bool hasChild(const CurveRegion* region) const;
    // Both sides of the link: child into this region's children, this region into its parents.
    void linkChild(CurveRegion* child);
    // Only this side of the link; true when the region was listed.
    bool removeParent(const CurveRegion* region);
    bool removeChild(const CurveRegion* region);

    // Reductions of the graph. removeIndirectLinks is for graphs where only some transitive
    // links were made (stack is lent work space); removeBridgedLinks for graphs where every
    // containing pair was linked; keepSingleParent leaves one parent per region below this one.
    bool removeIndirectLinks(std::vector<CurveRegion*>& stack);
    void removeBridgedLinks();
    void keepSingleParent();

    // Kinds by parity of depth; the top-level calls pass 0 and Outer.
    void assignKind(int kind);
    void resolveConflicts(int kind);

    // {root number, depth, running number}, passed down to the children with curves.
    void setNumbering(int root, int depth, int running);
    void storeNumbering(int a, int b, int c) { m_numbering = {a, b, c}; }

    // With flag, the last child repeatedly down to a leaf; else this region.
    CurveRegion* lastLeaf(bool flag);
    // Without flag, the first child repeatedly down to a leaf; else this region.
    CurveRegion* firstLeaf(bool flag);
    // First point of lastLeaf's curve; end point of firstLeaf's curve. Null for an empty curve.
    Point3D* lastLeafStart(bool flag);
    Point3D* firstLeafEnd(bool flag);

    // Copies of this region's curve and its descendants' curves, each region before its
    // descendants (pre-order); orientations true = counter-clockwise; level goes to mark 0.
    void collectCurves(CurveList& list, bool setOrientation, bool orientation, bool islandOrientation, bool setLevel,
                       int level) const;
    // The curves themselves, parents first, or with deepestFirst the children (in reverse
    // order) before their parent.
    void collectCurvesOrdered(std::vector<Polyline*>& list, bool deepestFirst, bool setOrientation, bool orientation,
                              bool islandOrientation, bool setLevel, int level);
    void setOrientations(bool orientation, bool islandOrientation);

private:
    void orientCurve(Polyline& curve, bool setOrientation, bool orientation, bool islandOrientation) const;

    Kind m_kind = Unassigned;
    Polyline* m_curve = nullptr;
    std::array<int, 3> m_numbering{0, 0, 0};
    std::vector<CurveRegion*> m_children;
    std::vector<CurveRegion*> m_parents;
};

} // namespace kelvora
