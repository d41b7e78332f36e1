/*
 * Keeps one process-wide shell pointer; installing swaps it, so a caller can put the previous one
 * back.
 */
#include "ui/toolkit/i_app_shell.h"

namespace kelvora {

namespace {

IAppShell* g_installedShell = nullptr;

} // namespace

IAppShell* setAppShell(IAppShell* shell)
{
    return std::exchange(g_installedShell, shell);
}

IAppShell* appShell()
{
    return g_installedShell;
}

} // namespace kelvora
