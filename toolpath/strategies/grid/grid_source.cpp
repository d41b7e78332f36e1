/*
 * Keeps one process-wide services pointer, null until set, in an atomic; it never deletes the
 * object.
 */
#include "toolpath/strategies/grid/grid_source.h"

#include <atomic>

namespace kelvora::toolpath {

namespace {

std::atomic<IGridLayerServices*> g_services{nullptr};

} // namespace

void setGridLayerServices(IGridLayerServices* services)
{
    g_services.store(services);
}

IGridLayerServices* gridLayerServices()
{
    return g_services.load();
}

} // namespace kelvora::toolpath
