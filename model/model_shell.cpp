#include "model/model_shell.h"

#include <atomic>

namespace kelvora {

namespace {
// Calculation threads create strategies and render silhouettes.
std::atomic<IModelShell*> g_shell{nullptr};
} // namespace

IModelShell* setModelShell(IModelShell* shell)
{
    return g_shell.exchange(shell, std::memory_order_acq_rel);
}

IModelShell* modelShell()
{
    return g_shell.load(std::memory_order_acquire);
}

} // namespace kelvora
