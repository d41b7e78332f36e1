#pragma once
// A left click on the project tree's row of an item, as a user picks it, and a double click.

#include "app/kv_main_window.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "app/navi/kv_tree_model.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kelvora::test {

// Where the item's row lies in the tree's viewport, scrolled into sight first.
inline void treeItemPoint(KvMainWindow& window, const ProjectItem* item, QPoint& at)
{
    ASSERT_NE(window.naviViewSet(), nullptr);
    KvProjectTreeView& tree = window.naviViewSet()->projectTreeView();
    const auto* model = qobject_cast<KvTreeModel*>(tree.model());
    ASSERT_NE(model, nullptr);
    const QModelIndex index = model->indexOf(item);
    ASSERT_TRUE(index.isValid());
    tree.scrollTo(index);
    at = tree.visualRect(index).center();
}

inline void clickTreeItem(KvMainWindow& window, const ProjectItem* item)
{
    QPoint at;
    ASSERT_NO_FATAL_FAILURE(treeItemPoint(window, item, at));
    QTest::mouseClick(window.naviViewSet()->projectTreeView().viewport(), Qt::LeftButton, {}, at);
}

// A left double click, which opens the item's dialog.
inline void doubleClickTreeItem(KvMainWindow& window, const ProjectItem* item)
{
    QPoint at;
    ASSERT_NO_FATAL_FAILURE(treeItemPoint(window, item, at));
    QTest::mouseDClick(window.naviViewSet()->projectTreeView().viewport(), Qt::LeftButton, {}, at);
}

} // namespace kelvora::test
