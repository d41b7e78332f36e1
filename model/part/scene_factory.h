#pragma once
// The view scenes of parts, made above the model by the drawing layer and reached through the
// model shell (model/model_shell.h). Without a shell parts have no scenes.

#include <memory>

namespace kelvora {

class Drawing_Scene;
class Part;

// A new scene for the part, or null while no shell is installed.
std::unique_ptr<Drawing_Scene> createScene(Part& part);

} // namespace kelvora
