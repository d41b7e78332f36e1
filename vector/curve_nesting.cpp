#include "vector/curve_nesting.h"

#include "foundation/core/progress_steps.h"
#include "foundation/platform/row_parallel.h"
#include "vector/contained_candidates.h"
#include "vector/curve_region.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <cstdlib>

namespace kelvora {

namespace {

bool isContainer(const CurveRegion& r)
{
    return r.curve()->hasPoints() && r.curve()->isClosed();
}

bool nestedHasPoints(const CurveRegion* r)
{
    return r->curve() && r->curve()->hasPoints();
}

// Touching counts as inside; a pair of identical curves is linked one way only.
void linkIfContains(CurveRegion& a, CurveRegion& b)
{
    if (a.curve()->containsCurve(*b.curve(), true) && !a.hasParent(&b))
        a.linkChild(&b);
}

// The tolerance of containsCurve's box test: a curve whose box is not inside the container's by
// this much is never inside it.
constexpr double kNestingBoxTolerance = 1e-6;
// Top regions a thread copies into their groups at a time.
constexpr int kRegionsPerGroupTask = 128;

std::vector<const Box3D*> regionBounds(const std::vector<std::unique_ptr<CurveRegion>>& regions)
{
    std::vector<const Box3D*> boxes;
    boxes.reserve(regions.size());
    for (const auto& r : regions)
        boxes.push_back(&r->curve()->bounds());
    return boxes;
}

} // namespace

CurveNesting::CurveNesting(VectorData* data) : m_data(data), m_inUse(&m_curves), m_skipCleanUp(true) {}

CurveNesting::CurveNesting(CurveList* source, bool skipCleanUp)
    : m_source(source), m_inUse(&m_curves), m_skipCleanUp(skipCleanUp)
{
}

CurveNesting::CurveNesting(CurveList* source, const CurveList* inUse)
    : m_source(source), m_inUse(inUse), m_skipCleanUp(false)
{
}

CurveNesting::~CurveNesting()
{
    clear();
}

void CurveNesting::clear()
{
    m_regions.clear();
    m_curves.clear();
    m_top.clear();
    m_calculated = false;
}

void CurveNesting::refreshCurves()
{
    m_curves.clear();
    if (m_data) {
        appendPolylines(m_data->curves(), m_curves);
    } else if (m_source) {
        appendPolylines(*m_source, m_curves);
    }
}

bool CurveNesting::calculate(Progressor* progress, bool useLevels, bool strictLevels)
{
    if (m_inUse == &m_curves)
        refreshCurves();
    if (m_inUse->empty()) {
        m_regions.clear();
        m_top.clear();
        m_calculated = true;
        return true;
    }
    m_regions.clear();
    m_regions.reserve(static_cast<std::size_t>(m_inUse->size()));
    for (Polyline* curve : *m_inUse) {
        auto region = std::make_unique<CurveRegion>();
        region->reset(curve);
        m_regions.push_back(std::move(region));
    }
    bool completed;
    if (useLevels && strictLevels)
        completed = linkByLevel(progress);
    else if (useLevels)
        completed = linkNearLevels(progress);
    else
        completed = linkAllPairs(progress);
    if (!completed)
        return false;
    for (const auto& r : m_regions)
        r->assignKind(0);
    m_top.clear();
    for (const auto& r : m_regions)
        if (r->kind() == CurveRegion::Outer)
            m_top.push_back(r.get());
    if (!m_skipCleanUp)
        cleanUpTree();
    m_calculated = true;
    return true;
}

bool CurveNesting::linkByLevel(Progressor* progress)
{
    const int n = regionCount();
    std::unique_ptr<Progressor> steps;
    if (progress)
        steps = std::make_unique<Progressor>(*progress, n);
    const std::vector<const Box3D*> boxes = regionBounds(m_regions);
    const ContainedCandidates candidates(boxes);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        CurveRegion& a = *m_regions[static_cast<std::size_t>(i)];
        if (i < n - 1 && isContainer(a)) {
            candidates.within(a.curve()->bounds(), kNestingBoxTolerance, i, near);
            for (const int j : near) {
                CurveRegion& b = *m_regions[static_cast<std::size_t>(j)];
                if (j > i && b.curve()->mark(0) == a.curve()->mark(0) + 1)
                    linkIfContains(a, b);
            }
        }
        if (steps && !steps->advance())
            return false;
    }
    return true;
}

bool CurveNesting::linkNearLevels(Progressor* progress)
{
    const int n = regionCount();
    std::unique_ptr<Progressor> steps;
    if (progress)
        steps = std::make_unique<Progressor>(*progress, n);
    const std::vector<const Box3D*> boxes = regionBounds(m_regions);
    const ContainedCandidates candidates(boxes);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        CurveRegion& a = *m_regions[static_cast<std::size_t>(i)];
        if (isContainer(a)) {
            candidates.within(a.curve()->bounds(), kNestingBoxTolerance, i, near);
            for (const int j : near) {
                CurveRegion& b = *m_regions[static_cast<std::size_t>(j)];
                if (std::abs(b.curve()->mark(0) - a.curve()->mark(0)) <= 1)
                    linkIfContains(a, b);
            }
        }
        if (steps && !steps->advance())
            return false;
    }
    std::vector<CurveRegion*> stack;
    for (const auto& r : m_regions)
        r->removeIndirectLinks(stack);
    return true;
}

bool CurveNesting::linkAllPairs(Progressor* progress)
{
    const int n = regionCount();
    std::unique_ptr<Progressor> steps;
    if (progress)
        steps = std::make_unique<Progressor>(*progress, n);
    // Only curves whose boxes lie inside a container's can be inside it; they are asked in
    // the order of the list, as before, since a pair of identical curves links the first way.
    const std::vector<const Box3D*> boxes = regionBounds(m_regions);
    const ContainedCandidates candidates(boxes);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        CurveRegion& a = *m_regions[static_cast<std::size_t>(i)];
        if (isContainer(a)) {
            candidates.within(a.curve()->bounds(), kNestingBoxTolerance, i, near);
            for (const int j : near)
                linkIfContains(a, *m_regions[static_cast<std::size_t>(j)]);
        }
        if (steps && !steps->advance())
            return false;
    }
    for (const auto& r : m_regions)
        r->removeBridgedLinks();
    return true;
}

void CurveNesting::cleanUpTree()
{
    for (CurveRegion* r : m_top)
        r->keepSingleParent();
    for (CurveRegion* r : m_top)
        r->resolveConflicts(CurveRegion::Outer);
}

CurveRegion* CurveNesting::regionAt(double x, double y) const
{
    for (const auto& r : m_regions) {
        if (r->kind() == CurveRegion::Island || !r->curve()->containsPoint(x, y))
            continue;
        bool inChild = false;
        for (const CurveRegion* c : r->children())
            if (c->curve()->containsPoint(x, y)) {
                inChild = true;
                break;
            }
        if (!inChild)
            return r.get();
    }
    return nullptr;
}

bool CurveNesting::hasIslandWithHash(std::uint64_t curveId) const
{
    for (const auto& r : m_regions)
        if (r->kind() == CurveRegion::Island && r->curve()->curveId() == curveId)
            return true;
    return false;
}

void CurveNesting::numberRegions()
{
    for (std::size_t i = 0; i < m_top.size(); ++i)
        if (nestedHasPoints(m_top[i]))
            m_top[i]->setNumbering(static_cast<int>(i) + 1, 1, static_cast<int>(i) + 1);
}

void CurveNesting::setCurveLevels(int base)
{
    for (const auto& r : m_regions)
        r->curve()->setMark(base + r->numbering()[1]);
}

void CurveNesting::orientRegions()
{
    if (!m_source || m_source->size() < 2)
        return;
    for (CurveRegion* r : m_top)
        if (nestedHasPoints(r))
            r->setOrientations(true, false);
}

void CurveNesting::topCurves(std::vector<Polyline*>& out) const
{
    for (const CurveRegion* r : m_top)
        if (nestedHasPoints(r))
            out.push_back(r->curve());
}

void CurveNesting::groupCurves(CurveGroups& groups, bool sharedClosedGroup, bool setOrientation, bool setLevel) const
{
    if (!sharedClosedGroup) {
        // A group per top region, each its own copies: made on the calculation's threads, in
        // the regions' order.
        std::vector<const CurveRegion*> regions;
        for (const CurveRegion* r : m_top)
            if (nestedHasPoints(r))
                regions.push_back(r);
        const std::size_t first = groups.size();
        groups.resize(first + regions.size());
        try {
            forEachChunk(
                static_cast<int>(regions.size()), kRegionsPerGroupTask, defaultThreadCount(), [&](int from, int to) {
                    for (int k = from; k <= to; ++k) {
                        auto group = std::make_unique<CurveList>();
                        regions[std::size_t(k)]->collectCurves(*group, setOrientation, true, false, setLevel, 1);
                        groups[first + std::size_t(k)] = std::move(group);
                    }
                });
        } catch (...) {
            // no empty slot stays behind for the caller to stumble on
            std::erase_if(groups, [](const std::unique_ptr<CurveList>& g) { return !g; });
            throw;
        }
        return;
    }
    CurveList* shared = nullptr;
    for (const CurveRegion* r : m_top) {
        if (!nestedHasPoints(r))
            continue;
        CurveList* group;
        if (sharedClosedGroup && r->curve()->isClosedOrNearlyClosed()) {
            if (!shared)
                shared = groups.emplace_back(std::make_unique<CurveList>()).get();
            group = shared;
        } else {
            group = groups.emplace_back(std::make_unique<CurveList>()).get();
        }
        r->collectCurves(*group, setOrientation, true, false, setLevel, 1);
    }
}

} // namespace kelvora
