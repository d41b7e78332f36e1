#pragma once
// The rotation edits the viewpoint dialogs share: the camera's angles about X, Y and Z, which
// the camera takes together.

#include "drawing/scene/view_camera.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/page_binding.h"

#include <array>

namespace kelvora {

inline std::array<double, 3> cameraRotation(const ViewCamera& camera)
{
    return {camera.rotationX(), camera.rotationY(), camera.rotationZ()};
}

template <class Default>
void bindCameraRotation(PageBinding<ViewCamera>& fields, LineEditDouble* const (&edits)[3], Default defaultValue)
{
    fields.axes(
        edits, &cameraRotation,
        [](ViewCamera& camera, const std::array<double, 3>& r) { camera.rotate(r[0], r[1], r[2], RotateSet, true); },
        defaultValue);
}

} // namespace kelvora
