/*
 * Sizes holding tabs, spreads them along a curve and cuts out the piece of curve that a tab
 * covers. Settings turn percentages or fixed values into millimetres; placeAutomaticTabs uses
 * these to create records, each a segment index plus a fraction along it. A record keeps to the
 * original curve, and its placed and offset positions are filled in only when placeOnCurve or
 * computePosition runs. Records do not own their curve.
 */
#include "model/vector/profiling_tabs.h"

#include "drivers/cutter.h"
#include "model/vector/vector_operation.h"
#include "vector/polyline.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

ProfilingTabSettings& defaultTabRecord()
{
    static ProfilingTabSettings record;
    return record;
}

// The last segment of a closed curve returns to the first point.
double segmentLengthXY(const Polyline& c, int i)
{
    // XY only, so height changes along the curve do not count towards tab spacing.
    return c.getPoint(i)->distanceXY(*c.getPointWrapped(i + 1));
}

} // namespace

double ProfilingTabSettings::tabHeight(double blockHeight) const
{
    return heightMethod == 1 ? heightFixed : blockHeight * heightPercent / 100.0;
}

double ProfilingTabSettings::tabLength(double cutterDiameter, bool includeCutter) const
{
    // The cutter removes half its diameter at each end of a tab, so the path span is one diameter
    // longer: a 6 mm cutter at 100 percent gives 6 without it and 12 with it.
    return (includeCutter ? cutterDiameter : 0.0)
           + (lengthMethod == 1 ? lengthFixed : cutterDiameter * lengthPercent / 100.0);
}

double ProfilingTabSettings::tabDistance(double cutterDiameter) const
{
    return distanceMethod == 1 ? distanceFixed : cutterDiameter * distancePercent / 100.0;
}

bool ProfilingTabSettings::isLengthDistanceValid(const Cutter* cutter) const
{
    // Two percentages can be judged without a cutter. A length of 100 needs a distance of at least
    // 300; from 200 upwards the doubled length is the stricter limit.
    if (lengthMethod == 0 && distanceMethod == 0
        && (distancePercent < 2.0 * lengthPercent || distancePercent < lengthPercent + 200.0))
        return false;
    if (!cutter)
        return true;
    const double d = cutter->getFluteDiameter();
    const double length = tabLength(d, false);
    // The same two limits in millimetres, which also covers fixed values. A distance exactly on a
    // limit is valid.
    return !(tabDistance(d) < 2.0 * length || tabDistance(d) < 2.0 * d + length);
}

bool ProfilingTabSettings::areCountsValid() const
{
    return !(useMinimumCount && useMaximumCount && maximumCount < minimumCount);
}

void ProfilingTabSettings::defaultTabSettings(ProfilingTabSettings& out)
{
    out = defaultTabRecord();
}

const ProfilingTabSettings& ProfilingTabSettings::defaultTabSettings()
{
    // Returns the shared object itself, so a later change of the defaults shows through this
    // reference; the overload above hands out a copy.
    return defaultTabRecord();
}

bool ProfilingTabSettings::setDefaultTabSettings(const ProfilingTabSettings& settings)
{
    if (defaultTabRecord() == settings)
        return false;
    defaultTabRecord() = settings;
    return true;
}

bool TabRecord::set(Polyline* c, int segment, double f)
{
    // The computed positions are left alone, so place the record again after a change.
    if (c == curve && segment == segmentIndex && f == fraction)
        return false;
    curve = c;
    curveId = c ? c->curveId() : 0;
    segmentIndex = segment;
    fraction = f;
    return true;
}

bool TabRecord::placeOnCurve(const Matrix4x4& placement)
{
    if (!curve || segmentIndex < 0 || segmentIndex >= curve->segmentCount())
        return false;
    const Point3D& a = *curve->getPoint(segmentIndex);
    const Point3D& b = *curve->getPointWrapped(segmentIndex + 1);
    position = Point2D(a.x + (b.x - a.x) * fraction, a.y + (b.y - a.y) * fraction);
    position.transform(placement);
    return true;
}

bool TabRecord::computePosition(const Matrix4x4& placement, const OperationBase& op, double offset, bool island)
{
    if (!placeOnCurve(placement))
        return false;
    const VectorOperation* vector = op.asVectorOperation();
    if (!vector || vector->storedProfilingStrategy() == ProfilingSide::OnCurve) {
        offsetPosition = position;
        return true;
    }
    bool left = false;
    if (curve->isClosed()) {
        // On a closed curve the side follows from three flags: island, profiling side and curve
        // orientation. Flipping any one of them flips the result.
        const bool a = !island;
        const bool b = (vector->profilingSide() == ProfilingSide::OutsideLeft) == !curve->cachedOrientation();
        left = a == b;
    } else {
        left = vector->storedProfilingStrategy() == ProfilingSide::OutsideLeft;
    }
    const Point3D& p = *curve->getPoint(segmentIndex);
    const Point3D& q = *curve->getPointWrapped(segmentIndex + 1);
    Point2D d(q.x - p.x, q.y - p.y);
    d.perpendicular(left);
    // The normal is found in the curve's own frame and then transformed, so a mirroring placement
    // carries the side along. It is normalised afterwards because the placement may scale it,
    // while offset is applied at full size.
    d.transformVector(placement);
    const double length = std::hypot(d.x, d.y);
    offsetPosition = length > 0.0 ? position + Point2D(d.x / length * offset, d.y / length * offset) : position;
    return true;
}

namespace {

// Walks w along the curve from the last point of out; forward from the tab's segment end,
// backward from its start.
void walk(const Polyline& c, int segment, double fraction, bool forward, double w, Polyline& out)
{
    const int n = c.count();
    // With fraction 0 the tab point already is the segment's start, so walking back aims at the
    // point before it.
    int target = forward ? segment + 1 : (fraction != 0.0 ? segment : segment - 1);
    // The step limit ends the walk even on a curve whose points all coincide.
    for (int steps = 0; steps <= n; ++steps) {
        if (w < 0.0 || std::fabs(w) <= 1e-4)
            return;
        // At the end of an open curve the piece simply stays shorter.
        if (!c.isClosed() && (target < 0 || target >= n))
            return;
        const Point3D& to = *c.getPointWrapped(target);
        const Point3D& from = *out.lastPoint();
        const double distance = std::hypot(to.x - from.x, to.y - from.y);
        // Ending on the vertex avoids a tiny leftover segment.
        if (std::fabs(distance - w) <= 1e-4) {
            out.addPoint(to);
            return;
        }
        if (distance > w) {
            const double s = w / distance;
            out.addPoint(from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s, from.z + (to.z - from.z) * s);
            return;
        }
        out.addPoint(to);
        // With 5 left and a vertex 3 away, the vertex is added and 2 carries on into the next
        // segment.
        w -= distance;
        target += forward ? 1 : -1;
    }
}

} // namespace

void TabRecord::tabPiece(double length, Polyline& out, const Polyline* onCurve) const
{
    const Polyline* c = onCurve ? onCurve : curve;
    if (!c || segmentIndex < 0 || segmentIndex >= c->segmentCount())
        return;
    const Box3D& b = c->bounds();
    const double m = std::max(b.sizeX(), b.sizeY());
    if ((c->isClosed() && length / 2.0 > m) || (!c->isClosed() && length > m)) {
        if (length >= c->length())
            out = *c;
        return;
    }
    const Point3D& p = *c->getPoint(segmentIndex);
    const Point3D& q = *c->getPointWrapped(segmentIndex + 1);
    // Points are appended, and walk continues from the last one, so out must come in empty.
    out.addPoint(p.x + (q.x - p.x) * fraction, p.y + (q.y - p.y) * fraction, p.z + (q.z - p.z) * fraction);
    walk(*c, segmentIndex, fraction, true, length / 2.0, out);
    // The reversal puts the tab point last again so that the second half can grow from it; the
    // final reversal restores the curve's direction.
    out.reverse();
    walk(*c, segmentIndex, fraction, false, length / 2.0, out);
    out.reverse();
}

int placeAutomaticTabs(const ProfilingTabSettings& s, double fluteDiameter, const Polyline& placed, Polyline* original,
                       std::vector<TabRecord>& out)
{
    const int segments = placed.segmentCount();
    std::vector<double> sums;
    double total = 0.0;
    for (int i = 0; i < segments; ++i) {
        total += segmentLengthXY(placed, i);
        sums.push_back(total);
    }
    const double c = s.tabDistance(fluteDiameter);
    const double x = s.tabLength(fluteDiameter, true);
    const bool closed = placed.isClosed();
    // An open curve keeps tabs off its ends. Length 100 at distance 20 leaves 80, giving tabs at
    // 20, 40, 60 and 80; closed, the same length gives 10, 30, 50, 70 and 90.
    if (!closed)
        total -= c;
    if (total <= 0.0 || c <= 0.0)
        return 0;
    // Upper limit from the tab length alone. The added 0.1 also keeps the divisor above zero for a
    // zero length.
    int e = static_cast<int>(std::ceil(total / (x + 0.1)));
    if (s.useMaximumCount)
        e = std::min(s.maximumCount, e);
    // A minimum in use but not positive asks for as many tabs as the limit e allows.
    const int f = !s.useMinimumCount ? 0 : (s.minimumCount <= 0 ? e : s.minimumCount);
    int h = std::min(e, static_cast<int>(std::floor(total / c)));
    // The minimum may pack tabs closer than the wanted distance but never beyond e: with e = 9 and
    // 5 by distance, a minimum of 7 gives 7 and one of 12 gives 9.
    if (h < std::min(e, f))
        h = std::min(e, f);
    if (h <= 0)
        return 0;
    const double step = total / h;
    double p = closed ? step / 2.0 : step;
    for (int t = 0; t < h; ++t, p += step) {
        // Finds the first segment ending beyond p, so a position exactly on a vertex belongs to
        // the following segment with fraction 0.
        const auto it = std::upper_bound(sums.begin(), sums.end(), p);
        if (it == sums.end())
            break;
        const int segment = static_cast<int>(it - sums.begin());
        const double before = segment > 0 ? sums[static_cast<std::size_t>(segment - 1)] : 0.0;
        const double length = segmentLengthXY(placed, segment);
        const double fraction = length > 0.0 ? std::clamp((p - before) / length, 0.0, 0.999999) : 0.0;
        TabRecord record;
        // Measured on the placed curve but recorded on the original, so both must have the same
        // points in the same order.
        record.set(original, segment, fraction);
        out.push_back(record);
    }
    return h;
}

} // namespace kelvora
