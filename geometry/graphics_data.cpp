#include "geometry/graphics_data.h"

#include <atomic>

namespace kelvora {

namespace {
std::atomic<IGraphicsHooks*> g_hooks{nullptr};
} // namespace

IGraphicsHooks* graphicsHooks()
{
    return g_hooks.load(std::memory_order_acquire);
}

void setGraphicsHooks(IGraphicsHooks* hooks)
{
    g_hooks.store(hooks, std::memory_order_release);
}

} // namespace kelvora
