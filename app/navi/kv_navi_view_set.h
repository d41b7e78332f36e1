#pragma once
// The navigation pane beside the views: the project tree on top and the NC file list below,
// each under a title bar. The list folds to its title bar (arrow, handle dragged near the
// bottom, or the View menu); the split ratio and the folded state are kept in the settings.

#include "app/navi/kv_nc_list_view.h"
#include "app/navi/kv_project_tree_view.h"

#include <QSplitter>

#include <utility>

class DuckWidget;

namespace kelvora {

class KvNaviViewSet final : public QSplitter {
    Q_OBJECT

public:
    // A handle released closer than this to the bottom folds the NC list.
    static constexpr int kFoldDistance = 80;

    KvNaviViewSet();
    // Writes "NCFileListMinimized" and "ProjectTreeHeightFactor".
    ~KvNaviViewSet() override;

    KvProjectTreeView& projectTreeView() { return m_treeView; }
    KvNCListView& ncListView() { return m_ncListView; }
    bool isNCListVisible() const { return !m_ncListMinimized; }
    double treeHeightFactor() const { return m_treeHeightFactor; }
    // The tree's and the list's heights for a pane of the given height.
    std::pair<int, int> panelHeights(int paneHeight) const;
    DuckWidget* treeTitleBar() const { return m_treeTitleBar; }
    DuckWidget* ncListTitleBar() const { return m_ncListTitleBar; }

signals:
    void ncfilelistVisibilityChanged(bool visible);

public slots:
    void onChangeNCListVisibility(bool isVisible);
    void onSplitterMoved(int pos, int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applySizes();

    // The title bars take the views as children; the members are destroyed before QObject
    // deletes the bars, so no view is deleted twice.
    KvProjectTreeView m_treeView;
    KvNCListView m_ncListView;
    DuckWidget* m_treeTitleBar = nullptr;
    DuckWidget* m_ncListTitleBar = nullptr;
    double m_treeHeightFactor = 0.75;
    bool m_ncListMinimized = false;
};

} // namespace kelvora
