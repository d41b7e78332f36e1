/*
 * Keeps one process-wide pointer to the application's shell, unowned and null until the first
 * install.
 */
#include "views/views_shell.h"

#include <utility>

namespace kelvora {

namespace {

IViewsShell* g_installedShell = nullptr;

} // namespace

IViewsShell* setViewsShell(IViewsShell* shell)
{
    return std::exchange(g_installedShell, shell);
}

IViewsShell* viewsShell()
{
    return g_installedShell;
}

} // namespace kelvora
