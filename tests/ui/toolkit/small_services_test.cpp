// Tool tips, the busy cursor, the tab bar style, window geometry, scaling helpers, cursors
// from resources and the operation icons.

#include "artefacts.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/project_item_icons.h"
#include "ui/toolkit/tab_bar_style.h"
#include "ui/toolkit/tool_tip.h"
#include "ui/toolkit/toolkit_resources.h"
#include "ui/toolkit/wait_cursor.h"
#include "foundation/settings/user_settings.h"

#include <QApplication>
#include <QByteArray>
#include <QCommonStyle>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelvora {
namespace {

// Only the text goes in here, so the empty title leaves the heading out altogether. The line break
// turns into a br tag, which is why no newline character may remain anywhere in the result.
TEST(ToolTips, RichTextHtml)
{
    const QString html = ToolTip::richText("", "first\nsecond");
    EXPECT_FALSE(html.contains("<h1"));
    EXPECT_TRUE(html.contains("<td width=\"100%\" style='padding: 3px;'>first<br>second</td>"));
    EXPECT_TRUE(html.startsWith("<table style='margin-top: 2px; margin-bottom: 2px;'><tr><td valign='top' "
                                "width=\"26\" style='padding: 5px;'><img width=\"16\" height=\"16\" "
                                "src=\"data:image/png;base64,"));
    EXPECT_FALSE(html.contains('\n'));

    // A ToolTip object built with an empty title differs from the static call above: its html
    // carries the heading "Tip" in front of the body.
    QWidget widget;
    ToolTip tip(&widget, "", "body");
    EXPECT_TRUE(tip.html().contains("<h1 style='color: #003999; font-size: large; font-weight: bold; "
                                    "margin-bottom: 5px;'>Tip</h1>body"));
}

TEST(ToolTips, TheIconIsTheStylesInformationPictureWhole)
{
    // The tip embeds the style's information picture as a PNG data address; decoded, it is that
    // picture pixel for pixel at the 64 pixels it is drawn from.
    const QString icon = ToolTip::informationIconHtml();
    EXPECT_TRUE(icon.startsWith("<img width=\"16\" height=\"16\" src=\"data:image/png;base64,"));
    // The 7 is the length of "base64,", so start stands on the first encoded character. The base64
    // alphabet has no quotation mark, so the next one closes the src attribute; if there were
    // none, end would be -1 and the assertion below would stop the test.
    const qsizetype start = icon.indexOf("base64,") + 7;
    const qsizetype end = icon.indexOf('"', start);
    ASSERT_GT(end, start);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(QByteArray::fromBase64(icon.mid(start, end - start).toLatin1()), "PNG"));
    // A QIcon may answer with a smaller pixmap than the one asked for, so the decoded size is
    // compared with what the style really gives and not with a fixed 64.
    const QImage expected =
        QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64).toImage();
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(decoded.size(), expected.size());
    // QImage equality also looks at the pixel format, and a decoded PNG need not have the format
    // of a pixmap's image. Converting both sides leaves only the pixels to compare.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(icon.endsWith("\">"));
}

TEST(ToolTips, ShowMovesTheCursorOutOfTheTip)
{
    QWidget widget;
    widget.setGeometry(100, 100, 200, 100);
    widget.show();
    QApplication::processEvents();
    ToolTip tip(&widget, "Title", "body");
    // The cursor starts at (20, 20) in the widget, below and to the right of the tip's corner at
    // (10, 10). Showing the tip must put it at (5, 5), above and to the left of that corner.
    QCursor::setPos(widget.mapToGlobal(QPoint(20, 20)));
    tip.show(&widget);
    EXPECT_EQ(tip.position(), widget.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(tip.displayTime(), 6000);
    EXPECT_EQ(QCursor::pos(), widget.mapToGlobal(QPoint(5, 5)));
}

TEST(WaitCursors, NestAndRestoreAlsoOnExceptions)
{
    // The override cursor belongs to the whole application, so one left over from elsewhere would
    // spoil both the nesting check and the final null check.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        WaitCursor outer(true);
        {
            WaitCursor inner;
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        }
        // Leaving the inner scope takes back one level only; the outer object still holds its wait
        // cursor. The throw then destroys the outer object during unwinding, before the check
        // after the catch runs.
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("busy work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A base style with a known tab space: it answers one metric with a fixed number and passes the
// others to QCommonStyle, so the expected halves don't depend on the platform's style.
class FixedTabSpace : public QCommonStyle {
public:
    explicit FixedTabSpace(int space) : m_space(space) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_TabBarTabHSpace ? m_space : QCommonStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_space;
};

TEST(TabBarStyles, HalveTheTabSpaceOnly)
{
    // Half of 7 is 3.5 and gives 3, half of -7 gives -3: the division drops the fraction toward
    // zero. Rounding down would give -4 for the negative case.
    TabBarStyle positive(new FixedTabSpace(7));
    EXPECT_EQ(positive.pixelMetric(QStyle::PM_TabBarTabHSpace), 3);
    TabBarStyle negative(new FixedTabSpace(-7));
    EXPECT_EQ(negative.pixelMetric(QStyle::PM_TabBarTabHSpace), -3);
    FixedTabSpace base(7);
    // A metric other than the tab space must come through unhalved, so it is compared with what a
    // plain base style of the same class answers.
    EXPECT_EQ(positive.pixelMetric(QStyle::PM_ButtonMargin),
              base.pixelMetric(QStyle::PM_ButtonMargin, nullptr, nullptr));
}

TEST(GuiFunctions, Scaling)
{
    // Both products end in a half, 4.5 and -4.5, and both go upward, to 5 and -4. Truncation would
    // fail the first case, and rounding halves away from zero the second.
    EXPECT_EQ(scaleInt(3, 1.5), 5);
    EXPECT_EQ(scaleInt(-3, 1.5), -4);
    // The step is not simply added: 16.5 - 1.25 would be 15.25. Both results fit a step that grows
    // with the size relative to 8.25, so at 16.5 it counts twice: 16.5 - 2 * 1.25 = 14.
    EXPECT_DOUBLE_EQ(scaledFontSize(8.25, 1), 9.25);
    EXPECT_DOUBLE_EQ(scaledFontSize(16.5, -1.25), 14.0);
    QPoint p(-5, 500);
    // QRect's right and bottom edges are inclusive, so a height of 200 from 0 ends at 199. The
    // point's x of -5 moves to 0 and its y of 500 to 199.
    clampPointToRect(QRect(0, 0, 100, 200), p);
    EXPECT_EQ(p, QPoint(0, 199));
    EXPECT_EQ(helpKeySequence(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(controlShiftNKeySequence().toString(), "Ctrl+Shift+N");
}

TEST(GuiFunctions, WindowGeometryReturnsToThePrimaryScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    {
        // A geometry stored by an earlier run would make the first restore succeed. The key is the
        // name given to the save and restore calls followed by "Geometry".
        UserWindowStateSettings settings;
        settings.remove("DlgTestGeometry");
    }
    QWidget window;
    window.resize(300, 200);
    // False reports that nothing was stored, yet the window is still moved: the call centres it on
    // the primary screen.
    EXPECT_FALSE(restoreWindowGeometry(&window, "DlgTest"));
    EXPECT_EQ(window.pos() + window.rect().center(), screen.center()); // centred when nothing is stored

    struct Case {
        const char* name;
        QPoint stored;
        QPoint restored;
    };
    // The expected positions keep the whole 300 by 200 window on the primary screen, taking its
    // origin as (0, 0). On a 1920 by 1080 screen the second case stores (2320, 1090) and comes
    // back at (1620, 880). Only the coordinate that lies outside changes, as the first case shows
    // with its y of 40.
    const Case cases[] = {
        {"negative x", {-50, 40}, {0, 40}},
        {"second screen", {screen.width() + 400, screen.height() + 10}, {screen.width() - 300, screen.height() - 200}},
        {"inside", {20, 30}, {20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.move(c.stored);
        saveWindowGeometry(&window, "DlgTest");
        // A fresh window makes sure the position comes from the settings. It needs the same 300 by
        // 200 size, since the clamped positions are worked out from it.
        QWidget other;
        other.resize(300, 200);
        EXPECT_TRUE(restoreWindowGeometry(&other, "DlgTest", true));
        EXPECT_EQ(other.pos(), c.restored);
    }
    EXPECT_TRUE(UserWindowStateSettings().contains("DlgTestGeometry"));
}

TEST(GuiFunctions, CursorsFromResources)
{
    // With true as the second argument the hot spot depends on the picture: the two paths here
    // give (8, 0) and (8, 15).
    const QCursor hand = cursorFromResource(":/cursors/cursor_hand_pointing.svg", true);
    EXPECT_EQ(hand.pixmap().size(), QSize(32, 32)); // a quarter of the 128-pixel image
    EXPECT_EQ(hand.hotSpot(), QPoint(8, 0));
    EXPECT_EQ(cursorFromResource(":/cursors/viewdialog/cursor_point_del.svg", true).hotSpot(), QPoint(8, 15));
    // Without the known hot spot Qt puts it in the centre.
    EXPECT_EQ(cursorFromResource(":/cursors/cursor_hand_pointing.svg", false).hotSpot(), QPoint(16, 16));
}

TEST(GuiFunctions, BackgroundColour)
{
    QWidget widget;
    setBackgroundColor(&widget, QColor("#336699"));
    // Setting the Window colour alone is not enough: Qt fills a child widget's background from its
    // palette only when autoFillBackground is on.
    EXPECT_TRUE(widget.autoFillBackground());
    EXPECT_EQ(widget.palette().color(QPalette::Window), QColor("#336699"));
}

TEST(OperationIcons, ByKindActiveAndInactive)
{
    test::ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    Part* part = project.part(0);
    // A new part already has its first operation, so only the vector operation has to be added.
    const OperationBase* geometry = part->firstOperation();
    const OperationBase* vector = part->addVectorOperation(drivers.flat);

    const ProjectItemIcons icons;
    EXPECT_FALSE(icons.icon(geometry).isNull());
    // QIcon has no equality operator. Copies of one icon share a cache key, so equal keys show
    // that both calls hand out the same icon and not just a similar picture.
    EXPECT_EQ(icons.icon(geometry).cacheKey(), icons.iconForType(1).cacheKey());
    EXPECT_EQ(icons.icon(vector).cacheKey(), icons.iconForType(0).cacheKey());
    EXPECT_NE(icons.icon(vector).cacheKey(), icons.inactiveIcon(vector).cacheKey());
    for (int type : {0, 1, 2}) {
        EXPECT_FALSE(icons.iconForType(type).pixmap(32).isNull()) << type;
        EXPECT_FALSE(icons.inactiveIconForType(type).pixmap(32).isNull()) << type;
    }
    // The known types end at 2; a number past them gives a null icon and no fallback picture.
    EXPECT_TRUE(icons.iconForType(3).isNull());
}

// Pictures that controls and style sheets name by resource path: a missing one leaves a blank
// button or tree item without any error.
TEST(ToolkitResources, PicturesTheControlsNameAreThere)
{
    // This comes before any picture is opened, because a path starting with ":/" resolves only
    // against resources that are already registered.
    ensureToolkitResources();
    const struct {
        const char* path;
        int size;
    } pictures[] = {
        {":/icons/project/part.png", 32},
        {":/icons/misc/close.png", 24},
        {":/icons/misc/close_hover.png", 24},
        {":/icons/misc/close_disabled.png", 24},
        {":/icons/toolbar/file_open.png", 32},
        {":/icons/project/treeitem_state_normal.png", 15},
        {":/icons/project/treeitem_state_normal_inactive.png", 15},
        {":/icons/project/treeitem_state_normal_disabled.png", 15},
        // The tree items' inactive and error forms.
        {":/icons/project/part_inactive.png", 32},
        {":/icons/project/part_error.png", 32},
        {":/icons/project/part_inactive_error.png", 32},
        {":/icons/project/operation_error.png", 32},
        {":/icons/project/operation_inactive_error.png", 32},
        {":/icons/project/operation2D_error.png", 32},
        {":/icons/project/operation2D_inactive_error.png", 32},
        {":/icons/project/operationBMP_error.png", 32},
        {":/icons/project/operationBMP_inactive_error.png", 32},
        // The context menus' and the lists' commands, drawn at the menus' 128 pixels.
        {":/icons/project/project_error.png", 128},
        {":/icons/project/add_part.png", 128},
        {":/icons/project/add_operation.png", 128},
        {":/icons/project/add_operation2D.png", 128},
        {":/icons/project/add_operationBMP.png", 128},
        {":/icons/misc/add.png", 128},
        {":/icons/misc/remove.png", 128},
        {":/icons/misc/delete.png", 128},
        {":/icons/misc/move_up.png", 128},
        {":/icons/misc/move_down.png", 128},
        {":/icons/misc/pen.png", 128},
        {":/icons/misc/notes.png", 128},
        {":/icons/misc/execute.png", 128},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.path);
        const QImage image(picture.path);
        // A null image has no size or alpha channel worth checking, so the test stops at the first
        // missing picture; the trace names its path.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(picture.size, picture.size));
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}

} // namespace
} // namespace kelvora
