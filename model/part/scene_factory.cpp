#include "model/part/scene_factory.h"

#include "model/part/drawing_scene.h"

#include <utility>

namespace kelvora {

namespace {
ISceneFactory* g_factory = nullptr;
} // namespace

ISceneFactory* setSceneFactory(ISceneFactory* factory) { return std::exchange(g_factory, factory); }

ISceneFactory* sceneFactory() { return g_factory; }

std::unique_ptr<Drawing_Scene> createScene(Part& part)
{
    return g_factory ? g_factory->createScene(part) : nullptr;
}

} // namespace kelvora
