#pragma once
// Records that point at one segment of one curve, for the support tab and dog-bone code of the
// vector operation and for the edit tools; the meaning of owner and the position and touch
// values belongs to the code that fills them.

#include <cstdint>

namespace kelvora {

class Polyline;
struct Point3D;

class PolylineSegmentData {
public:
    virtual ~PolylineSegmentData() = default;
    virtual void reset();

    // A curve, and at least one segment index that is not negative.
    bool isValid() const { return curveIndex != -1 && (startIndex >= 0 || endIndex >= 0); }
    // A positive nesting level (mark 0) decides: even levels are islands. Otherwise unchanged.
    void updateIslandFlag();
    // curveIndex, curve, owner and isIsland; the segment fields stay.
    void copyCurveFrom(const PolylineSegmentData& other);

    std::int32_t curveIndex = -1;
    std::uint64_t owner = 0;
    Polyline* curve = nullptr;
    bool isIsland = false;
    Point3D* segmentStart = nullptr;
    Point3D* segmentEnd = nullptr;
    std::int32_t startIndex = -1;
    // 0 for the closing segment of a closed curve.
    std::int32_t endIndex = -1;
    double segmentLength = 0.0; // x-y
    double positionA = 0.0;
    double positionB = 0.0;
};

class PolylineTouchData : public PolylineSegmentData {
public:
    void reset() override;

    std::uint64_t touchValueA = 0;
    std::uint64_t touchValueB = 0;
};

} // namespace kelvora
