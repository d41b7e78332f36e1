/*
 * Reworks chains of movements in place: corner excursions, tab lifts and peck steps are all made
 * by inserting copies taken from the strategy's pool. For tabs, applyTabs first lets locateTab
 * leave a mark in the tag of a movement, then raiseAroundTabs lifts the path ahead of each mark,
 * once forwards and once on the reversed chain, and a last sweep erases the helpers and zeroes the
 * tags. Dog-bones and tabs reject by the chain's bounds, so both refresh them before looking. A
 * tour clips its chains before it finishes them, and joins their boxes last.
 */
#include "toolpath/strategies/vector/tc_line_src.h"

#include "toolpath/strategies/type_base_root.h"

#include <cmath>

namespace kelvora::toolpath {

namespace {

constexpr double kTabTolerance = 0.01;

// Tab states kept in a movement's tag while the tabs of a chain are applied.
constexpr std::int64_t kTabInserted = 1;
constexpr std::int64_t kTabAtStart = 2;
constexpr std::int64_t kTabAtEnd = 3;
constexpr std::int64_t kTabNearest = 4;
// Being negative, it fails the tag > 0 test in raiseAroundTabs, so a movement waiting for removal
// never starts a lift of its own.
constexpr std::int64_t kTabRemove = -1;

// Distances in (X, Y times yScale): millimetres also where Y is an angle.
double xyDistance(double ax, double ay, double bx, double by, double yScale)
{
    return std::hypot(ax - bx, (ay - by) * yScale);
}

// Projects p onto the segment and clamps to its ends, so a point beyond an end is measured to that
// end: with a at (0, 0), b at (10, 0) and p at (12, 0), t falls from 1.2 to 1 and the distance is
// 2. A segment without length is measured from a.
bool onSegment(const Point2D& p, const TCMovement& a, const TCMovement& b, double tol, double yScale)
{
    const double dx = b.x() - a.x();
    const double dy = (b.y() - a.y()) * yScale;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x()) * dx + (p.y - a.y()) * yScale * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x() - t * dx, (p.y - a.y()) * yScale - t * dy) <= tol;
}

} // namespace

void TCChainLineSrc::updateBounds()
{
    m_bounds = Box3D::emptyBox();
    for (const auto* c : children()) {
        const auto* m = static_cast<const TCMovement*>(c);
        m_bounds.extend(m->basePosition());
    }
}

// Moves the range from first up to, but not including, last into a new chain that takes over this
// chain's source, level and pass. The new chain's bounds stay empty until it is finished or
// updateBounds is called.
TCChain* TCChainLineSrc::split(Position first, Position last)
{
    auto* chain = new TCChainLineSrc(strategy());
    chain->setKind(kind());
    chain->m_sourceIndex = m_sourceIndex;
    chain->m_zOffset = m_zOffset;
    chain->m_level = m_level;
    chain->m_passIndex = m_passIndex;
    chain->m_passTop = m_passTop;
    for (Position it = first; it != last;) {
        TCMovement* m = movementAt(it);
        chain->appendMovement(*m);
        it = eraseAndRecycle(it);
    }
    return chain;
}

void TCChainLineSrc::applyDogBones(const std::vector<DogBoneRecord>& dogBones, const Point2D& origin)
{
    if (dogBones.empty() || children().empty())
        return;
    updateBounds();
    Box3D r = Box3D::emptyBox();
    for (const DogBoneRecord& d : dogBones)
        r.extend(Point3D{d.corner.x - origin.x, d.corner.y - origin.y, 0.0});
    if (r.minX - 0.01 > m_bounds.maxX || r.maxX + 0.01 < m_bounds.minX || r.minY - 0.01 > m_bounds.maxY
        || r.maxY + 0.01 < m_bounds.minY)
        return;
    // Without this a dog-bone at the start of a closed chain would be cut twice, at the first
    // movement and at its repeat.
    const bool closed = isClosed();
    Position stop = end();
    if (closed)
        --stop; // the last movement repeats the first
    for (Position it = begin(); it != stop; ++it) {
        const TCMovement& m = *movementAt(it);
        for (const DogBoneRecord& d : dogBones) {
            if (std::fabs(m.x() + origin.x - d.corner.x) > kTabTolerance
                || std::fabs(m.y() + origin.y - d.corner.y) > kTabTolerance)
                continue;
            // The excursion starts from the movement's own position, and the original stays behind
            // the two copies as the way back. A copy also takes over the parent, which has to be
            // cleared before it is inserted as a new child.
            TCMovement out = m;
            out.setParent(nullptr);
            out.setXY(m.x() + d.excursion.x, m.y() + d.excursion.y, false);
            out.addCalcFlags(CalcDogBone);
            TCMovement at = m;
            at.setParent(nullptr);
            at.addCalcFlags(CalcDogBone);
            // arrive at the corner, go out along the excursion, come back to the corner
            insert(it, strategy()->pool().acquire(at));
            insert(it, strategy()->pool().acquire(out));
            break;
        }
    }
}

void TCChainLineSrc::addPeckSteps(const PeckSettings& s)
{
    if (children().size() != 1)
        return;
    TCMovement& bottom = *firstMovement();
    // Set even when pecking is off, because the strategy's linkChains recognises a drill chain by
    // this flag.
    bottom.addCalcFlags(CalcDrillStart);
    // a peck depth of (almost) nothing would never reach the bottom
    if (!s.usePeckDrilling || !(s.peckDepth > 1e-4))
        return;
    const Position at = begin();
    // Counts down from the start level and stops before the bottom: start 0, peck 2 and bottom -5
    // give pecks at -2 and -4, and the original movement drills the rest. With the bottom at -4
    // only the peck at -2 is made, so the bottom is not visited twice.
    for (double f = s.startZ - s.peckDepth; f - bottom.z() > 1e-4; f -= s.peckDepth) {
        TCMovement down(bottom, f, CalcDrillPeck);
        down.setParent(nullptr);
        down.setTag(0);
        insert(at, strategy()->pool().acquire(down));
        TCMovement up(bottom, s.retractZ, CalcDrillPeck);
        up.setParent(nullptr);
        if (s.rapidRetract)
            up.setRapidFull();
        insert(at, strategy()->pool().acquire(up));
    }
}

bool TCChainLineSrc::locateTab(const Point2D& p, double z0, double half, double snapDistance, double yScale)
{
    if (children().size() <= 1)
        return false;
    const double m = half + kTabTolerance;
    if (p.x < m_bounds.minX - m || p.x > m_bounds.maxX + m || (p.y - m_bounds.maxY) * yScale > m
        || (m_bounds.minY - p.y) * yScale > m)
        return false;
    Position prev = begin();
    for (Position it = std::next(prev); it != end(); prev = it, ++it) {
        TCMovement& a = *movementAt(prev);
        TCMovement& b = *movementAt(it);
        if (!onSegment(p, a, b, kTabTolerance, yScale))
            continue;
        // The first segment that holds the point decides. A tab on an existing movement only tags
        // it; one in mid-segment needs a movement of its own, as a lift can start only at a
        // movement.
        if (xyDistance(p.x, p.y, a.x(), a.y(), yScale) <= kTabTolerance) {
            if (a.tag() != kTabAtEnd)
                a.setTag(kTabAtStart);
        } else if (xyDistance(p.x, p.y, b.x(), b.y(), yScale) <= kTabTolerance) {
            b.setTag(kTabAtEnd);
        } else {
            TCMovement centre = a;
            centre.setParent(nullptr);
            centre.setXY(p.x, p.y, false);
            centre.setZ(z0);
            centre.setTag(kTabInserted);
            insert(it, strategy()->pool().acquire(centre));
        }
        return true;
    }
    TCMovement* nearest = nullptr;
    double best = snapDistance + kTabTolerance;
    for (auto* c : children()) {
        auto* mv = static_cast<TCMovement*>(c);
        if (const double d = xyDistance(p.x, p.y, mv->x(), mv->y(), yScale); d <= best) {
            best = d;
            nearest = mv;
        }
    }
    // A movement that another tab has tagged keeps that tag, and this tab still counts as found.
    if (nearest && nearest->tag() == 0)
        nearest->setTag(kTabNearest);
    return nearest != nullptr;
}

// Works in walking direction only: from each mark it uses up half a tab width, segment by segment,
// and returns to z0 where that length ends. The side before the mark is left to the call on the
// reversed chain.
void TCChainLineSrc::raiseAroundTabs(double z0, double half, double tabTopZ, double yScale)
{
    auto raise = [tabTopZ](TCMovement& m) {
        m.addCalcFlags(CalcTabMark);
        m.setZ(tabTopZ);
    };
    auto marked = [](const TCMovement& m) { return m.tag() > 0; };
    double remaining = 0.0;
    // one segment prev -> it; false when the stretch ended at a tab centre during the wrap
    auto consume = [&](Position prev, Position it) {
        TCMovement& p = *movementAt(prev);
        TCMovement& c = *movementAt(it);
        const double d = xyDistance(p.x(), p.y(), c.x(), c.y(), yScale);
        if (d < remaining - kTabTolerance) {
            raise(c);
            remaining -= d;
        } else if (d > remaining + kTabTolerance) {
            // The lift ends inside this segment. With 5 left on a segment of 8, f is 0.625 and two
            // movements go in there, one at tab height and one at z0, which makes a vertical step.
            // If the segment's end is already at tab height, the lifts join and no step is made.
            if (std::fabs(c.z() - tabTopZ) > 1e-6) {
                const double f = remaining / d;
                TCMovement top = c;
                top.setParent(nullptr);
                top.setTag(0);
                top.setXY(p.x() + (c.x() - p.x()) * f, p.y() + (c.y() - p.y()) * f, false);
                top.setZ(tabTopZ);
                top.addCalcFlags(CalcTabMark);
                TCMovement low = top;
                low.setZ(z0);
                insert(it, strategy()->pool().acquire(top));
                insert(it, strategy()->pool().acquire(low));
            }
            remaining = 0.0;
        } else {
            // The lift ends on c itself. If c is the foot of another tab's step, that step is no
            // longer wanted, so c is raised and later erased; an unmarked c stays low and gets the
            // step's top in front of it.
            if (c.hasCalcFlags(CalcTabMark) && std::fabs(c.z() - z0) <= 1e-6) {
                c.setTag(kTabRemove);
                raise(c);
            } else if (!c.hasCalcFlags(CalcTabMark)) {
                c.addCalcFlags(CalcTabMark);
                TCMovement top = c;
                top.setParent(nullptr);
                top.setTag(0);
                top.setZ(tabTopZ);
                insert(it, strategy()->pool().acquire(top));
            }
            remaining = 0.0;
        }
    };
    if (children().size() < 2)
        return;
    Position prev = begin();
    for (Position it = std::next(prev); it != end(); prev = it, ++it) {
        if (marked(*movementAt(prev))) {
            remaining = half;
            raise(*movementAt(prev));
        }
        if (remaining > 0.0)
            consume(prev, it);
    }
    if (remaining > 0.0 && isClosed()) {
        // the stretch goes on past the start of a closed chain, once
        Position p = begin();
        for (Position it = std::next(p); it != end() && remaining > 0.0 && !marked(*movementAt(p)); p = it, ++it)
            consume(p, it);
    }
}

void TCChainLineSrc::applyTabs(const std::vector<TabRecord>& tabs, const Point2D& origin, double width, double tabTopZ,
                               double snapDistance, bool laser, double yScale)
{
    if (children().empty())
        return;
    const double z0 = firstMovement()->z();
    if (tabTopZ <= z0 && !laser)
        return; // the path already runs above the tabs
    updateBounds();
    const double half = width * 0.5;
    bool found = false;
    // locateTab stands before the || so that it runs for every tab; the other way round, the first
    // hit would keep later tabs from being marked.
    for (const TabRecord& t : tabs)
        found = locateTab({t.centre.x - origin.x, t.centre.y - origin.y}, z0, half, snapDistance, yScale) || found;
    if (!found)
        return;
    raiseAroundTabs(z0, half, tabTopZ, yScale);
    reverse();
    raiseAroundTabs(z0, half, tabTopZ, yScale);
    reverse();
    for (Position it = begin(); it != end();) {
        const std::int64_t tag = movementAt(it)->tag();
        if (tag == kTabRemove || tag == kTabInserted) {
            it = eraseAndRecycle(it);
        } else {
            movementAt(it)->setTag(0);
            ++it;
        }
    }
    if (laser) {
        // the beam is off over the tabs
        const TCMovement* previous = nullptr;
        for (auto* c : children()) {
            auto* m = static_cast<TCMovement*>(c);
            // Climbing or level moves between two marked movements are switched off; the drop at
            // the end of a tab is left as it is.
            if (previous && m->hasCalcFlags(CalcTabMark) && previous->hasCalcFlags(CalcTabMark)
                && previous->z() <= m->z()) {
                m->setNoCut();
                m->setFraction(0.0);
            }
            previous = m;
        }
    }
    updateBounds();
}

void TCTourLineSrc::finishTour()
{
    if (m_clip)
        clipAtLevel(m_clipLevel, true);
    TCTour::finishTour();
    m_bounds = Box3D::emptyBox();
    for (auto* c : children()) {
        const Box3D b = static_cast<TCChainLineSrc*>(c)->bounds();
        // An empty chain has no valid box, and its corners would spoil the tour's.
        if (b.isValid()) {
            m_bounds.extend(Point3D{b.minX, b.minY, b.minZ});
            m_bounds.extend(Point3D{b.maxX, b.maxY, b.maxZ});
        }
    }
}

} // namespace kelvora::toolpath
