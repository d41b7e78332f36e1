// The 3D view's own commands as a user reaches them: a right click or the Menu key opens the
// view's menu where the mouse is, its entries open the visible-items and viewpoint dialogs and
// copy the views' picture, and a left double click opens the visible-items dialog.

#include "view_scenario.h"

#include "app/navi/context_menus.h"
#include "dialogs/view/dlg_view_objects.h"
#include "dialogs/view/dlg_view_viewpoint.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "views/edit/dlg_items_visible_for_set_graphically.h"
#include "views/edit/dlg_set_centre.h"
#include "views/edit/set_centre_control.h"
#include "views/gl_base_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <optional>

namespace kelvora::test {
namespace {

// The menus the program runs, looked at instead of shown; `choose` is triggered when given.
struct MenuRecorder {
    MenuRecorder()
    {
        setContextMenuRunner([this](QMenu& menu, const QPoint& at) { record(menu, at); });
    }
    ~MenuRecorder() { setContextMenuRunner({}); }
    void record(QMenu& menu, const QPoint& at)
    {
        ++count;
        position = at;
        entries.clear();
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                entries << action->text() + (action->isEnabled() ? "" : " (disabled)");
        if (choose)
            for (QAction* action : menu.actions())
                if (action->text() == *choose)
                    action->trigger();
    }
    int count = 0;
    QPoint position;
    QStringList entries;
    std::optional<QString> choose;
};

// A popup menu the program runs itself: its entries read while it is open, then the chosen one
// taken with the keyboard (or the menu closed with Escape).
struct PopupWatcher {
    explicit PopupWatcher(QString chosen) : choose(std::move(chosen))
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start(10);
    }
    void poll()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer.stop();
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                entries << action->text();
        for (QAction* action : menu->actions())
            if (action->text() == choose)
                menu->setActiveAction(action);
        QTest::keyClick(menu, menu->activeAction() ? Qt::Key_Return : Qt::Key_Escape);
    }
    QString choose;
    QTimer timer;
    QStringList entries;
};

class ViewMenuScenarios : public ViewScenario {
protected:
    // The entry chosen from the view's menu opens a Dialog (cancelled at once).
    template <class Dialog>
    bool chooseOpens(MenuRecorder& menus, const QString& entry)
    {
        bool shown = false;
        modals.then<Dialog>([&](Dialog& d) {
            shown = true;
            pressCancel(d);
        });
        menus.choose = entry;
        QTest::mouseClick(view, Qt::RightButton, {}, middle());
        return shown;
    }
};

TEST_F(ViewMenuScenarios, RightClickAndMenuKeyOpenTheViewsMenuAtTheMouse)
{
    MenuRecorder menus;
    const QPoint at = middle() + QPoint(17, -9);
    QTest::mouseClick(view, Qt::RightButton, {}, at);
    ASSERT_EQ(menus.count, 1) << "a right click opens the view's menu";
    EXPECT_EQ(menus.entries, (QStringList{"Items Visible...", "Viewpoint...", "Copy"}));
    EXPECT_EQ(menus.position, view->mapToGlobal(at));

    // A right drag turns the camera and opens nothing.
    QTest::mousePress(view, Qt::RightButton, {}, middle());
    for (int k = 1; k <= 5; ++k)
        QTest::mouseMove(view, middle() + QPoint(12 * k, 0));
    QTest::mouseRelease(view, Qt::RightButton, {}, middle() + QPoint(60, 0));
    EXPECT_EQ(menus.count, 1) << "a right drag opens no menu";

    views->setFocus();
    QCursor::setPos(view->mapToGlobal(middle()));
    QTest::keyClick(views, Qt::Key_Menu);
    EXPECT_EQ(menus.count, 2) << "the Menu key opens the view's menu";
}

// Each entry does its command: the two dialogs open on the view, Copy puts the views' picture
// on the clipboard.
TEST_F(ViewMenuScenarios, TheMenusEntriesRunTheirCommands)
{
    MenuRecorder menus;
    EXPECT_TRUE(chooseOpens<DlgViewObjects>(menus, QStringLiteral("Items Visible...")));
    EXPECT_TRUE(chooseOpens<DlgViewViewpoint>(menus, QStringLiteral("Viewpoint...")));

    QGuiApplication::clipboard()->clear();
    menus.choose = QStringLiteral("Copy");
    QTest::mouseClick(view, Qt::RightButton, {}, middle());
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull()) << "Copy puts the picture on the clipboard";
    EXPECT_GE(copied.width(), view->width());
    EXPECT_GE(copied.height(), view->height());
}

TEST_F(ViewMenuScenarios, LeftDoubleClickOpensTheVisibleItems)
{
    bool itemsShown = false;
    modals.then<DlgViewObjects>([&](DlgViewObjects& d) {
        itemsShown = true;
        pressCancel(d);
    });
    views->setFocus();
    ASSERT_TRUE(waitUntil([&] { return views->hasFocus(); }));
    QTest::mouseDClick(view, Qt::LeftButton, {}, middle());
    EXPECT_TRUE(itemsShown);
}

// A set-graphically dialog's view has its own menu: Items Visible opens its visible-items
// dialog, Copy puts the view's picture on the clipboard.
TEST_F(ViewMenuScenarios, TheSetGraphicallyViewsMenuShowsItsItemsAndCopies)
{
    Part& part = *project().activePart();
    double x = 0.0, y = 0.0;
    SetCentreControl control(&part, part.operation(0), &x, &y);
    QStringList entries;
    bool itemsShown = false;
    QImage copied;
    modals.then<DlgSetCentre>([&](DlgSetCentre& d) {
        GLBaseWindow* shown = control.window();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(waitUntil([&] { return shown->isExposed(); }));
        const QPoint at(shown->width() / 2, shown->height() / 2);
        {
            PopupWatcher menu(QString{});
            QTest::mouseClick(shown, Qt::RightButton, {}, at);
            entries = menu.entries;
        }
        modals.then<DlgItemsVisibleForSetGraphically>([&](DlgItemsVisibleForSetGraphically& items) {
            itemsShown = true;
            pressCancel(items);
        });
        {
            PopupWatcher menu(QStringLiteral("Items Visible..."));
            QTest::mouseClick(shown, Qt::RightButton, {}, at);
            waitUntil([&] { return itemsShown; });
        }
        QGuiApplication::clipboard()->clear();
        {
            PopupWatcher menu(QStringLiteral("Copy"));
            QTest::mouseClick(shown, Qt::RightButton, {}, at);
            waitUntil([&] { return !QGuiApplication::clipboard()->image().isNull(); }, 2000);
        }
        copied = QGuiApplication::clipboard()->image();
        pressCancel(d);
    });
    control.exec(&window());
    EXPECT_EQ(entries, (QStringList{"Items Visible...", "Copy"}));
    EXPECT_TRUE(itemsShown);
    EXPECT_FALSE(copied.isNull()) << "Copy puts the view's picture on the clipboard";
}

} // namespace
} // namespace kelvora::test
