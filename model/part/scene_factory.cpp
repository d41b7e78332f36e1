#include "model/part/scene_factory.h"

#include "model/part/drawing_scene.h"

#include "foundation/core/hook_slot.h"

#include <utility>

namespace kelvora {

namespace {
HookSlot<SceneFactory> sceneFactory("setSceneFactory");
} // namespace

void setSceneFactory(SceneFactory factory)
{
    sceneFactory.exchange(std::move(factory));
}

std::unique_ptr<Drawing_Scene> createScene(Part& part)
{
    return sceneFactory ? sceneFactory.get()(part) : nullptr;
}

} // namespace kelvora
