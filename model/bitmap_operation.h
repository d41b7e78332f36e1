#pragma once
// The bitmap operation: a 3D operation that machines the project's bitmap as a relief, or
// burns it with a laser. Here its type, name and defaults; its bitmap and laser parameters
// come with the bitmap operation's own settings.

#include "model/operation.h"

namespace kelvora {

class BitmapOperation : public Operation {
public:
    BitmapOperation(Part* part, Cutter* cutter);
    ~BitmapOperation() override;

    using Operation::copyFrom;
    virtual void copyFrom(const BitmapOperation& other);

    bool isDataPresent() const override;
    // The laser and bitmap checks first, then the 3D checks without their data check.
    int validate() override;
    bool needsGeometry() const override { return false; }
};

} // namespace kelvora
