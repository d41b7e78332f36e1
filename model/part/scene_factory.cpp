#include "model/part/scene_factory.h"

#include "model/part/drawing_scene.h"

#include <utility>

namespace kelvora {

namespace {
SceneFactory& sceneFactory()
{
    static SceneFactory factory;
    return factory;
}
} // namespace

void setSceneFactory(SceneFactory factory)
{
    sceneFactory() = std::move(factory);
}

std::unique_ptr<Drawing_Scene> createScene(Part& part)
{
    return sceneFactory() ? sceneFactory()(part) : nullptr;
}

} // namespace kelvora
