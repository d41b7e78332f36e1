#pragma once
// Dog-bones of vector profiling: short extra movements that carry the cutter into sharp inside
// corners so a tenon of the same thickness fits. The settings say which corners qualify; a
// record is one treated corner of a curve with its bone vector.

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point2d.h"

#include <cstdint>
#include <vector>

namespace kelvora {

class OperationBase;
class Polyline;
class PolylineSegmentData;
class PolylineTouchData;
struct Point3D;

class DogboneSettings {
public:
    int boneType = 1;       // 1 along the corner bisector, 0 and 2 T-bone along one leg
    int slotSizeMethod = 0; // 0 any corner, 1 the block height, else the custom slot size
    double slotSize = 0.0;
    int slotSizeTolerance = 5; // percent
    double slotMinAngle = 90.0;
    double slotMaxAngle = 90.0;
    double slotMinAngleRad = 1.5707963267948966;
    double slotMaxAngleRad = 1.5707963267948966;

    bool operator==(const DogboneSettings& o) const
    {
        return boneType == o.boneType && slotSizeMethod == o.slotSizeMethod && slotSizeTolerance == o.slotSizeTolerance
               && slotSize == o.slotSize && slotMinAngle == o.slotMinAngle && slotMaxAngle == o.slotMaxAngle;
    }

    void setBoneType(int type) { boneType = type; }
    void setSlotSize(int method, double size, int tolerance);
    void setSlotAngles(double minDeg, double maxDeg);
    double effectiveSlotSize() const { return slotSizeMethod != 0 ? slotSize : 0.0; }
    void applyBlockHeight(const OperationBase& op);
    double lowerSlotLength() const;
    double upperSlotLength() const;
    bool isSlotSizeValid(const OperationBase* op) const;
    bool anglesValid() const { return slotMaxAngle >= slotMinAngle; }
    bool isValid(const OperationBase* op) const { return isSlotSizeValid(op) && anglesValid(); }
    // Whether a segment of this length between corners of these material-side angles
    // qualifies; sets which ends pass.
    bool qualifies(double length, double startAngle, double endAngle, bool& startPasses, bool& endPasses) const;
    // The dog-bone corners a click would add: the slot runs from corner index indexA to indexB of
    // touch.curve (as placed) over slotLength; cornerA / cornerB are the offered corners (null:
    // not offered). Each offered corner stays when its angle qualifies; reversed flips the
    // curve's orientation (inside profiling). With a slot size the length must lie in the
    // tolerance range. False when no corner remains; out is written only on success.
    bool makeCandidate(bool reversed, const PolylineTouchData& touch, Point3D* cornerA, int indexA, Point3D* cornerB,
                       int indexB, double slotLength, PolylineSegmentData& out) const;

    static const DogboneSettings& defaultDogboneSettings();
    static bool setDefaultDogboneSettings(const DogboneSettings& settings);

private:
    bool slotLengthFits(double length) const;
    bool anglePasses(double materialAngle) const;
};

class DogboneRecord {
public:
    int boneType = 1;
    std::uint64_t curveId = 0;
    int cornerIndex = -1;
    int side = 0; // 0 undecided, 1 first leg, 2 second leg
    Polyline* curve = nullptr;
    Point2D boneVector;
    Point2D corner;
    Point2D start;

    bool operator==(const DogboneRecord& o) const
    {
        return boneType == o.boneType && curveId == o.curveId && cornerIndex == o.cornerIndex;
    }

    bool set(Polyline* c, int corner, int type, int legSide);
    bool placeCorner(const Matrix4x4& placement);
    bool computeGeometry(const Matrix4x4& placement, const OperationBase& op, double slotSize, bool withAllowance);
    void appendSideLeg(Polyline& out, const Polyline& c) const;
};

// The automatic corner search over closed curves (placed copies measured, originals recorded).
void findDogbones(const std::vector<Polyline*>& originals, const Matrix4x4& placement, const DogboneSettings& s,
                  bool inside, const OperationBase& op, double slotSize, std::vector<DogboneRecord>& out);

} // namespace kelvora
