// The vector operation's four curve selections: which curves each method picks, the working
// copies the calculation uses, custom lists kept as identifier text across reloads, and the
// drill-hole recognition.

#include "model/vector/vector_operation.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "foundation/clip/clipper.h"
#include "foundation/core/hash.h"
#include "foundation/platform/row_parallel.h"
#include "vector/curve_nesting.h"
#include "vector/integer_paths.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kelvora {

namespace {

constexpr int kCurvesPerCopy = 256; // curves a thread copies into a working set at a time

// The pieces are views into the given text, so that text must outlive them. Empty text gives no
// pieces, "12||7" gives an empty middle piece, and a trailing separator adds nothing because the
// loop ends once the rest is empty.
std::vector<std::string_view> splitText(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 1);
    }
    return pieces;
}

// Needs two points or more and an XY extent whose diagonal exceeds 1e-4. Z does not count, so a
// purely vertical line is no profile.
bool isUsableProfile(const Polyline& c)
{
    if (c.count() <= 1)
        return false;
    const Box3D& b = c.bounds();
    return std::hypot(b.sizeX(), b.sizeY()) > 1e-4;
}

// A curve without the closed flag still passes when it has at least three points and its ends meet
// within 1e-4.
bool isUsableClosed(const Polyline& c)
{
    return c.isClosed() || (c.count() >= 3 && c.firstEqualsLast(1e-4));
}

// A circle of diameter d within t by its bounds and an empty middle.
bool isDrillCircle(const Polyline& c, double d, double t)
{
    // Fewer than eight points are too coarse to be told from an ordinary polygon, so they never
    // count as a drill circle.
    if (!isUsableClosed(c) || c.count() <= 7)
        return false;
    const Box3D& b = c.bounds();
    const double large = std::max(b.sizeX(), b.sizeY());
    const double small = std::min(b.sizeX(), b.sizeY());
    // The lower bound is much looser than the upper one. With d = 6 and t = 0.1 the longer side
    // may reach 6.101, while the shorter side must be at least 0.75 * 5.9 - 0.0001 = 4.4249.
    if (large > d + t + 0.001 || small < 0.75 * (d - t) - 1e-4)
        return false;
    // Half extents of a middle zone covering 65 % of the bounds. For a circle of diameter 6 they
    // are 1.95, while its point at 45 degrees lies 2.12 from the centre on both axes and so stays
    // outside.
    const double hx = b.sizeX() * 0.65 / 2.0;
    const double hy = b.sizeY() * 0.65 / 2.0;
    const double cx = b.centerX();
    const double cy = b.centerY();
    for (int i = 0; i < c.count(); ++i) {
        const Point3D* p = c.getPoint(i);
        // A point must be within the zone on both axes to disqualify the curve; the top of a
        // circle has x at the centre but y at the rim, and passes.
        if (std::fabs(p->x - cx) < hx && std::fabs(p->y - cy) < hy)
            return false;
    }
    return true;
}

// Recognises a hole drawn as two half circles, each stored with just its two end points. Each
// chord must be as long as the diameter and both chords must share their midpoint.
bool isArcPair(const Polyline& a, const Polyline& b, double d, double t)
{
    if (a.count() != 2 || b.count() != 2)
        return false;
    const Point3D& a0 = *a.getPoint(0);
    const Point3D& a1 = *a.getPoint(1);
    const Point3D& b0 = *b.getPoint(0);
    const Point3D& b1 = *b.getPoint(1);
    const double la = std::hypot(a1.x - a0.x, a1.y - a0.y);
    const double lb = std::hypot(b1.x - b0.x, b1.y - b0.y);
    const double tol = t + 0.001;
    // With d = 0, as when there is no cutter, the diameter test is left out and the two chords
    // only have to agree with each other and share a midpoint.
    if (d > 0.0 && (std::fabs(la - d) > tol || std::fabs(lb - d) > tol))
        return false;
    if (std::fabs(la - lb) > tol)
        return false;
    // Half the difference of the coordinate sums is the distance between the midpoints.
    // (0,0)-(6,0) and (6,0)-(0,0) both sum to 6 and 0, so the direction of each half does not
    // matter.
    return std::fabs((a0.x + a1.x) - (b0.x + b1.x)) / 2.0 <= 0.001
           && std::fabs((a0.y + a1.y) - (b0.y + b1.y)) / 2.0 <= 0.001;
}

} // namespace

// --- Picking curves ------------------------------------------------------------------------------

int VectorOperation::selectMethod(int kind) const
{
    return kind >= 0 && kind < 4 ? m_selectMethod[static_cast<std::size_t>(kind)] : 0;
}

const std::string& VectorOperation::selectedLayer(int kind) const
{
    // The result is a reference, so a kind out of range is clamped to an existing slot instead of
    // being refused: 7 reads slot 3.
    return m_selectedLayer[static_cast<std::size_t>(std::clamp(kind, 0, 3))];
}

const std::vector<Polyline*>& VectorOperation::customCurves(int kind) const
{
    return m_customCurves[static_cast<std::size_t>(std::clamp(kind, 0, 3))];
}

// Only profiling, pocketing and V-carving have extra curves. The drill kind (or an index out of
// range) gives nullptr, which the setters below take as nothing to do.
ExtraCurves* VectorOperation::extraCurveSelection(int index)
{
    return index >= 0 && index < 3 ? &m_selection[static_cast<std::size_t>(index)] : nullptr;
}

const ExtraCurves* VectorOperation::extraCurveSelection(int index) const
{
    return index >= 0 && index < 3 ? &m_selection[static_cast<std::size_t>(index)] : nullptr;
}

// Appends to out without clearing it. The pointers stay owned by the project's vector data, and an
// empty layer name means no layer filter.
void VectorOperation::usableCurves(int kind, const std::string& layer, std::vector<Polyline*>& out) const
{
    const KvProject* owner = project();
    if (!owner)
        return;
    CurveList all(CurveList::Ownership::Borrowing);
    owner->vectorDataCollection().collectCurves(all);
    const bool prewrapped = isPrewrappedRotary() && part();
    std::map<const Polyline*, int> drillKinds;
    // Drill candidates come from the map that classifyDrillholes() fills, so that has to run
    // first; without it no curve is usable for drilling.
    if (kind == kDrill)
        drillKinds = m_drillholeKinds;
    for (Polyline* c : all) {
        if (!layer.empty() && c->layerName() != layer)
            continue;
        bool usable = false;
        if (kind == kProfile) {
            usable = isUsableProfile(*c);
        } else if (kind == kPocket || kind == kVCarve) {
            // On a prewrapped rotary part the closed test looks at the flat counterpart, if there
            // is one. What gets selected is still the project's own curve, not that counterpart.
            const Polyline* tested = prewrapped ? part()->vectorSettings().unwrappedCurve(c) : c;
            usable = isUsableClosed(tested ? *tested : *c);
        } else if (kind == kDrill) {
            usable = drillKinds.count(c) != 0;
        }
        if (usable)
            out.push_back(c);
    }
}

int VectorOperation::countUsable(int kind, const std::string& layer) const
{
    std::vector<Polyline*> curves;
    usableCurves(kind, layer, curves);
    return static_cast<int>(curves.size());
}

// Resolves a selection at the moment of the call. All and layer selections are looked up in the
// project each time, so curves added later join them without the selection being set again. With
// customOnly, the other methods contribute nothing.
bool VectorOperation::collectKind(int kind, std::vector<Polyline*>& out, bool customOnly, int depth) const
{
    const int method = selectMethod(kind);
    if (customOnly) {
        if (method == kSelectCustom)
            out.insert(out.end(), customCurves(kind).begin(), customCurves(kind).end());
        return true;
    }
    switch (method) {
    case kSelectCustom: out.insert(out.end(), customCurves(kind).begin(), customCurves(kind).end()); break;
    case kSelectAll: usableCurves(kind, std::string(), out); break;
    case kSelectLayer: usableCurves(kind, selectedLayer(kind), out); break;
    case kSelectFirstOperation: {
        // The first vector operation naming itself would select its own selection: no curves.
        const VectorOperation* first = part() ? part()->firstVectorOperation(false) : nullptr;
        // The depth allows a single hop: a first operation that itself follows the first operation
        // adds nothing, so the recursion cannot run on.
        if (first && first != this && depth == 0)
            first->collectKind(kind, out, false, depth + 1);
        break;
    }
    default: break;
    }
    return true;
}

void VectorOperation::getCurvesOfKind(int kind, std::vector<Polyline*>& out, bool customOnly) const
{
    collectKind(kind, out, customOnly, 0);
}

void VectorOperation::getProfilingCurves(std::vector<Polyline*>& out, bool customOnly) const
{
    getCurvesOfKind(kProfile, out, customOnly);
}

void VectorOperation::getPocketingCurves(std::vector<Polyline*>& out, bool customOnly) const
{
    getCurvesOfKind(kPocket, out, customOnly);
}

void VectorOperation::getVCarveCurves(std::vector<Polyline*>& out, bool customOnly) const
{
    getCurvesOfKind(kVCarve, out, customOnly);
}

void VectorOperation::getDrillholeCurves(std::vector<Polyline*>& out, bool customOnly) const
{
    getCurvesOfKind(kDrill, out, customOnly);
}

// The extras are borrowed from the profiling slot, which keeps owning them. Pointers collected
// here should not be kept across generateExtraCurves(), which replaces that slot's curves.
void VectorOperation::profilingCurvesWithExtras(std::vector<Polyline*>& out) const
{
    getProfilingCurves(out, false);
    CurveList extras(CurveList::Ownership::Borrowing);
    m_selection[0].appendCurvePointersTo(extras);
    out.insert(out.end(), extras.begin(), extras.end());
}

// The kinds are appended one after another without removing duplicates, so a curve that is both
// profiled and pocketed appears twice and counts twice in curveCount().
void VectorOperation::allSelectedCurves(std::vector<Polyline*>& out, bool customOnly) const
{
    for (int kind = 0; kind < 4; ++kind)
        getCurvesOfKind(kind, out, customOnly);
}

int VectorOperation::curveCount(bool customOnly) const
{
    std::vector<Polyline*> curves;
    allSelectedCurves(curves, customOnly);
    return static_cast<int>(curves.size());
}

bool VectorOperation::hasCurvesToMachine() const
{
    if (hasSelectedCurves())
        return true;
    // A custom selection can be empty and still have work to do, for example when its extra curve
    // at the block edge is all that is to be cut.
    for (int k = 0; k < 3; ++k)
        if (selectMethod(k) == kSelectCustom && m_selection[static_cast<std::size_t>(k)].hasCurves())
            return true;
    return false;
}

int VectorOperation::profilingCurveCount() const
{
    std::vector<Polyline*> c;
    getProfilingCurves(c, false);
    return static_cast<int>(c.size());
}

int VectorOperation::pocketingCurveCount() const
{
    std::vector<Polyline*> c;
    getPocketingCurves(c, false);
    return static_cast<int>(c.size());
}

int VectorOperation::vCarveCurveCount() const
{
    std::vector<Polyline*> c;
    getVCarveCurves(c, false);
    return static_cast<int>(c.size());
}

bool VectorOperation::hasDrillCurves() const
{
    std::vector<Polyline*> c;
    getDrillholeCurves(c, false);
    return !c.empty();
}

bool VectorOperation::hasOnlyVCarveCurves() const
{
    return vCarveCurveCount() > 0 && profilingCurveCount() == 0 && pocketingCurveCount() == 0 && !hasDrillCurves();
}

// Looks at custom lists only; a curve picked through its layer or through all curves is not
// reported. A null curve asks whether any custom list holds something.
bool VectorOperation::usesCurve(const Polyline* curve) const
{
    for (int k = 0; k < 4; ++k) {
        if (selectMethod(k) != kSelectCustom)
            continue;
        const auto& list = customCurves(k);
        if (curve ? std::find(list.begin(), list.end(), curve) != list.end() : !list.empty())
            return true;
    }
    return false;
}

// --- Placed and working curves -------------------------------------------------------------------

const Matrix4x4& VectorOperation::placement() const
{
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no part.
    static const Matrix4x4 identity;
    return part() ? part()->vectorSettings().matrix() : identity;
}

// Copies the curves in their own coordinates, or the unwrapped counterparts on a prewrapped rotary
// part. The placement matrix is not applied here; users such as makeAroundSelectionCurves() pass
// it on when they convert the points.
void VectorOperation::placedCopy(const std::vector<Polyline*>& curves, CurveList& out) const
{
    const bool prewrapped = isPrewrappedRotary();
    if (prewrapped) {
        for (Polyline* c : curves) {
            const Polyline* source = part()->vectorSettings().unwrappedCurve(c);
            out.add(std::make_unique<Polyline>(source ? *source : *c));
        }
        return;
    }
    // The copies are made on the calculation's threads (every point is its own heap object) and
    // join the list in the selection's order.
    std::vector<std::unique_ptr<Polyline>> copies(curves.size());
    // The ranges include their last index. Every thread writes just the slots of its own range in
    // a vector that already has its full size, so no lock is needed.
    forEachChunk(static_cast<int>(curves.size()), kCurvesPerCopy, defaultThreadCount(), [&](int first, int last) {
        for (int k = first; k <= last; ++k)
            copies[std::size_t(k)] = std::make_unique<Polyline>(*curves[std::size_t(k)]);
    });
    out.reserve(out.size() + static_cast<int>(copies.size()));
    for (std::unique_ptr<Polyline>& c : copies)
        out.add(std::move(c));
}

// Each curve is measured after the placement transform, not by transforming the finished box,
// which would grow too large under a rotation. No curves give the empty box.
Box3D VectorOperation::placedBounds(const std::vector<Polyline*>& curves) const
{
    Box3D box = Box3D::emptyBox();
    const Matrix4x4& m = placement();
    for (const Polyline* c : curves)
        box.unite(c->transformedBounds(m));
    return box;
}

void VectorOperation::placedWorkingCopies(int kind, CurveList& out) const
{
    std::vector<Polyline*> selected;
    getCurvesOfKind(kind, selected, false);
    placedCopy(selected, out);
    // Sorting makes the result independent of the order in which the curves were picked. The hash
    // in makeAroundSelectionCurves() relies on this, since it combines the identifiers in
    // sequence.
    sortByCurveId(out);
    if (kind != kProfile) {
        // The copies are still unscaled, so the spike size of 0.01 is divided by the scale: at
        // scale 2 it becomes 0.005 here and 0.01 once placed. The lower limit avoids a division by
        // zero.
        const double scale = part() ? std::max(part()->vectorSettings().maxScaleXY(), 1e-9) : 1.0;
        removeSpikesAll(out, 0.01 / scale);
    }
}

// Builds the block-edge curves and the outline around the selection, then replaces both in the
// slot at once. Both are stored in the vector data's own coordinates, so the placement later moves
// them together with the selected curves. The kind indexes the slots unchecked and must be one of
// the three that have extras.
void VectorOperation::generateExtraCurves(int kind)
{
    const auto k = static_cast<std::size_t>(kind);
    ExtraCurves& selection = m_selection[k];
    CurveList blockEdge;
    if (selection.extraCurveAtBlockEdge() && part()) {
        Box3D block = part()->materialBlock().box();
        const double o = selection.extraCurveAtBlockEdgeOffset();
        const double x0 = block.minX - o;
        const double x1 = block.maxX + o;
        if (part()->useRotationAxis()) {
            // On a rotary part Y runs along the unrolled surface, from 0 to the circumference. The
            // offset widens X alone, as Y 0 and Y c are the same line on the cylinder.
            const double c = part()->materialBlock().circumference();
            // Profiling gets two separate lines around the ends of the block. A closed rectangle
            // would also cut lengthwise along the seam; the other kinds need that rectangle as the
            // border of an area.
            if (kind == kProfile) {
                Polyline* a = addNewCurve(blockEdge);
                a->addPoint(x0, 0.0, 0.0);
                a->addPoint(x0, c, 0.0);
                Polyline* b = addNewCurve(blockEdge);
                b->addPoint(x1, c, 0.0);
                b->addPoint(x1, 0.0, 0.0);
            } else {
                Polyline* a = addNewCurve(blockEdge);
                a->addPoint(x0, 0.0, 0.0);
                a->addPoint(x0, c, 0.0);
                a->addPoint(x1, c, 0.0);
                a->addPoint(x1, 0.0, 0.0);
                a->mergeEndPoints(true, 1e-4);
                a->setClosed(true);
            }
        } else {
            Polyline* a = addNewCurve(blockEdge);
            a->addPoint(x0, block.minY - o, 0.0);
            a->addPoint(x1, block.minY - o, 0.0);
            a->addPoint(x1, block.maxY + o, 0.0);
            a->addPoint(x0, block.maxY + o, 0.0);
            a->setClosed(true);
        }
        // The points were made in placed coordinates and go back through the inverse matrix.
        // Bounds and identifiers follow afterwards, so that they describe the final points.
        transformAll(blockEdge, part()->vectorSettings().inverseMatrix());
        updateBoundsAll(blockEdge);
        computeIdsAll(blockEdge);
    }
    CurveList around;
    if (selection.hasExtraCurveAroundSelection()) {
        CurveList working;
        placedWorkingCopies(kind, working);
        if (!working.empty())
            makeAroundSelectionCurves(kind, working, around);
    }
    // Runs even when both lists are empty, which removes curves generated under earlier settings.
    // The hash goes along so that the next run can tell whether the outline still fits.
    selection.setCurves(blockEdge, around, m_aroundSelectionHash[k]);
}

// Offsets the selection as one region. It works in placed coordinates so the offset is a true
// distance whatever the scale, and the result is transformed back at the end. On a failed
// conversion or offset, around stays empty.
void VectorOperation::makeAroundSelectionCurves(int kind, CurveList& working, CurveList& around)
{
    const auto k = static_cast<std::size_t>(kind);
    const ExtraCurves& selection = m_selection[k];
    const bool skipEnclosed = selection.skipsEnclosedCurves();
    CurveList source(CurveList::Ownership::Borrowing);
    if (skipEnclosed) {
        CurveNesting nesting(&working, false);
        nesting.calculate();
        std::vector<Polyline*> outer;
        nesting.topCurves(outer);
        // the nesting works on copies: take the working curves with the same identities
        for (Polyline* c : working)
            for (const Polyline* top : outer)
                if (top->curveId() == c->curveId()) {
                    // The source list merely borrows the working curves, so working has to stay
                    // alive until the paths have been made from it.
                    source.addReference(c);
                    break;
                }
    } else {
        for (Polyline* c : working)
            source.addReference(c);
    }
    // the same curves at the same offset give the same outline: keep the one made last time
    std::uint64_t hash = 0;
    for (const Polyline* c : source)
        hashCombine(hash, static_cast<double>(c->curveId()));
    // The offset enters the hash in whole millionths: 2.5 becomes 2500000, and offsets that differ
    // by less than that can share an outline.
    hashCombine(hash, std::trunc(selection.extraCurveAroundSelectionOffset() * 1e6));
    // Skipping enclosed curves is compared separately because it is not part of the hash: a
    // selection without nested curves hashes the same either way, yet the finished outline is
    // filtered differently.
    if (hash == selection.aroundSelectionId() && skipEnclosed == selection.cachedSkipsEnclosed()) {
        selection.copyAroundSelectionCurvesTo(around);
        if (!around.empty()) {
            m_aroundSelectionHash[k] = hash;
            return;
        }
    }
    // Stored before the steps that can fail. An empty outline is never taken from the cache above,
    // so after a failure the next call tries again.
    m_aroundSelectionHash[k] = hash;
    // one region around all of them, offset outward with round corners in placed coordinates
    clip::Paths64 paths;
    if (!polylinesToPaths(source, paths, true, kind == kProfile, &placement()))
        return;
    clip::Paths64 closed;
    clip::Paths64 open;
    // Closed and open paths need different end treatment: a closed one moves its outline, while an
    // open one is surrounded on both sides with round caps at its ends.
    for (clip::Path64& p : paths)
        (isPathClosed(p) ? closed : open).push_back(std::move(p));
    // The second argument is the arc tolerance, 0.001 in placed units brought to the integer path
    // scale. It decides how finely the round corners are divided.
    clip::ClipperOffset offset(2.0, 0.001 * kPathScale);
    if (!closed.empty())
        offset.addPaths(closed, clip::JoinType::Round, clip::EndType::Polygon);
    if (!open.empty())
        offset.addPaths(open, clip::JoinType::Round, clip::EndType::Round);
    clip::Paths64 result;
    try {
        // A negative offset shrinks closed curves, as setupVCarveOutlineOffset() uses for the
        // inward case. One larger than half a curve's width can leave nothing of it.
        offset.execute(selection.extraCurveAroundSelectionOffset() * kPathScale, result);
    } catch (const clip::RangeError&) {
        return;
    }
    CurveList made;
    pathsToClosedPolylines(result, made, false);
    // Curves that were not nested can still merge into a region with a hole, for instance when
    // they stand in a ring. The inner outline of that hole is dropped here.
    if (skipEnclosed && made.size() > 1) {
        CurveNesting nesting(&made, false);
        nesting.calculate();
        std::vector<Polyline*> outer;
        nesting.topCurves(outer);
        std::vector<Box3D> keep;
        // The nesting hands back copies, and the new outlines have no computed identifiers yet, so
        // the outer ones are recognised by equal bounds.
        for (const Polyline* c : outer)
            keep.push_back(c->bounds());
        CurveList tops;
        for (const Polyline* c : made)
            for (const Box3D& b : keep)
                if (c->bounds() == b) {
                    tops.add(std::make_unique<Polyline>(*c));
                    break;
                }
        made.clear();
        appendCopies(tops, made);
    }
    if (part())
        transformAll(made, part()->vectorSettings().inverseMatrix());
    updateBoundsAll(made);
    computeIdsAll(made);
    appendCopies(made, around);
}

void VectorOperation::rebuildWorkingCurves(int kind)
{
    // the working curves themselves are built by each calculation; a selection change only
    // brings the generated extra curves (made from them) up to date
    if (kind < kProfile || kind > kVCarve)
        return;
    ExtraCurves& selection = m_selection[static_cast<std::size_t>(kind)];
    const bool custom = selectMethod(kind) == kSelectCustom;
    // Nothing to do when there are neither old extra curves to remove nor new ones to make. This
    // keeps the grids valid for selections without extras.
    if (!selection.hasCurves() && !(selection.hasExtraCurves() && custom))
        return;
    // Extra curves exist for custom selections only. For any other method the ones left over are
    // cleared, even if the settings still ask for them.
    if (selection.hasExtraCurves() && custom)
        generateExtraCurves(kind);
    else
        selection.clearCurves();
    // Tabs and dogbones belong to the profiling curves, whose set has just changed, so they are
    // checked against the new set before the boxes are updated.
    if (kind == kProfile) {
        checkCustomTabs();
        checkCustomDogbones();
    }
    updateBoxes();
    if (part())
        part()->invalidateBoundings();
    invalidateGrids(false);
}

void VectorOperation::rebuildAllWorkingCurves()
{
    for (int kind = kProfile; kind <= kVCarve; ++kind)
        rebuildWorkingCurves(kind);
}

void VectorOperation::workingProfilingCurves(std::vector<Polyline*>& out, bool withExtras) const
{
    std::vector<Polyline*> selected;
    getProfilingCurves(selected, false);
    out.insert(out.end(), selected.begin(), selected.end());
    if (withExtras) {
        CurveList extras(CurveList::Ownership::Borrowing);
        m_selection[0].appendCurvePointersTo(extras);
        out.insert(out.end(), extras.begin(), extras.end());
    }
}

void VectorOperation::workingPocketingCurves(std::vector<Polyline*>& out, bool withExtras) const
{
    getPocketingCurves(out, false);
    if (withExtras) {
        CurveList extras(CurveList::Ownership::Borrowing);
        m_selection[1].appendCurvePointersTo(extras);
        out.insert(out.end(), extras.begin(), extras.end());
    }
}

void VectorOperation::workingVCarveCurves(std::vector<Polyline*>& out, bool withExtras) const
{
    getVCarveCurves(out, false);
    if (withExtras) {
        CurveList extras(CurveList::Ownership::Borrowing);
        m_selection[2].appendCurvePointersTo(extras);
        out.insert(out.end(), extras.begin(), extras.end());
    }
}

// Extras are included. This goes by the closed flag alone, so a curve whose ends merely coincide
// counts as open here although isUsableClosed() accepts it for pocketing.
void VectorOperation::workingProfilingCurvesByClosed(std::vector<Polyline*>& out, bool closed) const
{
    std::vector<Polyline*> all;
    workingProfilingCurves(all, true);
    for (Polyline* c : all)
        if (c->isClosed() == closed)
            out.push_back(c);
}

// --- Setting selections --------------------------------------------------------------------------

void VectorOperation::setSelection(int kind, int method, const std::vector<Polyline*>& curves, const std::string& layer,
                                   bool givenIsPrevious)
{
    // The kind indexes the arrays unchecked and must be 0 to 3; setSelectionOfKind() is the entry
    // that filters other values.
    const auto k = static_cast<std::size_t>(kind);
    std::vector<Polyline*> previous;
    // The curves selected so far are needed to decide whether the grids stay valid. With
    // givenIsPrevious the caller supplies them, and when the new method is custom the same list
    // also becomes the new selection.
    if (givenIsPrevious)
        previous = curves;
    else
        getCurvesOfKind(kind, previous, false);
    auto invalidate = [this] {
        if (part())
            part()->invalidateBoundings();
        invalidateGrids(false);
    };
    if (method == kSelectCustom) {
        if (m_selectMethod[k] == kSelectCustom) {
            // The lists are compared by pointer and order, so the same curves in another order
            // count as a change.
            if (curves != m_customCurves[k]) {
                m_customCurves[k] = curves;
                setModified();
                invalidate();
            }
        } else {
            m_selectMethod[k] = kSelectCustom;
            m_customCurves[k] = curves;
            setModified();
            // Turning a layer selection into a custom list of the same curves changes what is
            // saved but not what is milled, so the operation is marked modified and its grids are
            // kept.
            if (curves != previous)
                invalidate();
        }
        m_selectedLayer[k].clear();
        // Comes after the new list is in place, since the extra curves are generated from the
        // current selection. Drilling has no extras and is left out.
        if (kind < 3)
            rebuildWorkingCurves(kind);
    } else {
        // Extra curves go with custom selections, so any other method resets their settings and
        // curves to the defaults, even when the method itself does not change.
        if (kind < 3)
            setExtraCurveSettingsAndCurves(kind, ExtraCurves());
        if (method != m_selectMethod[k] || (method == kSelectLayer && layer != m_selectedLayer[k])) {
            m_customCurves[k].clear();
            m_selectMethod[k] = method;
            m_selectedLayer[k] = method == kSelectLayer ? layer : std::string();
            setModified();
            // Asks again under the new method: going from all curves to a layer that holds all of
            // them gives the same list, and the grids are kept.
            std::vector<Polyline*> now;
            getCurvesOfKind(kind, now, false);
            if (now != previous)
                invalidate();
        }
    }
    if (kind == kProfile)
        afterProfilingSelectionChange();
}

// Without profiling, its tabs and dogbones have nothing to sit on and are removed. Otherwise they
// are checked against the new curves, and the operation is marked modified if either check reports
// a change.
void VectorOperation::afterProfilingSelectionChange()
{
    if (m_selectMethod[kProfile] == kSelectNone) {
        if (!m_customTabs.empty() || !m_customDogbones.empty()) {
            m_customTabs.clear();
            m_customDogbones.clear();
            setModified();
        }
        return;
    }
    // Both results are taken before the test; calling the checks inside the condition would skip
    // the dogbones whenever the tabs had already changed.
    const bool tabsKept = checkCustomTabs();
    const bool bonesKept = checkCustomDogbones();
    if (!tabsKept || !bonesKept)
        setModified();
}

void VectorOperation::setProfilingSelection(int method, const std::vector<Polyline*>& curves, const std::string& layer,
                                            bool givenIsPrevious)
{
    setSelection(kProfile, method, curves, layer, givenIsPrevious);
}

void VectorOperation::setPocketingSelection(int method, const std::vector<Polyline*>& curves, const std::string& layer,
                                            bool givenIsPrevious)
{
    setSelection(kPocket, method, curves, layer, givenIsPrevious);
}

void VectorOperation::setVCarveSelection(int method, const std::vector<Polyline*>& curves, const std::string& layer)
{
    setSelection(kVCarve, method, curves, layer, false);
}

void VectorOperation::setDrillholeSelection(int method, const std::vector<Polyline*>& curves, const std::string& layer,
                                            bool givenIsPrevious)
{
    // Drilling cannot follow the first operation's selection; such a request is stored as no
    // selection.
    setSelection(kDrill, method == kSelectFirstOperation ? kSelectNone : method, curves, layer, givenIsPrevious);
}

void VectorOperation::setSelectionOfKind(int kind, int method, const std::vector<Polyline*>& curves,
                                         const std::string& layer)
{
    if (kind == kDrill)
        setDrillholeSelection(method, curves, layer);
    else if (kind >= 0 && kind < 3)
        setSelection(kind, method, curves, layer, false);
}

// Takes over the settings but generates nothing. A caller that needs the matching curves calls
// rebuildWorkingCurves() afterwards, as the set-up helpers below do.
void VectorOperation::setExtraCurveSettings(int index, const ExtraCurves& settings)
{
    ExtraCurves* selection = extraCurveSelection(index);
    if (!selection || selection->settingsEqual(settings))
        return;
    selection->copySettings(settings);
    setModified();
    if (part())
        part()->invalidateBoundings();
    parametersChanged(false);
}

// Unlike setExtraCurveSettings(), this compares and replaces the generated curves too, so
// assigning a default object empties the slot.
void VectorOperation::setExtraCurveSettingsAndCurves(int index, const ExtraCurves& settings)
{
    ExtraCurves* selection = extraCurveSelection(index);
    if (!selection || *selection == settings)
        return;
    selection->assign(settings);
    setModified();
    if (part())
        part()->invalidateBoundings();
    parametersChanged(false);
}

// --- Identifier texts ----------------------------------------------------------------------------

std::string VectorOperation::customSelectionText(const std::vector<Polyline*>& curves)
{
    // Identifiers 12 and 7 give "12|7", in the list's order, which setSelectionFromText() reads
    // back. An empty list gives empty text.
    std::string text;
    for (const Polyline* c : curves) {
        if (!text.empty())
            text += '|';
        text += std::to_string(c->curveId());
    }
    return text;
}

// The project's own curves come first, so they win over a generated curve with the same
// identifier. Profiling alone may also refer to its extra curves.
Polyline* VectorOperation::findCurveById(std::uint64_t id, bool withProfilingExtras) const
{
    const KvProject* owner = project();
    if (Polyline* found = owner ? owner->vectorDataCollection().findCurveById(id) : nullptr)
        return found;
    if (!withProfilingExtras)
        return nullptr;
    CurveList extras(CurveList::Ownership::Borrowing);
    m_selection[0].appendCurvePointersTo(extras);
    if (Polyline* found = findByCurveId(extras, id, false))
        return found;
    return findByCurveId(extras, id, true);
}

// Returns how many pieces gave no curve, whether unreadable or no longer present. The selection
// becomes custom in every case, so if nothing is found it ends up as an empty custom list rather
// than keeping the old one.
int VectorOperation::setSelectionFromText(int kind, const std::string& text)
{
    std::vector<Polyline*> found;
    int missing = 0;
    for (std::string_view piece : splitText(text, '|')) {
        std::uint64_t id = 0;
        Polyline* curve = parseCurveIdText(piece, id) ? findCurveById(id, kind == kProfile) : nullptr;
        if (curve)
            found.push_back(curve);
        else
            ++missing;
    }
    setSelectionOfKind(kind, kSelectCustom, found, std::string());
    return missing;
}

// Reads the identifiers through the curve pointers, so it has to run before the curves are
// released. Kinds that are not custom get empty text, which removes what an earlier save left
// there.
void VectorOperation::saveCustomSelectionsAsText()
{
    for (std::size_t k = 0; k < 4; ++k)
        m_savedCustomSelections[k] = m_selectMethod[k] == kSelectCustom ? customSelectionText(m_customCurves[k]) : "";
}

// To be called once the new curves are in the project. Other methods look their curves up anew and
// need no restoring. The result adds up the missing curves of all kinds, and kept texts allow
// another restore later.
int VectorOperation::restoreCustomSelectionsFromText(bool clearTexts)
{
    int missing = 0;
    for (int k = 0; k < 4; ++k) {
        if (selectMethod(k) != kSelectCustom)
            continue;
        // the old pointers may dangle: the text alone says what the list was
        m_customCurves[static_cast<std::size_t>(k)].clear();
        missing += setSelectionFromText(k, m_savedCustomSelections[static_cast<std::size_t>(k)]);
    }
    if (clearTexts)
        for (std::string& text : m_savedCustomSelections)
            text.clear();
    return missing;
}

void VectorOperation::dropVanishedCurves()
{
    const KvProject* owner = project();
    CurveList all(CurveList::Ownership::Borrowing);
    if (owner)
        owner->vectorDataCollection().collectCurves(all);
    const std::set<const Polyline*> held(all.begin(), all.end());
    // Only pointer values are compared, so this works even if a vanished curve has already been
    // destroyed. Without a project nothing is held and all custom lists become empty.
    for (auto& list : m_customCurves)
        std::erase_if(list, [&held](const Polyline* c) { return held.count(c) == 0; });
}

// --- Drill holes ---------------------------------------------------------------------------------

void VectorOperation::classifyDrillholes()
{
    // The kinds are 1 for a single point, 2 for one half of an arc pair and 3 for a circle. They
    // are keyed by pointer and depend on cutter, scale and tolerance, so a change of any of these
    // or of the curves calls for a new run.
    m_drillholeKinds.clear();
    const KvProject* owner = project();
    if (!owner)
        return;
    const VectorDataCollection& collection = owner->vectorDataCollection();
    const VectorSettings* placementSettings = part() ? &part()->vectorSettings() : nullptr;
    // Under unequal X and Y scales a drawn circle is placed as an ellipse, so then only single
    // points are accepted as holes.
    const bool equalScale = !placementSettings || placementSettings->getScaleX() == placementSettings->getScaleY();
    const double scale = placementSettings ? placementSettings->getScaleX() : 1.0;
    const double flute = cutter() ? cutter()->getFluteDiameter() : 0.0;
    // The curves are measured unscaled, so the cutter and the tolerance are converted to their
    // units: a 6 wide cutter at scale 2 looks for circles of 3. A scale that is not positive
    // leaves the values as they are.
    const double d = scale > 0.0 ? flute / scale : flute;
    const double t = scale > 0.0 ? m_drillholeDiameterTolerance / scale : m_drillholeDiameterTolerance;
    for (int v = 0; v < collection.count(); ++v) {
        const CurveList& curves = collection.at(v)->curves();
        for (int i = 0; i < curves.size(); ++i) {
            const Polyline& c = *curves[i];
            if (c.count() == 1) {
                m_drillholeKinds[&c] = 1;
                continue;
            }
            if (!equalScale)
                continue;
            // The two halves must be neighbours in the same list. Both are marked and the second
            // is skipped, so it cannot pair up again with the curve after it.
            if (i + 1 < curves.size() && isArcPair(c, *curves[i + 1], d, t)) {
                m_drillholeKinds[&c] = 2;
                m_drillholeKinds[curves[i + 1]] = 2;
                ++i;
                continue;
            }
            if (isDrillCircle(c, d, t))
                m_drillholeKinds[&c] = 3;
        }
    }
}

int VectorOperation::drillholeKind(const Polyline* curve) const
{
    const auto it = m_drillholeKinds.find(curve);
    return it == m_drillholeKinds.end() ? 0 : it->second;
}

// Each half of an arc pair counts 0.5, so two points, one pair and one circle give 2 + 1 + 1 = 4.
// A fraction shows that just one half of a pair is selected.
double VectorOperation::drillholeCount() const
{
    std::vector<Polyline*> drills;
    getDrillholeCurves(drills, false);
    double n = 0.0;
    for (const Polyline* c : drills) {
        const int kind = drillholeKind(c);
        n += kind == 2 ? 0.5 : (kind != 0 ? 1.0 : 0.0);
    }
    return n;
}

int VectorOperation::removeNonDrillholes()
{
    auto& list = m_customCurves[kDrill];
    int removed = 0;
    // Runs backwards so that erasing an entry does not shift the ones still to be checked.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (drillholeKind(list[static_cast<std::size_t>(i)]) == 0) {
            list.erase(list.begin() + i);
            ++removed;
        }
    }
    return removed;
}

// --- Set-up helpers ------------------------------------------------------------------------------

void VectorOperation::setupAsVCarveCleanup(const VectorOperation& vCarve)
{
    // Gives this operation's pocketing the V-carve's curves, direction, depth and cleanup
    // allowance, to clear what the V-carving leaves.
    setPocketingSelection(vCarve.selectMethod(kVCarve), vCarve.customCurves(kVCarve), vCarve.selectedLayer(kVCarve));
    setPocketingDirection(vCarve.vCarveDirection());
    setMachiningDepthZ(vCarve.vCarveMaxDepth());
    setUseAllowance(true);
    setXYAllowance(vCarve.vCarveCleanupAllowance());
    const ExtraCurves& source = vCarve.m_selection[kVCarve];
    // An outward outline means the V-carve also works outside its selected curves, so the pocket
    // needs an outer border there and gets one around the block.
    if (vCarve.selectMethod(kVCarve) == kSelectCustom && source.hasExtraCurveAroundSelection()
        && source.extraCurveAroundSelectionOffset() > 0.0) {
        if (selectMethod(kPocket) != kSelectCustom) {
            std::vector<Polyline*> now;
            getPocketingCurves(now, false);
            setPocketingSelection(kSelectCustom, now, std::string());
        }
        ExtraCurves fresh;
        fresh.setExtraCurveAtBlockEdge(true);
        // With a flute diameter of 6 and an allowance of 0.2 the border lies 6.201 outside the
        // block. A path held back from it by the radius and the allowance still runs 3.001
        // outside, so the cutter clears the block edge.
        fresh.setExtraCurveAtBlockEdgeOffset((cutter() ? cutter()->getFluteDiameter() : 0.0) + xyAllowance() + 0.001);
        setExtraCurveSettings(kPocket, fresh);
        // Follows the settings, because it generates the block-edge curve from them.
        rebuildWorkingCurves(kPocket);
    }
    updateBoxes();
}

void VectorOperation::setupVCarveOutlineOffset(const Cutter& outlineCutter, bool outward)
{
    // Extra curves are generated for custom selections only, so the current curves are first fixed
    // as a custom list. They are collected before the switch, while the old method still finds
    // them.
    if (selectMethod(kVCarve) != kSelectCustom) {
        std::vector<Polyline*> now;
        getVCarveCurves(now, false);
        setVCarveSelection(kSelectCustom, now, std::string());
    }
    const double x = vCarveCleanupAllowance();
    // A flute radius of 3 and an allowance of 0.2 give 3.4. The inward case uses the same distance
    // with a negative sign, which shrinks the outline.
    const double offset = outlineCutter.getFluteRadius() + 2.0 * x;
    ExtraCurves fresh;
    fresh.setExtraCurveAroundSelection(true);
    fresh.setExtraCurveAroundSelectionOffset(outward ? offset : -offset);
    setExtraCurveSettings(kVCarve, fresh);
    rebuildWorkingCurves(kVCarve);
}

} // namespace kelvora
