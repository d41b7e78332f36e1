#include "views/camera_control.h"

namespace kelvora {

CameraControl::CameraControl(QObject* parent) : QObject(parent) {}

// Without a window and a scene there is nothing to move.
bool CameraControl::canNavigate() const
{
    return false;
}

void CameraControl::executeButtonFunction(int) {}

void CameraControl::finishCameraMove() {}

void CameraControl::moveCamera(double, double, double, double, double, double) {}

} // namespace kelvora
