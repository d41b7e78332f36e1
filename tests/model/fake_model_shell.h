#pragma once
// Test implementations of the model shell. FakeModelShell answers each call with the function
// given for it; a function left empty hands the call on to next, and without one answers as the
// model does without a shell (no strategy, code 0, no scene, no silhouette). ScopedModelShell
// installs itself while it lives, next being the shell installed before, so fakes nest.
// layerShell() stands in for the application's shell: the tests' installers of the strategies
// and the drawing layer fill its functions and install it.

#include "model/model_shell.h"
#include "model/part/drawing_scene.h"
#include "toolpath/core/operation_grid_inputs.h"
#include "toolpath/core/type_root.h"

#include <functional>
#include <memory>
#include <utility>

namespace kelvora::test {

class FakeModelShell : public IModelShell {
public:
    using Create = std::function<std::unique_ptr<toolpath::TypeRoot>(OperationBase&)>;
    using Supply = std::function<int(toolpath::TypeRoot&, std::shared_ptr<const toolpath::OperationGridInputs>)>;
    using MakeScene = std::function<std::unique_ptr<Drawing_Scene>(Part&)>;
    using Render = std::function<bool(const SilhouetteFrame&, const GeometryCollection&, BitBooleanArray2D&)>;

    std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation) override
    {
        if (create)
            return create(operation);
        return next ? next->createStrategyRoot(operation) : nullptr;
    }
    int supplyStrategyInputs(toolpath::TypeRoot& root,
                             std::shared_ptr<const toolpath::OperationGridInputs> inputs) override
    {
        if (supply)
            return supply(root, std::move(inputs));
        return next ? next->supplyStrategyInputs(root, std::move(inputs)) : 0;
    }
    std::unique_ptr<Drawing_Scene> createScene(Part& part) override
    {
        if (scene)
            return scene(part);
        return next ? next->createScene(part) : nullptr;
    }
    bool renderSilhouette(const SilhouetteFrame& frame, const GeometryCollection& geometries,
                          BitBooleanArray2D& mask) override
    {
        if (silhouette)
            return silhouette(frame, geometries, mask);
        return next && next->renderSilhouette(frame, geometries, mask);
    }

    Create create;
    Supply supply;
    MakeScene scene;
    Render silhouette;
    IModelShell* next = nullptr;
};

class ScopedModelShell : public FakeModelShell {
public:
    explicit ScopedModelShell(Create makeStrategy = {}, Supply supplyInputs = {})
    {
        create = std::move(makeStrategy);
        supply = std::move(supplyInputs);
        next = setModelShell(this);
    }
    explicit ScopedModelShell(MakeScene makeScene)
    {
        scene = std::move(makeScene);
        next = setModelShell(this);
    }
    ~ScopedModelShell() override { setModelShell(next); }
    ScopedModelShell(const ScopedModelShell&) = delete;
    ScopedModelShell& operator=(const ScopedModelShell&) = delete;
};

// One for the test process; its functions are filled and emptied as the tests install layers.
inline FakeModelShell& layerShell()
{
    static FakeModelShell shell;
    return shell;
}

inline void installLayerShell()
{
    setModelShell(&layerShell());
}

} // namespace kelvora::test
