#pragma once
// The machining area of one operation in its part's view: a box or cylindrical sector through
// the segment drawing, or a freeform area as its curves at the area's top and bottom joined by
// thinned verticals inside its dashed bounding box, with translucent walls on request.

#include "drawing/data/drawing_segment.h"

#include <vector>

namespace kelvora {

class Operation;
class Polyline;

// The points of a freeform curve that get a vertical: every ceil((count + 1) / 8)-th point and
// every point lying on the area's bounding box.
std::vector<int> freeformVerticals(const Polyline& curve, const Box3D& bounds);

class Drawing_FreeformSegment : public Drawing_Segment {
public:
    explicit Drawing_FreeformSegment(Drawing_ViewScene* scene);
    ~Drawing_FreeformSegment() override;

    void drawFreeform(const OperationBase* operation, const QColor& colour, const OperationArea& area);
};

class Drawing_OperationSegment final : public Drawing_FreeformSegment {
public:
    Drawing_OperationSegment(Drawing_ViewScene* scene, const Operation* operation);
    ~Drawing_OperationSegment() override;

    // In the colour set entry colourIndex (modulo 4) of the subsegments.
    void drawSegment(int colourIndex);

private:
    const Operation* m_operation;
};

} // namespace kelvora
