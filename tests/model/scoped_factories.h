#pragma once
// Test implementations of the model's factories, each installed while it lives and handing
// back the one installed before. ScopedSceneFactory makes scenes with a function;
// ScopedStrategyFactory makes strategies and takes their inputs with functions, and a function
// left empty hands the call on to the factory installed before (none: no strategy, code 0).

#include "model/operation/strategy_factory.h"
#include "model/part/drawing_scene.h"
#include "model/part/scene_factory.h"
#include "toolpath/core/operation_grid_inputs.h"
#include "toolpath/core/type_root.h"

#include <functional>
#include <memory>
#include <utility>

namespace kelvora::test {

class ScopedSceneFactory final : public ISceneFactory {
public:
    using Make = std::function<std::unique_ptr<Drawing_Scene>(Part&)>;
    explicit ScopedSceneFactory(Make make) : m_make(std::move(make)), m_previous(setSceneFactory(this)) {}
    ~ScopedSceneFactory() override { setSceneFactory(m_previous); }
    ScopedSceneFactory(const ScopedSceneFactory&) = delete;
    ScopedSceneFactory& operator=(const ScopedSceneFactory&) = delete;

    std::unique_ptr<Drawing_Scene> createScene(Part& part) override { return m_make(part); }

private:
    Make m_make;
    ISceneFactory* m_previous;
};

class ScopedStrategyFactory final : public IStrategyFactory {
public:
    using Create = std::function<std::unique_ptr<toolpath::TypeRoot>(OperationBase&)>;
    using Supply = std::function<int(toolpath::TypeRoot&, std::shared_ptr<const toolpath::OperationGridInputs>)>;
    explicit ScopedStrategyFactory(Create create = {}, Supply supply = {})
        : create(std::move(create)), supply(std::move(supply)), m_previous(setStrategyFactory(this))
    {
    }
    ~ScopedStrategyFactory() override { setStrategyFactory(m_previous); }
    ScopedStrategyFactory(const ScopedStrategyFactory&) = delete;
    ScopedStrategyFactory& operator=(const ScopedStrategyFactory&) = delete;

    std::unique_ptr<toolpath::TypeRoot> createRoot(OperationBase& operation) override
    {
        if (create)
            return create(operation);
        return m_previous ? m_previous->createRoot(operation) : nullptr;
    }
    int supplyInputs(toolpath::TypeRoot& root, std::shared_ptr<const toolpath::OperationGridInputs> inputs) override
    {
        if (supply)
            return supply(root, std::move(inputs));
        return m_previous ? m_previous->supplyInputs(root, std::move(inputs)) : 0;
    }

    Create create;
    Supply supply;

private:
    IStrategyFactory* m_previous;
};

} // namespace kelvora::test
