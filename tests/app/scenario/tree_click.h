#pragma once
// A left click on the project tree's row of an item, as a user picks it.

#include "app/kv_main_window.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "app/navi/kv_tree_model.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kelvora::test {

inline void clickTreeItem(KvMainWindow& window, const ProjectItem* item)
{
    ASSERT_NE(window.naviViewSet(), nullptr);
    KvProjectTreeView& tree = window.naviViewSet()->projectTreeView();
    const auto* model = qobject_cast<KvTreeModel*>(tree.model());
    ASSERT_NE(model, nullptr);
    const QModelIndex index = model->indexOf(item);
    ASSERT_TRUE(index.isValid());
    tree.scrollTo(index);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
}

} // namespace kelvora::test
