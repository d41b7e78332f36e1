#pragma once
// A camera control that records what the 3D mouse asked of it, one line per call.

#include "views/camera_control.h"

#include <vector>

namespace kelvora::test {

struct CameraMove {
    double panX, panY, zoom, rotX, rotY, rotZ;
};

class FakeCameraControl : public CameraControl {
public:
    using CameraControl::CameraControl;

    bool canNavigate() const override { return true; }
    void executeButtonFunction(int function) override { functions.push_back(function); }
    void finishCameraMove() override { ++finishes; }
    void moveCamera(double panX, double panY, double zoom, double rotX, double rotY, double rotZ) override
    {
        moves.push_back({panX, panY, zoom, rotX, rotY, rotZ});
    }

    std::vector<int> functions;
    std::vector<CameraMove> moves;
    int finishes = 0;
};

} // namespace kelvora::test
