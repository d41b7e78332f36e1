#pragma once
// The way through which the drawing layer gives each new part its view scenes. Without an
// installed factory (headless use, tests of the model alone) parts have no scenes.

#include <memory>

namespace kelvora {

class Drawing_Scene;
class Part;

class ISceneFactory {
public:
    virtual ~ISceneFactory() = default;
    virtual std::unique_ptr<Drawing_Scene> createScene(Part& part) = 0;
};

// Not owned; null removes the factory. Returns the previous one.
ISceneFactory* setSceneFactory(ISceneFactory* factory);
ISceneFactory* sceneFactory();
// A new scene for the part, or null while no factory is installed.
std::unique_ptr<Drawing_Scene> createScene(Part& part);

} // namespace kelvora
