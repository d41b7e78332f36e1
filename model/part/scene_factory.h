#pragma once
// The hook through which the drawing layer gives each new part its view scenes. Without an
// installed factory (headless use, tests of the model alone) parts have no scenes.

#include <functional>
#include <memory>

namespace kelvora {

class Drawing_Scene;
class Part;

using SceneFactory = std::function<std::unique_ptr<Drawing_Scene>(Part&)>;

// An empty function removes the factory.
void setSceneFactory(SceneFactory factory);
// A new scene for the part, or null while no factory is installed.
std::unique_ptr<Drawing_Scene> createScene(Part& part);

} // namespace kelvora
