/*
 * Finds the corners of closed curves that qualify for a dog-bone and works out the extra cutter
 * movement for each. The settings test a segment's length and the material-side angles at its
 * ends; findDogbones applies those tests to a placed copy of each curve, while makeCandidate
 * applies them to a slot the caller offers. A record then ties a corner index to the original
 * curve, and computeGeometry fills in its start point and bone vector. Records hold plain curve
 * pointers, so the curves must outlive them. The default settings are one shared process-wide
 * object.
 */
#include "model/vector/dogbones.h"

#include "drivers/cutter.h"
#include "foundation/core/constants.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/polyline.h"
#include "vector/polyline_segment_data.h"

#include <cmath>
#include <algorithm>

namespace kelvora {

namespace {

DogboneSettings& defaultDogboneRecord()
{
    static DogboneSettings record;
    return record;
}

// Radians, about half a degree: limits of 90 and 90 accept roughly 89.5 to 90.5.
constexpr double kAngleSlack = 0.0087;

// The corner angle on the material side, in [0, 2 pi).
double materialAngle(const Polyline& c, int i, bool ccw, bool inside)
{
    // The curve's direction flips the sign of the turn, so both directions give the same result.
    // fmod keeps the sign, hence the added full turn: -90 degrees becomes 270, and for inside work
    // 360 - 270 = 90.
    double a = std::fmod(ccw ? -c.turnAngle(i) : c.turnAngle(i), 2.0 * PI);
    if (a < 0.0)
        a += 2.0 * PI;
    return inside ? 2.0 * PI - a : a;
}

} // namespace

void DogboneSettings::setSlotSize(int method, double size, int tolerance)
{
    slotSizeMethod = method;
    slotSize = size;
    slotSizeTolerance = tolerance;
}

void DogboneSettings::setSlotAngles(double minDeg, double maxDeg)
{
    slotMinAngle = minDeg;
    slotMaxAngle = maxDeg;
    // The length and angle tests read only these radian copies, so change the limits through this
    // method to keep both units in step.
    slotMinAngleRad = minDeg * PI / 180.0;
    slotMaxAngleRad = maxDeg * PI / 180.0;
}

void DogboneSettings::applyBlockHeight(const OperationBase& op)
{
    // The length tests use the stored slotSize, so call this before them when the block height may
    // have changed. Without a part the earlier size stays.
    if (slotSizeMethod == 1 && op.part())
        slotSize = op.part()->materialBlock().heightZ();
}

double DogboneSettings::lowerSlotLength() const
{
    const double s = effectiveSlotSize();
    // A slot crossed at a slant is longer than it is wide, hence the division by the sine. Size 10
    // with 5 percent at 90 degrees gives 9.5 here and 10.5 in upperSlotLength.
    return s == 0.0 ? 0.0 : (s - s * slotSizeTolerance / 100.0) / std::sin(slotMinAngleRad);
}

double DogboneSettings::upperSlotLength() const
{
    const double s = effectiveSlotSize();
    return s == 0.0 ? 0.0 : (s + s * slotSizeTolerance / 100.0) / std::sin(slotMaxAngleRad);
}

bool DogboneSettings::isSlotSizeValid(const OperationBase* op) const
{
    if (!op || slotSizeMethod == 0)
        return true;
    // Reads the block directly, so the answer does not depend on an earlier applyBlockHeight.
    const double size = slotSizeMethod == 1 && op->part() ? op->part()->materialBlock().heightZ() : slotSize;
    return !op->cutter() || size >= op->cutter()->getFluteDiameter();
}

bool DogboneSettings::slotLengthFits(double length) const
{
    if (effectiveSlotSize() == 0.0)
        return true;
    // The two limits can swap: size 10, 5 percent, angles 45 to 90 give 13.44 for the lower and
    // 10.5 for the upper, so they are sorted first.
    const double lo = std::min(lowerSlotLength(), upperSlotLength());
    const double hi = std::max(lowerSlotLength(), upperSlotLength());
    return length >= lo - 1e-6 && length <= hi + 1e-6;
}

bool DogboneSettings::anglePasses(double a) const
{
    return a >= slotMinAngleRad - kAngleSlack && a <= slotMaxAngleRad + kAngleSlack;
}

bool DogboneSettings::qualifies(double length, double startAngle, double endAngle, bool& startPasses,
                                bool& endPasses) const
{
    // On this exit neither flag is written, so the caller must initialise them.
    if (!slotLengthFits(length))
        return false;
    startPasses = anglePasses(startAngle);
    endPasses = anglePasses(endAngle);
    return startPasses || endPasses;
}

bool DogboneSettings::makeCandidate(bool reversed, const PolylineTouchData& touch, Point3D* cornerA, int indexA,
                                    Point3D* cornerB, int indexB, double slotLength, PolylineSegmentData& out) const
{
    const Polyline* curve = touch.curve;
    if (!curve || curve->count() < 3 || !slotLengthFits(slotLength))
        return false;
    const bool ccw = curve->isCounterClockwise();
    auto kept = [&](Point3D* corner, int index) -> Point3D* {
        // A missing corner or a bad index only drops that end; the other end can still make a
        // candidate.
        if (!corner || index < 0 || index >= curve->count())
            return nullptr;
        return anglePasses(materialAngle(*curve, index, ccw, reversed)) ? corner : nullptr;
    };
    Point3D* a = kept(cornerA, indexA);
    Point3D* b = kept(cornerB, indexB);
    if (!a && !b)
        return false;
    out.reset();
    out.copyCurveFrom(touch);
    out.segmentStart = a;
    out.segmentEnd = b;
    // Both indices are stored even if one corner was dropped; the null pointer, not the index,
    // marks the dropped end.
    out.startIndex = indexA;
    out.endIndex = indexB;
    out.segmentLength = slotLength;
    return true;
}

const DogboneSettings& DogboneSettings::defaultDogboneSettings()
{
    return defaultDogboneRecord();
}

bool DogboneSettings::setDefaultDogboneSettings(const DogboneSettings& settings)
{
    if (defaultDogboneRecord() == settings)
        return false;
    defaultDogboneRecord() = settings;
    return true;
}

bool DogboneRecord::set(Polyline* c, int cornerAt, int type, int legSide)
{
    const std::uint64_t id = c ? c->curveId() : 0;
    // The id is compared as well as the address, so a different curve at the same address counts
    // as a change. The corner, start and bone vector are not refreshed here; computeGeometry does
    // that.
    if (curve == c && id == curveId && cornerAt == cornerIndex && type == boneType && legSide == side)
        return false;
    curve = c;
    curveId = id;
    cornerIndex = cornerAt;
    boneType = type;
    side = legSide;
    return true;
}

bool DogboneRecord::placeCorner(const Matrix4x4& placement)
{
    if (!curve || cornerIndex < 0 || cornerIndex >= curve->count())
        return false;
    corner = curve->getPoint(cornerIndex)->toPoint2D();
    corner.transform(placement);
    return true;
}

bool DogboneRecord::computeGeometry(const Matrix4x4& placement, const OperationBase& op, double slotSize,
                                    bool withAllowance)
{
    if (!placeCorner(placement))
        return false;
    const VectorOperation* vector = op.asVectorOperation();
    const double radius =
        vector ? vector->effectiveCuttingDiameter() / 2.0 : (op.cutter() ? op.cutter()->getFluteRadius() : 0.0);
    const int n = curve->count();
    // A closed curve wraps round. At the end of an open curve the corner becomes its own
    // neighbour, and the zero leg length then makes the method return false.
    const int prevIndex = cornerIndex - 1 < 0 ? (curve->isClosed() ? n - 1 : 0) : cornerIndex - 1;
    const int nextIndex = cornerIndex + 1 >= n ? (curve->isClosed() ? 0 : n - 1) : cornerIndex + 1;
    Point2D prev = curve->getPoint(prevIndex)->toPoint2D();
    Point2D next = curve->getPoint(nextIndex)->toPoint2D();
    prev.transform(placement);
    next.transform(placement);
    const Point2D a = prev - corner;
    const Point2D b = next - corner;
    const double e = std::hypot(a.x, a.y);
    const double f = std::hypot(b.x, b.y);
    if (e <= 0.0 || f <= 0.0)
        return false;
    const double t = Point2D::angleAt(corner, prev, next);
    const double l = std::fabs(t);
    // Side 1 is the leg to the next point, side 2 the leg to the previous one. Without a slot size
    // the shorter leg is taken; with one, side 1 wins if the next leg matches the slot's length,
    // which at a right angle is the slot size itself. The choice is stored, so later calls keep
    // it.
    if (side == 0) {
        if (slotSize <= 0.0)
            side = e > f ? 1 : 2;
        else
            side = std::fabs(f - slotSize / std::cos(std::fabs(l - PI / 2.0))) <= 1e-4 ? 1 : 2;
    }
    const double h = (PI - l) / 2.0;
    Point2D direction;
    double length = 0.0;
    if (boneType == 1) {
        const Point2D u1 = corner + Point2D(a.x / e, a.y / e);
        const Point2D u2 = corner + Point2D(b.x / f, b.y / f);
        // Unit-length legs are averaged so that a longer leg cannot pull the direction off the
        // bisector. It points from between the legs out through the corner.
        direction = corner - Point2D((u1.x + u2.x) / 2.0, (u1.y + u2.y) / 2.0);
        // With radius 3 at a right angle h is 45 degrees: 3 / 0.707 - 3 = 1.243, just enough for
        // the cutter's edge to reach the corner.
        length = radius / std::cos(h) - radius;
    } else {
        length = radius * std::tan(h);
        // Type 0 runs on past the corner along the leg named by side, type 2 along the other leg.
        // At a right angle the length equals the radius.
        direction = (boneType == 0 && side == 1) || (boneType == 2 && side == 2) ? -b : -a;
    }
    const double dl = std::hypot(direction.x, direction.y);
    boneVector = dl > 0.0 ? Point2D(direction.x / dl * length, direction.y / dl * length) : Point2D();
    start = corner;
    if (vector && vector->storedProfilingStrategy() != ProfilingSide::OnCurve) {
        const double r = radius + (withAllowance ? vector->xyAllowance() : 0.0);
        Point2D turned(a.x / e, a.y / e);
        turned.rotate(t / 2.0);
        // The cosine equals the sine of half the corner angle. Radius 3 at 90 degrees puts the
        // start 4.243 from the corner; less a bisector bone of 1.243, the centre ends 3 away.
        const double scale = r / std::cos(PI / 2.0 - std::fabs(t / 2.0));
        start = corner + Point2D(turned.x * scale, turned.y * scale);
    }
    return true;
}

void DogboneRecord::appendSideLeg(Polyline& out, const Polyline& c) const
{
    // Side 1 yields the corner and the next point, anything else the previous point and the
    // corner, in curve order either way.
    const int first = side == 1 ? cornerIndex : cornerIndex - 1;
    for (int i = first; i <= first + 1; ++i) {
        if (const Point3D* p = c.getPointWrapped(i))
            out.addPoint(*p);
    }
}

void findDogbones(const std::vector<Polyline*>& originals, const Matrix4x4& placement, const DogboneSettings& s,
                  bool inside, const OperationBase& op, double slotSize, std::vector<DogboneRecord>& out)
{
    for (Polyline* original : originals) {
        if (!original || !original->isClosed() || original->count() < 3)
            continue;
        Polyline placed(*original);
        placed.transform(placement);
        // Taken after the transform, because a mirroring placement reverses the direction.
        const bool ccw = placed.isCounterClockwise();
        const int n = placed.count();
        struct Candidate {
            int start;
            int end;
            bool startPasses;
            bool endPasses;
        };
        std::vector<Candidate> single;
        std::vector<Candidate> both;
        for (int k = 1; k <= n; ++k) {
            const int from = k - 1;
            // The last round is the closing segment, from point n - 1 back to point 0.
            const int to = k == n ? 0 : k;
            const Point3D& p = *placed.getPoint(from);
            const Point3D& q = *placed.getPoint(to);
            const double length = std::hypot(q.x - p.x, q.y - p.y);
            Candidate c{from, to, false, false};
            if (!s.qualifies(length, materialAngle(placed, from, ccw, inside), materialAngle(placed, to, ccw, inside),
                             c.startPasses, c.endPasses))
                continue;
            (c.startPasses && c.endPasses ? both : single).push_back(c);
        }
        std::vector<DogboneRecord> records;
        auto make = [&](int corner, int side) {
            DogboneRecord record;
            record.set(original, corner, s.boneType, side);
            record.computeGeometry(placement, op, slotSize, false);
            // One record per corner, and the latest one wins.
            const auto same = std::find_if(records.begin(), records.end(),
                                           [corner](const DogboneRecord& r) { return r.cornerIndex == corner; });
            if (same != records.end())
                *same = record;
            else
                records.push_back(record);
        };
        // Segments that pass at both ends come last so that they override single-ended ones at a
        // shared corner. If all four sides of a square pass, corners 1 to 3 end with side 1, and
        // corner 0 with side 2 from the closing segment.
        for (const auto* list : {&single, &both}) {
            for (const Candidate& c : *list) {
                if (c.startPasses)
                    make(c.start, 1);
                if (c.endPasses)
                    make(c.end, 2);
            }
        }
        out.insert(out.end(), records.begin(), records.end());
    }
}

} // namespace kelvora
