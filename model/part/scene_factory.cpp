/*
 * Asks the model shell for the scene and passes its ownership to the caller.
 */
#include "model/part/scene_factory.h"

#include "model/model_shell.h"
#include "model/part/drawing_scene.h"

namespace kelvora {

std::unique_ptr<Drawing_Scene> createScene(Part& part)
{
    IModelShell* shell = modelShell();
    return shell ? shell->createScene(part) : nullptr;
}

} // namespace kelvora
