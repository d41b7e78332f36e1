#pragma once
// Whether a change of the data's placement may carry a custom material block or custom
// operation areas along. A block or an area box stays a box only under quarter turns, and a
// freeform area keeps its outline only under half turns about X and Y; on a part that turns
// about the rotation axis only positive scaling is carried.

// Angles in degrees.
struct RotationBlockCheck {
    double newDeg[3] = {0.0, 0.0, 0.0};
    double oldDeg[3] = {0.0, 0.0, 0.0};
    bool otherChange = false; // a change besides the rotation (mirroring, centring)
    bool rotationAxis = false;
    bool customBlock = false;
    bool customAreas = false;   // some operation has a custom box or freeform area
    bool freeformAreas = false; // some operation has a freeform area
};

// 0 when the change is allowed, else the code of the part message that explains the refusal:
// 9 custom block, 10 freeform area, 11 custom area, 12 rotary custom block, 13 rotary custom area.
int rotationBlockMessageCode(const RotationBlockCheck& check);
