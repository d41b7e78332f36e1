#pragma once
// The view scene behind a drawing scene, null when the scene is none.

#include "drawing/scene/drawing_view_scene.h"

namespace kelvora {

inline Drawing_ViewScene* viewScene(Drawing_Scene* scene)
{
    return dynamic_cast<Drawing_ViewScene*>(scene);
}

} // namespace kelvora
