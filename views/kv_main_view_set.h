#pragma once
// The central area of the main window: a splitter with the navigation pane on the left and the
// framed view area on the right. It remembers the pane's width, snaps the pane shut when it is
// dragged narrower than 75 pixels, and shows or hides it on the tree button's request.

#include "views/kv_draw_view_control_set.h"

#include <QSplitter>

namespace kelvora {

class KvMainViewSet final : public QSplitter {
    Q_OBJECT

public:
    static constexpr int kCollapseWidth = 75;

    // naviPane: the navigation pane, taken as the splitter's left child.
    explicit KvMainViewSet(QWidget* naviPane);
    // Writes "LeftPaneMinimized" and "LeftPaneWidthLast".
    ~KvMainViewSet() override;

    KvDrawViewControlSet& controlSet() { return m_controlSet; }
    KvDrawViewSet& drawViewSet() { return m_controlSet.drawViewSet(); }
    QWidget* naviPane() const { return m_naviPane; }
    // Does not emit naviviewVisibilityChanged.
    void setNaviViewVisible(bool visible);
    bool isNaviViewVisible() const { return !m_leftPaneMinimized; }
    int leftPaneWidth() const { return m_leftPaneWidth; }

signals:
    void naviviewVisibilityChanged(bool visible);

public slots:
    void onSplitterMoved(int pos, int index);
    void onButtonTree(bool show);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applySplitterSizes();
    void loadSettings();
    void saveSettings();

    QWidget* m_naviPane;
    KvDrawViewControlSet m_controlSet;
    bool m_leftPaneMinimized = false;
    int m_leftPaneWidth = 240;
};

} // namespace kelvora
