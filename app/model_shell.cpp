/*
 * Gives the model one stateless adapter that passes each request straight on: strategy creation
 * and grid inputs to the toolpath functions, scenes and silhouettes to the drawing functions.
 */
#include "app/model_shell.h"

#include "drawing/gl/silhouette_renderer.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/model_shell.h"
#include "toolpath/core/operation_grid_inputs.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/strategy_factory.h"

#include <utility>

namespace kelvora {

namespace {

class AppModelShell final : public IModelShell {
public:
    std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation) override
    {
        return toolpath::createStrategyFor(operation);
    }
    int supplyStrategyInputs(toolpath::TypeRoot& root,
                             std::shared_ptr<const toolpath::OperationGridInputs> inputs) override
    {
        return toolpath::supplyGridInputs(root, std::move(inputs));
    }
    std::unique_ptr<Drawing_Scene> createScene(Part& part) override { return createViewScene(part); }
    bool renderSilhouette(const SilhouetteFrame& frame, const GeometryCollection& geometries,
                          BitBooleanArray2D& mask) override
    {
        return gl::renderSilhouette(frame, geometries, mask);
    }
};

} // namespace

void installModelShell()
{
    // setModelShell receives only an address, so the object has to outlive the installation.
    // Static storage keeps it until the program exits, and a repeated call hands over the same
    // object.
    static AppModelShell shell;
    setModelShell(&shell);
}

} // namespace kelvora
