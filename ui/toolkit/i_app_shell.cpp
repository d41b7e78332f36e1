#include "ui/toolkit/i_app_shell.h"

#include <utility>

namespace kelvora {

namespace {

IAppShell*& installed()
{
    static IAppShell* shell = nullptr;
    return shell;
}

} // namespace

IAppShell* setAppShell(IAppShell* shell) { return std::exchange(installed(), shell); }

IAppShell* appShell() { return installed(); }

} // namespace kelvora
