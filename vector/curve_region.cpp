#include "vector/curve_region.h"

#include "vector/curve_list.h"
#include "vector/polyline.h"

#include <algorithm>

namespace kelvora {

namespace {

bool removeFrom(std::vector<CurveRegion*>& list, const CurveRegion* region)
{
    const auto it = std::find(list.begin(), list.end(), region);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

bool contains(const std::vector<CurveRegion*>& list, const CurveRegion* region)
{
    return std::find(list.begin(), list.end(), region) != list.end();
}

bool regionHasPoints(const CurveRegion* r)
{
    return r->curve() && r->curve()->hasPoints();
}

// Whether target is reachable from start by following parent (or child) links.
bool reachable(CurveRegion* start, const CurveRegion* target, bool viaParents, std::vector<CurveRegion*>& stack)
{
    stack.clear();
    stack.push_back(start);
    while (!stack.empty()) {
        CurveRegion* x = stack.back();
        stack.pop_back();
        const auto& next = viaParents ? x->parents() : x->children();
        if (contains(next, target)) {
            stack.clear();
            return true;
        }
        stack.insert(stack.end(), next.begin(), next.end());
    }
    return false;
}

} // namespace

void CurveRegion::clear()
{
    m_children.clear();
    m_parents.clear();
}

void CurveRegion::reset(Polyline* curve)
{
    clear();
    m_curve = curve;
    m_kind = Unassigned;
}

bool CurveRegion::hasParent(const CurveRegion* region) const
{
    return contains(m_parents, region);
}

bool CurveRegion::hasChild(const CurveRegion* region) const
{
    return contains(m_children, region);
}

void CurveRegion::linkChild(CurveRegion* child)
{
    m_children.push_back(child);
    child->m_parents.push_back(this);
}

bool CurveRegion::removeParent(const CurveRegion* region)
{
    return removeFrom(m_parents, region);
}

bool CurveRegion::removeChild(const CurveRegion* region)
{
    return removeFrom(m_children, region);
}

bool CurveRegion::removeIndirectLinks(std::vector<CurveRegion*>& stack)
{
    bool changed = false;
    for (int i = static_cast<int>(m_parents.size()) - 1; i >= 0; --i) {
        CurveRegion* p = m_parents[static_cast<std::size_t>(i)];
        for (std::size_t j = 0; j < m_parents.size(); ++j) {
            if (static_cast<int>(j) == i)
                continue;
            if (reachable(m_parents[j], p, true, stack)) {
                m_parents.erase(m_parents.begin() + i);
                p->removeChild(this);
                changed = true;
                break;
            }
        }
    }
    for (int i = static_cast<int>(m_children.size()) - 1; i >= 0; --i) {
        CurveRegion* c = m_children[static_cast<std::size_t>(i)];
        for (std::size_t j = 0; j < m_children.size(); ++j) {
            if (static_cast<int>(j) == i)
                continue;
            if (reachable(m_children[j], c, false, stack)) {
                m_children.erase(m_children.begin() + i);
                c->removeParent(this);
                changed = true;
                break;
            }
        }
    }
    return changed;
}

void CurveRegion::removeBridgedLinks()
{
    for (CurveRegion* p : m_parents) {
        auto& siblings = p->m_children;
        for (int k = static_cast<int>(siblings.size()) - 1; k >= 0; --k)
            if (hasChild(siblings[static_cast<std::size_t>(k)]))
                siblings.erase(siblings.begin() + k);
    }
    for (CurveRegion* c : m_children) {
        auto& others = c->m_parents;
        for (int k = static_cast<int>(others.size()) - 1; k >= 0; --k)
            if (hasParent(others[static_cast<std::size_t>(k)]))
                others.erase(others.begin() + k);
    }
}

void CurveRegion::keepSingleParent()
{
    for (int i = static_cast<int>(m_children.size()) - 1; i >= 0; --i) {
        CurveRegion* c = m_children[static_cast<std::size_t>(i)];
        if (c->m_parents.size() >= 2 && c->hasParent(this)) {
            m_children.erase(m_children.begin() + i);
            c->removeParent(this);
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->keepSingleParent();
}

void CurveRegion::assignKind(int kind)
{
    if (kind < 0)
        return;
    if (kind == 0) {
        if (m_kind != Unassigned || !m_parents.empty())
            return;
        m_kind = Outer;
        for (CurveRegion* c : m_children)
            c->assignKind(Island);
        return;
    }
    if (m_kind != Unassigned && m_kind != kind) {
        m_kind = Conflict;
        for (CurveRegion* c : m_children)
            c->assignKind(Conflict);
        return;
    }
    m_kind = static_cast<Kind>(kind);
    int next;
    switch (kind) {
    case Outer:
    case NestedOuter: next = Island; break;
    case Island: next = NestedOuter; break;
    case Conflict: next = Conflict; break;
    default: return;
    }
    for (CurveRegion* c : m_children)
        c->assignKind(next);
}

void CurveRegion::resolveConflicts(int kind)
{
    if (m_kind == Conflict)
        m_kind = static_cast<Kind>(kind);
    const int next = kind == Island ? NestedOuter : Island;
    for (CurveRegion* c : m_children)
        c->resolveConflicts(next);
}

void CurveRegion::setNumbering(int root, int depth, int running)
{
    m_numbering = {root, depth, running};
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (regionHasPoints(m_children[i]))
            m_children[i]->setNumbering(root, depth + 1, running + static_cast<int>(i) + 1);
}

CurveRegion* CurveRegion::lastLeaf(bool flag)
{
    CurveRegion* r = this;
    if (flag)
        while (!r->m_children.empty())
            r = r->m_children.back();
    return r;
}

CurveRegion* CurveRegion::firstLeaf(bool flag)
{
    CurveRegion* r = this;
    if (!flag)
        while (!r->m_children.empty())
            r = r->m_children.front();
    return r;
}

Point3D* CurveRegion::lastLeafStart(bool flag)
{
    const CurveRegion* r = lastLeaf(flag);
    return r->m_curve ? r->m_curve->firstPoint() : nullptr;
}

Point3D* CurveRegion::firstLeafEnd(bool flag)
{
    const CurveRegion* r = firstLeaf(flag);
    return r->m_curve ? r->m_curve->endPoint() : nullptr;
}

void CurveRegion::orientCurve(Polyline& curve, bool setOrientation, bool orientation, bool islandOrientation) const
{
    if (setOrientation && curve.isClosed())
        curve.setOrientation(m_kind == Island ? islandOrientation : orientation);
}

void CurveRegion::collectCurves(CurveList& list, bool setOrientation, bool orientation, bool islandOrientation,
                                bool setLevel, int level) const
{
    Polyline* copy = addCurveCopy(list, *m_curve);
    orientCurve(*copy, setOrientation, orientation, islandOrientation);
    if (setLevel)
        copy->setMark(level);
    for (const CurveRegion* c : m_children)
        if (regionHasPoints(c))
            c->collectCurves(list, setOrientation, orientation, islandOrientation, setLevel, level + 1);
}

void CurveRegion::collectCurvesOrdered(std::vector<Polyline*>& list, bool deepestFirst, bool setOrientation,
                                       bool orientation, bool islandOrientation, bool setLevel, int level)
{
    orientCurve(*m_curve, setOrientation, orientation, islandOrientation);
    if (setLevel)
        m_curve->setMark(level);
    if (deepestFirst) {
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
            (*it)->collectCurvesOrdered(list, true, setOrientation, orientation, islandOrientation, setLevel,
                                        level + 1);
        list.push_back(m_curve);
    } else {
        list.push_back(m_curve);
        for (CurveRegion* c : m_children)
            c->collectCurvesOrdered(list, false, setOrientation, orientation, islandOrientation, setLevel, level + 1);
    }
}

void CurveRegion::setOrientations(bool orientation, bool islandOrientation)
{
    if (m_curve)
        orientCurve(*m_curve, true, orientation, islandOrientation);
    for (CurveRegion* c : m_children)
        if (regionHasPoints(c))
            c->setOrientations(orientation, islandOrientation);
}

} // namespace kelvora
