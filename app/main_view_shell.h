#pragma once
// The main window's answer to what its views need: the active part's scenes, activation
// through the command controller, the title's unsaved mark and the views' refresh.

#include "views/view_set_shell.h"

namespace kelvora {

class KvMainWindow;

class MainViewShell final : public IViewSetShell {
public:
    explicit MainViewShell(KvMainWindow& window) : m_window(window) {}

    Drawing_ViewScene* viewScene(int viewIndex) override;
    bool activateView(int viewIndex) override;
    void checkMarkTitleBarProjectUnsaved() override;
    void showContextMenu(int viewIndex, const QPoint& globalPos) override;
    void showVisibleItems() override;
    void refreshAllViews() override;

private:
    KvMainWindow& m_window;
};

} // namespace kelvora
