// Where the calculation progress dialog opens: beside the views it reports on, on the screen,
// or where the user last moved it.

#include "app/dialog_placement.h"
#include "app/dlg_calc_progress.h"

#include "foundation/settings/user_settings.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

TEST(DialogPlacement, BesideTheAreaWhereItFitsElseTheCornerThatCoversLeast)
{
    const QRect screen(0, 0, 1280, 1024);
    const QSize frame(320, 150);
    struct Case {
        const char* name;
        QRect avoided;
        QRect expected; // the frame where it goes
    };
    const Case cases[] = {
        {"room on the right", QRect(0, 100, 800, 600), QRect(808, 100, 320, 150)},
        {"only on the left", QRect(400, 100, 880, 600), QRect(72, 100, 320, 150)},
        {"only below", QRect(0, 0, 1280, 700), QRect(0, 708, 320, 150)},
        {"only above", QRect(0, 300, 1280, 724), QRect(0, 142, 320, 150)},
        // Nowhere beside: the corner with the least of the area under it.
        {"the whole screen but its left strip", QRect(100, 0, 1180, 1024), QRect(0, 874, 320, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed(placeBeside(frame, c.avoided, screen), frame);
        EXPECT_EQ(placed, c.expected) << placed.x() << "," << placed.y();
        EXPECT_TRUE(screen.contains(placed));
    }
}

// A dialog the user moved opens there the next time; one placed beside the views stays as placed.
TEST(DialogPlacement, ProgressDialogOpensWhereTheUserLastMovedIt)
{
    UserLayoutSettings().remove("DlgCalcProgressPosition");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect views(screen.left(), screen.top(), screen.width() / 2, screen.height() / 2);
    QPoint first;
    {
        DlgCalcProgress dialog(1, nullptr);
        dialog.placeBeside(views);
        first = dialog.pos();
        EXPECT_FALSE(QRect(first, dialog.size()).intersects(views));
    }
    const QPoint moved(screen.left() + 20, screen.bottom() - 200);
    {
        DlgCalcProgress dialog(1, nullptr);
        dialog.placeBeside(views);
        EXPECT_EQ(dialog.pos(), first) << "nothing was remembered from a dialog the user left alone";
        dialog.show();
        dialog.move(moved); // the user drags it away
    }
    DlgCalcProgress again(1, nullptr);
    again.placeBeside(views);
    EXPECT_EQ(again.pos(), moved);
    UserLayoutSettings().remove("DlgCalcProgressPosition");
}

} // namespace
} // namespace kelvora::test
