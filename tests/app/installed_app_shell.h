#pragma once
// The application's own shell, installed while this lives: the dialogs under test open the
// program's real editors and dialogs through it.

#include "app/app_shell.h"

namespace kelvora::test {

class InstalledAppShell {
public:
    InstalledAppShell() : m_previous(setAppShell(&m_shell)) {}
    ~InstalledAppShell() { setAppShell(m_previous); }
    InstalledAppShell(const InstalledAppShell&) = delete;
    InstalledAppShell& operator=(const InstalledAppShell&) = delete;

private:
    AppShell m_shell;
    IAppShell* m_previous;
};

} // namespace kelvora::test
