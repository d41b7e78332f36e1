#pragma once
// What the tab synchronisation dialog asks of the geometry-tab edit controller: the values its
// tab dialog shows, the support shapes on offer, and one setter per property that writes every
// tab of the controller's working records at once.

#include <string>
#include <vector>

namespace kelvora {

class IGeoTabsSyncTarget {
public:
    virtual ~IGeoTabsSyncTarget() = default;

    virtual std::string currentShapeName() const = 0;
    // Distances in mm.
    virtual double currentLength() const = 0;
    virtual double currentWidth() const = 0;
    virtual double currentHeight() const = 0;
    // 0 automatic, 1 top, 2 centre, 3 bottom.
    virtual int currentZPosition() const = 0;
    // The part uses the rotation axis: tabs then sit at the centre.
    virtual bool usesRotationAxis() const = 0;
    // The support shape names (the supports folder's STL files), in ascending order.
    virtual std::vector<std::string> supportShapeNames() const = 0;

    virtual void setAllShapes(const std::string& name) = 0;
    virtual void setAllLengths(double mm) = 0;
    virtual void setAllWidths(double mm) = 0;
    virtual void setAllHeights(double mm) = 0;
    virtual void setAllZPositions(int position) = 0;
};

} // namespace kelvora
